#!/usr/bin/env bash
# The sound latency benchmark (bench/soundlatency.cpp): the game's sound player against a
# PulseAudio server of its own whose output is read back from a FIFO. Not part of the tests.
#
#   bench/sound.sh [events]      (timed single sounds, default 200)
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
B=$ROOT/build-bench
cmake -S "$ROOT" -B "$B" -DBROVA_BENCH=ON >/dev/null
cmake --build "$B" -j"$(nproc)" --target brova soundlatency >/dev/null
"$B/bench/soundlatency" "$B/game/brovasound.so" "$B/game" "${1:-200}"
