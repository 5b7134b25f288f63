// classify_point over a hidden view with hand-filled painter caches: the margin band, the
// handle order of marked Shapes, Links before Objects, nested and overlapping Objects, the
// Object hover codes, labels, points, and a Bezier Shape hovered without writing anything.
#include <gtest/gtest.h>

#include "document/geometry_records.h"
#include "document/level_masks.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "editing/marking/hit_test.h"
#include "entities/link_services.h"
#include "platform/gui/windows.h"
#include "shell/hooks.h"
#include "shell/state/state_tables.h"
#include "support/diagram_support.h"
#include "support/plain_view_fixture.h"
#include "support/reset_hooks.h"
#include "viewport/drag_state.h"
#include "viewport/drawn_rects.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

// Checks which entity and which part of it classify_point reports, and which one wins where
// several lie under the pointer. The helpers write the document rows together with the painter
// caches that a real paint would fill, because the answer draws on both. A click is passed in
// document units and in pixels, and the two must describe the same place unless a test wants only
// the pixels to matter. The geometry tests at the end call their functions directly, without a
// view.
class HitTest : public plain_view_fixture {
protected:
    // The conversion yields an optional that is read unchecked, so the hidden view has to exist
    // before this is called.
    gui::point dev(int x, int y) { return *view_document_to_device({x, y}); }
    hover_result at(int x, int y) { return classify_point(x, y, 1, dev(x, y)); }
    // An Object drawn in the view: rows added later are drawn on top.
    void drawn_object(std::uint16_t ref, const rect& r, int action = 1, int shape = 161) {
        // The row's own position stays at 0, 0 wherever the rectangle lies: the tests go by the
        // painted rectangle.
        j_.push_back(testing_support::object_at(ref, 1, 0, 0).with_action(action).with_shape(shape));
        add_object_rect({view, ref, 1, r, 0, 0, {}, 1});
    }
    void painted_link(std::uint16_t ref1, std::uint16_t ref2, gui::point a, gui::point b, const std::string& label = "") {
        b_.push_back(testing_support::link_between(ref1, ref2).with_label(label));
        const gui::point da = dev(a.x, a.y), db = dev(b.x, b.y);
        // The middle is stored in document units, while the hot spot and the ends are pixels.
        // Mixing them up would shift the handles, which the tests read back from this row.
        label_pt_.push_front({ref1, ref2, 0, (a.x + b.x) / 2, (a.y + b.y) / 2, (da.x + db.x) / 2,
                              (da.y + db.y) / 2, 0, {da, db}});
    }
};

// The document point stays at 0, 0, so only the pixel position can change the answer. The band
// covers 0 to 11 on the left and starts again at 1189 on the right. The third value tells the part
// of the band, 9 at the left edge and 8 in the top left corner.
TEST_F(HitTest, MarginBandIsElevenPixelsWideOnlyDuringAnEntityDrag) {
    const auto at_device = [](int x, int y) { return classify_point(0, 0, 1, {x, y}); };
    begin_drag({.mode = drag_mode::move_objects, .ref = 7});
    EXPECT_EQ(at_device(11, 450), (hover_result{hover::margin, 0, 9, 1}));
    EXPECT_EQ(at_device(12, 450).code, hover::void_area);
    EXPECT_EQ(at_device(1188, 450).code, hover::void_area);
    EXPECT_EQ(at_device(1189, 450).code, hover::margin);
    EXPECT_EQ(at_device(5, 5), (hover_result{hover::margin, 0, 8, 1}));
    // Scrolling the view moves no entity, so the same pixel is no longer in the band.
    begin_drag({.mode = drag_mode::scroll_view, .ref = 7});
    EXPECT_EQ(at_device(11, 450).code, hover::void_area);
}

