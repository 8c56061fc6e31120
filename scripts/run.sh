#!/usr/bin/env bash
# The main job: installs what is missing, builds the optimised programs and runs the tool.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$here/scripts/setup.sh"
bash "$here/scripts/build.sh" "$here/build/release" -DCMAKE_BUILD_TYPE=Release -DKORVANE_BUILD_TESTS=OFF -DKORVANE_BUILD_BENCH=OFF
exec "$here/build/release/apps/korvane/korvane" --help "$@"
