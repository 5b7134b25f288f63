// What a dragged-out rectangle becomes (an Object, a Shape of the Toolbox's kind, a region,
// or nothing), the shape gravity of a dragged corner, plotted, erased and polygon points,
// and the undo step of a new Shape.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/entity_codes.h"
#include "document/hooks.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "editing/create/shape_drawing.h"
#include "editing/undo/undo.h"
#include "entities/shape_services.h"
#include "platform/tables/text_rows.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "support/edit_fixture.h"
#include "support/rows.h"
#include "viewport/palette.h"
#include "viewport/view_geometry.h"

namespace mdr {
namespace {

using testing_support::shape_on;

// The drawing tools these drags use: the Mark region tool and two shape kinds.
namespace tool {
using drawing_tool::mark_region;
using shape_kind::rectangle;
using shape_kind::curve;
}  // namespace tool

class ShapesByDragging : public testing_support::edit_fixture {
protected:
    std::int32_t drawing = tool::rectangle, fill = 1, point_style = 3, width = 0;
    std::vector<std::string> created;  // "x,y mode" of each Object made

    void SetUp() override {
        edit_fixture::SetUp();
        line_para_.clear();
        regi_set_int("Pref", 2, 1);
        hooks::document.current_tool = [this](int group) {
            return group == 1 ? drawing : group == 2 ? fill : group == 3 ? point_style : group == 6 ? width : 0;
        };
        hooks::document.create_object_at = [this](const std::string&, std::int32_t x, std::int32_t y,
                                                  const std::string&, int mode) {
            created.push_back(std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(mode));
            return std::optional<std::uint16_t>{40};
        };
    }
    void TearDown() override {
        line_para_.clear();
        edit_fixture::TearDown();
    }
    static std::vector<shape_row> shapes() { return {s_.begin(), s_.end()}; }
    template <class Row>
    static std::string text(const std::vector<Row>& rows) {
        std::string out;
        for (const Row& row : rows) put_row(out, "row", row);
        return out;
    }
    static std::string points() { return text(std::vector<point_row>{xy_.begin(), xy_.end()}); }
};

// The released rectangle's sizes and the tool decide: a click makes an Object at the
// centre, a rectangle drawn from a point a Shape, anything else nothing.
TEST_F(ShapesByDragging, TheSizesChooseBetweenObjectShapeAndNothing) {
    struct release_case {
        std::int32_t tool, old_size, new_size;
        const char* made;  // "object", "shape", "region" or "nothing"
    };
    const release_case cases[] = {
        {tool::rectangle, 0, 15, "object"},  {tool::rectangle, 0, 16, "nothing"}, {tool::rectangle, 0, 20, "nothing"},
        {tool::rectangle, 0, 40, "shape"},   {tool::rectangle, 31, 32, "shape"},  {tool::rectangle, 32, 400, "nothing"},
        {tool::mark_region, 0, 500, "object"}, {tool::mark_region, 0, 799, "object"},
        {tool::mark_region, 0, 800, "region"},
    };
    for (const release_case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tool) + " " + std::to_string(c.old_size) + " -> " + std::to_string(c.new_size));
        s_.clear();
        created.clear();
        clear_undo_tables();
        drawing = c.tool;
        const rect r{100, 100 + c.new_size / 2, 100 + (c.new_size + 1) / 2, 100};
        EXPECT_TRUE(create_shape_by_drag(c.old_size, c.new_size, r));
        const std::string made = !created.empty() ? "object"
                                 : s_.empty()     ? "nothing"
                                 : shapes()[0].ref == 0 ? "region"
                                                        : "shape";
        EXPECT_EQ(made, c.made);
        if (made == "object") {
            EXPECT_EQ(created[0], std::to_string((200 + (c.new_size + 1) / 2) / 2) + "," +
                                      std::to_string((200 + c.new_size / 2) / 2) + " 1");
        }
    }
}

TEST_F(ShapesByDragging, ARefusedObjectFailsTheRelease) {
    hooks::document.create_object_at = [](const std::string&, std::int32_t, std::int32_t, const std::string&, int) {
        return std::optional<std::uint16_t>{};
    };
    EXPECT_FALSE(create_shape_by_drag(0, 10, {0, 5, 5, 0}));
}

