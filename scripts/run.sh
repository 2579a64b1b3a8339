#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds the client and the test game server, starts the server
# on a free loopback port with its demo club and runs the client against it: in a window when a
# display is there, headless otherwise. Extra arguments go to the client. The server stops when
# the client exits.
#
# The client keeps its preferences for this run in $BUILD/run-config (never the user's own), as
# the test device "testdevice" with the test server's guest account (test data from
# tests/fixtures/server/accounts.json, not a secret).
#
# The client runs in the caller's folder: relative paths among the arguments (--screenshot,
# --script) are the caller's.
set -euo pipefail
caller=$PWD
cd "$(dirname "$0")/.."
# Standard input is left for the client (--script -).
bash scripts/setup.sh </dev/null
BUILD=${BUILD_DIR:-build}
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo </dev/null >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target hoopreign hoopreign-testserver </dev/null
BUILD=$(cd "$BUILD" && pwd)

args=("$@")
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  args=(--headless "${args[@]}")
fi

export HOOPREIGN_CONFIG_DIR="$BUILD/run-config"
if [ ! -f "$HOOPREIGN_CONFIG_DIR/preferences.json" ]; then
  (umask 077 && mkdir -p "$HOOPREIGN_CONFIG_DIR" &&
    printf '{"engine.deviceId": "testdevice", "guestSecret": "testdevice-guest-secret"}\n' \
      >"$HOOPREIGN_CONFIG_DIR/preferences.json")
fi

out=$(mktemp)
server_pid=""
cleanup() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -f "$out"
}
trap cleanup EXIT INT TERM

"$BUILD/hoopreign-testserver" --port 0 ${HOOPREIGN_LATENCY:+--latency "$HOOPREIGN_LATENCY"} </dev/null >"$out" 2>&1 &
server_pid=$!
url=""
for _ in $(seq 1 100); do
  url=$(sed -n 's/^listening on \(http:\/\/127\.0\.0\.1:[0-9][0-9]*\)$/\1/p' "$out" | head -n 1)
  [ -n "$url" ] && break
  if ! kill -0 "$server_pid" 2>/dev/null; then
    cat "$out" >&2
    echo "run.sh: the test server did not start" >&2
    exit 1
  fi
  sleep 0.1
done
if [ -z "$url" ]; then
  echo "run.sh: the test server did not report its address" >&2
  exit 1
fi
echo "run.sh: test server at $url"

set +e
cd "$caller"
"$BUILD/hoopreign" --server "$url" "${args[@]}"
rc=$?
set -e
exit "$rc"
