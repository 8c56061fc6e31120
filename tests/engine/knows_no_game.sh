#!/usr/bin/env bash
# knows_no_game.sh SOURCE_DIR: the engine and its backends name no game. Fails when a file under
# engine/ includes a header of the game's folders (game/, ui/, scenes/, apps/) or spells a resource
# path, text or folder of Dreadmere in code (comments may name it as an example).
set -u
engine="$1/engine"
status=0
if includes=$(grep -rnE '#include "(game|ui|scenes|apps)/' "$engine"); then
  echo "engine/ includes the game's headers:"
  echo "$includes"
  status=1
fi
# String literals only: a quote directly before the game's name, on a line that is not a comment.
if literals=$(grep -rnE '"[Dd]readmere' "$engine" | grep -vE '^[^:]+:[0-9]+:[[:space:]]*//'); then
  echo "engine/ spells the game's names in code:"
  echo "$literals"
  status=1
fi
exit $status
