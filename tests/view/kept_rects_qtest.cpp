// A paint that repeats the last one keeps the Object rectangles that paint left instead of
// recording them again: it shows what a full paint shows, leaves the same rows in the same
// order, and its Links across levels still find only the Objects of the levels painted
// before them. After a change the rows are recorded again; after arrow keys that moved the
// picture they are kept, moved with it, and the hit test finds what it finds after a full paint.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "document/entities.h"
#include "document/level_masks.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/slot_fonts.h"
#include "editing/marking/hit_test.h"
#include "platform/gui/menus.h"
#include "platform/gui/windows.h"
#include "shell/state/state_tables.h"
#include "support/diagram_support.h"
#include "support/painting_view_fixture.h"
#include "support/rows.h"
#include "view/link_culling.h"
#include "view/object_culling.h"
#include "view/view_window.h"
#include "viewport/drawn_rects.h"
#include "viewport/invalidation.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

using testing_support::link_between;
using testing_support::object_at;

constexpr int view_width = 480;
constexpr int view_height = 360;
const gui::screen_rect middle{180, 120, 300, 240};

// Objects on levels 1 to 3, the current level and two shown below it, a 5 × 5 grid on each,
// shifted per level; Links of several forms between the levels and within them, many across
// the middle, where Object 13 of level 1 sits. Without shadows, so that the paints cull.
void make_levels() {
    std::uint16_t ref = 1;
    for (int level = 1; level <= 3; ++level)
        for (int gy = -2; gy <= 2; ++gy)
            for (int gx = -2; gx <= 2; ++gx, ++ref)
                j_.push_back(object_at(ref, level, gx * 380 + level * 70, gy * 300 - level * 50)
                                 .with_id("L" + std::to_string(level) + " " + std::to_string(ref))
                                 .with_colour(ref % 16));
    for (std::uint16_t a = 1; a <= 25; ++a) {
        const auto deep = static_cast<std::uint16_t>(76 - a);  // level 3, across the middle
        b_.push_back(link_between(a, deep).with_style(static_cast<std::uint32_t>(a % 9) * 256));
        if (a % 2 == 1) b_.push_back(link_between(static_cast<std::uint16_t>(a + 25), deep));
    }
    b_.push_back(link_between(13, 7).with_label("within level 1"));
    set_para(para::lower_levels_shown, 3);
    set_para(para::shadow_light, 1);
    update_level_range();
    rebuild_slot_fonts();
}

using rect_rows = std::vector<std::tuple<int, int, int, int, int, int, int, int, int, int, int>>;
// Every row in table order: the order is what the hit test reads as top to bottom.
rect_rows object_rects() {
    rect_rows out;
    for (const object_rect_row& r : objrect_) {
        const rect device = drawn_device_rect(r);
        out.emplace_back(r.ref, r.level, r.r.left, r.r.top, r.r.right, r.r.bottom, device.left, device.top,
                         device.right, device.bottom, r.on_view_level);
    }
    return out;
}

class kept_rects_test : public testing_support::painting_view_test {
protected:
    kept_rects_test() : painting_view_test(view_width, view_height, make_levels) {}

    void paint(const gui::screen_rect& area) {
        gui::invalidate(view, area);
        gui::process_pending_events();
    }

    // The middle alone, then the whole view by a paint that learnt nothing: the pixels of the
    // middle and the rows must agree. Answers whether the small paint left objrect_ untouched.
    bool expect_middle_as_full_paint() {
        const std::uint64_t before = objrect_.changes();
        paint(middle);
        const bool kept = objrect_.changes() == before;
        const std::vector<gui::colour> small = testing_support::window_pixels(view);
        const rect_rows small_rows = object_rects();
        forget_object_culling();
        forget_link_culling();
        redraw_view();
        gui::process_pending_events();
        const std::vector<gui::colour> full = testing_support::window_pixels(view);
        EXPECT_EQ(small.size(), full.size());
        int differ = 0;
        for (int y = middle.top; y < middle.bottom; ++y)
            for (int x = middle.left; x < middle.right; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * view_width + static_cast<std::size_t>(x);
                differ += i < small.size() && i < full.size() && small[i] != full[i] ? 1 : 0;
            }
        EXPECT_EQ(differ, 0);
        EXPECT_EQ(small_rows, object_rects());
        return kept;
    }
};

