// The Smart Sequence: the Starting Object chosen and kept, Temporary Links drawn only to
// free roots near a leaf that do not lead back to it, the depth-first order along Links,
// Links that are not followed, cycles, Curr Lev, the isolated Objects, the cluster
// layouts visited once each, and a chain of 65,535 Objects walked without recursion.
#include "document/entity_codes.h"
#include "levels/smart_sequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "document/para_codes.h"
#include "document/params.h"
#include "document/points.h"
#include "document/record_bits.h"
#include "document/sequence_table.h"
#include "levels/bridge_targets.h"
#include "levels/sequencing.h"
#include "shell/state/link_marking.h"
#include "support/document_fixture.h"
#include "viewport/sequencer_flags.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

using testing_support::link_between;
using testing_support::object_at;
using link_pair = std::pair<std::uint16_t, std::uint16_t>;

class SmartSequence : public testing_support::document_fixture {
protected:
    void SetUp() override {
        document_fixture::SetUp();
        set_curr_lev_only(0);
        set_para(para::sequence_direction, 16);
        modified = 0;
    }
    void TearDown() override {
        set_curr_lev_only(0);
        document_fixture::TearDown();
    }

    static void add(std::uint16_t ref, std::int32_t x, std::int32_t y, std::int32_t level = 1) {
        j_.push_back(object_at(ref, level, x, y).with_id("o" + std::to_string(ref)));
    }
    static void link(std::uint16_t from, std::uint16_t to, std::uint32_t bits = 0) {
        link_row l = link_between(from, to);
        l.bits = bits;
        b_.push_back(l);
    }
    static std::vector<std::uint16_t> sequence() {
        std::vector<std::uint16_t> refs;
        for (const sequence_row& r : obj_seq_) refs.insert(refs.begin(), r.ref);
        return refs;
    }
    static std::vector<link_pair> temporary_links() {
        std::vector<link_pair> out;
        for (const link_row& l : b_)
            if (l.shape_style == temporary_link_style) out.emplace_back(l.ref1, l.ref2);
        return out;
    }
};

