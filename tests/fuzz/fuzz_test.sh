#!/usr/bin/env bash
# fuzz_test.sh FUZZER SOURCE_DIR WORK_DIR [SECONDS]
# Runs the settings reader's fuzz target for a bounded time (SECONDS, default 60, or
# $KORVANE_FUZZ_SECONDS) from a seed corpus of the documented examples: every JSON block of
# docs/dungeon-files.md and every settings file under tests/data. A key dictionary made from the
# seeds helps the mutations reach every section. Fails, keeping the input that did it under
# WORK_DIR/findings, when the fuzzer finds a crash, a leak, an undefined behaviour or a hang.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/fuzz_run.sh"
fuzzer="$1"
source_dir="$2"
work="$3"
seconds="${4:-${KORVANE_FUZZ_SECONDS:-60}}"
rm -rf "$work"
mkdir -p "$work/seeds" "$work/corpus" "$work/findings"

awk -v dir="$work/seeds" '
  /^```json[[:space:]]*$/ { n++; file = sprintf("%s/doc-%02d.json", dir, n); inside = 1; next }
  /^```/ { if (inside) close(file); inside = 0; next }
  inside { print > file }
' "$source_dir/docs/dungeon-files.md"
find "$source_dir/tests/data" -name '*settings*.json' -exec cp -t "$work/seeds" {} +
count=$(find "$work/seeds" -type f | wc -l)
[[ $count -gt 0 ]] || { echo "fuzz: no seed inputs found" >&2; exit 1; }

# Every quoted name of the seeds (keys and enumerator names) as a dictionary entry.
grep -ohE '"[A-Za-z_][A-Za-z0-9_]*"' "$work/seeds"/* | sort -u |
  awk '{ gsub(/"/, "\\\""); print "\"" $0 "\"" }' >"$work/keys.dict"

echo "fuzz: $count seed inputs, $(wc -l <"$work/keys.dict") dictionary entries, $seconds s"
run_fuzzer "the settings reader" "$work" "$seconds" "$fuzzer" -max_len=16384 \
  -dict="$work/keys.dict" "$work/corpus" "$work/seeds"
