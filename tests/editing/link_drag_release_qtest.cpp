// Releasing the drags of Links: a new Link out of an Object (or a click on it), a bend, a
// control handle, either end and the label. What each writes, the refusals that leave the
// document as it was, and Undo putting every row back in its place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/entities.h"
#include "editing/create/text_box.h"
#include "editing/drag/finish_entity_drags.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/message_box.h"
#include "platform/gui/windows.h"
#include "release_fixture.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"
#include "support/rows.h"
#include "viewport/drawn_rects.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

using testing_support::link_between;
using testing_support::object_at;

class link_release_test : public release_fixture {
protected:
    window_id frame = no_window;  // the name boxes open over it

    void SetUp() override {
        release_fixture::SetUp();
        gui::window_spec desc;
        desc.kind = gui::window_kind::frame;
        desc.rect = {0, 0, 300, 200};
        frame = gui::create_window(desc);
        main_inst_.push_back({frame});
        // Objects 1..3 drawn 40 wide around (0, 0), (1000, 0) and (0, 1000).
        const std::int32_t centres[][2] = {{0, 0}, {1000, 0}, {0, 1000}};
        for (std::uint16_t r = 1; r <= 3; ++r) {
            const auto [x, y] = centres[r - 1];
            j_.push_back(object_at(r, 1, x, y));
            add_object_rect({view, r, 1, {x - 20, y + 20, x + 20, y - 20}, 0, 0, {}, 1});
        }
        update_level_range();
    }
    void TearDown() override {
        if (gui::is_window(frame)) gui::destroy_window(frame);
        gui::process_pending_events();
        release_fixture::TearDown();
    }
    void expect_undo_restores(const std::vector<document_record>& before) {
        edit_command(edit_code::undo);
        EXPECT_TRUE(same_document(all_document_records(), before));
    }
};

drag_row link_drag(int sub, std::uint16_t ref1, std::uint16_t ref2) {
    drag_row d;
    d.mode = drag_mode::link;
    d.sub = sub;
    d.ref = ref1;
    d.ref2 = ref2;
    d.start1 = 0, d.start2 = 0, d.start3 = 1000, d.start4 = 0;
    d.cur1 = 0, d.cur2 = 0, d.cur3 = 1000, d.cur4 = 0;
    return d;
}

// A new Link dragged out of Object ref from (0, 0) to (x, y) in the given form.
drag_row new_link_drag(std::uint16_t ref, std::int32_t x, std::int32_t y, std::int32_t form, time_mark mark) {
    drag_row d = link_drag(10, ref, 0);
    d.aux = form;
    d.start3 = 0;
    d.cur3 = x, d.cur4 = y;
    d.mark = mark;
    return d;
}

// Within 20 a quick click: the Object is unmarked and no Link is made, and after the click
// window nothing at all; 21 away the Link to the nearest drawn Object is made and recorded.
TEST_F(link_release_test, new_link_needs_more_than_twenty) {
    mark_object(1);
    begin_drag(new_link_drag(1, 12, 8, 0, make_time_mark(100)));
    EXPECT_EQ(finish_link_drags(left()), std::nullopt);
    EXPECT_FALSE(is_object_marked(1));
    mark_object(1);
    begin_drag(new_link_drag(1, 12, 8, 0, make_time_mark(100)));
    later(1000);
    EXPECT_EQ(finish_link_drags(left()), std::nullopt);
    EXPECT_TRUE(is_object_marked(1));
    EXPECT_TRUE(b_.empty());
    EXPECT_EQ(current_drag(), nullptr);

    begin_drag(new_link_drag(1, 11, 10, 0, 0));
    finish_link_drags(left());
    EXPECT_TRUE(b_.empty()) << "dropped back on its own Object: no Link";
    EXPECT_TRUE(undoq_.empty());
    begin_drag(new_link_drag(1, 990, 31, 0, 0));
    EXPECT_EQ(finish_link_drags(left()), true);
    EXPECT_NE(find_link(1, 2), nullptr);
    EXPECT_EQ(step_names(), std::vector<std::string>{"Create Link"});
    EXPECT_TRUE(marked_link_.empty()) << "a straight Link is not marked";
}