// A small region around a Shape gives way to a region that marks it; being a mark on the
// view, it is no undo step and does not change the document.
TEST_F(ShapesByDragging, ARegionAroundAShapeMarksItWithoutAStep) {
    drawing = tool::mark_region;
    s_.push_back(shape_on(5, 1, 1, {100, 200, 200, 100}));
    EXPECT_TRUE(create_shape_by_drag(0, 500, {0, 250, 250, 0}));
    EXPECT_TRUE(created.empty());
    ASSERT_EQ(s_.size(), 2u);
    const shape_row region = shapes()[1];
    EXPECT_EQ((std::vector<std::int32_t>{region.ref, region.kind, region.style}), (std::vector<std::int32_t>{0, 0, 0}));
    EXPECT_TRUE(is_shape_marked(5));
    EXPECT_TRUE(undoq_.empty());
    EXPECT_EQ(modified, 0);
}

TEST_F(ShapesByDragging, ANewShapeTakesTheToolboxAndIsOneUndoStep) {
    drawing = tool::curve;
    fill = 2;
    width = 1;
    set_line_para(1);  // dashed
    EXPECT_TRUE(create_shape_by_drag(0, 300, {0, 100, 200, 0}));
    ASSERT_EQ(s_.size(), 1u);
    const shape_row s = shapes()[0];
    EXPECT_NE(s.ref, 0);
    EXPECT_EQ(s.kind, tool::curve);
    EXPECT_EQ(s.curve_fill, 49 * 256 + get_new_entity_color());
    EXPECT_EQ(s.style, 1 * 4 + (2 - 1) * 256 + 2);
    EXPECT_EQ((rect{s.left, s.top, s.right, s.bottom}), (rect{0, 100, 200, 0}));
    EXPECT_EQ(step_names(), (std::vector<std::string>{"Create Shape"}));
    EXPECT_FALSE(is_shape_marked(s.ref));

    edit_command(edit_code::undo);
    EXPECT_TRUE(s_.empty());
    edit_command(edit_code::redo);
    EXPECT_EQ(text(shapes()), text(std::vector<shape_row>{s}));

    s_.clear();
    drawing = tool::rectangle;
    EXPECT_TRUE(create_shape_by_drag(0, 300, {0, 100, 200, 0}));
    EXPECT_EQ(shapes()[0].curve_fill >> 8, 0);
}

TEST_F(ShapesByDragging, ALockedLevelGetsNoShapeAndNoMessage) {
    lock_level(1);
    EXPECT_TRUE(create_shape_by_drag(0, 300, {0, 100, 200, 0}));
    EXPECT_TRUE(s_.empty());
    EXPECT_TRUE(undoq_.empty());
    EXPECT_TRUE(boxes.empty());
}

// A Rectangle (0, 100)-(100, 0) on the current level: its corners pull within a Manhattan
// distance of 39, its edges within 29, corners first.
TEST_F(ShapesByDragging, GravityPullsOntoCornersBeforeEdges) {
    s_.push_back(shape_on(5, tool::rectangle, 1, {0, 100, 100, 0}));
    s_.push_back(shape_on(6, tool::rectangle, 2, {0, 130, 100, 0}));  // another level: never
    struct gravity_case {
        std::int32_t x, y;
        snapped_point want;
    };
    const gravity_case cases[] = {
        {120, 119, {100, 100}},  // corner at 39
        {120, 120, {120, 120}},  // corner at 40, no edge reaches
        {95, 125, {100, 100}},   // the corner wins over the edge at 25
        {50, 129, {50, 100}},    // edge at 29
        {50, 130, {50, 130}},    // edge at 30
        {-29, 50, {0, 50}},      // the left edge
        {-30, 50, {-30, 50}},
    };
    for (const gravity_case& c : cases) EXPECT_EQ(snap_to_shapes(0, c.x, c.y), c.want) << c.x << "," << c.y;
    EXPECT_EQ(snap_to_shapes(5, 95, 125), (snapped_point{95, 125}));  // its own Shape
    regi_set_int("Pref", 2, 0);
    EXPECT_EQ(snap_to_shapes(0, 95, 125), (snapped_point{95, 125}));
}

