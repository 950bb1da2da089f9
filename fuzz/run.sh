#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build for a given time, a few at once.
#   bash fuzz/run.sh BUILD_DIR SECONDS JOBS [TARGET...]
# Each target first replays the inputs of fuzz/crashes/<target>/ (inputs that broke it
# once; any that breaks it again is told), then fuzzes from a scratch corpus in
# BUILD_DIR/fuzz-corpus/<target>/ that starts as a copy of fuzz/corpus/<target>/ (so the
# seeds in the repository never grow). Logs go to BUILD_DIR/fuzz-logs/, inputs that break
# a target to BUILD_DIR/fuzz-crashes/. Ends with a table of the runs; the exit code is 1
# when a run found something or an old input breaks a target again.
set -uo pipefail

build=${1:?build dir}
seconds=${2:?seconds}
jobs=${3:-2}
shift 3 || shift $#
here=$(cd "$(dirname "$0")" && pwd)
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$here"/fuzz_*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
mkdir -p "$build/fuzz-logs" "$build/fuzz-crashes"

run_one() {
  local t=$1 bin="$build/fuzz/$1" corpus="$build/fuzz-corpus/$1" log="$build/fuzz-logs/$1.log"
  mkdir -p "$corpus"
  cp -n "$here/corpus/$t"/* "$corpus"/ 2>/dev/null || true
  : > "$log"
  : > "$log.replay"
  if compgen -G "$here/crashes/$t/*" > /dev/null; then
    for c in "$here/crashes/$t"/*; do
      # One that no longer breaks it is a good seed: it reaches deep into the reader.
      if "$bin" "$c" >> "$log.replay" 2>&1; then cp -n "$c" "$corpus"/; else echo "still breaks: $c" >> "$log"; fi
    done
  fi
  "$bin" "$corpus" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
    -dict="$here/json.dict" -print_final_stats=1 -artifact_prefix="$build/fuzz-crashes/$t-" >> "$log" 2>&1
  echo "exit: $?" >> "$log"
}

for t in "${targets[@]}"; do
  if [ ! -x "$build/fuzz/$t" ]; then echo "fuzz: $build/fuzz/$t is not built" >&2; exit 2; fi
done
echo "fuzz: ${#targets[@]} targets, ${seconds} s each, ${jobs} at a time"
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
  run_one "$t" &
done
wait

status=0
printf '%-22s %8s %12s %8s %8s  %s\n' target seconds inputs corpus edges result
for t in "${targets[@]}"; do
  log="$build/fuzz-logs/$t.log"
  execs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | awk '{print $2}' | tail -1)
  secs=$(grep -o 'Done [0-9]* runs in [0-9]* second' "$log" | awk '{print $5}' | tail -1)
  cov=$(grep -oE '^#[0-9]+.*cov: [0-9]+' "$log" | tail -1 | grep -oE 'cov: [0-9]+' | awk '{print $2}')
  corp=$(grep -oE '^#[0-9]+.*corp: [0-9]+' "$log" | tail -1 | grep -oE 'corp: [0-9]+' | awk '{print $2}')
  if grep -q '^exit: 0$' "$log"; then result="nothing found"; else result="FOUND: see $log"; status=1; fi
  again=$(grep -c '^still breaks:' "$log")
  if [ "$again" -gt 0 ]; then result="$result; $again input(s) of fuzz/crashes/$t break it again"; status=1; fi
  printf '%-22s %8s %12s %8s %8s  %s\n' "$t" "${secs:-?}" "${execs:-?}" "${corp:-?}" "${cov:-?}" "$result"
done
exit $status