// A Bezier or Organic Link made by the drag is marked for its handles; a drag onto an Object
// already linked makes, records and marks nothing; a locked file refuses the Link.
TEST_F(link_release_test, curved_new_link_is_marked_but_only_when_made) {
    begin_drag(new_link_drag(1, 1000, 0, 14, 0));
    EXPECT_EQ(finish_link_drags(left()), true);
    EXPECT_EQ(marked_link_.size(), 1u);
    EXPECT_TRUE(is_link_marked(1, 2));

    clear_marks();
    const auto before = all_document_records();
    begin_drag(new_link_drag(1, 1000, 0, 15, 0));
    finish_link_drags(left());
    EXPECT_TRUE(marked_link_.empty());
    EXPECT_EQ(step_names().size(), 1u);
    EXPECT_TRUE(same_document(all_document_records(), before));

    hooks::shell.is_file_locked = [] { return true; };
    begin_drag(new_link_drag(1, 0, 1000, 0, 0));
    EXPECT_EQ(finish_link_drags(left()), std::nullopt);
    EXPECT_TRUE(same_document(all_document_records(), before));
}

// Dropped where no Object is near, the drag makes one: "Create Object" is recorded before
// "Create Link", so each Undo takes back only its own rows.
TEST_F(link_release_test, new_link_into_the_void_records_the_object_first) {
    // The commit of the box computes the Smart Sequence again; from Object 1, first in the
    // table, in a direction that keeps the table's order, it writes nothing of its own that
    // Undo would have to take back.
    set_para(para::sequence_start, 1);
    set_para(para::sequence_direction, 16);
    const auto before = all_document_records();
    begin_drag(new_link_drag(1, 5000, 5000, 0, 0));
    EXPECT_EQ(finish_link_drags(left()), true);
    ASSERT_EQ(j_.size(), 4u);
    const std::uint16_t made = j_[j_.last()].ref;
    EXPECT_NE(find_link(1, made), nullptr);
    EXPECT_EQ(step_names(), (std::vector<std::string>{"Create Link", "Create Object"}));

    // Naming it in its box is a change of ID: its Undo keeps the Object and its Link.
    ASSERT_EQ(textbox_inst_.size(), 1u);
    gui::set_control_text(textbox_inst_[textbox_inst_.first()].win, textbox_edit_id, "Named");
    commit_open_textbox();
    EXPECT_EQ(find_object(made)->id, "Named");
    EXPECT_EQ(step_names().front(), "Change ID");
    edit_command(edit_code::undo);
    EXPECT_NE(find_object(made), nullptr);
    EXPECT_NE(find_link(1, made), nullptr);

    edit_command(edit_code::undo);
    EXPECT_EQ(find_link(1, made), nullptr);
    EXPECT_NE(find_object(made), nullptr) << "undoing the Link leaves the Object";
    expect_undo_restores(before);
}

drag_row bend_drag(std::int32_t level, std::int32_t form) {
    drag_row d = link_drag(21, 1, 2);
    d.aux = level;
    d.cur1 = form, d.cur2 = 0, d.cur3 = 0, d.cur4 = 0;
    return d;
}

