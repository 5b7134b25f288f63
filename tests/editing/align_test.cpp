// Align: the offset rule of the six menu items, Objects and Shapes moved by it to the end
// of their tables, groups moved whole, point lists moved with their Shapes, the lock
// guards of each kind, and Undo and Redo of a whole Align step.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "document/geometry_records.h"
#include "document/level_masks.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "editing/arrange/align.h"
#include "editing/undo/undo.h"
#include "editing/undo/undo_commands.h"
#include "entities/entity_bounds.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/state/selection.h"
#include "support/document_fixture.h"
#include "support/record_lists.h"
#include "viewport/drawn_rects.h"

namespace mdr {
namespace {

using testing_support::same_multiset;
using testing_support::same_records;

using testing_support::object_at;
using testing_support::shape_on;

// Rows are put straight into the Object, Shape and attachment tables, a few are marked, and the
// tables are compared with literal rows after aligning. The helper align() reads the bounds of the
// marked set once and hands the same rectangle to the Shape step and then to the Object step.
// Objects take their extent from the rectangles of what is drawn, Shapes from their own stored
// edges. Y grows upwards, so a rectangle's top is its larger Y. Position in a table matters as
// much as the coordinates, because moved rows go to the end.
constexpr window_id view_window = 1;

class align_test : public testing_support::document_fixture {
protected:
    void SetUp() override {
        document_fixture::SetUp();
        clear_undo_tables();
        reset_menu_state();
        objrect_.clear();
        // The one view that drawn_object files its rectangles under; both use view_window.
        view_inst_.push_back({view_window});
    }
    void TearDown() override {
        clear_undo_tables();
        reset_menu_state();
        objrect_.clear();
        document_fixture::TearDown();
    }

