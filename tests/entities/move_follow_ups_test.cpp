// The follow-ups of an Object move: the upward walk to its ancestors and the re-layout of
// the nearest cluster above it.
#include <gtest/gtest.h>

#include <vector>

#include "document/entity_codes.h"
#include "document/points.h"
#include "document/record_utils.h"
#include "entities/move_follow_ups.h"
#include "support/document_fixture.h"

namespace mdr {
namespace {

using testing_support::link_between;
using testing_support::object_at;

// A Link from parent to child: walking up goes from the `to` end to the `from` end.
struct edge {
    std::uint16_t from, to;
};

// One recorded request for a layout. The defaulted comparison lets whole call lists be checked at
// once, including that no extra call was made.
struct layout_call {
    std::uint16_t root;
    int code;
    std::uint16_t moved;
    friend bool operator==(const layout_call&, const layout_call&) = default;
};

class move_follow_ups : public testing_support::document_fixture {
protected:
    std::vector<layout_call> layouts;

    // Layout requests are only recorded here, so no Object is moved. The walk's marks in
    // traversed_ are shared state and must not carry over from another test.
    void SetUp() override {
        document_fixture::SetUp();
        traversed_.clear();
        hooks::shell.layout_cluster_tree = [this](std::uint16_t root, int code, std::uint16_t moved) {
            layouts.push_back({root, code, moved});
        };
    }
    void TearDown() override {
        traversed_.clear();
        document_fixture::TearDown();
    }
    // Adds an Object only if its reference is new, so edges may share Objects, and adds one Link
    // per edge. The order of the edges is the order of the Links, which decides the order of the
    // parents in the expected results.
    void graph(std::initializer_list<edge> edges) {
        for (const edge& e : edges) {
            for (std::uint16_t r : {e.from, e.to})
                if (!j_.find(by_key, r)) j_.push_back(object_at(r, 1, 0, 0));
            b_.push_back(link_between(e.from, e.to));
        }
    }
    // The start is marked as visited before the walk; so in the cycle 1, 2, 1 only 2 is offered.
    // The callback returns true to keep the walk going, which collects all ancestors in the order
    // they are offered.
    std::vector<std::uint16_t> ancestors_of(std::uint16_t ref) {
        traversed_.clear();
        traversed_.push_back({ref});
        std::vector<std::uint16_t> out;
        get_ancestor(ref, [&](std::uint16_t a) {
            out.push_back(a);
            return true;
        });
        return out;
    }
};

struct ancestor_case {
    const char* what;
    std::vector<edge> edges;
    std::uint16_t start;
    std::vector<std::uint16_t> expected;
};
// In the second case the parents 10 and 20 come first, then everything above 10 (11, 12), then
// what is above 20 (21). In the third, 30 is reached through 10, so 20 adds nothing more.
const ancestor_case ancestor_cases[] = {
    {"a cycle ends at the start", {{1, 2}, {2, 1}}, 1, {2}},
    {"all parents first, then depth first per parent", {{10, 1}, {20, 1}, {11, 10}, {12, 11}, {21, 20}}, 1,
     {10, 20, 11, 12, 21}},
    {"a shared grandparent is offered and walked through once", {{10, 1}, {20, 1}, {30, 10}, {30, 20}, {40, 30}}, 1,
     {10, 20, 30, 40}},
    {"children are never ancestors", {{1, 5}, {5, 6}, {7, 1}}, 1, {7}},
};

TEST_F(move_follow_ups, AncestorsComeParentsFirstThenDepthFirstAndCyclesEnd) {
    for (const ancestor_case& c : ancestor_cases) {
        // The cases reuse the same reference numbers, so leftover Links would add false parents.
        clear_document_tables();
        for (const edge& e : c.edges) graph({e});
        EXPECT_EQ(ancestors_of(c.start), c.expected) << c.what;
    }
}

// A chain as long as a document holds would overflow a recursive walk.
TEST_F(move_follow_ups, ALongChainIsWalkedToItsRoot) {
    // Stays below 65535, the largest 16-bit value: at that value `r <= n` would hold for good.
    constexpr std::uint16_t n = 60000;
    for (std::uint16_t r = 1; r <= n; ++r) j_.push_back(object_at(r, 1, 0, 0));
    for (std::uint16_t r = 1; r < n; ++r) b_.push_back(link_between(r, r + 1));
    const std::vector<std::uint16_t> up = ancestors_of(n);
    ASSERT_EQ(up.size(), n - 1u);
    EXPECT_EQ(up.front(), n - 1);
    EXPECT_EQ(up.back(), 1);
    // Only the root has a cluster, so the re-layout has to climb the whole chain. It starts while
    // traversed_ is still filled by the walk above, and must not take those marks for its own.
    set_object_cluster(1, {cluster_code::tree_bottom, 100, 100});
    relayout_cluster_of_object(n);
    EXPECT_EQ(layouts, (std::vector<layout_call>{{1, 15, n}}));
}

struct relayout_case {
    const char* what;
    std::vector<edge> edges;
    std::vector<std::pair<std::uint16_t, std::uint16_t>> codes;  // Object, cluster code
    std::vector<layout_call> expected;
};
// The first Object in walk order with a suitable code wins, and the search ends there, so at most
// one layout is expected. Codes 11 and 15 qualify, 8 does not. Each expected call names the
// cluster's Object, its code and the moved Object 1.
const relayout_case relayout_cases[] = {
    {"the grandparent's cluster, the parent having none", {{2, 1}, {3, 2}}, {{3, 15}}, {{3, 15, 1}}},
    {"Branch - Indent is passed over", {{2, 1}, {3, 2}}, {{2, 8}, {3, 11}}, {{3, 11, 1}}},
    {"a second parent comes before any grandparent", {{2, 1}, {4, 1}, {3, 2}}, {{4, 11}, {3, 15}}, {{4, 11, 1}}},
    {"the moved Object's own code is not looked at", {{2, 1}}, {{1, 15}}, {}},
    {"nothing above qualifies", {{2, 1}, {1, 2}}, {}, {}},
};

// Objects not listed in `codes` have no cluster. Both the tables and the recorded calls are
// cleared per case, as each expected list is the complete one.
TEST_F(move_follow_ups, RelayoutTakesTheNearestClusterAboveTheMovedObject) {
    for (const relayout_case& c : relayout_cases) {
        clear_document_tables();
        layouts.clear();
        for (const edge& e : c.edges) graph({e});
        for (const auto& [ref, code] : c.codes) set_object_cluster(ref, {code, 100, 100});
        relayout_cluster_of_object(1);
        EXPECT_EQ(layouts, c.expected) << c.what;
    }
}

}  // namespace
}  // namespace mdr
