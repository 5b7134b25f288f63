// Even distribution of the marked Objects, the bounds of the marked entities, Object
// positions and the search for a free level.
#include <gtest/gtest.h>

#include <vector>

#include "editing/arrange/distribution.h"
#include "entities/entity_bounds.h"
#include "shell/state/selection.h"
#include "support/document_fixture.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

using testing_support::object_at;
using testing_support::shape_on;

// Covers even spacing, clamped positions, bounds of marked entities and the free-level search on
// small hand-made documents. distribute_evenly works through the shared table distr_ and leaves it
// empty, while one test fills distr_ itself to reach the placing step alone. The fixture resets
// distr_ and the view state around each test, since the current level decides which Shapes count
// towards the bounds.
class Distribution : public testing_support::document_fixture {
protected:
    void SetUp() override {
        document_fixture::SetUp();
        distr_.clear();
        reset_view_state();
    }
    void TearDown() override {
        distr_.clear();
        reset_view_state();
        document_fixture::TearDown();
    }
    // Objects 1, 2, ... at the given places, all marked in that order.
    void marked_objects(std::initializer_list<object_point> places) {
        std::uint16_t ref = 0;
        for (const object_point& p : places) {
            j_.push_back(object_at(++ref, 1, p.x, p.y));
            mark_object(ref);
        }
    }
    // The Object must exist, as the found row is read without a check.
    object_point at(std::uint16_t ref) const {
        const object_row* o = find_object(ref);
        return {o->x, o->y};
    }
};

struct distribute_case {
    int axis;
    std::vector<object_point> before;
    std::vector<object_point> after;
};
// The Objects are ordered along the axis, from the left or, for axis 0, from the highest y, and
// the first in that order gives the common line. The step is the span divided by the gaps in whole
// numbers: four Objects over 0 to 100 get 100 / 3 = 33, so the last lands on 99. In the first case
// for axis 0, Object 2 at y 100 comes first, so all take its x of 8 and Object 3 moves to y 50.
const distribute_case distribute_cases[] = {
    {axis_horizontal, {{0, 5}, {10, 50}, {100, 80}}, {{0, 5}, {50, 5}, {100, 5}}},
    {axis_horizontal, {{0, 50}, {100, 80}, {400, 20}}, {{0, 50}, {200, 50}, {400, 50}}},
    {axis_horizontal, {{0, 0}, {10, 1}, {20, 2}, {100, 3}}, {{0, 0}, {33, 0}, {66, 0}, {99, 0}}},
    {0, {{7, 0}, {8, 100}, {9, 30}}, {{8, 0}, {8, 100}, {8, 50}}},
    {0, {{1, 300}, {2, 0}, {3, 100}}, {{1, 300}, {1, 0}, {1, 150}}},
    // Equal keys: the Object marked first keeps the first place.
    {axis_horizontal, {{5, 0}, {5, 10}, {25, 20}}, {{5, 0}, {15, 0}, {25, 0}}},
};

TEST_F(Distribution, PlacesMarkedObjectsAtEqualStepsOnTheFirstOnesLine) {
    for (const distribute_case& c : distribute_cases) {
        // Marks and rows of the previous case must go, because references start again at 1.
        clear_document_tables();
        clear_state_tables();
        std::uint16_t ref = 0;
        for (const object_point& p : c.before) {
            j_.push_back(object_at(++ref, 1, p.x, p.y));
            mark_object(ref);
        }
        ASSERT_TRUE(distribute_evenly(c.axis, static_cast<std::int32_t>(c.before.size())));
        // The expected places are listed by reference, not in the order along the axis.
        for (std::uint16_t r = 1; r <= ref; ++r) EXPECT_EQ(at(r), c.after[r - 1]) << "case " << &c - distribute_cases << " ref " << r;
        EXPECT_TRUE(distr_.empty());
    }
}

// With fewer than two Objects there is no gap to divide the span by; that counts as success, not
// as failure.
TEST_F(Distribution, OneOrNoObjectChangesNothing) {
    marked_objects({{10, 20}});
    EXPECT_TRUE(distribute_evenly(axis_horizontal, 1));
    EXPECT_TRUE(distribute_evenly(axis_horizontal, 0));
    EXPECT_EQ(at(1), (object_point{10, 20}));
}

TEST_F(Distribution, AMissingMarkedObjectFailsAfterPlacingTheOthers) {
    marked_objects({{0, 0}, {100, 10}});
    mark_object(99);
    EXPECT_FALSE(distribute_evenly(axis_horizontal, 3));
    // The step comes from the count passed in, not from the Objects found: 100 / (3 - 1) = 50 puts
    // Object 2 in the middle, although no third Object exists.
    EXPECT_EQ(at(2), (object_point{50, 0}));
}

