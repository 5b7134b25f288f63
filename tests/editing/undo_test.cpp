// The undo queue: the edit bracket's snapshots, step names and captions, the queue limit,
// the redo queue, and Undo and Redo giving back exactly the rows that were there.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "document/derived.h"
#include "document/entities.h"
#include "document/hooks.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/sequence_table.h"
#include "document/slot_fonts.h"
#include "editing/undo/undo.h"
#include "editing/undo/undo_commands.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/settings/settings.h"
#include "shell/state/selection.h"
#include "support/change_probe.h"
#include "support/document_fixture.h"
#include "support/private_settings_folder.h"
#include "support/record_lists.h"
#include "viewport/sequencer_flags.h"

namespace mdr {
namespace {

using testing_support::link_between;
using testing_support::same_records;
using testing_support::object_at;
using testing_support::shape_on;

attachment_row attachment(std::uint32_t key, std::int32_t kind, std::uint8_t byte = 1) {
    return {key, kind, "", 0, 0, {byte}};
}

class undo_test : public testing_support::document_fixture {
protected:
    testing_support::toolbar_probe toolbar_refreshes;

    void SetUp() override {
        document_fixture::SetUp();
        clear_undo_tables();
        reset_menu_state();
        view_inst_.push_back({1});  // the cluster layouts run only while there is a view
    }
    void TearDown() override {
        clear_undo_tables();
        reset_menu_state();
        document_fixture::TearDown();
    }