// The codes run clockwise from the top left corner, 1 to 8, with corners odd and side middles
// even. Code 9 answers at the centre and elsewhere inside.
TEST_F(HitTest, MarkedShapeHandlesInOrder) {
    s_.push_back(testing_support::shape_on(4, 1, 1, {0, 600, 600, 0}));
    marked_shape_.push_back({4});
    const struct {
        int x, y, code;
    } cases[] = {{0, 600, 1}, {300, 600, 2}, {600, 600, 3}, {600, 300, 4}, {600, 0, 5},
                 {300, 0, 6}, {0, 0, 7},     {0, 300, 8},   {300, 300, 9}, {200, 200, 9}};
    for (const auto& c : cases) {
        const hover_result h = at(c.x, c.y);
        EXPECT_EQ(h.code, c.code) << c.x << "," << c.y;
        EXPECT_EQ(h.ref, 4);
        EXPECT_EQ(h.aux, 1);  // an unflipped rectangle
    }
    // A tiny rectangle: every handle is near, and the first in the order wins.
    s_.clear();
    s_.push_back(testing_support::shape_on(4, 1, 1, {0, 10, 10, 0}));
    // This is the bottom right corner, normally code 5, but the top left one is only 10 units away
    // on each axis and is tried first.
    EXPECT_EQ(at(10, 0).code, 1);
}

// A line runs from (0, 600) to (600, 0) here, and its ends keep the codes of the corners they lie
// on, 1 and 5. Kind 9 also has a handle at its middle, with a code of its own where a rectangle
// would give 9.
TEST_F(HitTest, LineShapesOfferOnlyTheirEndsAndMiddle) {
    s_.push_back(testing_support::shape_on(4, 7, 1, {0, 600, 600, 0}));
    marked_shape_.push_back({4});
    EXPECT_EQ(at(0, 600).code, 1);
    EXPECT_EQ(at(600, 0).code, 5);
    EXPECT_NE(at(300, 600).code, 2);  // no top middle on a line kind
    s_.clear();
    s_.push_back(testing_support::shape_on(4, 9, 1, {0, 600, 600, 0}));
    EXPECT_EQ(at(300, 300).code, hover::line_midpoint);
}

// Objects 2 and 3 have rows but are not drawn, so Object 1 is the only rectangle under the clicks.
// The Link wins on its line, and 60 units above it the Object is found again. A Link's result
// carries both of its refs.
TEST_F(HitTest, LinkAcrossAnObjectIsTheLink) {
    j_.push_back(testing_support::object_at(2, 1, -300, 0));
    j_.push_back(testing_support::object_at(3, 1, 300, 0));
    drawn_object(1, {-100, 100, 100, -100});
    painted_link(2, 3, {-300, 0}, {300, 0});
    EXPECT_EQ(at(50, 0), (hover_result{hover::link, 2, 3, 1}));
    EXPECT_EQ(at(50, 60).ref, 1);
}

// Containment is stronger than drawing order, which decides only between Objects that do not lie
// one inside the other. At (150, 150) the inner Object is not hit at all, so the outer one answers
// until Object 3 covers the place.
TEST_F(HitTest, NestedObjectWinsElseTheTopmost) {
    drawn_object(2, {-50, 50, 50, -50});
    drawn_object(1, {-200, 200, 200, -200});  // drawn last, over the inner one
    EXPECT_EQ(at(0, 0).ref, 2);
    EXPECT_EQ(at(150, 150).ref, 1);
    // Its right edge at 400 is beyond the outer Object's 200, so it is not nested and wins by
    // being on top.
    drawn_object(3, {100, 300, 400, 100});  // overlaps the outer one without lying inside it
    EXPECT_EQ(at(150, 150).ref, 3);
}

// Clicks one unit to each side of a divider tell the band from the rest of the Object. For the
// Class Object the height decides: 10 units below the top is band although x is 200 units from the
// left edge.
TEST_F(HitTest, ObjectHoverCodes) {
    drawn_object(1, {0, 100, 300, 0}, 12);                // No Action: divider at 80
    drawn_object(2, {0, -200, 150, -300}, 1);             // divider at 50
    drawn_object(3, {500, 100, 800, 0}, 1, 174);          // a Class Object
    j_.push_back(testing_support::object_at(4, 2, 0, 0)); // an empty hypertext Object on level 2
    add_object_rect({view, 4, 2, {500, -200, 800, -300}, 0, 0, {}, 1});
    EXPECT_EQ(at(79, 50).code, hover::object_band);
    EXPECT_EQ(at(81, 50).code, hover::object_no_action);
    EXPECT_EQ(at(49, -250).code, hover::object_band);
    EXPECT_EQ(at(51, -250).code, hover::object_action);
    EXPECT_EQ(at(700, 90).code, hover::object_band);  // the title band
    EXPECT_EQ(at(700, 30).code, hover::object_action);
    // The last value is the Object's own level, 2, and not the level 1 passed in.
    EXPECT_EQ(at(700, -250), (hover_result{hover::object_action, 4, 0, 2}));
    toggle_locked_level(2);
    EXPECT_EQ(at(700, -250).code, hover::object_no_action);
    EXPECT_EQ(at(510, -250).code, hover::object_no_action);  // no band on a locked level
    // Unlocked again so that the lock does not outlast the test.
    toggle_locked_level(2);
}

