# fuzz_run.sh: sourced by the fuzz test scripts.
# run_fuzzer WHAT WORK SECONDS FUZZER [ARGUMENTS...] runs FUZZER for SECONDS with the common limits,
# its findings kept under WORK/findings and its log in WORK/fuzz.log, and prints the log's tail.
# Exits the script with 1, naming WHAT and the inputs that did it, on a crash, a leak, an undefined
# behaviour or a hang.
run_fuzzer() {
  local what="$1" work="$2" seconds="$3" fuzzer="$4"
  shift 4
  local status=0
  "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$work/findings/" -print_final_stats=1 "$@" >"$work/fuzz.log" 2>&1 || status=$?
  tail -n 15 "$work/fuzz.log"
  if [[ $status -ne 0 ]] || [[ -n "$(ls -A "$work/findings")" ]]; then
    echo "fuzz: $what failed on an input (status $status); see $work/fuzz.log:" >&2
    grep -E 'ERROR|SUMMARY|==[0-9]+==|terminate|what\(\)' "$work/fuzz.log" | head -n 20 >&2 || true
    local f
    for f in "$work/findings"/*; do
      [[ -e "$f" ]] && { echo "--- $f" >&2; head -c 400 "$f" | cat -v >&2; echo >&2; }
    done
    exit 1
  fi
  echo "fuzz: no finding in $seconds s"
}
