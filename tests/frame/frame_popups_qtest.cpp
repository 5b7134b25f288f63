// The frame's own popup: a right press on its menu bar shows "Whats this?" at the cursor and
// records the press's context for the pick.
#include "document/entity_codes.h"
#include "frame/frame.h"

#include <gtest/gtest.h>

#include "document/level_masks.h"
#include "document/records.h"
#include "files/file_state.h"
#include "platform/gui/events.h"
#include "platform/gui/menus.h"
#include "platform/gui/text_editor.h"
#include "platform/gui/windows.h"
#include "render/toolbox_tools.h"
#include "shell/commands/command_bus.h"
#include "shell/commands/menu_tags.h"
#include "shell/state/state_tables.h"
#include "shell/state/text_box_codes.h"
#include "shell/ui/error_reporter.h"
#include "support/private_settings_folder.h"
#include "support/program_fixture.h"
#include "support/reset_hooks.h"
#include "textwin/hypertext_window.h"

namespace mdr {
namespace {

class FramePopups : public testing_support::program_fixture {
protected:
    testing_support::private_settings_folder folder{"frame-popups", {.settings = "settings", .user_data = "data"}};
};

TEST_F(FramePopups, MenuBarRightPressShowsWhatsThisInItsContext) {
    start();
    ASSERT_NE(frame, no_window);
    int picks = 0;
    add_command_rule(menu_tag::whats_this, [&picks](int) {
        ++picks;
        return true;
    });
    gui::script_popup_choice(menu_tag::whats_this);
    gui::send_event(frame, gui::native_event(gui::native_message::nc_right_button, 5));
    ASSERT_EQ(popup_menu_inst_.size(), 1u);
    const popup_row& shown = popup_menu_inst_[popup_menu_inst_.first()];
    EXPECT_EQ(shown.menu_id, menu_tag::whats_this_popup);
    EXPECT_EQ(shown.int2, 5);
    gui::process_pending_events();
    EXPECT_EQ(picks, 1);  // the popup was up and its pick reached the frame
    // A press anywhere else outside the client area shows nothing.
    popup_menu_inst_.clear();
    gui::send_event(frame, gui::native_event(gui::native_message::nc_right_button, 7));
    EXPECT_TRUE(popup_menu_inst_.empty());
}

// Picks from the level tabs' and the Toolbox's list popups run for the level or tool they
// were opened on, consume the record, and leave a pick of another popup alone.
TEST_F(FramePopups, ListPopupPicksRunInTheirContext) {
    start();
    ASSERT_NE(frame, no_window);
    ASSERT_FALSE(level_is_hidden(2));
    popup_menu_inst_.push_back({menu_tag::level_tab_popup, 2, 44, {}});
    give_command(menu_tag::level_tab_popup + 1);  // Hide Level
    EXPECT_TRUE(level_is_hidden(2));
    EXPECT_TRUE(popup_menu_inst_.empty());
    give_command(menu_tag::level_tab_popup + 1);  // no popup recorded any more: nothing
    EXPECT_TRUE(level_is_hidden(2));

    popup_menu_inst_.push_back({menu_tag::polygon_list, 0, 0, {}});
    give_command(menu_tag::polygon_list + 2);  // Polygon4
    EXPECT_EQ(current_tool(toolbox_group::object_shape), 184);
    popup_menu_inst_.push_back({menu_tag::level_tab_popup, 3, 44, {}});
    const std::int32_t shape_tool = current_tool(toolbox_group::drawing);
    give_command(menu_tag::more_shapes_list + 3);  // not the open popup's item: nothing
    EXPECT_EQ(current_tool(toolbox_group::drawing), shape_tool);
    EXPECT_EQ(popup_menu_inst_.size(), 1u);
}

// Rename Level in the level tabs' popup opens the in-place text box on the level the popup was
// opened on.
TEST_F(FramePopups, RenameLevelOpensTheTextBoxOnTheTabsLevel) {
    start();
    ASSERT_NE(frame, no_window);
    popup_menu_inst_.push_back({menu_tag::level_tab_popup, 3, 44, {}});
    give_command(menu_tag::level_tab_popup + 4);  // Rename Level
    ASSERT_EQ(textbox_inst_.size(), 1u);
    EXPECT_EQ(textbox_inst_[textbox_inst_.first()].kind, textbox_mode::level_name);
    EXPECT_EQ(textbox_inst_[textbox_inst_.first()].ref1, 3);
}

// Message History in the ticker's popup shows the history in a read-only text window.
TEST_F(FramePopups, MessageHistoryShowsTheHistoryReadOnly) {
    start();
    ASSERT_NE(frame, no_window);
    popup_menu_inst_.push_back({menu_tag::message_popup, 0, 0, {}});
    give_command(menu_tag::message_history);
    ASSERT_EQ(wind_inst_.size(), 1u);
    const text_window_row shown = wind_inst_[wind_inst_.first()];
    EXPECT_EQ(shown.kind, text_kind::text_file);
    EXPECT_TRUE(gui::editor_read_only(shown.win));
}

}  // namespace
}  // namespace mdr
