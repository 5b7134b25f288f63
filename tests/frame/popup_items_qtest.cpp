// Picking popup items: the main-menu commands some stand for, the context the pick runs in
// and consumes, stale records and deleted entities, list popups numbered last caption first,
// and the entity items that edit the document, each undone as one step.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "document/entities.h"
#include "document/entity_codes.h"
#include "document/geometry_records.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/pictures.h"
#include "document/points.h"
#include "editing/popups/entity_popup_items.h"
#include "editing/popups/entity_popup_menus.h"
#include "editing/popups/object_popup_items.h"
#include "editing/undo/undo_commands.h"
#include "frame/frame.h"
#include "frame/popup_dispatch.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/clipboard_text.h"
#include "platform/gui/menus.h"
#include "platform/gui/windows.h"
#include "render/object_action_hooks.h"
#include "shell/commands/menu_tags.h"
#include "shell/commands/popup_menus.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"
#include "support/edit_fixture.h"
#include "support/private_settings_folder.h"

namespace mdr {
namespace {

using testing_support::link_between;
using testing_support::object_at;
using testing_support::shape_on;


// The tests pick items in two ways: through a real frame window, whose menu events go on to
// run_popup_item as after a user's pick, or directly through do_popup_command with the refs as
// arguments. The first way depends on the record in popup_menu_inst_, the second needs none.
// Results are read from the document tables, the step names and the clipboard.
class popup_items_test : public testing_support::edit_fixture {
protected:
    testing_support::private_settings_folder settings{"popup_items"};
    window_id frame = no_window;
    std::vector<int> commands;  // every menu command the frame received, in order

