#!/usr/bin/env bash
# asset_fuzz_test.sh FUZZER EXTENSION WORK_DIR SEED_FOLDER...
# Runs one of the asset fuzz targets for a bounded time ($KORVANE_ASSET_FUZZ_SECONDS, default 30)
# from a seed corpus of the files ending in EXTENSION in the seed folders. The .glb and PNG files
# of those folders are also gathered in WORK_DIR/seeds, where the asset manifest's target finds
# the files its manifests name (KORVANE_FUZZ_ASSETS). Fails, keeping the input that did it under
# WORK_DIR/findings, when the fuzzer finds a crash, a leak, an undefined behaviour or a hang.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/fuzz_run.sh"
fuzzer="$1"
extension="$2"
work="$3"
shift 3
seconds="${KORVANE_ASSET_FUZZ_SECONDS:-30}"
rm -rf "$work"
mkdir -p "$work/seeds" "$work/corpus" "$work/findings"
for folder in "$@"; do
  find "$folder" -maxdepth 1 -type f \( -name '*.glb' -o -name '*.png' -o -name '*.json' \) -exec cp -t "$work/seeds" {} +
done
mkdir -p "$work/inputs"
find "$work/seeds" -name "*$extension" -exec cp -t "$work/inputs" {} +
count=$(find "$work/inputs" -type f | wc -l)
[[ $count -gt 0 ]] || { echo "fuzz: no seed inputs ending in $extension" >&2; exit 1; }

echo "fuzz: $(basename "$fuzzer"), $count seed inputs, $seconds s"
run_fuzzer "$(basename "$fuzzer")" "$work" "$seconds" "$fuzzer" -max_len=65536 \
  "$work/corpus" "$work/inputs"
