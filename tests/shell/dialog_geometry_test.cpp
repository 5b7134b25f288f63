// Control placement after a resize keeps its margins (never below 80 pixels), the resize
// mark and corner follow the scale unit, the random pick never repeats, and the list texts
// and case-blind comparison come out as the list copy and sort routines need.
#include "shell/ui/dialog_geometry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/util/numeric.h"

namespace mdr {
namespace {

struct stretch_case {
    const char* name;
    rect control;
    int w, h, right_units, bottom_px, base_y;
    rect expected;
};

const stretch_case stretch_cases[] = {
    {"both edges follow", {10, 20, 100, 200}, 400, 300, 16, 40, 16, {10, 20, 384, 260}},
    {"scale units follow base y", {10, 20, 100, 200}, 400, 300, 16, 40, 20, {10, 20, 380, 260}},
    {"a shrunk dialog stops at 80", {10, 20, 100, 200}, 60, 70, 16, 40, 16, {10, 20, 80, 80}},
    {"margin 0 keeps that edge", {10, 20, 100, 200}, 400, 300, 0, 0, 16, {10, 20, 100, 200}},
    {"only the bottom", {10, 20, 100, 200}, 400, 300, 0, 50, 16, {10, 20, 100, 250}},
};

TEST(DialogGeometry, StretchedControlKeepsMarginsAndFloor) {
    for (const auto& c : stretch_cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(stretched_control(c.control, c.w, c.h, c.right_units, c.bottom_px, c.base_y), c.expected);
    }
}

TEST(DialogGeometry, EdgeMovesKeepTheControlsSize) {
    EXPECT_EQ(control_at_right_edge({10, 20, 60, 40}, 300, 8, 24), (rect{238, 20, 288, 40}));
    EXPECT_EQ(control_at_bottom_edge({10, 20, 60, 40}, 300, 30), (rect{10, 250, 60, 270}));
}

TEST(DialogGeometry, ResizeMarkOffsetsRoundHalvesAwayFromZero) {
    // base y 16: offsets 4 + 4 and 4 + 23; base y 20: 4 * 1.25 = 5, 23 * 1.25 = 28.75 -> 29;
    // base y 18: 4 * 1.125 = 4.5 -> 5, 23 * 1.125 = 25.875 -> 26.
    EXPECT_EQ(resize_mark_position({0, 0, 12, 12}, 300, 200, 16), (rect{280, 161, 292, 173}));
    EXPECT_EQ(resize_mark_position({0, 0, 12, 12}, 300, 200, 20), (rect{279, 155, 291, 167}));
    EXPECT_EQ(resize_mark_position({0, 0, 12, 12}, 300, 200, 18), (rect{279, 158, 291, 170}));
}

TEST(DialogGeometry, ResizeCornerIsStrictlyInsideEleven) {
    struct {
        int x, y;
        bool inside;
    } cases[] = {{199, 99, true}, {189, 89, true}, {188, 99, false}, {199, 88, false}, {200, 99, false}, {199, 100, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        auto off = resize_corner_offset(200, 100, c.x, c.y);
        EXPECT_EQ(off.has_value(), c.inside);
        if (off) {
            EXPECT_EQ(off->dx, 200 - c.x);
            EXPECT_EQ(off->dy, 100 - c.y);
        }
    }
}

TEST(DialogGeometry, RandomPickNeverRepeats) {
    seed_random(7);
    reset_last_random();
    // Two items alternate strictly, starting with 0 after the built-in last pick 1.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(random_index_no_repeat(2), i % 2);
    // One item (or none) gives 0 and leaves the last pick alone.
    EXPECT_EQ(random_index_no_repeat(1), 0);
    EXPECT_EQ(random_index_no_repeat(0), 0);
    EXPECT_EQ(random_index_no_repeat(2), 0);  // the last pick is still 1
    int last = 0;
    for (int i = 0; i < 200; ++i) {
        int r = random_index_no_repeat(5);
        EXPECT_NE(r, last);
        EXPECT_GE(r, 0);
        EXPECT_LT(r, 5);
        last = r;
    }
    reset_last_random();
}

TEST(DialogGeometry, CaseBlindCompareFollowsTheColumnBit) {
    EXPECT_EQ(compare_texts_ci("Apple", "apple", 2, 0), 0);
    EXPECT_EQ(compare_texts_ci("Apple", "apple", 2, 4), 1);
    EXPECT_EQ(compare_texts_ci("apple", "Banana", 0, 0), 1);
    EXPECT_EQ(compare_texts_ci("apple", "Banana", 0, 1), 0);
    EXPECT_EQ(compare_texts_ci("Banana", "apple", 0, 0), 0);
}

// The comparison is that of the lowered texts as unsigned bytes: "[" lies between "Z" and
// "a" only before folding, accented bytes come after every ASCII letter, a prefix first.
TEST(DialogGeometry, CaseBlindCompareOrdersFoldedUnsignedBytesPrefixFirst) {
    struct compare_case {
        const char* a;
        const char* b;
        int expected;
    };
    const compare_case cases[] = {
        {"[", "A", 1},     {"A", "[", 0},          {"\xe9", "z", 0}, {"z", "\xe9", 1}, {"app", "Apple", 1},
        {"Apple", "app", 0}, {"", "", 0},          {"", "a", 1},     {"ZEBRA", "zebra!", 1}, {"zebra", "ZEBRA", 0},
    };
    for (const compare_case& c : cases) EXPECT_EQ(compare_texts_ci(c.a, c.b, 1, 0), c.expected) << c.a << " < " << c.b;
}

TEST(DialogGeometry, ListViewRowsLeaveNarrowColumnsOut) {
    EXPECT_EQ(list_view_cell_text("x", 10), std::nullopt);
    EXPECT_EQ(list_view_cell_text("   ", 11), std::string());
    EXPECT_EQ(list_view_rows_text({{"a", "hidden", "b"}, {"c", "hidden", "   "}}, {50, 8, 50}, "end"),
              "a\tb\nc\t\nend");
}

TEST(DialogGeometry, TextLinesForAListBox) {
    using lines = std::vector<std::string>;
    EXPECT_EQ(text_lines_from("one\ntwo\n", 0), (lines{"one", "two"}));
    EXPECT_EQ(text_lines_from("one\ntwo", 0), (lines{"one", "two"}));
    EXPECT_EQ(text_lines_from("", 0), lines{});
    EXPECT_EQ(text_lines_from("one\r\ntwo", 0), (lines{"one\r", "two"}));
    EXPECT_EQ(text_lines_from("skipone\n\nthree", 4), (lines{"one", "", "three"}));
    EXPECT_EQ(text_lines_from("abc", 10), lines{});
}

}  // namespace
}  // namespace mdr
