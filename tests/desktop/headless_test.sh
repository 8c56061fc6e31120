#!/usr/bin/env bash
# headless_test.sh DREADMERE WORK_DIR
# `dreadmere --headless` end to end: a fresh player's scripted run from the menu into level 1,
# then restarts on the same preference file, which must keep what it holds; the default file
# under the user's data directory; the per-frame information lines of the log appear only with
# --verbose; values of the wrong type in the file cost only their keys; a symlinked file is written
# through the link; and a press whose button never appears fails the run.
set -euo pipefail
game="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work"
cd "$work"
unset DREADMERE_PREFERENCES
prefs="$work/progress/preferences.json"  # its folder does not exist yet either

fail() {
  echo "headless: $*" >&2
  exit 1
}

run() {  # run NAME dreadmere-options...: the summary goes to NAME.out
  local name="$1"
  shift
  "$game" --headless "$@" >"$name.out" 2>"$name.err" || {
    echo "headless: $name: dreadmere failed" >&2
    cat "$name.out" "$name.err" >&2
    exit 1
  }
}

says() { grep -qxF "$2" "$1" || fail "$1: no line \"$2\""; }
count() { grep -cxF "$(printf '%s\t%s' "$2" "$3")" "$1" || true; }

# 1. A fresh player: the script presses "Start" and "1" and runs on in level 1.
printf '# from the menu into level 1\nframe 2 press Start\nframe 10 press 1\n' >into-level.txt
run first --preferences "$prefs" --script into-level.txt --frames 120 --gui-dump first.txt
says first.out "dreadmere: ran 120 frames headless"
says first.out "scene: 1"
says first.out "level complete: no"
says first.out "unlocked levels: 1"
says first.out "buttons: [Continue] [Options]"
[[ $(count first.txt Label "Welcome to the Dreadmere.") == 1 ]] || fail "first: no tutorial dialog"
[[ -s "$prefs" ]] || fail "first: the preference file was not written"
grep -qF '"Save1": "0"' "$prefs" || fail "first: the file does not hold level 2's unlock"
cp "$prefs" after-first.json
# Skeletons log their pause state every frame, at the information level: hidden by default.
! grep -qF 'Pause=' first.err || fail "first: per-frame information lines were shown without --verbose"
! grep -qF '[info]' first.err || fail "first: information lines were shown without --verbose"

# 2. A restart on the same file: still only level 1 open, and the file keeps what it held.
run second --preferences "$prefs" --press Start --gui-dump second.txt
says second.out "scene: 0"
says second.out "unlocked levels: 1"
[[ $(count second.txt Button 1) == 1 && $(count second.txt Button Locked) == 19 ]] ||
  fail "second: the level select is not level 1 and nineteen locked levels"
cmp -s "$prefs" after-first.json || fail "second: the preference file changed without any progress"

# 3. Progress in the file (level 2 unlocked, as completing level 1 leaves it) shows in the level
#    select, and survives another restart.
sed -i 's/"Save1": "0"/"Save1": "1"/' "$prefs"
for name in third fourth; do
  run "$name" --preferences "$prefs" --press Start --gui-dump "$name.txt"
  says "$name.out" "unlocked levels: 1 2"
  [[ $(count "$name.txt" Button 2) == 1 && $(count "$name.txt" Button Locked) == 18 ]] ||
    fail "$name: level 2 is not playable in the level select"
done
grep -qF '"Save1": "1"' "$prefs" || fail "fourth: the unlock of level 2 was lost"

# 4. Without --preferences the file lives under the user's data directory.
XDG_DATA_HOME="$work/data" run default --script into-level.txt --frames 30
[[ -s "$work/data/dreadmere/preferences.json" ]] || fail "default: no file in \$XDG_DATA_HOME/dreadmere"

# 5. --verbose shows the information lines, the per-frame ones included.
run verbose --preferences "$work/verbose.json" --script into-level.txt --frames 150 --verbose
[[ $(grep -cF 'Pause=' verbose.err) -ge 100 ]] || fail "verbose: fewer than 100 \"Pause=\" lines in 150 frames"

# 6. Values of the wrong type cost only their own keys: with "Save1" a number and "Save3" null among
#    good texts, levels 3 and 5 to 20 stay playable, a warning names each key, and a start without
#    progress leaves the file exactly as it was.
{
  printf '{"Save1": 1, "Save2": "1", "Save3": null'
  for k in $(seq 4 19); do printf ', "Save%d": "1"' "$k"; done
  printf '}\n'
} >typed.json
cp typed.json typed-before.json
run typed --preferences "$work/typed.json" --press Start
says typed.out "unlocked levels: 1 3 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20"
grep -qF '"Save1" holds a number' typed.err || fail "typed: no warning naming \"Save1\""
grep -qF '"Save3" holds null' typed.err || fail "typed: no warning naming \"Save3\""
cmp -s typed.json typed-before.json || fail "typed: the file changed on a start without progress"
[[ ! -e typed.json.corrupt-1 ]] || fail "typed: a copy was set aside although nothing replaced the file"

# 7. A symlinked preference file is written through the link, which stays a link.
mkdir -p real
ln -s real/linked.json linked.json
run linked --preferences "$work/linked.json" --script into-level.txt --frames 30
[[ -L linked.json ]] || fail "linked: the link was replaced"
grep -qF '"Save1": "0"' real/linked.json || fail "linked: the file behind the link was not written"

# 8. A press whose button never appears is a failure, not a quiet success.
if "$game" --headless --preferences "$prefs" --press "No Such Button" >missing.out 2>missing.err; then
  fail "missing: a press that was never made passed"
fi
grep -qF 'press "No Such Button" was not made' missing.err || fail "missing: the failure does not say why"
# 9. Escape opens the pause menu and closes it again; "Quit" on the title screen ends the run at once.
printf 'frame 2 press Start\nframe 10 press 1\nframe 30 press Continue\nframe 40 key Escape down\nframe 41 key Escape up\n' >escape.txt
run paused --preferences "$work/escape.json" --script escape.txt --frames 50 --gui-dump paused.txt
[[ $(count paused.txt Button Resume) == 1 ]] || fail "paused: Escape did not open the pause menu"
printf 'frame 50 key Escape down\nframe 51 key Escape up\n' >>escape.txt
run resumed --preferences "$work/escape.json" --script escape.txt --frames 60 --gui-dump resumed.txt
[[ $(count resumed.txt Button Resume) == 0 ]] || fail "resumed: a second Escape did not close the pause menu"
run quit --preferences "$work/quit.json" --press Quit --frames 600
grep -qE '^dreadmere: ran [0-9] frames headless$' quit.out || fail "quit: \"Quit\" did not end the game at once"
echo "headless: Escape toggles the pause menu and Quit ends the game"

echo "headless: scripted run into level 1, restarts keeping the progress, default file, --verbose, wrong-typed values, symlinked file and failed press passed"