    // A whole step through the bracket: mark, open, change, close.
    template <class Change>
    void step(const std::string& name, std::vector<std::uint16_t> objects, Change&& change) {
        unmark_all();
        for (std::uint16_t r : objects) mark_object(r);
        edit_command(edit_code::begin_change);
        change();
        record_undo_entry(name);
    }
    static void unmark_all() {
        marked_obj_.clear();
        marked_shape_.clear();
        marked_link_.clear();
        marked_para_.clear();
    }
    static void move_object(std::uint16_t ref, std::int32_t x) {
        auto h = j_.find_first(by_key, ref);
        object_row o = j_[h];
        o.x = x;
        j_.erase(h);
        j_.push_back(o);
    }
    static std::vector<std::string> queue_names(const ordered_table<undo_entry_row>& q) {
        std::vector<std::string> out;
        for (const undo_entry_row& e : q) out.push_back(e.name);
        return out;
    }
    static std::vector<std::int32_t> object_xs() {
        std::vector<std::int32_t> out;
        for (const object_row& o : j_) out.push_back(o.x);
        return out;
    }
};

// ---------------------------------------------------------------- [SECTION] The bracket

TEST_F(undo_test, snapshot_takes_every_attachment_of_its_owner_by_kind) {
    // Object 5 and Shape 5 share a number: the Shape's point list must not pass for the
    // Object's, and the Object's cluster code must not hide behind its picture.
    j_.push_back(object_at(5, 1, 0, 0));
    s_.push_back(shape_on(5, 26, 1, {0, 100, 100, 0}));
    b_.push_back(link_between(5, 6));
    bin_.push_back(attachment(5, attach::polygon));
    bin_.push_back(attachment(5, attach::picture));
    bin_.push_back(attachment(5, attach::cluster));
    bin_.push_back(attachment(link_key(5, 6), attach::link_curve));
    s_.push_back(shape_on(0, 0, 1));
    p_.push_back({201, 7});

    mark_object(5);
    mark_shape(0);  // the marked region
    mark_shape(5);
    mark_link(5, 6);
    marked_para_.push_back({201});
    marked_para_.push_back({999});  // no stored row: reads as its default, adds nothing
    edit_command(edit_code::begin_change);

    std::vector<document_record> expected = {
        make_record<record_table::j>(object_row(object_at(5, 1, 0, 0))),
        make_record<record_table::bin>(attachment(5, attach::picture)),
        make_record<record_table::bin>(attachment(5, attach::cluster)),
        make_record<record_table::s>(shape_row(shape_on(5, 26, 1, {0, 100, 100, 0}))),
        make_record<record_table::bin>(attachment(5, attach::polygon)),
        make_record<record_table::b>(link_row(link_between(5, 6))),
        make_record<record_table::bin>(attachment(link_key(5, 6), attach::link_curve)),
        make_record<record_table::p>(num_param_row{201, 7}),
    };
    std::vector<document_record> got = records_of(before_);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(records_equal(got[i], expected[i])) << i;
    EXPECT_TRUE(after_.empty());
    EXPECT_TRUE(is_change_open());
}

TEST_F(undo_test, undo_of_a_shape_move_takes_its_points_back) {
    s_.push_back(shape_on(3, 26, 1, {0, 100, 100, 0}));
    bin_.push_back(attachment(3, attach::polygon, 1));
    auto before = all_document_records();
    unmark_all();
    mark_shape(3);
    edit_command(edit_code::begin_change);
    s_.replace(s_.first(), shape_on(3, 26, 1, {50, 150, 150, 50}));
    bin_.replace(bin_.first(), attachment(3, attach::polygon, 2));
    record_undo_entry("Move Shape");

    edit_command(edit_code::undo);
    EXPECT_TRUE(same_records(all_document_records(), before));
    edit_command(edit_code::redo);
    EXPECT_EQ(bin_[bin_.first()].data, binary{2});
    EXPECT_EQ(bin_.size(), 1u);
}

TEST_F(undo_test, edit_commands_mark_the_document_changed_except_copy) {
    EXPECT_TRUE(edit_command(edit_code::undo));  // empty queue: still a change mark
    EXPECT_EQ(modified, 1);
    modified = 0;
    EXPECT_TRUE(edit_command(edit_code::redo));
    EXPECT_EQ(modified, 1);
    modified = 0;
    edit_command(edit_code::copy);
    EXPECT_EQ(modified, 0);
    constexpr int no_such_code = 6;
    EXPECT_FALSE(edit_command(no_such_code));
    EXPECT_EQ(modified, 1);
    EXPECT_TRUE(undoq_.empty());
    EXPECT_TRUE(last_do_.empty());
}

TEST_F(undo_test, an_empty_step_is_pushed_and_empties_redo) {
    j_.push_back(object_at(1, 1, 0, 0));
    step("Move Object", {1}, [] { move_object(1, 10); });
    edit_command(edit_code::undo);
    ASSERT_EQ(redoq_.size(), 1u);
    step("Align", {}, [] {});
    EXPECT_TRUE(redoq_.empty());
    ASSERT_EQ(undoq_.size(), 1u);
    const undo_entry_row& e = undoq_[undoq_.first()];
    EXPECT_EQ(e.kind, undo_kind::named_step);
    EXPECT_EQ(e.name, "Align");
    EXPECT_TRUE(before_.empty());
    EXPECT_TRUE(after_.empty());
}

// ---------------------------------------------------------------- [SECTION] Open changes

TEST_F(undo_test, a_change_left_open_becomes_its_own_step) {
    // A new Object waits in its text box while another change opens and closes.
    j_.push_back(object_at(1, 1, 0, 0));
    j_.push_back(object_at(2, 1, 0, 0));
    mark_object(1);
    edit_command(edit_code::begin_change);
    move_object(1, 10);
    // The marks changed meanwhile: the open change still takes Object 1's new row.
    step("Move Object", {2}, [] { move_object(2, 20); });
    record_undo_entry("Create Object");  // the text box closes late: nothing is mixed in

    EXPECT_EQ(queue_names(undoq_), (std::vector<std::string>{"Move Object", "Change"}));
    edit_command(edit_code::undo);
    edit_command(edit_code::undo);
    std::vector<std::int32_t> xs = object_xs();
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<std::int32_t>{0, 0}));
    EXPECT_EQ(j_.size(), 2u);
}

TEST_F(undo_test, undo_closes_an_open_change_first_and_undoes_it) {
    j_.push_back(object_at(1, 1, 0, 0));
    mark_object(1);
    edit_command(edit_code::begin_change);
    move_object(1, 10);
    edit_command(edit_code::undo);
    EXPECT_EQ(object_xs(), (std::vector<std::int32_t>{0}));
    EXPECT_EQ(queue_names(redoq_), (std::vector<std::string>{"Change"}));
    EXPECT_FALSE(is_change_open());
}

// Undo and Redo give the rows back through the table, so the ID index follows them: a
// renamed Object is found by its old ID after Undo and by its new one after Redo.
TEST_F(undo_test, undo_and_redo_keep_the_id_index) {
    j_.push_back(object_at(1, 1, 0, 0).with_id("Old"));
    j_.push_back(object_at(2, 1, 0, 0).with_id("Other"));
    step("Change ID", {1}, [] {
        auto h = j_.find_first(by_key, 1);
        j_.update(h, [](object_row& o) { o.id = "New"; });
    });
    ASSERT_NE(find_object_by_id("New"), nullptr);
    edit_command(edit_code::undo);
    ASSERT_NE(find_object_by_id("Old"), nullptr);
    EXPECT_EQ(find_object_by_id("Old")->ref, 1);
    EXPECT_EQ(find_object_by_id("New"), nullptr);
    edit_command(edit_code::redo);
    EXPECT_EQ(find_object_by_id("Old"), nullptr);
    ASSERT_NE(find_object_by_id("New"), nullptr);
    EXPECT_EQ(find_object_by_id("New")->ref, 1);
}

