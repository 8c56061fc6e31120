#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: once in an optimised
# build and once in a debug build under AddressSanitizer and UndefinedBehaviorSanitizer.
# Any failure or sanitizer report fails the run.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$here/scripts/setup.sh"
jobs="${KORVANE_JOBS:-$(nproc)}"

echo "== optimised build"
bash "$here/scripts/build.sh" "$here/build/test-release" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVANE_BUILD_BENCH=ON
bash "$here/scripts/npm_tools.sh" "$here/build/test-release"
ctest --test-dir "$here/build/test-release" --output-on-failure -j "$jobs"

echo "== debug build with AddressSanitizer and UndefinedBehaviorSanitizer"
bash "$here/scripts/build.sh" "$here/build/test-sanitize" -DCMAKE_BUILD_TYPE=Debug -DKORVANE_SANITIZE=ON -DKORVANE_BUILD_BENCH=OFF
bash "$here/scripts/npm_tools.sh" "$here/build/test-sanitize"
ctest --test-dir "$here/build/test-sanitize" --output-on-failure -j "$jobs"
