#!/usr/bin/env bash
# serve_fuzz_test.sh FUZZER WORK_DIR SEED_FOLDER DICTIONARY
# Runs the workbench server's request fuzz target for a bounded time
# ($KORVANE_SERVE_FUZZ_SECONDS, default 30) from the requests in SEED_FOLDER, with a dictionary of
# HTTP words. Fails, keeping the input that did it under WORK_DIR/findings, when the fuzzer finds a
# crash, a leak, an undefined behaviour or a hang.
set -euo pipefail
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
status=0
TMPDIR="$work/tmp" "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
  -dict="$dictionary" -artifact_prefix="$work/findings/" -print_final_stats=1 \
  "$work/corpus" "$seeds" >"$work/fuzz.log" 2>&1 || status=$?
tail -n 15 "$work/fuzz.log"
if [[ $status -ne 0 ]] || [[ -n "$(ls -A "$work/findings")" ]]; then
  echo "fuzz: $(basename "$fuzzer") failed on an input (status $status); see $work/fuzz.log:" >&2
  grep -E 'ERROR|SUMMARY|==[0-9]+==|terminate|what\(\)' "$work/fuzz.log" | head -n 20 >&2 || true
  for f in "$work/findings"/*; do
    [[ -e "$f" ]] && { echo "--- $f" >&2; head -c 400 "$f" | cat -v >&2; echo >&2; }
  done
  exit 1
fi
echo "fuzz: no finding in $seconds s"
