// The Link, Shape and Point menus: the guards of the items that need marked Links or Shapes,
// the picks they arm, and the Hide and Show switches.
#include "entities/entity_menu_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "document/entities.h"
#include "document/hooks.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "editing/entity_commands.h"
#include "platform/gui/cursors.h"
#include "platform/gui/windows.h"
#include "render/object_action_hooks.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/seams.h"
#include "shell/state/state_tables.h"
#include "support/diagram_support.h"
#include "support/plain_view_fixture.h"
#include "support/reset_hooks.h"
#include "view/view_window.h"

namespace mdr {
namespace {

// The tests call the menu commands directly, without opening a menu, and check the tables, menu
// checks, cursor and error boxes they leave.
class EntityMenus : public plain_view_fixture {
protected:
    // Each entry is the title and the text joined by ": ", so one comparison covers both.
    std::vector<std::string> boxes;

    void SetUp() override {
        plain_view_fixture::SetUp();
        // Installed after the base SetUp, so that nothing done there can replace it.
        seams::user_output.error_box = [this](const std::string& text, const std::string& title) {
            boxes.push_back(title + ": " + text);
        };
    }
    void TearDown() override {
        // The checks are put back by hand, including those a test that failed halfway left on.
        for (int tag : {menu_tag::hide_links, menu_tag::hide_labels, menu_tag::hide_shapes, menu_tag::hide_points,
                        menu_tag::show_coordinates})
            set_menu_check(tag, 0);
        // An armed pick keeps the mouse captured by the view, so it is released before the base
        // class takes the view down.
        gui::release_mouse();
        plain_view_fixture::TearDown();
    }
};

TEST_F(EntityMenus, ItemsThatChangeMarkedEntitiesRefuseWhenNoneIsMarked) {
    same_as_.push_back({1, 5});  // an earlier pick stays while a refused command changes nothing
    const struct {
        int tag;
        std::string box;
    } cases[] = {
        {menu_tag::same_label, "Changing Label: Mark one or more Links to change"},
        {menu_tag::same_shape_size, "Changing Shape: Mark one or more Shapes to change"},
        {menu_tag::same_shape_width, "Changing Shape: Mark one or more Shapes to change"},
    };
    for (const auto& c : cases) {
        boxes.clear();
        // The tags of the Link menu lie below those of the Shape menu, so comparing with the first
        // Shape tag chooses the menu to ask.
        const bool taken = c.tag < menu_tag::shape_defaults ? run_link_menu_command(c.tag) : run_shape_menu_command(c.tag);
        // A refused command still returns true: the tag was recognised and handled, by telling the
        // user why nothing changed.
        EXPECT_TRUE(taken) << c.tag;
        EXPECT_EQ(boxes, std::vector<std::string>{c.box}) << c.tag;
    }
    ASSERT_EQ(same_as_.size(), 1u);
    // The picks use kinds 2 and 3, so a kind of 1 shows that the earlier row is untouched.
    EXPECT_EQ(same_as_[same_as_.first()].kind, 1);
}

TEST_F(EntityMenus, SameAsItemsArmOnePickForTheNextClick) {
    marked_link_.push_back({1, 2});
    marked_shape_.push_back({7});
    // An older pick that the first command has to replace, not join.
    same_as_.push_back({1, 5});
    // Kind 2 is a pick for a Link's label and kind 3 one for a Shape. For a Shape the value tells
    // what is taken over: 0 the whole size, 1 the height, 2 the width.
    const struct {
        int tag;
        std::int32_t kind, value;
    } cases[] = {
        {menu_tag::same_label, 2, 0},
        {menu_tag::same_shape_size, 3, 0},
        {menu_tag::same_shape_height, 3, 1},
        {menu_tag::same_shape_width, 3, 2},
    };
    for (const auto& c : cases) {
        // The Shape menu is asked only when the Link menu returns false, so the expression works
        // for tags of either menu.
        EXPECT_TRUE(run_link_menu_command(c.tag) || run_shape_menu_command(c.tag));
        ASSERT_EQ(same_as_.size(), 1u) << c.tag;
        EXPECT_EQ(same_as_[same_as_.first()].kind, c.kind);
        EXPECT_EQ(same_as_[same_as_.first()].value, c.value);
        EXPECT_EQ(gui::window_cursor(view), gui::cursor_code::same_as);
        // With the mouse captured, the next click reaches the view wherever the pointer is.
        EXPECT_EQ(gui::mouse_capture(), view);
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(EntityMenus, SwitchesFlipTheirChecksAndShowCoordinatesFollowsParameter222) {
    for (int tag : {menu_tag::hide_labels, menu_tag::hide_shapes, menu_tag::hide_points}) {
        EXPECT_TRUE(run_link_menu_command(tag) || run_shape_menu_command(tag));
        EXPECT_TRUE(is_menu_checked(tag)) << tag;
        // The same command run again switches the check off, so it toggles and does not merely
        // set.
        EXPECT_TRUE(run_link_menu_command(tag) || run_shape_menu_command(tag));
        EXPECT_FALSE(is_menu_checked(tag)) << tag;
    }
    EXPECT_TRUE(run_shape_menu_command(menu_tag::show_coordinates));
    EXPECT_TRUE(is_menu_checked(menu_tag::show_coordinates));
    // Here the document's parameter has to change along with the check, in both directions.
    EXPECT_EQ(get_para(para::show_coordinates), 1);
    EXPECT_TRUE(run_shape_menu_command(menu_tag::show_coordinates));
    EXPECT_FALSE(is_menu_checked(menu_tag::show_coordinates));
    EXPECT_EQ(get_para(para::show_coordinates), 0);
}

// Editing owns the items that edit the marked entities; between the two tables every item
// of the menus has one row.
TEST_F(EntityMenus, TheMenusRegisterTheirOwnTagsAndRefuseOthers) {
    std::vector<int> tags;
    for (const command_row& r : entity_command_rows())
        if (r.tag != menu_tag::object_defaults) tags.push_back(r.tag);
    for (const command_row& r : editing_command_rows()) tags.push_back(r.tag);
    // The rows come from two tables in no common order. Sorting a vector, rather than filling a
    // set, keeps duplicates, so a tag registered in both tables fails the comparison just as a
    // missing one does.
    std::ranges::sort(tags);
    std::vector<int> expected;
    for (int tag = menu_tag::link_defaults; tag <= menu_tag::hide_labels; ++tag) expected.push_back(tag);
    for (int tag = menu_tag::shape_defaults; tag <= menu_tag::hide_points; ++tag) expected.push_back(tag);
    EXPECT_EQ(tags, expected);
    // Tags in the ranges without an item of theirs, and the neighbours, pass on.
    for (int tag : {menu_tag::link_defaults - 1, menu_tag::link_defaults + 10, menu_tag::hide_labels + 1,
                    menu_tag::shape_defaults + 7, menu_tag::hide_points + 1}) {
        // Both runners have to return false for each of these tags, so that a command neither menu
        // runs is left for others to handle.
        EXPECT_FALSE(run_link_menu_command(tag)) << tag;
        EXPECT_FALSE(run_shape_menu_command(tag)) << tag;
    }
}

}  // namespace
}  // namespace mdr
