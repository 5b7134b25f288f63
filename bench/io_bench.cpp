// Speed of reading and writing generated documents of 10,000 and 60,000 Objects (with as
// many Links), in bytes of file per second, beside a plain line count of the same file as
// the floor; mem_ratio is the heap the loaded tables take per byte of file (goal under 2).
// The whole-process case starts `mdr-bench read` and `wc -l` on the same file in turn, and
// counts the pages each first touches: on a virtual machine a page fault can cost more
// than parsing the page's worth of file.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/generate_document.h"
#include "document/entities.h"
#include "document/file_format.h"
#include "document/records.h"

namespace {

// Generated once per size, in the temporary folder, and removed at exit.
struct generated_file {
    std::string path;
    std::size_t bytes = 0;
    ~generated_file() {
        if (!path.empty()) std::remove(path.c_str());
    }
};

const generated_file& document_of(std::uint32_t n) {
    static std::map<std::uint32_t, generated_file> files;
    generated_file& f = files[n];
    if (f.path.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        f.path = std::string(tmp ? tmp : "/tmp") + "/mdr-bench-" + std::to_string(getpid()) + "-" +
                 std::to_string(n) + ".mdr";
        mdr::bench::generate_document(n);
        mdr::write_document_tables(f.path);
        mdr::clear_document_tables();
        if (FILE* fp = std::fopen(f.path.c_str(), "rb")) {
            std::fseek(fp, 0, SEEK_END);
            f.bytes = static_cast<std::size_t>(std::ftell(fp));
            std::fclose(fp);
        }
    }
    return f;
}

std::size_t heap_in_use() {
    struct mallinfo2 mi = mallinfo2();
    return mi.uordblks + mi.hblkhd;
}

// Reads into a warm heap (the memory of the previous read reused), or, cold, into memory
// newly taken from the system, as a freshly started program does; the difference is the
// kernel's cost of first touching the pages.
void read_document(benchmark::State& state, bool cold) {
    const generated_file& f = document_of(static_cast<std::uint32_t>(state.range(0)));
    double ratio = 0;
    for (auto _ : state) {
        state.PauseTiming();
        mdr::clear_document_tables();
        if (cold) malloc_trim(0);
        std::size_t before = heap_in_use();
        state.ResumeTiming();
        mdr::read_document_file(f.path);
        mdr::unpack_points();
        state.PauseTiming();
        ratio = static_cast<double>(heap_in_use() - before) / static_cast<double>(f.bytes);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.bytes));
    state.counters["mem_ratio"] = ratio;
    state.counters["file_MB"] = static_cast<double>(f.bytes) / 1e6;
    mdr::clear_document_tables();
}

// What reading a document is measured against: the bytes of the same file read in 1 MiB
// blocks and their line ends counted, as wc -l does, from the same warm page cache.
void line_count(benchmark::State& state) {
    const generated_file& f = document_of(static_cast<std::uint32_t>(state.range(0)));
    std::vector<char> block(std::size_t{1} << 20);
    std::size_t lines = 0;
    for (auto _ : state) {
        lines = 0;
        int fd = ::open(f.path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            state.SkipWithError("cannot open the generated document");
            break;
        }
        for (ssize_t n; (n = ::read(fd, block.data(), block.size())) > 0;)
            lines += static_cast<std::size_t>(std::count(block.data(), block.data() + n, '\n'));
        ::close(fd);
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.bytes));
    state.counters["lines"] = static_cast<double>(lines);
}

struct process_run {
    double seconds = 0;
    double peak_bytes = 0;
    double page_faults = 0;  // minor and major
    bool ok = false;
};

