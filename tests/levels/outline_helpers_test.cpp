// The outline indent found by climbing Links back to earlier Objects of the sequence.
#include <gtest/gtest.h>

#include "document/record_utils.h"
#include "document/sequence_table.h"
#include "levels/outline_helpers.h"
#include "support/document_fixture.h"

namespace mdr {
namespace {

using testing_support::link_between;

// Fixture for the climbs. The sequence, the scratch lines and the cluster marks are shared tables,
// so they are emptied before and after each test.
class OutlineHelpers : public testing_support::document_fixture {
protected:
    void SetUp() override {
        document_fixture::SetUp();
        obj_seq_.clear();
        temp_str_.clear();
        traversed_.clear();
    }
    void TearDown() override {
        obj_seq_.clear();
        temp_str_.clear();
        traversed_.clear();
        document_fixture::TearDown();
    }
    // Puts an Object at a position in the sequence. The position decides what is earlier, not the
    // order of the calls.
    void place(std::uint16_t ref, std::int32_t position) { obj_seq_.push_back({ref, position, 0, "", ""}); }
};

TEST_F(OutlineHelpers, StepsCountOnlyLinksFromEarlierObjects) {
    b_.push_back(link_between(1, 2));
    b_.push_back(link_between(2, 3));
    place(1, 1);
    place(2, 2);
    place(3, 3);
    // Mode 1 counts the Links climbed: 3 to 2 to 1 makes two steps.
    EXPECT_EQ(climb_parent_links(1, 3, 0), 2);
    EXPECT_EQ(climb_parent_links(1, 2, 0), 1);
    EXPECT_EQ(climb_parent_links(1, 1, 0), 0);
    obj_seq_.clear();
    place(1, 1);
    // Object 2 moves to position 4, behind 3 at position 3, so the climb from 3 ends before its
    // first step.
    place(2, 4);
    place(3, 3);
    EXPECT_EQ(climb_parent_links(1, 3, 0), 0);  // 2 comes later than 3
    EXPECT_EQ(climb_parent_links(1, 9, 0), 0);  // not in the sequence
}

TEST_F(OutlineHelpers, TakesTheFirstEarlierParentAndEndsOnLoops) {
    b_.push_back(link_between(5, 3));  // P1, later in the sequence
    b_.push_back(link_between(1, 3));  // P2, earlier
    b_.push_back(link_between(3, 1));  // a loop back
    b_.push_back(link_between(7, 1));
    place(5, 5);
    place(1, 1);
    place(3, 3);
    place(7, 0);
    // From 3, parent 5 is passed over as later. From 1, the Link from 3 is passed over for the
    // same reason, which is what ends the loop, and 7 at position 0 is taken.
    EXPECT_EQ(climb_parent_links(1, 3, 0), 2);  // 3 -> 1 -> 7
}

TEST_F(OutlineHelpers, ModesZeroTwoThreeAndUnknown) {
    b_.push_back(link_between(1, 2));
    b_.push_back(link_between(2, 3));
    place(1, 1);
    place(2, 2);
    place(3, 3);
    EXPECT_EQ(climb_parent_links(0, 3, 0), 0);  // no cluster marks on the way
    // Mode 0 climbs the same way but counts only marked Objects above the start: with 1 marked,
    // the climb from 3 gives 1.
    traversed_.push_back({1});
    EXPECT_EQ(climb_parent_links(0, 3, 0), 1);
    traversed_.push_back({3});  // the start itself is not counted
    EXPECT_EQ(climb_parent_links(0, 3, 0), 1);
    // Mode 2 gives 0 whatever is passed in, mode 3 hands the last argument back, and other modes
    // give a result that tests false.
    EXPECT_EQ(climb_parent_links(2, 3, 9), 0);
    EXPECT_EQ(climb_parent_links(3, 3, 9), 9);
    EXPECT_FALSE(climb_parent_links(4, 3, 9));
    EXPECT_FALSE(climb_parent_links(-1, 3, 9));
}

TEST_F(OutlineHelpers, OneIndexServesEveryClimbOfARun) {
    // 1 -> 2 -> 3 -> 4 and 2 -> 5, with 2 cluster-marked: the depths a run remembers for
    // one mode never leak into the other.
    for (auto [from, to] : {std::pair{1, 2}, {2, 3}, {3, 4}, {2, 5}})
        b_.push_back(link_between(static_cast<std::uint16_t>(from), static_cast<std::uint16_t>(to)));
    for (std::uint16_t r = 1; r <= 5; ++r) place(r, r);
    traversed_.push_back({2});
    // Built once the Links, positions and marks are all in place, then shared by both modes.
    climb_index index = make_climb_index();
    const std::int32_t by_links[] = {0, 1, 2, 3, 2};
    const std::int32_t by_clusters[] = {0, 0, 1, 1, 1};
    // Runs from the deepest Objects up, so the climb from 4 has already passed 3, 2 and 1 when
    // their own depths are asked for.
    for (std::uint16_t r = 5; r >= 1; --r) {
        EXPECT_EQ(climb_parent_links(index, 1, r, 0), by_links[r - 1]) << r;
        EXPECT_EQ(climb_parent_links(index, 0, r, 0), by_clusters[r - 1]) << r;
        // The form without an index must agree with the indexed one.
        EXPECT_EQ(climb_parent_links(0, r, 0), by_clusters[r - 1]) << r;
    }
    EXPECT_EQ(climb_parent_links(index, 3, 4, 6), 6);
    EXPECT_FALSE(climb_parent_links(index, 5, 4, 6));
}

TEST_F(OutlineHelpers, ScratchLinesKeepTheirOrder) {
    add_temp_str("one");
    // An empty text still takes a row of its own.
    add_temp_str("");
    add_temp_str("two");
    std::vector<std::string> got;
    for (const temp_str_row& r : temp_str_) got.push_back(r.text);
    EXPECT_EQ(got, (std::vector<std::string>{"one", "", "two"}));
}

}  // namespace
}  // namespace mdr
