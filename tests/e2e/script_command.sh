#!/bin/sh
# The client driven by a script from a shell, and the command lines it refuses at start.
# usage: script_command.sh CLIENT TESTSERVER WORKDIR
set -eu
client=$1
testserver=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
. "$(dirname "$0")/testserver.sh"
guest_preferences "$work/guest"

fail() {
  echo "$1"
  for f in "$work"/run.out "$work"/run.err; do [ -f "$f" ] && { echo "--- $f"; cat "$f"; }; done
  exit 1
}

# run EXPECTED_EXIT ARGS...: the client's output in run.out and run.err.
run() {
  expected=$1
  shift
  rc=0
  "$client" --headless "$@" >"$work/run.out" 2>"$work/run.err" || rc=$?
  [ "$rc" -eq "$expected" ] || fail "hoopreign $*: exit $rc, expected $expected"
}

# Boot, a read, a screenshot, then the game's own close through a click on its button.
cat >"$work/boot.txt" <<'STEPS'
# blank lines and comments are skipped

wait-scene home
read Gems/NumGems
expect GymCard/TitleGym Fitness center
screenshot home.png
back
expect AreYouSureCloseApp/MessageText Do you want to close the app?
click AreYouSureCloseApp/Button
STEPS
(cd "$work" && run 0 --server "$url" --config-dir "$work/guest" --script boot.txt --timeout 20)
grep -qx "read Gems/NumGems: 350" "$work/run.out" || fail "no read line"
[ -s "$work/home.png" ] || fail "no screenshot"

# The click closed the client (within a few frames): the step after them has nothing to run on.
cat >"$work/quit.txt" <<'STEPS'
wait-scene home
# The demo's daily reward opens over home first: collected, it closes by itself.
click RecurrenceContainer/ButtonContainer
# Then its start-up offers, stacked; the one of 0 seconds ends on its first tick.
expect GeneralPopUp/Window/Title Initial pack
frames 180
# Back closes the three left, one per press; only then does it ask.
back
back
back
back
click AreYouSureCloseApp/Button
frames 60
read Gems/NumGems
STEPS
(cd "$work" && run 1 --server "$url" --config-dir "$work/guest" --script quit.txt --timeout 20)
grep -q "script line 14: the client quit" "$work/run.err" || fail "the click did not close the client"

# A missing element: exit 1, with the live tree (the time-out also bounds the boot, hence not 1 s).
printf 'wait-scene home\nclick Footer/Nowhere\n' |
  run 1 --server "$url" --config-dir "$work/guest" --script - --timeout 8
grep -q 'script line 2: no active element "Footer/Nowhere" within 8 s; screen open: home' "$work/run.err" ||
  fail "no message for the missing element"
grep -q '^ *TitleGym \[Label\] "Fitness center"$' "$work/run.err" || fail "no tree"

# A malformed script is refused before anything runs: exit 2, naming its line.
while IFS='|' read -r step message; do
  printf 'wait-scene home\n%s\n' "$step" >"$work/bad.txt"
  run 2 --server "$url" --config-dir "$work/guest" --script "$work/bad.txt"
  grep -F "line 2: " "$work/run.err" | grep -qF "$message" || fail "step \"$step\": no \"$message\""
  grep -q "scene loaded" "$work/run.err" && fail "step \"$step\": the client started"
done <<'CASES'
clik Footer/Button|unknown step "clik"
scroll List 10|expected: scroll PATH DX DY
scroll List up 10|DX and DY are numbers
frames -3|N is a number of frames
type Login/Email|expected: type PATH TEXT
back now|expected: back
CASES

# An unknown settings key: exit 2, listing the known ones.
run 2 --setting foo=bar --frames 1
grep -q 'unknown key "foo"; known keys: .*server.root' "$work/run.err" || fail "unknown key accepted"

# A server address no request could use: exit 2 at start, naming the setting and where it was set.
for bad in notaurl ftp://x http://example.com; do
  run 2 --server "$bad" --frames 1
  grep -q "setting server.root (from --server) cannot be used: " "$work/run.err" || fail "$bad accepted"
done
HOOPREIGN_SERVER_ROOT=notaurl run 2 --frames 1
grep -q "(from HOOPREIGN_SERVER_ROOT)" "$work/run.err" || fail "the environment not named"
echo "script command ok"