// Level 13 (binary 1101) sets 0x80, 0x4000, 0x8000 and clears 0x2000, the form drawn last
// replaces the form; level 0 straightens and keeps the curvature bits; a handle released
// before any move leaves the Link as it is.
TEST_F(link_release_test, bend_writes_the_curvature_bits_and_form) {
    link_row l = link_between(1, 2).with_style(1 * 256 + 7);
    l.bits = 0x2001;
    b_.push_back(l);
    const auto before = all_document_records();

    begin_drag(bend_drag(13, 6));
    EXPECT_EQ(finish_link_drags(left()), true);
    EXPECT_EQ(find_link(1, 2)->bits, 0xC081u);
    EXPECT_EQ(find_link(1, 2)->shape_style, 6u * 256 + 7);
    EXPECT_EQ(step_names(), std::vector<std::string>{"Change Link"});

    begin_drag(bend_drag(0, 5));
    EXPECT_EQ(finish_link_drags(left()), true);
    EXPECT_EQ(find_link(1, 2)->bits, 0xC081u);
    EXPECT_EQ(find_link(1, 2)->shape_style, 7u);
    edit_command(edit_code::undo);
    expect_undo_restores(before);

    begin_drag(bend_drag(1, 1));  // the row as the press wrote it
    finish_link_drags(left());
    begin_drag(bend_drag(3, 5));
    EXPECT_EQ(finish_link_drags(left(1)), std::nullopt) << "Shift held";
    end_drag();
    EXPECT_TRUE(same_document(all_document_records(), before));
}

// A control handle moves its point as an offset from its own end; without a control record
// nothing changes.
TEST_F(link_release_test, control_handle_rewrites_its_offsets) {
    b_.push_back(link_between(1, 2).with_style(14 * 256));
    const auto without = all_document_records();
    drag_row d = link_drag(24, 1, 2);
    d.cur3 = 900, d.cur4 = 300;
    begin_drag(d);
    EXPECT_EQ(finish_link_drags(left()), std::nullopt);
    EXPECT_TRUE(same_document(all_document_records(), without));

    bin_.push_back({link_key(1, 2), attach::link_curve, "", 0, 0, le32s({10, 20, -30, -40})});
    const auto before = all_document_records();
    begin_drag(d);
    EXPECT_EQ(finish_link_drags(left()), true);
    EXPECT_EQ(bin_.find(by_key, attachment_key(link_key(1, 2), attach::link_curve))->data, le32s({10, 20, -100, 300}));
    d.sub = 23;
    begin_drag(d);
    EXPECT_EQ(finish_link_drags(left()), true);
    EXPECT_EQ(bin_.find(by_key, attachment_key(link_key(1, 2), attach::link_curve))->data, le32s({900, 300, -100, 300}));
    EXPECT_EQ(step_names(), (std::vector<std::string>{"Change Link", "Change Link"}));
    edit_command(edit_code::undo);
    expect_undo_restores(before);
}

// The first end dropped on Object 3 makes the Link 3 -> 2 with Auto at its new end, the
// second end's position kept, the control record re-keyed; Undo gives back the Link 1 -> 2
// with its record. A duplicate, a Link to itself and a locked level leave it as it was.
TEST_F(link_release_test, link_end_moves_to_the_object_it_is_dropped_on) {
    link_row l = link_between(1, 2).with_style(14 * 256).with_label("L");
    l.end_pos = 0x0506;
    b_.push_back(l);
    b_.push_back(link_between(3, 1));
    bin_.push_back({link_key(1, 2), attach::link_curve, "", 0, 0, le32s({1, 2, 3, 4})});
    const auto before = all_document_records();

    drag_row first = link_drag(15, 1, 2);
    first.cur1 = 10, first.cur2 = 990;
    begin_drag(first);
    EXPECT_EQ(finish_link_drags(left()), true);
    ASSERT_NE(find_link(3, 2), nullptr);
    EXPECT_EQ(find_link(1, 2), nullptr);
    EXPECT_EQ(find_link(3, 2)->end_pos, 0x0500u);
    EXPECT_EQ(find_link(3, 2)->label, "L");
    EXPECT_NE(bin_.find(by_key, attachment_key(link_key(3, 2), attach::link_curve)), nullptr);
    EXPECT_TRUE(is_link_marked(3, 2));
    EXPECT_EQ(step_names(), std::vector<std::string>{"Relocate link"});
    clear_marks();
    expect_undo_restores(before);

    drag_row second = link_drag(16, 1, 2);
    second.cur3 = 15, second.cur4 = 1010;
    begin_drag(second);
    EXPECT_EQ(finish_link_drags(left()), true);
    EXPECT_NE(find_link(1, 3), nullptr);
    EXPECT_EQ(find_link(1, 3)->end_pos, 0x0006u);
    edit_command(edit_code::undo);
    EXPECT_TRUE(same_document(all_document_records(), before));

    clear_marks();
    const std::size_t steps = undoq_.size();
    drag_row onto_itself = link_drag(16, 3, 1);  // 3 -> 1's second end dropped on 3
    onto_itself.start3 = 0, onto_itself.start4 = 0;
    onto_itself.cur3 = 0, onto_itself.cur4 = 1000;
    begin_drag(onto_itself);
    EXPECT_EQ(finish_link_drags(left()), std::nullopt) << "a Link to itself";
    drag_row duplicate = link_drag(15, 1, 2);  // 1 -> 2's first end onto 3, while 3 -> 2 exists
    b_.push_back(link_between(3, 2));
    duplicate.cur1 = 0, duplicate.cur2 = 1000;
    gui::clear_box_log();
    begin_drag(duplicate);
    EXPECT_EQ(finish_link_drags(left()), std::nullopt);
    ASSERT_EQ(gui::box_log().size(), 1u);
    EXPECT_EQ(gui::box_log()[0].text, "A Link already exists");
    b_.erase(b_.last());

    lock_level(get_view_state().level);
    begin_drag(first);
    EXPECT_EQ(finish_link_drags(left()), std::nullopt) << "locked level";
    EXPECT_NE(find_link(1, 2), nullptr);
    EXPECT_EQ(undoq_.size(), steps);
}