// Objects 1 to 5, Links 1->2, 1->3, 4->5: Object 2 lies exactly 300 from 4 (not within),
// Object 3 bridges to 4, and 5 finds 4 taken.
TEST_F(SmartSequence, bridges_from_a_leaf_to_the_nearest_free_root) {
    add(1, 0, 0);
    add(2, -100, -100);
    add(3, 100, -100);
    add(4, 200, -100);
    add(5, 200, -200);
    link(1, 2);
    link(1, 3);
    link(4, 5);
    set_para(para::sequence_start, 1);
    set_para(para::background_colour, 3);
    compute_sequence(sequence_method::smart);
    EXPECT_EQ(sequence(), (std::vector<std::uint16_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(temporary_links(), (std::vector<link_pair>{{3, 4}}));
    const link_row& bridge = b_[b_.last()];
    EXPECT_EQ(bridge.bits, 0u);
    EXPECT_EQ(bridge.label_pos_color, 15u) << "the contrast colour on a dark background";

    // Distance 0 draws nothing; the unreached tree is then a root of its own.
    set_para(para::sequence_distance, -6);
    compute_sequence(sequence_method::smart);
    EXPECT_TRUE(temporary_links().empty());
    EXPECT_EQ(sequence(), (std::vector<std::uint16_t>{1, 2, 3, 4, 5}));
}

// The nearest target by vertical distance, ties to the Ref whose digits are smallest as
// text; a root whose tree holds the leaf is no target, nor is the Starting Object.
TEST_F(SmartSequence, target_choice) {
    add(1, 0, 0);      // start, root of 1 -> 2
    add(2, 0, -500);   // leaf
    add(12, 50, -550); // isolated, 50 below the leaf
    add(5, -50, -450); // isolated, 50 above
    add(7, 10, -501);  // root of 7 -> 8, 1 away: but 8 leads back through 8 -> 2
    add(8, 900, 900);
    link(1, 2);
    link(7, 8);
    link(8, 2, link_bits::not_followed);
    set_para(para::sequence_start, 1);
    draw_sequence_links(1);
    ASSERT_FALSE(temporary_links().empty());
    EXPECT_EQ(temporary_links().front(), (link_pair{2, 12})) << "12 before 5 as text; 7 leads back to 2";
}

// Without a stored Starting Object the walk starts from the first root, which is not stored:
// computing a sequence changes nothing of the document. The only Object is taken whatever
// it is.
TEST_F(SmartSequence, starting_object_fix_up) {
    add(6, 0, 0);
    add(4, 0, 1000);
    add(5, 0, 2000);
    add(1, 1000, 0);
    add(2, 1000, 1000);
    link(6, 4);
    link(4, 5);
    link(1, 2);
    compute_sequence(sequence_method::smart);
    EXPECT_EQ(get_para(para::sequence_start), 0);
    EXPECT_EQ(sequence(), (std::vector<std::uint16_t>{6, 4, 5, 1, 2}));
    EXPECT_EQ(modified, 0) << "a picked Starting Object is no change of the document";

    j_.clear();
    b_.clear();
    j_.push_back(object_at(9, 3, 0, 0).with_style(object_style::no_seq));
    compute_sequence(sequence_method::smart);
    EXPECT_EQ(sequence(), (std::vector<std::uint16_t>{9}));
    EXPECT_EQ(get_para(para::sequence_start), 0);
}

// Without a stored one: a cluster root before any plain root, then the first root, then
// the highest level's Object nearest its left-top corner; NoSeq Objects are no cluster or
// root choice.
TEST_F(SmartSequence, pick_start_object_rules) {
    add(1, 0, 0);
    add(2, 500, 500, 3);
    add(3, 0, 1000, 3);
    add(4, 0, 0);
    EXPECT_EQ(pick_start_object(), 3);
    link(4, 1);
    EXPECT_EQ(pick_start_object(), 4);
    set_object_cluster(2, {cluster_code::branch_right, 10, 20});
    EXPECT_EQ(pick_start_object(), 2);
    j_.replace(j_.find_first(by_key, 2), object_at(2, 3, 500, 500).with_style(object_style::no_seq));
    EXPECT_EQ(pick_start_object(), 4);
}

TEST_F(SmartSequence, no_objects_gives_nothing_and_no_message) {
    compute_sequence(sequence_method::smart);
    EXPECT_TRUE(obj_seq_.empty());
    EXPECT_TRUE(boxes.empty());
}

// The walk: Link-table order, the Start first when it is a root, the Start inside a tree
// reached where the walk finds it, Links with bit 9 neither walked nor counted, a cycle
// entered through the Start, isolated Objects appended only on request.
TEST_F(SmartSequence, walk_orders) {
    struct row {
        const char* name;
        std::uint16_t start;
        std::vector<std::pair<std::uint16_t, std::uint16_t>> links;
        std::vector<std::uint16_t> not_followed;  // Refs whose incoming Link has bit 9
        int isolated;
        std::vector<std::uint16_t> expected;
    };
    // Objects 1..6 far apart (no bridges), in table order 1..6.
    const std::vector<row> cases = {
        {"children in Link-table order", 1, {{1, 3}, {1, 2}, {3, 4}}, {}, 0, {1, 3, 4, 2}},
        {"start first among roots", 5, {{1, 2}, {5, 6}}, {}, 0, {5, 6, 1, 2}},
        {"start inside a tree", 2, {{1, 2}, {2, 3}, {5, 4}}, {}, 0, {1, 2, 3, 5, 4}},
        {"bit 9 is not followed", 1, {{1, 2}, {2, 3}}, {3}, 0, {1, 2}},
        {"bit 9 makes a root", 1, {{1, 2}, {2, 3}, {3, 4}}, {3}, 0, {1, 2, 3, 4}},
        {"cycle through the start", 1, {{1, 2}, {2, 3}, {3, 1}}, {}, 0, {1, 2, 3}},
        {"isolated appended", 1, {{1, 2}}, {}, 1, {1, 2, 3, 4, 5, 6}},
    };
    for (const row& c : cases) {
        j_.clear();
        b_.clear();
        for (std::uint16_t r = 1; r <= 6; ++r) add(r, r * 3000 - 10000, 0);
        for (auto [from, to] : c.links)
            link(from, to, std::count(c.not_followed.begin(), c.not_followed.end(), to) ? link_bits::not_followed : 0);
        set_para(para::sequence_start, c.start);
        set_para(para::sequence_isolated, c.isolated);
        compute_sequence(sequence_method::smart);
        EXPECT_EQ(sequence(), c.expected) << c.name;
    }
}

// With Curr Lev on, other levels are neither bridged to nor walked into; the Starting
// Object is still taken.
TEST_F(SmartSequence, current_level_only) {
    add(1, 0, 0, 2);
    add(2, 0, -100, 1);
    add(3, 100, -100, 1);
    add(4, 100, -200, 1);
    link(1, 2);
    link(2, 3);
    link(3, 4);
    ASSERT_TRUE(set_view_field(view_target_level, 1));
    set_curr_lev_only(1);
    set_para(para::sequence_start, 1);
    compute_sequence(sequence_method::smart);
    EXPECT_EQ(sequence(), (std::vector<std::uint16_t>{1, 2, 3, 4}));

    // The start on another level, its child there too: the child stays out.
    j_.clear();
    b_.clear();
    add(1, 0, 0, 2);
    add(2, 0, -100, 2);
    add(3, 0, -200, 1);
    link(1, 2);
    compute_sequence(sequence_method::smart);
    EXPECT_EQ(sequence(), (std::vector<std::uint16_t>{1}));
    EXPECT_TRUE(temporary_links().empty());
}

// Every cluster record is laid out once, as the table stood: records a layout adds or
// rewrites are not visited again.
TEST_F(SmartSequence, cluster_records_laid_out_once_each) {
    for (std::uint16_t r = 1; r <= 3; ++r) add(r, r * 1000, 0);
    set_object_cluster(2, {cluster_code::branch_bottom, 10, 20});
    set_object_cluster(1, {cluster_code::branch_star, 10, 20});
    std::vector<std::pair<std::uint16_t, int>> calls;
    hooks::shell.layout_cluster_tree = [&](std::uint16_t root, int code, std::uint16_t moved) {
        EXPECT_EQ(moved, 0);
        calls.emplace_back(root, code);
        set_object_cluster(root, {static_cast<std::uint16_t>(code + 1), 10, 20});
        set_object_cluster(3, {cluster_code::collapsed, 10, 20});
    };
    relayout_cluster_records();
    EXPECT_EQ(calls, (std::vector<std::pair<std::uint16_t, int>>{{2, 5}, {1, 7}}));
}

// The target search with its buckets and ancestry sets gives what a scan of the whole
// level with a walk per candidate gives, on random diagrams with trees, several parents,
// cycles, Links that are not followed and Links from missing Objects.
TEST_F(SmartSequence, target_search_matches_a_plain_scan) {
    std::mt19937 random(19);
    for (int round = 0; round < 60; ++round) {
        j_.clear();
        b_.clear();
        const int n = 40;
        // One draw a statement: the order of a call's arguments differs between compilers.
        for (std::uint16_t r = 1; r <= n; ++r) {
            const auto x = static_cast<std::int32_t>(random() % 1200);
            const auto y = static_cast<std::int32_t>(random() % 1200);
            const auto level = 1 + static_cast<std::int32_t>(random() % 2);
            add(r, x, y, level);
        }
        const int links = static_cast<int>(random() % 50);
        for (int i = 0; i < links; ++i) {
            std::uint16_t from = static_cast<std::uint16_t>(1 + random() % (n + 2));
            std::uint16_t to = static_cast<std::uint16_t>(1 + random() % n);
            if (find_link(from, to)) continue;
            link(from, to, random() % 6 == 0 ? link_bits::not_followed : 0);
        }
        const std::uint16_t start = static_cast<std::uint16_t>(1 + random() % n);
        set_para(para::sequence_distance, static_cast<std::int32_t>(random() % 8) - 2);
        const std::int64_t d = 300 + 50 * std::int64_t{get_para(para::sequence_distance)};

        // The reference: the loop as written, scanning every Object for every leaf.
        const std::vector<link_row> before(b_.begin(), b_.end());
        std::vector<link_pair> expected;
        for (const object_row& o : j_) {
            if (has_outgoing_link(o.ref)) continue;
            std::string best = "32000 ";
            for (const object_row& c : j_) {
                if (c.level != o.level || c.ref == start || c.ref == o.ref || find_link(c.ref, o.ref) ||
                    find_link(o.ref, c.ref) || has_incoming_link(c.ref))
                    continue;
                if (std::llabs(std::int64_t{c.x} - o.x) >= d || std::llabs(std::int64_t{c.y} - o.y) >= d) continue;
                if (has_link_path(c.ref, o.ref, {})) continue;
                best = std::min(best, std::to_string(std::llabs(std::int64_t{c.y} - o.y) + 10000) + std::to_string(c.ref));
            }
            if (best == "32000 ") continue;
            const auto target = static_cast<std::uint16_t>(std::stoi(best.substr(5)));
            b_.push_back(link_between(o.ref, target).with_style(temporary_link_style));
            expected.emplace_back(o.ref, target);
        }
        b_.clear();
        for (const link_row& l : before) b_.push_back(l);

        draw_sequence_links(start);
        EXPECT_EQ(temporary_links(), expected) << "round " << round;
    }
}

// A set that a second parent made unknown stays unknown when its top gets a parent of its
// own: 3 -> 2 must not be taken for "no chain from 3 to 2" once 4 -> 1 joins 1's set to 4's.
TEST_F(SmartSequence, ancestry_keeps_an_unknown_set_unknown_when_it_joins_another) {
    link(1, 2);
    link_ancestry ancestry;
    ancestry.build();
    EXPECT_EQ(ancestry.reaches(1, 2), std::optional<bool>(true));
    ancestry.add_link(3, 2);  // 2's second parent
    ancestry.add_link(4, 1);  // 1's first: its set joins 4's
    EXPECT_NE(ancestry.reaches(3, 2), std::optional<bool>(false));
    EXPECT_NE(ancestry.reaches(4, 2), std::optional<bool>(false));
}

// Posting the settings dialog needs a frame; without one the box still shows and the
// sequence stays empty.
TEST_F(SmartSequence, starting_object_not_defined) {
    add(1, 0, 0, 2);
    add(2, 5000, 0, 2);
    ASSERT_TRUE(set_view_field(view_target_level, 1));
    set_curr_lev_only(1);
    compute_sequence(sequence_method::smart);
    EXPECT_EQ(boxes, (std::vector<std::string>{"Sequencing Objects: Starting Object not defined"}));
    EXPECT_TRUE(obj_seq_.empty());
}

// A chain of 65,535 Objects: walked, bridged and sequenced without deep recursion.
TEST_F(SmartSequence, longest_chain) {
    j_.reserve(65535);
    b_.reserve(65535);
    for (std::uint32_t r = 1; r <= 65535; ++r) {
        add(static_cast<std::uint16_t>(r), static_cast<std::int32_t>(r % 200) * 100 - 10000,
            static_cast<std::int32_t>(r / 200) * 60 - 10000);
        if (r > 1) link(static_cast<std::uint16_t>(r - 1), static_cast<std::uint16_t>(r));
    }
    set_para(para::sequence_start, 1);
    compute_sequence(sequence_method::smart);
    ASSERT_EQ(obj_seq_.size(), 65535u);
    EXPECT_EQ(obj_seq_[obj_seq_.first()].ref, 65535);
    EXPECT_EQ(obj_seq_[obj_seq_.last()].ref, 1);
    EXPECT_TRUE(temporary_links().empty()) << "the only root is the start";
}

}  // namespace
}  // namespace mdr
