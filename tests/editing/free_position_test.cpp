// Free places for new and pasted entities: exact matches only, the right levels, the step
// of each search, and no place outside the coordinate range however crowded the diagonal.
#include <gtest/gtest.h>

#include "document/record_utils.h"
#include "editing/arrange/free_position.h"
#include "support/document_fixture.h"

namespace mdr {
namespace {

using testing_support::object_at;

class FreePosition : public testing_support::document_fixture {};

TEST_F(FreePosition, NewObjectStepsThirtyDiagonallyPastObjectsOfAnyLevel) {
    j_.push_back(object_at(1, 1, 100, 100));
    j_.push_back(object_at(2, 7, 130, 70));  // another level still takes the place
    j_.push_back(object_at(3, 1, 161, 40));  // one unit off does not
    EXPECT_EQ(find_free_position(100, 100), (free_point{160, 40}));
    EXPECT_EQ(find_free_position(101, 100), (free_point{101, 100}));
}

TEST_F(FreePosition, PastedObjectsAndPointsStepFortyOnTheirLevel) {
    j_.push_back(object_at(1, 1, 0, 0));
    j_.push_back(object_at(2, 1, 40, -40));
    j_.push_back(object_at(3, 1, 121, -120));
    EXPECT_EQ(find_free_object_position(1, 0, 0), (free_point{80, -80}));
    EXPECT_EQ(find_free_object_position(2, 0, 0), (free_point{0, 0}));
    xy_.push_back({3, 1, 0, 0, 0xFF});
    xy_.push_back({5, 1, 40, -40, 0});  // any kind and colour
    xy_.push_back({1, 2, 80, -80, 0});
    EXPECT_EQ(find_free_point_position(1, 0, 0), (free_point{80, -80}));
    EXPECT_EQ(find_free_point_position(2, 0, 0), (free_point{0, 0}));
}

TEST_F(FreePosition, SearchesStayInsideTheCoordinateRange) {
    // A full diagonal up to the corner: the search stops at the last place inside.
    for (std::uint16_t k = 0; k <= 10; ++k)
        j_.push_back(object_at(k + 1, 1, 9700 + 30 * k, -9700 - 30 * k));
    const free_point p = find_free_position(9700, -9700);
    EXPECT_LE(p.x, 10000);
    EXPECT_GE(p.y, -10000);
    EXPECT_EQ(p, (free_point{10000, -10000}));
    // A start outside the range is brought into it first.
    EXPECT_EQ(find_free_object_position(1, 2147483647, -2147483647 - 1), (free_point{10000, -10000}));
    xy_.push_back({1, 1, 10000, -10000, 0});
    EXPECT_EQ(find_free_point_position(1, 10000, -10000), (free_point{10000, -10000}));
}

TEST_F(FreePosition, PastedShapeStepsFortyAndStaysInRange) {
    s_.push_back(testing_support::shape_on(2, 1, 1, {0, 0, 100, 50}));
    EXPECT_EQ(find_free_shape_position(1, {0, 0, 100, 50}), (rect{40, -40, 140, 10}));
    s_.push_back(testing_support::shape_on(3, 1, 1, {9900, -9900, 9980, -9950}));
    EXPECT_EQ(find_free_shape_position(1, {9900, -9900, 9980, -9950}), (rect{9900, -9900, 9980, -9950}));
}

}  // namespace
}  // namespace mdr
