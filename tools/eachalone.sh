#!/bin/sh
# Runs every test function of every unit test binary on its own, then each binary's
# functions in reverse order, and lists what fails: a test that passes only after
# another has run, or only before it, shows up here.
# Usage: tools/eachalone.sh [-r] [build folder] [binary name ...]
# -r: only the reversed runs, one per binary (quick enough for every test run).
alone=1
if [ "$1" = -r ]; then
    alone=0
    shift
fi
build=${1:-build}
[ $# -gt 0 ] && shift
export QT_QPA_PLATFORM=offscreen
runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime"
trap 'rm -rf "$runtime"' EXIT
failed=0
if [ $# -gt 0 ]; then
    bins=$(for n in "$@"; do echo "$build/tests/$n"; done)
else
    # The end-to-end games run whole games of their own; they are not split.
    bins=$(for b in "$build"/tests/test_*; do
        [ -f "$b" ] && [ -x "$b" ] && case $b in *endtoend*) ;; *) echo "$b" ;; esac
    done)
fi
for bin in $bins; do
    [ -f "$bin" ] && [ -x "$bin" ] || continue
    name=$(basename "$bin")
    funcs=$("$bin" -functions | sed 's/()$//')
    [ $alone = 1 ] && for f in $funcs; do
        if ! timeout 120 "$bin" "$f" >"$runtime/out" 2>&1; then
            echo "FAIL alone: $name $f"
            grep -E '^(FAIL|QFATAL)' "$runtime/out" | head -3
            failed=1
        fi
    done
    reversed=$(echo "$funcs" | tac | tr '\n' ' ')
    # shellcheck disable=SC2086
    if ! timeout 300 "$bin" $reversed >"$runtime/out" 2>&1; then
        echo "FAIL reversed: $name"
        grep -E '^(FAIL|QFATAL)' "$runtime/out" | head -5
        failed=1
    fi
done
if [ $failed = 0 ]; then
    [ $alone = 1 ] && echo "every test function passes alone and in reverse order" \
                   || echo "every test binary passes in reverse order"
fi
exit $failed