    void SetUp() override {
        edit_fixture::SetUp();
        gui::window_spec desc;
        desc.kind = gui::window_kind::frame;
        desc.rect = {0, 0, 400, 300};
        // The handler holds a pointer to the fixture, so the window must not outlive it; TearDown
        // destroys the frame for that reason.
        desc.on_event = [this](window_id, const gui::event& e) -> gui::result {
            if (e.kind != gui::event_kind::menu) return std::nullopt;
            // Noted before the item runs, so the list shows what arrived even when the item fails.
            commands.push_back(e.tag);
            run_popup_item(e.tag);
            return 0;
        };
        frame = gui::create_window(desc);
        // The frame is entered as the main window, so that a popup's pick has a window to go to.
        main_inst_.push_back({frame});
        register_popup_commands();
    }
    // The rules go first: they hold references to locals of the test body, which no longer exist
    // here, and events are still processed below. The base is torn down last, after the frame is
    // gone.
    void TearDown() override {
        clear_command_rules();
        if (gui::is_window(frame)) gui::destroy_window(frame);
        gui::process_pending_events();
        edit_fixture::TearDown();
    }
    static std::int32_t style_of(std::uint16_t ref) { return static_cast<std::int32_t>(get_object(ref)->style); }
    // Packs the values as 32-bit little-endian numbers, the layout of the curve and polygon
    // records. The variable at counts values and not bytes, hence the factor 4: {5, 6} gives 8
    // bytes.
    static binary ints(std::initializer_list<std::int32_t> values) {
        binary b(values.size() * 4);
        std::size_t at = 0;
        for (std::int32_t v : values) write_le32(b, (at++) * 4, v);
        return b;
    }
    // The reverse of ints; a rest shorter than four bytes at the end is ignored.
    static std::vector<std::int32_t> ints_of(const binary& b) {
        std::vector<std::int32_t> out;
        for (std::size_t at = 0; at + 4 <= b.size(); at += 4) out.push_back(read_le32(b, at));
        return out;
    }
};

// A popup item that stands for a main-menu command runs that command's row in the frame's
// table, not a second trip through the frame's window.
TEST_F(popup_items_test, picks_run_as_main_commands_or_in_their_context) {
    std::vector<int> rows_run;
    for (int tag : {menu_tag::fit_window, menu_tag::close_all})
        add_command_rule(tag, [&rows_run, tag](int) {
            rows_run.push_back(tag);
            return true;
        });
    EXPECT_FALSE(run_popup_item(menu_tag::background_fit_window)) << "no popup recorded";

    // The choice is set before the popup is shown, and the resulting menu event reaches the frame
    // only once the pending events are processed.
    gui::script_popup_choice(menu_tag::background_fit_window);
    show_entity_popup_menu(menu_tag::background_popup, 0, 0, 100, 100);
    gui::process_pending_events();
    // The frame saw the popup's own tag and nothing else, while fit_window appears among the rows
    // that ran.
    EXPECT_EQ(commands, (std::vector<int>{menu_tag::background_fit_window}));
    EXPECT_EQ(rows_run, (std::vector<int>{menu_tag::fit_window}));
    EXPECT_TRUE(popup_menu_inst_.empty());

    // The record is entered by hand here, so the item runs without a popup or an event;
    // exit_slideshow ends in the close_all row.
    popup_menu_inst_.push_back({menu_tag::slideshow_popup, 0, 0, {}});
    EXPECT_TRUE(run_popup_item(menu_tag::exit_slideshow));
    EXPECT_EQ(rows_run, (std::vector<int>{menu_tag::fit_window, menu_tag::close_all}));
    EXPECT_TRUE(popup_menu_inst_.empty());
}

// An item of another popup than the one recorded fails and leaves the record; an item for
// an Object deleted since the showing consumes the record and changes nothing.
TEST_F(popup_items_test, stale_records_fail_and_deleted_entities_do_nothing) {
    j_.push_back(object_at(1, 3, 0, 0));
    popup_menu_inst_.push_back({menu_tag::object_popup, 1, 0, {}});
    // The record is of the Object popup. These three items belong elsewhere: to a list popup, to
    // the background and to a Link.
    for (int item : {menu_tag::more_shapes_list + 3, menu_tag::background_fit_window, menu_tag::reverse_link})
        EXPECT_FALSE(run_popup_item(item)) << item;
    EXPECT_EQ(popup_menu_inst_.size(), 1u);
    EXPECT_TRUE(commands.empty());

    popup_menu_inst_.clear();
    // No Object has ref 77. The popup kind does match the item, so the call returns true and uses
    // up the record, although there is nothing to move.
    popup_menu_inst_.push_back({menu_tag::object_popup, 77, 0, {}});
    EXPECT_TRUE(run_popup_item(menu_tag::object_down_level));
    EXPECT_TRUE(popup_menu_inst_.empty());
    EXPECT_EQ(get_object(1)->level, 3);
    EXPECT_TRUE(step_names().empty());

    popup_menu_inst_.push_back({menu_tag::link_popup, 1, 2, {}});
    EXPECT_TRUE(run_popup_item(menu_tag::reverse_link));  // no such Link
    EXPECT_TRUE(b_.empty());
}

// A list popup shows its captions last first and numbers them from its first id, so the
// first caption gets the highest id; an action's extension is the caption picked.
TEST_F(popup_items_test, list_popups_number_the_captions_last_first) {
    gui::script_popup_choice(0);  // dismissed: the record stays
    // Reversed, the captions are numbered C +0, the empty one +1, B +2 and A +3. An empty caption
    // takes a number too, so ids and positions stay in step.
    show_list_popup_menu(0, 0, {}, {}, {"A", "B", "", "C"}, menu_tag::more_shapes_list);
    ASSERT_EQ(popup_menu_inst_.size(), 1u);
    const popup_row shown = popup_menu_inst_[popup_menu_inst_.first()];
    EXPECT_EQ(shown.menu_id, menu_tag::more_shapes_list);
    EXPECT_EQ(shown.texts, (std::vector<std::string>{"C", "", "B", "A"}));

    std::vector<std::string> runs;
    // Takes the place of the real action and notes its code, ref and extension, so the test sees
    // what was asked for without running it.
    hooks::object_actions.run_object_action = [&runs](int code, std::uint16_t ref, const std::string& ext) {
        runs.push_back(std::to_string(code) + " " + std::to_string(ref) + " " + ext);
    };
    // With four captions the id + 3 is the first one, "A", so action 39 has to run for Object 5
    // with "A" as its extension.
    gui::script_popup_choice(menu_tag::action_list + 3);
    show_list_popup_menu(5, 39, {}, {}, {"A", "B", "", "C"}, menu_tag::action_list);
    gui::process_pending_events();
    EXPECT_EQ(runs, (std::vector<std::string>{"39 5 A"}));
    EXPECT_TRUE(popup_menu_inst_.empty());
}

TEST_F(popup_items_test, blink_toggles_its_style_bit_without_a_step) {
    // The Object starts with 0x4000, the underline bit, to show that blink changes only its own
    // bit: 0x4000 | 0x8000 = 0xC000.
    j_.push_back(object_at(1, 1, 0, 0).with_style(0x4000));
    do_popup_command(menu_tag::blink, 1, 0, {});
    EXPECT_EQ(style_of(1), 0x4000 | 0x8000);
    popup_states s;
    ASSERT_TRUE(entity_popup_states(menu_tag::object_popup, 1, 0, s));
    EXPECT_EQ(s.checked, (std::vector<std::string>{"Blink", "Underline"}));
    do_popup_command(menu_tag::blink, 1, 0, {});
    EXPECT_EQ(style_of(1), 0x4000);
    // Two toggles and still no step, so the second toggle is what takes blink back, not Undo.
    EXPECT_TRUE(step_names().empty());
}

TEST_F(popup_items_test, level_moves_are_one_undo_step_and_stop_at_the_outer_levels) {
    // One Object in the middle of the range and one at each end, 250 and -250, where a further
    // move outwards has to do nothing.
    j_.push_back(object_at(1, 3, 0, 0));
    j_.push_back(object_at(2, 250, 0, 0));
    j_.push_back(object_at(3, -250, 0, 0));
    do_popup_command(menu_tag::object_down_level, 1, 0, {});
    EXPECT_EQ(get_object(1)->level, 4);
    EXPECT_EQ(step_names(), (std::vector<std::string>{"Lev Down/Up"}));
    // The move leaves no mark behind on the Object it worked on.
    EXPECT_TRUE(marked_obj_.empty());
    undo_menu_command();
    EXPECT_EQ(get_object(1)->level, 3);

    // The used range follows the Objects back, so the level tabs count the right levels.
    j_.clear();
    j_.push_back(object_at(1, 1, 0, 0));
    // Sets the starting range from the single Object on level 1. The move then raises the highest
    // level to 2, and Undo has to lower it to 1 together with the Object.
    update_level_range();
    do_popup_command(menu_tag::object_down_level, 1, 0, {});
    EXPECT_EQ(get_para(para::highest_level), 2);
    undo_menu_command();
    EXPECT_EQ(get_para(para::highest_level), 1);
    j_.clear();
    j_.push_back(object_at(1, 3, 0, 0));
    j_.push_back(object_at(2, 250, 0, 0));
    j_.push_back(object_at(3, -250, 0, 0));

    // Down adds one and up subtracts one, so these calls would give 251 and -251 if the ends did
    // not hold.
    do_popup_command(menu_tag::object_down_level, 2, 0, {});
    do_popup_command(menu_tag::object_up_level, 3, 0, {});
    EXPECT_EQ(get_object(2)->level, 250);
    EXPECT_EQ(get_object(3)->level, -250);

    // Object 1 is on level 3 again, so its own level is the locked one.
    lock_level(3);
    // Earlier moves may have left steps, so the list is compared with itself before and after
    // instead of with an empty one.
    const std::vector<std::string> steps = step_names();
    do_popup_command(menu_tag::object_up_level, 1, 0, {});
    EXPECT_EQ(get_object(1)->level, 3);
    EXPECT_EQ(step_names(), steps) << "a refused move records no step";
}

TEST_F(popup_items_test, reverse_swaps_ends_end_positions_and_the_curve_record) {
    j_.push_back(object_at(4, 1, 0, 0));
    j_.push_back(object_at(7, 1, 500, 0));
    link_row curved = link_between(4, 7).with_style(14 * 256).with_label("L");
    // Each end has its own byte, 2 in the low one and 3 in the high one. Reversing exchanges them:
    // 0x0302 becomes 0x0203.
    curved.end_pos = 0x0302;
    b_.push_back(curved);
    // Two pairs and an extra number. The pairs (10, 11) and (20, 21) change places, while the 99
    // after them stays where it is.
    set_binary_record({link_key(4, 7), attach::link_curve, "c", 1, 2, ints({10, 11, 20, 21, 99})});

    do_popup_command(menu_tag::reverse_link, 4, 7, {});
    // The key of a Link is made from its two refs, so reversing moves it to another key: the old
    // one must be gone and the new one found.
    ASSERT_FALSE(find_link(4, 7));
    const link_row* l = find_link(7, 4);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->end_pos, 0x0203u);
    EXPECT_EQ(l->label, "L");
    EXPECT_EQ(l->shape_style, 14u * 256);
    EXPECT_EQ(marked_link_.size(), 1u);
    EXPECT_TRUE(marked_link_.find(by_key, link_key(7, 4)));
    EXPECT_EQ(step_names(), (std::vector<std::string>{"Reverse Link"}));
    // The curve record is stored under the Link's key and has to move along, or the reversed Link
    // would lose its curve.
    EXPECT_FALSE(bin_.find(by_key, attachment_key(link_key(4, 7), attach::link_curve)));
    const attachment_row* moved = bin_.find(by_key, attachment_key(link_key(7, 4), attach::link_curve));
    ASSERT_TRUE(moved);
    EXPECT_EQ(ints_of(moved->data), (std::vector<std::int32_t>{20, 21, 10, 11, 99}));
    EXPECT_EQ(moved->name, "c");

