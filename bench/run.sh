#!/usr/bin/env bash
# All the benchmarks, each set beside the same figure of a bare Qt dialog program (bench/bare.cpp)
# as a ratio, with its target. Not part of the test suite.
#
#   bench/run.sh [runs]      (runs of the start-up timing, default 9)
#
# Builds the program and the benchmark programs in build-bench/ (-DBROVA_BENCH=ON), then:
#   start-up   time to the greeting on screen, and peak RSS meanwhile (bench/startup.sh,
#              under its own Xvfb)
#   arrow step one arrow press on the board, with its repaint (median over the steps of
#              the 99-year game; the bare dialog: a button that moves a label)
#   idle CPU   the board of a game waiting for a step, its timers running, over 30 s
#              (under Xvfb; the bare dialog idle as long)
#   game       a scripted game of 4 players over 99 years from the greeting to the end,
#              offscreen (the bare dialog: as many modal showings, answered at once)
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
RUNS=${1:-9}
B=$ROOT/build-bench
cmake -S "$ROOT" -B "$B" -DBROVA_BENCH=ON >/dev/null
cmake --build "$B" -j"$(nproc)" --target brova bare benchgame >/dev/null
GAME=$B/game/brova BARE=$B/bench/bare DRIVER=$B/bench/benchgame

WORK=$(mktemp -d)
XVFB=""
cleanup() {
  if [ -n "$XVFB" ]; then kill "$XVFB" 2>/dev/null || true; wait "$XVFB" 2>/dev/null || true; fi
  rm -rf "$WORK"
}
trap cleanup EXIT
export BROVA_NO_SOUND=1 QT_LOGGING_RULES="qt.qpa.*=false"
export XDG_RUNTIME_DIR=$WORK/rt
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
field() { awk -v k="$1" '$1 == k {print $2}' "$2"; }

echo "start-up (median of $RUNS) ..."
"$ROOT/bench/startup.sh" "$GAME" "$RUNS" | tail -1 >"$WORK/up.game"
BENCH_WINDOW=BARE "$ROOT/bench/startup.sh" "$BARE" "$RUNS" | tail -1 >"$WORK/up.bare"
up_game=$(sed -E 's/.*after ([0-9]+) ms.*/\1/' "$WORK/up.game")
up_bare=$(sed -E 's/.*after ([0-9]+) ms.*/\1/' "$WORK/up.bare")
rss_game=$(sed -E 's/.*RSS ([0-9]+) kB.*/\1/' "$WORK/up.game")
rss_bare=$(sed -E 's/.*RSS ([0-9]+) kB.*/\1/' "$WORK/up.bare")

echo "99-year game and arrow steps (offscreen) ..."
(cd "$WORK" && QT_QPA_PLATFORM=offscreen "$DRIVER" game 4 99 >"$WORK/game.txt" 2>/dev/null) ||
  { echo "the scripted game did not finish" >&2; cat "$WORK/game.txt" >&2; exit 1; }
modals=$(field game_modals "$WORK/game.txt")
QT_QPA_PLATFORM=offscreen "$BARE" modal "$modals" >"$WORK/modal.bare" 2>/dev/null
QT_QPA_PLATFORM=offscreen "$BARE" step >"$WORK/step.bare" 2>/dev/null

echo "idle CPU over 30 s (Xvfb) ..."
n=77
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
XVFB=$!
for _ in $(seq 100); do DISPLAY=":$n" xwininfo -root >/dev/null 2>&1 && break; sleep 0.05; done
(cd "$WORK" && DISPLAY=":$n" QT_QPA_PLATFORM=xcb "$DRIVER" idle 30 >"$WORK/idle.game" 2>/dev/null) &
idle=$!
DISPLAY=":$n" QT_QPA_PLATFORM=xcb "$BARE" idle 30 >"$WORK/idle.bare" 2>/dev/null
wait "$idle"

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }
row() { printf '%-22s %12s %12s %7s   %s\n' "$@"; }
echo
row "" "BROVA" "bare Qt" "ratio" "target"
row "start-up to greeting" "$up_game ms" "$up_bare ms" "$(ratio "$up_game" "$up_bare")" "<= 1.5x bare"
row "peak RSS" "$rss_game kB" "$rss_bare kB" "$(ratio "$rss_game" "$rss_bare")" "<= 1.3x bare"
sg=$(field step_median_ms "$WORK/game.txt") sb=$(field step_median_ms "$WORK/step.bare")
row "arrow step (median)" "$sg ms" "$sb ms" "$(ratio "$sg" "$sb")" "< 2 ms"
row "arrow step (99th pct)" "$(field step_p99_ms "$WORK/game.txt") ms" "$(field step_p99_ms "$WORK/step.bare") ms" \
  "$(ratio "$(field step_p99_ms "$WORK/game.txt")" "$(field step_p99_ms "$WORK/step.bare")")" ""
ig=$(field idle_cpu_percent "$WORK/idle.game") ib=$(field idle_cpu_percent "$WORK/idle.bare")
row "idle CPU over 30 s" "$ig %" "$ib %" "$(ratio "$ig" "$ib")" "< 0.5 %"
gg=$(field game_s "$WORK/game.txt") gb=$(field modal_s "$WORK/modal.bare")
row "4 players, 99 years" "$gg s" "$gb s" "$(ratio "$gg" "$gb")" "< 30 s"
mg=$(field game_maxrss_kb "$WORK/game.txt") mb=$(field modal_maxrss_kb "$WORK/modal.bare")
row "peak RSS, whole game" "$mg kB" "$mb kB" "$(ratio "$mg" "$mb")" "(offscreen; for information)"
echo "(the game: $(field game_rolls "$WORK/game.txt") rolls, shops bought: $(field game_shopflag "$WORK/game.txt"), $(field step_count "$WORK/game.txt") timed steps," \
  "$modals modal showings; the bare program shows a dialog modally as often)"
