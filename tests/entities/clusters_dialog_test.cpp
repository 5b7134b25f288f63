// The Clusters dialog's rules without a window: what one step of a held spacing button
// gives (2 % steps of A, unit steps of B, both clamped), which buttons each cluster kind
// enables, and how the repetitions speed up.
#include "entities/clusters_dialog.h"

#include <gtest/gtest.h>

namespace mdr {
namespace {

TEST(ClusterSpacingStep, a_moves_by_two_percent_and_b_by_one_within_their_limits) {
    struct row {
        cluster_spacing from;
        int da, db;
        cluster_spacing to;
    };
    const row cases[] = {
        {{300, 50}, 1, 0, {306, 50}},     // "More (+)" of Horz/Radius
        {{300, 50}, -1, 0, {294, 50}},    // "Less (-)"
        {{306, 50}, 1, 0, {312, 50}},     // 312.12
        {{1025, 50}, 1, 0, {1046, 50}},   // 1045.5: halves away from zero
        {{100, 50}, -1, 0, {100, 50}},    // held at the bottom
        {{2000, 50}, 1, 0, {2000, 50}},   // and at the top
        {{1990, 50}, 1, 0, {2000, 50}},
        {{40, 50}, 1, 0, {100, 50}},      // a stored value outside the range comes back into it
        {{300, 50}, 0, 1, {300, 51}},     // "More (+)" of Vert/Angle
        {{300, 50}, 0, -1, {300, 49}},
        {{300, 0}, 0, -1, {300, 0}},
        {{300, 1200}, 0, 1, {300, 1200}},
        {{300, 5000}, 1, 0, {306, 1200}},
    };
    for (const row& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.a << "," << c.from.b << " by " << c.da << "," << c.db);
        EXPECT_EQ(stepped_cluster_spacing(c.from, c.da, c.db), c.to);
    }
}

TEST(ClusterButtons, each_cluster_kind_enables_its_pairs_and_the_layout_direction_picks_the_rotation) {
    struct row {
        int code;
        std::int32_t anticlockwise;
        cluster_button_states on;
    };
    const row cases[] = {
        {0, 0, {}},                              // Non-cluster
        {11, 0, {true, true, false, false}},     // Tree - Right
        {16, 1, {true, true, false, false}},     // Tree - Top
        {13, 1, {true, true, true, false}},      // Tree - Circular, layouts anticlockwise
        {14, 0, {true, true, false, true}},      // Tree - Elliptical
        {3, 0, {false, true, false, false}},     // Branch - Right
        {6, 0, {true, false, false, false}},     // Branch - Top
        {7, 1, {false, false, true, false}},     // Branch - Star
        {7, 0, {false, false, false, true}},
        {2, 5, {false, false, false, true}},     // Branch - Circular: only 1 counts as anticlockwise
        {1, 0, {}},                              // Branch - Elliptical
        {8, 0, {}},                              // Branch - Indent
        {9, 0, {}},                              // Collapsed
        {10, 0, {}},                             // a code no cluster has
    };
    for (const row& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << ", parameter " << c.anticlockwise);
        EXPECT_EQ(cluster_buttons_for(c.code, c.anticlockwise), c.on);
    }
}

TEST(ClusterButtons, held_repetitions_wait_ten_div_step_milliseconds_with_the_step_stopping_at_six) {
    const int waits[] = {10, 5, 3, 2, 2, 1, 1};
    int step = 1;
    for (int expected : waits) {
        EXPECT_EQ(cluster_step_wait_ms(step), expected) << step;
        step = next_cluster_step(step);
    }
    EXPECT_EQ(step, 6);
}

}  // namespace
}  // namespace mdr
