#!/usr/bin/env bash
# Builds the fuzz target with clang and runs it for a bounded time over a seed corpus it
# makes itself. Fails on a crash or a broken check; skips when clang or its fuzzer runtime
# is not installed. Usage: tools/fuzz.sh BUILD_DIR [SECONDS]
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
OUT=$1/fuzz
SECONDS_TO_RUN=${2:-20}
if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ not found, skipped"
  exit 0
fi
if ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
     clang++ -x c++ -fsanitize=fuzzer -o /dev/null - 2>/dev/null; then
  echo "fuzz: clang's fuzzer runtime (libclang-rt-*-dev) not found, skipped"
  exit 0
fi
cmake -S "$ROOT/fuzz" -B "$OUT" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$OUT" -j"$(nproc)"
rm -rf "$OUT/corpus" && mkdir -p "$OUT/corpus"
cd "$OUT"
echo "fuzz: running fuzz_records for ${SECONDS_TO_RUN} s"
if ! BROVA_FUZZ_SEEDS="$OUT/corpus" ./fuzz_records -max_total_time="$SECONDS_TO_RUN" -max_len=3000 \
       -timeout=10 -print_final_stats=1 "$OUT/corpus" >"$OUT/fuzz.log" 2>&1; then
  tail -60 "$OUT/fuzz.log"
  echo "fuzz: fuzz_records failed (the crashing input is in $OUT)"
  exit 1
fi
grep -E '^Done|stat::number_of_executed_units' "$OUT/fuzz.log" || true
