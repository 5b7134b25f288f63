// Moving the marked entities when a drag ends: grids, groups, point lists, the refusal on a
// locked level, Paste's shift of a copy off equal point lists, and Undo and Redo of a move.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <variant>
#include <vector>

#include "document/level_masks.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/undo_records.h"
#include "editing/drag/move_marked.h"
#include "editing/undo/undo.h"
#include "editing/undo/undo_commands.h"
#include "platform/tables/text_rows.h"
#include "shell/state/selection.h"
#include "support/document_fixture.h"

namespace mdr {
namespace {

using testing_support::object_at;
using testing_support::shape_on;

// Fills the global document tables by hand, marks some rows, runs the move and reads the rows back
// by their ref. Coordinates are written as plain points; point_list and points_of turn them into
// the stored bytes and back. Tables, marks, undo queue and level masks are shared by all tests, so
// the fixture resets them, and a test that changes the locked levels loads the masks again before
// it moves anything. Whole-document comparisons go through sorted row texts, because a move also
// changes the order of rows.
struct xy {
    std::int32_t x, y;
    friend bool operator==(const xy&, const xy&) = default;
};

// A point list of Y-before-X pairs, as Shapes keep them.
binary point_list(std::initializer_list<xy> points) {
    binary data;
    // Four bytes per value, lowest first: {1, 2} becomes 2 0 0 0 1 0 0 0. points_of copies such
    // bytes straight into integers, so the two agree on a little-endian machine.
    for (const xy& p : points)
        for (std::int32_t v : {p.y, p.x})
            for (int k = 0; k < 4; ++k) data.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * k)));
    return data;
}

// Goes by the bytes held, not by the count stored in the row. A missing list and an empty one both
// give an empty result.
std::vector<xy> points_of(std::uint16_t ref) {
    std::vector<xy> out;
    const attachment_row* a = bin_.find(by_key, attachment_key(ref, attach::polygon));
    if (!a) return out;
    // Stops at the last whole pair, so odd bytes at the end are left out.
    for (std::size_t i = 0; i + 8 <= a->data.size(); i += 8) {
        std::int32_t y, x;
        std::memcpy(&y, &a->data[i], 4);
        std::memcpy(&x, &a->data[i + 4], 4);
        out.push_back({x, y});
    }
    return out;
}

// The rectangle is taken as given and not fitted to the points, so a test can see the two move by
// different rules.
void add_polygon(std::uint16_t ref, const rect& r, std::initializer_list<xy> points) {
    s_.push_back(shape_on(ref, 26, 1, r));
    bin_.push_back({ref, attach::polygon, "", static_cast<std::int32_t>(points.size()), 0, point_list(points)});
}

// The document as sorted row texts, so two states compare as multisets of rows.
std::vector<std::string> as_multiset(const std::vector<document_record>& records) {
    std::vector<std::string> out;
    for (const document_record& r : records) {
        // The index of the record's type comes first, so rows of different tables with the same
        // text stay different.
        std::string text = std::to_string(r.index());
        std::visit([&text](const auto& row) { put_row(text, ":", row); }, r);
        out.push_back(std::move(text));
    }
    // Sorting drops the row order but keeps duplicates, so a row lost or doubled still shows.
    std::sort(out.begin(), out.end());
    return out;
}

// A group keeps several rows under one ref, so this gives every match, in table order.
std::vector<rect> rects_of(std::uint16_t ref) {
    std::vector<rect> out;
    for (const shape_row& s : s_)
        if (s.ref == ref) out.push_back({s.left, s.top, s.right, s.bottom});
    return out;
}

class move_marked : public testing_support::document_fixture {
protected:
    void SetUp() override {
        document_fixture::SetUp();
        clear_undo_tables();
    }
    // The masks are loaded after the base TearDown; loaded earlier, they would carry a test's
    // locked levels into the next one.
    void TearDown() override {
        clear_undo_tables();
        document_fixture::TearDown();
        load_level_masks();  // the emptied document locks nothing
    }
    // The Object must exist, as the row found is read without a check.
    xy at(std::uint16_t ref) const {
        const object_row* o = j_.find(by_key, ref);
        return {o->x, o->y};
    }
};

// One grid serves both Objects and Shapes; 0 means no snapping. Otherwise each coordinate goes to
// the nearest multiple after the offset: with grid 25 and dx 7, the Object's x is 10 + 7 = 17,
// which gives 25. The Shape's edges snap one by one, so its right edge 47 becomes 50 while its
// left edge 7 becomes 0, and the width grows from 40 to 50.
struct grid_case {
    int grid;
    std::int32_t dx, dy;
    xy object_after;
    rect shape_after;
};
// Object at (10, 20); Shape (0, 50, 40, 0).
const grid_case grid_cases[] = {
    {0, 30, -20, {40, 0}, {30, 30, 70, -20}},
    {25, 7, 0, {25, 25}, {0, 50, 50, 0}},
    {25, 0, 0, {0, 25}, {0, 50, 50, 0}},  // no offset still puts everything on the grid
    {10, -26, 33, {-20, 50}, {-30, 80, 10, 30}},
};

