// What a move repaints: the area the marked Objects reach and the Links at them, gathered
// into one update of the view; the Sequencer's temporary Links are left out.
#include <gtest/gtest.h>

#include "chrome/view_state.h"
#include "document/records.h"
#include "editing/move_marked.h"
#include "entities/link_services.h"
#include "entities/object_services.h"
#include "platform/gui/draw.h"
#include "platform/gui/windows.h"
#include "shell/selection.h"
#include "shell/state_tables.h"
#include "support/diagram_support.h"
#include "support/reset_hooks.h"
#include "support/rows.h"

namespace mdr {
namespace {

using gui::screen_rect;

class move_repaint : public testing::Test {
protected:
    window_id frame = no_window;
    window_id view = no_window;

    void SetUp() override {
        reset();
        frame = testing_support::frame_window(1000, 800);
        view = testing_support::child_window(frame, 400, 300);
        for (int i = 0; i < 20 && gui::pending_update_rect(view) != screen_rect{}; ++i) gui::process_pending_events();
        view_inst_.push_back({view});
        // Document (x, y) shows at pixel (200 + x, 150 - y).
        gui::draw_context dc = gui::draw_context::for_window(view);
        dc.set_map_mode(gui::map_mode::anisotropic);
        ASSERT_TRUE(dc.set_mapping({{0, 0}, {1, 1}, {200, 150}, {1, -1}}));
    }
    void TearDown() override {
        if (gui::is_window(frame)) gui::destroy_window(frame);
        gui::process_pending_events();
        reset();
    }
    static void reset() {
        clear_state_tables();
        label_pt_.clear();
        clear_document_tables();
        objrect_.clear();
        testing_support::reset_all_hooks();
        reset_view_state();
    }
    // Object 1 at (0, 0), drawn 20 units square, marked; Object 2 far away.
    void marked_object() {
        j_.push_back(testing_support::object_at(1, 1, 0, 0));
        j_.push_back(testing_support::object_at(2, 1, 5000, 5000));
        object_rect_row row;
        row.window = view;
        row.ref = 1;
        row.level = 1;
        row.r = {0, 20, 20, 0};
        add_object_rect(row);
        mark_object(1);
    }
};

TEST_F(move_repaint, MovedAreaAndLinksAreRepaintedAsOneArea) {
    marked_object();
    b_.push_back(testing_support::link_between(2, 1).with_style(0x1000));  // temporary: no repaint
    ASSERT_TRUE(move_marked_entities(10, 0));
    // The drawn square shifted by 10, 10 pixels around it.
    EXPECT_EQ(gui::pending_update_rect(view), (screen_rect{200, 120, 240, 160}));

    b_.push_back(testing_support::link_between(1, 2));
    ASSERT_TRUE(move_marked_entities(10, 0));
    // Now also 40 units around the Object's place (20, 0), reaching (-20, 40)-(60, -40).
    EXPECT_EQ(gui::pending_update_rect(view), (screen_rect{180, 110, 260, 190}));
}

}  // namespace
}  // namespace mdr
