// The Sequencer panel in a frame with a view: opening from the menu check at its column
// width (absurd widths held in), the count and the numbered lines with their one selection
// mark, ">>" and "x", a method no row names, the manual buttons, Copy, "...", and the rule
// that only a click acts on a line's Object.
#include "levels/sequencer_panel.h"

#include <gtest/gtest.h>

#include "controls/list_view.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/sequence_table.h"
#include "frame/popup_dispatch.h"
#include "levels/sequencer_editing.h"
#include "levels/sequencing.h"
#include "platform/gui/clipboard_text.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/draw.h"
#include "platform/gui/host_controls.h"
#include "platform/gui/list_control.h"
#include "platform/gui/list_row_painter.h"
#include "platform/gui/menus.h"
#include "platform/gui/windows.h"
#include "render/object_action_hooks.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/hooks.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "support/document_fixture.h"
#include "support/private_settings_folder.h"
#include "support/rows.h"
#include "view/view_window.h"
#include "viewport/sequencer_flags.h"
#include "viewport/view_layout.h"

namespace mdr {
namespace {

// Sets up the panel with a real frame and view but without the whole program. The two hooks and
// the frame's handler record what the panel sends out: located Objects, activated Objects, menu
// commands and mouse presses. open() shows the panel for a method, and list() and count() read it
// back, so these two need an open panel.
class SequencerPanel : public testing_support::document_fixture {
protected:
    testing_support::private_settings_folder settings{"sequencer_panel"};
    window_id frame = no_window;
    window_id view = no_window;
    std::vector<int> frame_commands;
    std::vector<std::string> located;
    std::vector<int> activated;
    std::vector<std::pair<int, int>> frame_presses;

    void SetUp() override {
        document_fixture::SetUp();
        register_sequencer_panel();
        set_show_seqno(0);
        set_curr_lev_only(0);
        // Activating a line's Object goes the Object popup's way, as locating it does: through
        // the frame's own dispatch, to the action.
        hooks::shell.do_popup_command = [this](int tag, int ref, int int2, const std::vector<std::string>& texts) {
            // Activation goes on through the real dispatch and ends in the run_object_action hook
            // below. Any other popup command stops here, noted as "tag:ref".
            if (tag == menu_tag::activate_object)
                do_popup_command(tag, ref, int2, texts);
            else
                located.push_back(std::to_string(tag) + ":" + std::to_string(ref));
        };
        hooks::object_actions.run_object_action = [this](int, std::uint16_t ref, const std::string&) {
            activated.push_back(ref);
        };
        // Menu commands are answered with 0 and end here. A press is noted but left unanswered, so
        // the window's default handling still follows.
        frame = gui::create_window({gui::window_kind::frame, no_window, "f", {0, 0, 800, 600}, false, true,
                                    [this](window_id, const gui::event& e) -> gui::result {
                                        if (e.kind == gui::event_kind::mousedown) frame_presses.push_back({e.x, e.y});
                                        if (e.kind != gui::event_kind::menu) return std::nullopt;
                                        frame_commands.push_back(e.tag);
                                        return 0;
                                    }});
        main_inst_.push_back({frame});
        view = gui::create_window({gui::window_kind::child, frame, "v", {0, 0, 10, 10}, false, true, {}});
        view_inst_.push_back({view});
        // The panel's stored width in pixels. The tests below count on 130, and on 190 once it is
        // widened.
        regi_set_int("Window", 5, 130);
        // What a click on a line does besides locating its Object: 0 adds nothing.
        regi_set_int("Pref", 10, 0);
        for (auto [ref, id] : {std::pair<int, const char*>{1, "cherry"}, {2, "apple"}, {3, "banana"}})
            j_.push_back(testing_support::object_at(static_cast<std::uint16_t>(ref), 1, 0, 0).with_id(id));
    }
    void TearDown() override {
        gui::destroy_window(frame);
        gui::process_pending_events();
        // The flag belongs to the program's state, not to the fixture, and would carry over into
        // the next test.
        set_show_seqno(0);
        document_fixture::TearDown();
    }

