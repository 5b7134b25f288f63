// The arrangement commands: their refusals, the undo step each
// edit leaves (and Undo putting the tables back), the region clean-up, rotation about a
// root, the time scale, drawing order and cluster codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "document/entity_codes.h"
#include "document/level_masks.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/points.h"
#include "document/undo_records.h"
#include "editing/arrange/arrangement_commands.h"
#include "editing/undo/undo.h"
#include "entities/entity_bounds.h"
#include "shell/commands/menu_tags.h"
#include "shell/hooks.h"
#include "shell/state/change_marks.h"
#include "shell/state/selection.h"
#include "support/document_fixture.h"
#include "support/edit_fixture.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

using testing_support::link_between;
using testing_support::object_at;
using testing_support::shape_on;

// Commands are run on small hand-made tables, and the result is read from the tables, from the
// recorded message boxes and from the names of the undo steps. A typical case adds rows, marks
// some of them, runs one command and compares places or order, then often runs Undo and compares
// again. Marks decide what most commands act on, while rotation takes its root as an argument.
// Cases that share a test have to empty the document, state and undo tables between them where
// leftovers would count.
class arrangement_test : public testing_support::edit_fixture {
protected:
    // A missing Object gives a place far outside the coordinates used here, so a comparison fails
    // with a readable value instead of following a null pointer.
    object_point at(std::uint16_t ref) const {
        const object_row* o = find_object(ref);
        return o ? object_point{o->x, o->y} : object_point{-99999, -99999};
    }
    // Objects 1, 2, ... at the places given, on level 1, each marked.
    void marked_objects(std::initializer_list<object_point> places) {
        std::uint16_t ref = 0;
        for (const object_point& p : places) {
            j_.push_back(object_at(++ref, 1, p.x, p.y));
            mark_object(ref);
        }
    }
    // The region is the Shape row with ref 0, so looking up that key is enough.
    bool has_region() const { return s_.find(by_key, 0) != nullptr; }
};

// ---------------------------------------------------------------- [SECTION] Refusals

struct refusal_case {
    const char* what;
    std::function<void()> setup;
    std::function<void()> run;
    // The exact messages in order, as "title: text"; an empty list means the command must refuse
    // silently.
    std::vector<std::string> boxes;
};

TEST_F(arrangement_test, refusals_say_why_and_change_nothing) {
    // Builds a setup step rather than running it. The list is captured by value because the step
    // runs later, in the loop below, when the argument is gone.
    const auto shapes = [](std::vector<std::pair<std::uint16_t, std::int32_t>> refs_kinds) {
        return [refs_kinds] {
            for (auto [ref, kind] : refs_kinds) {
                s_.push_back(shape_on(ref, kind, 1, {0, 100, 100, 0}));
                mark_shape(ref);
            }
        };
    };
    // The polyline and the polygon (kinds 27 and 26) are tried in second and in first place, so a
    // check of one marked Shape alone would be caught. The lock cases lock the level after adding
    // their rows. A marked Link does not count towards Align.
    const refusal_case cases[] = {
        {"align with nothing marked", [] {}, [] { align_marked(menu_tag::align_left); },
         {"Aligning: First mark two or more Objects or Shapes"}},
        {"align with only a Link marked", [] { mark_link(1, 2); }, [] { align_marked(menu_tag::align_top); },
         {"Aligning: First mark two or more Objects or Shapes"}},
        {"ungroup one Shape", shapes({{5, 1}}), [] { group_command(0); }, {"Grouping Shapes: First mark 2 or more Shapes"}},
        {"group one Shape", shapes({{5, 1}}), [] { group_command(1); }, {"Grouping Shapes: First mark 2 or more Shapes"}},
        {"group with a polyline", shapes({{5, 1}, {6, 27}}), [] { group_command(1); },
         {"Grouping Shapes: Cannot have polygon/polyline in a Group"}},
        {"group with a polygon", shapes({{5, 26}, {6, 1}}), [] { group_command(1); },
         {"Grouping Shapes: Cannot have polygon/polyline in a Group"}},
        {"distribute on a locked level", [this] { marked_objects({{0, 0}, {10, 5}, {100, 9}}); lock_level(1); },
         [] { distribute_marked(menu_tag::distribute_horizontally); }, {"Locked Level: Attempting to change entities in a locked Level"}},
        {"group on a locked level", [shapes] { shapes({{5, 1}, {6, 1}})(); lock_level(1); }, [] { group_command(1); },
         {"Locked Level: Attempting to change entities in a locked Level"}},
        {"rotate a root without children", [] { j_.push_back(object_at(1, 1, 0, 0)); mark_object(1); },
         [] { rotate_cluster(true, 1); }, {}},
    };
    for (const refusal_case& c : cases) {
        SCOPED_TRACE(c.what);
        clear_document_tables();
        clear_state_tables();
        clear_undo_tables();
        // The masks are reloaded once the tables are empty; otherwise the level locked by one case
        // would still be locked in the next.
        load_level_masks();
        boxes.clear();
        c.setup();
        // Taken after the setup, so that its rows and locks are not counted as changes made by the
        // command.
        const std::vector<document_record> before = all_document_records();
        c.run();
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_TRUE(undoq_.empty());
        const std::vector<document_record> after = all_document_records();
        // Sizes have to match before the loop indexes both lists with the same k.
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t k = 0; k < after.size(); ++k) EXPECT_TRUE(records_equal(after[k], before[k]));
    }
}

