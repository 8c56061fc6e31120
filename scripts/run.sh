#!/usr/bin/env bash
# The main job: installs what is missing, builds the optimised programs and starts the game.
# Arguments go to dreadmere (for example --fullscreen, or --headless --press Start --frames N).
# On a machine without a display it says so and shows how to run headless or under xvfb-run.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$here/scripts/setup.sh"
bash "$here/scripts/build.sh" "$here/build/release" -DCMAKE_BUILD_TYPE=Release -DKORVANE_BUILD_TESTS=OFF -DKORVANE_BUILD_BENCH=OFF
game="$here/build/release/apps/dreadmere/dreadmere"

headless=0
for arg in "$@"; do [[ "$arg" == "--headless" ]] && headless=1; done
if [[ $headless -eq 0 && -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  cat >&2 <<MSG
run: there is no display here (neither DISPLAY nor WAYLAND_DISPLAY is set), so the game window cannot open.
run: the game is built; try one of these instead:
  $game --headless --press Start --press 1 --frames 600
  $game --headless --script my-input.txt --gui-dump screen.txt --preferences my-progress.json
  xvfb-run -a -s "-screen 0 1024x768x24" $game --frames 300 --screenshot menu.png
MSG
  exit 1
fi
exec "$game" "$@"
