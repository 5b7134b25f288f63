// Branch layouts: directions, the anchor each code picks, rings, ellipses and stars spread
// from the anchor, columns and rows beside the root, children that keep their place, the
// Link order they leave, and the cases that give no result.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "cluster_fixture.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/points.h"
#include "entities/branch_layout.h"
#include "entities/branch_mirroring.h"
#include "entities/cluster_layout.h"
#include "entities/entity_bounds.h"

namespace mdr {
namespace {

using testing_support::xy;

// Checks the layouts that place the direct children of one root. Root 1 stands at the origin; a
// case adds children with child(), runs one layout through lay_out(), then reads positions back
// with at() and Link order with targets_of_root(). The Object, Link, cluster and branch tables and
// the drawn-rectangle cache are shared state, so the fixture sets them up before each case. Ring
// results are compared with points computed by the degree constant and rounding in on_ring, not
// with exact trigonometry.
xy on_ring(double r, double angle, int shape = 1) { return testing_support::on_ring(0, 0, r, angle, shape); }

class branch_layout : public testing_support::cluster_fixture {
protected:
    void SetUp() override {
        cluster_fixture::SetUp();
        // first_branch_child picks its anchor from these rows, so rows left by one case could
        // become anchors in the next.
        branch_.clear();
        // Must follow the base set-up, which empties the drawn-rectangle cache that add() writes
        // to.
        add(1, 0, 0);
    }
    void TearDown() override {
        branch_.clear();
        cluster_fixture::TearDown();
    }
    // A child of root 1 on level (1 by default), drawn 100 wide unless width is negative.
    void child(std::uint16_t ref, std::int32_t x, std::int32_t y, std::int32_t width = 100, std::int32_t level = 1) {
        add(ref, x, y, width, level);
        link(1, ref);
    }
    // Table order is the result under test: a layout shows its sequence by the order in which it
    // leaves the root's Links.
    static std::vector<int> targets_of_root() {
        std::vector<int> out;
        for (const link_row& l : b_)
            if (l.ref1 == 1) out.push_back(l.ref2);
        return out;
    }
    // Runs one layout on root 1, with a as the horizontal step and b as the vertical one. A
    // nonzero moved names the child a ring starts from. Only modified is reset here; redraws keeps
    // counting, so a case with several layouts zeroes it itself.
    bool lay_out(std::int32_t code, std::uint16_t moved = 0, std::int32_t a = 300, std::int32_t b = 120) {
        set_object_cluster(1, {static_cast<std::uint16_t>(code), a, b});
        modified = 0;
        return layout_cluster_tree(1, code, moved);
    }
};

TEST(branch_direction, whole_degrees_counter_clockwise_from_plus_x) {
    struct row {
        std::int64_t x2, y2;
        std::int32_t deg;
        const char* text;
    };
    // The differences are 64-bit, as 3000000000 does not fit in 32 bits. Two equal points give
    // 180, and (1000, -1), at about 359.94 degrees, rounds to 360 and is not wrapped to 0.
    for (const row& r : {row{100, 100, 45, "045"}, row{-100, 100, 135, "135"}, row{-100, -100, 225, "225"},
                         row{100, -100, 315, "315"}, row{0, -5, 270, "270"}, row{0, 0, 180, "180"}, row{7, 0, 0, "000"},
                         row{0, 9, 90, "090"}, row{1000, -1, 360, "360"}, row{-20000, 3000000000, 90, "090"}}) {
        const direction d = direction_angle(0, 0, r.x2, r.y2);
        EXPECT_EQ(d.deg, r.deg) << r.x2 << "," << r.y2;
        EXPECT_EQ(d.text, r.text);
    }
    // A key is three digits of angle followed by the ref, so "04517" is 45 degrees and Object 17.
    EXPECT_EQ(split_branch_key("04517")->angle, 45);
    EXPECT_EQ(split_branch_key("04517")->ref, 17);
    // In turn: nothing at all, no ref, a letter within the angle, a ref too large for 16 bits, and
    // a space within the ref.
    for (const char* bad : {"", "045", "04x17", "045999999", "0451 7"}) EXPECT_FALSE(split_branch_key(bad)) << bad;
}

TEST_F(branch_layout, the_anchor_is_the_ring_child_nearest_the_start_side_or_the_outermost) {
    // Angles 350 (folds to 10), 60 and 170; X and Y pick the side anchors.
    branch_.push_back({2, 100, -18, "3502"});
    branch_.push_back({3, 50, 87, "0603"});
    branch_.push_back({4, -100, 87, "1704"});
    struct row {
        std::int32_t code, start_side;
        std::uint16_t moved;
        std::optional<std::uint16_t> anchor;
    };
    // Codes 2, 1 and 7 choose by angle: start side 1 takes the child at 60, side 2 the one at 350
    // and side 0 the one at 170. A moved Object wins there even without a row, as 9 does. Codes 3
    // and 4 take the highest y, where 3 and 4 tie at 87 and the earlier row is returned; codes 5
    // and 6 take the lowest x. These ignore the moved Object.
    for (const row& r : {row{2, 1, 0, 3}, row{1, 2, 0, 2}, row{7, 0, 0, 4}, row{2, 1, 9, 9}, row{3, 0, 0, 3},
                         row{4, 0, 9, 3}, row{5, 0, 0, 4}, row{6, 0, 0, 4}, row{8, 0, 0, std::nullopt},
                         row{10, 0, 0, std::nullopt}}) {
        set_para(para::sequence_start_side, r.start_side);
        EXPECT_EQ(first_branch_child(r.code, r.moved), r.anchor) << r.code << " / " << r.start_side;
    }
}

TEST_F(branch_layout, a_circle_spreads_the_children_evenly_from_the_anchor) {
    set_para(para::sequence_anticlockwise, 1);
    child(2, 346, 200);  // the anchor: 30 degrees, distance about 400
    child(3, 0, 50);
    child(4, -50, 0);
    child(5, 0, -70);
    const double dist = std::hypot(346.0, 200.0);
    EXPECT_TRUE(lay_out(cluster_code::branch_circular, 2));
    EXPECT_EQ(at(2), (xy{346, 200}));
    // Four children stand 360 / 4 = 90 degrees apart, so from the anchor's 30 degrees the others
    // get 120, 210 and 300, in the order of their old angles, all at the anchor's distance.
    EXPECT_EQ(at(3), on_ring(dist, 120));
    EXPECT_EQ(at(4), on_ring(dist, 210));
    EXPECT_EQ(at(5), on_ring(dist, 300));
    EXPECT_EQ(targets_of_root(), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(modified, 1);
    EXPECT_EQ(redraws, 1);

    // Clockwise, the key order is walked backwards from the anchor.
    set_para(para::sequence_anticlockwise, 0);
    set_object_position(2, 346, 200);
    EXPECT_TRUE(lay_out(cluster_code::branch_circular, 2));
    // Walking backwards from the anchor wraps round to child 5, which gets the first step: 30 - 90
    // = -60, the same point as 300.
    EXPECT_EQ(at(5), on_ring(dist, -60));
}

TEST_F(branch_layout, an_ellipse_measures_and_places_with_half_height) {
    set_para(para::sequence_anticlockwise, 1);
    // Heights count double when measured, so y 100 gives distance 200; they are halved again when
    // placed, which is why the child at 270 degrees lands at y -100 and not -200.
    child(2, 0, 100);  // the anchor, straight above: distance 200 on the ellipse
    child(3, -30, 0);
    child(4, 0, -30);
    child(5, 30, -1);
    EXPECT_TRUE(lay_out(cluster_code::branch_elliptical, 2));
    EXPECT_EQ(at(3), (xy{-200, 0}));
    EXPECT_EQ(at(4), (xy{0, -100}));
    EXPECT_EQ(at(5), (xy{200, 0}));
}

TEST_F(branch_layout, a_star_keeps_distances_and_children_with_their_own_clusters_stay) {
    set_para(para::sequence_anticlockwise, 1);
    child(2, 100, 0);
    child(5, 0, -500);   // has its own cluster: stays, but its Link goes last
    child(3, -40, 196);  // about 102 degrees, distance 200
    child(4, -260, -150);
    set_object_cluster(5, {cluster_code::tree_right, 300, 300});
    EXPECT_TRUE(lay_out(cluster_code::branch_star, 2));
    // Child 5 still counts, so the step is 360 / 4 = 90 and not 120. Children 3 and 4 move to 90
    // and 180 degrees, each at its own old distance.
    EXPECT_EQ(at(3), on_ring(std::hypot(40.0, 196.0), 90));
    EXPECT_EQ(at(4), on_ring(std::hypot(260.0, 150.0), 180));
    EXPECT_EQ(at(5), (xy{0, -500}));
    EXPECT_EQ(targets_of_root().back(), 5);
}

TEST_F(branch_layout, rings_clamp_to_the_document_and_a_locked_level_stays) {
    set_para(para::sequence_anticlockwise, 1);
    set_object_position(1, 9900, 0);
    child(2, 9900, 5000);   // the anchor, at 90 degrees
    child(3, 9800, 0);      // 180 degrees, distance 100
    child(4, 9900, -6000);  // 270 degrees, distance 6000: goes to 330, beyond the right edge
    EXPECT_TRUE(lay_out(cluster_code::branch_star, 2));
    // Three children are 120 apart, so child 4 goes to 90 + 240 = 330 degrees. Its x would be
    // about 15096 and is held at 10000, while y keeps its unclamped value of about -3000: each
    // coordinate is clamped by itself.
    EXPECT_EQ(at(4), (xy{10000, static_cast<std::int32_t>(std::round(6000 * std::sin(330 * 0.0174532)))}));

    // With every child on the locked level the layout still returns true; that nothing moved shows
    // only in the positions and in modified.
    hooks::shell.check_level_lock = [](int level, bool) { return level == 1; };
    set_object_position(3, 9800, 0);
    set_object_position(4, 9900, -6000);
    EXPECT_TRUE(lay_out(cluster_code::branch_star, 2));
    EXPECT_EQ(at(3), (xy{9800, 0}));
    EXPECT_EQ(at(4), (xy{9900, -6000}));
    EXPECT_EQ(modified, 0);
}

TEST_F(branch_layout, a_right_column_runs_down_from_the_topmost_child) {
    child(2, 200, 200);  // left edge 150
    child(3, 500, 100);
    child(4, 500, -100);
    EXPECT_TRUE(lay_out(cluster_code::branch_right));
    // The topmost child keeps its y but is moved across too. The others follow 120 lower each,
    // 200, 80, -40, with all left edges at 300.
    EXPECT_EQ(at(2), (xy{350, 200}));
    EXPECT_EQ(at(3), (xy{350, 80}));
    EXPECT_EQ(at(4), (xy{350, -40}));
    EXPECT_EQ(targets_of_root(), (std::vector<int>{2, 3, 4}));
}

TEST_F(branch_layout, a_bottom_row_mirrors_an_anchor_above_the_root) {
    child(2, -200, 300);
    child(3, 0, -500);
    child(4, 200, -500);
    EXPECT_TRUE(lay_out(cluster_code::branch_bottom));
    // The leftmost child is the anchor: it keeps x -200, and its y 300 is mirrored about the root
    // to -300. The others take that y in place of their own -500 and follow 300 apart, at 100 and
    // 400.
    EXPECT_EQ(at(2), (xy{-200, -300}));
    EXPECT_EQ(at(3), (xy{100, -300}));
    EXPECT_EQ(at(4), (xy{400, -300}));
}

TEST_F(branch_layout, side_children_that_cannot_move_keep_their_place_and_link) {
    child(2, 200, 200);
    child(3, 500, 100, -1);  // never drawn
    child(4, 500, -100);
    child(5, 600, -50);      // has its own cluster: its slot stays empty
    set_object_cluster(5, {cluster_code::tree_right, 300, 300});
    EXPECT_TRUE(lay_out(cluster_code::branch_right));
    EXPECT_EQ(at(3), (xy{500, 100}));
    EXPECT_EQ(at(2), (xy{350, 200}));
    EXPECT_EQ(at(5), (xy{600, -50}));
    // Both children that stay use up a slot: from 200 the slots are 80 for child 3, -40 for child
    // 5 and -160 for child 4.
    EXPECT_EQ(at(4), (xy{350, -160}));
    // The Links of 2, 5 and 4 are put last in walking order, while the undrawn child's Link is not
    // touched and so ends up in front.
    EXPECT_EQ(targets_of_root(), (std::vector<int>{3, 2, 5, 4}));
}

TEST_F(branch_layout, cases_without_result_move_nothing_but_redraw) {
    child(2, 200, 200, -1);  // undrawn anchor of a column
    child(3, 500, 100);
    child(4, 0, 0, 100, 5);  // another level: not a child here
    redraws = 0;
    EXPECT_FALSE(lay_out(cluster_code::branch_right));
    EXPECT_EQ(redraws, 1);
    redraws = 0;
    // Child 4 is linked to the root but lies on level 5, so naming it as the moved Object leaves
    // the ring without an anchor.
    EXPECT_FALSE(lay_out(cluster_code::branch_circular, 4));  // the moved Object is no child
    EXPECT_EQ(redraws, 1);
    redraws = 0;
    EXPECT_FALSE(lay_out(10));
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(at(3), (xy{500, 100}));
    EXPECT_EQ(modified, 0);
}

TEST_F(branch_layout, indent_orders_the_links_by_the_object_table_and_moves_nothing) {
    child(2, 10, 10);
    child(3, 20, 20);
    child(4, 30, 30, 100, 2);
    j_.push_back(j_.take(j_.find_first(by_key, 2)));  // table order 1, 3, 4, 2
    EXPECT_TRUE(lay_out(cluster_code::branch_indent));
    // Links 3 and 2 go to the end in object table order, whatever their positions; 4 is on another
    // level, so its Link stays put and comes first.
    EXPECT_EQ(targets_of_root(), (std::vector<int>{4, 3, 2}));
    EXPECT_EQ(at(2), (xy{10, 10}));
    EXPECT_EQ(modified, 0);
}

}  // namespace
}  // namespace mdr