// Two separate ways to do nothing: a Distribute item with no Object among the marks, and a tag
// that is no Distribute item. Neither may leave an undo step behind.
TEST_F(arrangement_test, distribute_without_a_marked_object_or_with_another_tag_does_nothing) {
    s_.push_back(shape_on(5, 1, 1));
    mark_shape(5);
    distribute_marked(menu_tag::distribute_vertically);
    distribute_marked(12345);
    EXPECT_TRUE(undoq_.empty());
    EXPECT_EQ(s_.find(by_key, 5)->left, shape_on(5, 1, 1).left);
}

// ---------------------------------------------------------------- [SECTION] Align, Distribute, Randomize

TEST_F(arrangement_test, align_lines_up_the_marked_set_as_one_step_and_drops_the_region) {
    s_.push_back(shape_on(5, 1, 1, {-50, 40, 10, -20}));
    s_.push_back(shape_on(6, 1, 1, {30, 90, 70, 0}));
    // Not marked, so its edges play no part in the bounds; it is here to be dropped.
    s_.push_back(shape_on(0, 0, 1, {0, 10, 10, 0}));
    mark_shape(5);
    mark_shape(6);
    // The marked set spans -50..70: both centres move to 10.
    align_marked(menu_tag::align_centre);
    // Shape 5 has its centre at -20 and shifts by 30, Shape 6 has its centre at 50 and shifts by
    // -40.
    EXPECT_EQ(s_.find(by_key, 5)->left, -20);
    EXPECT_EQ(s_.find(by_key, 6)->left, -10);
    EXPECT_EQ(step_names(), std::vector<std::string>{"Align"});
    EXPECT_FALSE(has_region());
    edit_command(edit_code::undo);
    EXPECT_EQ(s_.find(by_key, 5)->left, -50);
    EXPECT_EQ(s_.find(by_key, 6)->left, 30);
    // Undo brings back the places but not the region, so two rows are left rather than three.
    EXPECT_EQ(s_.size(), 2u);
}

TEST_F(arrangement_test, distribute_is_one_step_that_undo_takes_back) {
    marked_objects({{0, 50}, {100, 80}, {400, 20}});
    mark_object(9);  // deleted since: neither placed nor counted in the step
    s_.push_back(shape_on(0, 0, 1, {0, 10, 10, 0}));
    distribute_marked(menu_tag::distribute_horizontally);
    // Three Objects over X 0 to 400 leave two gaps of 200, so Object 2 goes from 100 to 200.
    // Counting the deleted ref 9 as well would make three gaps of about 133. All three share Y 50
    // afterwards.
    EXPECT_EQ(at(1), (object_point{0, 50}));
    EXPECT_EQ(at(2), (object_point{200, 50}));
    EXPECT_EQ(at(3), (object_point{400, 50}));
    EXPECT_EQ(step_names(), std::vector<std::string>{"Distribute"});
    EXPECT_FALSE(has_region());
    edit_command(edit_code::undo);
    EXPECT_EQ(at(2), (object_point{100, 80}));
    EXPECT_EQ(at(3), (object_point{400, 20}));
}

