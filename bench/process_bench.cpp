// Whole processes, the way a user runs them: `rimsetter-cli decode` beside `lz4 -d` on
// the same 44 MB, in alternating runs so that both meet the same machine load, and
// `rimsetter-cli install` of the packed demo game. For each: the median wall time and
// the child's peak resident memory. Both decoders write into a new file and over the
// file the other one has just written, in a folder on the disk a user writes to: a
// memory file system would hide the cost of reaching the disk, so it is refused.
// Usage: process_bench --cli=PATH --demo=DIR --dir=DIR --out=JSON [--runs=N]
#include <fcntl.h>
#include <spawn.h>
#include <sys/statfs.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/bench_data.h"
#include "bench/bench_options.h"
#include "codec/jdlz_encoder.h"

// environ passes this program's own environment to every command it spawns, so PATH is searched
// the same way for lz4 and the CLI.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// One timed run of a command: wall milliseconds from just before the spawn until the child is
// reaped, and the child's peak resident memory in MB.
struct Sample {
    double ms;
    double peakMb;
};

// Runs `args` with its standard output discarded; false when it did not exit with 0.
bool Spawn(const std::vector<std::string>& args, Sample& sample) {
    // posix_spawnp takes a NULL-ended array of mutable char pointers that point into args, so args
    // must stay alive until the spawn returns.
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 1 of the child is opened on /dev/null, so terminal writes are not timed; standard
    // error stays shared with this program.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // The clock starts before the spawn, so process creation and loading are counted, as when a
    // user runs the command.
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    struct rusage usage {};
    // wait4 reaps this one child and fills usage with that child's own figures only.
    wait4(child, &status, 0, &usage);
    sample.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // ru_maxrss is in kilobytes on Linux, so 45056 becomes 44.0 MB.
    sample.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    // A child ended by a signal counts as a failure, like a nonzero exit.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A child's peak memory counts the memory of the process it was started from, so
// commands are started by a small launcher forked before this program holds any data.
// It takes one command a line (arguments separated by NUL bytes) and answers with the
// sample and the outcome.
class Launcher {
public:
    Launcher() {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
        // Forked while the benchmark data does not yet exist, so the serving child stays small.
        pid_ = fork();
        // In the child: keep only the request read end and the answer write end, serve until
        // requests reach end of file, then _exit, which skips this program's exit handlers and
        // stdio flushing.
        if (pid_ == 0) {
            close(toChild[1]);
            close(fromChild[0]);
            Serve(toChild[0], fromChild[1]);
            _exit(0);
        }
        close(toChild[0]);
        close(fromChild[1]);
        requests_ = toChild[1];
        answers_ = fromChild[0];
    }

    // Closing requests_ first gives Serve end of file so the child exits; waiting before the close
    // would block forever.
    ~Launcher() {
        close(requests_);
        close(answers_);
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
    }

    Launcher(const Launcher&) = delete;
    Launcher& operator=(const Launcher&) = delete;

    // Sends one request and blocks for its fixed-size answer. It returns false on a short write or
    // read, and fills sample only when a whole answer arrived. No argument may contain a NUL or a
    // newline, since those frame the request.
    bool Run(const std::vector<std::string>& args, Sample& sample) {
        std::string request;
        for (const std::string& a : args) request += a + '\0';
        request += '\n';
        Answer answer{};
        // The comma expression stores the sample and then yields the child's outcome as the
        // result.
        return write(requests_, request.data(), request.size()) == static_cast<ssize_t>(request.size()) &&
               read(answers_, &answer, sizeof answer) == static_cast<ssize_t>(sizeof answer) &&
               (sample = answer.sample, answer.ok);
    }

private:
    // Sent as raw bytes over the pipe; both ends run the same program, so the layout matches.
    struct Answer {
        Sample sample;
        bool ok;
    };

    // A request may arrive split across reads, or several may arrive in one; pending keeps the
    // unfinished tail until its newline comes.
    static void Serve(int requests, int answers) {
        std::string pending;
        char chunk[4096];
        for (ssize_t got; (got = read(requests, chunk, sizeof chunk)) > 0;) {
            pending.append(chunk, static_cast<size_t>(got));
            for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
                std::vector<std::string> args;
                // Each argument ends at its NUL. For "lz4\0-d\0\n", end is 7 and at takes 0, 4 and
                // 7, which gives "lz4" and "-d".
                for (size_t at = 0; at < end; at = pending.find('\0', at) + 1) args.push_back(pending.c_str() + at);
                Answer answer{};
                answer.ok = Spawn(args, answer.sample);
                // When the answer pipe is closed, Serve returns and the child exits.
                if (write(answers, &answer, sizeof answer) != static_cast<ssize_t>(sizeof answer)) return;
            }
        }
    }

    pid_t pid_ = -1;
    int requests_ = -1;
    int answers_ = -1;
};

