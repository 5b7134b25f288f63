// Pasting clipboard records: new references, free places on the current level, Links and
// attachments only with what they belong to, Shapes moving with their point lists, and the
// paste as one step that Undo takes back whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "document/hooks.h"
#include "document/record_utils.h"
#include "editing/clipboard/clipboard_block.h"
#include "editing/clipboard/private_clipboard.h"
#include "editing/undo/undo.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"
#include "support/document_fixture.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

using testing_support::link_between;
using testing_support::object_at;
using testing_support::shape_on;

binary point_list(std::initializer_list<std::int32_t> yx) {
    binary out;
    for (std::int32_t v : yx)
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
    return out;
}

class paste_records_test : public testing_support::document_fixture {
protected:
    void SetUp() override {
        document_fixture::SetUp();
        clear_undo_tables();
        show_level(1);
    }
    void TearDown() override {
        clear_undo_tables();
        pos_.clear();
        document_fixture::TearDown();
    }
    static void show_level(std::int32_t level) {
        pos_.clear();
        view_pos_row p;
        p.level = level;
        pos_.push_back(p);
    }
    // The layout of the worked example: three Objects, a Link, a polygon and a rectangle.
    void lay_out_example() {
        j_.push_back(object_at(1, 1, 0, 50));
        j_.push_back(object_at(2, 1, 100, 80));
        j_.push_back(object_at(3, 1, 400, 20));
        b_.push_back(link_between(1, 2));
        s_.push_back(shape_on(2, 27, 1, {0, 300, 200, 100}).with_style(0x20));
        bin_.push_back({2, attach::polygon, "", 2, 0, point_list({300, 0, 100, 200})});
        s_.push_back(shape_on(3, 1, 1, {500, 500, 600, 400}));
        bin_.push_back({3, attach::bezier, "", 0, 0, point_list({1, 2, 3, 4})});
        bin_.push_back({1, attach::picture, ".bmp", 0, 0, {7}});
        for (std::uint16_t r : {1, 2, 3}) mark_object(r);
        mark_link(1, 2);
        mark_shape(2);
        mark_shape(3);
    }
    // The records Copy gathers, through the block as another instance would read them.
    static std::vector<document_record> copied() {
        auto records = read_clipboard_block(write_clipboard_block(gather_clipboard_records()));
        EXPECT_TRUE(records);
        return records.value_or(std::vector<document_record>{});
    }
};

TEST_F(paste_records_test, copies_arrive_marked_under_new_refs_one_step_off_the_originals) {
    lay_out_example();
    const std::vector<document_record> records = copied();
    const std::size_t objects = j_.size(), links = b_.size(), shapes = s_.size(), attachments = bin_.size();
    ASSERT_TRUE(paste_records(records));

    ASSERT_EQ(j_.size(), objects + 3);
    std::vector<std::pair<std::int32_t, std::int32_t>> places;
    for (const marked_ref_row& m : marked_obj_) {
        EXPECT_GT(m.ref, 3);
        const object_row* o = j_.find(by_key, m.ref);
        ASSERT_TRUE(o);
        places.emplace_back(o->x, o->y);
    }
    EXPECT_EQ(places, (std::vector<std::pair<std::int32_t, std::int32_t>>{{40, 10}, {140, 40}, {440, -20}}));

    // The Link joins the copies, not the originals; the picture follows its Object.
    ASSERT_EQ(b_.size(), links + 1);
    const std::uint16_t first = marked_obj_[marked_obj_.first()].ref;
    const std::uint16_t second = marked_obj_[marked_obj_.next(marked_obj_.first())].ref;
    EXPECT_TRUE(b_.find(by_key, link_key(first, second)));
    EXPECT_TRUE(bin_.find(by_key, attachment_key(first, attach::picture)));

    // Shapes: new refs, group bit gone, rectangle and point list moved by the same offset;
    // the Bezier's control values are relative and stay as they were.
    ASSERT_EQ(s_.size(), shapes + 2);
    ASSERT_EQ(marked_shape_.size(), 2u);
    const std::uint16_t polygon = marked_shape_[marked_shape_.first()].ref;
    const std::uint16_t rectangle = marked_shape_[marked_shape_.next(marked_shape_.first())].ref;
    const shape_row* p = s_.find(by_key, polygon);
    ASSERT_TRUE(p);
    EXPECT_EQ((std::array{p->left, p->top, p->right, p->bottom}), (std::array{40, 260, 240, 60}));
    EXPECT_EQ(p->style & 0x20, 0);
    EXPECT_EQ(bin_.find(by_key, attachment_key(polygon, attach::polygon))->data, point_list({260, 40, 60, 240}));
    EXPECT_EQ(bin_.find(by_key, attachment_key(rectangle, attach::bezier))->data, point_list({1, 2, 3, 4}));
    EXPECT_EQ(bin_.size(), attachments + 3);
    EXPECT_EQ(marked_link_.size(), 1u);

    ASSERT_EQ(undoq_.size(), 1u);
    EXPECT_EQ(undoq_[undoq_.first()].name, "Paste");
    EXPECT_EQ(last_do_[last_do_.first()].kind, undo_kind::paste);
}

