// The mouse capture of a pending Create Parent or Child on a real view window: a refused
// creation gives the mouse back with the pick, a made one keeps it for the new Object's box.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "document/hooks.h"
#include "document/view_commands.h"
#include "editing/drag/finish_drag.h"
#include "editing/marking/hit_test.h"
#include "editing/undo/undo.h"
#include "platform/gui/windows.h"
#include "shell/state/state_tables.h"
#include "support/edit_fixture.h"
#include "support/rows.h"
#include "viewport/drag_state.h"

namespace mdr {
namespace {

// Runs finish_drag against a real frame window, so that gui::mouse_capture shows who holds the
// mouse after a left release on empty ground. Each test queues a row in create_obj_later_, which
// the release turns into a call of the create_object_at hook. That hook, set here, refuses or
// makes Object 9 according to the refuse flag.
class PickCapture : public testing_support::edit_fixture {
protected:
    window_id view = no_window;
    bool refuse = false;

    void SetUp() override {
        edit_fixture::SetUp();
        gui::window_spec desc;
        desc.kind = gui::window_kind::frame;
        desc.rect = {0, 0, 300, 200};
        view = gui::create_window(desc);
        view_inst_.push_back({view});
        // A fixed cursor and an unchanged mapping keep document coordinates equal to the 10, 10
        // that release_on_void passes.
        hooks::document.view_cursor_position = [] { return std::optional<view_point>{{10, 10}}; };
        hooks::document.view_device_to_document = [](view_point p) { return std::optional<view_point>{p}; };
        hooks::document.create_object_at = [this](const std::string&, std::int32_t x, std::int32_t y, const std::string&,
                                                  int) -> std::optional<std::uint16_t> {
            // Read at call time through this, so a test may set refuse after SetUp. Refusing comes
            // before marks, undo or tables are touched.
            if (refuse) return std::nullopt;
            clear_marks();
            edit_command(edit_code::begin_change);
            j_.push_back(testing_support::object_at(9, 1, x, y));
            return std::uint16_t{9};
        };
    }
    void TearDown() override {
        // A test may end with the view still capturing, so the mouse is freed before its window
        // goes.
        gui::release_mouse();
        gui::destroy_window(view);
        gui::process_pending_events();
        edit_fixture::TearDown();
    }
    bool release_on_void() { return finish_drag({hover::void_area, 0, mouse_button::left, 0, 0, 10, 10}); }
};

TEST_F(PickCapture, ARefusedParentGivesTheMouseBack) {
    refuse = true;
    create_obj_later_.push_back({"Create Parent or Child: 10898"});
    // Captured by hand, so that no_window afterwards proves the release gave it back.
    gui::capture_mouse(view);
    EXPECT_FALSE(release_on_void());
    EXPECT_EQ(gui::mouse_capture(), no_window);
    EXPECT_TRUE(create_obj_later_.empty());
}

TEST_F(PickCapture, AMadeChildKeepsTheMouseForItsTextBox) {
    create_obj_later_.push_back({"Create Parent or Child: 10899"});
    // This test captures nothing itself, so the capture expected next must come from the release.
    EXPECT_TRUE(release_on_void());
    EXPECT_EQ(gui::mouse_capture(), view);
    EXPECT_NE(get_object(9), std::nullopt);
}

}  // namespace
}  // namespace mdr
