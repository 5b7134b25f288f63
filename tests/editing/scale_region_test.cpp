// Scaling the marked region: the mapping and its rounding, Objects placed by their drawn
// centres, Shapes and point lists, plotted points that each move once and merge only when
// they land together, groups, the refusal on a locked level, and Undo and Redo of a resize.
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
#include "editing/drag/scale_region.h"
#include "editing/undo/undo.h"
#include "editing/undo/undo_commands.h"
#include "platform/tables/text_rows.h"
#include "shell/state/selection.h"
#include "support/document_fixture.h"
#include "viewport/drawn_rects.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

using testing_support::object_at;
using testing_support::shape_on;

constexpr window_id fake_view = 7;  // the drawn-rectangle cache answers for it; nothing paints
// Sides run left, top, right, bottom with y upward. Both rectangles have their lower left corner
// at the origin, so going from the first to the second simply doubles x and y.
const rect unit_region{0, 100, 100, 0};
const rect doubled{0, 200, 200, 0};

// Eight bytes a point, y before x, low byte first. The cast to unsigned keeps the shift well
// defined for negative coordinates and gives their two's complement bytes.
binary point_list(std::initializer_list<plotted_point> points) {
    binary data;
    for (const plotted_point& p : points)
        for (std::int32_t v : {p.y, p.x})
            for (int k = 0; k < 4; ++k) data.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * k)));
    return data;
}

// The reverse of point_list, with the same order of y before x. Fewer than eight bytes left at the
// end are ignored, and memcpy reads the values without asking for alignment.
std::vector<plotted_point> decode(const binary& data) {
    std::vector<plotted_point> out;
    for (std::size_t i = 0; i + 8 <= data.size(); i += 8) {
        std::int32_t y, x;
        std::memcpy(&y, &data[i], 4);
        std::memcpy(&x, &data[i + 4], 4);
        out.push_back({x, y});
    }
    return out;
}

// A missing attachment and an empty one both come back as an empty list, so a test for emptiness
// cannot tell them apart.
std::vector<plotted_point> points_of(std::uint16_t ref) {
    const attachment_row* a = bin_.find(by_key, attachment_key(ref, attach::polygon));
    return a ? decode(a->data) : std::vector<plotted_point>{};
}

// A group keeps several rows under one ref, so this returns them all, in table order.
std::vector<rect> rects_of(std::uint16_t ref) {
    std::vector<rect> out;
    for (const shape_row& s : s_)
        if (s.ref == ref) out.push_back({s.left, s.top, s.right, s.bottom});
    return out;
}

// Sorted by x and then y, so the expected lists do not depend on the table order, which changes
// when points are placed anew.
std::vector<plotted_point> plotted(std::int32_t level) {
    std::vector<plotted_point> out;
    for (const point_row& p : xy_)
        if (p.level == level) out.push_back({p.x, p.y});
    std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    return out;
}

// Each text starts with the index of the record's table, so equal fields in different tables stay
// different. Sorting hides where a row stands, but doubled rows are kept, so a lost or repeated
// row still shows.
std::vector<std::string> as_multiset(const std::vector<document_record>& records) {
    std::vector<std::string> out;
    for (const document_record& r : records) {
        std::string text = std::to_string(r.index());
        std::visit([&text](const auto& row) { put_row(text, ":", row); }, r);
        out.push_back(std::move(text));
    }
    std::sort(out.begin(), out.end());
    return out;
}

class scale_region : public testing_support::document_fixture {
protected:
    // The tables are shared by all tests, so they are emptied first. The Shape with ref 0 is the
    // marked region, and scaling does nothing without it; a test that needs its absence erases it.
    void SetUp() override {
        document_fixture::SetUp();
        clear_undo_tables();
        reset_view_state();
        objrect_.clear();
        view_inst_.push_back({fake_view});
        s_.push_back(shape_on(0, 0, 1, unit_region));
    }
    void TearDown() override {
        clear_undo_tables();
        objrect_.clear();
        reset_view_state();
        document_fixture::TearDown();
        load_level_masks();  // the emptied document locks nothing
    }
    void drawn(std::uint16_t ref, const rect& r) { add_object_rect({fake_view, ref, 1, r, 0, 0, {}, 1}); }
    // The Object must exist, as the row found is read straight away.
    plotted_point at(std::uint16_t ref) const {
        const object_row* o = j_.find(by_key, ref);
        return {o->x, o->y};
    }
};

