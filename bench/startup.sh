#!/usr/bin/env bash
# Start-up benchmark: time from process start until the greeting ("INFOMATION") is on the
# screen, and the peak resident memory of the process while it shows the greeting.
# Runs the game under its own virtual X server; not part of the test suite.
#
#   bench/startup.sh [path/to/brova] [runs]
#
# BENCH_WINDOW names another window title to wait for (bench/run.sh times its bare dialog
# "BARE" the same way).
# Needs Xvfb, xdotool, xwininfo and GNU time (packages xvfb, xdotool, x11-utils, time);
# installed here when missing and run as root, else the apt-get line is printed.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BIN=$(readlink -f "${1:-$ROOT/build/game/brova}")
RUNS=${2:-5}
WINDOW=${BENCH_WINDOW:-INFOMATION}
GAMEDIR=$(dirname "$BIN")

missing=()
for tool in Xvfb:xvfb xdotool:xdotool xwininfo:x11-utils /usr/bin/time:time; do
  command -v "${tool%%:*}" >/dev/null 2>&1 || missing+=("${tool##*:}")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "Run once: sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi
[ -x "$BIN" ] || { echo "No program at $BIN (build first)" >&2; exit 1; }

# A display number of our own: the first free one from BENCH_DISPLAY (default 87) on.
n=${BENCH_DISPLAY:-87}
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
DISPLAY_BENCH=":$n"
WORK=$(mktemp -d)
# -noreset: between two runs no client is connected, and a server that resets then turns the
# next program away while it does.
Xvfb "$DISPLAY_BENCH" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
XVFB=$!
cleanup() { kill "$XVFB" 2>/dev/null || true; wait "$XVFB" 2>/dev/null || true; rm -rf "$WORK"; }
trap cleanup EXIT
for _ in $(seq 100); do
  DISPLAY=$DISPLAY_BENCH xwininfo -root >/dev/null 2>&1 && break
  sleep 0.05
done

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
times=() rss=()
# Run 0 is not counted: the first client of a fresh X server waits for its keyboard map.
for run in $(seq 0 "$RUNS"); do
  data="$WORK/run$run" rt="$WORK/rt$run"
  mkdir -p "$data" "$rt" && chmod 700 "$rt"
  for f in town1.brov tave1.bmp tave2.bmp tave3.bmp; do
    [ -e "$GAMEDIR/$f" ] && cp "$GAMEDIR/$f" "$data/"
  done
  start=$(now_ms)
  (cd "$data" && DISPLAY=$DISPLAY_BENCH XDG_RUNTIME_DIR=$rt BROVA_NO_SOUND=1 \
     exec /usr/bin/time -v -o "$data/time.txt" "$BIN" >/dev/null 2>&1) &
  timer=$!
  shown=""
  while [ $(( $(now_ms) - start )) -lt 20000 ]; do
    if DISPLAY=$DISPLAY_BENCH xdotool search --onlyvisible --name "^$WINDOW\$" >/dev/null 2>&1; then
      shown=$(now_ms); break
    fi
    sleep 0.005
  done
  sleep 1 # let the greeting settle before reading the memory
  game=$(pgrep -P "$timer" || true) # time runs the program as its child
  if [ -n "$game" ]; then kill "$game" 2>/dev/null || true; fi
  wait "$timer" 2>/dev/null || true
  kb=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$data/time.txt" 2>/dev/null || true)
  if [ -z "$shown" ]; then
    echo "run $run: the greeting did not show within 20 s" >&2
    continue
  fi
  if [ "$run" -eq 0 ]; then
    echo "warm-up: greeting after $((shown - start)) ms (not counted)"
    continue
  fi
  times+=($((shown - start))) rss+=("${kb:-0}")
  echo "run $run: greeting after $((shown - start)) ms, peak RSS ${kb:-?} kB"
done
[ ${#times[@]} -gt 0 ] || exit 1
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }
echo "median of ${#times[@]}: greeting after $(median "${times[@]}") ms, peak RSS $(median "${rss[@]}") kB"
