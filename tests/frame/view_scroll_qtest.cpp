// A scroll step that moves the view's picture shows exactly what a full repaint shows, after
// one step and after several, at a zoom whose pixels are not whole document units; where
// lower levels move at their own rate the whole view is painted instead. And skipping the
// Objects outside the area to paint changes no pixel and no recorded rectangle.
#include "viewport/view_scroll.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "document/entities.h"
#include "document/entity_codes.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "document/slot_fonts.h"
#include "entities/link_services.h"
#include "platform/gui/draw.h"
#include "platform/gui/menus.h"
#include "platform/gui/windows.h"
#include "shell/state/change_marks.h"
#include "shell/state/state_tables.h"
#include "support/after_event.h"
#include "support/diagram_support.h"
#include "support/painting_view_fixture.h"
#include "support/reset_hooks.h"
#include "support/rows.h"
#include "view/object_culling.h"
#include "view/painter.h"
#include "view/view_keys.h"
#include "view/view_window.h"
#include "viewport/drawn_rects.h"
#include "viewport/invalidation.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

using testing_support::link_between;
using testing_support::object_at;
using testing_support::shape_on;

constexpr int view_width = 500;
constexpr int view_height = 380;

// Objects of several shapes and label lengths on a grid wider than the view, Links between
// neighbours and a few Shapes, so that every scroll step uncovers and hides some of each.
void make_diagram() {
    const int shapes[] = {160, 161, 162, 163, 164, 166, 172, 175, 183, 186};
    std::uint16_t ref = 1;
    for (int gy = -5; gy <= 5; ++gy)
        for (int gx = -6; gx <= 6; ++gx, ++ref) {
            j_.push_back(object_at(ref, 1, gx * 310 + gy * 17, gy * 290)
                             .with_id(std::string(static_cast<std::size_t>(1 + ref % 9), 'W') + std::to_string(ref))
                             .with_shape(shapes[ref % 10])
                             .with_colour(ref % 16));
            if (gx > -6) b_.push_back(link_between(static_cast<std::uint16_t>(ref - 1), ref).with_label("to"));
        }
    s_.push_back(shape_on(1, 3, 1, {-900, 600, -300, 100}));
    s_.push_back(shape_on(2, 1, 1, {200, -100, 1200, -700}));
    update_level_range();
    rebuild_slot_fonts();
}

std::vector<gui::colour> pixels_of(window_id w) { return testing_support::window_pixels(w); }

// What the view shows now against what a full repaint of the same state shows.
void expect_same_as_full_repaint(window_id view) {
    gui::process_pending_events();
    const std::vector<gui::colour> shifted = pixels_of(view);
    redraw_view();
    gui::process_pending_events();
    const std::vector<gui::colour> full = pixels_of(view);
    ASSERT_EQ(shifted.size(), full.size());
    int differ = 0;
    for (std::size_t i = 0; i < full.size(); ++i) differ += shifted[i] != full[i] ? 1 : 0;
    EXPECT_EQ(differ, 0);
}

class view_scroll_test : public testing_support::painting_view_test {
protected:
    view_scroll_test() : painting_view_test(view_width, view_height, make_diagram) {}
    void expect_same_as_full_repaint() { mdr::expect_same_as_full_repaint(view); }
};

struct scroll_case {
    const char* name;
    int zoom;
    std::vector<std::pair<int, int>> steps;  // (target, code) of change_view_state
};

const scroll_case scroll_cases[] = {
    {"one line down", 100, {{view_target_scroll_y, 2}}},
    {"several ways", 100,
     {{view_target_scroll_y, 2}, {view_target_scroll_x, 2}, {view_target_scroll_x, 2}, {view_target_scroll_y, 1},
      {view_target_scroll_x, 21}}},
    {"a page", 100, {{view_target_scroll_y, 4}}},
    {"zoom 137", 137, {{view_target_scroll_y, 2}, {view_target_scroll_x, 1}, {view_target_scroll_y, 20}}},
    {"zoom 23", 23, {{view_target_scroll_x, 2}, {view_target_scroll_y, 1}}},
};