// The scoped step records under its name at scope end, or once at close(); one left by an
// exception stays open, to be recorded unnamed by the next command, as a bare bracket is.
TEST_F(undo_test, an_undo_step_closes_itself_once_and_stays_open_through_an_exception) {
    j_.push_back(object_at(1, 1, 0, 0));
    mark_object(1);
    {
        undo_step step("Move Object");
        EXPECT_TRUE(is_change_open());
        move_object(1, 10);
    }
    EXPECT_FALSE(is_change_open());
    {
        undo_step step("Align");
        move_object(1, 20);
        step.close();
        EXPECT_FALSE(is_change_open());
        move_object(1, 30);  // after the close: in no step
    }
    EXPECT_EQ(queue_names(undoq_), (std::vector<std::string>{"Align", "Move Object"}));
    const std::vector<std::int32_t> after_align = {30};
    EXPECT_EQ(object_xs(), after_align);

    try {
        undo_step step("Resize");
        move_object(1, 40);
        throw std::runtime_error("refused");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(is_change_open());
    edit_command(edit_code::undo);
    EXPECT_EQ(queue_names(redoq_), (std::vector<std::string>{"Change"}));
    EXPECT_EQ(object_xs(), after_align);
}

// ---------------------------------------------------------------- [SECTION] Names, captions, queues

TEST_F(undo_test, captions_name_the_newest_step_of_each_queue) {
    EXPECT_EQ(undo_menu_caption(false), std::nullopt);
    EXPECT_EQ(undo_menu_caption(true), std::nullopt);

    j_.push_back(object_at(1, 1, 0, 0));
    step("Create Link", {}, [] {});
    step("Move Object", {1}, [] { move_object(1, 10); });
    EXPECT_EQ(undo_menu_caption(false), "Undo Move Object\tCtr+Z");
    EXPECT_EQ(get_undo_redo_name(9), "Move Object");
    EXPECT_EQ(undo_menu_caption(true), std::nullopt);

    // A laid-out cluster brings the shown sequence up to date: a stale row going shows the layout ran.
    set_show_seqno(1);
    const auto stale_row_went = [] {
        const bool went = obj_seq_.find_first_if([](const sequence_row& r) { return r.text == "stale"; }) ==
                          decltype(obj_seq_)::npos;
        obj_seq_.push_front({9, 1, 0, " 1 ", "stale"});
        return went;
    };
    (void)stale_row_went();
    toolbar_refreshes = 0;
    undo_menu_command();
    EXPECT_EQ(toolbar_refreshes, 1);
    EXPECT_EQ(undo_menu_caption(false), "Undo Create Link\tCtr+Z");
    EXPECT_EQ(undo_menu_caption(true), "Redo Move Object\tAlt+R");
    EXPECT_EQ(get_undo_redo_name(10), "Move Object");
    // Undo and Redo of "Move Object" lay the clusters out again.
    EXPECT_TRUE(stale_row_went());

    redo_menu_command();
    EXPECT_EQ(undo_menu_caption(true), std::nullopt);
    EXPECT_TRUE(stale_row_went());
    set_show_seqno(0);
}

TEST_F(undo_test, the_queue_keeps_the_limit_of_max_undo_steps) {
    testing_support::private_settings_folder settings("undo_limit");
    struct limit_case {
        int pref;
        std::size_t limit;
    };
    for (limit_case c : {limit_case{0, 10}, {1, 20}, {9, 100}, {-3, 10}, {42, 100}}) {
        regi_set_int("Pref", 7, c.pref);
        EXPECT_EQ(undo_queue_limit(), c.limit) << c.pref;
    }

    regi_set_int("Pref", 7, 1);
    for (int i = 0; i < 21; ++i) step("Step " + std::to_string(i), {}, [] {});
    std::vector<std::string> names = queue_names(undoq_);
    ASSERT_EQ(names.size(), 20u);
    EXPECT_EQ(names.front(), "Step 20");
    EXPECT_EQ(names.back(), "Step 1");  // only the oldest went; the others keep their order

    // Undo and Redo never trim.
    edit_command(edit_code::undo);
    edit_command(edit_code::redo);
    EXPECT_EQ(queue_names(undoq_), names);

    // A lowered limit drops one entry per push, so the queue shrinks only as Undo takes.
    regi_set_int("Pref", 7, 9);
    for (int i = 0; i < 80; ++i) step("More", {}, [] {});
    ASSERT_EQ(undoq_.size(), 100u);
    regi_set_int("Pref", 7, 0);
    step("Last", {}, [] {});
    EXPECT_EQ(undoq_.size(), 100u);
}

TEST_F(undo_test, opening_a_document_forgets_both_queues) {
    j_.push_back(object_at(1, 1, 0, 0));
    step("Move Object", {1}, [] { move_object(1, 10); });
    step("Move Object", {1}, [] { move_object(1, 20); });
    edit_command(edit_code::undo);
    clear_undo_history();
    EXPECT_TRUE(undoq_.empty());
    EXPECT_TRUE(redoq_.empty());
    EXPECT_TRUE(last_do_.empty());
    edit_command(edit_code::undo);
    EXPECT_EQ(object_xs(), (std::vector<std::int32_t>{10}));
    EXPECT_EQ(undo_menu_caption(false), std::nullopt);
}

// ---------------------------------------------------------------- [SECTION] Undo and Redo

TEST_F(undo_test, undo_puts_rows_back_where_they_stood_and_redo_where_the_step_left_them) {
    for (std::uint16_t r : {1, 2, 3, 4, 5}) j_.push_back(object_at(r, 1, r, 0));
    // A Delete of 2 and 4 as the delete command pushes it, and a record that never stood
    // in the table, which goes to the front.
    begin_new_entry();
    for (std::uint16_t r : {4, 2}) before_.push_back(take_placed<record_table::j>(j_, j_.find_first(by_key, r)));
    list_to_before(std::vector<document_record>{make_record<record_table::j>(object_at(9, 1, 9, 0))});
    push_loaded_entry(undo_kind::delete_marked, "Delete");
    EXPECT_EQ(refs_of(j_), (std::vector<std::uint16_t>{1, 3, 5}));

    edit_command(edit_code::undo);
    EXPECT_EQ(refs_of(j_), (std::vector<std::uint16_t>{9, 1, 2, 3, 4, 5}));
    edit_command(edit_code::redo);
    EXPECT_EQ(refs_of(j_), (std::vector<std::uint16_t>{1, 3, 5}));
    edit_command(edit_code::undo);
    j_.erase(j_.first());

    // A step that moves rows to the end, as changing an Object's row does.
    step("Move Object", {4, 1}, [] {
        move_object(4, 40);
        move_object(1, 10);
    });
    EXPECT_TRUE(redoq_.empty());
    EXPECT_EQ(refs_of(j_), (std::vector<std::uint16_t>{2, 3, 5, 4, 1}));
    edit_command(edit_code::undo);
    EXPECT_EQ(refs_of(j_), (std::vector<std::uint16_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(object_xs(), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
    // Rows added meanwhile stay behind the ones Redo puts back.
    j_.push_back(object_at(6, 1, 6, 0));
    edit_command(edit_code::redo);
    EXPECT_EQ(refs_of(j_), (std::vector<std::uint16_t>{2, 3, 5, 4, 1, 6}));
    EXPECT_EQ(object_xs(), (std::vector<std::int32_t>{2, 3, 5, 40, 10, 6}));
}

TEST_F(undo_test, change_para_undone_removes_or_restores_the_row) {
    change_para(para::snap_objects, 5);  // no row before
    change_para(para::snap_objects, 9);
    edit_command(edit_code::undo);
    EXPECT_EQ(p_.find(by_key, code_key(201))->value, 5);
    edit_command(edit_code::undo);
    EXPECT_EQ(p_.find(by_key, code_key(201)), nullptr);
    edit_command(edit_code::redo);
    edit_command(edit_code::redo);
    EXPECT_EQ(p_.find(by_key, code_key(201))->value, 9);
    EXPECT_EQ(p_.size(), 1u);
}

TEST_F(undo_test, a_marked_group_is_taken_whole_and_undo_gives_back_every_member) {
    s_.push_back(shape_on(5, 1, 1, {0, 10, 10, 0}));
    s_.push_back(shape_on(6, 1, 1, {50, 60, 60, 50}));
    s_.push_back(shape_on(5, 2, 1, {20, 30, 30, 20}));  // the group's second member
    const auto before = all_document_records();
    unmark_all();
    mark_shape(5);
    edit_command(edit_code::begin_change);
    for (auto h = s_.find_first(by_key, 5); h != shape_table::npos; h = s_.next_same(by_key, h))
        s_.update(h, [](shape_row& r) { r.left += 100, r.right += 100; });
    record_undo_entry("Move Shape");

    edit_command(edit_code::undo);
    EXPECT_TRUE(same_records(all_document_records(), before));
    edit_command(edit_code::redo);
    for (const shape_row& r : s_) EXPECT_EQ(r.left >= 100, r.ref == 5) << r.kind;
}

TEST_F(undo_test, redo_with_an_empty_queue_changes_nothing) {
    j_.push_back(object_at(1, 1, 0, 0));
    step("Move Object", {1}, [] { move_object(1, 10); });
    auto doc = all_document_records();
    std::size_t before = before_.size(), after = after_.size();
    edit_command(edit_code::redo);
    EXPECT_TRUE(same_records(all_document_records(), doc));
    EXPECT_EQ(before_.size(), before);
    EXPECT_EQ(after_.size(), after);
    EXPECT_EQ(queue_names(undoq_), (std::vector<std::string>{"Move Object"}));
    EXPECT_EQ(last_do_[last_do_.first()].name, "Move Object");
}

// Fills one row of each of the eleven tables, distinct from the other calls' rows.
void add_one_of_each(std::uint16_t n) {
    b_.push_back(link_between(n, n + 1));
    j_.push_back(object_at(n, 1, n, n));
    s_.push_back(shape_on(n, 1, 1, {n, n, n, n}));
    p_.push_back({1000 + n, n});
    q_.push_back({2000 + n, "q" + std::to_string(n)});
    f_.push_back({n, "f"});
    x_.push_back({16, 1, 0, 0, {n, n}});
    xy_.push_back({16, 1, n, n, 0});
    bin_.push_back(attachment(n, attach::cluster));
    c_.push_back({n, 3});
    drop_text_.push_back({n, "d"});
}

TEST_F(undo_test, undo_all_gives_back_the_original_rows_of_all_eleven_tables) {
    add_one_of_each(1);
    add_one_of_each(2);
    add_one_of_each(3);
    const auto original = all_document_records();
    std::vector<std::vector<document_record>> states{original};

    // Named steps on Objects with attachments, Shapes, Links and parameters.
    unmark_all();
    mark_object(1);
    mark_shape(2);
    mark_link(3, 4);
    marked_para_.push_back({1001});
    edit_command(edit_code::begin_change);
    move_object(1, 99);
    bin_.erase(bin_.find_first(by_key, attachment_key(1, attach::cluster)));
    bin_.push_back(attachment(1, attach::picture));
    s_.replace(s_.find_first(by_key, 2), shape_on(2, 1, 1, {7, 7, 7, 7}));
    b_.replace(b_.find_first(by_key, link_key(3, 4)), link_between(3, 4).with_label("new"));
    p_.replace(p_.find_first(by_key, code_key(1001)), {1001, -1});
    record_undo_entry("Change");
    states.push_back(all_document_records());

    // A Delete of one row of each table, as the delete command moves them into before_.
    begin_new_entry();
    std::vector<record_row> removed;
    for (const record_row& r : all_placed_records()) {
        bool of_three = std::visit([](const auto& row) {
            if constexpr (requires { row.ref; }) return row.ref == 3;
            else if constexpr (requires { row.ref1; }) return row.ref1 == 3;
            else if constexpr (requires { row.code; }) return row.code % 1000 == 3;
            else if constexpr (requires { row.key; }) return row.key == 3;
            else if constexpr (requires { row.coords; }) return row.coords.front() == 3;
            else return row.x == 3;
        }, r.record);
        if (of_three) removed.push_back(r);
    }
    ASSERT_EQ(removed.size(), 11u);
    for (const record_row& r : removed) remove_equal_rows(r.record);
    list_to_before(std::move(removed));
    push_loaded_entry(undo_kind::delete_marked, "Delete");
    states.push_back(all_document_records());

    // A Paste adding one row of each table.
    begin_new_entry();
    auto without = all_document_records();
    add_one_of_each(7);
    std::vector<record_row> added;
    for (const record_row& r : all_placed_records())
        if (std::none_of(without.begin(), without.end(), [&](const document_record& o) { return records_equal(r.record, o); }))
            added.push_back(r);
    ASSERT_EQ(added.size(), 11u);
    list_to_after(std::move(added));
    push_loaded_entry(undo_kind::paste, "Paste");
    states.push_back(all_document_records());

    // A Clear of everything.
    begin_new_entry();
    list_to_before(all_placed_records());
    clear_document_tables();
    push_loaded_entry(undo_kind::clear, "Clear");
    states.push_back(all_document_records());

    // Row for row: each table back in its old order, as a saved file would show.
    for (std::size_t i = states.size() - 1; i > 0; --i) {
        edit_command(edit_code::undo);
        EXPECT_TRUE(same_records(all_document_records(), states[i - 1])) << "after undo back to state " << i - 1;
    }
    EXPECT_TRUE(same_records(all_document_records(), original));
    EXPECT_TRUE(undoq_.empty());
    EXPECT_TRUE(last_do_.empty());
    EXPECT_EQ(queue_names(redoq_), (std::vector<std::string>{"Change", "Delete", "Paste", "Clear"}));

    for (std::size_t i = 1; i < states.size(); ++i) {
        edit_command(edit_code::redo);
        EXPECT_TRUE(same_records(all_document_records(), states[i])) << "after redo to state " << i;
    }
}

// A step that changed a display parameter (Show X,Y Coord) must bring its check mark back
// on Undo and forward again on Redo.
TEST_F(undo_test, undo_and_redo_of_a_named_step_bring_the_view_checks_along) {
    p_.push_back({para::show_coordinates, 0});
    unmark_all();
    marked_para_.push_back({para::show_coordinates});
    edit_command(edit_code::begin_change);
    p_.replace(p_.find_first(by_key, code_key(para::show_coordinates)), {para::show_coordinates, 1});
    record_undo_entry("Change Para");
    set_menu_check(menu_tag::show_coordinates, 1);
    edit_command(edit_code::undo);
    EXPECT_EQ(get_para(para::show_coordinates), 0);
    EXPECT_FALSE(is_menu_checked(menu_tag::show_coordinates));
    edit_command(edit_code::redo);
    EXPECT_EQ(get_para(para::show_coordinates), 1);
    EXPECT_TRUE(is_menu_checked(menu_tag::show_coordinates));
}

// A step that carried the level range along puts its parameters back itself; the status
// window's range must show them all the same.
TEST_F(undo_test, undo_of_a_level_move_shows_the_level_range_it_put_back) {
    int range_shown = 0;
    hooks::shell.refresh_level_status = [&range_shown] { ++range_shown; };
    j_.push_back(object_at(1, 3, 0, 0));
    p_.push_back({para::lowest_level, 1});
    p_.push_back({para::highest_level, 3});
    unmark_all();
    mark_object(1);
    marked_para_.push_back({para::lowest_level});
    marked_para_.push_back({para::highest_level});
    edit_command(edit_code::begin_change);
    j_.replace(j_.find_first(by_key, std::uint16_t{1}), object_at(1, 5, 0, 0));
    p_.replace(p_.find_first(by_key, code_key(para::highest_level)), {para::highest_level, 5});
    record_undo_entry("Move Levels Up");
    range_shown = 0;
    edit_command(edit_code::undo);
    EXPECT_EQ(get_para(para::highest_level), 3);
    EXPECT_GE(range_shown, 1);
}

TEST_F(undo_test, undo_and_redo_of_clear_rebuild_fonts_and_view_checks) {
    p_.push_back({1000, 1});
    begin_new_entry();
    list_to_before(all_document_records());
    clear_document_tables();
    push_loaded_entry(undo_kind::clear, "Clear");
    logfont_.clear();

    // The checks follow the parameters put back or taken away: none shows coordinates.
    set_menu_check(menu_tag::show_coordinates, 1);
    edit_command(edit_code::undo);
    EXPECT_EQ(p_.size(), 1u);
    EXPECT_FALSE(is_menu_checked(menu_tag::show_coordinates));
    EXPECT_FALSE(logfont_.empty());
    logfont_.clear();
    set_menu_check(menu_tag::show_coordinates, 1);
    edit_command(edit_code::redo);
    EXPECT_TRUE(p_.empty());
    EXPECT_FALSE(is_menu_checked(menu_tag::show_coordinates));
    EXPECT_FALSE(logfont_.empty());
}

}  // namespace
}  // namespace mdr
