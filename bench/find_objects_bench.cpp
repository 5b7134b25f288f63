// Find Objects on a 60,000-Object document: one keystroke in the Find box, the list rebuilt
// and painted, for a text every Object holds (every row listed) and for a rare one; and the
// folder search, whose cost must follow the bytes it reads (one large file against many
// small ones of the same total).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "bench/generate_document.h"
#include "document/file_format.h"
#include "document/records.h"
#include "entities/find_objects_dialog.h"
#include "entities/object_search.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/windows.h"
#include "shell/state/state_tables.h"

namespace {

using namespace mdr;
using namespace mdr::find_objects;

// Each iteration types one of two texts, so that every one rebuilds the list.
void keystrokes(benchmark::State& state, const char* first, const char* second) {
    clear_document_tables();
    bench::generate_document(60000);
    const window_id frame =
        gui::create_window({gui::window_kind::frame, no_window, "f", {0, 0, 1000, 800}, false, true, {}});
    main_inst_.clear();
    main_inst_.push_back({frame});
    filter_ = {};
    open_find_objects(frame);
    const window_id dlg = *find_objects_window();
    gui::process_pending_events();
    bool flip = false;
    for (auto _ : state) {
        gui::set_control_text(dlg, find_ctl::find, flip ? first : second);
        gui::process_paint_events();
        flip = !flip;
    }
    state.counters["rows"] = count_;
    state.SetLabel("goal<=0.1s");
    gui::destroy_window(dlg);
    gui::destroy_window(frame);
    gui::process_pending_events();
    main_inst_.clear();
    clear_document_tables();
}

// Every generated Object's contents hold a blank: all 60,000 rows are listed.
void BM_KeystrokeEveryRow(benchmark::State& state) { keystrokes(state, " ", "  "); }
BENCHMARK(BM_KeystrokeEveryRow)->Unit(benchmark::kMillisecond);

void BM_KeystrokeFewRows(benchmark::State& state) { keystrokes(state, "zq", "zqx"); }
BENCHMARK(BM_KeystrokeFewRows)->Unit(benchmark::kMillisecond);

// The folder search over files holding 60,000 Objects in all, split into range(0) files.
void BM_FolderSearch(benchmark::State& state) {
    const int files = static_cast<int>(state.range(0));
    std::string folder = (std::filesystem::temp_directory_path() / "mdr-find-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    std::uintmax_t bytes = 0;
    for (int f = 0; f < files; ++f) {
        clear_document_tables();
        bench::generate_document(static_cast<std::uint32_t>(60000 / files));
        const std::string path = folder + "/d" + std::to_string(f) + ".mdr";
        write_document_tables(path);
        bytes += std::filesystem::file_size(path);
    }
    clear_document_tables();
    object_filter_row filter;
    filter.find = "zq";
    for (auto _ : state) {
        std::vector<lv_item> items;
        for (const std::string& path : folder_search_files(folder + "/*.mdr")) {
            int error = 0;
            if (const std::optional<file_objects> found = read_file_objects(path, error))
                list_found_objects(found->objects, found->links, filter, path, items);
        }
        benchmark::DoNotOptimize(items);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FolderSearch)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
