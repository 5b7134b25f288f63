// Geometry rows: default control points in truncating integer arithmetic; a Bezier Link or
// Shape gets exactly one row at its first drawing and keeps its curve relative to its ends;
// Ref 0 never gets a row; a Polygon without points gets its rectangle's corners (A = 4,
// each Y before X); short or malformed rows from a file count as absent and are replaced,
// never read past their end.
#include "document/geometry_records.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "document/points.h"
#include "support/document_fixture.h"

namespace mdr {
namespace {

// Packs each value as four bytes, lowest first, the layout of the geometry rows. The cast to
// unsigned comes before the shift so that negative numbers give their two's complement bytes: -100
// becomes 9C FF FF FF.
binary le32s(std::initializer_list<std::int32_t> values) {
    binary out;
    for (std::int32_t v : values)
        for (int shift = 0; shift < 32; shift += 8)
            out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> shift));
    return out;
}

// Counts matching rows, because a find would stop at one and hide a duplicate added beside it.
int rows_of(std::uint32_t key, std::int32_t kind) {
    int n = 0;
    for (const attachment_row& r : bin_) n += r.key == key && r.kind == kind;
    return n;
}

// A missing row is reported as a failure and an empty static row is returned, so the caller's
// remaining checks run without a null pointer. Otherwise the reference is to the row in bin_, not
// to a copy.
const attachment_row& row_of(std::uint32_t key, std::int32_t kind) {
    const attachment_row* r = bin_.find(by_key, attachment_key(key, kind));
    EXPECT_NE(r, nullptr);
    static const attachment_row none;
    return r ? *r : none;
}

class GeometryRecords : public testing_support::document_fixture {};

struct default_case {
    int x1, y1, x2, y2;
    control_points want;
};

// With dx and dy the distances between the ends, the expected values follow (3*x1 + x2 - dy)/4,
// (3*y1 + y2 + dx)/4, then (2*x1 + 2*x2 + dy)/4, (2*y1 + 2*y2 - dx)/4. Each sum is divided once,
// at the end: for 100,50 - 101,53 the first X is 398/4 = 99, while dividing term by term would
// give 75 + 25 - 0 = 100.
TEST(DefaultControlPoints, QuarterWayAndMiddlePushedToEitherSide) {
    const default_case cases[] = {
        {0, 0, 400, 0, {100, 100, 200, -100}},
        // The sums are not multiples of 4: each quotient truncates toward zero.
        {100, 50, 101, 53, {99, 51, 101, 51}},
        {0, 0, 0, 0, {0, 0, 0, 0}},
        {0, 0, -3, 0, {0, 0, -1, 0}},  // -3/4 and -6/4 truncate up, not down
        // Far ends: the sums need more than 32 bits, the result is clamped to the int range.
        {INT_MAX, INT_MAX, INT_MAX, INT_MIN, {INT_MAX, INT_MAX / 2, INT_MAX / 2, 0}},
    };
    for (const default_case& c : cases)
        EXPECT_EQ(default_control_points(c.x1, c.y1, c.x2, c.y2), c.want)
            << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
}

TEST_F(GeometryRecords, BezierLinkGetsOneRowOfOffsetsAndFollowsItsEnds) {
    const std::uint32_t key = link_key(3, 9);
    // The caller gets absolute positions, while the row holds offsets: the first point from the
    // start, the second from the far end. So 200 is stored as 200 - 400 = -200.
    EXPECT_EQ(link_control_points(14, 3, 9, 0, 0, 400, 0), (std::vector<int>{100, 100, 200, -100}));
    ASSERT_EQ(rows_of(key, attach::link_curve), 1);
    const attachment_row& r = row_of(key, attach::link_curve);
    EXPECT_EQ(r.name, "");
    EXPECT_EQ(r.a, 0);
    EXPECT_EQ(r.b, 0);
    EXPECT_EQ(r.data, le32s({100, 100, -200, -100}));

    // Both ends moved by (50, 20): the control points move with them, no second row.
    EXPECT_EQ(link_control_points(14, 3, 9, 50, 20, 450, 20), (std::vector<int>{150, 120, 250, -80}));
    // Forms 14 and 15 share the row, so switching between them keeps the curve.
    EXPECT_EQ(link_control_points(15, 3, 9, 50, 20, 450, 20), (std::vector<int>{150, 120, 250, -80}));
    EXPECT_EQ(rows_of(key, attach::link_curve), 1);
    EXPECT_EQ(bin_.size(), 1u);
    // Adding the default row while drawing does not count as an edit, so merely showing a document
    // leaves it unmodified.
    EXPECT_EQ(modified, 0);
}

TEST_F(GeometryRecords, OtherLinkFormsHaveNoControlPointsAndNoRow) {
    // 13 and 16 are the neighbours of the two curved forms, and -1 checks a value outside the
    // normal range.
    for (int form : {0, 5, 13, 16, -1})
        EXPECT_TRUE(link_control_points(form, 1, 2, 0, 0, 100, 100).empty()) << form;
    EXPECT_TRUE(bin_.empty());
}

