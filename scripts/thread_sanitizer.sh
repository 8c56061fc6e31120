#!/usr/bin/env bash
# thread_sanitizer.sh [BUILD_DIR]: builds the tests of generations that run at once on several
# threads under ThreadSanitizer and runs them; any data race it reports fails the run.
# Not part of the test command (a third full build); run it after changing what a generation
# shares: the generation context, the log capture, the selection dictionary.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="${1:-$here/build/thread-sanitize}"
bash "$here/scripts/setup.sh"
cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVANE_DEVELOPER=ON \
  -DKORVANE_THREAD_SANITIZE=ON -DKORVANE_BUILD_BENCH=OFF -DKORVANE_BUILD_EXAMPLES=OFF >/dev/null
cmake --build "$dir" -j "${KORVANE_JOBS:-$(nproc)}" --target interpretation_tests library_tests
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
"$dir/tests/interpretation/interpretation_tests" --gtest_filter='GenerationContextThreads.*'
"$dir/tests/library/library_tests" --gtest_filter='LibraryThreadsTest.*'
