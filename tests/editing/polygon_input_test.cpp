// Polygons and polylines entered press by press through start_drag: the vertices snapped to
// the Shape grid, the finished Shape with its point list (Y before X, first vertex first),
// its style and its undo step; duplicates, levels, and the vertex, point, Point-tool and
// Eraser presses.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "chrome/toolbox_release.h"
#include "document/entity_codes.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "editing/drag/polygon_input.h"
#include "editing/drag/start_drag.h"
#include "editing/undo/undo.h"
#include "render/toolbox_tools.h"
#include "support/document_fixture.h"
#include "viewport/drag_state.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

class PolygonInput : public testing_support::document_fixture {
protected:
    void SetUp() override {
        document_fixture::SetUp();
        clear_drag_state();
        clear_undo_tables();
        reset_toolbox_tools();
        reset_view_state();
        // The drawing tools read only from an open Toolbox showing its Shapes page.
        toolbox_inst_.push_back({window_id{4242}});
        toolbox_button_released(toolbox_group::control, 1, 0, 0);
        set_para(para::snap_shapes, 50);
        set_current_tool(toolbox_group::fill, 2);  // solid fill
        set_current_tool(toolbox_group::line_width, 1);  // thick line
    }
    void TearDown() override {
        clear_undo_tables();
        clear_drag_state();
        reset_toolbox_tools();
        document_fixture::TearDown();
    }
    static bool click(std::int32_t x, std::int32_t y, int keys = 0, int hover = 50) {
        return start_drag({hover, keys, mouse_button::left, 0, 0, x, y});
    }
    // A press on a point: the hit test gives its X and Y as Ref and Aux.
    static bool click_point(std::int32_t px, std::int32_t py, std::int32_t x, std::int32_t y) {
        return start_drag({56, 0, mouse_button::left, px, py, x, y});
    }
    static std::vector<std::int32_t> vertices() {  // x, y of the kind-11 rows, in table order
        std::vector<std::int32_t> out;
        for (const point_row& p : xy_)
            if (p.kind == point_kind::vertex) out.insert(out.end(), {p.level, p.x, p.y});
        return out;
    }
    // The finished figures; a temporary Shape 0 of a rubber band is none.
    static std::vector<const shape_row*> figures() {
        std::vector<const shape_row*> out;
        for (const shape_row& s : s_)
            if (s.ref != 0 && (s.kind == 26 || s.kind == 27)) out.push_back(&s);
        return out;
    }
    static binary le_pairs(std::initializer_list<std::int32_t> values) {
        binary out;
        for (std::int32_t v : values)
            for (int i = 0; i < 4; ++i)
                out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        return out;
    }
    static void rubber_segment(std::int32_t level) {
        s_.push_back(testing_support::shape_on(0, 7, level, {1, 2, 3, 4}));
    }
};

TEST_F(PolygonInput, ThreeGridPressesAndTheFirstVertexCloseAPolygon) {
    set_current_tool(toolbox_group::drawing, drawing_tool::polygon);
    EXPECT_TRUE(click(98, 203));
    EXPECT_TRUE(click(302, 198));
    EXPECT_TRUE(click(205, 402));
    // Newest first, snapped to the grid of 50.
    EXPECT_EQ(vertices(), (std::vector<std::int32_t>{1, 200, 400, 1, 300, 200, 1, 100, 200}));
    rubber_segment(1);
    rubber_segment(2);  // another level's rubber edge stays

    EXPECT_TRUE(click_point(100, 200, 103, 205));
    const auto made = figures();
    ASSERT_EQ(made.size(), 1u);
    const shape_row& s = *made[0];
    EXPECT_EQ(s.kind, 26);
    EXPECT_EQ(s.level, 1);
    EXPECT_EQ(s.style, 258);  // solid fill, thick
    EXPECT_EQ((rect{s.left, s.top, s.right, s.bottom}), (rect{80, 420, 320, 180}));
    const attachment_row* points = bin_.find(by_key, attachment_key(s.ref, attach::polygon));
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->a, 3);
    EXPECT_EQ(points->data, le_pairs({200, 100, 200, 300, 400, 200}));
    EXPECT_TRUE(vertices().empty());
    std::vector<std::int32_t> rubber_levels;
    for (const shape_row& r : s_)
        if (r.ref == 0) rubber_levels.push_back(r.level);
    EXPECT_EQ(rubber_levels, (std::vector<std::int32_t>{2}));
    ASSERT_EQ(marked_shape_.size(), 1u);
    EXPECT_EQ(marked_shape_[marked_shape_.first()].ref, s.ref);
    EXPECT_EQ(current_tool(toolbox_group::drawing), drawing_tool::mark_region);
    EXPECT_EQ(newest_undo_step_name(false), "Create Polygon");
    EXPECT_EQ(current_drag(), nullptr);

    // Undo takes the Shape and its point list away together.
    const std::uint16_t ref = s.ref;
    edit_command(edit_code::undo);
    EXPECT_TRUE(figures().empty());
    EXPECT_EQ(bin_.find(by_key, attachment_key(ref, attach::polygon)), nullptr);
}