TEST_F(ShapesByDragging, OnlyCornerHandlesSnap) {
    s_.push_back(shape_on(5, tool::rectangle, 1, {0, 100, 100, 0}));
    const rect dragged{-500, 120, 110, -500};
    EXPECT_EQ(snap_corner_to_shapes(3, 0, dragged), (rect{-500, 100, 100, -500}));
    EXPECT_EQ(snap_corner_to_shapes(5, 0, dragged), dragged);  // (110, -500) is far from it
    EXPECT_EQ(snap_corner_to_shapes(2, 0, dragged), dragged);
    EXPECT_EQ(snap_corner_to_shapes(4, 0, dragged), dragged);
}

TEST_F(ShapesByDragging, PlottingNeedsElevenUnitsAndReplacesWhatStandsThere) {
    set_para(para::snap_points, 10);
    xy_.push_back({7, 1, 50, 20, 99});  // another style at the snapped place
    xy_.push_back({7, 2, 50, 20, 99});  // another level
    modified = 0;
    EXPECT_EQ(add_plot_point(10, 1, 52, 18, 0, 0), (snapped_point{0, 0}));
    EXPECT_EQ(xy_.size(), 2u);
    EXPECT_EQ(modified, 0);

    EXPECT_EQ(add_plot_point(11, 1, 52, 18, 0, 0), (snapped_point{52, 18}));
    const std::int32_t blue = static_cast<std::int32_t>(get_current_color().value);
    EXPECT_EQ(points(), text(std::vector<point_row>{{point_style, 1, 50, 20, blue}, {7, 2, 50, 20, 99}}));
    EXPECT_EQ(modified, 1);
    EXPECT_TRUE(undoq_.empty());
}

TEST_F(ShapesByDragging, ErasingTakesThePointsInsideIntoTheRunningStep) {
    xy_.push_back({1, 1, 0, 0, 0});
    xy_.push_back({1, 1, 100, 50, 0});   // on the edge
    xy_.push_back({1, 1, 101, 50, 0});   // outside
    xy_.push_back({1, 2, 50, 50, 0});    // another level
    remove_points_in_rect(false, 1, {100, 0, 0, 100});  // corners in any order
    EXPECT_EQ(points(), text(std::vector<point_row>{{1, 1, 101, 50, 0}, {1, 2, 50, 50, 0}}));
    EXPECT_TRUE(before_.empty());

    xy_.push_back({2, 1, 10, 10, 0});
    remove_points_in_rect(true, 1, {0, 100, 100, 0});
    ASSERT_EQ(before_.size(), 1u);
    EXPECT_EQ(std::get<point_row>(before_[before_.first()].record).fields(), (point_row{2, 1, 10, 10, 0}).fields());

    lock_level(2);
    remove_points_in_rect(true, 2, {0, 100, 100, 0});
    EXPECT_EQ(xy_.size(), 2u);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ShapesByDragging, APolygonEdgeRunsBackToTheNewestVertex) {
    add_polygon_segment(10, 10);
    EXPECT_TRUE(s_.empty());  // no vertex yet
    xy_.push_front({11, 3, 0, 0, 0});
    xy_.push_front({11, 3, 40, 50, 0});  // the newest
    add_polygon_segment(40, 50);
    EXPECT_TRUE(s_.empty());  // a second click on it
    add_polygon_segment(90, 20);
    const std::uint16_t colour = static_cast<std::uint16_t>(get_current_color().index);
    EXPECT_EQ(text(shapes()), text(std::vector<shape_row>{{0, 7, 3, colour, 0, 90, 20, 40, 50}}));
}

TEST_F(ShapesByDragging, LevelPointInRectCountsTheEdges) {
    xy_.push_back({1, 2, 100, 0, 0});
    EXPECT_TRUE(level_point_in_rect(2, {0, 50, 100, 0}));
    EXPECT_FALSE(level_point_in_rect(1, {0, 50, 100, 0}));
    EXPECT_FALSE(level_point_in_rect(2, {0, 50, 99, 0}));
}

}  // namespace
}  // namespace mdr
