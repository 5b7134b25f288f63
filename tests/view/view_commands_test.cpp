// The jobs on the marked entities: counting, the attribute codes, deleting, and undo restoring every
// changed row under one named step.
#include <gtest/gtest.h>

#include <algorithm>

#include "document/entities.h"
#include "document/level_masks.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/undo_records.h"
#include "editing/arrange/fitting_commands.h"
#include "editing/attribute_changes.h"
#include "editing/clipboard/delete_marked.h"
#include "editing/marking/select_all.h"
#include "editing/undo/undo.h"
#include "entities/cluster_layout.h"
#include "shell/commands/menu_tags.h"
#include "shell/state/selection.h"
#include "support/document_fixture.h"
#include "support/edit_fixture.h"
#include "support/record_lists.h"

namespace mdr {
namespace {

using testing_support::link_between;
using testing_support::same_records;
using testing_support::object_at;
using testing_support::shape_on;

// Runs the editing commands on a small document built row by row: Objects in j_, links in b_,
// Shapes in s_, Points in xy_ and attachments in bin_. The usual course is to mark some entities,
// keep a copy of all records, run a command and compare; undo must bring back that copy, and a
// command that refuses or finds nothing must leave both the records and the undo queue as they
// were. Several numbers are packed into one field, so many checks are about the neighbouring bits
// that have to survive. Object and Shape numbers overlap, and the kind of an attachment tells
// whose it is.
attachment_row attachment(std::uint32_t key, std::int32_t kind, binary data = {1, 0}) {
    attachment_row a;
    a.key = key;
    a.kind = kind;
    a.data = std::move(data);
    return a;
}

// The helpers look a row up by key at each call and dereference the result unchecked, so the row
// must exist. Calling them again after a command reads the row as it then stands.
class view_commands_test : public testing_support::edit_fixture {
protected:
    const link_row& link(std::uint16_t a, std::uint16_t b) { return *b_.find(by_key, link_key(a, b)); }
    const object_row& object(std::uint16_t ref) { return *j_.find(by_key, ref); }
    const shape_row& shape(std::uint16_t ref) { return *s_.find(by_key, ref); }
};

// ---------------------------------------------------------------- [SECTION] Count

TEST_F(view_commands_test, count_answers_each_table_and_leaves_cluster_records_of_code_0) {
    for (std::uint16_t r = 1; r <= 3; ++r) j_.push_back(object_at(r, 1, 0, 0));
    b_.push_back(link_between(1, 2));
    s_.push_back(shape_on(1, 1, 1));
    s_.push_back(shape_on(2, 1, 1));
    xy_.push_back({1, 1, 5, 5, 0});
    bin_.push_back(attachment(1, attach::cluster, {3, 0}));
    bin_.push_back(attachment(2, attach::cluster, {0, 0}));  // no cluster, but no reason to lose it
    const struct {
        std::int32_t data;
        // Code 5 counts one cluster although bin_ holds two cluster records, because the one with
        // zero data is no cluster.
        long count;
    } cases[] = {{1, 3}, {2, 1}, {3, 2}, {4, 1}, {5, 1}};
    for (const auto& c : cases) EXPECT_EQ(count_entities(c.data), c.count) << c.data;
    // An unknown code gives no value, which a caller can tell from a count of 0.
    EXPECT_EQ(count_entities(6), std::nullopt);
    // Counting must not tidy up: the record that was not counted is still there.
    EXPECT_EQ(bin_.size(), 2u);
    EXPECT_TRUE(undoq_.empty());
}

TEST_F(view_commands_test, a_command_that_names_no_attribute_changes_nothing_and_records_no_step) {
    j_.push_back(object_at(1, 1, 0, 0));
    j_.push_back(object_at(2, 1, 0, 0));
    mark_object(1);
    const auto before = all_document_records();
    for (auto [command, data] : {std::pair{0x21, 5}, std::pair{0x7e, 3}, std::pair{0x1d, 7}})
        change_marked_attribute(command, data);
    // The order of the rows is checked as well, since a command that takes a row out and puts it
    // back would move it.
    EXPECT_EQ(refs_of(j_), (std::vector<std::uint16_t>{1, 2}));
    EXPECT_TRUE(same_records(all_document_records(), before));
    EXPECT_TRUE(undoq_.empty());
}

TEST_F(view_commands_test, layout_commands_with_nothing_to_do_never_become_a_change) {
    j_.push_back(object_at(1, 1, 0, 0));
    mark_object(1);
    const auto before = all_document_records();
    relayout_clusters(0);  // no cluster to lay out
    connect_command(3);    // one marked Object: refused
    EXPECT_TRUE(same_records(all_document_records(), before));
    EXPECT_TRUE(undoq_.empty());
}

// ---------------------------------------------------------------- [SECTION] Attribute changes

TEST_F(view_commands_test, one_colour_command_recolours_objects_shape_fills_and_links_in_one_step) {
    j_.push_back(object_at(1, 1, 0, 0));
    j_.push_back(object_at(2, 1, 100, 0));
    j_.push_back(object_at(3, 1, 200, 0));
    b_.push_back(link_between(1, 2).with_label("a"));
    // 0x0307 is curvature 3 in the high byte and fill colour 7 in the low byte. Colour 12 replaces
    // the low byte alone, which gives 0x030C.
    s_.push_back(shape_on(4, 1, 1).with_curve_fill(0x0307).with_style(0x0102));
    bin_.push_back(attachment(link_key(1, 2), attach::link_curve));
    // The label position 5 sits in the upper half and the colour 9 in the lower half, so
    // recolouring to 12 must give 0x0005000C.
    b_.update(b_.first(), [](link_row& l) { l.label_pos_color = 0x00050009; });
    mark_object(1);
    mark_object(2);
    mark_link(1, 2);
    mark_shape(4);
    const auto before = all_document_records();

    colour_marked(12);
    EXPECT_EQ(object(1).color, 12);
    EXPECT_EQ(object(2).color, 12);
    // Object 3 is not marked and keeps its colour.
    EXPECT_EQ(object(3).color, 0);
    EXPECT_EQ(link(1, 2).label_pos_color, 0x0005000Cu);  // the label position kept
    EXPECT_EQ(shape(4).curve_fill, 0x030C);               // the curvature kept
    EXPECT_EQ(shape(4).style, 0x0102);
    EXPECT_EQ(refs_of(j_), (std::vector<std::uint16_t>{1, 2, 3}));  // rows keep their places
    // Three tables change, yet there is one step, so a single undo takes all of it back.
    EXPECT_EQ(step_names(), std::vector<std::string>{"Change"});

    edit_command(edit_code::undo);
    EXPECT_TRUE(same_records(all_document_records(), before));
    edit_command(edit_code::redo);
    EXPECT_EQ(object(2).color, 12);
    EXPECT_EQ(link(1, 2).label_pos_color, 0x0005000Cu);
}

TEST_F(view_commands_test, curvature_sets_its_four_flags_and_always_clears_bit_31) {
    const struct {
        std::int32_t data;
        // The four low bits of data map to four separate flags: 1 to 0x80, 2 to 0x2000, 4 to
        // 0x4000 and 8 to 0x8000. Data 6 is 2 + 4 and so gives 0x2000 | 0x4000.
        std::uint32_t flags;
    } cases[] = {{0, 0}, {15, 0x80 | 0x2000 | 0x4000 | 0x8000}, {1, 0x80}, {8, 0x8000}, {6, 0x2000 | 0x4000}};
    // Flags that curvature does not own; they must come through each case unchanged.
    const std::uint32_t others = 0x1 | 0x8 | 0x1000 | (5u << 17);
    for (const auto& c : cases) {
        // Starts with two curvature flags and bit 31 set, so data 0 has something to clear and the
        // result is exactly the other flags.
        const std::uint32_t old = 0x80000000u | others | 0x80 | 0x4000;
        EXPECT_EQ(merge_style_bits(attr::curvature, attr::curvature, c.data, old), others | c.flags) << c.data;
    }
    // Another command leaves bit 31 alone.
    EXPECT_EQ(merge_style_bits(attr::colour, attr::curvature, 0, 0x80000080u), 0x80000080u);
    // These two commands take data as a mask: 0x3 | 0x8000 is 0x8003, and clearing 0x8000 from
    // that gives 0x3 again.
    EXPECT_EQ(merge_style_bits(attr::set_style_bits, attr::set_style_bits, 0x8000, 0x3), 0x8003u);
    EXPECT_EQ(merge_style_bits(attr::clear_style_bits, attr::clear_style_bits, 0x8000, 0x8003), 0x3u);
}

TEST_F(view_commands_test, link_bits_are_rebuilt_keeping_every_flag_the_command_does_not_name) {
    j_.push_back(object_at(1, 1, 0, 0));
    j_.push_back(object_at(2, 1, 0, 0));
    // The start value fills the fields with something to lose: head style 3 in bits 17 to 20, head
    // style 9 in bits 21 to 24, and single flags below them.
    const std::uint32_t bits = 0x80000000u | 0x1 | 0x20 | 0x8 | 0x100 | 0x800 | 0x1000 | 0x80 | (3u << 17) | (9u << 21);
    b_.push_back(link_between(1, 2));
    b_.update(b_.first(), [&](link_row& l) { l.bits = bits; });
    mark_link(1, 2);
    const struct {
        std::int32_t command, data;
        // Written as the start value with one field cleared and set anew. Head style 5 turns bits
        // 17 to 20 from 3 into 5; a high arrowhead value of 1 is stored as 0x10 in place of 0x20;
        // the curvature mask 0x7FFF1F7F drops bit 31 and the four curvature flags.
        std::uint32_t expected;
    } cases[] = {
        {attr::head_style_1, 5, (bits & ~(0xFu << 17)) | (5u << 17)},
        {attr::head_style_2, 2, (bits & ~(0xFu << 21)) | (2u << 21)},
        {attr::arrowheads_low, 2, (bits & ~0x1u) | 0x2},
        {attr::arrowheads_high, 1, (bits & ~0x20u) | 0x10},
        {attr::thick, 0, bits & ~0x1000u},
        {attr::multiline_label, 0, bits & ~0x800u},
        {attr::tilted_label, 0, bits & ~0x8u},
        {attr::link_flag_200, 1, bits | 0x200},
        {attr::link_flag_100, 0, bits & ~0x100u},
        {attr::curvature, 2, (bits & 0x7FFF1F7Fu) | 0x2000},
        {attr::colour, 3, bits},
    };
    for (const auto& c : cases) {
        // Each case starts from the same bits, so an earlier case cannot hide a fault in a later
        // one.
        b_.update(b_.first(), [&](link_row& l) { l.bits = bits; });
        change_marked_attribute(c.command, c.data);
        EXPECT_EQ(link(1, 2).bits, c.expected) << std::hex << c.command;
    }
}

TEST_F(view_commands_test, fill_style_counts_from_the_toolbox_outline_and_region_marks_stay_untouched) {
    s_.push_back(shape_on(1, 1, 1).with_style(0x0302));
    // This Shape and the next are marked too, but their kinds, 25 and 0, take no fill style, so
    // 0x0500 must stay.
    s_.push_back(shape_on(2, 25, 1).with_style(0x0500));
    s_.push_back(shape_on(0, 0, 1).with_style(0x0500));
    mark_shape(1);
    mark_shape(2);
    mark_shape(0);
    // The command counts from 1 and the stored fill from 0: 1 is stored as 0 and turns 0x0302 into
    // 0x0002, 8 is stored as 7 and gives 0x0702. The low byte 0x02 is kept.
    change_marked_attribute(attr::fill_style, 1);
    EXPECT_EQ(shape(1).style, 0x0002);
    change_marked_attribute(attr::fill_style, 8);
    EXPECT_EQ(shape(1).style, 0x0702);
    change_marked_attribute(attr::fill_style, 0);  // no fill style: kept
    EXPECT_EQ(shape(1).style, 0x0702);
    EXPECT_EQ(shape(2).style, 0x0500);
    EXPECT_EQ(s_.find(by_key, 0)->style, 0x0500);
}

TEST_F(view_commands_test, a_bezier_made_straight_loses_its_control_row_and_undo_brings_it_back) {
    j_.push_back(object_at(1, 1, 0, 0));
    j_.push_back(object_at(2, 1, 0, 0));
    // The link form is in the high byte and the rest of the style in the low byte: 14 * 256 + 1.
    // Form 0 therefore leaves 1.
    b_.push_back(link_between(1, 2).with_style(14 * 256 + 1));
    bin_.push_back(attachment(link_key(1, 2), attach::link_curve, {1, 2, 3, 4}));
    mark_link(1, 2);
    const auto before = all_document_records();
    change_marked_attribute(attr::link_form, 0);
    EXPECT_EQ(link(1, 2).shape_style, 1u);
    EXPECT_TRUE(bin_.empty());
    change_marked_attribute(attr::link_form, 14);
    EXPECT_TRUE(bin_.empty());  // fresh control points come with the next drawing
    // Two changes made two steps. The first undo takes back the return to form 14, the second
    // restores the old form together with the deleted row.
    edit_command(edit_code::undo);
    edit_command(edit_code::undo);
    EXPECT_TRUE(same_records(all_document_records(), before));
}

TEST_F(view_commands_test, a_marked_object_on_a_locked_level_refuses_the_whole_change_without_a_step) {
    j_.push_back(object_at(1, 1, 0, 0));
    j_.push_back(object_at(2, 3, 0, 0));
    // Locks the level of Object 2 only; Object 1 could be changed, but must not be changed alone.
    lock_level(3);
    mark_object(1);
    mark_object(2);
    colour_marked(9);
    EXPECT_EQ(object(1).color, 0);
    EXPECT_EQ(object(2).color, 0);
    EXPECT_TRUE(undoq_.empty());

    // The level lock is lifted next, so the refusal that follows comes from the locked file.
    file_locked = true;
    set_para(para::locked_levels, 0);
    // The parameter alone has no effect until the masks are loaded from it again.
    load_level_masks();
    colour_marked(9);
    EXPECT_EQ(object(1).color, 0);
}

TEST_F(view_commands_test, same_width_and_same_height_keep_the_left_and_top_edges) {
    s_.push_back(shape_on(1, 1, 1, {10, 100, 60, 40}));  // 50 wide, 60 high
    mark_shape(1);
    const struct {
        int mode;
        // Mode 0 sets both sizes, 1 the height and 2 the width. With width 20 and height 10 the
        // right edge becomes 10 + 20 = 30 and the bottom edge 100 - 10 = 90.
        rect expected;
    } cases[] = {{0, {10, 100, 30, 90}}, {1, {10, 100, 60, 90}}, {2, {10, 100, 30, 40}}};
    for (const auto& c : cases) {
        // Stored with its sides swapped, so the command has to sort them first: left is the
        // smaller of 60 and 10, top the larger of 40 and 100.
        s_.update(s_.first(), [](shape_row& s) { s.left = 60, s.top = 40, s.right = 10, s.bottom = 100; });
        // The width is given as -20 and counts by its size, 20.
        resize_marked_shapes(c.mode, -20, 10);
        const shape_row& s = shape(1);
        EXPECT_EQ((rect{s.left, s.top, s.right, s.bottom}), c.expected) << c.mode;
    }
}

// ---------------------------------------------------------------- [SECTION] Delete

TEST_F(view_commands_test, deleting_an_object_takes_its_own_rows_and_links_never_a_shape_of_its_number) {
    // Object 5 is an end of two links, once as the first and once as the second, and both must go;
    // the link from 6 to 7 does not touch it.
    j_.push_back(object_at(5, 1, 0, 0));
    j_.push_back(object_at(6, 1, 0, 0));
    j_.push_back(object_at(7, 1, 0, 0));
    b_.push_back(link_between(5, 6));
    b_.push_back(link_between(7, 5));
    b_.push_back(link_between(6, 7));
    // A Shape with the same number 5. It stays, and so does its bezier row, although that row has
    // the same key as the Object's own attachments.
    s_.push_back(shape_on(5, 26, 1));
    bin_.push_back(attachment(5, attach::picture));
    bin_.push_back(attachment(5, attach::cluster, {2, 0}));
    bin_.push_back(attachment(5, attach::bezier));  // Shape 5's
    bin_.push_back(attachment(link_key(5, 6), attach::link_curve));
    f_.push_back({5, "42"});
    const auto before = all_document_records();
    mark_object(5);
    // A mark without an Object must not stop the deletion of the others.
    mark_object(99);  // gone already

    EXPECT_TRUE(delete_marked_entities());
    EXPECT_EQ(refs_of(j_), (std::vector<std::uint16_t>{6, 7}));
    ASSERT_EQ(b_.size(), 1u);
    EXPECT_EQ(b_[b_.first()].ref1, 6);
    ASSERT_EQ(bin_.size(), 1u);
    EXPECT_EQ(bin_[bin_.first()].kind, attach::bezier);
    EXPECT_TRUE(f_.empty());
    EXPECT_EQ(s_.size(), 1u);
    EXPECT_TRUE(marked_obj_.empty());
    EXPECT_EQ(step_names(), std::vector<std::string>{"Delete"});

    edit_command(edit_code::undo);
    EXPECT_TRUE(same_records(all_document_records(), before));
    edit_command(edit_code::redo);
    // Redo removes the Object and its two links again, which leaves two Objects and one link.
    EXPECT_EQ(j_.size(), 2u);
    EXPECT_EQ(b_.size(), 1u);
}

TEST_F(view_commands_test, deleting_shapes_and_links_takes_their_geometry_rows) {
    j_.push_back(object_at(1, 1, 0, 0));
    j_.push_back(object_at(2, 1, 0, 0));
    b_.push_back(link_between(1, 2));
    s_.push_back(shape_on(1, 27, 1));
    bin_.push_back(attachment(1, attach::polygon));
    // The reverse of the case above: the key is 1 like that of the deleted Shape, but the kind
    // belongs to an Object, so the row stays.
    bin_.push_back(attachment(1, attach::picture_file));  // Object 1's
    bin_.push_back(attachment(link_key(1, 2), attach::link_curve));
    mark_shape(1);
    mark_link(1, 2);
    delete_marked_entities();
    EXPECT_TRUE(s_.empty());
    EXPECT_TRUE(b_.empty());
    ASSERT_EQ(bin_.size(), 1u);
    EXPECT_EQ(bin_[bin_.first()].kind, attach::picture_file);
}

// The two Shapes numbered 4 both carry style bit 0x20 and share one mark, so marking the number
// once must delete both rows.
TEST_F(view_commands_test, deleting_a_marked_group_takes_every_member_and_undo_brings_them_back) {
    s_.push_back(shape_on(4, 1, 1).with_style(0x20));
    s_.push_back(shape_on(5, 1, 1));
    s_.push_back(shape_on(4, 2, 1).with_style(0x20));
    mark_shape(4);
    delete_marked_entities();
    EXPECT_EQ(refs_of(s_), std::vector<std::uint16_t>{5});
    edit_command(edit_code::undo);
    EXPECT_EQ(s_.count_key(by_key, 4), 2u);
}

TEST_F(view_commands_test, nothing_marked_or_a_locked_level_deletes_nothing_and_records_nothing) {
    j_.push_back(object_at(1, 2, 0, 0));
    // The Object exists but is not marked, so the answer is false, the same as for the locked
    // level further down.
    EXPECT_FALSE(delete_marked_entities());
    lock_level(2);
    mark_object(1);
    EXPECT_FALSE(delete_marked_entities());
    EXPECT_EQ(j_.size(), 1u);
    EXPECT_TRUE(undoq_.empty());
}

// ---------------------------------------------------------------- [SECTION] Select all and small procedures

TEST_F(view_commands_test, select_all_skips_hidden_levels_and_filters_by_the_current_colour) {
    j_.push_back(object_at(1, 1, 0, 0).with_colour(2));
    j_.push_back(object_at(2, 3, 0, 0).with_colour(2));
    j_.push_back(object_at(3, 1, 0, 0).with_colour(5));
    b_.push_back(link_between(1, 3));
    b_.push_back(link_between(1, 2));
    // A link is selected when both its end Objects can be. Of the three links, 1 to 2 ends on a
    // hidden level and this one at an Object that is not there, which leaves 1 to 3.
    b_.push_back(link_between(1, 9));  // its end Object is missing
    // The first link gets colour 2 in the lower half and label position 7 in the upper half, so
    // the colour filter has to ignore the position.
    b_.update(b_.first(), [](link_row& l) { l.label_pos_color = 0x00070002; });
    // Bit n hides level n, so 1 << 3 hides level 3 with Object 2.
    set_para(para::hidden_levels, 1 << 3);
    load_level_masks();

    mark_all_of_kind(menu_tag::select_objects_and_links, false);
    // The second run must not mark the same entities twice.
    mark_all_of_kind(menu_tag::select_objects_and_links, false);
    EXPECT_EQ(refs_of(marked_obj_), (std::vector<std::uint16_t>{1, 3}));
    EXPECT_EQ(marked_link_.size(), 1u);

    // Marking adds to what is marked already, so the marks of the unfiltered run have to go first.
    clear_marks();
    mark_all_of_kind(menu_tag::select_objects_and_links, true);  // palette index 2
    EXPECT_EQ(refs_of(marked_obj_), (std::vector<std::uint16_t>{1}));
    ASSERT_EQ(marked_link_.size(), 1u);
    // The link is judged by its own colour 2, not by its ends: Object 3 has colour 5 and stays
    // unmarked.
    EXPECT_EQ(marked_link_[marked_link_.first()].ref2, 3);
    EXPECT_TRUE(undoq_.empty());
}

TEST_F(view_commands_test, object_ids_from_paths) {
    const struct {
        const char* path;
        // The folder and the last extension are cut off, the first character is kept as it is and
        // later ASCII capitals become small: /work/MyPLAN.Txt gives Myplan, while notes stays
        // notes. If nothing is left before the last dot, as with .txt, there is no id.
        std::optional<std::string> id;
    } cases[] = {{"/work/MyPLAN.Txt", "Myplan"}, {"notes", "notes"}, {"README", "Readme"},
                 {"/home/u/ÄBC.mdr", "Äbc"},  // only ASCII letters change case
                 {"/x/back\\slash.txt", "back\\slash"},  // a backslash is part of a Linux name
                 {"/work/", std::nullopt}, {".txt", std::nullopt}, {"/home/u/.hidden", std::nullopt},
                 {"a.b.c", "a.b"}};
    for (const auto& c : cases) EXPECT_EQ(object_id_from_path(c.path), c.id) << c.path;
}

}  // namespace
}  // namespace mdr