TEST_F(GeometryRecords, ShortLinkRowIsReplacedByTheDefault) {
    const std::uint32_t key = link_key(1, 2);
    // Fifteen bytes, one short of the four 32-bit values a curve needs.
    bin_.push_back({key, attach::link_curve, "", 0, 0, binary{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}});
    EXPECT_EQ(link_control_points(14, 1, 2, 0, 0, 400, 0), (std::vector<int>{100, 100, 200, -100}));
    EXPECT_EQ(rows_of(key, attach::link_curve), 1);
    EXPECT_EQ(row_of(key, attach::link_curve).data, le32s({100, 100, -200, -100}));
}

TEST_F(GeometryRecords, LongerLinkRowIsReadByItsFirstFourValues) {
    const std::uint32_t key = link_key(1, 2);
    // A fifth value makes the row 20 bytes long. The first four are used, 10 + 1, 10 + 2, 20 + 3,
    // 20 + 4, and the row is neither trimmed nor replaced.
    binary data = le32s({1, 2, 3, 4, 99});
    bin_.push_back({key, attach::link_curve, "", 0, 0, data});
    EXPECT_EQ(link_control_points(14, 1, 2, 10, 10, 20, 20), (std::vector<int>{11, 12, 23, 24}));
    EXPECT_EQ(row_of(key, attach::link_curve).data, data);
}

TEST_F(GeometryRecords, BezierShapeAddsOneRowAtItsFirstDrawingOnly) {
    const rect r{0, 0, 400, 0};
    // Left/Top serves as the start and Right/Bottom as the end, so this rectangle gives the same
    // points as a link from 0,0 to 400,0.
    const shape_geometry first = get_shape_geometry(38, 5, r, 7);
    EXPECT_EQ(first.control, (std::vector<int>{100, 100, 200, -100}));
    EXPECT_TRUE(first.corners.empty());
    ASSERT_EQ(rows_of(5, attach::bezier), 1);
    EXPECT_EQ(row_of(5, attach::bezier).data, le32s({100, 100, -200, -100}));

    EXPECT_EQ(get_shape_geometry(38, 5, r, 7), first);
    EXPECT_EQ(rows_of(5, attach::bezier), 1);
    EXPECT_EQ(bin_.size(), 1u);
    // Moved by (10, -10): offsets from Left/Top and Right/Bottom.
    EXPECT_EQ(get_shape_geometry(38, 5, {10, -10, 410, -10}, 7).control, (std::vector<int>{110, 90, 210, -110}));
    EXPECT_EQ(modified, 0);
}

TEST_F(GeometryRecords, RefZeroShapesGetNoRowAndKeepTheirCurvature) {
    // Kinds 38, 26 and 27 would get a row under any other Ref. Rows are keyed by Ref, so one
    // stored under 0 would be shared by every Shape without a number. They fall back to the plain
    // curvature with no points.
    for (int kind : {38, 26, 27, 9, 1}) {
        const shape_geometry g = get_shape_geometry(kind, 0, {0, 100, 100, 0}, 12);
        EXPECT_EQ(g, (shape_geometry{12, {}, {}})) << kind;
    }
    EXPECT_TRUE(bin_.empty());
}

TEST_F(GeometryRecords, OrdinaryKindsGiveTheirCurvatureWhateverTheRef) {
    EXPECT_EQ(get_shape_geometry(9, 4, {0, 100, 100, 0}, 30), (shape_geometry{30, {}, {}}));
    EXPECT_TRUE(bin_.empty());
}

TEST_F(GeometryRecords, PolygonWithoutPointsGetsItsRectangleCorners) {
    // Left, top, right, bottom, with the top above the bottom. The corners below run from left-top
    // to right-top, right-bottom and left-bottom.
    const rect r{-10, 50, 30, -20};
    const std::vector<gui::point> corners{{-10, 50}, {30, 50}, {30, -20}, {-10, -20}};
    for (int kind : {26, 27}) {
        // Each kind gets a Ref of its own; with a common one, the second pass would find the row
        // left by the first.
        const std::uint16_t ref = static_cast<std::uint16_t>(kind);
        EXPECT_EQ(get_shape_geometry(kind, ref, r, 0).corners, corners) << kind;
        ASSERT_EQ(rows_of(ref, attach::polygon), 1);
        const attachment_row& row = row_of(ref, attach::polygon);
        EXPECT_EQ(row.a, 4);
        EXPECT_EQ(row.b, 0);
        EXPECT_EQ(row.data, le32s({50, -10, 50, 30, -20, 30, -20, -10}));
        // The second call reads the stored row back, so the Y-first order has to be undone exactly
        // and no further row may appear.
        EXPECT_EQ(get_shape_geometry(kind, ref, r, 0).corners, corners);
        EXPECT_EQ(rows_of(ref, attach::polygon), 1);
    }
}

