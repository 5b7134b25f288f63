// Delete and Clear: what goes with a deleted entity, what a lock keeps, and Undo and Redo
// giving back exactly the rows that were there.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "document/level_masks.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/sequence_table.h"
#include "editing/clipboard/cut_delete.h"
#include "editing/undo/undo.h"
#include "shell/seams.h"
#include "shell/state/selection.h"
#include "support/document_fixture.h"

namespace mdr {
namespace {

using testing_support::link_between;
using testing_support::object_at;
using testing_support::shape_on;

// Every record of the document as sorted text, so that documents compare as multisets.
std::vector<std::string> document_multiset() {
    std::vector<std::string> out;
    for (const document_record& r : all_document_records()) {
        // The table's index goes in front, so that rows of two tables with equal fields still
        // differ.
        std::string s = std::to_string(r.index()) + ":";
        std::visit([&](const auto& row) { put_row(s, "r", row); }, r);
        out.push_back(s);
    }
    // Sorting takes row order out of the comparison but keeps duplicates, so a row given back
    // twice shows up as a difference.
    std::sort(out.begin(), out.end());
    return out;
}

// Error and information boxes both land in warnings, so a test sees whichever kind was shown. The
// undo tables and obj_seq_ are emptied on both sides of a test, because the undo checks count
// steps from zero.
class cut_delete_test : public testing_support::document_fixture {
protected:
    std::vector<std::string> warnings;
    void SetUp() override {
        document_fixture::SetUp();
        clear_undo_tables();
        obj_seq_.clear();
        // Stands in for the shell's lock check: file_locked locks every level at once, otherwise
        // the level masks decide. The second argument plays no part.
        hooks::shell.check_level_lock = [this](int level, bool) {
            return file_locked || level_is_locked(level);
        };
        seams::user_output.error_box = [this](const std::string& text, const std::string&) { warnings.push_back(text); };
        seams::user_output.information_box = [this](const std::string& text, const std::string&) { warnings.push_back(text); };
    }
    void TearDown() override {
        clear_undo_tables();
        obj_seq_.clear();
        document_fixture::TearDown();
    }
    // Stores a mask with just this level's bit, 1 << 3 = 8 for level 3, so a second call replaces
    // the earlier lock instead of adding to it. The masks are loaded after the parameter is set,
    // since the hook asks level_is_locked and not the parameter.
    static void lock_level(int level) {
        set_para(para::locked_levels, 1 << level);
        load_level_masks();
    }
    static attachment_row attachment(std::uint32_t key, std::int32_t kind) { return {key, kind, "", 0, 0, {1}}; }
};

// Only Object 1 is marked, yet both its Links go, the one it starts and the one it ends. The Link
// to Object 2 goes although that end stands on locked level 3: the lock is asked about the marked
// Object, not about the far ends of its Links.
TEST_F(cut_delete_test, an_object_takes_its_own_rows_and_its_links_and_undo_redo_give_them_back) {
    j_.push_back(object_at(1, 1, 0, 0));
    j_.push_back(object_at(2, 3, 50, 50));  // on a level locked below
    j_.push_back(object_at(3, 1, 90, 0));
    b_.push_back(link_between(1, 2));
    b_.push_back(link_between(3, 1));
    bin_.push_back(attachment(1, attach::picture));
    bin_.push_back(attachment(1, attach::cluster));
    bin_.push_back(attachment(1, attach::polygon));  // Shape 1's point list: not the Object's
    // A Link's attachment is keyed by both of its ends, so it has to be found through the Link and
    // not through Object 1's own key.
    bin_.push_back(attachment(link_key(1, 2), attach::link_curve));
    s_.push_back(shape_on(1, 27, 1));
    f_.push_back({1, "shown"});
    obj_seq_.push_back({1, 1, 0, " 1 ", "x"});
    toggle_blink_.push_back({1});
    lock_level(3);
    update_level_range();  // stored as parameters, which a Delete refreshes
    const auto start = document_multiset();

    mark_object(1);
    ASSERT_TRUE(delete_marked());
    EXPECT_EQ(refs_of(j_), (std::vector<std::uint16_t>{2, 3}));
    EXPECT_TRUE(b_.empty());
    ASSERT_EQ(bin_.size(), 1u);
    EXPECT_EQ(bin_[bin_.first()].kind, attach::polygon);
    EXPECT_TRUE(f_.empty() && obj_seq_.empty() && toggle_blink_.empty() && marked_obj_.empty());
    ASSERT_EQ(undoq_.size(), 1u);
    EXPECT_EQ(last_do_[last_do_.first()].kind, undo_kind::delete_marked);
    // The Object's attachments come before its row, so Undo puts them back together.
    ASSERT_GE(before_.size(), 3u);
    EXPECT_EQ(before_[before_.first()].record.index(), record_table::bin);

    edit_command(edit_code::undo);
    EXPECT_EQ(document_multiset(), start);
    // The second round shows that Redo leaves a step which Undo can take back just as exactly as
    // the first one.
    edit_command(edit_code::redo);
    EXPECT_EQ(j_.size(), 2u);
    EXPECT_TRUE(b_.empty());
    edit_command(edit_code::undo);
    EXPECT_EQ(document_multiset(), start);
}

// A lock has two outcomes. A marked Object or Link that touches the locked level refuses the whole
// Delete and keeps the marks; a marked Shape there is skipped, and its mark is dropped.
TEST_F(cut_delete_test, a_lock_refuses_objects_and_links_before_any_change_but_passes_over_shapes) {
    j_.push_back(object_at(1, 1, 0, 0));
    j_.push_back(object_at(2, 2, 0, 0));
    j_.push_back(object_at(3, 1, 10, 0));
    b_.push_back(link_between(3, 2));
    s_.push_back(shape_on(5, 1, 2));
    lock_level(2);

    struct {
        const char* what;
        void (*mark)();
    } refused[] = {
        {"a marked Object on the locked level", [] {
             // Object 1 is on an open level and could go by itself; marked together with Object 2
             // it has to stay, so a refusal is never a partial Delete.
             mark_object(1);
             mark_object(2);
         }},
        {"a marked Link with an end there", [] { mark_link(3, 2); }},
    };
    for (const auto& c : refused) {
        // A refused Delete keeps its marks, so without this the first case's Objects would still
        // be marked in the second.
        clear_marks();
        c.mark();
        EXPECT_FALSE(delete_marked()) << c.what;
        EXPECT_EQ(j_.size(), 3u) << c.what;
        EXPECT_EQ(b_.size(), 1u) << c.what;
        EXPECT_FALSE(marked_obj_.empty() && marked_link_.empty()) << c.what << ": the marks stay";
    }
    EXPECT_TRUE(undoq_.empty());

    clear_marks();
    mark_shape(5);
    // False here means that nothing was removed, not that the Delete was refused, as the cleared
    // mark below shows.
    EXPECT_FALSE(delete_marked());
    EXPECT_EQ(s_.size(), 1u);
    EXPECT_TRUE(marked_shape_.empty());
    EXPECT_TRUE(undoq_.empty()) << "nothing removed, no step";

    // Object 3 is on level 1, which has no lock of its own, so this refusal comes from the file
    // lock alone.
    file_locked = true;
    clear_marks();
    mark_object(3);
    EXPECT_FALSE(delete_marked());
    EXPECT_EQ(j_.size(), 3u);
}

// Nothing is marked here: the row with reference 0 is the region, and its presence is enough for
// Delete to act. The edges count as inside, so with a region from 0 to 100 the point (100, 100)
// goes and (101, 50) stays.
TEST_F(cut_delete_test, a_marked_region_takes_the_points_inside_it_on_its_own_level) {
    s_.push_back(shape_on(0, 0, 1, {0, 100, 100, 0}));
    xy_.push_back({1, 1, 0, 0, 0});      // on the corner: inside
    xy_.push_back({1, 1, 100, 100, 0});  // on the other corner
    xy_.push_back({1, 1, 101, 50, 0});   // outside
    xy_.push_back({1, 2, 50, 50, 0});    // another level
    ASSERT_TRUE(delete_marked());
    EXPECT_EQ(xy_.size(), 2u);
    EXPECT_TRUE(s_.empty()) << "the region goes";
    edit_command(edit_code::undo);
    EXPECT_EQ(xy_.size(), 4u);
    EXPECT_TRUE(s_.empty()) << "the region is no document content";
}

// Cut copies first and deletes only once the copy is made. A failed copy therefore leaves the
// Object, records no step and shows one warning.
TEST_F(cut_delete_test, cut_removes_nothing_when_the_clipboard_cannot_take_the_copy) {
    // This test program runs without the GUI layer, so there is no clipboard.
    j_.push_back(object_at(1, 1, 0, 0));
    mark_object(1);
    edit_command(edit_code::cut);
    EXPECT_EQ(j_.size(), 1u);
    EXPECT_TRUE(undoq_.empty());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("ErrNo=6450"), std::string::npos) << warnings[0];
}

TEST_F(cut_delete_test, nothing_marked_deletes_nothing_and_records_nothing) {
    j_.push_back(object_at(1, 1, 0, 0));
    EXPECT_FALSE(delete_marked());
    EXPECT_TRUE(undoq_.empty());
    EXPECT_EQ(j_.size(), 1u);
}

TEST_F(cut_delete_test, clear_takes_the_whole_document_and_undo_and_redo_swap_it) {
    j_.push_back(object_at(1, 1, 0, 0));
    j_.push_back(object_at(2, 1, 9, 0));
    b_.push_back(link_between(1, 2));
    s_.push_back(shape_on(4, 1, 1));
    set_para(para::locked_levels, 1 << 5);
    q_.push_back({12, "text"});
    xy_.push_back({1, 1, 5, 5, 0});
    bin_.push_back(attachment(1, attach::picture));
    const auto start = document_multiset();
    mark_object(1);

    edit_command(edit_code::clear);
    // Parameter rows are document records too, so an empty list means that the locked-levels row
    // is gone and the 0 read below is no stored value.
    EXPECT_TRUE(document_multiset().empty());
    EXPECT_TRUE(marked_obj_.empty());
    EXPECT_EQ(last_do_[last_do_.first()].kind, undo_kind::clear);
    EXPECT_EQ(get_para(para::locked_levels), 0) << "parameters read their defaults";
    edit_command(edit_code::undo);
    EXPECT_EQ(document_multiset(), start);
    edit_command(edit_code::redo);
    EXPECT_TRUE(document_multiset().empty());
    edit_command(edit_code::undo);
    EXPECT_EQ(document_multiset(), start);
}

}  // namespace
}  // namespace mdr
