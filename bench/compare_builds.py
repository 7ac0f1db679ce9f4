#!/usr/bin/python3
"""Compares the decoders of several builds: their codec_bench programs run in turn,
round after round, so that every build meets the same machine load, each run with its
own repetitions in random order. A build's figure for a decoder and corpus is the
median of all its repetitions, divided by the median LZ4 of the same build's runs, so
a load that slows a whole run cancels out; LZ4 is the system's library, the same code
in every build.

Usage: compare_builds.py [--rounds=N] [--global=FILE] [--decoders=A,B] NAME=CODEC_BENCH...
Prints one table: each decoder's share of LZ4's throughput per corpus and build, and
each build's change against the first one.
"""
import json
import statistics
import subprocess
import sys
import tempfile

DECODERS = ["jdlz", "refpack", "comp", "huff"]


def run(binary, global_data, decoders, out):
    args = [binary, f"--benchmark_filter=^({'|'.join(decoders + ['lz4'])})/",
            "--benchmark_repetitions=3", "--benchmark_min_time=0.2",
            "--benchmark_report_aggregates_only=false",
            f"--benchmark_out={out}", "--benchmark_out_format=json"]
    if global_data:
        args.append(f"--global={global_data}")
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL)
    with open(out) as f:
        return [r for r in json.load(f)["benchmarks"] if r.get("run_type") == "iteration"]


def main():
    rounds, global_data, decoders, builds = 3, None, DECODERS, []
    for arg in sys.argv[1:]:
        if arg.startswith("--rounds="):
            rounds = int(arg.split("=", 1)[1])
        elif arg.startswith("--decoders="):
            decoders = arg.split("=", 1)[1].split(",")
        elif arg.startswith("--global="):
            global_data = arg.split("=", 1)[1]
        elif "=" in arg:
            builds.append(tuple(arg.split("=", 1)))
        else:
            sys.exit(__doc__)
    if not builds:
        sys.exit(__doc__)
    speeds = {name: {} for name, _ in builds}  # name -> (codec, corpus) -> [bytes/s]
    with tempfile.TemporaryDirectory() as scratch:
        for r in range(rounds):
            for name, binary in builds:
                for b in run(binary, global_data, decoders, f"{scratch}/{name}.json"):
                    codec, _, corpus = b["run_name"].partition("/")
                    speeds[name].setdefault((codec, corpus), []).append(b["bytes_per_second"])
            print(f"round {r + 1} of {rounds} done", file=sys.stderr)
    corpora = []
    for codec, corpus in speeds[builds[0][0]]:
        if corpus not in corpora:
            corpora.append(corpus)
    share = {name: {key: statistics.median(v) / statistics.median(s[("lz4", key[1])]) for key, v in s.items()}
             for name, s in speeds.items()}
    first = builds[0][0]
    print("| decoder | build | " + " | ".join(corpora) + " |")
    print("|---|---|" + "---:|" * len(corpora))
    for codec in decoders:
        for name, _ in builds:
            cells = []
            for corpus in corpora:
                x = share[name].get((codec, corpus))
                base = share[first].get((codec, corpus))
                cell = f"{x:.2f}" if x else "–"
                if x and name != first:
                    cell += f" ({(x / base - 1) * 100:+.0f}%)"
                cells.append(cell)
            print(f"| {codec} | {name} | " + " | ".join(cells) + " |")
    print(f"\n{rounds} rounds of 3 repetitions per build; share of LZ4's throughput in the same build's runs.")


if __name__ == "__main__":
    main()
