#!/usr/bin/env bash
# kill_test.sh DREADMERE LEVEL_ROUTE_SCRIPT WORK_DIR
# Progress survives a kill: `dreadmere --headless` on a fresh preference file replays a recorded
# run that completes level 1, is killed with SIGKILL while it still runs (on the level-complete
# screen), and the file on disk must hold level 2's unlock and level 1's best score; a restart on
# it shows level 2 playable and leaves no unfinished write behind.
set -euo pipefail
game="$1"
recorder="$2"
work="$3"
rm -rf "$work"
mkdir -p "$work"
cd "$work"
unset DREADMERE_PREFERENCES
prefs="$work/progress/preferences.json"

fail() {
  echo "kill: $*" >&2
  exit 1
}

"$recorder" route.txt >recorder.out || fail "the run through level 1 could not be recorded"
cat recorder.out

# --verbose for the advertisement line: the level controller shows it in the frame that completes
# the level, just before it saves. The run would go on for hours after the script ends.
"$game" --headless --verbose --preferences "$prefs" --script route.txt --frames 10000000 >game.out 2>game.err &
pid=$!
cleanup() { kill -KILL "$pid" 2>/dev/null || true; }
trap cleanup EXIT

waited=0
until grep -qF 'would show an advertisement' game.err; do
  kill -0 "$pid" 2>/dev/null || fail "the game ended before completing the level: $(tail -5 game.err)"
  ((waited++ < 3000)) || fail "level 1 not completed within 300 s"
  sleep 0.1
done
# The save follows within the same frame; allow it a few seconds before the kill either way.
for _ in $(seq 50); do
  grep -qF '"Save1": "1"' "$prefs" 2>/dev/null && break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null || fail "the game was no longer running to be killed"
kill -KILL "$pid"
status=0
wait "$pid" || status=$?
trap - EXIT
[[ $status -eq 137 ]] || fail "the game did not die of SIGKILL (status $status)"

[[ -s "$prefs" ]] || fail "no preference file after the kill"
grep -qF '"Save1": "1"' "$prefs" || fail "the unlock of level 2 is not on disk after the kill: $(cat "$prefs")"
grep -qE '"Save20": "[1-9][0-9]*"' "$prefs" || fail "level 1's best score is not on disk after the kill"

"$game" --headless --preferences "$prefs" --press Start >restart.out 2>restart.err ||
  fail "the restart failed: $(cat restart.out restart.err)"
grep -qxF "unlocked levels: 1 2" restart.out || fail "after the restart level 2 is not unlocked"
leftovers=$(find "$(dirname "$prefs")" -mindepth 1 ! -name preferences.json)
[[ -z "$leftovers" ]] || fail "files left beside the preference file: $leftovers"
echo "kill: level 1 completed, SIGKILL, the unlock and the best score were on disk"
