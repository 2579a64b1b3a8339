# Sourced by the shell tests: starts the test game server on a free port, sets $url, and stops
# the server when the test exits (or at stop_server). Needs $testserver and $work; extra
# arguments of the server in $server_args.
out="$work/server.out"
# Made before the server starts: the wait below reads it at once, and a loaded machine may not
# have run the background redirection yet.
: >"$out"
# shellcheck disable=SC2086
"$testserver" --port 0 ${server_args:-} >"$out" 2>&1 &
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

# The test server's guest account of the device "testdevice", in a preferences folder of its own.
guest_preferences() {
  mkdir -p "$1"
  printf '{"engine.deviceId": "testdevice", "guestSecret": "testdevice-guest-secret"}' >"$1/preferences.json"
}

# Stops the server and waits for it, so that what it writes on its way out is there.
stop_server() {
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
