#!/usr/bin/env bash
# Runs each fuzzer from its seed corpus for a bounded time, as many at once as there are
# cores, each with its corpus and log of its own. A crash or sanitizer report fails the
# run and leaves the input under BUILD/fuzz-artifacts.
set -euo pipefail
build=$1
seconds=$2
work="$build/fuzz-run"
rm -rf "$work"
mkdir -p "$work/decode" "$work/load" "$work/archive" "$work/journal" "$build/fuzz-artifacts"
"$build/fuzz/make_fuzz_seeds" "$work/decode" "$work/load" "$work/journal"
"$build/fuzz/make_archive_seeds" "$work/archive"
# The differential fuzzers make any seed a block of their own kind: they start from the
# decode seeds, each in a folder of its own.
diff_targets=(jdlz_diff comp_diff rfpk_diff)
for target in "${diff_targets[@]}"; do cp -r "$work/decode" "$work/$target"; done
targets=(decode load archive journal "${diff_targets[@]}")

fuzz() {
  local target=$1 status=0
  "$build/fuzz/${target}_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/fuzz-artifacts/${target}-" "$work/$target" >"$work/$target.log" 2>&1 || status=$?
  echo "$status" >"$work/$target.status"
}
running=0
for target in "${targets[@]}"; do
  if ((running >= $(nproc))); then
    wait -n
    running=$((running - 1))
  fi
  fuzz "$target" &
  running=$((running + 1))
done
wait

failed=0
for target in "${targets[@]}"; do
  echo "-- ${target}_fuzzer"
  # Only the summary of the log; the fuzzer's own status decides.
  grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|#[0-9]+ +DONE|==[0-9]+==ERROR|SUMMARY)' \
    "$work/$target.log" || true
  if [ "$(cat "$work/$target.status")" = 0 ]; then
    echo "check passed: ${target}_fuzzer"
  else
    echo "${target}_fuzzer failed (log: $work/$target.log)" >&2
    failed=1
  fi
done
exit "$failed"
