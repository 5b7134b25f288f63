// Releasing the drags of Shapes: a move snapped to the Shape grid, a Bezier control handle,
// a polygon's points mapped onto its new rectangle, every member of a group mapped with its
// frame, a resize (mapping what a region marked, the dragged Shape once), and a new Shape
// drawn. Each change is one undo step that Undo takes back in place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "document/entities.h"
#include "document/entity_codes.h"
#include "document/geometry_records.h"
#include "document/hooks.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "editing/drag/finish_drag.h"
#include "editing/undo/undo.h"
#include "platform/tables/text_rows.h"
#include "shell/settings/settings.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"
#include "support/edit_fixture.h"
#include "support/rows.h"
#include "viewport/drag_state.h"

namespace mdr {
namespace {

using testing_support::object_at;
using testing_support::shape_on;


rect rect_of(const shape_row& s) { return {s.left, s.top, s.right, s.bottom}; }

class ShapeDragRelease : public testing_support::edit_fixture {
protected:
    std::int32_t drawing = shape_kind::rectangle;

    void SetUp() override {
        edit_fixture::SetUp();
        clear_drag_state();
        regi_set_int("Pref", 2, 0);  // no gravity unless a case asks for it
        hooks::document.current_tool = [this](int group) { return group == 1 ? drawing : group == 2 ? 1 : 0; };
    }
    void TearDown() override {
        clear_drag_state();
        edit_fixture::TearDown();
    }
    static void drag(std::int32_t sub, std::uint16_t ref, std::int32_t aux, const rect& from, const rect& to) {
        drag_row d;
        d.mode = drag_mode::resize;
        d.sub = sub;
        d.ref = ref;
        d.aux = aux;
        d.start1 = from.left, d.start2 = from.top, d.start3 = from.right, d.start4 = from.bottom;
        d.cur1 = to.left, d.cur2 = to.top, d.cur3 = to.right, d.cur4 = to.bottom;
        begin_drag(d);
    }
    static bool release(int keys = 0) { return finish_drag({0, keys, mouse_button::left, 0, 0, 0, 0}); }
    // Every Shape row as "ref kind (l,t,r,b)", sorted.
    static std::vector<std::string> shapes() {
        std::vector<std::string> out;
        for (const shape_row& s : s_)
            out.push_back(std::to_string(s.ref) + " " + std::to_string(s.kind) + " (" + std::to_string(s.left) + "," +
                          std::to_string(s.top) + "," + std::to_string(s.right) + "," + std::to_string(s.bottom) + ")");
        std::sort(out.begin(), out.end());
        return out;
    }
    static std::string bin_text() {
        std::string out;
        for (const attachment_row& a : bin_) put_row(out, "bin", a);
        return out;
    }
};

TEST_F(ShapeDragRelease, AMoveIsTakenFromTheSnappedCornerAndCarriesTheMarks) {
    set_para(para::snap_shapes, 50);
    s_.push_back(shape_on(5, shape_kind::rectangle, 1, {120, 100, 220, 0}));
    j_.push_back(object_at(3, 1, 0, 0));
    mark_shape(5);
    mark_object(3);
    drag(9, 5, shape_kind::rectangle, {120, 100, 220, 0}, {171, 100, 271, 0});
    EXPECT_TRUE(release());
    EXPECT_TRUE(drag_.empty());
    EXPECT_EQ(rect_of(*get_shape(5)), (rect{150, 100, 250, 0}));
    EXPECT_EQ(get_object(3)->x, 30);
    EXPECT_EQ(step_names(), (std::vector<std::string>{"Move Shape"}));
    edit_command(edit_code::undo);
    EXPECT_EQ(rect_of(*get_shape(5)), (rect{120, 100, 220, 0}));
    EXPECT_EQ(get_object(3)->x, 0);
}

// The dragged handle's values become the pointer less its end; the other handle stays.
TEST_F(ShapeDragRelease, ABezierHandleIsOneStepAndNeedsPlainKeys) {
    s_.push_back(shape_on(8, 38, 1, {0, 100, 200, 0}));
    binary d(16);
    const std::int32_t values[] = {10, 20, -30, -40};
    std::memcpy(d.data(), values, sizeof values);
    bin_.push_back({8, attach::bezier, "", 0, 0, d});
    const std::string before = bin_text();

    drag(24, 8, 38, {0, 100, 200, 0}, {0, 0, 260, 50});
    EXPECT_TRUE(release(1));  // with Shift the resize rule takes the row and leaves it
    EXPECT_TRUE(drag_.empty());
    EXPECT_EQ(bin_text(), before);

    drag(24, 8, 38, {0, 100, 200, 0}, {0, 0, 260, 50});
    EXPECT_TRUE(release());
    EXPECT_EQ(stored_control_offsets(8, attach::bezier), (control_points{10, 20, 60, 50}));
    EXPECT_EQ(step_names(), (std::vector<std::string>{"Change Shape"}));
    edit_command(edit_code::undo);
    EXPECT_EQ(bin_text(), before);

    bin_.clear();
    drag(23, 8, 38, {0, 100, 200, 0}, {0, 0, 260, 50});
    EXPECT_TRUE(release());
    EXPECT_TRUE(drag_.empty());
    EXPECT_TRUE(bin_.empty());
    EXPECT_EQ(step_names().size(), 0u);
}

TEST_F(ShapeDragRelease, APolygonsPointsFollowItsRectangle) {
    s_.push_back(shape_on(6, 26, 1, {0, 100, 100, 0}));
    bin_.push_back({6, attach::polygon, "", 3, 0, encode_polygon_points({{0, 0}, {100, 0}, {50, 100}})});
    mark_shape(6);
    const std::string before = bin_text();
    drag(5, 6, 26, {0, 100, 100, 0}, {0, 200, 200, 0});
    EXPECT_TRUE(release());
    EXPECT_EQ(decode_polygon_points(bin_.find(by_key, attachment_key(6, attach::polygon))->data, 3),
              (std::vector<gui::point>{{0, 0}, {200, 0}, {100, 200}}));
    EXPECT_EQ(rect_of(*get_shape(6)), (rect{-20, 220, 220, -20}));
    EXPECT_EQ(step_names(), (std::vector<std::string>{"Change Shape"}));
    edit_command(edit_code::undo);
    EXPECT_EQ(bin_text(), before);
    EXPECT_EQ(rect_of(*get_shape(6)), (rect{0, 100, 100, 0}));

    // With a key held only the rectangle changes.
    drag(5, 6, 26, {0, 100, 100, 0}, {0, 200, 200, 0});
    EXPECT_TRUE(release(2));
    EXPECT_EQ(bin_text(), before);
    EXPECT_EQ(rect_of(*get_shape(6)), (rect{0, 200, 200, 0}));
}

// The frame was drawn around every marked member, so every one is mapped with it.
TEST_F(ShapeDragRelease, AGroupFrameScalesEveryMarkedMember) {
    s_.push_back(shape_on(5, shape_kind::rectangle, 1, {0, 100, 50, 50}).with_style(0x20));
    s_.push_back(shape_on(5, shape_kind::rectangle, 1, {50, 50, 100, 0}).with_style(0x20));
    s_.push_back(shape_on(6, shape_kind::rectangle, 1, {0, 50, 50, 0}).with_style(0x20));
    s_.push_back(shape_on(7, 25, 1, {0, 100, 100, 0}));
    for (std::uint16_t r : {5, 6, 7}) mark_shape(r);
    const std::vector<std::string> before = shapes();
    drag(5, 7, 25, {0, 100, 100, 0}, {0, 200, 200, 0});
    EXPECT_TRUE(release());
    EXPECT_EQ(get_shape(5), std::nullopt);
    EXPECT_EQ(get_shape(6), std::nullopt);
    std::vector<rect> members;
    for (const shape_row& s : s_)
        if (s.kind == shape_kind::rectangle) members.push_back(rect_of(s));
    EXPECT_EQ(members, (std::vector<rect>{{0, 200, 100, 100}, {100, 100, 200, 0}, {0, 100, 100, 0}}));
    EXPECT_EQ(rect_of(*get_shape(7)), (rect{0, 200, 200, 0}));
    EXPECT_EQ(step_names(), (std::vector<std::string>{"Resize"}));
    edit_command(edit_code::undo);
    EXPECT_EQ(shapes(), before);
}

TEST_F(ShapeDragRelease, WithoutARegionAResizeChangesTheDraggedShapeAlone) {
    s_.push_back(shape_on(5, shape_kind::rectangle, 1, {0, 100, 100, 0}));
    s_.push_back(shape_on(6, shape_kind::rectangle, 1, {1000, 1100, 1100, 1000}));
    j_.push_back(object_at(3, 1, 40, 40));
    mark_shape(5);
    mark_shape(6);
    mark_object(3);
    drag(5, 5, shape_kind::rectangle, {0, 100, 100, 0}, {0, 100, 150, -50});
    EXPECT_TRUE(release());
    EXPECT_EQ(shapes(), (std::vector<std::string>{"5 1 (0,100,150,-50)", "6 1 (1000,1100,1100,1000)"}));
    EXPECT_EQ(get_object(3)->x, 40);
    EXPECT_EQ(step_names(), (std::vector<std::string>{"Resize"}));
    edit_command(edit_code::undo);
    EXPECT_EQ(rect_of(*get_shape(5)), (rect{0, 100, 100, 0}));
}

TEST_F(ShapeDragRelease, ADraggedCornerSnapsOntoAnotherShape) {
    regi_set_int("Pref", 2, 1);
    s_.push_back(shape_on(5, shape_kind::rectangle, 1, {0, 100, 100, 0}));
    s_.push_back(shape_on(6, shape_kind::rectangle, 1, {200, 100, 300, -100}));
    drag(5, 5, shape_kind::rectangle, {0, 100, 100, 0}, {0, 100, 190, -90});
    EXPECT_TRUE(release());
    EXPECT_EQ(rect_of(*get_shape(5)), (rect{0, 100, 200, -100}));
}

// While a region lies on the view a resize maps what is marked from the old rectangle onto
// the new one; the dragged Shape has its new rectangle already and is not mapped again.
TEST_F(ShapeDragRelease, WithARegionTheMarksAreMappedAndTheDraggedShapeOnce) {
    s_.push_back(shape_on(0, 0, 1, {-50, 150, 150, -50}));
    s_.push_back(shape_on(5, shape_kind::rectangle, 1, {0, 100, 100, 0}));
    s_.push_back(shape_on(6, shape_kind::rectangle, 1, {50, 50, 100, 0}));
    mark_shape(5);
    mark_shape(6);
    drag(5, 5, shape_kind::rectangle, {0, 100, 100, 0}, {0, 100, 200, -100});
    EXPECT_TRUE(release());
    EXPECT_EQ(rect_of(*get_shape(5)), (rect{0, 100, 200, -100}));
    EXPECT_EQ(rect_of(*get_shape(6)), (rect{100, 0, 200, -100}));
    EXPECT_EQ(step_names(), (std::vector<std::string>{"Resize"}));
    edit_command(edit_code::undo);
    EXPECT_EQ(rect_of(*get_shape(5)), (rect{0, 100, 100, 0}));
    EXPECT_EQ(rect_of(*get_shape(6)), (rect{50, 50, 100, 0}));
}

// Drawing out a Shape records what it makes and nothing of the temporary Shape 0; a region
// records nothing and leaves the document unchanged.
TEST_F(ShapeDragRelease, DrawingRecordsOnlyTheShapeItMakes) {
    s_.push_back(shape_on(0, shape_kind::rectangle, 1, {100, 100, 100, 100}).with_curve_fill(15));
    mark_shape(0);
    drag(5, 0, shape_kind::rectangle, {100, 100, 100, 100}, {100, 100, 300, 0});
    EXPECT_TRUE(release());
    ASSERT_EQ(s_.size(), 1u);
    const shape_row made = s_[s_.first()];
    EXPECT_NE(made.ref, 0);
    EXPECT_EQ(rect_of(made), (rect{100, 100, 300, 0}));
    EXPECT_EQ(step_names(), (std::vector<std::string>{"Create Shape"}));
    edit_command(edit_code::undo);
    EXPECT_TRUE(s_.empty());

    clear_undo_tables();
    drawing = 0;
    modified = 0;
    s_.push_back(shape_on(0, 0, 1, {0, 0, 0, 0}));
    mark_shape(0);
    drag(5, 0, 0, {0, 0, 0, 0}, {0, 0, 500, -500});
    EXPECT_TRUE(release());
    EXPECT_EQ(shapes(), (std::vector<std::string>{"0 0 (0,0,500,-500)"}));
    EXPECT_TRUE(undoq_.empty());
    EXPECT_EQ(modified, 0);
}

}  // namespace
}  // namespace mdr
