// The Sequencer panel's refresh on 60,000 sequenced Objects (Alphabetic, numbers shown):
// the list refilled from the computed sequence and the lines in view painted. The sequence
// is computed once, outside the timing.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "levels/sequencer_panel.h"
#include "levels/sequencing.h"
#include "platform/gui/windows.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "viewport/sequencer_flags.h"
#include "viewport/setting_positions.h"

namespace {

using namespace mdr;

void BM_refresh_sequencer_panel(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    j_.clear();
    for (int i = 1; i <= n; ++i) {
        object_row o;
        o.ref = static_cast<std::uint16_t>(i);
        // Scattered IDs, so that the alphabetic order differs from the table's.
        o.id = "o" + std::to_string((static_cast<unsigned>(i) * 2654435761u) % 1000003u);
        o.level = 1;
        o.shape = 161;
        o.size = 15;
        o.style = 0x2001;
        j_.push_back(std::move(o));
    }
    const window_id frame =
        gui::create_window({gui::window_kind::frame, no_window, "f", {0, 0, 1000, 800}, false, true, {}});
    main_inst_.clear();
    main_inst_.push_back({frame});
    register_sequencer_panel();
    regi_set_int("Window", window_pref::dock_width, 130);
    set_para(para::sequence_method, sequence_method::alphabetic);
    set_show_seqno(1);
    set_menu_check(menu_tag::sequencer, 1);
    place_sequencer_panel();
    compute_sequence(999);
    gui::process_pending_events();
    for (auto _ : state) {
        refresh_sequencer_panel();
        gui::process_paint_events();
    }
    state.counters["lines"] = static_cast<double>(sequencer_lines().size());
    if (auto panel = sequencer_panel_window()) gui::destroy_window(*panel);
    gui::destroy_window(frame);
    main_inst_.clear();
    j_.clear();
}
BENCHMARK(BM_refresh_sequencer_panel)->Arg(1000)->Arg(60000)->Unit(benchmark::kMillisecond);

}  // namespace
