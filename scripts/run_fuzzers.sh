#!/usr/bin/env bash
# Runs each fuzzer from its seed corpus for a bounded time. A crash or sanitizer
# report fails the run and leaves the input under BUILD/fuzz-artifacts.
set -euo pipefail
build=$1
seconds=$2
work="$build/fuzz-run"
rm -rf "$work"
mkdir -p "$work/decode" "$work/load" "$work/journal" "$build/fuzz-artifacts"
"$build/fuzz/make_fuzz_seeds" "$work/decode" "$work/load" "$work/journal"
# The differential fuzzers make any seed a block of their own kind: they start from the
# decode seeds, each in a folder of its own.
diff_targets=(jdlz_diff comp_diff rfpk_diff)
for target in "${diff_targets[@]}"; do cp -r "$work/decode" "$work/$target"; done
for target in decode load journal "${diff_targets[@]}"; do
  echo "-- ${target}_fuzzer"
  "$build/fuzz/${target}_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/fuzz-artifacts/${target}-" "$work/$target" 2>&1 |
    grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|#[0-9]+ +DONE|==[0-9]+==ERROR|SUMMARY)' || true
  # grep only trims the log: the fuzzer's own status decides
  [ "${PIPESTATUS[0]}" -eq 0 ] || { echo "${target}_fuzzer failed" >&2; exit 1; }
done
