// The World Map's outlines: twelve rows with their point counts and boxes, every coordinate a
// multiple of 5, every row but the tenth closed by its first point, 540 points in all.
#include "render/world_map.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace mdr {
namespace {

struct outline_row {
    int points;
    int x_from, x_to, y_from, y_to;
};

constexpr outline_row expected_rows[] = {
    {203, -1355, 240, -150, 860},  {43, -1420, -870, -440, 160}, {27, -1360, -1270, 300, 420},
    {11, -935, -870, -365, -250},  {49, -370, -50, -495, -165},  {100, 260, 1155, -110, 660},
    {36, 950, 1330, -670, -65},    {14, -245, -120, 110, 245},   {5, -320, -305, 25, 55},
    {13, -515, -350, -225, -110},  {25, -410, -270, -185, -10},  {14, 50, 155, -580, -450},
};

TEST(WorldMap, RowsHaveTheirCountsAndFillTheirBoxes) {
    const auto rows = world_map_outlines();
    ASSERT_EQ(rows.size(), std::size(expected_rows));
    size_t total = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        const auto& row = rows[r];
        const outline_row& want = expected_rows[r];
        SCOPED_TRACE("row " + std::to_string(r + 1));
        ASSERT_EQ(row.size(), static_cast<size_t>(want.points));
        total += row.size();
        const auto [min_x, max_x] = std::minmax_element(row.begin(), row.end(),
                                                        [](gui::point a, gui::point b) { return a.x < b.x; });
        const auto [min_y, max_y] = std::minmax_element(row.begin(), row.end(),
                                                        [](gui::point a, gui::point b) { return a.y < b.y; });
        EXPECT_EQ(min_x->x, want.x_from);
        EXPECT_EQ(max_x->x, want.x_to);
        EXPECT_EQ(min_y->y, want.y_from);
        EXPECT_EQ(max_y->y, want.y_to);
        for (gui::point p : row) {
            EXPECT_EQ(p.x % 5, 0) << p.x;
            EXPECT_EQ(p.y % 5, 0) << p.y;
        }
        // Only the tenth row leaves its closing to the polygon drawing.
        EXPECT_EQ(row.front() == row.back(), r != 9);
        // A repeated neighbour would be a corner lost to snapping.
        EXPECT_EQ(std::adjacent_find(row.begin(), row.end()), row.end());
    }
    EXPECT_EQ(total, 540u);
}

}  // namespace
}  // namespace mdr
