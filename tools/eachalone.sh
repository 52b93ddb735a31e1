#!/bin/sh
# Runs every test function of every unit test binary on its own, then each binary's
# functions in reverse order, and lists what fails: a test that passes only after
# another has run, or only before it, shows up here.
# Usage: tools/eachalone.sh [build folder] [binary name ...]
build=${1:-build}
[ $# -gt 0 ] && shift
export QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES='qt.multimedia*=false'
runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime"
trap 'rm -rf "$runtime"' EXIT
failed=0
if [ $# -gt 0 ]; then
    bins=$(for n in "$@"; do echo "$build/tests/$n"; done)
else
    # The end-to-end games run whole games of their own; they are not split.
    bins=$(ls "$build"/tests/test_* | grep -v endtoend)
fi
for bin in $bins; do
    [ -x "$bin" ] || continue
    name=$(basename "$bin")
    funcs=$("$bin" -functions | sed 's/()$//')
    for f in $funcs; do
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
[ $failed = 0 ] && echo "every test function passes alone and in reverse order"
exit $failed