TEST_F(move_marked, ObjectsAndShapesSnapToTheirGridsAndGoToTheEndOfTheirTables) {
    for (const grid_case& c : grid_cases) {
        clear_document_tables();
        clear_state_tables();
        set_para(para::snap_objects, c.grid);
        set_para(para::snap_shapes, c.grid);
        j_.push_back(object_at(1, 1, 10, 20));
        // Object 2 and Shape 4 stay unmarked: they must keep their place, and they make the new
        // row order visible.
        j_.push_back(object_at(2, 1, 500, 500));
        s_.push_back(shape_on(3, 1, 1, {0, 50, 40, 0}));
        s_.push_back(shape_on(4, 1, 1, {0, 0, 1, 1}));
        mark_object(1);
        mark_shape(3);
        ASSERT_TRUE(move_marked_entities(c.dx, c.dy));
        EXPECT_EQ(at(1), c.object_after) << "grid " << c.grid;
        EXPECT_EQ(rects_of(3), std::vector<rect>{c.shape_after}) << "grid " << c.grid;
        EXPECT_EQ(refs_of(j_), (std::vector<std::uint16_t>{2, 1}));
        EXPECT_EQ(refs_of(s_), (std::vector<std::uint16_t>{4, 3}));
        EXPECT_EQ(at(2), (xy{500, 500}));
    }
}

TEST_F(move_marked, PolygonRectangleSnapsWhileItsPointsMoveByTheExactOffset) {
    set_para(para::snap_shapes, 25);
    add_polygon(5, {0, 50, 50, 0}, {{0, 0}, {50, 0}, {25, 50}});
    mark_shape(5);
    // The rectangle's edges 7 and 57 snap back to 0 and 50, while the points keep the full 7.
    ASSERT_TRUE(move_marked_entities(7, 0));
    EXPECT_EQ(rects_of(5), std::vector<rect>{(rect{0, 50, 50, 0})});
    EXPECT_EQ(points_of(5), (std::vector<xy>{{7, 0}, {57, 0}, {32, 50}}));
}

TEST_F(move_marked, GroupMovesWholeUnderOneMarkEachRowOnce) {
    // Three rows share ref 6, and one mark must move them all. A row moved twice would show at
    // once: the first left edge would be 20, not 10.
    for (int k = 0; k < 3; ++k) s_.push_back(shape_on(6, 1, 1, {k * 100, 10, k * 100 + 50, 0}).with_style(0x20));
    s_.push_back(shape_on(0, 0, 1, {-5, 20, 300, -5}));  // the region, marked too
    mark_shape(6);
    mark_shape(0);
    ASSERT_TRUE(move_marked_entities(10, -10));
    EXPECT_EQ(rects_of(6), (std::vector<rect>{{10, 0, 60, -10}, {110, 0, 160, -10}, {210, 0, 260, -10}}));
    EXPECT_EQ(rects_of(0), std::vector<rect>{(rect{5, 10, 310, -15})});
}

TEST_F(move_marked, MissingMarksAndAnEmptySelectionChangeNothing) {
    j_.push_back(object_at(1, 1, 10, 20));
    EXPECT_TRUE(move_marked_entities(5, 5));
    EXPECT_EQ(at(1), (xy{10, 20}));
    // Marks without a row are skipped and not treated as a refusal, so the result is still true
    // and the document does not count as modified.
    mark_object(9);
    mark_shape(9);
    EXPECT_TRUE(move_marked_entities(5, 5));
    EXPECT_EQ(at(1), (xy{10, 20}));
    EXPECT_EQ(modified, 0);
}

TEST_F(move_marked, RefusedWithTheWarningWhenAMarkedEntityIsOnALockedLevel) {
    // Bit 2 stands for level 2, where only the second Object lies.
    set_para(para::locked_levels, 1 << 2);
    load_level_masks();
    j_.push_back(object_at(1, 1, 10, 20));
    j_.push_back(object_at(2, 2, 30, 40));
    add_polygon(3, {0, 50, 50, 0}, {{0, 0}});
    mark_object(1);
    mark_object(2);
    mark_shape(3);
    // One locked entity stops the whole move: Object 1 on the open level 1 stays too, and so do
    // the polygon's rectangle and points.
    EXPECT_FALSE(move_marked_entities(100, 100));
    EXPECT_EQ(at(1), (xy{10, 20}));
    EXPECT_EQ(at(2), (xy{30, 40}));
    EXPECT_EQ(rects_of(3), std::vector<rect>{(rect{0, 50, 50, 0})});
    EXPECT_EQ(points_of(3), std::vector<xy>{(xy{0, 0})});
    EXPECT_EQ(boxes, std::vector<std::string>{"Locked Level: Attempting to change entities in a locked Level"});

    boxes.clear();
    set_para(para::locked_levels, 0);
    load_level_masks();
    // The marks are still set and no level is locked now, so this refusal comes from the file lock
    // alone.
    file_locked = true;
    EXPECT_FALSE(move_marked_entities(100, 100));
    EXPECT_EQ(at(1), (xy{10, 20}));
    EXPECT_EQ(boxes, std::vector<std::string>{"Locked: File is Locked"});
}