TEST_F(PolygonInput, WithoutAGridTheFirstVertexAfterTwoIsAThirdVertex) {
    set_para(para::snap_shapes, 0);
    set_current_tool(toolbox_group::drawing, drawing_tool::polygon);
    click(100, 200);
    click(300, 200);
    EXPECT_TRUE(click_point(100, 200, 105, 203));
    EXPECT_TRUE(figures().empty());
    EXPECT_EQ(vertices(), (std::vector<std::int32_t>{1, 105, 203, 1, 300, 200, 1, 100, 200}));
    // A press on a vertex already entered adds none.
    click(300, 200);
    EXPECT_EQ(vertices().size(), 9u);
}

TEST_F(PolygonInput, CtrlFinishesAPolylineAtTheUnsnappedPress) {
    set_current_tool(toolbox_group::drawing, drawing_tool::polyline);
    click(98, 203);
    // One vertex and a Ctrl press: only a second vertex.
    EXPECT_TRUE(click(407, 213, 2));
    EXPECT_TRUE(figures().empty());
    EXPECT_EQ(vertices(), (std::vector<std::int32_t>{1, 407, 213, 1, 100, 200}));
    EXPECT_TRUE(click(611, 0, 2));
    const auto made = figures();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->kind, 27);
    EXPECT_EQ(made[0]->style, 2);  // thick, no fill part
    const attachment_row* points = bin_.find(by_key, attachment_key(made[0]->ref, attach::polygon));
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->a, 3);
    EXPECT_EQ(points->data, le_pairs({200, 100, 213, 407, 0, 611}));
    EXPECT_EQ(newest_undo_step_name(false), "Create Polyline");
    EXPECT_EQ(current_tool(toolbox_group::drawing), drawing_tool::mark_region);
}

TEST_F(PolygonInput, FinishingOnOneLevelClearsTheVerticesOfAll) {
    xy_.push_back({point_kind::vertex, 2, 1000, 1000, 0});
    rubber_segment(2);
    set_current_tool(toolbox_group::drawing, drawing_tool::polyline);
    click(0, 0);
    click(100, 0);
    rubber_segment(1);
    EXPECT_TRUE(click(200, 50, 2));
    ASSERT_EQ(figures().size(), 1u);
    const attachment_row* points = bin_.find(by_key, attachment_key(figures()[0]->ref, attach::polygon));
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->a, 3);  // the other level's vertex is not part of it
    EXPECT_TRUE(vertices().empty());
    std::vector<std::int32_t> rubber_levels;
    for (const shape_row& r : s_)
        if (r.ref == 0) rubber_levels.push_back(r.level);
    // The first press drew an edge from level 2's vertex, on that vertex's level: level 2
    // keeps both its edges, level 1 has none left.
    EXPECT_EQ(rubber_levels, (std::vector<std::int32_t>{2, 2}));
}

