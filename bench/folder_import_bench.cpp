// Importing a folder of N files and one of 2N below an Object: each entry costs a new
// Object, its free place and its Link, so the larger folder must take about twice as long.
// The growth figure is the time for 2N over the time for N, measured in the same run.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "editing/create/folder_import.h"
#include "shell/state/state_tables.h"
#include "viewport/view_state.h"

namespace {

using namespace mdr;
namespace fs = std::filesystem;

// A folder of n empty files, removed with the object.
struct file_folder {
    fs::path path;
    explicit file_folder(int n) {
        path = fs::temp_directory_path() / ("mdr-folder-bench-" + std::to_string(::getpid()) + "-" + std::to_string(n));
        fs::create_directories(path);
        char name[32];
        for (int i = 0; i < n; ++i) {
            std::snprintf(name, sizeof name, "f%05d.txt", i);
            std::ofstream(path / name);
        }
    }
    ~file_folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// The median of a few imports of folder into a document holding only its root Object, in ms.
double median_import_ms(const file_folder& folder, int rounds) {
    std::vector<double> ms;
    for (int i = 0; i < rounds; ++i) {
        clear_document_tables();
        reset_view_state();
        set_para(para::snap_objects, 0);
        j_.push_back({1, "root", 1, 0, 0, 0, 0, 161, 15, 0x2001, 0, 0, ""});
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(import_folder_entries(folder.path.string(), 1, 65534));
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

void BM_FolderImportGrowth(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const file_folder small(n), large(2 * n);
    double t1 = 0, t2 = 0;
    for (auto _ : state) {
        t1 = median_import_ms(small, 3);
        t2 = median_import_ms(large, 3);
    }
    const double growth = t1 > 0 ? t2 / t1 : 0;
    state.counters.insert({{"ms_N", t1}, {"ms_2N", t2}});
    char growth_text[16];
    std::snprintf(growth_text, sizeof growth_text, "%.2f", growth);
    state.SetLabel(std::string("growth=") + growth_text + " goal<=2.3");
    clear_document_tables();
}

BENCHMARK(BM_FolderImportGrowth)->Arg(2048)->Arg(16384)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
