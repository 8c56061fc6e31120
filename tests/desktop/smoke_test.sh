#!/usr/bin/env bash
# smoke_test.sh DREADMERE SCREENSHOT_CHECK WORK_DIR
# Plays the game in a virtual display: the menu shows the title and "Start"; pressing it shows
# twenty level buttons with "Locked" on 2 to 20; level 1 shows the 3D maze with the tutorial's
# first dialog; closing it and walking shows the maze alone. Every step saves a screenshot that
# must not be blank and must differ from the step before, and the texts the step's GUI drew.
set -euo pipefail
game="$1"
check="$2"
work="$3"
rm -rf "$work"
mkdir -p "$work"
cd "$work"
prefs="$work/preferences.txt"  # a fresh player: only level 1 is open

run() {  # run NAME FRAMES [dreadmere options...]
  local name="$1" frames="$2"
  shift 2
  local args=(--frames "$frames" --screenshot "$name.png" --gui-dump "$name.txt" --preferences "$prefs" "$@")
  xvfb-run -a -s "-screen 0 1024x768x24" "$game" "${args[@]}" >"$name.log" 2>&1 || {
    echo "smoke: $name: dreadmere failed" >&2
    cat "$name.log" >&2
    exit 1
  }
}

fail() {
  echo "smoke: $*" >&2
  exit 1
}

has() { grep -qxF "$(printf '%s\t%s' "$2" "$3")" "$1"; }

# 1. The title screen.
run menu 20
has menu.txt Label Dreadmere || fail "menu: no title"
has menu.txt Button Start || fail "menu: no Start button"
"$check" menu.png

# 2. The level select.
printf 'frame 5 press Start\n' >select-input.txt
run select 20 --script select-input.txt
has select.txt Label "Select a Level" || fail "select: no heading"
has select.txt Button 1 || fail "select: no button for level 1"
locked=$(grep -cxF "$(printf 'Button\tLocked')" select.txt || true)
[[ "$locked" == 19 ]] || fail "select: $locked locked buttons, expected 19 (levels 2 to 20)"
"$check" select.png menu.png

# 3. Level 1 under the tutorial's first dialog (the presses wait for their buttons).
run level 40 --press Start --press 1
has level.txt Label "Select a Level" && fail "level: still on the level select"
has level.txt Label "Welcome to the Dreadmere." || fail "level: no tutorial dialog"
has level.txt Label "Your first goal is to find the key." || fail "level: the dialog lacks its goal"
has level.txt Button Continue || fail "level: the dialog has no Continue button"
"$check" level.png select.png

# 4. The dialog closed, a few steps into the maze.
printf 'frame 40 key W down\nframe 70 key W up\n' >walk-input.txt
run walk 90 --press Start --press 1 --press Continue --script walk-input.txt
has walk.txt Label "Welcome to the Dreadmere." && fail "walk: the dialog is still open"
has walk.txt Button Options || fail "walk: no head-up display"
"$check" walk.png level.png
echo "smoke: menu, level select, level 1 with its tutorial dialog and a walk in its maze passed"
