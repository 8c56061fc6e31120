#!/usr/bin/env bash
# smoke_test.sh DREADMERE SCREENSHOT_CHECK WORK_DIR
# Plays the game in a virtual display: the menu shows the title and "Start"; pressing it shows
# twenty level buttons with "Locked" on 2 to 20; level 1 shows the maze. Every step saves a
# screenshot that must not be blank and must differ from the step before, and the texts the
# step's GUI drew.
set -euo pipefail
game="$1"
check="$2"
work="$3"
rm -rf "$work"
mkdir -p "$work"
cd "$work"
prefs="$work/preferences.txt"  # a fresh player: only level 1 is open

run() {  # run NAME FRAMES [SCRIPT]
  local name="$1" frames="$2" script="${3:-}"
  local args=(--frames "$frames" --screenshot "$name.png" --gui-dump "$name.txt" --preferences "$prefs")
  [[ -n "$script" ]] && args+=(--script "$script")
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
run select 20 select-input.txt
has select.txt Label "Select a Level" || fail "select: no heading"
has select.txt Button 1 || fail "select: no button for level 1"
locked=$(grep -cxF "$(printf 'Button\tLocked')" select.txt || true)
[[ "$locked" == 19 ]] || fail "select: $locked locked buttons, expected 19 (levels 2 to 20)"
"$check" select.png menu.png

# 3. Level 1.
printf 'frame 5 press Start\nframe 10 press 1\nframe 60 key W down\nframe 80 key W up\n' >level-input.txt
run level 120 level-input.txt
has level.txt Label "Select a Level" && fail "level: still on the level select"
"$check" level.png select.png
echo "smoke: menu, level select and level 1 passed"