drag_row label_drag(time_mark mark) {
    drag_row d;
    d.mode = drag_mode::link_label;
    d.sub = 14;
    d.ref = 1;
    d.ref2 = 2;
    d.anchor_x = 500, d.anchor_y = 500;
    d.mark = mark;
    return d;
}

struct label_case {
    const char* what;
    std::uint32_t pos;
    std::int32_t dx, dy;
    std::uint32_t new_pos;
};

// One cell per 25 units, right for +X and up for +Y, held on the 25 x 25 grid; a stored 0
// is cell 263. Each move is one "Move Label" step.
TEST_F(link_release_test, label_moves_by_whole_cells) {
    const label_case cases[] = {
        {"(+60, -30): two right, one down", 263, 60, -30, 263 + 2 + 25},
        {"(+24, +24): no whole cell", 263, 24, 24, 263},
        {"column 24 stays at 24", 25, 60, 30, 25},
        {"0 reads as 263", 0, -25, 25, 263 - 1 - 25},
    };
    for (const label_case& c : cases) {
        clear_undo_tables();
        b_.clear();
        link_row l = link_between(1, 2);
        l.label_pos_color = c.pos * 65536 + 9;
        b_.push_back(l);
        const auto before = all_document_records();
        begin_drag(label_drag(0));
        EXPECT_EQ(finish_link_drags(left(0, 500 + c.dx, 500 + c.dy)), true) << c.what;
        EXPECT_EQ(find_link(1, 2)->label_pos_color, c.new_pos * 65536 + 9) << c.what;
        EXPECT_EQ(step_names(), std::vector<std::string>{"Move Label"}) << c.what;
        EXPECT_TRUE(marked_link_.empty());
        expect_undo_restores(before);
    }
}

// Released within the click window with |DX x DY| at most 10 the label drag is a click, and
// on a locked file it is always refused; neither changes a row.
TEST_F(link_release_test, quick_or_locked_label_drag_changes_nothing) {
    b_.push_back(link_between(1, 2));
    const auto before = all_document_records();
    begin_drag(label_drag(make_time_mark(50)));
    EXPECT_EQ(finish_link_drags(left(0, 800, 500)), std::nullopt) << "(+300, 0) is a click";
    hooks::shell.is_file_locked = [] { return true; };
    begin_drag(label_drag(0));
    EXPECT_EQ(finish_link_drags(left(0, 800, 800)), std::nullopt);
    EXPECT_TRUE(same_document(all_document_records(), before));
    EXPECT_TRUE(undoq_.empty());
}

}  // namespace
}  // namespace mdr