struct mapping_case {
    rect from, to;
    std::int32_t x, y;
    plotted_point expected;
};
// Each side is mapped by its share of the old region. Shrinking to 50 gives 25 * 50 / 100 = 12.5,
// stored as 13. In the mirrored row x becomes 100 - 10 = 90 and y becomes 100 - 30 = 70.
const mapping_case mapping_cases[] = {
    {unit_region, doubled, 25, 75, {50, 150}},
    {unit_region, {0, 50, 50, 0}, 25, 25, {13, 13}},       // 12.5 rounds away from zero
    {unit_region, {-50, 0, 0, -50}, 75, 75, {-13, -13}},  // -12.5 too
    {unit_region, {100, 0, 0, 100}, 10, 30, {90, 70}},    // L1 > R1, B1 > T1 mirror
    {{0, 100, 0, 0}, doubled, 25, 75, {25, 75}},          // no width: nothing moves
    {{0, 0, 100, 0}, doubled, 25, 75, {25, 75}},          // no height: nothing moves
};

TEST_F(scale_region, PointListMapsEachCornerRoundingHalvesAwayFromZero) {
    for (const mapping_case& c : mapping_cases) {
        // A fresh one-point list for each case, because the scaling rewrites the bytes in place.
        binary data = point_list({{c.x, c.y}});
        scale_point_list(data, 1, c.from, c.to);
        EXPECT_EQ(decode(data), std::vector<plotted_point>{c.expected}) << "case " << &c - mapping_cases;
    }
    binary short_list = point_list({{10, 10}});
    scale_point_list(short_list, 4, unit_region, doubled);  // claims more than it holds
    EXPECT_EQ(decode(short_list), std::vector<plotted_point>{(plotted_point{20, 20})});
}

TEST_F(scale_region, ObjectsGoToTheirMappedDrawnCentresShapesAndPointsFollow) {
    j_.push_back(object_at(1, 1, 0, 0));  // stored at the origin, drawn around (50, 50)
    drawn(1, {40, 60, 60, 40});
    j_.push_back(object_at(2, 1, 30, 10));  // never drawn: placed by its stored position
    j_.push_back(object_at(3, 1, 99, 99));  // not marked
    s_.push_back(shape_on(4, 1, 1, {10, 20, 30, 0}));
    s_.push_back(shape_on(5, 26, 1, {0, 10, 10, 0}));
    bin_.push_back({5, attach::polygon, "", 2, 0, point_list({{0, 0}, {10, 10}})});
    xy_.push_back({1, 1, 25, 75, 0});
    xy_.push_back({1, 2, 25, 75, 0});  // another level
    xy_.push_back({1, 1, 150, 75, 0});  // outside the region
    for (std::uint16_t r : {1, 2}) mark_object(r);
    for (std::uint16_t r : {4, 5}) mark_shape(r);

    ASSERT_TRUE(scale_marked_region(unit_region, doubled));
    // The drawn centre (50, 50) doubles to (100, 100). Had the stored position been used, the
    // Object would have stayed at the origin.
    EXPECT_EQ(at(1), (plotted_point{100, 100}));
    EXPECT_EQ(at(2), (plotted_point{60, 20}));
    EXPECT_EQ(at(3), (plotted_point{99, 99}));
    EXPECT_EQ(j_.find(by_key, 1)->size, 15);
    EXPECT_EQ(rects_of(4), std::vector<rect>{(rect{20, 40, 60, 0})});
    EXPECT_EQ(points_of(5), (std::vector<plotted_point>{{0, 0}, {20, 20}}));
    // (25, 75) becomes (50, 150), while (150, 75) lies right of the region and keeps its place.
    EXPECT_EQ(plotted(1), (std::vector<plotted_point>{{50, 150}, {150, 75}}));
    EXPECT_EQ(plotted(2), std::vector<plotted_point>{(plotted_point{25, 75})});
    // Scaled Objects are stored again behind the untouched one, in the order they had, so 1, 2, 3
    // becomes 3, 1, 2.
    EXPECT_EQ(refs_of(j_), (std::vector<std::uint16_t>{3, 1, 2}));
}

