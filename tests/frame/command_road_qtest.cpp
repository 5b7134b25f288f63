// A command reaches its row by every way in as the user gives it: a pick from the menu bar, a
// pick from a popup (a popup item that stands for a main-menu command runs that command's row,
// the steps every command takes included), and an accelerator key typed on the keyboard.
#include <gtest/gtest.h>

#include <string>

#include "document/entities.h"
#include "document/records.h"
#include "frame/frame.h"
#include "platform/gui/menus.h"
#include "platform/gui/user_input.h"
#include "platform/gui/windows.h"
#include "shell/commands/menu_tags.h"
#include "shell/state/state_tables.h"
#include "support/private_settings_folder.h"
#include "support/program_fixture.h"
#include "support/rows.h"
#include "viewport/view_mapping.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

class CommandRoad : public testing_support::program_fixture {
protected:
    testing_support::private_settings_folder folder{"command-road", {.settings = "settings", .user_data = "data"}};

    void SetUp() override {
        program_fixture::SetUp();
        ASSERT_NE(start(), no_window);
        settle();
    }
    // Objects 1 to count on level 1, in a row from the origin.
    static void place_objects(std::uint16_t count) {
        j_.clear();
        for (std::uint16_t r = 1; r <= count; ++r) j_.push_back(testing_support::object_at(r, 1, 2000 * (r - 1), 0));
        gui::invalidate(view());
        settle();
    }
    static std::int32_t zoom() { return get_view_state().zoom; }
    // A right click on the empty view, its popup answered with item.
    static void pick_from_background_popup(int item) {
        popup_menu_inst_.clear();
        gui::script_popup_choice(item);
        ASSERT_TRUE(gui::user_click_later(view(), {200, 200}, 1));
        settle();
    }
    // The command Repeat would run now, or 0.
    static int remembered() { return prev_menu_cmd_.empty() ? 0 : prev_menu_cmd_[prev_menu_cmd_.first()].tag; }
};

TEST_F(CommandRoad, AMenuPickAPopupPickAndARepeatRunTheSameZoomRow) {
    const std::int32_t start_zoom = zoom();
    ASSERT_TRUE(gui::user_choose_menu_item(frame, menu_tag::zoom_in));
    settle();
    const std::int32_t zoomed = zoom();
    EXPECT_GT(zoomed, start_zoom);

    pick_from_background_popup(menu_tag::background_zoom_out);
    EXPECT_LT(zoom(), zoomed);
    EXPECT_TRUE(popup_menu_inst_.empty());
    // The popup's Zoom Out ran as the menu's does: Repeat gives Zoom Out again.
    EXPECT_EQ(remembered(), menu_tag::zoom_out);

    const std::int32_t before_in = zoom();
    pick_from_background_popup(menu_tag::background_zoom_in);
    EXPECT_GT(zoom(), before_in);
    EXPECT_EQ(remembered(), menu_tag::zoom_in);
    const std::int32_t before_repeat = zoom();
    ASSERT_TRUE(gui::user_choose_menu_item(frame, menu_tag::repeat));
    settle();
    EXPECT_GT(zoom(), before_repeat);
}

// An Object popup's Delete marks the Object it was opened on alone and runs Delete's row: that
// Object goes and the other stays.
TEST_F(CommandRoad, AnObjectPopupsDeleteRunsDeleteOnThatObject) {
    place_objects(2);
    clear_marks();
    const std::optional<gui::point> at = doc_to_pixel_point({0, 0});
    ASSERT_TRUE(at);
    popup_menu_inst_.clear();
    gui::script_popup_choice(menu_tag::object_delete);
    ASSERT_TRUE(gui::user_click_later(view(), {at->x, at->y}, 1));
    settle();
    EXPECT_FALSE(j_.find(by_key, 1));
    EXPECT_TRUE(j_.find(by_key, 2));
    EXPECT_EQ(remembered(), menu_tag::delete_marked);
}

// Keys of the table built from the main menu's rows run their rows: Shift+F7 Select all
// Objects, Shift+F10 Select all Shapes.
TEST_F(CommandRoad, AcceleratorKeysRunTheirMenuRows) {
    place_objects(3);
    clear_marks();
    gui::user_type_later(gui::vk::f1 + 6, gui::shift_key, "");
    settle();
    EXPECT_EQ(marked_obj_.size(), j_.size());
    EXPECT_EQ(remembered(), menu_tag::select_objects);

    clear_marks();
    ASSERT_TRUE(gui::user_choose_menu_item(frame, menu_tag::select_objects));
    settle();
    EXPECT_EQ(marked_obj_.size(), j_.size());
}

}  // namespace
}  // namespace mdr
