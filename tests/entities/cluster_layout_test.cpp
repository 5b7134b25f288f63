// Tree layouts: where horizontal, vertical and circular trees put each child, the order of
// the walk, children met twice, cycles, unfollowed Links, collapsed nodes, the row-centring
// pass, the clamp, locked levels, the changed mark, and a 65,535-deep chain.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "cluster_fixture.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/points.h"
#include "document/record_bits.h"
#include "document/record_utils.h"
#include "document/sequence_table.h"
#include "entities/branch_layout.h"
#include "entities/branch_mirroring.h"
#include "entities/cluster_layout.h"
#include "entities/entity_bounds.h"
#include "viewport/drawn_rects.h"
#include "viewport/sequencer_flags.h"

namespace mdr {
namespace {

using testing_support::on_ring;
using testing_support::xy;

using cluster_layout = testing_support::cluster_fixture;

std::vector<std::pair<int, int>> link_order() {
    std::vector<std::pair<int, int>> out;
    for (const link_row& l : b_) out.emplace_back(l.ref1, l.ref2);
    return out;
}

TEST_F(cluster_layout, horizontal_trees_put_edges_on_one_line_and_stack_siblings) {
    struct side {
        std::int32_t code;
        xy c1, c2;
    };
    for (const side& s : {side{cluster_code::tree_right, {250, 0}, {230, -300}},
                          side{cluster_code::tree_left, {-250, 0}, {-230, -300}}}) {
        SCOPED_TRACE(s.code);
        clear_document_tables();
        objrect_.clear();
        modified = redraws = 0;
        add(1, 0, 0, 200);
        add(2, 40, 90, 100);
        add(3, 70, -80, 60);
        link(1, 3);
        link(1, 2);
        set_object_cluster(1, {static_cast<std::uint16_t>(s.code), 300, 300});
        EXPECT_TRUE(layout_cluster_tree(1, s.code, 0));
        EXPECT_EQ(at(2), s.c1);  // above C2 before, so first after the ordering by Y
        EXPECT_EQ(at(3), s.c2);
        EXPECT_EQ(at(1), (xy{0, 0}));
        EXPECT_EQ(modified, 1);
        EXPECT_EQ(redraws, 1);
    }
}

TEST_F(cluster_layout, each_subtree_is_laid_out_before_the_next_sibling) {
    add(1, 0, 0, 200);
    add(2, 0, 500);      // C1, grandchildren G1 and G2
    add(3, 0, 400);      // C2
    add(4, 0, 300);
    add(5, 0, 200);
    links({{1, 2}, {1, 3}, {2, 4}, {2, 5}});
    set_object_cluster(1, {cluster_code::tree_right, 300, 300});
    layout_cluster_tree(1, cluster_code::tree_right, 0);
    EXPECT_EQ(at(2), (xy{250, 0}));
    EXPECT_EQ(at(4), (xy{550, 0}));
    EXPECT_EQ(at(5), (xy{550, -300}));
    EXPECT_EQ(at(3), (xy{250, -600}));  // below the last Object of C1's subtree
}

TEST_F(cluster_layout, walks_place_shared_children_once_end_cycles_and_skip_unfollowed_links) {
    add(1, 0, 0, 200);
    add(2, 0, 300);
    add(3, 0, 200);
    add(4, 0, 100);    // reached from 2 and from 3, and links back to the root
    add(5, 777, -900); // behind an unfollowed Link
    links({{1, 2}, {1, 3}, {2, 4}, {3, 4}, {4, 1}, {4, 2}});
    link(1, 5, link_bits::not_followed);
    set_object_cluster(1, {cluster_code::tree_right, 300, 300});
    layout_cluster_tree(1, cluster_code::tree_right, 0);
    EXPECT_EQ(at(2), (xy{250, 0}));
    EXPECT_EQ(at(4), (xy{550, 0}));  // under 2, walked first
    EXPECT_EQ(at(3), (xy{250, -300}));
    EXPECT_EQ(at(5), (xy{777, -900}));
    EXPECT_EQ(at(1), (xy{0, 0}));
}

TEST_F(cluster_layout, a_collapsed_node_packs_its_children_on_its_own_edge_line) {
    add(1, 0, 0, 200);
    add(2, 0, 0);    // collapsed
    add(3, 0, 90);
    add(4, 0, 80);
    add(5, 0, 70);   // child of 3
    links({{1, 2}, {2, 3}, {2, 4}, {3, 5}});
    set_object_cluster(1, {cluster_code::tree_right, 300, 300});
    set_object_cluster(2, {cluster_code::collapsed, 0, 0});
    layout_cluster_tree(1, cluster_code::tree_right, 0);
    EXPECT_EQ(at(2), (xy{250, 0}));
    EXPECT_EQ(at(3), (xy{550, 0}));
    EXPECT_EQ(at(5), (xy{550, 0}));   // H 0 below the collapsed node: the same edge line
    EXPECT_EQ(at(4), (xy{550, -2}));  // siblings 2 apart
}

TEST_F(cluster_layout, vertical_tree_rows_are_centred_under_their_parent) {
    add(1, 0, 0, 200);
    for (std::uint16_t c : {2, 3, 4}) {
        add(c, 1000 + c * 10, -50);
        link(1, c);
    }
    set_object_cluster(1, {cluster_code::tree_bottom, 300, 300});
    EXPECT_TRUE(layout_cluster_tree(1, cluster_code::tree_bottom, 0));
    // Left edges 0, 300, 600 from the walk, then shifted by their mean offset 350.
    EXPECT_EQ(at(2), (xy{-300, -300}));
    EXPECT_EQ(at(3), (xy{0, -300}));
    EXPECT_EQ(at(4), (xy{300, -300}));
    EXPECT_EQ(redraws, 1);

    // Tree - Top mirrors the rows upward.
    set_object_cluster(1, {cluster_code::tree_top, 300, 300});
    layout_cluster_tree(1, cluster_code::tree_top, 0);
    EXPECT_EQ(at(2), (xy{-300, 300}));
    EXPECT_EQ(at(4), (xy{300, 300}));
}

TEST_F(cluster_layout, centring_pushes_overlapping_children_and_carries_the_push_on) {
    add(1, 0, 0);
    add(2, 0, -300, 200);
    add(3, 50, -300, 200);
    add(4, 400, -300, 100);
    for (std::uint16_t c : {2, 3, 4}) link(1, c);
    centre_tree_row(-300, -300, bucket_objects_by_y());
    // Mean offset 150; the second child is pushed 170, and so the third starts 320 back.
    EXPECT_EQ(at(2), (xy{-150, -300}));
    EXPECT_EQ(at(3), (xy{70, -300}));
    EXPECT_EQ(at(4), (xy{240, -300}));
    EXPECT_EQ(next_row_position(std::nullopt, 50, -7), -7);
    EXPECT_EQ(next_row_position(100, 50, 0), 170);
}

TEST_F(cluster_layout, a_long_row_that_packs_keeps_its_order_without_overflowing) {
    add(1, 0, 0);
    for (int c = 2; c <= 201; ++c) {
        add(static_cast<std::uint16_t>(c), 0, -300);
        link(1, static_cast<std::uint16_t>(c));
    }
    centre_tree_row(-300, -300, bucket_objects_by_y());
    // Every push doubles the shift of the children after it; they pack 120 apart up to the edge.
    for (int c = 2; c <= 201; ++c) EXPECT_EQ(at(static_cast<std::uint16_t>(c)).x, std::min(120 * (c - 2), 10000)) << c;
}

TEST_F(cluster_layout, a_zero_row_step_centres_once_and_still_redraws) {
    add(1, 0, 0, 200);
    add(2, 0, 0);
    link(1, 2);
    set_object_cluster(1, {cluster_code::tree_bottom, 300, 0});
    EXPECT_TRUE(layout_cluster_tree(1, cluster_code::tree_bottom, 0));
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(at(2).y, 0);
}

TEST_F(cluster_layout, circular_trees_step_around_the_ring_from_the_start_side) {
    struct ring_case {
        std::int32_t code;
        std::int32_t anticlockwise;
        double sign;
        int shape;
    };
    for (const ring_case& rc : {ring_case{cluster_code::tree_circular, 1, 1, 1}, ring_case{cluster_code::tree_circular, 0, -1, 1},
                                ring_case{cluster_code::tree_elliptical, 1, 1, 2}}) {
        SCOPED_TRACE(testing::Message() << rc.code << " / " << rc.anticlockwise);
        clear_document_tables();
        objrect_.clear();
        set_para(para::sequence_start_side, 2);
        set_para(para::sequence_anticlockwise, rc.anticlockwise);
        add(1, 0, 0);
        // Near the angles they get, so the ordering by angle keeps them in this order.
        add(2, 500, 0);
        add(3, 400, static_cast<std::int32_t>(rc.sign * 100));
        add(4, 300, static_cast<std::int32_t>(rc.sign * 250));
        add(5, 44, 55);  // a grandchild: second ring
        links({{1, 2}, {1, 3}, {1, 4}, {2, 5}});
        set_object_cluster(1, {static_cast<std::uint16_t>(rc.code), 300, 300});
        EXPECT_TRUE(layout_cluster_tree(1, rc.code, 0));
        EXPECT_EQ(at(2), on_ring(0, 0, 300, 0, rc.shape));
        EXPECT_EQ(at(5), on_ring(0, 0, 600, 0, rc.shape));
        EXPECT_EQ(at(3), on_ring(0, 0, 300, rc.sign * 24, rc.shape));
        EXPECT_EQ(at(4), on_ring(0, 0, 300, rc.sign * 48, rc.shape));
    }
}

TEST_F(cluster_layout, positions_beyond_the_document_are_held_at_its_edge) {
    add(1, 9000, -9000, 200);
    add(2, 0, 0);
    add(3, 0, -10);
    link(1, 2);
    link(1, 3);
    set_object_cluster(1, {cluster_code::tree_right, 5000, 30000});
    layout_cluster_tree(1, cluster_code::tree_right, 0);
    EXPECT_EQ(at(2), (xy{10000, -9000}));
    EXPECT_EQ(at(3), (xy{10000, -10000}));
}

TEST_F(cluster_layout, locked_levels_and_documents_are_left_untouched) {
    // 3 lies on a locked level: it and its subtree stay; 2 is placed as usual.
    hooks::shell.check_level_lock = [this](int level, bool) { return level == 2 || file_locked; };
    for (std::int32_t code : {cluster_code::tree_right, cluster_code::tree_bottom, cluster_code::tree_circular}) {
        SCOPED_TRACE(code);
        clear_document_tables();
        objrect_.clear();
        file_locked = false;
        modified = 0;
        add(1, 0, 0, 200);
        add(2, 0, 400);
        add(3, 123, 321, 100, 2);
        add(4, 456, 654);
        links({{1, 2}, {1, 3}, {3, 4}});
        set_object_cluster(1, {static_cast<std::uint16_t>(code), 300, 300});
        layout_cluster_tree(1, code, 0);
        EXPECT_EQ(at(3), (xy{123, 321}));
        EXPECT_EQ(at(4), (xy{456, 654}));
        EXPECT_NE(at(2), (xy{0, 400}));
        EXPECT_EQ(modified, 1);

        file_locked = true;
        set_object_position(2, 5, 5);
        modified = 0;
        layout_cluster_tree(1, code, 0);
        EXPECT_EQ(at(2), (xy{5, 5}));
        EXPECT_EQ(modified, 0);
    }
}

TEST_F(cluster_layout, nothing_to_lay_out_moves_nothing) {
    add(1, 0, 0, -1);  // never drawn
    add(2, 5, 5);
    link(1, 2);
    for (std::int32_t code : {0, 9}) {
        EXPECT_TRUE(layout_cluster_tree(1, code, 0));
        EXPECT_EQ(redraws, 0);
    }
    // An undrawn root stops a horizontal tree; the view is still redrawn.
    EXPECT_TRUE(layout_cluster_tree(1, cluster_code::tree_right, 0));
    EXPECT_EQ(redraws, 1);
    // Codes no layout knows give no result.
    for (std::int32_t code : {10, 17, -3, 65535}) EXPECT_FALSE(layout_cluster_tree(1, code, 0));
    EXPECT_EQ(at(2), (xy{5, 5}));
    EXPECT_EQ(modified, 0);
}

TEST_F(cluster_layout, links_are_ordered_by_target_position_on_the_current_level) {
    add(1, 0, 0);
    add(2, 10, 300);
    add(3, -10, 100);
    add(4, 30, 200);
    add(5, 0, 900, 100, 2);  // other level: keeps its place at the front
    for (std::uint16_t c : {2, 3, 4, 5}) link(1, c);
    order_tree_links(1);
    EXPECT_EQ(link_order(), (std::vector<std::pair<int, int>>{{1, 5}, {1, 2}, {1, 4}, {1, 3}}));
    order_tree_links(0);
    EXPECT_EQ(link_order(), (std::vector<std::pair<int, int>>{{1, 5}, {1, 3}, {1, 2}, {1, 4}}));
    // Keys that name no Link, or hold no number, are passed over.
    update_links_by_keys(1, 8, {"5000000 x", "5000000 ", "12", "5000000 196609"});
    EXPECT_EQ(link_order(), (std::vector<std::pair<int, int>>{{1, 5}, {1, 2}, {1, 4}, {1, 3}}));
}

TEST_F(cluster_layout, relayout_visits_each_root_once_in_the_order_it_found) {
    add(1, 0, 0, 200);
    add(2, 0, 50, 200);  // a root inside the first tree: moved to the end of the table
    add(3, 0, 40);
    link(1, 2);
    link(2, 3);
    set_object_cluster(1, {cluster_code::tree_right, 300, 300});
    set_object_cluster(2, {cluster_code::tree_right, 300, 300});
    relayout_all_clusters();
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(modified, 1);
    EXPECT_EQ(at(3), (xy{550, 0}));
}

TEST_F(cluster_layout, relayout_clusters_lays_out_one_cluster_or_all_then_refreshes_the_sequence) {
    add(1, 0, 0, 200);
    add(2, 0, 50);
    add(4, 0, 1000, 200);
    add(5, 0, 1050);
    link(1, 2);
    link(4, 5);
    set_object_cluster(1, {cluster_code::tree_right, 300, 300});
    set_object_cluster(4, {cluster_code::tree_right, 300, 300});
    relayout_clusters(4);
    EXPECT_EQ(at(5), (xy{250, 1000}));
    EXPECT_EQ(at(2), (xy{0, 50}));  // another cluster: left as it was
    relayout_clusters(77);          // no such Object: nothing laid out
    EXPECT_EQ(at(2), (xy{0, 50}));
    relayout_clusters(0);
    EXPECT_EQ(at(2), (xy{250, 0}));

    // A row of an old sequence shows whether one was computed since: only while the numbers
    // are shown.
    const auto stale = [] {
        return obj_seq_.find_first_if([](const sequence_row& r) { return r.text == "stale"; }) !=
               decltype(obj_seq_)::npos;
    };
    obj_seq_.push_front({9, 1, 0, " 1 ", "stale"});
    relayout_clusters(77);
    EXPECT_TRUE(stale());
    set_show_seqno(1);
    relayout_clusters(77);
    EXPECT_FALSE(stale());
}

TEST_F(cluster_layout, a_chain_of_65535_objects_lays_out_without_exhausting_the_stack) {
    constexpr int n = 65535;
    for (int r = 1; r <= n; ++r) {
        add(static_cast<std::uint16_t>(r), 0, 0);
        if (r > 1) link(static_cast<std::uint16_t>(r - 1), static_cast<std::uint16_t>(r));
    }
    set_object_cluster(1, {cluster_code::tree_right, 300, 300});
    EXPECT_TRUE(layout_cluster_tree(1, cluster_code::tree_right, 0));
    EXPECT_EQ(at(2), (xy{300, 0}));
    EXPECT_EQ(at(n), (xy{10000, 0}));
    set_object_cluster(1, {cluster_code::tree_bottom, 300, 300});
    EXPECT_TRUE(layout_cluster_tree(1, cluster_code::tree_bottom, 0));
    EXPECT_EQ(at(n).y, -10000);
}

}  // namespace
}  // namespace mdr