TEST_F(arrangement_test, randomize_scatters_within_the_grown_bounds_clamped_to_the_coordinate_range) {
    marked_objects({{0, 0}, {100, 40}, {50, 20}});
    distribute_marked(menu_tag::distribute_randomly);
    // The marked set spans 0..100 by 0..40. Grown by 90 on each side that is -90..190 by -90..130,
    // with the upper ends excluded.
    for (std::uint16_t r = 1; r <= 3; ++r) {
        EXPECT_GE(at(r).x, -90);
        EXPECT_LT(at(r).x, 190);
        EXPECT_GE(at(r).y, -90);
        EXPECT_LT(at(r).y, 130);
    }
    EXPECT_EQ(step_names(), std::vector<std::string>{"Randomize"});

    clear_document_tables();
    clear_state_tables();
    marked_objects({{10000, 10000}, {10000, 9995}});
    // Unclamped, the grown bounds would reach X 10090. The draws are random, so one pass could
    // stay in range by luck; twenty passes make that unlikely. Each pass starts from the places
    // the last one left.
    for (int k = 0; k < 20; ++k) {
        distribute_marked(menu_tag::distribute_randomly);
        for (std::uint16_t r = 1; r <= 2; ++r) {
            EXPECT_LE(at(r).x, 10000);
            EXPECT_LE(at(r).y, 10000);
        }
    }
}

TEST_F(arrangement_test, randomize_uses_the_normalised_region_and_records_its_step_even_with_nothing_to_place) {
    s_.push_back(shape_on(0, 0, 1, {500, 200, 300, 250}));  // drawn from bottom right to top left
    marked_objects({{0, 0}});
    distribute_marked(menu_tag::distribute_randomly);
    // The region normalises to 300..500 by 200..250 and is used without growing. The Object starts
    // at (0, 0), outside it, so landing inside shows that the region was used and not the Object's
    // own bounds.
    EXPECT_GE(at(1).x, 300);
    EXPECT_LT(at(1).x, 500);
    EXPECT_GE(at(1).y, 200);
    EXPECT_LT(at(1).y, 250);
    EXPECT_FALSE(has_region());

    clear_document_tables();
    clear_state_tables();
    // The step of the first half has to go, since the list below must hold exactly one name.
    // Unlike the horizontal and vertical items, the random one records its step with nothing
    // marked.
    clear_undo_tables();
    distribute_marked(menu_tag::distribute_randomly);
    EXPECT_EQ(step_names(), std::vector<std::string>{"Randomize"});
}

// ---------------------------------------------------------------- [SECTION] Rotation

TEST_F(arrangement_test, rotating_a_plain_cluster_turns_each_child_by_an_even_step) {
    j_.push_back(object_at(1, 1, 1000, 500));
    // Four children at distance 100 on the quarter points make the step 360 / 4 = 90 degrees, so
    // each one lands exactly where a neighbour was.
    const object_point children[] = {{1100, 500}, {1000, 600}, {900, 500}, {1000, 400}};
    std::uint16_t ref = 1;
    for (const object_point& p : children) {
        j_.push_back(object_at(++ref, 1, p.x, p.y));
        b_.push_back(link_between(1, ref));
    }
    j_.push_back(object_at(9, 1, 1200, 700));
    b_.push_back(link_between(2, 9));  // a grandchild stays where it is
    // True turns clockwise with Y upwards: (1100, 500), right of the root, goes to (1000, 400),
    // below it. False turns back by the same step.
    rotate_cluster(true, 1);
    EXPECT_EQ(at(2), (object_point{1000, 400}));
    EXPECT_EQ(at(3), (object_point{1100, 500}));
    EXPECT_EQ(at(4), (object_point{1000, 600}));
    EXPECT_EQ(at(5), (object_point{900, 500}));
    EXPECT_EQ(at(9), (object_point{1200, 700}));
    rotate_cluster(false, 1);
    EXPECT_EQ(at(2), (object_point{1100, 500}));
    // rotate_cluster records no undo step of its own, even when it has moved Objects.
    EXPECT_TRUE(undoq_.empty());
}

TEST_F(arrangement_test, an_elliptical_tree_turns_by_the_angle_of_its_spacings) {
    j_.push_back(object_at(1, 1, 0, 0));
    j_.push_back(object_at(2, 1, 1000, 0));
    b_.push_back(link_between(1, 2));
    // Spacings 50 and 300 give a step of 105 degrees. As a plain cluster the single child would
    // turn by 360 and end where it began.
    set_object_cluster(1, {cluster_code::tree_elliptical, 50, 300});
    rotate_cluster(false, 1);
    const double t = 105 * 0.0174532;
    EXPECT_EQ(at(2), (object_point{static_cast<std::int32_t>(std::lround(1000 * std::cos(t))),
                                   static_cast<std::int32_t>(std::lround(1000 * std::sin(t)))}));
    // The literal pins the rounding independently of the formula above: 1000 cos 105 is -258.8 and
    // 1000 sin 105 is 965.9, each rounded to the nearest whole number.
    EXPECT_EQ(at(2), (object_point{-259, 966}));
}