TEST_F(GeometryRecords, PolygonRowIsReadYBeforeX) {
    bin_.push_back({8, attach::polygon, "", 3, 0, le32s({1, 2, 3, 4, 5, 6})});
    EXPECT_EQ(get_shape_geometry(26, 8, {0, 0, 0, 0}, 0).corners,
              (std::vector<gui::point>{{2, 1}, {4, 3}, {6, 5}}));
    // A row holding more bytes than its A points shows A points.
    bin_.clear();
    bin_.push_back({8, attach::polygon, "", 2, 0, le32s({1, 2, 3, 4, 5, 6})});
    EXPECT_EQ(get_shape_geometry(27, 8, {0, 0, 0, 0}, 0).corners, (std::vector<gui::point>{{2, 1}, {4, 3}}));
    // Surplus bytes do not make a row malformed, so it is used as it stands and not replaced.
    EXPECT_EQ(bin_.size(), 1u);
}

TEST_F(GeometryRecords, MalformedShapeRowsAreReplacedNotRead) {
    struct bad_row {
        std::int32_t kind;
        std::int32_t shape_kind;
        std::int32_t a;
        binary data;
    };
    // In the last case A times 8 bytes does not fit in 32 bits: it would wrap to -8 and pass a
    // comparison with the data size. The count has to be checked without that overflow.
    const bad_row rows[] = {
        {attach::bezier, 38, 0, binary{}},
        {attach::bezier, 38, 0, binary(15, 0xFF)},
        {attach::polygon, 26, -1, le32s({1, 2})},
        {attach::polygon, 27, 3, le32s({1, 2, 3, 4, 5})},  // three points need 24 bytes
        {attach::polygon, 26, INT_MAX, le32s({1, 2})},
    };
    const rect r{0, 400, 400, 0};
    for (const bad_row& b : rows) {
        clear_document_tables();
        bin_.push_back({6, b.kind, "", b.a, 0, b.data});
        const shape_geometry g = get_shape_geometry(b.shape_kind, 6, r, 0);
        // The bad row must be gone, not just joined by a good one under the same key and kind.
        EXPECT_EQ(rows_of(6, b.kind), 1) << b.shape_kind << " A " << b.a;
        if (b.shape_kind == 38) {
            // The default curve from 0,400 to 400,0: dx is 400 and dy is -400, so the first point
            // is 800/4, 1600/4 and the second 400/4, 400/4.
            EXPECT_EQ(g.control, (std::vector<int>{200, 400, 100, 100}));
            EXPECT_EQ(row_of(6, b.kind).data.size(), 16u);
        } else {
            EXPECT_EQ(g.corners.size(), 4u) << b.a;
            EXPECT_EQ(row_of(6, b.kind).a, 4);
        }
    }
}

TEST_F(GeometryRecords, EmptyPolygonRowIsKeptAndDrawsNoCorner) {
    // Zero points need zero bytes, so this row is consistent, unlike the malformed ones above. It
    // is kept, and the rectangle's corners are not put in its place.
    bin_.push_back({6, attach::polygon, "", 0, 0, binary{}});
    EXPECT_TRUE(get_shape_geometry(26, 6, {0, 10, 10, 0}, 0).corners.empty());
    EXPECT_EQ(row_of(6, attach::polygon).a, 0);
}

TEST(PointBinaryToList, OneCoordinateOfEachPointWithinTheData) {
    // Three points with Y first: X 11, Y 10, then 21, 20 and 31, 30. The second argument picks the
    // coordinate, 1 for Y and 0 for X.
    const binary data = le32s({10, 11, 20, 21, 30, 31});
    EXPECT_EQ(point_binary_to_list(data, 1, 3), (std::vector<std::int32_t>{10, 20, 30}));  // Y
    EXPECT_EQ(point_binary_to_list(data, 0, 3), (std::vector<std::int32_t>{11, 21, 31}));  // X
    EXPECT_EQ(point_binary_to_list(data, 0, 2), (std::vector<std::int32_t>{11, 21}));
    // A count beyond the data stops at its last whole point; a torn last point is left out.
    EXPECT_EQ(point_binary_to_list(data, 1, 1000), (std::vector<std::int32_t>{10, 20, 30}));
    binary torn = data;
    // 23 bytes hold two whole points of 8 bytes. The third lacks the last byte of its X, so it is
    // left out entirely.
    torn.resize(data.size() - 1);
    EXPECT_EQ(point_binary_to_list(torn, 0, 3), (std::vector<std::int32_t>{11, 21}));
    EXPECT_TRUE(point_binary_to_list(data, 0, 0).empty());
    EXPECT_TRUE(point_binary_to_list(data, 0, -5).empty());
    // A selector other than 0 or 1 gives an empty list instead of reading a neighbouring
    // coordinate.
    EXPECT_TRUE(point_binary_to_list(data, 2, 3).empty());
    EXPECT_TRUE(point_binary_to_list(data, -1, 3).empty());
    EXPECT_TRUE(point_binary_to_list(binary{}, 1, 3).empty());
    // The lowest 32-bit value must come back with its sign, and the count of 1 takes X from the
    // second half of the only point.
    EXPECT_EQ(point_binary_to_list(le32s({-1, INT_MIN}), 0, 1), (std::vector<std::int32_t>{INT_MIN}));
}

}  // namespace
}  // namespace mdr