TEST_F(view_scroll_test, moved_picture_matches_full_repaint) {
    for (const scroll_case& c : scroll_cases) {
        SCOPED_TRACE(c.name);
        reset_view_state();
        change_view_state(view_target_zoom, view_code::set, c.zoom);
        redraw_view();
        gui::process_pending_events();
        for (auto [target, code] : c.steps) {
            const view_pos_row before = get_view_state();
            ASSERT_TRUE(change_view_state(target, code, 0));
            EXPECT_TRUE(view_picture_shift(before, get_view_state(), view_width, view_height));
            // Only a strip is left to paint: the rest was moved.
            const gui::screen_rect due = gui::pending_update_rect(view);
            if (move_picture_on_scroll) { EXPECT_TRUE(due.width() < view_width || due.height() < view_height); }
            gui::process_pending_events();
        }
        expect_same_as_full_repaint();
    }
}

TEST_F(view_scroll_test, lower_levels_at_an_offset_repaint_the_whole_view) {
    j_.push_back(object_at(900, 2, 100, 100).with_id("below"));
    update_level_range();
    set_para(para::lower_levels_shown, 2);
    set_para(para::lower_level_step, 20);
    set_para(para::hide_shadows, 1);
    redraw_view();
    gui::process_pending_events();
    ASSERT_GT(count_lower_levels_shown(), 0);
    ASSERT_TRUE(change_view_state(view_target_scroll_y, view_code::line_down, 0));
    testing_support::end_event();
    EXPECT_EQ(gui::pending_update_rect(view), (gui::screen_rect{0, 0, view_width, view_height}));
    expect_same_as_full_repaint();
}

// The pixels where the pictures of the view before and after the steps of c differ, over the
// part the two share; 0 when moving the first picture gives the second where they overlap.
int differing_overlap(window_id view, const scroll_case& c) {
    reset_view_state();
    change_view_state(view_target_zoom, view_code::set, c.zoom);
    const view_pos_row first = get_view_state();
    gui::draw_context a = gui::draw_context::for_window_picture(view, view_width, view_height);
    paint_diagram(1, a, 0, 0.0, 0.0);
    for (auto [target, code] : c.steps) change_view_state(target, code, 0);
    const std::optional<gui::point> move = view_picture_shift(first, get_view_state(), view_width, view_height);
    if (!move) return -1;
    gui::draw_context b = gui::draw_context::for_window_picture(view, view_width, view_height);
    paint_diagram(1, b, 0, 0.0, 0.0);
    int differ = 0;
    for (int y = std::max(0, move->y); y < std::min(view_height, view_height + move->y); ++y)
        for (int x = std::max(0, move->x); x < std::min(view_width, view_width + move->x); ++x)
            differ += a.device_pixel(x - move->x, y - move->y) != b.device_pixel(x, y) ? 1 : 0;
    return differ;
}

// Labels centred in a box they overflow, cut by the window's left edge at one position and
// drawn whole at the other, land on the same pixels.
TEST_F(view_scroll_test, pictures_of_two_scroll_positions_agree_where_they_overlap) {
    for (const scroll_case& c : {scroll_cases[1], scroll_cases[2], scroll_cases[4]}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(differing_overlap(view, c), 0);
    }
}

// A Link or an outline cut by the top edge at one position and drawn whole at the other puts
// every pixel where the moved picture has it.
TEST_F(view_scroll_test, lines_cut_by_the_window_edge_agree_too) {
    for (const scroll_case& c : {scroll_cases[0], scroll_cases[3]}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(differing_overlap(view, c), 0);
    }
}

// The rows the painter recorded, in their order.
std::vector<std::tuple<int, int, int, int, int, int>> recorded_rows() {
    std::vector<std::tuple<int, int, int, int, int, int>> out;
    for (const object_rect_row& r : objrect_) out.emplace_back(r.ref, r.level, r.r.left, r.r.top, r.r.right, r.r.bottom);
    return out;
}