    // The method and the menu check come first, because layout and placing go by them; the layout
    // then makes room at the side before the panel is put there. Returns no_window when no panel
    // came up.
    window_id open(int method) {
        set_para(para::sequence_method, method);
        set_menu_check(menu_tag::sequencer, 1);
        layout_view_window();
        place_sequencer_panel();
        gui::process_pending_events();
        return sequencer_panel_window().value_or(no_window);
    }
    // The list is a window of its own inside a host control of the panel, so it is reached in two
    // steps.
    window_id list() {
        const window_id host = gui::host_window(*sequencer_panel_window(), seq_ctl::list);
        return lv_get_control_window(host).value_or(no_window);
    }
    std::string count() { return gui::get_control_text(*sequencer_panel_window(), seq_ctl::count); }
};

TEST_F(SequencerPanel, opens_docked_at_its_width_with_the_count_and_closes_with_x) {
    const window_id panel = open(sequence_method::alphabetic);
    ASSERT_NE(panel, no_window);
    EXPECT_EQ(gui::outer_rect(panel).width(), 130);
    EXPECT_EQ(gui::outer_rect(panel).left, 0);
    EXPECT_EQ(get_sequencer_panel_width(), 130);
    // The shell asks for the width through this hook, so it must agree with the direct call.
    EXPECT_EQ(hooks::shell.sequencer_panel_width(), 130);
    EXPECT_EQ(count(), "Total items: 3");
    EXPECT_EQ(sequencer_lines(), (std::vector<std::string>{"apple", "banana", "cherry"}));
    EXPECT_EQ(gui::list_selection(panel, seq_ctl::method), 1);

    // Widening adds 60 pixels for the editing buttons, 130 to 190, and the caption turns to show
    // the way back. The second click undoes both.
    gui::click_control(panel, seq_ctl::widen);
    EXPECT_EQ(gui::outer_rect(panel).width(), 190);
    EXPECT_EQ(gui::get_control_text(panel, seq_ctl::widen), "<<");
    gui::click_control(panel, seq_ctl::widen);
    EXPECT_EQ(gui::outer_rect(panel).width(), 130);
    EXPECT_EQ(gui::get_control_text(panel, seq_ctl::widen), ">>");

    gui::click_control(panel, seq_ctl::close);
    gui::process_pending_events();
    // Closing also clears the menu check and gives the width back as 0; a check left on would
    // bring the panel back at the next layout.
    EXPECT_FALSE(sequencer_panel_window());
    EXPECT_FALSE(is_menu_checked(menu_tag::sequencer));
    EXPECT_EQ(get_sequencer_panel_width(), 0);
}

// In the desktop's font, wider than the one the panel was made for, every caption shows
// whole at the narrow width: the chooser its longest method between "x" and ">>", the boxes
// side by side, the count and "..."; the rows stay inside the narrow part, and the editing
// buttons inside the wide one.
TEST_F(SequencerPanel, every_caption_shows_whole_in_its_part) {
    const window_id panel = open(sequence_method::smart);
    ASSERT_NE(panel, no_window);
    EXPECT_EQ(gui::cut_captions(panel), std::vector<int>{});
    const auto at = [panel](int id) { return gui::control_rect(panel, id); };
    EXPECT_LE(at(seq_ctl::close).right, at(seq_ctl::method).left);
    EXPECT_LE(at(seq_ctl::method).right, at(seq_ctl::widen).left);
    EXPECT_LE(at(seq_ctl::seqno).right, at(seq_ctl::curr_lev).left);
    EXPECT_LE(at(seq_ctl::count).right, at(seq_ctl::settings).left);
    for (int id : {seq_ctl::widen, seq_ctl::curr_lev, seq_ctl::settings}) EXPECT_LE(at(id).right, 130) << id;
    // These four lie wholly in the added strip from 130 to 190, out of sight while the panel is
    // narrow.
    for (int id : {seq_ctl::left, seq_ctl::up, seq_ctl::dn, seq_ctl::right}) {
        EXPECT_GE(at(id).left, 130) << id;
        EXPECT_LE(at(id).right, 190) << id;
    }
    // The count field holds its text with two digits, measured in a face larger than its own.
    const gui::draw_context measure = gui::draw_context::for_image(1, 1);
    // The document has three Objects, so the shown count has one digit; the test asks for room for
    // two.
    EXPECT_GE(at(seq_ctl::count).width(), measure.text_extent("Total items: 99").width);
}

TEST_F(SequencerPanel, absurd_widths_stay_inside_the_frame) {
    const int frame_width = gui::client_rect(frame).width();
    // At least 30 pixels stay for the panel and 30 for the rest of the frame. A client width of
    // 800 would hold 100000 down to 770, while -7 and 2 both become 30. The limit is taken from
    // the real client width, since borders may make it less than 800.
    for (auto [stored, shown] : {std::pair{100000, frame_width - 30}, {-7, 30}, {2, 30}}) {
        regi_set_int("Window", 5, stored);
        const window_id panel = open(sequence_method::alphabetic);
        ASSERT_NE(panel, no_window);
        EXPECT_EQ(gui::outer_rect(panel).width(), shown) << stored;
        // The limits apply to what is shown; the setting keeps the number it had.
        EXPECT_EQ(regi_get_int("Window", 5), stored) << "nothing is stored unasked";
    }
}

TEST_F(SequencerPanel, numbered_lines_carry_one_black_frame_on_the_selected_line) {
    set_show_seqno(1);
    open(sequence_method::alphabetic);
    select_sequencer_line(1);
    // Painted into an image 100 pixels wide, so x 99 is its last column and (99, 0) its top right
    // corner. The same two points are read in a line that is not selected, where they must stay
    // white.
    const gui::draw_context selected = gui::paint_list_row(list(), 1, 100);
    const gui::draw_context other = gui::paint_list_row(list(), 0, 100);
    ASSERT_EQ(selected.height(), sequencer_line_height);
    EXPECT_EQ(selected.device_pixel(2, 7), gui::black);
    EXPECT_EQ(selected.device_pixel(99, 0), gui::black);
    EXPECT_EQ(other.device_pixel(2, 7), gui::white);
    EXPECT_EQ(other.device_pixel(99, 0), gui::white);
}

TEST_F(SequencerPanel, a_method_no_row_names_opens_empty_until_one_is_picked) {
    const window_id panel = open(12345);
    ASSERT_NE(panel, no_window);
    // No row is selected rather than the first one, which would show a method the document does
    // not have.
    EXPECT_EQ(gui::list_selection(panel, seq_ctl::method), std::nullopt);
    EXPECT_TRUE(sequencer_lines().empty());
    EXPECT_EQ(count(), "Total items: 0");
    EXPECT_EQ(get_para(para::sequence_method), 12345) << "nothing is stored unasked";

    // A user's pick is played in two parts, the new selection and then the notice of it, which is
    // what makes the panel store the method.
    gui::set_list_selection(panel, seq_ctl::method, 1);
    gui::event pick;
    pick.kind = gui::event_kind::control;
    pick.control_id = seq_ctl::method;
    pick.notify = gui::notify_code::selection_changed;
    gui::send_event(panel, pick);
    EXPECT_EQ(get_para(para::sequence_method), sequence_method::alphabetic);
    // The view of this fixture has no handler to carry out the command, so the sequence is
    // computed by hand.
    compute_sequence(999);  // what view command 0x21 does in the program
    EXPECT_EQ(count(), "Total items: 3");
}

TEST_F(SequencerPanel, manual_buttons_reorder_and_indent_the_selected_line) {
    // Each number is an Object's key times ten plus its indent: 10 is Object 1 at indent 0, and 11
    // is the same Object at indent 1.
    set_string_para(para::manual_sequence(1), "10 20 30");
    const window_id panel = open(3);
    EXPECT_TRUE(gui::is_control_enabled(panel, seq_ctl::dn));
    EXPECT_FALSE(gui::is_control_enabled(panel, seq_ctl::curr_lev));
    select_sequencer_line(0);
    gui::click_control(panel, seq_ctl::dn);
    EXPECT_EQ(get_string_para(para::manual_sequence(1)), "20 10 30");
    compute_sequence(999);
    select_sequencer_line(1);
    gui::click_control(panel, seq_ctl::right);
    EXPECT_EQ(get_string_para(para::manual_sequence(1)), "20 11 30");
    EXPECT_EQ(get_sequencer_selection(), 1);
    // Saving empties the computed sequence under the shown lines; the buttons still act.
    obj_seq_.clear();
    gui::click_control(panel, seq_ctl::up);
    EXPECT_EQ(get_string_para(para::manual_sequence(1)), "10 20 30") << "the first line takes indent 0";

    set_para(para::sequence_method, sequence_method::alphabetic);
    // The two sets of controls exclude each other: the manual method has the move buttons, a
    // computed one has the current-level box.
    enable_sequencer_controls(panel, sequence_method::alphabetic);
    EXPECT_FALSE(gui::is_control_enabled(panel, seq_ctl::dn));
    EXPECT_TRUE(gui::is_control_enabled(panel, seq_ctl::curr_lev));
}

TEST_F(SequencerPanel, copy_settings_and_close_from_the_popup_items) {
    set_show_seqno(1);
    const window_id panel = open(sequence_method::alphabetic);
    EXPECT_TRUE(do_sequencer_popup_command(menu_tag::seq_copy, 20, 1, {}));
    // Lines are joined by CR LF with none after the last. The number is part of the copied text
    // when numbers are shown, and the flag is read at the time of copying, so the panel need not
    // be reopened.
    EXPECT_EQ(gui::clipboard_text(), "1 apple\r\n2 banana\r\n3 cherry");
    set_show_seqno(0);
    EXPECT_TRUE(do_sequencer_popup_command(menu_tag::seq_copy, 20, 1, {}));
    EXPECT_EQ(gui::clipboard_text(), "apple\r\nbanana\r\ncherry");

    gui::click_control(panel, seq_ctl::settings);
    gui::process_pending_events();
    // "..." opens nothing itself; it gives the frame a menu command.
    EXPECT_EQ(frame_commands, std::vector<int>{menu_tag::sequence_settings});

    EXPECT_TRUE(do_sequencer_popup_command(menu_tag::seq_close, 20, 1, {}));
    EXPECT_FALSE(sequencer_panel_window());
    // With the panel gone both commands return false, which tells the caller that nobody handled
    // them.
    EXPECT_FALSE(do_sequencer_popup_command(menu_tag::seq_close, 20, 1, {}));
    EXPECT_FALSE(do_sequencer_popup_command(menu_tag::seq_copy, 20, 1, {}));
}

TEST_F(SequencerPanel, only_a_click_acts_on_the_line_object) {
    open(sequence_method::alphabetic);
    gui::process_pending_events();
    // Drops whatever opening the panel may have recorded, so that the checks below see the list's
    // own actions.
    located.clear();
    gui::focus_list(list());
    gui::press_list_key(list(), gui::vk::down);
    gui::press_list_key(list(), gui::vk::down);
    select_sequencer_line(2);
    // Posted events are let through before the check; without this a late command would go
    // unnoticed.
    gui::process_pending_events();
    EXPECT_TRUE(located.empty()) << "arrow keys and the program's selections run nothing";
    gui::click_list_row(list(), 1, 0, 0);
    gui::process_pending_events();
    EXPECT_EQ(located, std::vector<std::string>{std::to_string(menu_tag::locate_object) + ":3"});
    EXPECT_TRUE(activated.empty()) << "\"Pref\" #10 = 0 only locates";

    // Changed while the panel is open: the next click must already go by the new value.
    regi_set_int("Pref", 10, 2);
    located.clear();
    gui::click_list_row(list(), 0, 0, 0);
    gui::process_pending_events();
    EXPECT_EQ(located, std::vector<std::string>{std::to_string(menu_tag::locate_object) + ":2"});
    EXPECT_EQ(activated, std::vector<int>{2}) << "2 locates, then activates";
    gui::click_list_row(list(), 2, 0, 0, true);
    gui::process_pending_events();
    EXPECT_EQ(activated.back(), 1) << "a double-click activates";
}

TEST_F(SequencerPanel, a_press_at_its_right_edge_starts_the_frame_margin_drag) {
    const window_id panel = open(sequence_method::alphabetic);
    gui::event press;
    press.kind = gui::event_kind::mousedown;
    // Three pixels inside the right edge of a panel 130 wide, near enough to count as the margin.
    press.x = 127;
    press.y = 40;
    gui::send_event(panel, press);
    press.x = 60;
    gui::send_event(panel, press);
    // The frame gets the press in its own coordinates, with x set to the edge itself, 130 rather
    // than 127, and y moved from 40 to 100. The press at 60 is well inside the panel and is not
    // passed on, so one entry is left.
    EXPECT_EQ(frame_presses, (std::vector<std::pair<int, int>>{{130, 100}}));
}

}  // namespace
}  // namespace mdr
