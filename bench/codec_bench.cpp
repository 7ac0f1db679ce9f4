// Decode throughput of the game's container kinds beside memcpy, LZ4 and zlib on the
// same raw data. Throughput counts output bytes. Usage: codec_bench --help.
#include <benchmark/benchmark.h>
#include <lz4.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_data.h"
#include "bench/bench_options.h"
#include "codec/codec.h"
#include "codec/encoders.h"
#include "codec/jdlz_encoder.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Registers one timed decoder for one corpus under name/corpus, owning its packed bytes and
// checking against the corpus's raw bytes.
void RegisterDecoder(const std::string& name, const BenchData& data, Bytes packed, bool (*run)(const Bytes&, Bytes&)) {
    // The copied lambda shares the packed bytes instead of copying them.
    auto shared = std::make_shared<Bytes>(std::move(packed));
    const size_t rawSize = data.bytes.size();
    // The lambda holds a pointer to data.bytes, so the corpus must outlive the run.
    benchmark::RegisterBenchmark((name + "/" + data.name).c_str(), [shared, rawSize, run, expected = &data.bytes](benchmark::State& state) {
        Bytes out(rawSize);
        // One untimed decode checks the round trip first; a decoder that fails or differs is
        // skipped, not timed.
        if (!run(*shared, out) || out != *expected) {
            state.SkipWithError("decoded bytes differ");
            return;
        }
        for (auto _ : state) {
            benchmark::DoNotOptimize(run(*shared, out));
            benchmark::ClobberMemory();
        }
        // Raw output bytes are counted, so every decoder on a corpus is measured on the same
        // scale.
        state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(rawSize));
        // ratio is packed over raw: 1 MiB packed from 3 MiB reads 0.333, and memcpy, fed the raw
        // bytes, reads 1.
        state.counters["ratio"] = static_cast<double>(shared->size()) / static_cast<double>(rawSize);
    });
}

bool RunCodec(const Bytes& block, Bytes& out) { return Decode(block.data(), block.size(), out.data(), out.size()) != 0; }

bool RunMemcpy(const Bytes& in, Bytes& out) {
    std::memcpy(out.data(), in.data(), in.size());
    return true;
}

// Success needs exactly out.size() bytes; LZ4 returns a negative number on malformed input.
bool RunLz4(const Bytes& in, Bytes& out) {
    return LZ4_decompress_safe(reinterpret_cast<const char*>(in.data()), reinterpret_cast<char*>(out.data()),
                               static_cast<int>(in.size()), static_cast<int>(out.size())) == static_cast<int>(out.size());
}

// size goes in as the buffer size and comes back as the bytes written, which must match.
bool RunZlib(const Bytes& in, Bytes& out) {
    uLongf size = static_cast<uLongf>(out.size());
    return uncompress(out.data(), &size, in.data(), static_cast<uLong>(in.size())) == Z_OK && size == out.size();
}

Bytes PackLz4(const Bytes& raw) {
    // Sized to LZ4's worst-case bound, then shrunk to the n bytes written.
    Bytes packed(static_cast<size_t>(LZ4_compressBound(static_cast<int>(raw.size()))));
    const int n = LZ4_compress_default(reinterpret_cast<const char*>(raw.data()), reinterpret_cast<char*>(packed.data()),
                                       static_cast<int>(raw.size()), static_cast<int>(packed.size()));
    packed.resize(static_cast<size_t>(n));
    return packed;
}

Bytes PackZlib(const Bytes& raw) {
    // compressBound gives the worst case; compress2 replaces size with the length actually
    // written.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes packed(size);
    compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), Z_DEFAULT_COMPRESSION);
    packed.resize(size);
    return packed;
}

constexpr char usage[] =
    "usage: codec_bench [--global=FILE] [--benchmark_...]\n"
    "Decode throughput of the container kinds beside memcpy, LZ4 and zlib, per corpus.\n"
    "  --global=FILE     the game's global data file as one more corpus (packed or not)\n"
    "  --benchmark_...   Google Benchmark's own flags; by default 5 repetitions,\n"
    "                    interleaved in random order, reported as aggregates\n";

// Matches prefixes only; the values are left for Google Benchmark or main to read.
bool KnownOption(const char* arg) {
    return std::strncmp(arg, "--global=", 9) == 0 || std::strncmp(arg, "--benchmark_", 12) == 0 ||
           std::strncmp(arg, "--v=", 4) == 0;
}

// Prefix match, so any value the user gives counts: --benchmark_repetitions=10 keeps the default 5
// from being added.
bool Given(const std::vector<char*>& args, const char* flag) {
    return std::any_of(args.begin(), args.end(),
                       [flag](const char* a) { return std::strncmp(a, flag, std::strlen(flag)) == 0; });
}

}  // namespace

int main(int argc, char** argv) {
    const int status = CheckBenchOptions(argc, argv, usage, KnownOption);
    if (status >= 0) return status;
    std::string globalData;
    std::vector<char*> rest;
    // Starting at 0 keeps the program name first in rest, as Initialize expects; --global= is
    // taken out here.
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--global=", 9) == 0) {
            globalData = argv[i] + 9;
        } else {
            rest.push_back(argv[i]);
        }
    }
    // Repetitions in random order meet the same machine load, and their median is what
    // the report reads.
    static char repetitions[] = "--benchmark_repetitions=5";
    // These are static char arrays because rest holds writable pointers that must stay valid for
    // Initialize.
    static char interleaving[] = "--benchmark_enable_random_interleaving=true";
    static char aggregates[] = "--benchmark_report_aggregates_only=true";
    if (!Given(rest, "--benchmark_repetitions=")) rest.push_back(repetitions);
    if (!Given(rest, "--benchmark_enable_random_interleaving=")) rest.push_back(interleaving);
    if (!Given(rest, "--benchmark_report_aggregates_only=")) rest.push_back(aggregates);
    // Passed by address because Initialize removes the flags it consumes from rest and lowers the
    // count.
    int restCount = static_cast<int>(rest.size());
    // Static storage keeps the corpora alive for every lambda that points into them.
    static const std::vector<BenchData> sets = MakeBenchData(globalData);
    for (const BenchData& data : sets) {
        RegisterDecoder("memcpy", data, data.bytes, RunMemcpy);
        RegisterDecoder("lz4", data, PackLz4(data.bytes), RunLz4);
        RegisterDecoder("zlib", data, PackZlib(data.bytes), RunZlib);
        // The container encoders all decode through RunCodec, so one Decode call serves every
        // container kind.
        const uint8_t* raw = data.bytes.data();
        const size_t n = data.bytes.size();
        RegisterDecoder("jdlz", data, EncodeJdlz(raw, n), RunCodec);
        RegisterDecoder("refpack", data, EncodeRfpk(raw, n), RunCodec);
        RegisterDecoder("comp", data, EncodeComp(raw, n, CompForm::smaller), RunCodec);
        RegisterDecoder("huff", data, EncodeHuff(raw, n), RunCodec);
        RegisterDecoder("huff-delta", data, EncodeHuff(raw, n, {HuffDelta::once, false, false}), RunCodec);
        RegisterDecoder("raww", data, EncodeRaww(raw, n), RunCodec);
    }
    // Nine decoders per corpus: 36 benchmarks, or 45 with --global=.
    benchmark::Initialize(&restCount, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
