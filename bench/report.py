#!/usr/bin/python3
"""Turns the benchmark programs' JSON into the README's table and a bar chart.

Usage: report.py OUT_DIR CODEC_JSON [INSTALL_JSON [PROCESS_JSON]]
Writes OUT_DIR/results.md and OUT_DIR/decode-throughput.png.
"""
import json
import platform
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

# Order of the columns, and the ratios that the targets speak of: (label, codec, reference, target).
CODECS = ["memcpy", "lz4", "zlib", "jdlz", "refpack", "comp", "huff", "huff-delta", "raww"]
RATIOS = [
    ("JDLZ ÷ LZ4", "jdlz", "lz4", 0.5),
    ("JDLZ ÷ zlib", "jdlz", "zlib", 5.0),
    ("RefPack ÷ LZ4", "refpack", "lz4", 0.5),
    ("COMP ÷ LZ4", "comp", "lz4", 0.5),
    ("HUFF ÷ zlib", "huff", "zlib", 2.0),
]


def medians(path):
    """{(codec, data): (MB/s, counters)} from the median aggregates, or the plain runs."""
    with open(path) as f:
        doc = json.load(f)
    runs = doc["benchmarks"]
    has_median = any(r.get("aggregate_name") == "median" for r in runs)
    out = {}
    for r in runs:
        if has_median and r.get("aggregate_name") != "median":
            continue
        name = r.get("run_name", r["name"]).replace("/real_time", "")
        codec, _, data = name.partition("/")
        out[(codec, data)] = r
    return doc["context"], out


def cpu_model():
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return platform.processor() or "unknown CPU"


def mbps(run):
    return run["bytes_per_second"] / 1e6 if run and "bytes_per_second" in run else None


def main():
    out_dir, codec_json = sys.argv[1], sys.argv[2]
    context, runs = medians(codec_json)
    # In the order the benchmark registered them: interleaved runs come out shuffled.
    datasets = []
    for (_, data), r in sorted(runs.items(), key=lambda kv: kv[1].get("family_index", 0)):
        if data not in datasets:
            datasets.append(data)
    codecs = [c for c in CODECS if any((c, d) in runs for d in datasets)]

    # A shared machine's load is part of the figures: said beside them.
    load = context.get("load_avg") or []
    busy = f" (load average {load[0]:.1f} at the start)" if load else ""
    lines = [f"Measured on {cpu_model()}, {context.get('num_cpus', '?')} cores{busy}, "
             f"medians of {max(r.get('repetitions', 1) for r in runs.values())} runs; "
             "decode throughput in MB/s of output "
             "(compressed size ÷ raw size in brackets).", ""]
    lines.append("| data | " + " | ".join(codecs) + " |")
    lines.append("|---|" + "---:|" * len(codecs))
    for d in datasets:
        cells = []
        for c in codecs:
            r = runs.get((c, d))
            speed = mbps(r)
            if speed is None:
                cells.append("–")
            elif c == "memcpy":
                cells.append(f"{speed:,.0f}")
            else:
                cells.append(f"{speed:,.0f} ({r.get('ratio', 0):.2f})")
        lines.append(f"| {d} | " + " | ".join(cells) + " |")

    lines += ["", "| ratio (target) | " + " | ".join(datasets) + " |", "|---|" + "---:|" * len(datasets)]
    for label, a, b, target in RATIOS:
        if not any((a, d) in runs for d in datasets):
            continue
        cells = []
        for d in datasets:
            x, y = mbps(runs.get((a, d))), mbps(runs.get((b, d)))
            cells.append(f"{x / y:.2f}" + (" ✓" if x / y >= target else " ✗") if x and y else "–")
        lines.append(f"| {label} (≥ {target:g}) | " + " | ".join(cells) + " |")

    if len(sys.argv) > 3:
        _, install = medians(sys.argv[3])
        lines += ["", "| whole install (target: at most 2 × the copy) | time | ÷ copy |", "|---|---:|---:|"]
        copy = install.get(("copy", "GlobalB"))
        for (name, data), r in install.items():
            if "real_time" not in r:
                continue
            ms = r["real_time"] / 1e6 if r.get("time_unit") == "ns" else r["real_time"]
            ratio = r["real_time"] / copy["real_time"] if copy else float("nan")
            what = {"install": "install of the packed demo game", "copy": "copy of the unpacked file, synced"}.get(name, name)
            extra = f" (peak memory {r['peak_mb']:.1f} MB)" if "peak_mb" in r else ""
            lines.append(f"| {what}{extra} | {ms:.1f} ms | {ratio:.2f} |")

    if len(sys.argv) > 4:
        with open(sys.argv[4]) as f:
            proc = json.load(f)
        d, l, i = proc["decode"], proc["lz4"], proc["install"]
        lines += ["", f"Whole processes, written to a folder on {proc['disk']}, medians of {proc['runs']} "
                  "alternating runs; each writes a new file, then over the file the other one has just written. "
                  "Peak memory is the largest resident size of any run.", "",
                  "| whole process | new output | over an existing one | peak memory |", "|---|---:|---:|---:|"]
        cells = []
        for case in ("new", "existing"):
            ratio = d[case]["ms"] / l[case]["ms"]
            cells.append(f"{d[case]['ms']:.0f} ms, {ratio:.2f} × lz4 (≤ 1.2) {'✓' if ratio <= 1.2 else '✗'}")
        peak = max(d["new"]["peak_mb"], d["existing"]["peak_mb"])
        lines.append(f"| `rimsetter-cli decode`, {proc['data_mb']:.0f} MB of mixed data packed with `pack` | "
                     + " | ".join(cells) + f" | {peak:.1f} MB |")
        lines.append(f"| `lz4 -d`, the same data packed with `lz4` | {l['new']['ms']:.0f} ms | {l['existing']['ms']:.0f} ms | "
                     f"{max(l['new']['peak_mb'], l['existing']['peak_mb']):.1f} MB |")
        lines.append(f"| `rimsetter-cli install` of the packed demo game ({i['packed_mb']:.1f} MB packed, "
                     f"{i['unpacked_mb']:.1f} MB unpacked) | {i['ms']:.0f} ms | – | {i['peak_mb']:.1f} MB |")

    with open(f"{out_dir}/results.md", "w") as f:
        f.write("\n".join(lines) + "\n")

    fig, ax = plt.subplots(figsize=(9, 3.8), dpi=100)
    shown = [c for c in codecs if c not in ("memcpy", "raww")]  # plain copies would flatten the rest
    width = 0.8 / len(shown)
    for i, c in enumerate(shown):
        xs = [j + i * width for j in range(len(datasets))]
        ys = [mbps(runs.get((c, d))) or 0 for d in datasets]
        ax.bar(xs, ys, width, label=c)
    ax.set_xticks([j + 0.4 - width / 2 for j in range(len(datasets))], datasets)
    # Logarithmic: LZ4 stores incompressible data, and decodes it at memcpy's speed.
    ax.set_yscale("log")
    ax.set_ylabel("MB/s of output")
    ax.set_title("Decode throughput")
    ax.legend(ncol=4, fontsize=8)
    fig.tight_layout()
    fig.savefig(f"{out_dir}/decode-throughput.png")


if __name__ == "__main__":
    main()
