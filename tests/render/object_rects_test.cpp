// The outline a link end follows: Line1 before the branch clusters, the branch side before
// the other shapes, the rectangle for the rest; and the angle texts that read as numbers.
#include "render/object_rects.h"

#include <gtest/gtest.h>

namespace mdr {
namespace {

TEST(LinkEndOutline, FirstMatchingRuleGivesTheCode) {
    struct outline_case {
        int cluster;
        int shape;
        int code;
    };
    const outline_case cases[] = {
        {0, 172, 14}, {3, 172, 14},  // Line1 keeps its underline in a branch
        {3, 162, 4},  {4, 162, 2},  {5, 164, 5},  {6, 170, 3},  // the side the branch grows to
        {0, 162, 11}, {0, 164, 12}, {0, 163, 13}, {0, 167, 15}, {0, 170, 55}, {0, 183, 54},
        {0, 184, 13}, {0, 185, 12}, {0, 188, 12}, {7, 188, 12},
        {0, 161, 10}, {0, 160, 10}, {0, 189, 10}, {0, 0, 10},   {1, 161, 10}, {2, 166, 10},
    };
    for (const outline_case& c : cases)
        EXPECT_EQ(get_link_end_outline(c.cluster, c.shape), c.code) << c.cluster << " " << c.shape;
}

TEST(TextToIntOrZero, NumbersWithTrailingBlanksOnly) {
    struct text_case {
        const char* text;
        int value;
    };
    const text_case cases[] = {
        {"45", 45},   {"-90", -90}, {"180  ", 180}, {"0", 0},         {"", 0},
        {"abc", 0},   {"12a", 0},   {"1 2", 0},     {" 7", 0},        {"+5", 0},
        {"4.5", 0},   {"-", 0},     {"99999999999", 0},
    };
    for (const text_case& c : cases) EXPECT_EQ(text_to_int_or_zero(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace mdr
