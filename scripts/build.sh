#!/usr/bin/env bash
# build.sh BUILD_DIR [cmake options...]: configures (once) and builds into BUILD_DIR.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="$1"
shift
jobs="${KORVANE_JOBS:-$(nproc)}"
cmake -S "$here" -B "$dir" -G Ninja -DKORVANE_DEVELOPER=ON "$@" >/dev/null
cmake --build "$dir" -j "$jobs"
