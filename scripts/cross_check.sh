#!/usr/bin/env bash
# cross_check.sh [--slice] [cmake options...]: the same dungeon on 64-bit ARM.
#
# Cross-builds the library, the korvane tool and the reproducibility checks for aarch64 with
# Debian's cross compiler (cmake/aarch64-linux-gnu.cmake, tree build/cross-aarch64; no game, no
# desktop backend, no workbench) and runs them under qemu-aarch64 against the same files as the
# native test suite:
#   - the regression corpus against tests/data/corpus.sha256 (every case; with --slice every
#     eighth), each case that differs named with its stage;
#   - the golden dumps and the seed catalog (their GoogleTest cases);
#   - the korvane program itself on the twenty levels' settings (with --slice three of them), each
#     stage's dump digested against the corpus table, and its binary glTF (both forms) and PNG
#     compared byte for byte with a native korvane's: KORVANE_NATIVE_TOOL, by default the test
#     command's build/test-release/apps/korvane/korvane, rebuilt first (without one that comparison
#     is skipped).
# Prints how long the build and the checks took. Installs what is missing first (scripts/setup.sh). Further
# arguments go to CMake's configure step (for example -DCMAKE_CXX_COMPILER_LAUNCHER=ccache).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
slice=0
if [[ "${1:-}" == "--slice" ]]; then
  slice=1
  shift
fi
jobs="${KORVANE_JOBS:-$(nproc)}"
tree="$here/build/cross-aarch64"

# The cross compiler, the target's C library, the emulator, and GoogleTest's sources to build for
# the target; all listed in packages.txt.
for pkg in g++-aarch64-linux-gnu libc6-dev-arm64-cross qemu-user googletest; do
  if [[ "$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)" != "install ok installed" ]]; then
    bash "$here/scripts/setup.sh"
    break
  fi
done

echo "== aarch64 cross build (build/cross-aarch64)"
build_start=$(date +%s)
cmake -S "$here" -B "$tree" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$here/cmake/aarch64-linux-gnu.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVANE_DEVELOPER=ON -DKORVANE_BUILD_PLATFORM_CHECKS=ON \
  -DKORVANE_BUILD_TESTS=OFF -DKORVANE_BUILD_GAME=OFF -DKORVANE_BUILD_SERVE=OFF -DKORVANE_BUILD_BENCH=OFF \
  -DKORVANE_BUILD_EXAMPLES=OFF -DKORVANE_INSTALL=OFF "$@" >/dev/null
cmake --build "$tree" -j "$jobs"
readelf -h "$tree/apps/korvane/korvane" | grep -q "Machine: *AArch64" || {
  echo "cross_check: $tree/apps/korvane/korvane is not an aarch64 program" >&2
  exit 1
}

if [[ $slice -eq 1 ]]; then
  scope="every eighth corpus case, the golden dumps, the seed catalog, the tool on three levels"
  tests='^corpus_shard_'
  levels=(3 11 19)
else
  scope="the whole corpus, the golden dumps, the seed catalog, the tool on the twenty levels"
  tests='^corpus_slice_'
  levels=($(seq 1 20))
fi
build_seconds=$(($(date +%s) - build_start))
echo "== under qemu-aarch64: $scope"
start=$(date +%s)
status=0
# CTest runs each program through the toolchain's emulator.
ctest --test-dir "$tree" --output-on-failure -j "$jobs" -E "$tests" || status=1

# The tool as a user runs it: each stage's dump of a level, digested like the corpus does.
emulate=(qemu-aarch64 -L /usr/aarch64-linux-gnu)
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
"${emulate[@]}" "$tree/tests/platform/corpus/korvane_corpus" settings "$scratch"
native="${KORVANE_NATIVE_TOOL:-$here/build/test-release/apps/korvane/korvane}"
# A native program left from older sources would differ for that reason alone: the test tree's is
# brought up to date first.
if [[ -z "${KORVANE_NATIVE_TOOL:-}" && -f "$here/build/test-release/build.ninja" ]]; then
  cmake --build "$here/build/test-release" -j "$jobs" --target korvane >/dev/null
fi
[[ -x "$native" ]] || echo "cross_check: no native korvane at $native: glTF and PNG are not compared"
tool_failures=0
tool_checks=0
# differs WHAT EXPECTED GOT: counts a check, and names it when the two differ.
differs() {
  tool_checks=$((tool_checks + 1))
  [[ "$2" == "$3" ]] && return 0
  echo "cross_check: $1 differs (expected $2, got $3)" >&2
  tool_failures=$((tool_failures + 1))
}
for level in "${levels[@]}"; do
  settings="$scratch/level-$level.json"
  read -r _ expected_virtual expected_interpreted expected_built < <(grep "^level-$level " "$here/tests/data/corpus.sha256")
  expected=("$expected_virtual" "$expected_interpreted" "$expected_built")
  stages=(virtual interpreted built)
  for i in 0 1 2; do
    got=$("${emulate[@]}" "$tree/apps/korvane/korvane" generate "$settings" --quiet --dump "${stages[$i]}" |
      sha256sum | cut -d' ' -f1) || got="(the program failed)"
    differs "korvane generate level-$level --dump ${stages[$i]}" "${expected[$i]}" "$got"
  done
  [[ -x "$native" ]] || continue
  for output in "export --gltf -" "export --gpu-instancing --gltf -" "generate --png -"; do
    read -r -a words <<<"$output"
    want=$("$native" "${words[0]}" "$settings" --quiet "${words[@]:1}" | sha256sum | cut -d' ' -f1) ||
      want="(the native program failed)"
    got=$("${emulate[@]}" "$tree/apps/korvane/korvane" "${words[0]}" "$settings" --quiet "${words[@]:1}" |
      sha256sum | cut -d' ' -f1) || got="(the program failed)"
    differs "korvane ${words[0]} level-$level ${words[*]:1}" "$want" "$got"
  done
done
echo "korvane on aarch64: ${#levels[@]} levels, $((tool_checks - tool_failures)) outputs the same, $tool_failures differ"
[[ $tool_failures -eq 0 ]] || status=1

elapsed=$(($(date +%s) - start))
printf 'cross_check: %s under qemu-aarch64 in %dm%02ds, after %dm%02ds of building (%s)\n' \
  "$([[ $status -eq 0 ]] && echo passed || echo FAILED)" $((elapsed / 60)) $((elapsed % 60)) \
  $((build_seconds / 60)) $((build_seconds % 60)) "$scope"
exit $status