TEST_F(move_marked, PointListShiftsOnceAndAShortListAsFarAsItGoes) {
    add_polygon(2, {0, 10, 10, 0}, {{1, 2}, {3, 4}});
    add_polygon(3, {0, 10, 10, 0}, {{1, 2}, {3, 4}});
    // Equal to Shape 3's list before and after: a drag never shifts again, and (0, 0) ends.
    move_shape_points(2, 0, 0);
    EXPECT_EQ(points_of(2), (std::vector<xy>{{1, 2}, {3, 4}}));
    move_shape_points(2, 40, -40);
    EXPECT_EQ(points_of(2), (std::vector<xy>{{41, -38}, {43, -36}}));
    // The shifted list's row now lies last in its table, behind that of Shape 3, which was added
    // later.
    EXPECT_EQ(bin_[bin_.last()].key, 2u);

    bin_.push_back({4, attach::polygon, "", 5, 0, point_list({{1, 1}})});  // claims 5 points, holds 1
    // The shift follows the bytes held, so only the one real point moves and the claimed count of
    // 5 is not trusted.
    move_shape_points(4, 1, 1);
    EXPECT_EQ(points_of(4), std::vector<xy>{(xy{2, 2})});
    move_shape_points(7, 1, 1);  // no list: nothing
}

// Paste repeats the one-step shift while the copy's list equals another Shape's.
TEST_F(move_marked, PastedCopyMovesByFortyStepsUntilItsListIsFree) {
    add_polygon(2, {0, 10, 10, 0}, {{0, 0}, {10, 10}});
    // Placed exactly where the first shift of the copy lands: (0, 0) goes to (40, -40) and (10,
    // 10) to (50, -30).
    add_polygon(3, {40, -30, 50, -40}, {{40, -40}, {50, -30}});
    add_polygon(9, {0, 10, 10, 0}, {{0, 0}, {10, 10}});  // the pasted copy
    // The Shape's own list does not count as equal; otherwise the loop below could never end.
    EXPECT_TRUE(has_equal_point_list(9, bin_.find(by_key, attachment_key(9, attach::polygon))->data));
    EXPECT_FALSE(has_equal_point_list(2, point_list({{7, 7}})));
    int shifts = 0;
    // The first shift leaves Shape 2's place but meets Shape 3's list, the second reaches (80,
    // -80), which is free.
    do {
        move_shape_points(9, 40, -40);
        ++shifts;
    } while (has_equal_point_list(9, bin_.find(by_key, attachment_key(9, attach::polygon))->data));
    EXPECT_EQ(shifts, 2);
    EXPECT_EQ(points_of(9), (std::vector<xy>{{80, -80}, {90, -70}}));
}

TEST_F(move_marked, UndoAndRedoOfAMoveGiveBackEveryRowAndPoint) {
    j_.push_back(object_at(1, 1, 10, 20));
    j_.push_back(object_at(2, 1, -30, 40));
    for (int k = 0; k < 2; ++k) s_.push_back(shape_on(6, 1, 1, {k * 100, 10, k * 100 + 50, 0}).with_style(0x20));
    add_polygon(7, {0, 50, 50, 0}, {{0, 0}, {50, 50}});
    mark_object(1);
    mark_object(2);
    mark_shape(6);
    mark_shape(7);
    const auto before = all_document_records();
    // The move runs between begin_change and record_undo_entry, so Objects, group and points
    // become one step that a single undo takes back.
    edit_command(edit_code::begin_change);
    ASSERT_TRUE(move_marked_entities(100, -100));
    record_undo_entry("Move Object");
    const auto moved = all_document_records();
    // Shows that the move really happened, -30 + 100 and 40 - 100; without it, the comparisons
    // below could pass on an unchanged document.
    EXPECT_EQ(at(2), (xy{70, -60}));

    edit_command(edit_code::undo);
    EXPECT_EQ(as_multiset(all_document_records()), as_multiset(before));
    edit_command(edit_code::redo);
    EXPECT_EQ(as_multiset(all_document_records()), as_multiset(moved));
}

}  // namespace
}  // namespace mdr
