#!/usr/bin/env bash
# subdirectory_consumer_test.sh SOURCE_DIR WORK_DIR
# Builds examples/consumer with Korvane's sources added through add_subdirectory. Korvane's game is
# off there, and neither pkg-config nor SDL2, OpenGL, GoogleTest, Google Benchmark or CLI11 may
# be found: configuring needs only a compiler, CMake and the JSON library. The consumer's own
# -Werror applies to its own code only.
set -euo pipefail
source="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work"
PKG_CONFIG_LIBDIR=/nonexistent cmake -S "$source/examples/consumer" -B "$work/build" -G Ninja \
  -DKORVANE_SOURCE_DIR="$source" \
  -DCMAKE_DISABLE_FIND_PACKAGE_PkgConfig=ON -DCMAKE_DISABLE_FIND_PACKAGE_SDL2=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_OpenGL=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON -DCMAKE_DISABLE_FIND_PACKAGE_CLI11=ON >"$work/configure.log"
cmake --build "$work/build" -j "${KORVANE_JOBS:-4}" >"$work/build.log"
"$work/build/consumer" "$work/subdirectory.glb"
[[ "$(head -c 4 "$work/subdirectory.glb")" == "glTF" ]] || { echo "not binary glTF"; exit 1; }