TEST_F(arrangement_test, rotation_steps) {
    struct step_case {
        int children, code;
        std::int32_t a, b;
        std::optional<int> step;
    };
    // Plain codes divide 360 by the number of children and drop the fraction, so 7 children give
    // 51, and no children give no step. Codes 13 and 14 go by the two spacings instead: 1 child
    // and 5 children both get 105. There a first spacing of 0 gives -1.
    const step_case cases[] = {
        {4, 3, 0, 0, 90}, {3, 0, 0, 0, 120}, {7, 2, 0, 0, 51}, {0, 0, 0, 0, std::nullopt},
        {1, 14, 50, 300, 105}, {5, 13, 50, 300, 105}, {2, 13, 0, 300, -1}, {2, 14, 100, 305, 53},
    };
    for (const step_case& c : cases) EXPECT_EQ(rotation_step(c.children, c.code, c.a, c.b), c.step) << c.children << " " << c.code;
}

TEST_F(arrangement_test, a_rotated_child_stays_inside_the_coordinate_range) {
    j_.push_back(object_at(1, 1, 9000, 0));
    j_.push_back(object_at(2, 1, 9000, 5000));
    b_.push_back(link_between(1, 2));
    set_object_cluster(1, {cluster_code::tree_elliptical, 50, 300});
    rotate_cluster(true, 1);  // 105 degrees: X would be 9000 + 4830
    // The child lies 5000 above the root, so the turn moves it right by 5000 sin 105, about 4830.
    // The sum of 13830 is held at 10000.
    EXPECT_EQ(at(2).x, 10000);
}

// ---------------------------------------------------------------- [SECTION] Time scale, order, cluster code

TEST_F(arrangement_test, time_scale_leaves_level_2_with_the_21_scale_objects) {
    j_.push_back(object_at(1, 2, 30, 30));
    j_.push_back(object_at(2, 1, 0, 0));
    // The Link joins the level to be cleared with a level that stays. It has to go with Object 1,
    // as does the point row with the same two refs, while Object 2 survives.
    b_.push_back(link_between(1, 2));
    xy_.push_back({1, 2, 5, 5, 0});
    set_para(para::line_colour, 7);
    draw_time_scale();
    // Pointers into the table, good for as long as no row is added or removed; nothing below
    // changes it.
    std::vector<const object_row*> scale;
    for (const object_row& o : j_)
        if (o.level == 2) scale.push_back(&o);
    ASSERT_EQ(scale.size(), 21u);
    for (int k = 0; k < 21; ++k) {
        // Labels run from "0" to "400" in steps of 20 while X runs from 0 to 4000 in steps of 200,
        // in table order.
        EXPECT_EQ(scale[k]->id, std::to_string(20 * k));
        EXPECT_EQ(scale[k]->x, 200 * k);
        EXPECT_EQ(scale[k]->y, -20);
        EXPECT_EQ(scale[k]->color, 7);
        EXPECT_EQ(scale[k]->action, 12);
        EXPECT_EQ(scale[k]->shape, 170);
        EXPECT_EQ(scale[k]->size, 10);
    }
    EXPECT_TRUE(find_object(2));
    EXPECT_TRUE(b_.empty());
    EXPECT_TRUE(xy_.empty());
    EXPECT_EQ(get_para(para::level_pattern(2)), 15);
    // The whole command goes under the name of its clearing; no second step is listed for the new
    // Objects.
    EXPECT_EQ(step_names(), std::vector<std::string>{"Clear Level"});
}