std::vector<uint8_t> ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// The median by wall time, paired with the highest peak memory of all the samples. With 11
// samples, index 5 after partial ordering is the sixth fastest. With 4 samples it is index 2, the
// slower of the two middle ones. The vector is taken by value because nth_element reorders it.
Sample Median(std::vector<Sample> samples) {
    const auto mid = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
    std::nth_element(samples.begin(), mid, samples.end(), [](const Sample& a, const Sample& b) { return a.ms < b.ms; });
    Sample m = *mid;
    for (const Sample& s : samples) m.peakMb = std::max(m.peakMb, s.peakMb);
    return m;
}

// The text after "name=" in the first argument that begins with it, or fallback when none does:
// "--runs=5" gives "5".
std::string Option(int argc, char** argv, const char* name, const std::string& fallback) {
    const size_t n = std::strlen(name);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], name, n) == 0 && argv[i][n] == '=') return argv[i] + n + 1;
    }
    return fallback;
}

// The file system's name for the report, or "" for one that lives in memory.
std::string DiskKind(const fs::path& dir) {
    struct statfs info {};
    // statfs needs a path that exists, which is why main creates the folder before asking.
    if (statfs(dir.c_str(), &info) != 0) return "unknown";
    switch (static_cast<unsigned long>(info.f_type)) {
        case 0x01021994ul:  // tmpfs
        case 0x858458f6ul:  // ramfs
            return "";
        case 0xEF53ul: return "ext4";
        case 0x58465342ul: return "xfs";
        case 0x9123683Eul: return "btrfs";
        case 0x794C7630ul: return "overlayfs";
        default: {
            char hex[32];
            std::snprintf(hex, sizeof hex, "file system 0x%lx", static_cast<unsigned long>(info.f_type));
            return hex;
        }
    }
}

constexpr char usage[] =
    "usage: process_bench --cli=PATH --demo=DIR --dir=DIR --out=JSON [--runs=N]\n"
    "Times rimsetter-cli decode beside lz4 -d, and rimsetter-cli install, as whole processes.\n"
    "  --dir=DIR   a folder on the disk a user writes to (not a memory file system);\n"
    "              the runs work in a new folder inside it and remove it afterwards\n";

