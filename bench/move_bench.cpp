// Moving 1,000 and 10,000 marked Objects of a generated 60,000-Object document (as many
// Links) inside their undo step, and its Undo, on a view that has painted them, so the
// repaint of the moved area and of their Links is paid as the program pays it; and the
// upward walk of a moved Object's follow-ups over a 60,000-Object chain and a layered graph.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

#include "bench/generate_document.h"
#include "bench/painted_view.h"
#include "viewport/view_state.h"
#include "document/entities.h"
#include "document/points.h"
#include "document/record_utils.h"
#include "document/records.h"
#include "entities/move_follow_ups.h"
#include "editing/move_marked.h"
#include "editing/undo.h"
#include "viewport/drawn_rects.h"
#include "platform/gui/windows.h"
#include "document/slot_fonts.h"
#include "shell/hooks.h"
#include "shell/selection.h"
#include "shell/state_tables.h"
#include "viewport/invalidation.h"
#include "view/view_window.h"

namespace {

using namespace mdr;

struct painted_view {
    window_id view = no_window;
    painted_view(std::uint32_t objects) {
        clear_undo_tables();
        clear_state_tables();
        clear_document_tables();
        bench::generate_document(objects);
        update_level_range();
        reset_view_state();
        rebuild_slot_fonts();
        register_view_invalidation();
        view = bench::open_painted_view();
    }
    ~painted_view() {
        bench::close_painted_view(view);
        hooks::shell = {};
        clear_undo_tables();
        clear_state_tables();
        clear_document_tables();
    }
};

void mark_first_objects(std::int64_t n) {
    for (const object_row& o : j_) {
        if (n-- <= 0) break;
        mark_object(o.ref);
    }
}

// The step as a drag ends it: the bracket, the move, the step's name. Undo runs untimed.
void BM_move_step(benchmark::State& state) {
    painted_view v(60000);
    mark_first_objects(state.range(0));
    for (auto _ : state) {
        edit_command(edit_code::begin_change);
        move_marked_entities(40, -40);
        record_undo_entry("Move Object");
        state.PauseTiming();
        edit_command(edit_code::undo);
        gui::process_pending_events();
        state.ResumeTiming();
    }
    state.counters["marked"] = static_cast<double>(marked_obj_.size());
    state.counters["drawn"] = static_cast<double>(objrect_.size());
}

void BM_undo_move_step(benchmark::State& state) {
    painted_view v(60000);
    mark_first_objects(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        edit_command(edit_code::begin_change);
        move_marked_entities(40, -40);
        record_undo_entry("Move Object");
        gui::process_pending_events();
        state.ResumeTiming();
        edit_command(edit_code::undo);
    }
}

// One Object with its Links moved as a drag moves it, then the view painting what the move
// marked through its own paint handler: the repaint stays near the Object and its Links
// instead of covering the view. Counters: the pixels marked on the view, the view's, the
// Links at the Object.
void BM_move_one_and_repaint(benchmark::State& state) {
    painted_view v(60000);
    gui::window_spec desc;
    desc.kind = gui::window_kind::frame;
    desc.rect = {0, 0, 1600, 1000};
    desc.on_event = [](window_id w, const gui::event& e) -> gui::result {
        return e.kind == gui::event_kind::update ? win_view_eh(w, e) : std::nullopt;
    };
    const window_id view = gui::create_window(desc);
    view_inst_.clear();
    view_inst_.push_back({view});
    redraw_view();
    gui::process_pending_events();
    std::uint16_t ref = 0;
    for (const link_row& l : b_)
        if (get_object_rect(l.ref1) && get_object_rect(l.ref2)) {
            ref = l.ref1;
            break;
        }
    double marked_pixels = 0;
    for (auto _ : state) {
        mark_object(ref);
        edit_command(edit_code::begin_change);
        move_marked_entities(40, -40);
        record_undo_entry("Move Object");
        // Only what lies on the view is painted.
        const gui::screen_rect due = gui::pending_update_rect(view);
        const gui::screen_rect client = gui::client_rect(view);
        const int w = std::min(due.right, client.right) - std::max(due.left, client.left);
        const int h = std::min(due.bottom, client.bottom) - std::max(due.top, client.top);
        marked_pixels = w > 0 && h > 0 ? static_cast<double>(w) * h : 0.0;
        gui::process_pending_events();
        state.PauseTiming();
        clear_marks();
        edit_command(edit_code::undo);
        redraw_view();
        gui::process_pending_events();
        state.ResumeTiming();
    }
    std::int64_t links = 0;
    for (const link_row& l : b_) links += l.ref1 == ref || l.ref2 == ref;
    state.counters["marked px"] = marked_pixels;
    const gui::screen_rect client = gui::client_rect(view);
    state.counters["view px"] = static_cast<double>(client.width()) * client.height();
    state.counters["links"] = static_cast<double>(links);
    view_inst_.clear();
    gui::destroy_window(view);
    gui::process_pending_events();
    view_inst_.push_back({v.view});
}

// Chain: 1 -> 2 -> ... -> n, the walk from n passing every Link. Layered: rows of 100 Objects,
// each Object linked from every Object of the row above but one, so the walk meets each
// Link once and each Object many times.
void follow_up_document(bool layered) {
    clear_document_tables();
    constexpr std::uint16_t n = 60000;
    for (std::uint32_t r = 1; r <= n; ++r) j_.push_back({static_cast<std::uint16_t>(r), "", 1, 0, 0, 0, 0, 161, 15, 0, 0, 0, ""});
    if (!layered) {
        for (std::uint32_t r = 1; r < n; ++r) b_.push_back({static_cast<std::uint16_t>(r), static_cast<std::uint16_t>(r + 1)});
        return;
    }
    constexpr std::uint32_t width = 100;
    for (std::uint32_t r = width + 1; r <= n; ++r) {
        const std::uint32_t row_start = ((r - 1) / width - 1) * width + 1;
        for (std::uint32_t k = 0; k < 2; ++k)
            b_.push_back({static_cast<std::uint16_t>(row_start + (r + k) % width), static_cast<std::uint16_t>(r)});
    }
}

// No Object above holds a cluster code, so every walk goes through all the ancestors.
void BM_relayout_walk(benchmark::State& state) {
    follow_up_document(state.range(0) != 0);
    int layouts = 0;
    hooks::shell.layout_cluster_tree = [&layouts](std::uint16_t, int, std::uint16_t) { ++layouts; };
    for (auto _ : state) relayout_cluster_of_object(60000);
    state.counters["links"] = static_cast<double>(b_.size());
    state.counters["walked"] = static_cast<double>(traversed_.size());
    state.counters["found"] = layouts > 0 ? 1 : 0;
    hooks::shell = {};
    traversed_.clear();
    clear_document_tables();
}

}  // namespace

BENCHMARK(BM_move_step)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_undo_move_step)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_move_one_and_repaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_relayout_walk)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
