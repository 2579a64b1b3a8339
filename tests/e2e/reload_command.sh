#!/bin/sh
# The shipped client, started as a player starts it, reloads a store slot that a purchase
# emptied: buying an intensifier pack is followed by the blocking fetch of the intensifiers, and
# no run logs a slot without a reloader.
# usage: reload_command.sh CLIENT TESTSERVER WORKDIR
set -eu
client=$1
testserver=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
# The demo's shop offers would open over home and cover the footer: a copy of the fixtures
# without them.
fixtures="$(dirname "$0")/../fixtures/server"
cp -R "$fixtures" "$work/data"
echo '{"status": true, "result": []}' >"$work/data/GET/v1/user/storeGemsOffers.json"
server_args="--data $work/data --request-log $work/requests.log"
. "$(dirname "$0")/testserver.sh"
guest_preferences "$work/guest"

fail() {
  echo "$1"
  for f in "$work"/run.err "$work"/requests.log; do [ -f "$f" ] && { echo "--- $f"; cat "$f"; }; done
  exit 1
}

# The daily reward opens over home first: collected, it closes by itself.
cat >"$work/buy.txt" <<'STEPS'
wait-scene home
click RecurrenceContainer/ButtonContainer
frames 300
click Footer/ButtonShop
wait-scene shopGems
click MenusPrimary/regularItems
wait-scene shop
click Grid/intensifiers
wait-scene intensifiers
click List/Viewport/Content/IntensifierPrefab/Price
expect PurchaseAlarmContent/MessageText Are you sure you want to buy this intensifier?
click PurchaseAlarmContent/Button
frames 60
STEPS
rc=0
"$client" --headless --server "$url" --config-dir "$work/guest" --script "$work/buy.txt" \
  --timeout 20 >"$work/run.out" 2>"$work/run.err" || rc=$?
stop_server
[ "$rc" -eq 0 ] || fail "the purchase script ended with exit $rc"
grep -q "No reloader" "$work/run.err" && fail "a slot had no reloader"
# After the purchase, the intensifiers are fetched again.
sed -n '\|^POST /v1/user/intensifiers/buy$|,$p' "$work/requests.log" >"$work/after.log"
[ -s "$work/after.log" ] || fail "no purchase was sent"
grep -qx "GET /v1/user/intensifiers/configs" "$work/after.log" ||
  fail "the intensifiers were not fetched after the purchase"
echo "reload command ok"
