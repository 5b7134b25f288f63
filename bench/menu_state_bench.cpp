// The main menu's refresh, which runs at every menu opening and after every edit, on an
// offscreen frame's menu: nothing marked, every Object marked and a locked document, each on
// bench::generate_document's 1,000- and 60,000-Object documents. The cost must not follow
// the document's size.

#include <benchmark/benchmark.h>

#include "bench/generate_document.h"
#include "document/entities.h"
#include "document/records.h"
#include "files/backup.h"
#include "frame/menu_state_rules.h"
#include "platform/gui/windows.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/hooks.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"

namespace {

using namespace mdr;

enum class marking { none, all_objects, locked };

struct scene {
    window_id frame = no_window;

    scene(std::uint32_t objects, marking m) {
        clear_document_tables();
        clear_state_tables();
        reset_menu_state();
        bench::generate_document(objects);
        register_menu_state_rules();
        hooks::shell.is_file_locked = [] { return is_file_locked(); };
        frame = gui::create_window({gui::window_kind::frame, no_window, "f", {0, 0, 800, 600}, false, true, {}});
        main_inst_.push_back({frame});
        install_main_menu(frame);
        if (m == marking::all_objects)
            for (const auto& o : j_) mark_object(o.ref);
        if (m == marking::locked) set_menu_check(menu_tag::lock, 1);
        gui::process_pending_events();
    }
    ~scene() {
        gui::destroy_window(frame);
        main_inst_.clear();
        clear_state_tables();
        reset_menu_state();
        gui::process_pending_events();
    }
};

void refresh(benchmark::State& state, marking m) {
    scene s(static_cast<std::uint32_t>(state.range(0)), m);
    for (auto _ : state) refresh_main_menu_states();
}

void BM_RefreshNothingMarked(benchmark::State& state) { refresh(state, marking::none); }
void BM_RefreshAllObjectsMarked(benchmark::State& state) { refresh(state, marking::all_objects); }
void BM_RefreshLocked(benchmark::State& state) { refresh(state, marking::locked); }

BENCHMARK(BM_RefreshNothingMarked)->Arg(1000)->Arg(60000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RefreshAllObjectsMarked)->Arg(1000)->Arg(60000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RefreshLocked)->Arg(1000)->Arg(60000)->Unit(benchmark::kMicrosecond);

}  // namespace
