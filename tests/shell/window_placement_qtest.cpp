// A child window pulled back inside its parent: small overhangs at the right and bottom are
// taken back, large ones stay; the window keeps right of the open Sequencer column and 30
// pixels below the top, or at (0, 0) at least when the parent is too small for that.
#include "shell/ui/window_placement.h"

#include <gtest/gtest.h>

#include "platform/gui/windows.h"
#include "shell/hooks.h"
#include "support/reset_hooks.h"

namespace mdr {
namespace {

struct placement_case {
    const char* name;
    int column;
    gui::screen_rect parent_client;  // from (0, 0)
    gui::screen_rect before, after;
};

class KeepInsideParent : public testing::TestWithParam<placement_case> {};

TEST_P(KeepInsideParent, Moves) {
    const placement_case& c = GetParam();
    testing_support::reset_all_hooks();
    hooks::shell.sequencer_panel_width = [&c] { return c.column; };
    const window_id frame =
        gui::create_window({gui::window_kind::frame, no_window, "f", {0, 0, 1000, 800}, false, false, {}});
    // A child parent: its client area is exactly the rectangle asked for.
    const window_id parent = gui::create_window({gui::window_kind::child, frame, "p", c.parent_client, false, true, {}});
    const window_id w = gui::create_window({gui::window_kind::child, parent, "w", c.before, false, true, {}});
    keep_window_inside_parent(w);
    EXPECT_EQ(gui::outer_rect(w), c.after) << c.name;
    gui::destroy_window(frame);
    testing_support::reset_all_hooks();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeepInsideParent,
    testing::Values(placement_case{"inside stays", 0, {0, 0, 800, 600}, {50, 50, 250, 200}, {50, 50, 250, 200}},
                    placement_case{"top margin", 0, {0, 0, 800, 600}, {3, 22, 203, 172}, {3, 30, 203, 180}},
                    placement_case{"right of column", 130, {0, 0, 800, 600}, {3, 40, 203, 190}, {130, 40, 330, 190}},
                    placement_case{"small overhang back", 0, {0, 0, 800, 600}, {650, 500, 850, 650}, {600, 450, 800, 600}},
                    placement_case{"large overhang stays", 0, {0, 0, 800, 600}, {700, 100, 900, 250}, {700, 100, 900, 250}},
                    placement_case{"too small for the margins", 0, {0, 0, 300, 170}, {0, 10, 200, 160}, {0, 10, 200, 160}}));

}  // namespace
}  // namespace mdr