    // An Object at (x, y) drawn in the view as a box of half width w and half height h.
    static void drawn_object(std::uint16_t ref, std::int32_t level, std::int32_t x, std::int32_t y, std::int32_t w,
                             std::int32_t h) {
        // Two rows are needed: the table row holds the position that aligning changes, the
        // rectangle holds the extent that it measures. Object 1 at (110, 0) with half sizes 10 and
        // 5 gets the rectangle 100, 5, 120, -5.
        j_.push_back(object_at(ref, level, x, y));
        add_object_rect({view_window, ref, level, {x - w, y + h, x + w, y - h}});
    }
    // The marked set's bounds as the view command takes them, then both aligning steps.
    static void align(std::int32_t tag) {
        // Bounds are taken before either step, so Objects still line up with the edge the Shapes
        // had at the start. value() requires that something marked has bounds.
        const rect bounds = get_marked_bounds().value();
        align_marked_shapes(tag, bounds);
        align_marked_objects(tag, bounds);
    }
    // Pairs come out in table order, so one comparison checks both the places and the order of the
    // rows.
    static std::vector<std::pair<std::uint16_t, object_point>> objects() {
        std::vector<std::pair<std::uint16_t, object_point>> out;
        for (const object_row& o : j_) out.push_back({o.ref, {o.x, o.y}});
        return out;
    }
    // Edges are copied as stored, without normalising, so a Shape whose corners were swapped by a
    // move would show up.
    static std::vector<rect> shape_rects() {
        std::vector<rect> out;
        for (const shape_row& s : s_) out.push_back({s.left, s.top, s.right, s.bottom});
        return out;
    }
    // For a Shape that has a polygon attachment whose stored count fits its data; the row is used
    // without a null check and the decoded list is taken with value().
    static std::vector<gui::point> corners(std::uint16_t ref) {
        const attachment_row* a = bin_.find(by_key, attachment_key(ref, attach::polygon));
        return decode_polygon_points(a->data, a->a).value();
    }
};

// ---------------------------------------------------------------- [SECTION] The offset rule

struct offset_case {
    std::int32_t tag;
    rect bounds;
    rect entity;
    align_shift want;
};

TEST_F(align_test, offset_per_menu_item) {
    // The shift is the edge or centre of the bounds minus that of the entity: right is 300 - 160 =
    // 140, bottom is -7 - 10 = -17, and the other axis stays 0. A tag that is no Align item gives
    // no shift at all.
    const offset_case cases[] = {
        {menu_tag::align_left, {90, 50, 300, 0}, {140, 30, 160, 10}, {-50, 0}},
        {menu_tag::align_centre, {0, 50, 101, 0}, {10, 30, 21, 10}, {35, 0}},  // 50 - 15
        // Each half-sum truncates towards zero: -50 - (-15).
        {menu_tag::align_centre, {-101, 50, 0, 0}, {-21, 30, -10, 10}, {-35, 0}},
        {menu_tag::align_right, {0, 50, 300, 0}, {140, 30, 160, 10}, {140, 0}},
        {menu_tag::align_top, {0, 50, 300, 0}, {140, 30, 160, 10}, {0, 20}},
        {menu_tag::align_middle, {0, 51, 300, 0}, {140, 30, 160, 11}, {0, 5}},  // 25 - 20
        {menu_tag::align_bottom, {0, 50, 300, -7}, {140, 30, 160, 10}, {0, -17}},
        {menu_tag::zoom_in, {0, 50, 300, 0}, {140, 30, 160, 10}, {0, 0}},
    };
    for (const offset_case& c : cases)
        EXPECT_EQ(align_offset(c.tag, c.bounds, c.entity), c.want) << c.tag << " " << c.entity.left;
}

// ---------------------------------------------------------------- [SECTION] Objects and Shapes

TEST_F(align_test, objects_line_up_on_the_smallest_left_edge_and_move_to_the_end_in_marking_order) {
    drawn_object(1, 1, 110, 0, 10, 5);   // left 100
    drawn_object(2, 1, 150, 40, 10, 5);  // left 140
    drawn_object(3, 1, 100, 90, 10, 5);  // left 90
    drawn_object(4, 1, 500, 500, 10, 5); // not marked
    mark_object(2);
    mark_object(3);
    mark_object(1);
    align(menu_tag::align_left);
    // The smallest left edge among the marked is 90, so Objects 2, 3 and 1 shift by -50, 0 and -10
    // and all reach X 100. Object 4 keeps its place and comes first, as the others were moved
    // behind it in the order 2, 3, 1.
    const std::vector<std::pair<std::uint16_t, object_point>> want = {
        {4, {500, 500}}, {2, {100, 40}}, {3, {100, 90}}, {1, {100, 0}}};
    EXPECT_EQ(objects(), want);
    EXPECT_TRUE(boxes.empty());
}

// With one entity the bounds are its own rectangle, so all six shifts are 0. As the Object stays
// put, its drawn rectangle remains right through the six passes.
TEST_F(align_test, one_object_alone_stays_but_goes_to_the_end) {
    drawn_object(1, 1, 10, 10, 10, 5);
    drawn_object(2, 1, -30, 20, 10, 5);
    mark_object(1);
    for (const std::int32_t tag : {menu_tag::align_left, menu_tag::align_centre, menu_tag::align_right,
                                   menu_tag::align_top, menu_tag::align_middle, menu_tag::align_bottom}) {
        align(tag);
        const std::vector<std::pair<std::uint16_t, object_point>> want = {{2, {-30, 20}}, {1, {10, 10}}};
        EXPECT_EQ(objects(), want) << tag;
    }
}

// The right edge of the bounds is 10490. Object 2 ends at 9010 and would shift by 1480 to X 10480,
// which is held at 10000. Object 3 has no drawn rectangle to measure, so it is neither shifted nor
// moved to the end, although it is marked.
TEST_F(align_test, an_object_not_drawn_stays_and_positions_stay_in_range) {
    drawn_object(1, 1, 9990, 0, 500, 5);  // right edge 10490
    drawn_object(2, 1, 9000, 50, 10, 5);
    j_.push_back(object_at(3, 1, 7, 7));  // never drawn
    mark_object(1);
    mark_object(3);
    mark_object(2);
    align(menu_tag::align_right);
    const std::vector<std::pair<std::uint16_t, object_point>> want = {{3, {7, 7}}, {1, {9990, 0}}, {2, {10000, 50}}};
    EXPECT_EQ(objects(), want);
}

// Shape 2 counts with its top at 200, so reaching 300 takes a shift of 100, and its stored Top
// stays below its stored Bottom. For the right edge Shape 3 counts with 90, its stored Left, and
// Shape 2 shifts by 90 - 40 = 50.
TEST_F(align_test, shapes_align_by_their_normalised_rectangle_and_keep_their_corner_order) {
    s_.push_back(shape_on(2, 25, 1, {0, 100, 40, 200}));   // stored Top < Bottom: the top is 200
    s_.push_back(shape_on(3, 25, 1, {90, 300, 50, 250}));  // stored Left > Right
    s_.push_back(shape_on(0, 0, 1, {0, 300, 90, 100}));    // the marked region: never aligned
    mark_shape(0);
    mark_shape(2);
    mark_shape(3);
    align(menu_tag::align_top);
    EXPECT_EQ(shape_rects(), (std::vector<rect>{{0, 300, 90, 100}, {0, 200, 40, 300}, {90, 300, 50, 250}}));
    align(menu_tag::align_right);
    EXPECT_EQ(shape_rects(), (std::vector<rect>{{0, 300, 90, 100}, {50, 200, 90, 300}, {90, 300, 50, 250}}));
}

TEST_F(align_test, a_group_moves_whole_under_one_mark_and_a_point_list_moves_with_its_shape) {
    // The two rows of ref 7 form one group with the union 0, 80, 60, 0. Measured row by row, the
    // first would have been pulled 40 to the right.
    s_.push_back(shape_on(7, 25, 1, {0, 50, 20, 0}).with_style(0x20));
    s_.push_back(shape_on(7, 25, 1, {30, 80, 60, 40}).with_style(0x20));
    s_.push_back(shape_on(8, 26, 1, {-100, 10, -80, -10}));
    // The 3 is the number of points encoded in the data; the list moves only when the two agree.
    bin_.push_back({8, attach::polygon, "", 3, 0, encode_polygon_points({{-100, 10}, {-80, 10}, {-90, -10}})});
    mark_shape(7);
    mark_shape(8);
    align(menu_tag::align_right);  // R = 60: the group is there already, the polygon moves 140
    EXPECT_EQ(shape_rects(), (std::vector<rect>{{0, 50, 20, 0}, {30, 80, 60, 40}, {40, 10, 60, -10}}));
    EXPECT_EQ(corners(8), (std::vector<gui::point>{{40, 10}, {60, 10}, {50, -10}}));
    align(menu_tag::align_left);  // L = 0: the group's union starts there, the polygon goes back 40
    EXPECT_EQ(shape_rects(), (std::vector<rect>{{0, 50, 20, 0}, {30, 80, 60, 40}, {0, 10, 20, -10}}));
    align(menu_tag::align_bottom);  // B = -10: every row of the group drops 10, once
    EXPECT_EQ(shape_rects(), (std::vector<rect>{{0, 40, 20, -10}, {30, 70, 60, 30}, {0, 10, 20, -10}}));
    EXPECT_EQ(corners(8), (std::vector<gui::point>{{0, 10}, {20, 10}, {10, -10}}));
}

TEST_F(align_test, a_point_list_that_does_not_match_its_count_is_left_alone) {
    s_.push_back(shape_on(8, 27, 1, {0, 10, 20, -10}));
    s_.push_back(shape_on(9, 25, 1, {100, 10, 120, -10}));
    // The count says 5 but two points are encoded. The Shape itself still shifts by 120 - 20 =
    // 100.
    const attachment_row bad{8, attach::polygon, "", 5, 0, encode_polygon_points({{0, 10}, {20, -10}})};
    bin_.push_back(bad);
    mark_shape(8);
    mark_shape(9);
    align(menu_tag::align_right);
    EXPECT_EQ(shape_rects(), (std::vector<rect>{{100, 10, 120, -10}, {100, 10, 120, -10}}));
    // Raw data is compared because corners() would decode with the wrong count and then take a
    // value.
    EXPECT_EQ(bin_[bin_.first()].data, bad.data);
}

// ---------------------------------------------------------------- [SECTION] Locks and Undo

TEST_F(align_test, a_locked_shape_stops_the_shapes_only) {
    // Bit 2 locks level 2. The masks are loaded after the parameter is set, since they are built
    // from it.
    set_para(para::locked_levels, 1 << 2);
    load_level_masks();
    drawn_object(1, 1, 0, 0, 10, 5);
    drawn_object(2, 1, 100, 50, 10, 5);
    s_.push_back(shape_on(5, 25, 1, {-50, 10, -40, 0}));
    s_.push_back(shape_on(6, 25, 2, {300, 10, 340, 0}));
    mark_object(1);
    mark_object(2);
    mark_shape(5);
    mark_shape(6);
    align(menu_tag::align_left);
    EXPECT_EQ(shape_rects(), (std::vector<rect>{{-50, 10, -40, 0}, {300, 10, 340, 0}}));
    // Shape 5 still sets the left bound of -50 though it may not move, so the Objects shift by -40
    // and -140 to X -40. One locked Shape holds back the Shape on the open level too.
    const std::vector<std::pair<std::uint16_t, object_point>> want = {{1, {-40, 0}}, {2, {-40, 50}}};
    EXPECT_EQ(objects(), want);
    EXPECT_EQ(boxes.size(), 1u);  // one message, for the Shape
}

TEST_F(align_test, a_locked_document_stops_both_kinds) {
    drawn_object(1, 1, 0, 0, 10, 5);
    drawn_object(2, 1, 100, 50, 10, 5);
    s_.push_back(shape_on(5, 25, 1, {-50, 10, -40, 0}));
    mark_object(1);
    mark_object(2);
    mark_shape(5);
    // Without the lock the right edge of 110 would shift Object 1 by 100 and Shape 5 by 150, so
    // equal records show that the guards worked. Each of the two steps reports for itself, hence
    // two messages.
    const auto before = all_document_records();
    file_locked = true;
    align(menu_tag::align_right);
    EXPECT_TRUE(same_records(all_document_records(), before));
    EXPECT_EQ(boxes.size(), 2u);
}

TEST_F(align_test, undo_and_redo_of_an_align_step_give_back_every_row) {
    drawn_object(1, 1, 0, 0, 10, 5);
    drawn_object(2, 1, 100, 50, 10, 5);
    s_.push_back(shape_on(7, 25, 1, {200, 50, 220, 0}).with_style(0x20));
    s_.push_back(shape_on(7, 25, 1, {230, 80, 260, 40}).with_style(0x20));
    s_.push_back(shape_on(8, 26, 1, {-100, 10, -80, -10}));
    bin_.push_back({8, attach::polygon, "", 2, 0, encode_polygon_points({{-100, 10}, {-80, -10}})});
    mark_object(1);
    mark_object(2);
    mark_shape(7);
    mark_shape(8);
    const auto before = all_document_records();
    // align() calls the two steps directly, so the undo step has to be opened before it and named
    // after it here.
    edit_command(edit_code::begin_change);
    align(menu_tag::align_bottom);
    record_undo_entry("Align");
    const auto aligned = all_document_records();
    // Moving rows to the end changes the order even when nothing shifts; a comparison as multisets
    // asks for changed rows as well. Here the bottom is -10 and Object 2 alone drops by 55.
    ASSERT_FALSE(same_multiset(aligned, before));
    EXPECT_EQ(newest_undo_step_name(false), "Align");

    edit_command(edit_code::undo);
    EXPECT_TRUE(same_records(all_document_records(), before));
    edit_command(edit_code::redo);
    EXPECT_TRUE(same_records(all_document_records(), aligned));
}

}  // namespace
}  // namespace mdr
