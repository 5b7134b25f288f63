// The movers move exactly the rows the level filter, the selection and the move region
// choose, keep table order, and never lose a point that does not move or that a plain
// translation carries along.
#include "document/record_mover.h"

#include <gtest/gtest.h>

#include "shell/hooks.h"

#include <tuple>
#include <vector>

#include "document/records.h"
#include "shell/state/state_tables.h"

namespace mdr {
namespace {

constexpr std::int32_t view_level = 1;

class RecordMover : public testing::Test {
protected:
    void SetUp() override {
        clear_document_tables();
        clear_state_tables();
        hooks::shell.current_view_level = [] { return view_level; };
    }
    void TearDown() override {
        clear_document_tables();
        clear_state_tables();
        hooks::shell.current_view_level = [] { return 1; };
    }
};

object_row object(std::uint16_t ref, std::int32_t level, std::int32_t x, std::int32_t y) {
    object_row o;
    o.ref = ref;
    o.id = "id" + std::to_string(ref);
    o.level = level;
    o.x = x;
    o.y = y;
    o.color = 3;
    o.extra = 77;
    o.contents = "text";
    return o;
}

shape_row shape(std::uint16_t ref, std::int32_t kind, std::int32_t level, rect r) {
    return {ref, kind, level, 0x0102, 0x20, r.left, r.top, r.right, r.bottom};
}

// A row's fields as a tuple of values, for comparing and printing.
template <class Row>
auto values(const Row& row) {
    return std::apply([](const auto&... f) { return std::make_tuple(f...); }, row.fields());
}

using place = std::tuple<std::int32_t, std::int32_t, std::int32_t>;  // level, x, y

std::vector<place> points() {
    std::vector<place> out;
    for (const point_row& p : xy_) out.emplace_back(p.level, p.x, p.y);
    return out;
}

// ---------------------------------------------------------------- Choosing tests

TEST_F(RecordMover, LevelFilterAndThreshold) {
    EXPECT_TRUE(match_level_filter(current_level_only, view_level));
    EXPECT_FALSE(match_level_filter(current_level_only, view_level + 1));
    EXPECT_TRUE(match_level_filter(5, -250));  // any other filter lets every level take part
    EXPECT_TRUE(is_level_above(3, 2));
    EXPECT_FALSE(is_level_above(2, 2));
    EXPECT_TRUE(is_level_above(-250, current_level_only));
}

TEST_F(RecordMover, PointInRectIsInclusiveWithBoundsInEitherOrder) {
    struct test_case {
        std::int32_t x, y;
        rect r;
        bool in;
    };
    const test_case cases[] = {
        {5, 5, {0, 10, 10, 0}, true},    // Top above Bottom, as stored
        {5, 5, {10, 0, 0, 10}, true},    // both pairs reversed
        {0, 10, {0, 10, 10, 0}, true},   // corner
        {10, 0, {0, 10, 10, 0}, true},   // opposite corner
        {11, 5, {0, 10, 10, 0}, false},
        {5, -1, {0, 10, 10, 0}, false},
        {0, 0, {0, 0, 0, 0}, true},
        {1, 0, {0, 0, 0, 0}, false},
    };
    for (const test_case& c : cases)
        EXPECT_EQ(point_in_rect(c.x, c.y, c.r), c.in) << c.x << "," << c.y;
}

TEST_F(RecordMover, SelectionTestsPassEverythingWhenNothingIsMarked) {
    EXPECT_TRUE(is_object_in_selection(4));
    EXPECT_TRUE(is_shape_in_selection(4));
    marked_link_.push_back({1, 2});  // a marked Link alone makes Objects and Shapes unselected
    EXPECT_FALSE(is_object_in_selection(4));
    EXPECT_FALSE(is_shape_in_selection(4));
    marked_obj_.push_back({4});
    EXPECT_TRUE(is_object_in_selection(4));
    EXPECT_FALSE(is_shape_in_selection(4));  // Object and Shape refs are separate spaces
}

TEST_F(RecordMover, MoveRegionFollowsRegionShapeThenSelection) {
    EXPECT_EQ(get_move_region(), whole_plane);
    marked_shape_.push_back({9});
    EXPECT_EQ(get_move_region(), (rect{0, 0, 0, 0}));
    s_.push_back(shape(3, 7, 1, {1, 2, 3, 4}));
    s_.push_back(shape(4, 0, 1, {10, 50, 60, 5}));
    s_.push_back(shape(5, 0, 1, {99, 99, 99, 99}));
    EXPECT_EQ(get_move_region(), (rect{10, 50, 60, 5}));  // the first kind-0 row
}

// ---------------------------------------------------------------- Objects and Shapes

TEST_F(RecordMover, CurrentLevelOnlyMovesRowsOnTheViewLevelAndKeepsOrder) {
    j_.push_back(object(5, view_level, 100, 200));
    j_.push_back(object(2, view_level + 1, 100, 200));
    j_.push_back(object(9, view_level, -5, 0));
    s_.push_back(shape(7, 1, view_level, {0, 10, 20, 0}));
    s_.push_back(shape(8, 1, 4, {0, 10, 20, 0}));

    shift_entities(10, -20, 3, current_level_only);

    std::vector<std::tuple<int, int, int, int>> objects;
    for (const object_row& o : j_) objects.emplace_back(o.ref, o.level, o.x, o.y);
    EXPECT_EQ(objects, (std::vector<std::tuple<int, int, int, int>>{
                           {5, view_level + 3, 110, 180}, {2, view_level + 1, 100, 200}, {9, view_level + 3, 5, -20}}));
    const object_row& first = *j_.begin();
    EXPECT_EQ(first.id, "id5");  // the other fields pass through
    EXPECT_EQ(first.extra, 77);
    EXPECT_EQ(first.contents, "text");
    EXPECT_EQ(j_.find(by_key, 9)->x, 5);  // the index still finds moved rows

    EXPECT_EQ(values(*s_.begin()), values(shape_row{7, 1, view_level + 3, 0x0102, 0x20, 10, -10, 30, -20}));
    EXPECT_EQ(values(s_[s_.last()]), values(shape(8, 1, 4, {0, 10, 20, 0})));
}

TEST_F(RecordMover, LevelThresholdRaisesOnlyRowsAboveIt) {
    for (std::int32_t level : {0, 1, 2, 5}) {
        j_.push_back(object(static_cast<std::uint16_t>(level + 10), level, 0, 0));
        s_.push_back(shape(static_cast<std::uint16_t>(level + 10), 1, level, {0, 0, 0, 0}));
        xy_.push_back({1, level, 7, 7, 0});
    }
    shift_entities(0, 0, 1, 1);
    std::vector<std::int32_t> object_levels, shape_levels;
    for (const object_row& o : j_) object_levels.push_back(o.level);
    for (const shape_row& s : s_) shape_levels.push_back(s.level);
    EXPECT_EQ(object_levels, (std::vector<std::int32_t>{0, 1, 3, 6}));
    EXPECT_EQ(shape_levels, (std::vector<std::int32_t>{0, 1, 3, 6}));
    EXPECT_EQ(points(), (std::vector<place>{{0, 7, 7}, {1, 7, 7}, {3, 7, 7}, {6, 7, 7}}));
}

TEST_F(RecordMover, MarkedObjectsMoveAloneAndTakeNoPointAlong) {
    j_.push_back(object(1, view_level, 0, 0));
    j_.push_back(object(2, view_level, 0, 0));
    s_.push_back(shape(1, 1, view_level, {0, 0, 0, 0}));
    xy_.push_back({1, view_level, 0, 0, 0});  // exactly at the origin
    xy_.push_back({1, view_level, 5, 5, 0});
    marked_obj_.push_back({2});

    shift_entities(50, 50, 0, current_level_only);

    EXPECT_EQ(j_.find(by_key, 1)->x, 0);
    EXPECT_EQ(j_.find(by_key, 2)->x, 50);
    EXPECT_EQ(s_.find(by_key, 1)->left, 0);  // Shapes move only when marked
    EXPECT_EQ(points(), (std::vector<place>{{view_level, 0, 0}, {view_level, 5, 5}}));
}

TEST_F(RecordMover, PointsFollowTheRegionAfterItMoved) {
    s_.push_back(shape(3, 0, view_level, {0, 100, 100, 0}));  // the marked region
    xy_.push_back({1, view_level, 20, 50, 0});   // inside the old region only
    xy_.push_back({1, view_level, 120, 50, 0});  // inside the moved region only
    xy_.push_back({1, view_level, 500, 50, 0});  // outside both

    shift_entities(50, 0, 0, current_level_only);

    EXPECT_EQ(values(*s_.begin()), values(shape(3, 0, view_level, {50, 100, 150, 0})));
    EXPECT_EQ(points(), (std::vector<place>{{view_level, 20, 50}, {view_level, 170, 50}, {view_level, 500, 50}}));
}

TEST_F(RecordMover, CoordinatesNearTheIntegerLimitWrapInsteadOfOverflowing) {
    j_.push_back(object(1, view_level, 2147483647, -2147483647 - 1));
    move_object_records(1, -1, 0, current_level_only);
    EXPECT_EQ(j_.begin()->x, -2147483647 - 1);
    EXPECT_EQ(j_.begin()->y, 2147483647);
}

// ---------------------------------------------------------------- The point rule

struct point_case {
    const char* name;
    std::vector<point_row> before;  // colour numbers the rows, to tell which ones remain
    std::int32_t dx, dy, dlevel, filter;
    std::vector<place> after;
    std::vector<std::int32_t> colours_after;
};

class RecordMoverPoints : public RecordMover, public testing::WithParamInterface<point_case> {};

TEST_P(RecordMoverPoints, KeepsMovesAndDropsAsExpected) {
    const point_case& c = GetParam();
    for (const point_row& p : c.before) xy_.push_back(p);
    move_point_records(c.dx, c.dy, c.dlevel, c.filter);
    EXPECT_EQ(points(), c.after);
    std::vector<std::int32_t> colours;
    for (const point_row& p : xy_) colours.push_back(p.colour);
    EXPECT_EQ(colours, c.colours_after);
}

constexpr std::int32_t cur = current_level_only;
constexpr std::int32_t L = view_level;

const point_case point_cases[] = {
    {"nothing_moves_duplicates_stay", {{1, L, 3, 3, 1}, {2, L, 3, 3, 2}}, 0, 0, 0, cur, {{L, 3, 3}, {L, 3, 3}}, {1, 2}},
    {"duplicates_on_other_level_stay", {{1, 4, 3, 3, 1}, {1, 4, 3, 3, 2}, {1, L, 3, 3, 3}}, 5, 0, 0, cur,
     {{4, 3, 3}, {4, 3, 3}, {L, 8, 3}}, {1, 2, 3}},
    // Each point lands on the old place of the next one, which moves away too.
    {"translation_onto_old_places_loses_nothing", {{1, L, 0, 0, 1}, {1, L, 10, 0, 2}, {1, L, 20, 0, 3}}, 10, 0, 0,
     cur, {{L, 10, 0}, {L, 20, 0}, {L, 30, 0}}, {1, 2, 3}},
    {"translation_backwards_loses_nothing", {{1, L, 10, 0, 1}, {1, L, 0, 0, 2}}, 10, 0, 0, cur,
     {{L, 20, 0}, {L, 10, 0}}, {1, 2}},
    // Closing a gap: level 2 comes down onto level 1, which stays; the newcomer is dropped.
    {"moved_point_onto_staying_point_is_dropped", {{1, 2, 5, 5, 1}, {1, 1, 5, 5, 2}, {1, 2, 6, 6, 3}}, 0, 0, -1, 1,
     {{1, 5, 5}, {1, 6, 6}}, {2, 3}},
    // Both move in the plane and the one above the threshold also comes down a level, so
    // the two meet: the first met stays, whichever it is.
    {"two_moved_points_meet_first_stays", {{1, 2, 5, 5, 1}, {1, 1, 5, 5, 2}}, 3, 0, -1, 1, {{1, 8, 5}}, {1}},
    {"two_moved_points_meet_other_order", {{1, 1, 5, 5, 1}, {1, 2, 5, 5, 2}}, 3, 0, -1, 1, {{1, 8, 5}}, {1}},
    {"moved_point_onto_point_of_other_level", {{1, L, 0, 0, 1}, {1, L + 1, 0, 0, 2}}, 0, 0, 1, cur, {{L + 1, 0, 0}},
     {2}},
    {"outside_the_whole_plane_never_moves", {{1, L, 32001, 0, 1}, {1, L, 0, -32001, 2}, {1, L, 32000, -32000, 3}}, 1,
     1, 0, cur, {{L, 32001, 0}, {L, 0, -32001}, {L, 32001, -31999}}, {1, 2, 3}},
    {"empty_table", {}, 1, 1, 1, cur, {}, {}},
};

INSTANTIATE_TEST_SUITE_P(RecordMoverPointRule, RecordMoverPoints, testing::ValuesIn(point_cases),
                         [](const testing::TestParamInfo<point_case>& info) { return info.param.name; });

TEST_F(RecordMover, MovedPointsKeepKindAndColour) {
    xy_.push_back({11, L, 1, 1, 0x00FF00});
    move_point_records(2, 2, 0, current_level_only);
    EXPECT_EQ(values(*xy_.begin()), values(point_row{11, L, 3, 3, 0x00FF00}));
}

// A grid of points shifted by its own spacing: every target is another point's old place.
TEST_F(RecordMover, LargeGridShiftedByItsSpacingKeepsEveryPointInOrder) {
    constexpr int side = 245;  // 60,025 points
    for (int i = 0; i < side; ++i)
        for (int k = 0; k < side; ++k) xy_.push_back({1, L, i * 10, k * 10, i * side + k});
    move_point_records(10, 10, 0, current_level_only);
    ASSERT_EQ(xy_.size(), std::size_t{side * side});
    int n = 0;
    for (const point_row& p : xy_) {
        ASSERT_EQ(p.colour, n);
        ASSERT_EQ(p.x, (n / side) * 10 + 10);
        ASSERT_EQ(p.y, (n % side) * 10 + 10);
        ++n;
    }
}

}  // namespace
}  // namespace mdr
