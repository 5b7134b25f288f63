// An Object of a level shown behind the current one is found where it is seen: its pixels
// under the mapping it was drawn with, read back through the view's current mapping.
#include <gtest/gtest.h>

#include "platform/gui/draw.h"
#include "platform/gui/windows.h"
#include "render/object_rects.h"
#include "shell/state/state_tables.h"
#include "support/diagram_support.h"
#include "viewport/drawn_rects.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

class ObjectRectOfView : public testing::Test {
protected:
    window_id view = no_window;

    void SetUp() override {
        reset();
        view = testing_support::hidden_view_window(500, 400);
    }
    void TearDown() override {
        gui::destroy_window(view);
        gui::process_pending_events();
        reset();
    }
    static void reset() {
        clear_state_tables();
        objrect_.clear();
        reset_view_state();
    }
};

TEST_F(ObjectRectOfView, LowerLevelIsFoundWhereItIsSeen) {
    gui::draw_context dc = gui::draw_context::for_window(view);
    dc.set_map_mode(gui::map_mode::anisotropic);
    // A level behind the current one: drawn at half size round the middle of the view.
    ASSERT_TRUE(dc.set_mapping({{0, 0}, {4, 4}, {250, 200}, {1, -1}}));
    const rect behind{-100, 80, 100, -40};
    const rect current{-100, 80, 100, -40};
    record_object_rect(dc, 1, 0, 3, behind, 1, 1, no_shadow);
    record_object_rect(dc, 2, 0, 1, current, 1, 1, no_shadow);
    ASSERT_EQ(get_cached_object_rect(view, 1)->device, (rect{225, 180, 275, 210}));

    // The current level's mapping: one unit a pixel, origin 50 pixels further right.
    ASSERT_TRUE(dc.set_mapping({{0, 0}, {1, 1}, {300, 200}, {1, -1}}));
    EXPECT_EQ(get_object_rect(1), (rect{-75, 20, -25, -10}));
    EXPECT_EQ(get_object_rect(2), current);  // an Object of the current level keeps its rectangle
}

}  // namespace
}  // namespace mdr
