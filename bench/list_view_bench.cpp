// A list view of 60,000 rows and 10 columns in an offscreen frame: creating it, sorting it by
// a column and filling it again, anew or in place; and adding one row, reading the selection and selecting a
// row on 1,000 and 60,000 rows, which must cost the same on both.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "controls/control_bitmaps.h"
#include "controls/list_view.h"
#include "controls/list_view_events.h"
#include "platform/gui/windows.h"

namespace {

using namespace mdr;

constexpr int columns = 10;

std::vector<lv_item> make_items(int count) {
    std::vector<lv_item> items;
    items.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        lv_item it;
        it.id = i;
        // Texts in a scattered order, so that the sort has work to do.
        const unsigned scatter = static_cast<unsigned>(i) * 2654435761u;
        it.text = "Item " + std::to_string(scatter % 100000);
        it.large_bitmap = it.small_bitmap = document_file_bitmap;
        for (int c = 1; c < columns; ++c) it.sub_texts.push_back(std::to_string((scatter >> c) % 9973) + " col " + std::to_string(c));
        items.push_back(std::move(it));
    }
    return items;
}

std::vector<lv_column> make_columns() {
    std::vector<lv_column> cols;
    for (int c = 1; c <= columns; ++c) cols.push_back({"Column " + std::to_string(c), 80, lv_alignment::left});
    return cols;
}

struct scene {
    window_id frame = no_window;
    window_id host = no_window;
    std::vector<lv_item> items;

    explicit scene(int rows) : items(make_items(rows)) {
        frame = gui::create_window({gui::window_kind::frame, no_window, "f", {0, 0, 800, 600}, false, true, {}});
        host = gui::create_window({gui::window_kind::child, frame, "", {0, 0, 780, 580}, false, true,
                                   [](window_id w, const gui::event& e) { return lv_handle_event(w, e); }});
        fill();
    }
    ~scene() { gui::destroy_window(frame); }
    void fill() {
        lv_create(host, lv_report_view, {lv_style::single_selection, lv_style::show_selection_always}, make_columns(), items, 0,
                  0, [](window_id, const lv_event&) { return false; });
    }
};

void BM_Create60000(benchmark::State& state) {
    const std::vector<lv_item> items = make_items(60000);
    const std::vector<lv_column> cols = make_columns();
    for (auto _ : state) {
        state.PauseTiming();
        const window_id frame = gui::create_window({gui::window_kind::frame, no_window, "f", {0, 0, 800, 600}, false, true, {}});
        const window_id host = gui::create_window({gui::window_kind::child, frame, "", {0, 0, 780, 580}, false, true,
                                                   [](window_id w, const gui::event& e) { return lv_handle_event(w, e); }});
        state.ResumeTiming();
        lv_create(host, lv_report_view, {lv_style::single_selection}, cols, items, 0, 0, {});
        gui::process_pending_events();
        state.PauseTiming();
        gui::destroy_window(frame);
        gui::process_pending_events();
        state.ResumeTiming();
    }
    state.SetLabel("goal<=0.3s");
}
BENCHMARK(BM_Create60000)->Unit(benchmark::kMillisecond);

void BM_SortByColumn60000(benchmark::State& state) {
    scene s(60000);
    bool up = true;
    for (auto _ : state) {
        lv_sort_by_column(s.host, up ? lv_sort_order::ascending : lv_sort_order::descending, 3, 0, 0);
        gui::process_pending_events();
        up = !up;
    }
}
BENCHMARK(BM_SortByColumn60000)->Unit(benchmark::kMillisecond);

// Filling an existing list again with all its items, as an owner does when its filter changes.
void BM_Refill60000(benchmark::State& state) {
    scene s(60000);
    for (auto _ : state) {
        s.fill();
        gui::process_pending_events();
    }
    state.SetLabel("goal<=0.3s");
}
BENCHMARK(BM_Refill60000)->Unit(benchmark::kMillisecond);

// The same items put in place of the rows of the list already there, keeping the control.
void BM_RefillInPlace60000(benchmark::State& state) {
    scene s(60000);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<lv_item> items = s.items;
        state.ResumeTiming();
        lv_refill(s.host, std::move(items));
        gui::process_pending_events();
    }
    state.SetLabel("goal<=0.1s");
}
BENCHMARK(BM_RefillInPlace60000)->Unit(benchmark::kMillisecond);

void BM_AddOneRow(benchmark::State& state) {
    scene s(static_cast<int>(state.range(0)));
    lv_item it = s.items.front();
    std::int32_t id = 1 << 24;
    for (auto _ : state) {
        it.id = ++id;
        lv_add_item(s.host, it);
    }
}
BENCHMARK(BM_AddOneRow)->Arg(1000)->Arg(60000);

void BM_ReadSelection(benchmark::State& state) {
    scene s(static_cast<int>(state.range(0)));
    lv_select_items(s.host, {static_cast<std::int32_t>(state.range(0) / 2)}, 1);
    for (auto _ : state) benchmark::DoNotOptimize(lv_get_selected_items(s.host));
}
BENCHMARK(BM_ReadSelection)->Arg(1000)->Arg(60000);

void BM_SelectRow(benchmark::State& state) {
    scene s(static_cast<int>(state.range(0)));
    std::int32_t id = 0;
    for (auto _ : state) {
        id = (id + 7919) % static_cast<std::int32_t>(state.range(0));
        lv_select_items(s.host, {id}, 1);
    }
}
BENCHMARK(BM_SelectRow)->Arg(1000)->Arg(60000);

}  // namespace
