#!/usr/bin/env bash
# uses_no_ui.sh SOURCE_DIR: the game's rules include nothing of the screens, the scenes or the
# executables; ui/ uses game/, never the other way round.
set -u
if includes=$(grep -rnE '#include "(ui|scenes|apps)/' "$1/game"); then
  echo "game/ includes headers of ui/, scenes/ or apps/:"
  echo "$includes"
  exit 1
fi