    // One Undo restores the Link and its curve record together, with ends and pairs in the first
    // order.
    undo_menu_command();
    ASSERT_TRUE(find_link(4, 7));
    EXPECT_FALSE(find_link(7, 4));
    EXPECT_EQ(find_link(4, 7)->end_pos, 0x0302u);
    const attachment_row* back = bin_.find(by_key, attachment_key(link_key(4, 7), attach::link_curve));
    ASSERT_TRUE(back);
    EXPECT_EQ(ints_of(back->data), (std::vector<std::int32_t>{10, 11, 20, 21, 99}));
}

// Reversing onto a Link that exists would put two Links on one key: nothing changes. A
// curve record too short for two pairs moves with the Link as it is.
TEST_F(popup_items_test, reverse_keeps_a_link_whose_reverse_exists_and_moves_short_records_as_they_are) {
    j_.push_back(object_at(4, 1, 0, 0));
    j_.push_back(object_at(7, 1, 500, 0));
    b_.push_back(link_between(4, 7).with_style(15 * 256));
    // The label tells this Link from the reversed one, so overwriting it would show.
    b_.push_back(link_between(7, 4).with_label("back"));
    do_popup_command(menu_tag::reverse_link, 4, 7, {});
    EXPECT_EQ(b_.size(), 2u);
    EXPECT_EQ(find_link(7, 4)->label, "back");
    EXPECT_TRUE(step_names().empty());

    // With the opposite Link gone, the same command is free to go through.
    b_.erase(b_.find_first(by_key, link_key(7, 4)));
    // One pair only: with nothing to exchange, the numbers must arrive under the new key
    // unchanged.
    set_binary_record({link_key(4, 7), attach::link_curve, "", 0, 0, ints({5, 6})});
    do_popup_command(menu_tag::reverse_link, 4, 7, {});
    const attachment_row* moved = bin_.find(by_key, attachment_key(link_key(7, 4), attach::link_curve));
    ASSERT_TRUE(moved);
    EXPECT_EQ(ints_of(moved->data), (std::vector<std::int32_t>{5, 6}));
    EXPECT_FALSE(bin_.find(by_key, attachment_key(link_key(4, 7), attach::link_curve)));
}

TEST_F(popup_items_test, cut_label_goes_to_the_clipboard_and_is_undone) {
    j_.push_back(object_at(1, 1, 0, 0));
    j_.push_back(object_at(2, 1, 500, 0));
    b_.push_back(link_between(1, 2).with_label("A"));
    // A different text first, so that finding "A" later proves that the cut wrote it.
    gui::set_clipboard_text("before");
    do_popup_command(menu_tag::cut_label, 1, 2, {});
    EXPECT_EQ(find_link(1, 2)->label, "");
    EXPECT_EQ(gui::clipboard_text(), "A");
    EXPECT_TRUE(marked_link_.empty());
    EXPECT_EQ(step_names(), (std::vector<std::string>{"Cut Label"}));
    // The step has to bring the label back to the Link, where the cut left an empty one.
    undo_menu_command();
    EXPECT_EQ(find_link(1, 2)->label, "A");

    // Paste Label with nothing on the clipboard only marks the Link.
    gui::set_clipboard_text("");
    do_popup_command(menu_tag::paste_label, 1, 2, {});
    EXPECT_EQ(find_link(1, 2)->label, "A");
    // The Link is marked although its label did not change.
    EXPECT_TRUE(marked_link_.find(by_key, link_key(1, 2)));
    gui::set_clipboard_text("B");
    do_popup_command(menu_tag::paste_label, 1, 2, {});
    EXPECT_EQ(find_link(1, 2)->label, "B");
    EXPECT_EQ(step_names().front(), "Paste Label");
}

// Points are kept Y then X; each case gives the list before and after, as (x, y) pairs.
TEST_F(popup_items_test, poly_points_are_added_and_removed_as_one_undo_step) {
    // The point index k counts from 1. The count is stored in the record beside the points and may
    // disagree with them, which one of the cases uses.
    struct poly_case {
        const char* name;
        int item;
        int k;
        std::int32_t count;
        std::vector<std::int32_t> xy;
        std::vector<std::int32_t> after;
    };
    const std::vector<std::int32_t> three = {0, 0, 100, 0, 100, 100};
    // A new point lies 30 to the right of and 30 below the point it follows: (100, 0) gives (130,
    // 30) and (100, 100) gives (130, 130). Where before and after are equal the item has to
    // refuse, such as removing one of only two points or a count of 5 with data for 3.
    const poly_case cases[] = {
        {"add after point 2", menu_tag::add_poly_point, 2, 3, three, {0, 0, 100, 0, 130, 30, 100, 100}},
        {"add after the last", menu_tag::add_poly_point, 3, 3, three, {0, 0, 100, 0, 100, 100, 130, 130}},
        {"remove point 2", menu_tag::remove_poly_point, 2, 3, three, {0, 0, 100, 100}},
        {"remove from two points", menu_tag::remove_poly_point, 1, 2, {0, 0, 100, 0}, {0, 0, 100, 0}},
        {"count beyond the data", menu_tag::add_poly_point, 1, 5, three, three},
        {"no points", menu_tag::add_poly_point, 1, 0, {}, {}},
        {"index outside", menu_tag::add_poly_point, 4, 3, three, three},
    };
    for (const poly_case& c : cases) {
        // Document and undo tables are both emptied, so the step names checked below come from
        // this case alone.
        clear_document_tables();
        clear_undo_tables();
        s_.push_back(shape_on(9, shape_kind::polygon, 1, {0, 0, 100, 100}));
        std::vector<std::int32_t> yx;
        // Each pair is swapped for storage: the point (100, 0) is written as 0, 100. The loop
        // further down swaps the pairs back before comparing.
        for (std::size_t i = 0; i + 1 < c.xy.size(); i += 2) yx.insert(yx.end(), {c.xy[i + 1], c.xy[i]});
        binary data(yx.size() * 4);
        for (std::size_t i = 0; i < yx.size(); ++i) write_le32(data, i * 4, yx[i]);
        // The 7 has no part in the edit and is there to show that the record's other number is
        // kept.
        set_binary_record({9, attach::polygon, "p", c.count, 7, data});

        do_popup_command(c.item, 9, c.k, {});
        const attachment_row* row = bin_.find(by_key, attachment_key(9, attach::polygon));
        ASSERT_TRUE(row) << c.name;
        std::vector<std::int32_t> xy;
        const std::vector<std::int32_t> stored = ints_of(row->data);
        for (std::size_t i = 0; i + 1 < stored.size(); i += 2) xy.insert(xy.end(), {stored[i + 1], stored[i]});
        EXPECT_EQ(xy, c.after) << c.name;
        const bool changed = c.after != c.xy;
        // After a change the stored count is that of the new points, 8 / 2 = 4 when one is added
        // to three. A refused case keeps the count it was given, even the 5 that does not fit.
        EXPECT_EQ(row->a, changed ? static_cast<std::int32_t>(c.after.size() / 2) : c.count) << c.name;
        EXPECT_EQ(row->b, 7) << c.name;
        EXPECT_EQ(step_names(), changed ? std::vector<std::string>{"Change Shape"} : std::vector<std::string>{})
            << c.name;
        // A refused case made no step, so there is nothing to undo.
        if (!changed) continue;
        std::int32_t widest = 0;
        // The even positions are the x values, so this finds the rightmost point.
        for (std::size_t i = 0; i < c.after.size(); i += 2) widest = std::max(widest, c.after[i]);
        // The right edge lies 20 beyond that point: 130 + 20 = 150 after the new point (130, 30),
        // and 100 + 20 = 120 after the removal.
        EXPECT_EQ(get_shape(9)->right, widest + 20) << c.name << ": the rectangle follows the points";
        undo_menu_command();
        EXPECT_EQ(ints_of(bin_.find(by_key, attachment_key(9, attach::polygon))->data), ints_of(data)) << c.name;
    }
}

TEST_F(popup_items_test, copy_picture_leaves_the_clipboard_alone_when_the_picture_is_unreadable) {
    j_.push_back(object_at(1, 1, 0, 0).with_shape(173));
    // Five bytes under a .bmp name are no picture, so the copy has to fail before it empties the
    // clipboard.
    set_binary_record({1, attach::picture, ".bmp", 0, 0, binary{1, 2, 3, 4, 5}});
    gui::set_clipboard_text("keep");
    do_popup_command(menu_tag::copy_picture, 1, 0, {});
    EXPECT_EQ(gui::clipboard_text(), "keep");
    EXPECT_FALSE(gui::clipboard_has_image());

    const std::uint32_t red = 0xFFFF0000u;
    // A real picture of one pixel takes the place of the unreadable one, so the same command now
    // succeeds.
    store_embedded_picture(1, ".bmp", 0, 0, gui::pack_dib32(1, 1, {&red, 1}));
    do_popup_command(menu_tag::copy_picture, 1, 0, {});
    EXPECT_TRUE(gui::clipboard_has_image());
    EXPECT_TRUE(gui::clipboard_dib());
}

TEST_F(popup_items_test, create_child_waits_while_a_creation_is_pending) {
    do_popup_command(menu_tag::create_child, 0, 0, {});
    ASSERT_EQ(create_obj_later_.size(), 1u);
    EXPECT_EQ(create_obj_later_[create_obj_later_.first()].text, "Create Parent or Child:10899");
    do_popup_command(menu_tag::create_parent, 0, 0, {});
    ASSERT_EQ(create_obj_later_.size(), 1u);
    // Still the number of the first command: the second one neither replaced the waiting creation
    // nor queued another behind it.
    EXPECT_EQ(create_obj_later_[create_obj_later_.first()].text, "Create Parent or Child:10899");
}

}  // namespace
}  // namespace mdr
