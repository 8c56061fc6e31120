#!/usr/bin/env bash
# thread_sanitizer.sh [BUILD_DIR]: builds the tests of generations that run at once on several
# threads under ThreadSanitizer and runs them; any data race it reports fails the run.
# The test command runs it: only the library's layers and these two test programs are built (no
# game, no tool front), so it adds one lean build of its own.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="${1:-$here/build/thread-sanitize}"
bash "$here/scripts/setup.sh"
cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVANE_DEVELOPER=ON \
  -DKORVANE_THREAD_SANITIZE=ON -DKORVANE_BUILD_GAME=OFF -DKORVANE_BUILD_BENCH=OFF -DKORVANE_BUILD_EXAMPLES=OFF \
  -DKORVANE_INSTALL=OFF >/dev/null
cmake --build "$dir" -j "${KORVANE_JOBS:-$(nproc)}" --target interpretation_tests library_tests
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
"$dir/tests/interpretation/interpretation_tests" --gtest_filter='GenerationContextThreads.*'
"$dir/tests/library/library_tests" --gtest_filter='LibraryThreadsTest.*:GeneratorTest.GeneratorsOnFourThreads*'