TEST_F(scale_region, MirroredRectanglesAreStoredAsTheyComeOut) {
    s_.push_back(shape_on(4, 1, 1, {10, 20, 30, 0}));
    mark_shape(4);
    ASSERT_TRUE(scale_marked_shapes(unit_region, {100, 0, 0, 100}));
    // Left 10 becomes 90 and right 30 becomes 70; top 20 becomes 80 and bottom 0 becomes 100. The
    // sides are not swapped back, so left exceeds right and bottom exceeds top.
    EXPECT_EQ(rects_of(4), std::vector<rect>{(rect{90, 80, 70, 100})});
}

TEST_F(scale_region, WithoutARegionNothingIsScaled) {
    // Takes away the region that SetUp stored. The call below still returns true, since false
    // stands for a refusal and having nothing to scale is not one.
    s_.erase_key(by_key, 0);
    j_.push_back(object_at(1, 1, 50, 50));
    s_.push_back(shape_on(4, 1, 1, {10, 20, 30, 0}));
    xy_.push_back({1, 1, 25, 75, 0});
    mark_object(1);
    mark_shape(4);
    EXPECT_TRUE(scale_marked_region(unit_region, doubled));
    EXPECT_EQ(at(1), (plotted_point{50, 50}));
    EXPECT_EQ(rects_of(4), std::vector<rect>{(rect{10, 20, 30, 0})});
    EXPECT_EQ(plotted(1), std::vector<plotted_point>{(plotted_point{25, 75})});
}

// Doubling sends (10, 10) to (20, 20) while the point there still waits its turn: it must
// not be merged away, and every point moves exactly once.
TEST_F(scale_region, EveryPointMovesOnceAndOnlyPointsLandingTogetherMerge) {
    for (std::int32_t v : {10, 20, 40}) xy_.push_back({1, 1, v, v, 0});
    ASSERT_TRUE(scale_points_in_region(unit_region, doubled));
    EXPECT_EQ(plotted(1), (std::vector<plotted_point>{{20, 20}, {40, 40}, {80, 80}}));

    xy_.clear();
    xy_.push_back({1, 1, 10, 10, 0});
    xy_.push_back({2, 1, 11, 11, 0});
    xy_.push_back({3, 1, 50, 50, 0});
    // At a tenth of the size 10 becomes 1 and 11 becomes 1.1, rounded to 1, so these two meet at
    // (1, 1), while 50 goes alone to (5, 5).
    ASSERT_TRUE(scale_points_in_region(unit_region, {0, 10, 10, 0}));
    EXPECT_EQ(plotted(1), (std::vector<plotted_point>{{1, 1}, {5, 5}}));
    EXPECT_EQ(xy_.size(), 2u);
    EXPECT_EQ(xy_.find(by_key, point_place_key(1, 1, 1))->kind, 2);  // the one placed last stays
}

TEST_F(scale_region, GroupScalesWholeUnderOneMarkEachRowOnce) {
    // Three rows share ref 6 and the group bit 0x20, with left sides 0, 10 and 20. One mark must
    // reach them all, and a row stored again must not be met a second time, or 10 would end at 40
    // instead of 20.
    for (int k = 0; k < 3; ++k) s_.push_back(shape_on(6, 1, 1, {k * 10, 10, k * 10 + 5, 0}).with_style(0x20));
    mark_shape(6);
    ASSERT_TRUE(scale_marked_shapes(unit_region, doubled));
    EXPECT_EQ(rects_of(6), (std::vector<rect>{{0, 20, 10, 0}, {20, 20, 30, 0}, {40, 20, 50, 0}}));
}

TEST_F(scale_region, RefusedBeforeAnyChangeWhenSomethingItWouldChangeIsLocked) {
    j_.push_back(object_at(1, 3, 50, 50));
    xy_.push_back({1, 1, 25, 75, 0});
    mark_object(1);
    // Bit n of the parameter locks level n. The masks have to be loaded again after each change,
    // as the locks take effect through them.
    set_para(para::locked_levels, 1 << 3);
    load_level_masks();
    EXPECT_FALSE(scale_marked_region(unit_region, doubled));
    EXPECT_EQ(at(1), (plotted_point{50, 50}));
    // This point is on level 1, which is not locked, yet it stays too: one locked Object stops the
    // whole operation before the first change.
    EXPECT_EQ(plotted(1), std::vector<plotted_point>{(plotted_point{25, 75})});
    EXPECT_EQ(boxes.size(), 1u);

    // The points of the current level count too.
    marked_obj_.clear();
    // This replaces the lock on level 3 by one on level 1, where the point lies. No Object is
    // marked any more, so only the point can cause the refusal.
    set_para(para::locked_levels, 1 << 1);
    load_level_masks();
    EXPECT_FALSE(scale_points_in_region(unit_region, doubled));
    EXPECT_EQ(plotted(1), std::vector<plotted_point>{(plotted_point{25, 75})});
}