// Labels are judged by pixels alone, hence the document point 0, 0. They answer 14 across and 4
// down from the hot spot, but not at 15 across.
TEST_F(HitTest, LabelsPointsAndTheVoid) {
    j_.push_back(testing_support::object_at(2, 1, -300, -200));
    j_.push_back(testing_support::object_at(3, 1, 300, -200));
    painted_link(2, 3, {-300, -200}, {300, -200}, "cause");
    const label_point_row row = *get_link_label_point(2, 3);
    EXPECT_EQ(classify_point(0, 0, 1, {row.hot_x + 14, row.hot_y + 4}).code, hover::label);
    EXPECT_NE(classify_point(0, 0, 1, {row.hot_x + 15, row.hot_y}).code, hover::label);
    // Only the Link row is replaced; the painted row stays, so the missing text is what stops the
    // label from answering.
    b_.clear();
    b_.push_back(testing_support::link_between(2, 3));  // an empty label is never a label
    EXPECT_NE(classify_point(0, 0, 1, {row.hot_x, row.hot_y}).code, hover::label);
    xy_.push_back({1, 1, 400, 400, 0});
    // The result carries the coordinates of the point itself, not those of the click 5 units away
    // on each axis.
    EXPECT_EQ(at(405, 395), (hover_result{hover::point, 400, 400, 1}));
    EXPECT_EQ(at(700, 500), (hover_result{hover::void_area, 0, 0, 1}));
}

// The Shape lies on level 5 while the search is made for level 1, and the result names level 5. It
// has no stored control points, and merely hovering it must not add a row for them.
TEST_F(HitTest, BezierShapeIsHoveredOnAnyLevelWithoutWriting) {
    s_.push_back(testing_support::shape_on(6, 38, 5, {0, 0, 600, 0}));
    const std::size_t before = bin_.size();
    // The default control points bend the curve; its ends are on it whatever they are.
    EXPECT_EQ(at(0, 0), (hover_result{hover::shape, 6, 0, 5}));
    EXPECT_EQ(bin_.size(), before);
}

