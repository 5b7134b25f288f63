// Clear Level: what goes (the level's Objects with their own attachments, the Links at
// them from any level, its Shapes with their geometry, its points), what stays, and one
// undo step "Clear Level" that puts back every row.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "document/level_masks.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/undo_records.h"
#include "editing/clipboard/clear_level.h"
#include "editing/undo/undo.h"
#include "shell/state/selection.h"
#include "support/document_fixture.h"
#include "support/edit_fixture.h"
#include "support/record_lists.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

using testing_support::same_records;

using testing_support::link_between;
using testing_support::object_at;
using testing_support::shape_on;

// Only key and kind tell one attachment from another in these tests. The data is four fixed bytes
// that nothing here decodes, and the fields not set keep their defaults.
attachment_row attachment(std::uint32_t key, std::int32_t kind) {
    attachment_row a;
    a.key = key;
    a.kind = kind;
    a.data = {1, 0, 0, 0};
    return a;
}

// The fixture places nothing by itself. Each test calls diagram() first, so marks and locks are
// set on a document that is already filled.
class clear_level_test : public testing_support::edit_fixture {
protected:
    // Level 3 holds Objects 1 and 2 (a picture, a cluster code), Shapes 5 (a polygon) and
    // 6, points; level 1 holds Object 3 and a point; Links 1->2, 3->1 (across levels), 3->3.
    void diagram() {
        j_.push_back(object_at(1, 3, 0, 0));
        j_.push_back(object_at(2, 3, 100, 0));
        j_.push_back(object_at(3, 1, 0, 0));
        // Link 3->1 has just one end on level 3, so its loss shows that one end there is enough.
        // Link 3->3 has none there and must survive.
        b_.push_back(link_between(1, 2));
        b_.push_back(link_between(3, 1));
        b_.push_back(link_between(3, 3));
        bin_.push_back(attachment(1, attach::picture));
        bin_.push_back(attachment(2, attach::cluster));
        // A curve is keyed by link_key() of both refs, not by an Object's ref, so it goes only if
        // the clear also looks up the attachments of the Links it takes.
        bin_.push_back(attachment(link_key(1, 2), attach::link_curve));
        s_.push_back(shape_on(5, 26, 3, {0, 10, 10, 0}));
        // Keyed by the Shape's ref 5, which no Object here has, so only the removal of Shape 5 can
        // take it.
        bin_.push_back(attachment(5, attach::bezier));
        s_.push_back(shape_on(6, 1, 3, {0, 10, 10, 0}));
        s_.push_back(shape_on(7, 1, 1, {0, 10, 10, 0}));
        // The second field is the level: two points lie on level 3, and {1, 1, 7, 7, 0} on level 1
        // is the one left.
        xy_.push_back({1, 3, 5, 5, 0});
        xy_.push_back({2, 3, 6, 6, 0});
        xy_.push_back({1, 1, 7, 7, 0});
        // Pattern and name are parameters, not rows of the level. They are set so that a test can
        // see them outlive the clear.
        set_para(para::level_pattern(3), 4);
        set_string_para(para::level_name(3), "Plans");
    }
};

TEST_F(clear_level_test, the_level_goes_with_its_links_and_the_rest_of_the_document_stays) {
    diagram();
    mark_object(3);  // marked before: unmarked, not deleted
    mark_shape(7);
    ASSERT_TRUE(clear_level(3));
    EXPECT_EQ(refs_of(j_), std::vector<std::uint16_t>{3});
    ASSERT_EQ(b_.size(), 1u);
    EXPECT_TRUE(b_.find(by_key, link_key(3, 3)));
    EXPECT_EQ(refs_of(s_), std::vector<std::uint16_t>{7});
    ASSERT_EQ(xy_.size(), 1u);
    EXPECT_EQ(xy_[xy_.first()].level, 1);
    // The four attachments belonged to Objects 1 and 2, Link 1->2 and Shape 5, which are all gone,
    // so none may be left behind.
    EXPECT_TRUE(bin_.empty());
    EXPECT_EQ(get_para(para::level_pattern(3)), 4);
    EXPECT_EQ(get_string_para(para::level_name(3)), "Plans");
    // Marks are dropped for the whole document: Object 3 and Shape 7 lie on level 1 and still
    // exist, yet lose theirs.
    EXPECT_TRUE(marked_obj_.empty());
    EXPECT_TRUE(marked_shape_.empty());
    EXPECT_EQ(undoq_.size(), 1u);
    EXPECT_EQ(newest_undo_step_name(false), "Clear Level");
}

TEST_F(clear_level_test, undo_puts_back_every_row_and_redo_takes_them_again) {
    diagram();
    const std::vector<document_record> before = all_document_records();
    ASSERT_TRUE(clear_level(3));
    // With a snapshot from each side of the clear, Undo must reach the first and Redo the second,
    // so a table the step failed to record shows as a difference.
    const std::vector<document_record> cleared = all_document_records();
    edit_command(edit_code::undo);
    EXPECT_TRUE(same_records(all_document_records(), before));
    edit_command(edit_code::redo);
    EXPECT_TRUE(same_records(all_document_records(), cleared));
}

TEST_F(clear_level_test, an_empty_level_still_gives_a_step_that_changes_nothing) {
    diagram();
    const std::vector<document_record> before = all_document_records();
    // No row lies on level 9, yet the call returns true and pushes its step, so true is no proof
    // that anything was deleted.
    ASSERT_TRUE(clear_level(9));
    EXPECT_EQ(newest_undo_step_name(false), "Clear Level");
    EXPECT_TRUE(same_records(all_document_records(), before));
    edit_command(edit_code::undo);
    EXPECT_TRUE(same_records(all_document_records(), before));
}

TEST_F(clear_level_test, a_locked_level_or_file_refuses_before_anything_changes) {
    diagram();
    mark_object(3);
    // The parameter holds one bit for each level, so 1 << 3, or 8, locks level 3.
    // load_level_masks() follows every change of it here, so that the check works from the new
    // value.
    set_para(para::locked_levels, 1 << 3);
    load_level_masks();
    EXPECT_FALSE(clear_level(3));
    EXPECT_EQ(boxes, std::vector<std::string>{"Locked Level: Attempting to change entities in a locked Level"});
    // The level is unlocked first, so the second refusal can only come from file_locked.
    set_para(para::locked_levels, 0);
    load_level_masks();
    file_locked = true;
    EXPECT_FALSE(clear_level(3));
    // Neither refused call may push a step, drop the mark of Object 3 or take a row: the counts
    // are still those diagram() made.
    EXPECT_TRUE(undoq_.empty());
    EXPECT_EQ(marked_obj_.size(), 1u);
    EXPECT_EQ(j_.size(), 3u);
    EXPECT_EQ(xy_.size(), 3u);
}

}  // namespace
}  // namespace mdr
