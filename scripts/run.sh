#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds the client and runs it: in a window when
# a display is there, headless otherwise. Extra arguments go to the client.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
BUILD=${BUILD_DIR:-build}
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j "$(nproc)"
args=("$@")
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  args=(--headless "${args[@]}")
fi
exec "$BUILD/hoopreign" "${args[@]}"
