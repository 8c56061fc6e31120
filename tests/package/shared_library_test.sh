#!/usr/bin/env bash
# shared_library_test.sh SOURCE_DIR WORK_DIR [COMPILER_LAUNCHER]
# Builds Korvane with BUILD_SHARED_LIBS=ON (the library and the tool only), installs it into a fresh
# prefix and checks libkorvane.so: its SONAME, that it exports the public API and nothing of the
# layers inside it, and that its users need no -std from korvane.pc. Then tests/package/plugin_consumer
# is built against the prefix: a plugin loaded with dlopen and a program, both linking the installed
# libkorvane.so, print the summary of one dungeon, which must be the same for both and hold the
# picture the installed tool prints for the same settings. The program is built a second time
# from korvane.pc alone, as C++17.
set -euo pipefail
source="$1"
work="$2"
launcher="${3:-}"
rm -rf "$work"
mkdir -p "$work"
prefix="$work/prefix"
settings="$source/tests/data/golden/digging_backtracker_2x2.settings.json"

launch=()
[[ -n "$launcher" ]] && launch=(-DCMAKE_CXX_COMPILER_LAUNCHER="$launcher" -DCMAKE_C_COMPILER_LAUNCHER="$launcher")
cmake -S "$source" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
  -DKORVANE_BUILD_GAME=OFF -DKORVANE_BUILD_TESTS=OFF -DKORVANE_BUILD_BENCH=OFF -DKORVANE_BUILD_EXAMPLES=OFF \
  "${launch[@]}" >"$work/configure.log"
cmake --build "$work/build" -j "${KORVANE_JOBS:-4}" >"$work/build.log"
cmake --install "$work/build" --prefix "$prefix" >"$work/install.log"

fail() {
  echo "$*"
  exit 1
}
lib="$prefix/lib/libkorvane.so"
[[ -L "$lib" ]] || fail "not installed: the link lib/libkorvane.so"
soname="$(readelf -d "$lib" | sed -n 's/.*Library soname: \[\(.*\)\]/\1/p')"
version="$(sed -n 's/^Version: //p' "$prefix/lib/pkgconfig/korvane.pc")"
[[ "$soname" == "libkorvane.so.${version%.*}" ]] || fail "SONAME is '$soname', not libkorvane.so.${version%.*}"
[[ -e "$prefix/lib/$soname" ]] || fail "not installed: lib/$soname"
# What the library exports: the public API, nothing of the layers, the JSON library or the engine.
nm -D --defined-only -C "$lib" | sed 's/^[0-9a-f]* [A-Za-z] //' >"$work/exported.txt"
grep -q '^korvane::Generate(korvane::Settings const&)$' "$work/exported.txt" || fail "korvane::Generate is not exported"
grep -q '^typeinfo for korvane::SettingsError$' "$work/exported.txt" || fail "SettingsError's type is not exported"
grep -q '^korvane::Generator::Generate(korvane::Settings const&)$' "$work/exported.txt" ||
  fail "korvane::Generator is not exported"
if grep -E 'DungeonGenerator::|engine::|korvane_tool::|nlohmann|tinygltf' "$work/exported.txt" >"$work/leaked.txt"; then
  head -20 "$work/leaked.txt"
  fail "libkorvane.so exports $(wc -l <"$work/leaked.txt") symbols of the layers inside it"
fi
# Beside the API only the standard library's shared templates of its types (vague linkage) are seen.
if grep -v -E '(^|for )(korvane|std)::' "$work/exported.txt" >"$work/foreign.txt"; then
  head -20 "$work/foreign.txt"
  fail "libkorvane.so exports symbols outside namespace korvane"
fi
pc_flags="$(PKG_CONFIG_PATH="$prefix/lib/pkgconfig" pkg-config --cflags --libs korvane)"
[[ "$pc_flags" != *-std=* ]] || fail "korvane.pc forces a language standard: $pc_flags"

cmake -S "$source/tests/package/plugin_consumer" -B "$work/consumer" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_BUILD_TYPE=Release >"$work/consumer-configure.log"
cmake --build "$work/consumer" >"$work/consumer-build.log"
consumer="$work/consumer"
# Neither the host nor the plugin carries a copy of the library: it comes from the prefix.
if readelf -d "$consumer/plugin_host" | grep -q korvane; then fail "the host links Korvane"; fi
readelf -d "$consumer/libdungeon_plugin.so" | grep -q "\[$soname\]" || fail "the plugin does not load $soname"
"$consumer/plugin_host" "$consumer/libdungeon_plugin.so" "$settings" >"$work/plugin.txt"
"$consumer/summary_program" "$settings" >"$work/program.txt"
cmp "$work/plugin.txt" "$work/program.txt" || fail "the plugin and the program disagree"
grep -q "^korvane $version: seed " "$work/plugin.txt" || fail "no summary line: $(head -1 "$work/plugin.txt")"
"$prefix/bin/korvane" generate "$settings" --ascii >"$work/tool.txt"
tail -n +2 "$work/plugin.txt" | cmp - "$work/tool.txt" || fail "the plugin's picture is not the tool's"

# An error thrown in the library reaches the plugin as its own type.
if "$consumer/plugin_host" "$consumer/libdungeon_plugin.so" "$work/missing.json" 2>"$work/error.txt"; then
  fail "a missing settings file was accepted"
fi
grep -q "^settings error at " "$work/error.txt" || fail "the plugin did not catch SettingsError: $(cat "$work/error.txt")"

# The bare compiler route: flags from korvane.pc only, the headers as C++17.
# shellcheck disable=SC2086
c++ -std=c++17 -Wall -Wextra -Werror -pedantic -o "$work/summary-pc" \
  "$source/tests/package/plugin_consumer/program.cpp" "$source/tests/package/plugin_consumer/summary.cpp" \
  $pc_flags -Wl,-rpath,"$prefix/lib"
"$work/summary-pc" "$settings" | cmp - "$work/program.txt" || fail "the program built from korvane.pc differs"
echo "libkorvane.so: $soname, $(wc -l <"$work/exported.txt") exported symbols; plugin, program and tool agree"
