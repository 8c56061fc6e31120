#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: once in an optimised
# build and once in a debug build under AddressSanitizer and UndefinedBehaviorSanitizer.
# Then a slice of the reproducibility checks runs cross-built for aarch64 under emulation.
# Then the tests of generations on several threads run under ThreadSanitizer (a lean tree of
# their own: scripts/thread_sanitizer.sh).
# Last, the fuzz targets (the settings reader, the asset manifest reader, the .glb template
# importer, the PNG decoder, the workbench server's request handling) are built with clang (their
# own tree, only the targets they need) and run side by side for a bounded time each
# (KORVANE_FUZZ_SECONDS, default 60, for the settings reader; KORVANE_ASSET_FUZZ_SECONDS, default
# 30, for each asset reader; KORVANE_SERVE_FUZZ_SECONDS, default 30, for the server).
# Any failure, sanitizer report or fuzz finding fails the run.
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

echo "== the same dungeon on aarch64 (cross build, qemu-aarch64): a slice; the whole corpus: scripts/cross_check.sh"
bash "$here/scripts/cross_check.sh" --slice

echo "== generations on several threads under ThreadSanitizer (only the tests of threads)"
KORVANE_JOBS="$jobs" bash "$here/scripts/thread_sanitizer.sh" "$here/build/test-thread"

echo "== fuzz targets of the settings reader, the asset readers and the workbench server (clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer)"
probe="$(mktemp -d)"
if command -v clang++ >/dev/null 2>&1 &&
  printf 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }\n' |
  clang++ -x c++ -fsanitize=fuzzer - -o "$probe/probe" >/dev/null 2>&1; then
  rm -rf "$probe"
  cmake -S "$here" -B "$here/build/test-fuzz" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKORVANE_SANITIZE=ON -DKORVANE_FUZZ=ON -DKORVANE_BUILD_TESTS=OFF -DKORVANE_BUILD_BENCH=OFF >/dev/null
  cmake --build "$here/build/test-fuzz" -j "$jobs" --target settings_reader_fuzz asset_manifest_fuzz \
    glb_template_fuzz png_decoder_fuzz serve_request_fuzz
  ctest --test-dir "$here/build/test-fuzz" --output-on-failure -j 4
else
  rm -rf "$probe"
  echo "== fuzz: SKIPPED: clang++ with libFuzzer is not installed (Debian packages clang and libclang-rt-14-dev," \
    "listed in packages.txt, could not be installed)"
fi
