// The subsystem list walked as the program walks it: each folder reads its settings at
// start and writes them at close through its own routines, a failed step ends the close's
// saving, and what the user left (the frame's place, the Sequencer, the dock mode) is
// there again at the next start.
#include "frame/subsystems.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chrome/toolbar_layout.h"
#include "document/records.h"
#include "entities/object_services.h"
#include "files/file_state.h"
#include "frame/frame.h"
#include "levels/sequencer_panel.h"
#include "platform/gui/message_box.h"
#include "platform/gui/windows.h"
#include "platform/registry/settings_file.h"
#include "shell/commands/menu_tags.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "support/private_settings_folder.h"
#include "support/program_fixture.h"
#include "textwin/window_manager.h"

namespace mdr {
namespace {

class Subsystems : public testing_support::program_fixture {
protected:
    testing_support::private_settings_folder folder{"subsystems"};

    // A window standing in for the frame at close, at a known place.
    window_id make_window(gui::screen_rect r) {
        gui::window_spec desc;
        desc.kind = gui::window_kind::frame;
        desc.rect = r;
        frame = gui::create_window(desc);
        gui::process_pending_events();
        return frame;
    }
    static std::vector<int> rect_list(const gui::screen_rect& r) { return {r.left, r.top, r.right, r.bottom}; }
    static std::vector<int> first_four(const std::vector<int>& list) {
        return list.size() < 4 ? list : std::vector<int>(list.begin(), list.begin() + 4);
    }
};

// Move and resize the frame, open the Sequencer, dock the text windows, quit and start
// again: all three are as they were.
TEST_F(Subsystems, TheNextStartFindsFrameSequencerAndDockModeAsLeft) {
    regi_set_list("Window", {20, 20, 620, 520, 130, 100, 0, 0});  // a frame that is not maximized
    ASSERT_NE(start(MDR_FIXTURES "/small.mdr"), no_window);
    gui::move_window(frame, {40, 30, 740, 530});
    settle();
    const gui::screen_rect placed = gui::outer_rect(frame);
    gui::event pick;
    pick.kind = gui::event_kind::menu;
    pick.tag = menu_tag::sequencer;
    gui::send_event(frame, pick);
    settle();
    ASSERT_TRUE(sequencer_panel_window());
    set_dock_mode(1);
    gui::script_answer(gui::answer_button(gui::box_answer::no));  // should it ask to save
    EXPECT_EQ(close_request(), std::nullopt);
    gui::destroy_window(frame);
    gui::process_pending_events();
    EXPECT_EQ(regi_get_int("Window", 8), 1);
    EXPECT_EQ(regi_get_int("Text", 8), 1);

    testing_support::reset_program_state();
    ASSERT_NE(start(MDR_FIXTURES "/small.mdr"), no_window);
    // The offscreen platform gives a new frame a few pixels of border on its right and
    // bottom; the place and size are the ones left.
    const gui::screen_rect again = gui::outer_rect(frame);
    EXPECT_EQ(again.left, placed.left);
    EXPECT_EQ(again.top, placed.top);
    EXPECT_NEAR(again.right, placed.right, 4);
    EXPECT_NEAR(again.bottom, placed.bottom, 4);
    EXPECT_TRUE(sequencer_panel_window());
    EXPECT_EQ(get_dock_mode(), 1);
}

// The menu defaults follow the screen the program runs on, not an assumed one.
TEST_F(Subsystems, MenuDefaultsFollowTheRealScreen) {
    ASSERT_NE(start(), no_window);
    EXPECT_EQ(regi_default("Menu"), regi_default("Menu", gui::screen_width()));
    EXPECT_EQ(regi_get_int("Menu", 10), gui::screen_width() >= 1024 ? 3 : 1);
}

TEST_F(Subsystems, StartHandsSettingsToTheirOwners) {
    set_toolbar_style(5);
    set_dock_mode(1);
    restore_subsystem_settings();
    EXPECT_EQ(get_toolbar_style(), regi_default_int("Menu", 1));
    EXPECT_EQ(get_dock_mode(), 0);
    EXPECT_EQ(read_setting("Text"), std::nullopt);  // nothing to change, nothing written

    regi_set_int("Menu", 1, 4);
    regi_set_list("Text", {0, 5, 0, 0, 0, 2, 1, 7, 0, 0});
    restore_subsystem_settings();
    EXPECT_EQ(get_toolbar_style(), 4);
    EXPECT_EQ(get_dock_mode(), 1);
    EXPECT_EQ(regi_get_list("Text"), (std::vector<int>{0, 1, 0, 0, 0, 2, 1, 7, 0, 0}));
}

// The user widened the docking area to 250 pixels; the close stores the narrow 130, and a
// narrower width as it is.
TEST_F(Subsystems, CloseStoresEachOwnersStateWithTheDockingWidthAtMost130) {
    const window_id w = make_window({10, 20, 810, 620});
    const std::vector<int> placed = rect_list(gui::outer_rect(w));
    set_toolbar_style(3);
    object_defaults_row d = object_defaults();
    d.action = 42;  // rich text
    set_object_defaults(d);
    set_dock_mode(1);
    regi_set_int("Window", 5, 250);
    save_subsystem_settings(w);
    std::vector<int> expected = placed;
    expected.insert(expected.end(), {130, 100, 0, 0});
    EXPECT_EQ(regi_get_list("Window"), expected);
    EXPECT_EQ(regi_get_int("Menu", 1), 3);
    EXPECT_EQ(regi_get_int("Text", 1), 1);
    EXPECT_EQ(regi_get_int("Text", 8), 1);

    d.action = 41;
    set_object_defaults(d);
    regi_set_list("Window", {1, 2, 3, 4, 90});  // short: later positions from the default
    save_subsystem_settings(w);
    expected = placed;
    expected.insert(expected.end(), {90, 100, 0, 0});
    EXPECT_EQ(regi_get_list("Window"), expected);
    EXPECT_EQ(regi_get_int("Text", 1), 0);
}

TEST_F(Subsystems, StepThatFailsEndsTheSave) {
    const window_id w = make_window({10, 20, 810, 620});
    set_toolbar_style(3);
    object_defaults_row d = object_defaults();
    d.action = 42;
    set_object_defaults(d);
    set_dock_mode(1);
    // A "Window" list of 9 elements is not this program's: it and the later steps stay.
    const std::vector<int> nine{1, 2, 3, 4, 5, 6, 7, 8, 9};
    regi_set_list("Window", nine);
    save_subsystem_settings(w);
    EXPECT_EQ(regi_get_list("Window"), nine);
    EXPECT_EQ(regi_get_int("Menu", 1), 3);
    EXPECT_EQ(read_setting("Text"), "[1,1,0,0,0,2,1,0,0,0]");  // #1 saved, #8 not

    write_setting("Window", "[0,0,0,0,130,100,0,0]");
    write_setting("Text", "[0,1,0,0,0,2,1,0,0,0]");
    gui::destroy_window(w);
    save_subsystem_settings(w);  // the frame is gone
    EXPECT_EQ(read_setting("Window"), "[0,0,0,0,130,100,0,0]");
    EXPECT_EQ(regi_get_int("Text", 8), 0);
}

// Each folder's reset leaves its tables as a fresh start has them.
TEST_F(Subsystems, ResetLeavesNoFolderState) {
    ASSERT_NE(start(MDR_FIXTURES "/small.mdr"), no_window);
    gui::destroy_window(frame);
    gui::process_pending_events();
    set_dock_mode(1);
    set_toolbar_style(4);
    testing_support::reset_program_state();
    EXPECT_TRUE(main_inst_.empty());
    EXPECT_TRUE(j_.empty());
    EXPECT_TRUE(openedmdr_.empty());
    EXPECT_EQ(get_dock_mode(), 0);
    EXPECT_EQ(get_toolbar_style(), 1);  // the standard style
}

}  // namespace
}  // namespace mdr
