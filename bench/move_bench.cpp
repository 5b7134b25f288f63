// Moving 1,000 and 10,000 marked Objects of a generated 60,000-Object document (as many
// Links) inside their undo step, and its Undo, on a view that has painted them, so the
// repaint of the moved area and of their Links is paid as the program pays it; a big move as
// the user waits for it (the drop, Undo and Redo of 10,000 and 60,000 Objects, each with the
// paint it causes); and the upward walk of a moved Object's follow-ups over a 60,000-Object
// chain and a layered graph.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "bench/generate_document.h"
#include "bench/painted_view.h"
#include "document/entities.h"
#include "document/hooks.h"
#include "document/points.h"
#include "document/record_utils.h"
#include "document/records.h"
#include "document/slot_fonts.h"
#include "editing/drag/move_marked.h"
#include "editing/undo/undo.h"
#include "editing/undo/undo_commands.h"
#include "entities/cluster_layout.h"
#include "entities/move_follow_ups.h"
#include "platform/gui/windows.h"
#include "shell/hooks.h"
#include "shell/state/hover_codes.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"
#include "viewport/drag_state.h"
#include "viewport/drawn_rects.h"
#include "viewport/hooks.h"
#include "viewport/invalidation.h"
#include "viewport/view_state.h"

namespace {

using namespace mdr;

// live: the view paints through its own handler (see open_live_view).
struct painted_view {
    window_id view = no_window;
    explicit painted_view(std::uint32_t objects, bool live = false) {
        clear_undo_tables();
        clear_state_tables();
        clear_document_tables();
        bench::generate_document(objects);
        update_level_range();
        reset_view_state();
        rebuild_slot_fonts();
        view = live ? bench::open_live_view() : bench::open_painted_view();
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
    painted_view v(60000, true);
    const window_id view = v.view;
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
}

// ---------------------------------------------------------------- A big move as the user waits

// The first n Objects of the document marked and a drawn one of them held by a move drag,
// its mouse 400 units right of and above the press: releasing it is the drop.
struct big_move {
    painted_view v{60000, true};
    drag_row drag;

    explicit big_move(std::int64_t n) {
        // The clusters are laid out again after the step, as in the program.
        register_cluster_layouts();
        mark_first_objects(n);
        for (const marked_ref_row& m : marked_obj_)
            if (const std::optional<rect> r = get_object_rect(m.ref)) {
                drag.mode = drag_mode::move_objects;
                drag.sub = hover::object_band;
                drag.ref = m.ref;
                drag.aux = 1;
                drag.start1 = r->left, drag.start2 = r->top, drag.start3 = r->right, drag.start4 = r->bottom;
                drag.cur1 = r->left + 400, drag.cur2 = r->top + 400;
                drag.cur3 = r->right + 400, drag.cur4 = r->bottom + 400;
                break;
            }
    }
    ~big_move() {
        hooks::document = {};
        hooks::view = {};
    }
    // The release in the view, then the paint it asked for.
    void drop() {
        begin_drag(drag);
        gui::event up;
        up.kind = gui::event_kind::mouseup;
        up.button = mouse_button::left;
        up.x = 800;
        up.y = 500;
        gui::send_event(v.view, up);
        gui::process_pending_events();
    }
    static void undo() {
        undo_menu_command();
        gui::process_pending_events();
    }
    static void redo() {
        redo_menu_command();
        gui::process_pending_events();
    }
};

// The goal for a step of n entities: 200 ms for 10,000, in proportion for more.
void label_goal(benchmark::State& state) {
    const std::int64_t n = state.range(0);
    state.SetLabel("goal<=" + std::to_string(n / 50) + "ms");
    state.counters["marked"] = static_cast<double>(marked_obj_.size());
    state.counters["links"] = static_cast<double>(b_.size());
}

void BM_drop_big_move(benchmark::State& state) {
    big_move m(state.range(0));
    for (auto _ : state) {
        m.drop();
        state.PauseTiming();
        big_move::undo();
        state.ResumeTiming();
    }
    label_goal(state);
}

void BM_undo_big_move(benchmark::State& state) {
    big_move m(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        m.drop();
        state.ResumeTiming();
        big_move::undo();
    }
    label_goal(state);
}

void BM_redo_big_move(benchmark::State& state) {
    big_move m(state.range(0));
    m.drop();
    for (auto _ : state) {
        state.PauseTiming();
        big_move::undo();
        state.ResumeTiming();
        big_move::redo();
    }
    label_goal(state);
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
BENCHMARK(BM_drop_big_move)->Arg(10000)->Arg(60000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_undo_big_move)->Arg(10000)->Arg(60000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_redo_big_move)->Arg(10000)->Arg(60000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_relayout_walk)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