// Matched by prefix, so any value may follow the equals sign.
bool KnownOption(const char* arg) {
    for (const char* name : {"--cli=", "--demo=", "--dir=", "--out=", "--runs="}) {
        if (std::strncmp(arg, name, std::strlen(name)) == 0) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const int status = CheckBenchOptions(argc, argv, usage, KnownOption);
    // A non-negative status ends the program with that status; a negative one lets the benchmark
    // go on.
    if (status >= 0) return status;
    // Constructed before any file is read or data is built, so the launcher's child carries none
    // of that memory into the peaks.
    Launcher launcher;
    const std::string cli = Option(argc, argv, "--cli", "");
    const std::string demo = Option(argc, argv, "--demo", "");
    const std::string dir = Option(argc, argv, "--dir", "");
    const std::string outJson = Option(argc, argv, "--out", "");
    // atoi gives 0 for text that is no number, and max raises that to one run.
    const int runs = std::max(1, std::atoi(Option(argc, argv, "--runs", "11").c_str()));
    if (cli.empty() || demo.empty() || dir.empty() || outJson.empty()) {
        std::fprintf(stderr, "%s", usage);
        return 2;
    }
    const fs::path packedGlobal = fs::path(demo) / "game" / "GLOBAL" / "GlobalB.lzc";
    // The process id in the name keeps two benchmarks in the same dir apart.
    const fs::path scratch = fs::absolute(dir) / ("rimsetter-process-bench-" + std::to_string(getpid()));
    fs::create_directories(scratch / "game" / "GLOBAL");
    // Asked of the new folder itself, because a mount inside dir may use another file system than
    // dir.
    const std::string disk = DiskKind(scratch);
    if (disk.empty()) {
        fs::remove_all(scratch);
        std::fprintf(stderr, "process_bench: %s is a memory file system; give a folder on a disk\n", dir.c_str());
        return 2;
    }

    const std::vector<uint8_t> raw = MakeMixedData(packedGlobal.string());
    WriteFile(scratch / "mixed", raw);
    WriteFile(scratch / "mixed.jdlz", EncodeJdlz(raw.data(), raw.size()));
    Sample ignored{};
    // The .lz4 input is made once by lz4 itself and is not timed; if this fails, ok is false and
    // no round runs.
    bool ok = launcher.Run({"lz4", "-q", "-f", (scratch / "mixed").string(), (scratch / "mixed.lz4").string()}, ignored);

    // Each round: both into a new file, then both over the file the other one wrote.
    std::vector<Sample> decodeNew, lz4New, decodeOver, lz4Over, install;
    const fs::path out = scratch / "out";
    const std::vector<std::string> decodeArgs = {cli, "decode", (scratch / "mixed.jdlz").string(), out.string()};
    const std::vector<std::string> lz4Args = {"lz4", "-d", "-q", "-f", (scratch / "mixed.lz4").string(), out.string()};
    // One timed run into out. With fresh, out is deleted first so the command creates the file;
    // otherwise it writes over what the previous command left. With check, out is read back after
    // the timing and compared byte for byte with raw.
    const auto run = [&](const std::vector<std::string>& args, bool fresh, bool check, std::vector<Sample>& samples) {
        Sample s{};
        if (fresh) fs::remove(out);
        const bool done = launcher.Run(args, s) && (!check || ReadFile(out) == raw);
        samples.push_back(s);
        return done;
    };
    // Both tools run in every round so they meet the same load. First each writes a new file, then
    // decode writes over lz4's output and lz4 over decode's. Only round 0 checks the bytes, and
    // the first failure stops further rounds.
    for (int r = 0; ok && r < runs; ++r) {
        ok = run(decodeArgs, true, r == 0, decodeNew) && run(lz4Args, true, r == 0, lz4New) &&
             run(decodeArgs, false, r == 0, decodeOver) && run(lz4Args, false, r == 0, lz4Over);
    }
    for (int r = 0; ok && r < runs; ++r) {
        Sample s{};
        // Every install starts from the same state: no .bak file, and the packed GlobalB.lzc
        // copied back over whatever the last install left.
        fs::remove(scratch / "game" / "GLOBAL" / "GlobalB.lzc.bak");
        fs::copy_file(packedGlobal, scratch / "game" / "GLOBAL" / "GlobalB.lzc", fs::copy_options::overwrite_existing);
        ok = launcher.Run({cli, "install", (fs::path(demo) / "samples" / "slot03.u2car").string(), (scratch / "game").string()}, s);
        install.push_back(s);
    }
    const uintmax_t packedSize = fs::file_size(packedGlobal);
    // The size at which the last install left GlobalB.lzc, reported as unpacked_mb.
    const uintmax_t unpackedSize = fs::file_size(scratch / "game" / "GLOBAL" / "GlobalB.lzc");
    // Removed before the outcome is checked, so a failed run also leaves no scratch folder.
    fs::remove_all(scratch);
    if (!ok) {
        std::fprintf(stderr, "process_bench: a run failed or decoded other bytes\n");
        return 1;
    }

    // Reached only when every round succeeded, so each vector holds exactly runs samples.
    const Sample dn = Median(decodeNew), ln = Median(lz4New), dx = Median(decodeOver), lx = Median(lz4Over);
    const Sample i = Median(install);
    std::FILE* json = std::fopen(outJson.c_str(), "w");
    if (!json) return 1;
    std::fprintf(json,
                 "{\"runs\": %d, \"data_mb\": %.1f, \"disk\": \"%s\",\n"
                 " \"decode\": {\"new\": {\"ms\": %.1f, \"peak_mb\": %.1f}, \"existing\": {\"ms\": %.1f, \"peak_mb\": %.1f}},\n"
                 " \"lz4\": {\"new\": {\"ms\": %.1f, \"peak_mb\": %.1f}, \"existing\": {\"ms\": %.1f, \"peak_mb\": %.1f}},\n"
                 " \"install\": {\"ms\": %.1f, \"peak_mb\": %.1f, \"packed_mb\": %.1f, \"unpacked_mb\": %.1f}}\n",
                 runs, static_cast<double>(raw.size()) / 1048576.0, disk.c_str(), dn.ms, dn.peakMb, dx.ms, dx.peakMb,
                 ln.ms, ln.peakMb, lx.ms, lx.peakMb, i.ms, i.peakMb, static_cast<double>(packedSize) / 1048576.0,
                 static_cast<double>(unpackedSize) / 1048576.0);
    std::fclose(json);
    // Each ratio is decode time over lz4 time: 120 ms against 100 ms prints 1.20 x, and a value
    // above 1 means decode was slower.
    std::printf("on %s: decode into a new file %.1f ms, lz4 -d %.1f ms: %.2f x; over an existing file %.1f ms, "
                "lz4 -d %.1f ms: %.2f x; peak %.1f MB (lz4 %.1f MB); install %.1f ms (%.1f MB)\n",
                disk.c_str(), dn.ms, ln.ms, dn.ms / ln.ms, dx.ms, lx.ms, dx.ms / lx.ms, std::max(dn.peakMb, dx.peakMb),
                std::max(ln.peakMb, lx.peakMb), i.ms, i.peakMb);
    return 0;
}
