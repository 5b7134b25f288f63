// A paint of part of the view that draws only the Links and Shapes it learnt meet that part
// shows what a paint that walks them all shows, and leaves the same label points, after each
// kind of change that moves what a Link or Shape covers: nothing stale is skipped.
#include "view/link_culling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "document/entities.h"
#include "document/entity_codes.h"
#include "document/points.h"
#include "document/record_bits.h"
#include "document/records.h"
#include "document/slot_fonts.h"
#include "platform/gui/draw.h"
#include "platform/gui/windows.h"
#include "shell/state/state_tables.h"
#include "support/diagram_support.h"
#include "support/painting_view_fixture.h"
#include "support/reset_hooks.h"
#include "support/rows.h"
#include "view/object_culling.h"
#include "view/painter.h"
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
// The part of the view each case paints: the middle, which the changes below cross.
const gui::screen_rect middle{200, 140, 300, 240};

// Objects on a 7 × 7 grid around the view and beyond it (Object r at column (r - 1) % 7 and
// row (r - 1) / 7, 500 and 420 units apart, the middle one at the origin), Links of every
// form from each odd Object to the one a row down and a column right, some labelled, and
// Shapes; the Link from 21 to 29 runs across the middle with its label there.
void make_diagram() {
    std::uint16_t ref = 1;
    for (int gy = -3; gy <= 3; ++gy)
        for (int gx = -3; gx <= 3; ++gx, ++ref)
            j_.push_back(object_at(ref, 1, gx * 500, gy * 420).with_id("O" + std::to_string(ref)).with_colour(ref % 16));
    for (std::uint16_t a = 1; a + 8 < ref; a += 2)
        b_.push_back(link_between(a, static_cast<std::uint16_t>(a + 8))
                         .with_style(static_cast<std::uint32_t>(a % 17) * 256)
                         .with_label(a % 3 == 0 ? "label " + std::to_string(a) : ""));
    s_.push_back(shape_on(1, 3, 1, {-900, 600, -300, 100}));
    s_.push_back(shape_on(2, 1, 1, {600, -100, 1200, -700}));
    update_level_range();
    rebuild_slot_fonts();
}

using label_rows = std::vector<std::tuple<int, int, int, int, int, int>>;
label_rows label_points() {
    label_rows out;
    for (const label_point_row& r : label_pt_) out.emplace_back(r.ref1, r.ref2, r.mid_x, r.mid_y, r.hot_x, r.hot_y);
    return out;
}

class link_culling_test : public testing_support::painting_view_test {
protected:
    link_culling_test() : painting_view_test(view_width, view_height, make_diagram) {}

    // Paints the middle alone, as a small change asks, then the whole view as a paint that
    // learnt nothing draws it: the pixels of the middle and the label points must agree.
    void expect_middle_as_full_paint() {
        gui::invalidate(view, middle);
        gui::process_pending_events();
        const std::vector<gui::colour> culled = testing_support::window_pixels(view);
        const label_rows culled_rows = label_points();
        forget_link_culling();
        redraw_view();
        gui::process_pending_events();
        const std::vector<gui::colour> full = testing_support::window_pixels(view);
        ASSERT_EQ(culled.size(), full.size());
        int differ = 0;
        for (int y = middle.top; y < middle.bottom; ++y)
            for (int x = middle.left; x < middle.right; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * view_width + static_cast<std::size_t>(x);
                differ += culled[i] != full[i] ? 1 : 0;
            }
        EXPECT_EQ(differ, 0);
        EXPECT_EQ(culled_rows, label_points());
    }
};

struct change_case {
    const char* name;
    std::function<void()> change;
};

void move_object(std::uint16_t ref, int x, int y) {
    j_.update(j_.find_first(by_key, ref), [&](object_row& o) {
        o.x = x;
        o.y = y;
    });
}

link_table::handle link_from(std::uint16_t ref1) {
    return b_.find_first_if([&](const link_row& l) { return l.ref1 == ref1; });
}

const change_case changes[] = {
    {"nothing", [] {}},
    // Object 1 sits at the far corner, linked to Object 9; moved to the other side of the
    // origin, its Link runs across the middle.
    {"an Object moved", [] { move_object(1, 1000, 840); }},
    {"the move undone", [] {
         move_object(1, 1000, 840);
         move_object(1, -1500, -1260);
     }},
    // The curve of the Bezier Link 31 to 39, far above and left, pulled through the middle.
    {"a Link's curve changed", [] {
         const auto h = link_from(31);
         ASSERT_NE(h, b_.npos);
         ASSERT_EQ(b_[h].shape_style / 256, static_cast<std::uint32_t>(link_form::bezier));
         attachment_row curve{link_key(31, 39), attach::link_curve, "", 0, 0, {}};
         for (std::int32_t v : {500, -630, 0, -1050})
             for (int k = 0; k < 4; ++k) curve.data.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
         set_binary_record(std::move(curve));
     }},
    {"a Link's label changed", [] {
         b_.update(link_from(21), [](link_row& l) { l.label = std::string(40, 'W'); });
     }},
    {"a Link marked", [] { marked_link_.push_back({21, 29}); }},
    {"a Shape moved", [] {
         s_.update(s_.first(), [](shape_row& s) {
             s.left = -20;
             s.top = 60;
             s.right = 40;
             s.bottom = -60;
         });
     }},
    // A paint into an image between two of the view's neither uses nor spoils what they learnt.
    {"an image painted", [] {
         gui::draw_context image = gui::draw_context::for_image(120, 90);
         paint_diagram(1, image, 0, 0.0, 0.0);
     }},
    {"the view scrolled", [] { change_view_state(view_target_scroll_y, view_code::line_down, 0); }},
};

