// The Toolbox's tool state: the start values, pressing buttons by value (More Shapes,
// polygons, icons, and values no button has), the page moves of Toggle and the point tools,
// the Shape dialogs' lists and pictures, and the cell hit test.
#include "render/toolbox_tools.h"

#include <gtest/gtest.h>

#include <vector>

#include "chrome/toolbox_release.h"
#include "chrome/toolbox_window.h"
#include "document/entity_codes.h"
#include "render/current_icon.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "support/document_fixture.h"

namespace mdr {
namespace {

class ToolboxTools : public testing_support::document_fixture {
protected:
    void SetUp() override {
        document_fixture::SetUp();
        reset_toolbox_tools();
        set_current_icon(first_icon_number);
        prev_pos_.clear();
    }
    void TearDown() override {
        toolbox_inst_.clear();
        prev_pos_.clear();
        reset_toolbox_tools();
        document_fixture::TearDown();
    }
    // Group 1 reads a tool only while the Toolbox is open; a window id stands for it.
    void open_toolbox() { toolbox_inst_.push_back({window_id{4242}}); }
    std::vector<std::int32_t> tools() {
        std::vector<std::int32_t> v;
        for (int g = 1; g <= 6; ++g) v.push_back(current_tool(g));
        return v;
    }
    int group_at(std::int32_t pos) { return first_button_at(pos)->group; }
};

TEST_F(ToolboxTools, StartStateReadsHandleOutlineDotsBoxStraightThin) {
    EXPECT_EQ(tools(), (std::vector<std::int32_t>{0, 1, 1, 161, 0, 0}));
    open_toolbox();
    EXPECT_EQ(tools(), (std::vector<std::int32_t>{0, 1, 1, 161, 0, 0}));
    EXPECT_EQ(group_at(5), 4);
    EXPECT_EQ(toolbox_tip_caption("Toggle"), "Toggle 1");
}

TEST_F(ToolboxTools, ToggleSwitchesPagesAndGroupOneReadsOnlyOnTheShapesPage) {
    open_toolbox();
    toolbox_button_released(toolbox_group::control, 1, 0, 0);
    EXPECT_EQ(group_at(5), 1);
    EXPECT_EQ(group_at(29), 2);  // fill styles, not point styles
    EXPECT_EQ(group_at(1), 0);   // the control buttons stay
    EXPECT_EQ(toolbox_tip_caption("Toggle"), "Toggle 2");
    set_current_tool(toolbox_group::drawing, 14);  // above the More Shapes indexes: the Arrow1 button
    EXPECT_EQ(current_tool(toolbox_group::drawing), 14);
    toolbox_button_released(toolbox_group::control, 1, 0, 0);
    EXPECT_EQ(group_at(5), 4);
    EXPECT_EQ(current_tool(toolbox_group::drawing), 0);
    EXPECT_EQ(pressed_pos(toolbox_group::control), no_button_pos);
}

TEST_F(ToolboxTools, PressingByValue) {
    open_toolbox();
    toolbox_button_released(toolbox_group::control, 1, 0, 0);  // the Shapes page, so group 1 reads
    set_current_tool(toolbox_group::drawing, 3);
    EXPECT_EQ(pressed_pos(toolbox_group::drawing), 8);  // More Shapes, not the Ellipse button
    EXPECT_EQ(current_tool(toolbox_group::drawing), 4);

    set_current_tool(toolbox_group::object_shape, 186);
    EXPECT_EQ(pressed_pos(toolbox_group::object_shape), 14);
    EXPECT_EQ(current_tool(toolbox_group::object_shape), 186);
    EXPECT_EQ(polygon_button_bitmap(11338), 11335);

    set_current_tool(toolbox_group::object_shape, 205);
    EXPECT_EQ(pressed_pos(toolbox_group::object_shape), 16);
    EXPECT_EQ(current_tool(toolbox_group::object_shape), 205);
    EXPECT_EQ(get_current_icon(), 205);
}

// Damaged document parameters give values no button has (an empty cell's 0 included): the
// pressed button stays, so every group still reads a tool.
TEST_F(ToolboxTools, AValueWithoutAButtonKeepsThePressedButton) {
    set_current_tool(toolbox_group::link_form, 8);
    set_current_tool(toolbox_group::point_style, 4);
    const std::vector<std::int32_t> before = tools();
    const struct {
        int group;
        std::int32_t value;
    } damaged[] = {{4, 190}, {4, 0}, {4, -5}, {5, 77}, {5, -1}, {3, 0}, {3, INT32_MIN}, {6, 5}, {2, 9}, {0, 19}, {9, 1}};
    for (const auto& d : damaged) {
        set_current_tool(d.group, d.value);
        EXPECT_EQ(tools(), before) << d.group << " " << d.value;
    }
    EXPECT_EQ(but_depressed_.size(), 7u);
}

TEST_F(ToolboxTools, ShapeListsAndPictures) {
    const std::vector<shapebar_entry> shapes = shapebar_choice(toolbox_group::drawing);
    ASSERT_EQ(shapes.size(), 19u);
    EXPECT_EQ(shapes.front(), (shapebar_entry{1, "Rectangle"}));
    EXPECT_EQ(shapes.back(), (shapebar_entry{27, "Polyline"}));
    const std::vector<shapebar_entry> fills = shapebar_choice(toolbox_group::fill);
    ASSERT_EQ(fills.size(), 8u);
    EXPECT_EQ(fills[4], (shapebar_entry{5, "\\\\\\ hatch"}));
    EXPECT_EQ(get_shape_bitmap(173), 11340);
    EXPECT_EQ(get_shape_bitmap(185), 11336);
    EXPECT_EQ(get_shape_bitmap(30), 11287);
    EXPECT_EQ(get_shape_bitmap(168), 168);  // the icon store draws it
    EXPECT_EQ(get_shape_bitmap(7), 11481);
}

TEST_F(ToolboxTools, PointToolsShowPointStylesAndAPointStylePressesThePointTool) {
    open_toolbox();
    toolbox_button_released(toolbox_group::control, 1, 0, 0);
    press_button(28, 1);  // the Eraser
    toolbox_button_released(toolbox_group::drawing, 28, 24, 0);
    EXPECT_EQ(group_at(29), 3);
    toolbox_button_released(toolbox_group::drawing, 28, 24, 0);  // again: nothing else changes
    EXPECT_EQ(group_at(29), 3);
    EXPECT_EQ(group_at(5), 1);
    toolbox_button_released(toolbox_group::point_style, 31, 2, 0);
    EXPECT_EQ(pressed_pos(toolbox_group::drawing), 27);
    EXPECT_EQ(current_tool(toolbox_group::drawing), 16);
    // A drawing shape brings the fill styles back.
    toolbox_button_released(toolbox_group::drawing, 7, 1, 0);
    EXPECT_EQ(group_at(29), 2);
}

TEST_F(ToolboxTools, MovingAGroupWithoutRowsLeavesTheTable) {
    std::vector<toolbox_button_row> before(but_.begin(), but_.end());
    constexpr int no_such_group = 7;
    move_group_to_end(no_such_group);
    EXPECT_EQ(std::vector<toolbox_button_row>(but_.begin(), but_.end()), before);
    move_group_to_end(toolbox_group::link_form);
    EXPECT_EQ(but_.size(), 78u);
    EXPECT_EQ(but_[but_.last()].caption, "Sawtooth");
}

TEST_F(ToolboxTools, HitTestInBothOrientations) {
    const struct {
        std::int32_t orientation;
        int x, y;
        std::int32_t pos;
        rect cell;
        int corner;
    } cases[] = {
        {1, 60, 30, 6, {50, 22, 76, 45}, 0},
        {0, 30, 50, 6, {25, 44, 51, 67}, 0},
        {1, 20, 3, 1, {0, 0, 26, 23}, 1},
        {1, 17, 3, 1, {0, 0, 26, 23}, 0},
        {1, 20, 8, 1, {0, 0, 26, 23}, 0},
        {0, 470, 30, 3, {0, 22, 26, 45}, 0},  // beyond the 2 columns of a vertical box
    };
    for (const auto& c : cases) {
        prev_pos_.clear();
        prev_pos_.push_back({0, 0, c.orientation});
        const toolbox_hit h = toolbox_hit_test(c.x, c.y);
        EXPECT_EQ(h.pos, c.pos) << c.x << "," << c.y;
        EXPECT_EQ(h.cell, c.cell) << c.x << "," << c.y;
        EXPECT_EQ(h.corner, c.corner) << c.x << "," << c.y;
    }
}

// Whatever the setting holds, the Toolbox gets a position row: malformed lists read as
// the built-in [0, 0, 1], and without a view a position is kept at 0.
TEST_F(ToolboxTools, DamagedSettingReadsAsTheDefault) {
    const std::vector<int> damaged[] = {{}, {5}, {1, 2}, {1, 2, 3}, {1, 2, 1, 4}, {-7, -9, 0}, {INT32_MAX, INT32_MAX, 1}};
    for (const std::vector<int>& list : damaged) {
        regi_set_list("Toolbox", list);
        prev_pos_.clear();
        restore_toolbox_position();
        ASSERT_EQ(prev_pos_.size(), 1u);
        const toolbox_pos_row p = prev_pos_[prev_pos_.first()];
        EXPECT_EQ(p.x, 0);
        EXPECT_EQ(p.y, 0);
        EXPECT_TRUE(p.orientation == 0 || p.orientation == 1);
    }
}

}  // namespace
}  // namespace mdr
