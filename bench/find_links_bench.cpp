// A keystroke in Find Links over 60,000 Links: the kept rows that pass the new filter put in
// the list in place and sorted by From, and the list drawn; the goal is 0.1 s. Also a header
// click that sorts the full table by one column.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/generate_document.h"
#include "controls/list_view.h"
#include "controls/list_view_events.h"
#include "entities/find_links_dialog.h"
#include "entities/link_search.h"
#include "platform/gui/list_control.h"
#include "platform/gui/windows.h"

namespace {

using namespace mdr;

struct scene {
    window_id frame = no_window;
    window_id host = no_window;

    scene() {
        bench::generate_document(60000);
        frame = gui::create_window({gui::window_kind::frame, no_window, "f", {0, 0, 800, 600}, false, true, {}});
        host = gui::create_window({gui::window_kind::child, frame, "", {0, 0, 780, 580}, false, true,
                                   [](window_id w, const gui::event& e) { return lv_handle_event(w, e); }});
    }
    ~scene() { gui::destroy_window(frame); }
    // The keystroke's work, ending with the list drawn as it shows.
    void type(std::string_view filter) {
        fill_find_links_table(host, filter);
        gui::process_pending_events();
        benchmark::DoNotOptimize(gui::grab_list_control(*lv_get_control_window(host)));
    }
};

// The filter grows by a letter and shrinks again: the first lists every Link, the second
// about a tenth of them.
void BM_KeystrokeOver60000Links(benchmark::State& state) {
    scene s;
    const std::string_view filters[] = {"", "curve"};
    std::size_t k = 0;
    for (auto _ : state) s.type(filters[k++ % 2]);
    state.counters["rows"] = static_cast<double>(gui::list_row_count(*lv_get_control_window(s.host)));
    state.SetLabel("goal<=0.1s");
}
BENCHMARK(BM_KeystrokeOver60000Links)->Unit(benchmark::kMillisecond);

// Only the rows, without the list: the part the document's size decides.
void BM_RowsOf60000Links(benchmark::State& state) {
    bench::generate_document(60000);
    for (auto _ : state) benchmark::DoNotOptimize(make_link_rows(""));
}
BENCHMARK(BM_RowsOf60000Links)->Unit(benchmark::kMillisecond);

// A header click on the full table: "To" sorted one way, then the other.
void BM_HeaderClickOver60000Links(benchmark::State& state) {
    scene s;
    s.type("");
    const window_id list = *lv_get_control_window(s.host);
    for (auto _ : state) {
        gui::click_list_header(list, 1);
        gui::process_pending_events();
    }
    state.SetLabel("goal<=0.1s");
}
BENCHMARK(BM_HeaderClickOver60000Links)->Unit(benchmark::kMillisecond);

}  // namespace