TEST_F(link_culling_test, a_culled_paint_after_each_change_matches_a_full_one) {
    for (const change_case& c : changes) {
        SCOPED_TRACE(c.name);
        // A full paint learns, a second one culls; then the change, and the middle alone.
        redraw_view();
        gui::process_pending_events();
        gui::invalidate(view, {0, 0, 10, 10});
        gui::process_pending_events();
        c.change();
        expect_middle_as_full_paint();
        // A second small paint after the first, with nothing changed between them.
        expect_middle_as_full_paint();
    }
}

// Long Links whose areas cover most of the view, each drawn only where one of its pieces
// meets the area to paint: a diagonal with a label, a spiral of many arcs the other way, a
// curve through the middle, a thick Link whose arrowheads end at an Object in the view, a
// sawtooth, and the arcs and curves whose boxes are far larger than what they draw: the
// other curve, a quarter arc, a Bezier and an organic curve, one of them thick.
// Objects 1 to 8 and 10 to 15 lie beyond the view's corners and sides; Object 9 inside it.
void make_long_links() {
    const int places[][2] = {{-1500, -1200}, {1500, 1200},  {-1500, 1200}, {1500, -1200}, {-1600, 60},
                             {1600, 90},     {-1500, -500}, {1400, -900},  {140, -110},   {-1450, 1100},
                             {1450, -1150},  {-1550, -300}, {1550, 400},   {-300, 1300},  {400, -1300}};
    for (std::uint16_t ref = 1; ref <= 15; ++ref)
        j_.push_back(object_at(ref, 1, places[ref - 1][0], places[ref - 1][1]).with_id("O" + std::to_string(ref)));
    b_.push_back(link_between(1, 2).with_label("a label on a long diagonal"));
    b_.push_back(link_between(3, 4).with_style(link_form::spiral * 256));
    link_row curve = link_between(5, 6).with_style(link_form::curve1 * 256).with_label("bent");
    curve.bits = 0x2;  // two heads
    b_.push_back(curve);
    link_row thick = link_between(7, 9);
    thick.bits = link_bits::thick | 0x2 | 0x10;
    b_.push_back(thick);
    b_.push_back(link_between(8, 9).with_style(link_form::sawtooth * 256));
    b_.push_back(link_between(10, 11).with_style(link_form::curve2 * 256));
    b_.push_back(link_between(12, 13).with_style(link_form::arc * 256));
    link_row bezier = link_between(14, 15).with_style(link_form::bezier * 256);
    bezier.bits = link_bits::thick | 0x1;
    b_.push_back(bezier);
    b_.push_back(link_between(13, 14).with_style(link_form::organic * 256));
    b_.push_back(link_between(11, 3).with_style(link_form::sawtooth * 256 + 2));  // dotted
    update_level_range();
    rebuild_slot_fonts();
}

class long_link_culling_test : public testing_support::painting_view_test {
protected:
    long_link_culling_test() : painting_view_test(view_width, view_height, make_long_links) {}
};

// The view in tiles of an odd size, so that their edges fall at every place along the
// Links: each tile painted alone after a paint that learnt, against the same pixels of one
// full paint, at two zooms (the second shows the Links whole).
TEST_F(long_link_culling_test, each_tile_painted_alone_matches_a_full_paint) {
    for (const int zoom : {100, 30}) {
        SCOPED_TRACE(zoom);
        change_view_state(view_target_zoom, view_code::set, zoom);
        forget_link_culling();
        redraw_view();
        gui::process_pending_events();
        const std::vector<gui::colour> full = testing_support::window_pixels(view);
        const label_rows full_rows = label_points();
        int tiles = 0, differ = 0;
        for (int top = 0; top < view_height; top += 29)
            for (int left = 0; left < view_width; left += 37, ++tiles) {
                const gui::screen_rect tile{left, top, std::min(left + 37, view_width), std::min(top + 29, view_height)};
                gui::invalidate(view, tile);
                gui::process_pending_events();
                const std::vector<gui::colour> culled = testing_support::window_pixels(view);
                for (int y = tile.top; y < tile.bottom; ++y)
                    for (int x = tile.left; x < tile.right; ++x) {
                        const std::size_t i = static_cast<std::size_t>(y) * view_width + static_cast<std::size_t>(x);
                        differ += culled[i] != full[i] ? 1 : 0;
                    }
            }
        EXPECT_EQ(differ, 0) << "over " << tiles << " tiles";
        EXPECT_EQ(label_points(), full_rows);
    }
}

}  // namespace
}  // namespace mdr
