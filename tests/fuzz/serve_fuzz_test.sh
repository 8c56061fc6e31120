#!/usr/bin/env bash
# serve_fuzz_test.sh FUZZER WORK_DIR SEED_FOLDER DICTIONARY
# Runs the workbench server's request fuzz target for a bounded time
# ($KORVANE_SERVE_FUZZ_SECONDS, default 30) from the requests in SEED_FOLDER, with a dictionary of
# HTTP words. Fails, keeping the input that did it under WORK_DIR/findings, when the fuzzer finds a
# crash, a leak, an undefined behaviour or a hang.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/fuzz_run.sh"
fuzzer="$1"
work="$2"
seeds="$3"
dictionary="$4"
seconds="${KORVANE_SERVE_FUZZ_SECONDS:-30}"
rm -rf "$work"
mkdir -p "$work/corpus" "$work/findings" "$work/tmp"
count=$(find "$seeds" -maxdepth 1 -type f -name '*.http' | wc -l)
[[ $count -gt 0 ]] || { echo "fuzz: no seed requests in $seeds" >&2; exit 1; }

echo "fuzz: $(basename "$fuzzer"), $count seed requests, $seconds s"
TMPDIR="$work/tmp" run_fuzzer "$(basename "$fuzzer")" "$work" "$seconds" "$fuzzer" -max_len=8192 \
  -dict="$dictionary" "$work/corpus" "$seeds"