// Regression: the scale Objects were made outside the clearing's step, so Undo put the
// old level back among them and Redo left them twice.
TEST_F(arrangement_test, time_scale_and_its_clearing_are_one_step) {
    // Compares row by row in order, after the sizes, so a scale present twice or a row put back
    // elsewhere counts as a difference.
    const auto same_document = [](const std::vector<document_record>& a) {
        const std::vector<document_record> b = all_document_records();
        if (a.size() != b.size()) return false;
        for (std::size_t k = 0; k < a.size(); ++k)
            if (!records_equal(a[k], b[k])) return false;
        return true;
    };
    j_.push_back(object_at(1, 2, 30, 30));
    j_.push_back(object_at(2, 1, 0, 0));
    b_.push_back(link_between(1, 2));
    xy_.push_back({1, 2, 5, 5, 0});
    // Gives level 2 an earlier pattern, so Undo has a value other than 0 to put back.
    set_para(para::level_pattern(2), 3);
    const std::vector<document_record> before = all_document_records();
    draw_time_scale();
    const std::vector<document_record> after = all_document_records();
    // The 21 new Objects and Object 2; Object 1 was cleared with its level.
    ASSERT_EQ(j_.size(), 22u);
    EXPECT_EQ(step_names(), std::vector<std::string>{"Clear Level"});

    edit_command(edit_code::undo);
    EXPECT_TRUE(same_document(before)) << "Undo leaves the document as it was before the scale";
    EXPECT_EQ(get_para(para::level_pattern(2)), 3);
    edit_command(edit_code::redo);
    EXPECT_TRUE(same_document(after)) << "Redo brings the scale back once";
    // A second Undo shows that Redo left a step that can be taken back in full.
    edit_command(edit_code::undo);
    EXPECT_TRUE(same_document(before));

    // On a level without a pattern of its own, Undo takes the pattern away again.
    clear_undo_tables();
    // The parameter's row is removed rather than set to 0, so the starting point is a level with
    // no pattern row at all.
    p_.erase_key(by_key, code_key(para::level_pattern(2)));
    const std::vector<document_record> plain = all_document_records();
    draw_time_scale();
    edit_command(edit_code::undo);
    EXPECT_TRUE(same_document(plain));
}

TEST_F(arrangement_test, behind_and_in_front_move_only_the_first_marked_entity) {
    for (std::uint16_t r = 1; r <= 3; ++r) j_.push_back(object_at(r, 1, 0, 0));
    // Object 3 is marked first though it is last in the table, so the order of marking decides and
    // not the order of rows.
    mark_object(3);
    mark_object(2);
    reorder_marked(true, true);
    // Behind means the start of the table. Object 2 is marked too but keeps its place after 1.
    EXPECT_EQ(refs_of(j_), (std::vector<std::uint16_t>{3, 1, 2}));

    s_.push_back(shape_on(4, 1, 1));
    // The two rows of group 7 are apart in the table and differ in kind, 1 and then 2, so that
    // their order can be told after a move.
    s_.push_back(shape_on(7, 1, 1).with_style(0x20));
    s_.push_back(shape_on(5, 1, 1));
    s_.push_back(shape_on(7, 2, 1).with_style(0x20));
    mark_shape(7);
    // The second argument chooses Shapes here, where true chose Objects above. In front takes both
    // rows of the group to the end of the table, where they become neighbours.
    reorder_marked(false, false);
    EXPECT_EQ(refs_of(s_), (std::vector<std::uint16_t>{4, 5, 7, 7}));
    EXPECT_EQ(s_[s_.last()].kind, 2);  // the group's own order kept
    reorder_marked(true, false);
    EXPECT_EQ(refs_of(s_), (std::vector<std::uint16_t>{7, 7, 4, 5}));
    EXPECT_EQ(s_[s_.first()].kind, 1);
}

TEST_F(arrangement_test, cluster_code_gives_each_marked_object_one_record_with_spacings_0) {
    j_.push_back(object_at(1, 1, 0, 0));
    j_.push_back(object_at(2, 1, 0, 0));
    // Object 1 starts with a record and spacings of its own, Object 2 with none, so both replacing
    // and adding are covered.
    set_object_cluster(1, {cluster_code::branch_right, 40, 50});
    mark_object(1);
    mark_object(2);
    mark_object(9);  // gone: skipped
    set_marked_cluster_code(8);
    for (std::uint16_t r : {1, 2}) {
        // Counting the key catches a second record added beside the old one, which the lookup
        // below might not show.
        EXPECT_EQ(bin_.count_key(by_key, attachment_key(r, attach::cluster)), 1u);
        const cluster_record c = get_object_cluster(r);
        EXPECT_EQ(c.code, 8);
        EXPECT_EQ(c.a, 0);
        EXPECT_EQ(c.b, 0);
    }
    EXPECT_EQ(bin_.count_key(by_key, attachment_key(9, attach::cluster)), 0u);
}

}  // namespace
}  // namespace mdr