// The handles of marked entities answer within 4 units of their point on each axis and no
// further: the Link ends in pixels, the middle, control points and polygon corners in
// document units at a tolerance of 5.
TEST_F(HitTest, MarkedHandlesAnswerAtFourButNotAtFive) {
    // Sets the tolerance for the document units: a distance of 4 is then inside and 5 is not.
    hooks::shell.units_per_pixel = [] { return 5; };
    j_.push_back(testing_support::object_at(2, 1, -400, 300));
    j_.push_back(testing_support::object_at(3, 1, 400, 300));
    j_.push_back(testing_support::object_at(4, 1, -400, -300));
    j_.push_back(testing_support::object_at(5, 1, 400, -300));
    painted_link(2, 3, {-400, 300}, {400, 300});
    painted_link(4, 5, {-400, -300}, {400, -300});
    // The line form sits in the high byte of the style, so 14 * 256 makes this Link a bent one.
    b_.update(b_.find_first(by_key, link_key(4, 5)), [](link_row& l) { l.shape_style = 14 * 256; });
    link_control_points(14, 4, 5, -400, -300, 400, -300);  // the default control row
    marked_link_.push_back({2, 3});
    marked_link_.push_back({4, 5});
    s_.push_back(testing_support::shape_on(7, 26, 1, {-150, 50, 150, -50}));
    bin_.push_back({7, attach::polygon, "", 3, 0, encode_polygon_points({{-150, 50}, {150, 50}, {0, -50}})});
    marked_shape_.push_back({7});

    const label_point_row straight = *get_link_label_point(2, 3);
    const label_point_row bent = *get_link_label_point(4, 5);
    // The control points are offsets from the painted ends, so the ends are converted back from
    // pixels. Using -400 and 400 directly could be off by the rounding to whole pixels.
    const gui::point bent_start = *view_device_to_document(bent.ends[0]);
    const gui::point bent_end = *view_device_to_document(bent.ends[1]);
    const control_points offsets = *stored_control_offsets(link_key(4, 5), attach::link_curve);
    struct target {
        const char* what;
        int code;
        gui::point at;
        bool in_pixels;
    };
    const target targets[] = {
        {"first end", hover::link_end1, straight.ends[0], true},
        {"second end", hover::link_end2, straight.ends[1], true},
        {"middle", hover::link_midpoint, {straight.mid_x, straight.mid_y}, false},
        {"control point 1", hover::control_point1, {bent_start.x + offsets.c1x, bent_start.y + offsets.c1y}, false},
        {"control point 2", hover::control_point2, {bent_end.x + offsets.c2x, bent_end.y + offsets.c2y}, false},
        {"polygon corner", hover::vertex, {150, 50}, false},
    };
    // The diagonal steps show that each axis is judged by itself: 4 and 4 is more than 5 units
    // away in a straight line and still counts.
    const gui::point steps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}};
    for (const target& t : targets) {
        for (const gui::point& step : steps) {
            for (const int distance : {0, 4, 5}) {
                const gui::point p{t.at.x + distance * step.x, t.at.y + distance * step.y};
                // The step is taken in the unit in which the handle is measured, and the other
                // position is derived from it, so the limit of 4 is met exactly.
                const gui::point doc = t.in_pixels ? *view_device_to_document(p) : p;
                const gui::point device = t.in_pixels ? p : dev(p.x, p.y);
                const int code = classify_point(doc.x, doc.y, 1, device).code;
                // Works both ways: at 0 and 4 the handle's code must come back and at 5 it must
                // not. The polygon corner (150, 50), for example, answers at x = 154 but not at
                // 155.
                EXPECT_EQ(code == t.code, distance < 5)
                    << t.what << " at " << distance << " along (" << step.x << ", " << step.y << "): " << code;
            }
        }
    }
}

// With 0 as the first argument the point is left alone; with 1 it moves to the nearest horizontal,
// vertical or diagonal through the start. On a diagonal both distances become their mean, so 100
// and 80 give 90 and 90 with the signs kept.
TEST(HitGeometry, ConstrainDragPoint) {
    EXPECT_EQ(constrain_drag_point(0, 0, 0, 100, 30), (gui::point{100, 30}));
    EXPECT_EQ(constrain_drag_point(1, 0, 0, 100, 30), (gui::point{100, 0}));
    EXPECT_EQ(constrain_drag_point(1, 0, 0, 100, -80), (gui::point{90, -90}));
    EXPECT_EQ(constrain_drag_point(1, 0, 0, 0, 50), (gui::point{0, 50}));
    EXPECT_EQ(constrain_drag_point(1, 5, 5, 5, 5), (gui::point{5, 5}));
    EXPECT_EQ(constrain_drag_point(1, 0, 0, 60, 60), (gui::point{60, 60}));
}

// Lists go in last value first and come out in normal order. X and Y share one binary, and X is
// read only after Y is written, so this also shows that neither overwrites the other. A list
// shorter than the count is refused.
TEST(HitGeometry, FillPointBinaryRoundTrips) {
    binary data;
    ASSERT_TRUE(fill_point_binary({3, 2, 1}, data, 0, 3));  // X values
    ASSERT_TRUE(fill_point_binary({30, 20, 10}, data, 1, 3));
    EXPECT_EQ(point_binary_to_list(data, 0, 3), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(point_binary_to_list(data, 1, 3), (std::vector<std::int32_t>{10, 20, 30}));
    EXPECT_FALSE(fill_point_binary({1}, data, 0, 2));
}

TEST(HitGeometry, IsOnPolyline) {
    EXPECT_TRUE(is_on_polyline(100, {0, 100, 100}, 50, {0, 0, 100}));
    // This place lies on the straight line from the last point back to the first, which is not
    // part of a polyline.
    EXPECT_FALSE(is_on_polyline(50, {0, 100, 100}, 50, {0, 0, 100}));
    EXPECT_FALSE(is_on_polyline(0, {0}, 0, {0}));
    EXPECT_FALSE(is_on_polyline(0, {0, 10}, 0, {0}));  // unequal lists: no segment
}

}  // namespace
}  // namespace mdr