TEST_F(paste_records_test, on_another_level_nothing_is_taken_so_places_stay) {
    lay_out_example();
    const std::vector<document_record> records = copied();
    show_level(4);
    ASSERT_TRUE(paste_records(records));
    for (const marked_ref_row& m : marked_obj_) EXPECT_EQ(j_.find(by_key, m.ref)->level, 4);
    std::vector<std::int32_t> xs;
    for (const marked_ref_row& m : marked_obj_) xs.push_back(j_.find(by_key, m.ref)->x);
    EXPECT_EQ(xs, (std::vector<std::int32_t>{0, 100, 400}));
    const std::uint16_t polygon = marked_shape_[marked_shape_.first()].ref;
    EXPECT_EQ(bin_.find(by_key, attachment_key(polygon, attach::polygon))->data, point_list({300, 0, 100, 200}));
}

TEST_F(paste_records_test, a_shape_and_its_points_move_together_past_every_taken_place) {
    s_.push_back(shape_on(2, 27, 1, {0, 100, 100, 0}));
    s_.push_back(shape_on(3, 1, 1, {40, 60, 140, -40}));  // the first step is taken too
    bin_.push_back({2, attach::polygon, "", 1, 0, point_list({100, 0})});
    mark_shape(2);
    ASSERT_TRUE(paste_records(copied()));
    const std::uint16_t copy = marked_shape_[marked_shape_.first()].ref;
    const shape_row* s = s_.find(by_key, copy);
    EXPECT_EQ((std::array{s->left, s->top, s->right, s->bottom}), (std::array{80, 20, 180, -80}));
    EXPECT_EQ(bin_.find(by_key, attachment_key(copy, attach::polygon))->data, point_list({20, 80}));
}

TEST_F(paste_records_test, links_and_attachments_come_only_with_what_they_belong_to) {
    j_.push_back(object_at(1, 1, 0, 0));
    j_.push_back(object_at(2, 1, 100, 0));
    const std::vector<document_record> records = {
        make_record<record_table::b>(link_between(1, 2)),   // both ends exist, but already linked below
        make_record<record_table::b>(link_between(2, 1)),   // both ends exist, not linked: comes
        make_record<record_table::b>(link_between(1, 77)),  // one end missing
        make_record<record_table::bin>(attachment_row{77, attach::picture, ".bmp", 0, 0, {1}}),  // no such Object pasted
        make_record<record_table::bin>(attachment_row{link_key(1, 77), attach::link_curve, "", 0, 0, {1}}),
    };
    b_.push_back(link_between(1, 2));
    ASSERT_TRUE(paste_records(records));
    EXPECT_EQ(b_.size(), 2u);
    EXPECT_TRUE(b_.find(by_key, link_key(2, 1)));
    EXPECT_TRUE(bin_.empty());
    EXPECT_TRUE(transform_obj_ref_.empty() && transform_shape_ref_.empty());
}

TEST_F(paste_records_test, undo_takes_the_whole_paste_back_and_redo_repeats_it) {
    lay_out_example();
    const std::vector<document_record> records = copied();
    const std::vector<document_record> start = all_document_records();
    ASSERT_TRUE(paste_records(records));
    const std::size_t pasted = all_document_records().size();
    edit_command(edit_code::undo);
    EXPECT_EQ(all_document_records().size(), start.size());
    EXPECT_EQ(j_.size(), 3u);
    EXPECT_EQ(s_.size(), 2u);
    edit_command(edit_code::redo);
    EXPECT_EQ(all_document_records().size(), pasted);
}

TEST_F(paste_records_test, a_pasted_group_frame_groups_the_pasted_shapes_again_after_the_paste) {
    view_inst_.push_back({1});  // the pasted Shapes are grouped only while there is a view
    const auto steps = [] {
        std::vector<std::string> names;
        for (const undo_entry_row& e : undoq_) names.push_back(e.name);
        return names;
    };
    for (std::uint16_t ref : {5, 6}) {
        s_.push_back(shape_on(ref, 1, 1, {0, 100, 100, 0}));
        mark_shape(ref);
    }
    s_.push_back(shape_on(4, 25, 1, {0, 300, 600, 100}));  // the frame drawn round the marked group
    mark_shape(4);
    const std::vector<document_record> records = copied();
    clear_marks();
    ASSERT_TRUE(paste_records(records));
    // The Paste is a step of its own first; the group follows (newest step first), one new
    // Ref for both copies.
    EXPECT_EQ(steps(), (std::vector<std::string>{"Change Shape", "Paste"}));
    std::vector<std::uint16_t> members;
    for (const shape_row& sh : s_)
        if (sh.ref != 5 && sh.ref != 6 && sh.ref != 4) members.push_back(sh.ref);
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0], members[1]);
    EXPECT_TRUE(is_shape_marked(members[0]));

    // Without a frame among the records the Shapes stay as pasted.
    std::vector<document_record> no_frame;
    for (const document_record& r : records) {
        const shape_row* sh = std::get_if<record_table::s>(&r);
        if (!sh || sh->kind != 25) no_frame.push_back(r);
    }
    clear_marks();
    s_.erase_if([](const shape_row& sh) { return sh.kind == 25; });
    ASSERT_TRUE(paste_records(no_frame));
    EXPECT_EQ(steps(), (std::vector<std::string>{"Paste", "Change Shape", "Paste"}));
}

TEST_F(paste_records_test, the_empty_list_records_an_empty_paste) {
    ASSERT_TRUE(paste_records({}));
    ASSERT_EQ(undoq_.size(), 1u);
    EXPECT_TRUE(after_.empty());
}

}  // namespace
}  // namespace mdr
