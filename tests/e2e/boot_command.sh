#!/bin/sh
# The shell check of the boot: the client against the test server exits 0 once "home" has
# opened, and 1 when it cannot get there before its time-out.
# usage: boot_command.sh CLIENT TESTSERVER WORKDIR
set -eu
client=$1
testserver=$2
work=$3
rm -rf "$work"
mkdir -p "$work/guest" "$work/stranger"
out="$work/server.out"
"$testserver" --port 0 >"$out" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true; wait $pid 2>/dev/null || true' EXIT
url=""
i=0
while [ -z "$url" ] && [ $i -lt 100 ]; do
  url=$(sed -n 's/^listening on \(http:\/\/127\.0\.0\.1:[0-9][0-9]*\)$/\1/p' "$out")
  i=$((i + 1))
  [ -n "$url" ] || sleep 0.1
done
[ -n "$url" ] || { echo "no test server"; exit 1; }

# The test server's guest account of the device "testdevice".
printf '{"engine.deviceId": "testdevice", "guestSecret": "testdevice-guest-secret"}' >"$work/guest/preferences.json"
HOOPREIGN_CONFIG_DIR="$work/guest" "$client" --headless --server "$url" --until-scene home --timeout 20

# A device without an account ends on the sign-up choice, never on home.
if HOOPREIGN_CONFIG_DIR="$work/stranger" "$client" --headless --server "$url" --until-scene home --timeout 2; then
  echo "reached home without an account"
  exit 1
fi
echo "boot command ok"