TEST_F(Distribution, PlacesAreClampedToTheCoordinateRange) {
    distr_.push_back({1, 0});
    distr_.push_back({2, 1});
    j_.push_back(object_at(1, 1, 0, 0));
    j_.push_back(object_at(2, 1, 0, 0));
    // Object 2 is one step from 9000, and 9000 + 2147483647 does not fit in 32 bits; the place
    // must still come out as the upper limit 10000 and not wrap to a negative one.
    EXPECT_TRUE(place_distributed_objects(2, axis_horizontal, 2147483647, 9000, 0));
    EXPECT_EQ(at(2), (object_point{10000, 0}));
    EXPECT_EQ(refs_of(j_), (std::vector<std::uint16_t>{1, 2}));  // each moved row goes to the end
}

TEST_F(Distribution, SetObjectPositionClampsAndMovesTheRowLast) {
    j_.push_back(object_at(1, 1, 0, 0));
    j_.push_back(object_at(2, 1, 0, 0));
    EXPECT_TRUE(set_object_position(1, 12000, -15000));
    EXPECT_EQ(at(1), (object_point{10000, -10000}));
    EXPECT_EQ(refs_of(j_), (std::vector<std::uint16_t>{2, 1}));
    EXPECT_FALSE(set_object_position(3, 0, 0));
}

TEST_F(Distribution, ObjectBoundsUsePositionsAndNeedAMark) {
    EXPECT_FALSE(get_marked_object_bounds());
    EXPECT_FALSE(get_marked_bounds());
    marked_objects({{20, 30}});
    // Positions are points, so a single Object gives a rectangle without width or height.
    EXPECT_EQ(get_marked_object_bounds(), (rect{20, 30, 20, 30}));
    j_.push_back(object_at(2, 1, -5, 90));
    mark_object(2);
    EXPECT_EQ(get_marked_object_bounds(), (rect{-5, 90, 20, 30}));
}

TEST_F(Distribution, ShapeBoundsCoverTheCurrentLevelsMarkedShapesAndWholeGroups) {
    // With no Shape counted the starting values come back: left above right and top below bottom,
    // so that the first Shape counted replaces all four.
    EXPECT_EQ(get_marked_shapes_bounds(), (rect{65000, -65000, -65000, 65000}));
    const std::int32_t level = get_view_state().level;
    s_.push_back(shape_on(2, 1, level, {100, 0, 50, 40}));  // corners in any order
    s_.push_back(shape_on(3, 1, level, {0, 10, 10, 0}).with_style(0x20));
    // Two rows share reference 3, and one mark on it brings in both; this second row alone
    // supplies the left edge -30 and the top 60 expected below.
    s_.push_back(shape_on(3, 1, level, {-30, 60, -20, 50}).with_style(0x20));
    s_.push_back(shape_on(4, 1, level + 1, {-900, 900, 900, -900}));
    s_.push_back(shape_on(0, 0, level, {-900, 900, 900, -900}));  // the region is never counted
    for (std::uint16_t r : {2, 3, 4, 0}) mark_shape(r);
    EXPECT_EQ(get_marked_shapes_bounds(), (rect{-30, 60, 100, 0}));
    EXPECT_EQ(get_marked_bounds(), (rect{-30, 60, 100, 0}));  // no Object drawn: the Shapes alone
}

// The search leaves zero behind: from 3 it passes 4 and 5 to reach 6, from -2 it passes -3 to
// reach -4. At the upper end 250 there is nothing above, so it turns back to 249.
TEST_F(Distribution, FreeLevelSearchesUpThenDown) {
    for (std::int32_t level : {4, 5, -2, -3, 250}) j_.push_back(object_at(static_cast<std::uint16_t>(level + 300), level, 0, 0));
    EXPECT_EQ(get_free_level(3), 6);
    EXPECT_EQ(get_free_level(-2), -4);
    EXPECT_EQ(get_free_level(250), 249);
    EXPECT_EQ(get_free_level(0), 1);
    clear_document_tables();
    for (std::int32_t level = 1; level <= 250; ++level) j_.push_back(object_at(static_cast<std::uint16_t>(level), level, 0, 0));
    // With 1 to 250 taken the search falls back to the starting level itself, so a result of 0 is
    // a real level; only the empty result below means that none is free.
    EXPECT_EQ(get_free_level(0), 0);
    // Adding 1000 gives references 750 to 1000, clear of the 1 to 250 already used.
    for (std::int32_t level = -250; level <= 0; ++level) j_.push_back(object_at(static_cast<std::uint16_t>(level + 1000), level, 0, 0));
    EXPECT_FALSE(get_free_level(0));
}

}  // namespace
}  // namespace mdr
