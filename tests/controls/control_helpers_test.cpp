// The list utilities give the exact lists their callers rely on (the accumulating ones put
// kept elements reversed in front of the accumulator), stepping stops when asked, and the
// largest bitmap size raises the missing-bitmap error for an unknown id.
#include "controls/control_helpers.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/error.h"

namespace mdr {
namespace {

TEST(ControlHelpers, StepBetweenWalksEitherWayAndStopsWhenTheVisitorSays) {
    EXPECT_EQ(ctl_step_between(5, 5), (ctl_list{5}));
    EXPECT_EQ(ctl_step_between(5, 3), (ctl_list{5, 4, 3}));
    EXPECT_EQ(ctl_step_between(3, 5), (ctl_list{3, 4, 5}));
    // Walking up to the type's limit ends there instead of wrapping round.
    EXPECT_EQ(ctl_step_between(INT32_MAX - 1, INT32_MAX), (ctl_list{INT32_MAX - 1, INT32_MAX}));
    EXPECT_EQ(ctl_step_between(INT32_MIN + 1, INT32_MIN), (ctl_list{INT32_MIN + 1, INT32_MIN}));

    ctl_list seen;
    ctl_step_between(1, 1000000, [&seen](std::int32_t i) {
        seen.push_back(i);
        return i < 3;
    });
    EXPECT_EQ(seen, (ctl_list{1, 2, 3}));
}

TEST(ControlHelpers, AccumulatingUtilitiesPushKeptElementsInFrontOfTheAccumulator) {
    EXPECT_EQ(ctl_list_remove({2, 1, 2, 3}, 2, {}), (ctl_list{3, 1}));
    EXPECT_EQ(ctl_list_remove({}, 2, {8, 9}), (ctl_list{8, 9}));
    EXPECT_EQ(ctl_list_remove({4, 5}, 4, {9}), (ctl_list{5, 9}));

    EXPECT_EQ(ctl_list_distinct({3, 1, 3, 2}, {}), (ctl_list{2, 1, 3}));
    EXPECT_EQ(ctl_list_distinct({3, 1, 2}, {1}), (ctl_list{2, 3, 1}));  // a value in acc is skipped

    EXPECT_EQ(ctl_list_filter_mask(6, {2, 4, 1, 6, 0}, {}), (ctl_list{0, 6, 4, 2}));
    EXPECT_EQ(ctl_list_filter_mask(0, {1, 0, 2}, {7}), (ctl_list{0, 7}));

    EXPECT_EQ(ctl_list_reverse({1, 2, 3}), (ctl_list{3, 2, 1}));
    EXPECT_EQ(ctl_list_reverse({}), ctl_list{});
}

TEST(ControlHelpers, LookupsFailWithoutAMessageWhereTheListLacksTheElement) {
    EXPECT_EQ(ctl_list_position(7, {5, 7, 7}), 2);
    EXPECT_EQ(ctl_list_position(9, {5, 7}), std::nullopt);
    EXPECT_TRUE(ctl_list_member(7, {5, 7}));
    EXPECT_FALSE(ctl_list_member(9, {}));
    EXPECT_EQ(ctl_list_nth({5, 7}, 2), 7);
    EXPECT_EQ(ctl_list_nth({5, 7}, 3), std::nullopt);
    EXPECT_EQ(ctl_list_nth({5, 7}, 0), std::nullopt);
    EXPECT_EQ(ctl_list_nth({5, 7}, -1), std::nullopt);
    EXPECT_EQ(ctl_list_count({5, 7, 7}), 3);
    EXPECT_EQ(ctl_max(-3, -4), -3);
    EXPECT_EQ(ctl_list_sum({1, 4, 16}, 0x100), 0x115);
    // Sums past the 32-bit range wrap as the flags' arithmetic does, without overflowing.
    EXPECT_EQ(ctl_list_sum({INT32_MAX}, 1), INT32_MIN);
}

TEST(ControlHelpers, BitmapsMaxSizeTakesTheLargestOfEachSideAndRefusesAnUnknownBitmap) {
    ctl_list asked;
    const ctl_bitmap_source bitmaps = [&asked](std::int32_t id) -> std::optional<gui::draw_context> {
        asked.push_back(id);
        if (id == 11292) return gui::draw_context::for_image(14, 14);
        if (id == 11308) return gui::draw_context::for_image(16, 12);
        return std::nullopt;
    };
    EXPECT_EQ(ctl_bitmaps_max_size({}, 0, 0, bitmaps), (ctl_size{0, 0}));
    EXPECT_EQ(ctl_bitmaps_max_size({11292, 11308}, 0, 0, bitmaps), (ctl_size{16, 14}));
    EXPECT_EQ(ctl_bitmaps_max_size({11292}, 20, 3, bitmaps), (ctl_size{20, 14}));
    // Only the low 16 bits name the resource.
    asked.clear();
    EXPECT_EQ(ctl_bitmaps_max_size({0x10000 + 11308}, 0, 0, bitmaps), (ctl_size{16, 12}));
    EXPECT_EQ(asked, (ctl_list{11308}));

    try {
        ctl_bitmaps_max_size({11292, 4}, 0, 0, bitmaps);
        ADD_FAILURE() << "an unknown bitmap was measured";
    } catch (const numbered_error& e) {
        EXPECT_EQ(e.number(), missing_bitmap_error);
    }
}

}  // namespace
}  // namespace mdr
