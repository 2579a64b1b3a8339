#!/bin/sh
# The shell check of the boot: the client against the test server exits 0 once "home" has
# opened, and 1 when it cannot get there before its time-out.
# usage: boot_command.sh CLIENT TESTSERVER WORKDIR
set -eu
client=$1
testserver=$2
work=$3
rm -rf "$work"
mkdir -p "$work/stranger"
. "$(dirname "$0")/testserver.sh"

guest_preferences "$work/guest"
HOOPREIGN_CONFIG_DIR="$work/guest" "$client" --headless --server "$url" --until-scene home --timeout 20 \
  2>"$work/guest.log"
# Every screen that opens says so, the engine's scenes and the template screens alike.
for scene in loadGame home; do
  grep -qx "\[info\] scene loaded: $scene" "$work/guest.log" || { cat "$work/guest.log"; exit 1; }
done

# A device without an account ends on the sign-up choice, never on home: exit 1 on the time-out,
# naming the screen that is open.
rc=0
"$client" --headless --config-dir "$work/stranger" --server "$url" --until-scene home --timeout 2 \
  2>"$work/stranger.log" || rc=$?
if [ "$rc" -ne 1 ] || ! grep -q "screen open: signUpSelect" "$work/stranger.log"; then
  cat "$work/stranger.log"
  echo "without an account: exit $rc, expected 1 on signUpSelect"
  exit 1
fi
echo "boot command ok"