struct change_case {
    const char* name;
    std::function<void()> change;
    bool kept;  // the small paint after the change keeps the rows
};

const change_case changes[] = {
    {"nothing", [] {}, true},
    {"an Object of level 1 moved into the middle",
     [] { j_.update(j_.find_first(by_key, std::uint16_t{1}), [](object_row& o) { o.x = 40, o.y = -20; }); }, false},
    {"an Object of level 3 marked", [] { marked_obj_.push_back({70}); }, false},
    {"level 2 hidden", [] { toggle_hidden_level(2); }, false},
    {"the view scrolled", [] { change_view_state(view_target_scroll_y, view_code::line_down, 0); }, true},
};

TEST_F(kept_rects_test, a_small_paint_after_each_change_matches_a_full_one) {
    change_view_state(view_target_level, view_code::set, 1);
    for (const change_case& c : changes) {
        SCOPED_TRACE(c.name);
        // A full paint learns, a small one repeats it; then the change, and the middle alone.
        redraw_view();
        gui::process_pending_events();
        paint({0, 0, 10, 10});
        c.change();
        EXPECT_EQ(expect_middle_as_full_paint(), c.kept);
        // Once more with nothing changed since the full paint: the middle keeps the rows.
        EXPECT_TRUE(expect_middle_as_full_paint());
    }
}

// What the hit test answers on a lattice of the view's pixels, current level 1.
std::vector<hover_result> hits() {
    std::vector<hover_result> out;
    for (int y = 3; y < view_height; y += 9)
        for (int x = 3; x < view_width; x += 9) {
            const std::optional<gui::point> doc = view_device_to_document({x, y});
            out.push_back(doc ? classify_point(doc->x, doc->y, 1, {x, y}) : hover_result{});
        }
    return out;
}

// Arrow keys move the picture and paint the strips they uncover, one step or several after a
// paint that learnt: the steps keep the rows (no Object is recorded again), and the whole
// view, the rows and the hit test's answers are those of a full paint that learnt nothing.
TEST_F(kept_rects_test, arrow_keys_keep_the_rows_moved_and_hit_as_a_full_paint) {
    change_view_state(view_target_level, view_code::set, 1);
    const int keys[] = {gui::vk::down, gui::vk::right, gui::vk::down, gui::vk::left, gui::vk::up, gui::vk::left};
    for (std::size_t steps = 1; steps <= std::size(keys); ++steps) {
        SCOPED_TRACE(steps);
        forget_object_culling();
        forget_link_culling();
        redraw_view();
        gui::process_pending_events();
        const std::uint64_t rows_before = objrect_.changes();
        for (std::size_t i = 0; i < steps; ++i) {
            const view_pos_row before = get_view_state();
            gui::event key;
            key.kind = gui::event_kind::keydown;
            key.key = keys[i];
            win_view_eh(view, key);
            gui::process_pending_events();
            ASSERT_NE(get_view_state(), before);
        }
        EXPECT_EQ(objrect_.changes(), rows_before);
        const std::vector<gui::colour> stepped = testing_support::window_pixels(view);
        const rect_rows stepped_rows = object_rects();
        const std::vector<hover_result> stepped_hits = hits();

        forget_object_culling();
        forget_link_culling();
        redraw_view();
        gui::process_pending_events();
        EXPECT_EQ(stepped, testing_support::window_pixels(view));
        EXPECT_EQ(stepped_rows, object_rects());
        EXPECT_EQ(stepped_hits, hits());
    }
}

}  // namespace
}  // namespace mdr
