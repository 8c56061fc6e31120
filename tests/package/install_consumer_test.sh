#!/usr/bin/env bash
# install_consumer_test.sh BUILD_DIR SOURCE_DIR WORK_DIR
# Installs the built tree into a fresh prefix, then builds examples/consumer against it twice: as a
# CMake project with find_package(Korvane CONFIG REQUIRED), and with a bare compiler from
# korvane.pc. Both programs must run and write a glTF file.
set -euo pipefail
build="$1"
source="$2"
work="$3"
rm -rf "$work"
mkdir -p "$work"
prefix="$work/prefix"

cmake --install "$build" --prefix "$prefix" >"$work/install.log"
for f in include/korvane/korvane.h include/korvane/version.h lib/cmake/Korvane/KorvaneConfig.cmake \
         lib/cmake/Korvane/KorvaneConfigVersion.cmake lib/pkgconfig/korvane.pc bin/korvane; do
  [[ -e "$prefix/$f" ]] || { echo "not installed: $f"; exit 1; }
done
# The public headers name no engine type.
if grep -rn 'engine/\|namespace engine\|DungeonGenerator' "$prefix/include/korvane"; then
  echo "a public header reaches into the engine"
  exit 1
fi

check_glb() {
  [[ "$(head -c 4 "$1")" == "glTF" ]] || { echo "$1 is not binary glTF"; exit 1; }
}

cmake -S "$source/examples/consumer" -B "$work/consumer" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_BUILD_TYPE=Release >"$work/configure.log"
cmake --build "$work/consumer" >"$work/build.log"
"$work/consumer/consumer" "$work/cmake.glb"
check_glb "$work/cmake.glb"

flags="$(PKG_CONFIG_PATH="$prefix/lib/pkgconfig" pkg-config --cflags --libs korvane)"
# shellcheck disable=SC2086
c++ -o "$work/consumer-pc" "$source/examples/consumer/main.cpp" $flags
"$work/consumer-pc" "$work/pc.glb"
check_glb "$work/pc.glb"
cmp "$work/cmake.glb" "$work/pc.glb"