TEST_F(view_scroll_test, skipping_objects_outside_changes_no_pixel_nor_rectangle) {
    // Objects just outside the view whose labels or bodies reach into it.
    object_row big = object_at(950, 1, 0, 1050).with_id(std::string(60, 'M')).with_shape(160);
    big.size = 25;
    j_.push_back(big);
    j_.push_back(object_at(951, 1, -1330, 0).with_id("edge").with_shape(162));
    const int zooms[] = {100, 61};
    for (int zoom : zooms) {
        SCOPED_TRACE(zoom);
        reset_view_state();
        change_view_state(view_target_zoom, view_code::set, zoom);
        for (int step = 0; step < 3; ++step) {
            forget_object_culling();
            gui::draw_context cold = gui::draw_context::for_window_picture(view, view_width, view_height);
            paint_diagram(1, cold, 0, 0.0, 0.0);
            const auto cold_rows = recorded_rows();
            gui::draw_context warm = gui::draw_context::for_window_picture(view, view_width, view_height);
            paint_diagram(1, warm, 0, 0.0, 0.0);
            EXPECT_EQ(cold_rows, recorded_rows());
            for (int y = 0; y < view_height; y += 1)
                for (int x = 0; x < view_width; ++x)
                    ASSERT_EQ(cold.device_pixel(x, y), warm.device_pixel(x, y)) << x << "," << y;
            // The next round paints warm what the last one learnt at another position.
            change_view_state(view_target_scroll_y, view_code::page_up, 0);
            change_view_state(view_target_scroll_x, view_code::page_down, 0);
        }
    }
}

// The forms whose pixels the painter steps itself, or draws in pieces small enough that the
// toolkit's clip does not move them: the large arcs and curves the toolkit strokes whole,
// and thick pens, may put a pixel or two aside where the strip cuts them.
const std::uint32_t cut_exact_forms[] = {link_form::straight, link_form::v_h,        link_form::h_v,
                                         link_form::v_h_v,    link_form::h_v_h,      link_form::tapered,
                                         link_form::double_line, link_form::slope_horz, link_form::horz_slope,
                                         link_form::spiral,   link_form::sawtooth,
                                         link_form::tapered_alt};

// Objects on a ring far beyond the view, each linked to the one across the ring and to one a
// third of the way round, in each of those forms, some labelled: each Link runs across the
// view, far longer than the strip a step uncovers.
void make_long_link_diagram() {
    constexpr int ring = 32;
    for (int i = 0; i < ring; ++i) {
        const double a = 2 * 3.14159265358979 * i / ring;
        j_.push_back(object_at(static_cast<std::uint16_t>(i + 1), 1, static_cast<int>(1500 * std::cos(a)),
                               static_cast<int>(1200 * std::sin(a)))
                         .with_id("R" + std::to_string(i)));
    }
    constexpr std::size_t forms = std::size(cut_exact_forms);
    for (int i = 0; i < ring; ++i) {
        const auto from = static_cast<std::uint16_t>(i + 1);
        for (const int across : {ring / 2, ring / 3}) {
            const auto to = static_cast<std::uint16_t>((i + across) % ring + 1);
            if (b_.find(by_key, link_key(from, to)) || b_.find(by_key, link_key(to, from))) continue;
            link_row l = link_between(from, to).with_style(cut_exact_forms[static_cast<std::size_t>(i + across) % forms] * 256);
            if (i % 3 == 0) l.label = "across " + std::to_string(i);
            b_.push_back(l);
        }
    }
    update_level_range();
    rebuild_slot_fonts();
}

class long_link_scroll_test : public testing_support::painting_view_test {
protected:
    long_link_scroll_test() : painting_view_test(view_width, view_height, make_long_link_diagram) {}
    void press(int key) {
        gui::event e;
        e.kind = gui::event_kind::keydown;
        e.key = key;
        view_keydown(view, e);
        testing_support::end_event();
    }
};

// Arrow keys that move the picture, runs of them each way and sideways, with the teeth,
// spirals and corners of the Links crossing each strip uncovered drawn only where they pass:
// the view shows what a full repaint shows, at a zoom of whole units per pixel and at one
// that is not.
TEST_F(long_link_scroll_test, arrow_keys_show_what_a_full_repaint_shows) {
    const std::vector<int> runs[] = {
        std::vector<int>(7, gui::vk::down),
        std::vector<int>(3, gui::vk::up),
        {gui::vk::right, gui::vk::down, gui::vk::left, gui::vk::left},
        std::vector<int>(9, gui::vk::up),
    };
    for (const int zoom : {100, 61}) {
        reset_view_state();
        change_view_state(view_target_zoom, view_code::set, zoom);
        redraw_view();
        gui::process_pending_events();
        for (std::size_t r = 0; r < std::size(runs); ++r) {
            SCOPED_TRACE("zoom " + std::to_string(zoom) + ", run " + std::to_string(r));
            for (const int key : runs[r]) {
                press(key);
                gui::process_pending_events();
            }
            expect_same_as_full_repaint(view);
        }
    }
}

}  // namespace
}  // namespace mdr
