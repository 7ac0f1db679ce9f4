#!/usr/bin/env bash
# Runs every benchmark on this machine and writes docs/bench/ (table and chart) and the
# README's results section. Takes a few minutes; run it on an otherwise idle machine.
# usage: bench.sh
set -euo pipefail
source "$(dirname "$0")/lib/script_options.sh"
script_options "$0" "$@"
cd "$(dirname "$0")/.."
bash scripts/deps.sh
# The chart, and the lz4 command-line program that the whole-process run compares with.
bench_missing=()
for p in python3-matplotlib lz4; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || bench_missing+=("$p")
done
if ((${#bench_missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${bench_missing[@]}"
fi

cmake --preset release >/dev/null
cmake --build build/release -j "$(nproc)"
[ -f demo/game/GLOBAL/GlobalB.lzc ] || build/release/tools/make_demo demo

out=build/release/bench-results
mkdir -p "$out" docs/bench
# Five repetitions in random order, medians reported (codec_bench's defaults).
build/release/bench/codec_bench --global=demo/game/GLOBAL/GlobalB.lzc \
  --benchmark_out="$out/codec.json" --benchmark_out_format=json
build/release/bench/install_bench --demo=demo \
  --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
  --benchmark_out="$out/install.json" --benchmark_out_format=json
# Whole processes, in alternating runs: rimsetter-cli decode against lz4 -d, and install;
# they write inside the work tree, on the disk a user's files live on.
build/release/bench/process_bench --cli=build/release/cli/rimsetter-cli --demo=demo --dir="$out" \
  --out="$out/process.json"
/usr/bin/python3 bench/report.py docs/bench "$out/codec.json" "$out/install.json" "$out/process.json"

# The README shows the table between its two markers.
/usr/bin/python3 - docs/bench/results.md README.md <<'PY'
import sys
table, readme = open(sys.argv[1]).read(), open(sys.argv[2]).read()
begin, end = "<!-- bench:begin -->\n", "<!-- bench:end -->"
head, _, rest = readme.partition(begin)
_, _, tail = rest.partition(end)
open(sys.argv[2], "w").write(head + begin + table + end + tail)
PY
echo "Results: docs/bench/results.md, docs/bench/decode-throughput.png"
