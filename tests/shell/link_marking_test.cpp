// Chains of Links and marking along them: has_link_path with the Objects to avoid, the
// Links at an Object, and the effects and causes walks, which treat the selection as their
// visited set and skip Links to missing Objects.
#include <gtest/gtest.h>

#include <vector>

#include "shell/state/link_marking.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"
#include "support/document_fixture.h"

namespace mdr {
namespace {

using testing_support::link_between;
using testing_support::object_at;

class LinkMarking : public testing_support::document_fixture {
protected:
    void objects(std::initializer_list<std::uint16_t> refs) {
        for (std::uint16_t r : refs) j_.push_back(object_at(r, 1, 0, 0));
    }
    void links(std::initializer_list<std::pair<std::uint16_t, std::uint16_t>> pairs) {
        for (auto [a, b] : pairs) b_.push_back(link_between(a, b));
    }
    std::vector<std::uint16_t> marked() const { return refs_of(marked_obj_); }
};

TEST_F(LinkMarking, HasLinkPathFollowsChainsAroundTheObjectsToAvoid) {
    objects({1, 2, 3, 4, 5, 6});
    // 1 reaches 3 through 2 or 4; 5 and 6 form a cycle of their own; 7 is no Object.
    links({{1, 2}, {2, 3}, {1, 4}, {4, 3}, {5, 6}, {6, 5}, {3, 7}, {7, 5}});
    const struct {
        std::uint16_t from, to;
        std::vector<std::uint16_t> path;
        bool want;
    } cases[] = {
        {1, 1, {}, true},        // the same Object needs no Link
        {9, 9, {9}, true},       // even when it is to be avoided
        {1, 3, {}, true},
        {3, 1, {}, false},       // Links lead one way
        {1, 3, {2}, true},       // round 2 through 4
        {1, 3, {2, 4}, false},
        {1, 3, {3}, false},      // the target itself is avoided
        {1, 3, {1}, true},       // the start may be in the path
        {1, 5, {}, true},        // through 7, which is no Object
        {5, 1, {}, false},       // a cycle ends the walk
        {2, 4, {}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(has_link_path(c.from, c.to, c.path), c.want) << c.from << "->" << c.to;
    EXPECT_TRUE(marked_obj_.empty());
}

// Every Object of a layer links to both of the next: 2^40 chains, none reaching the target,
// which a walk that entered each Object again per chain would never finish.
TEST_F(LinkMarking, HasLinkPathEntersEachObjectOnce) {
    constexpr std::uint16_t layers = 41;
    for (std::uint16_t r = 1; r <= 2 * layers + 1; ++r) j_.push_back(object_at(r, 1, 0, 0));
    for (std::uint16_t l = 0; l + 1 < layers; ++l)
        for (std::uint16_t a = 2; a <= 3; ++a)
            for (std::uint16_t b = 2; b <= 3; ++b) b_.push_back(link_between(2 * l + a, 2 * l + 2 + b));
    b_.push_back(link_between(1, 2));
    EXPECT_FALSE(has_link_path(1, 2 * layers + 2, {}));
    EXPECT_TRUE(has_link_path(1, 2 * layers + 1, {}));
}

TEST_F(LinkMarking, EffectsWalkDepthFirstInTableOrder) {
    objects({1, 2, 3, 4, 5});
    links({{1, 2}, {1, 4}, {2, 3}, {4, 5}, {3, 1}});
    mark_object(1);
    mark_effects_if(1, 1);
    EXPECT_EQ(marked(), (std::vector<std::uint16_t>{1, 2, 3, 4, 5}));
}

TEST_F(LinkMarking, CausesWalkIncomingLinks) {
    objects({1, 2, 3, 4});
    links({{2, 1}, {3, 2}, {1, 4}});
    mark_object(1);
    mark_causes_if(1, 1);
    EXPECT_EQ(marked(), (std::vector<std::uint16_t>{1, 2, 3}));
}

TEST_F(LinkMarking, AMarkedObjectIsNeitherMarkedAgainNorWalkedThrough) {
    objects({1, 2, 3});
    links({{1, 2}, {2, 1}, {2, 3}});
    mark_object(1);
    mark_object(2);
    mark_effects_if(1, 1);
    EXPECT_EQ(marked(), (std::vector<std::uint16_t>{1, 2}));  // 3 lies behind the marked 2
}

TEST_F(LinkMarking, OtherFlagsAndMissingObjectsMarkNothing) {
    objects({1, 2});
    links({{1, 9}, {9, 2}, {1, 1}});
    mark_effects_if(0, 1);
    mark_causes_if(2, 1);
    EXPECT_TRUE(marked_obj_.empty());
    mark_effects_if(1, 1);
    EXPECT_EQ(marked(), (std::vector<std::uint16_t>{1}));  // the self link marks the start; 9 is skipped
}

TEST_F(LinkMarking, ALongChainDoesNotExhaustTheStack) {
    constexpr std::uint16_t n = 60000;
    for (std::uint16_t r = 1; r <= n; ++r) j_.push_back(object_at(r, 1, 0, 0));
    for (std::uint16_t r = 1; r < n; ++r) b_.push_back(link_between(r, r + 1));
    mark_effects_if(1, 1);
    EXPECT_EQ(marked_obj_.size(), std::size_t{n} - 1);  // 2..n; the start is left to the caller
}

TEST_F(LinkMarking, LinksOfAnObjectOutgoingFirstEachOnce) {
    objects({1, 2, 3});
    links({{3, 1}, {1, 2}, {1, 1}, {2, 3}});
    mark_link(1, 2);
    mark_links_of_object(1);
    std::vector<std::pair<std::uint16_t, std::uint16_t>> got;
    for (const marked_link_row& m : marked_link_) got.push_back({m.ref1, m.ref2});
    EXPECT_EQ(got, (std::vector<std::pair<std::uint16_t, std::uint16_t>>{{1, 2}, {1, 1}, {3, 1}}));
    marked_link_.clear();
    mark_links_of_object(7);
    EXPECT_TRUE(marked_link_.empty());
}

// The Links at an Object are found by either end through indexes that follow the table,
// also when Links are put at the front or removed.
TEST_F(LinkMarking, HasLinkByEitherEnd) {
    objects({1, 2, 3, 4});
    links({{1, 2}});
    b_.push_front(link_between(3, 2));
    EXPECT_TRUE(has_link(1));
    EXPECT_TRUE(has_link(2));  // only ever the target
    EXPECT_TRUE(has_link(3));
    EXPECT_FALSE(has_link(4));
    b_.erase(b_.first());
    EXPECT_FALSE(has_link(3));
    EXPECT_TRUE(has_link(2));
    b_.clear();
    EXPECT_FALSE(has_link(1));
}

}  // namespace
}  // namespace mdr
