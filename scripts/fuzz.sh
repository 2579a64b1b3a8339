#!/usr/bin/env bash
# Builds the JSON reader's libFuzzer target with clang (ASan + UBSan) and runs it for a bounded
# time: no crash, no leak, no hang (a single input over 5 s counts as a hang).
#   scripts/fuzz.sh [SECONDS]    default 25; FUZZ_BUILD_DIR overrides the build folder
# Findings are written to $FUZZ_BUILD_DIR/findings/ and make the script fail; libFuzzer's own
# output is kept in $FUZZ_BUILD_DIR/fuzz.log, and shown only then.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_TO_RUN=${1:-25}
OUT=${FUZZ_BUILD_DIR:-build-fuzz}
CXX_FUZZ=${CXX_FUZZ:-clang++}
mkdir -p "$OUT/corpus" "$OUT/findings"
NLOHMANN_INC=$(pkg-config --cflags nlohmann_json 2>/dev/null || true)
# shellcheck disable=SC2086
"$CXX_FUZZ" -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -Isrc $NLOHMANN_INC fuzz/json_fuzz.cpp src/engine/json/*.cpp -o "$OUT/json_fuzz"
# Seeds stay untouched in fuzz/corpus; the growing corpus lives in the build folder.
cp -n fuzz/corpus/json/* "$OUT/corpus/" 2>/dev/null || true
LOG="$OUT/fuzz.log"
rc=0
ASAN_OPTIONS=detect_leaks=1 "$OUT/json_fuzz" "$OUT/corpus" \
  -max_total_time="$SECONDS_TO_RUN" -timeout=5 -rss_limit_mb=2048 -max_len=8192 \
  -artifact_prefix="$OUT/findings/" -print_final_stats=1 >"$LOG" 2>&1 || rc=$?
if [ "$rc" -ne 0 ]; then
  tail -n 40 "$LOG"
  echo "fuzz: the JSON reader failed (exit $rc); findings in $OUT/findings/" >&2
  exit "$rc"
fi
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$LOG")
echo "fuzz: ${runs:-?} runs of the JSON reader in ${SECONDS_TO_RUN} s, no crash"