// Starts args[0] with its output thrown away and waits for it: its wall time, its peak
// resident memory and its page faults. The peak is taken by /usr/bin/time, a small process: a child of this
// one would start with this one's resident memory as its peak.
process_run run_process(std::vector<std::string> command) {
    const std::string peak_file = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                                  "/mdr-bench-peak-" + std::to_string(getpid());
    std::vector<std::string> args{"/usr/bin/time", "-f", "%M %R %F", "-o", peak_file};
    args.insert(args.end(), command.begin(), command.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    process_run out;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        if (waitpid(pid, &status, 0) == pid) {
            out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            out.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    if (FILE* f = std::fopen(peak_file.c_str(), "r")) {
        long kib = 0, minor = 0, major = 0;
        out.ok = out.ok && std::fscanf(f, "%ld %ld %ld", &kib, &minor, &major) == 3;
        out.peak_bytes = static_cast<double>(kib) * 1024.0;
        out.page_faults = static_cast<double>(minor + major);
        std::fclose(f);
    }
    std::remove(peak_file.c_str());
    return out;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The whole program reading a document, from exec to exit, against wc -l on the same file
// (time_ratio, goal <= 10), and its peak memory net of the same program reading an empty
// file, per byte of file (mem_ratio, goal <= 2). The three runs alternate each round.
void whole_process_read(benchmark::State& state) {
    const generated_file& f = document_of(static_cast<std::uint32_t>(state.range(0)));
    const std::string reader = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "mdr-bench").string();
    const std::string empty = f.path + ".empty";
    std::fclose(std::fopen(empty.c_str(), "wb"));
    std::vector<double> read_s, count_s, read_peak, empty_peak, read_faults, empty_faults;
    for (auto _ : state) {
        const process_run r = run_process({reader, "read", f.path});
        const process_run w = run_process({"wc", "-l", f.path});
        const process_run e = run_process({reader, "read", empty});
        if (!r.ok || !w.ok || !e.ok) {
            state.SkipWithError("mdr-bench read or wc -l failed");
            break;
        }
        read_s.push_back(r.seconds);
        count_s.push_back(w.seconds);
        read_peak.push_back(r.peak_bytes);
        empty_peak.push_back(e.peak_bytes);
        read_faults.push_back(r.page_faults);
        empty_faults.push_back(e.page_faults);
    }
    std::remove(empty.c_str());
    const double time_ratio = median(read_s) / std::max(1e-9, median(count_s));
    const double mem_ratio = (median(read_peak) - median(empty_peak)) / static_cast<double>(f.bytes);
    state.counters["read_ms"] = median(read_s) * 1e3;
    state.counters["wc_ms"] = median(count_s) * 1e3;
    state.counters["time_ratio"] = time_ratio;
    state.counters["mem_ratio"] = mem_ratio;
    state.counters["peak_net_MB"] = (median(read_peak) - median(empty_peak)) / 1e6;
    // Pages first touched by the read itself, beyond those of starting the program.
    state.counters["faults_net"] = median(read_faults) - median(empty_faults);
    state.SetLabel("time_ratio=" + std::to_string(time_ratio).substr(0, 5) + " goal<=10 mem_ratio=" +
                   std::to_string(mem_ratio).substr(0, 4) + " goal<=2");
}

void write_document(benchmark::State& state) {
    const generated_file& f = document_of(static_cast<std::uint32_t>(state.range(0)));
    mdr::clear_document_tables();
    mdr::read_document_file(f.path);
    std::string out = f.path + ".out";
    for (auto _ : state) mdr::write_document_tables(out);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.bytes));
    std::remove(out.c_str());
    mdr::clear_document_tables();
}

// Record access on a loaded 60,000-Object document: each call must cost the same whatever
// the document's size (compare the time per call at 10,000 and 60,000).
void load_generated(std::uint32_t n) {
    const generated_file& f = document_of(n);
    mdr::clear_document_tables();
    mdr::read_document_file(f.path);
    mdr::unpack_points();
}

void get_object(benchmark::State& state) {
    auto n = static_cast<std::uint32_t>(state.range(0));
    load_generated(n);
    std::uint16_t ref = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(mdr::get_object(ref));
        ref = static_cast<std::uint16_t>(ref % n + 1);
    }
    mdr::clear_document_tables();
}

void set_object(benchmark::State& state) {
    auto n = static_cast<std::uint32_t>(state.range(0));
    load_generated(n);
    std::uint16_t ref = 1;
    for (auto _ : state) {
        mdr::object_row o = *mdr::find_object(ref);
        o.x = o.x == 0 ? 1 : 0;
        mdr::set_object(std::move(o));
        ref = static_cast<std::uint16_t>(ref % n + 1);
    }
    mdr::clear_document_tables();
}

void replace_link(benchmark::State& state) {
    auto n = static_cast<std::uint32_t>(state.range(0));
    load_generated(n);
    for (auto _ : state) {
        // The first Link moves to the end with a changed label; the next turn takes the next.
        mdr::link_row l = mdr::b_[mdr::b_.first()];
        l.label = l.label.empty() ? "x" : "";
        mdr::replace_link(l.ref1, l.ref2, l);
    }
    mdr::clear_document_tables();
}

}  // namespace

BENCHMARK(get_object)->Arg(10000)->Arg(60000);
BENCHMARK(set_object)->Arg(10000)->Arg(60000);
BENCHMARK(replace_link)->Arg(10000)->Arg(60000);
BENCHMARK(line_count)->Arg(10000)->Arg(60000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read_document, warm, false)->Arg(10000)->Arg(60000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read_document, cold, true)->Arg(10000)->Arg(60000)->Unit(benchmark::kMillisecond);
BENCHMARK(whole_process_read)->Arg(60000)->Iterations(9)->Unit(benchmark::kMillisecond);
BENCHMARK(write_document)->Arg(10000)->Arg(60000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