TEST_F(scale_region, GroupMemberIsReplacedByAMappedCopyUnderANewRef) {
    s_.push_back(shape_on(6, 26, 1, {0, 10, 10, 0}).with_style(0x20));
    bin_.push_back({6, attach::polygon, "", 1, 0, point_list({{10, 10}})});
    // Raises the highest ref to 8, so the copy is expected under 9 and not under the free number
    // 7.
    s_.push_back(shape_on(8, 1, 1, {0, 1, 1, 0}));
    mark_shape(6);
    ASSERT_TRUE(scale_group_shapes(6, unit_region, doubled));
    EXPECT_TRUE(rects_of(6).empty());
    ASSERT_EQ(marked_shape_.size(), 1u);
    const std::uint16_t fresh = marked_shape_[marked_shape_.first()].ref;
    EXPECT_EQ(fresh, 9);
    EXPECT_EQ(rects_of(fresh), std::vector<rect>{(rect{0, 20, 20, 0})});
    EXPECT_EQ(s_[s_.last()].style, 0x20);
    EXPECT_EQ(points_of(fresh), std::vector<plotted_point>{(plotted_point{20, 20})});
    // The corner list goes with its Shape: the copy has the mapped one and nothing is left under
    // the old ref.
    EXPECT_TRUE(points_of(6).empty());

    // A rectangle without width maps nothing but still unmarks.
    EXPECT_TRUE(scale_group_shapes(fresh, {0, 10, 0, 0}, doubled));
    EXPECT_TRUE(marked_shape_.empty());
    EXPECT_EQ(rects_of(fresh), std::vector<rect>{(rect{0, 20, 20, 0})});
}

TEST_F(scale_region, UndoAndRedoOfAResizeGiveBackObjectsShapesAndPoints) {
    j_.push_back(object_at(1, 1, 50, 50));
    for (int k = 0; k < 2; ++k) s_.push_back(shape_on(6, 1, 1, {k * 10, 10, k * 10 + 5, 0}).with_style(0x20));
    s_.push_back(shape_on(5, 26, 1, {0, 10, 10, 0}));
    bin_.push_back({5, attach::polygon, "", 1, 0, point_list({{10, 10}})});
    for (std::int32_t v : {10, 20}) xy_.push_back({1, 1, v, v, 0});
    xy_.push_back({1, 1, 30, 30, 0});
    xy_.push_back({1, 1, 60, 60, 0});  // (30, 30) lands where this one was
    mark_object(1);
    mark_shape(6);
    mark_shape(5);
    const auto before = all_document_records();
    // The change is bracketed: begin_change comes before the first edit and record_undo_entry
    // after the last, which makes one step of everything between them.
    edit_command(edit_code::begin_change);
    ASSERT_TRUE(scale_marked_region(unit_region, {0, 200, 200, 0}));
    record_undo_entry("Resize");
    const auto resized = all_document_records();
    // Two points land on places that were taken before the resize: 10 goes to 20 and 30 goes to
    // 60. All four must survive, because those places are vacated in the same operation.
    EXPECT_EQ(plotted(1), (std::vector<plotted_point>{{20, 20}, {40, 40}, {60, 60}, {120, 120}}));

    // The second round starts from a state that Redo produced, which shows that a step can be
    // replayed repeatedly. Rows are compared without their order, since undoing may put them back
    // elsewhere in the tables.
    for (int round = 0; round < 2; ++round) {
        edit_command(edit_code::undo);
        EXPECT_EQ(as_multiset(all_document_records()), as_multiset(before)) << "round " << round;
        edit_command(edit_code::redo);
        EXPECT_EQ(as_multiset(all_document_records()), as_multiset(resized)) << "round " << round;
    }
}

}  // namespace
}  // namespace mdr
