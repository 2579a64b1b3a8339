#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds everything with warnings as errors
# under AddressSanitizer and UndefinedBehaviorSanitizer, and runs all tests.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
python3 scripts/check_layers.py
bash scripts/check_format.sh
BUILD=${BUILD_DIR:-build-test}
JOBS=${JOBS:-$(nproc)}
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Debug -DHOOPREIGN_WERROR=ON -DHOOPREIGN_SANITIZE=ON -DHOOPREIGN_BENCH=ON \
  -DHOOPREIGN_SHARED_LIBS=ON
cmake --build "$BUILD" -j "$JOBS"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# First a bounded fuzz run of the JSON reader (FUZZ_SECONDS=0 skips it).
if [ "${FUZZ_SECONDS:-20}" != "0" ]; then
  FUZZ_BUILD_DIR="$BUILD/fuzz" bash scripts/fuzz.sh "${FUZZ_SECONDS:-20}"
fi
# The test summary closes the output.
ctest --test-dir "$BUILD" --output-on-failure -j "$JOBS" --timeout 300
