// The frame starts as the program does: its children come up in order, the docking area
// is at least 130 pixels wide, and closing saves the settings unless the user cancels.
#include "frame/frame.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/gui/windows.h"
#include "shell/frame_services.h"
#include "shell/hooks.h"
#include "shell/menu_tags.h"
#include "shell/settings.h"
#include "shell/state_tables.h"
#include "support/private_settings_folder.h"
#include "support/reset_hooks.h"

namespace mdr {
namespace {

class FrameWindow : public testing::Test {
protected:
    testing_support::private_settings_folder settings{"frame-window"};
    window_id frame = no_window;

    void SetUp() override {
        clear_state_tables();
        testing_support::reset_all_hooks();
        frame_command_line.clear();
    }
    void TearDown() override {
        if (gui::is_window(frame)) gui::destroy_window(frame);
        gui::process_pending_events();
        testing_support::reset_all_hooks();
        clear_state_tables();
        testing_support::reset_all_hooks();
    }
    void start() {
        gui::window_spec desc;
        desc.kind = gui::window_kind::frame;
        desc.title = "Mindara Zizi Zadiruvez";
        desc.rect = {0, 0, 800, 600};
        desc.on_event = task_win_eh;
        frame = gui::create_window(desc);
        gui::process_pending_events();
    }
    gui::result close_request() {
        gui::event e;
        e.kind = gui::event_kind::closerequest;
        return gui::send_event(frame, e);
    }
};

TEST_F(FrameWindow, StartsWithItsChildrenAndAWideEnoughDockingArea) {
    regi_set_int("Window", 5, 20);
    start();
    ASSERT_TRUE(gui::is_window(frame));
    EXPECT_EQ(only_window(main_inst_), frame);
    EXPECT_TRUE(only_window(status_inst_));
    EXPECT_TRUE(only_window(tbar_inst_));
    ASSERT_TRUE(only_window(view_inst_));
    EXPECT_EQ(regi_get_int("Window", 5), 130);
    EXPECT_EQ(gui::outer_rect(*only_window(view_inst_)).left, 130);
}

TEST_F(FrameWindow, FailingStartUpDestroysTheFrame) {
    hooks::shell.create_view_window = [](window_id) {};  // no view comes up
    start();
    EXPECT_FALSE(gui::is_window(frame));
}

TEST_F(FrameWindow, CancelKeepsTheProgramOpenWithoutSavingSettings) {
    start();
    hooks::shell.ask_save_changes = [] { return 3; };
    regi_set_int("Window", 5, 250);
    EXPECT_EQ(close_request(), 0);
    EXPECT_TRUE(gui::is_window(frame));
}

TEST_F(FrameWindow, AFailedSaveKeepsTheFrameOpen) {
    start();
    bool saved = false;
    add_command_rule(menu_tag::save, [&](int) {
        saved = true;
        return true;  // the save ran but the document still has its changes
    });
    hooks::shell.ask_save_changes = [] { return 1; };
    hooks::shell.needs_save = [] { return true; };
    EXPECT_EQ(close_request(), 0);
    EXPECT_TRUE(saved);
    hooks::shell.needs_save = [] { return false; };
    EXPECT_EQ(close_request(), std::nullopt);  // saved: the frame may go
    clear_command_rules();
}

TEST_F(FrameWindow, ClosingSavesTheDockingWidth) {
    start();
    regi_set_int("Window", 5, 250);
    EXPECT_EQ(close_request(), std::nullopt);
    gui::destroy_window(frame);
    EXPECT_EQ(regi_get_int("Window", 5), 250);
    EXPECT_TRUE(view_inst_.empty());
}

}  // namespace
}  // namespace mdr