TEST_F(PolygonInput, LockedFileNeitherClosesNorFinishes) {
    set_current_tool(toolbox_group::drawing, drawing_tool::polygon);
    for (auto [x, y] : {std::pair{100, 200}, {300, 200}, {200, 400}}) click(x, y);
    file_locked = true;
    click_point(100, 200, 100, 200);
    EXPECT_TRUE(figures().empty());
    EXPECT_EQ(vertices().size(), 9u);  // a duplicate: no vertex added either
    set_current_tool(toolbox_group::drawing, drawing_tool::polyline);
    click(600, 600, 2);
    EXPECT_TRUE(figures().empty());
    EXPECT_EQ(vertices().size(), 9u);
    EXPECT_FALSE(newest_undo_step_name(false));
}

TEST_F(PolygonInput, VertexAndPointDrags) {
    set_current_tool(toolbox_group::drawing, drawing_tool::polygon);
    for (auto [x, y] : {std::pair{100, 200}, {300, 200}, {200, 400}}) click(x, y);
    click_point(100, 200, 100, 200);
    const std::uint16_t ref = figures().at(0)->ref;

    // The second vertex entered, pressed with Ctrl.
    EXPECT_TRUE(start_drag({25, 2, mouse_button::left, ref, 0, 303, 197}));
    ASSERT_NE(current_drag(), nullptr);
    drag_row d = *current_drag();
    EXPECT_EQ((std::vector<std::int32_t>{d.mode, d.sub, d.ref, d.ref2, d.aux, d.start1, d.start2, d.start3, d.start4,
                                         d.cur1, d.cur2, d.anchor_x, d.anchor_y}),
              (std::vector<std::int32_t>{9, 25, ref, 2, 2, 303, 197, 0, 0, 303, 197, 303, 197}));

    // A plotted point: anchored at the point itself.
    clear_drag_state();
    xy_.push_back({3, 1, 500, 500, 0});
    EXPECT_TRUE(click_point(500, 500, 505, 497));
    ASSERT_NE(current_drag(), nullptr);
    d = *current_drag();
    EXPECT_EQ((std::vector<std::int32_t>{d.mode, d.sub, d.ref, d.ref2, d.aux, d.start1, d.start2, d.start3, d.start4,
                                         d.anchor_x, d.anchor_y}),
              (std::vector<std::int32_t>{9, 56, 0, 0, 3, 505, 497, 505, 497, 500, 500}));

    // Neither in a locked file.
    clear_drag_state();
    file_locked = true;
    start_drag({25, 0, mouse_button::left, ref, 0, 300, 200});
    click_point(500, 500, 505, 497);
    EXPECT_EQ(current_drag(), nullptr);
}

TEST_F(PolygonInput, PointToolAndEraserOnALockedLevelDoNothing) {
    bool level_locked = true;
    hooks::shell.check_level_lock = [&level_locked](int, bool) { return level_locked; };
    for (std::int32_t tool : {drawing_tool::point, drawing_tool::eraser}) {
        SCOPED_TRACE(tool);
        set_current_tool(toolbox_group::drawing, tool);
        level_locked = true;
        modified = 0;
        EXPECT_TRUE(click(120, 80));
        EXPECT_EQ(current_drag(), nullptr);
        EXPECT_EQ(modified, 0);
        level_locked = false;
        EXPECT_TRUE(click(120, 80));
        ASSERT_NE(current_drag(), nullptr);
        const drag_row d = *current_drag();
        EXPECT_EQ(d.mode, tool == drawing_tool::point ? drag_mode::plot_points : drag_mode::erase);
        EXPECT_EQ(d.sub, tool == drawing_tool::point ? 56 : 50);
        EXPECT_EQ((std::vector<std::int32_t>{d.start1, d.start2, d.start3, d.start4, d.cur1, d.cur2, d.cur3, d.cur4,
                                             d.anchor_x, d.anchor_y}),
                  (std::vector<std::int32_t>{120, 80, 120, 80, 120, 80, 120, 80, 120, 80}));
        if (tool == drawing_tool::eraser) { EXPECT_GT(modified, 0); }
        clear_drag_state();
    }
}

}  // namespace
}  // namespace mdr
