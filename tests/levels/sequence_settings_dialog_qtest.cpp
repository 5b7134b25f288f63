// The Smart Sequence Settings dialog, driven as the user would: it shows the stored values
// (and a valid item for a value no list holds), stores all eight on OK, refuses a bracketed
// Seq# Style, tests only the Smart Sequence, and Cancel takes every value back, after a Test too.
#include "levels/sequence_settings_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "document/entities.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/record_bits.h"
#include "document/sequence_table.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/windows.h"
#include "shell/seams.h"
#include "shell/state/state_tables.h"
#include "support/change_probe.h"
#include "support/document_fixture.h"
#include "support/modal_driver.h"
#include "viewport/sequencer_flags.h"

namespace mdr {
namespace {

constexpr int start_list = 10409;
constexpr int style_box = 10425;
constexpr int indent_list = 10429;
using namespace sequence_settings_ctl;
constexpr int isolated = 10424;

// A row of an old sequence, planted before a step, shows that none was computed since.
void plant_stale_sequence() { obj_seq_.push_front({9, 1, 0, " 1 ", "stale"}); }
bool stale_sequence() {
    return obj_seq_.find_first_if([](const sequence_row& r) { return r.text == "stale"; }) != decltype(obj_seq_)::npos;
}

class SequenceSettings : public testing_support::document_fixture {
protected:
    testing_support::modal_driver driver;
    std::vector<std::string> notes;  // "title: text" of every information box
    testing_support::toolbar_probe toolbar_refreshes;
    window_id view = no_window;

    void SetUp() override {
        document_fixture::SetUp();
        gui::window_spec desc;
        desc.visible = false;
        view = gui::create_window(desc);
        view_inst_.push_back({view});
        set_show_seqno(0);
        seams::user_output.information_box = [this](const std::string& text, const std::string& title) {
            notes.push_back(title + ": " + text);
        };
    }
    void TearDown() override {
        set_show_seqno(0);
        gui::destroy_window(view);
        document_fixture::TearDown();
    }

    void run(std::function<void(window_id)> actions) {
        driver.run(sequence_settings_dialog_id, std::move(actions), [] { open_sequence_settings_dialog(no_window); });
    }
    // The notice the layer gives when the user picks an item or types.
    static void notify(window_id dlg, int id, int code) {
        gui::event e;
        e.kind = gui::event_kind::control;
        e.control_id = id;
        e.notify = code;
        gui::send_event(dlg, e);
    }
    static void type_style(window_id dlg, const std::string& text) {
        gui::set_control_text(dlg, style_box, text);
        notify(dlg, style_box, gui::notify_code::edit_changed);
    }
    static std::string selected(window_id dlg, int id) {
        const std::optional<int> at = gui::list_selection(dlg, id);
        if (!at) return "(none)";
        return gui::list_items(dlg, id).at(static_cast<std::size_t>(*at));
    }
    void store_all(std::int32_t start, std::int32_t anti, std::int32_t side, std::int32_t distance,
                   std::int32_t direction, std::int32_t isolated_on, std::int32_t basis, const std::string& style) {
        set_para(para::sequence_start, start);
        set_para(para::sequence_anticlockwise, anti);
        set_para(para::sequence_start_side, side);
        set_para(para::sequence_distance, distance);
        set_para(para::sequence_direction, direction);
        set_para(para::sequence_isolated, isolated_on);
        set_para(para::indent_basis, basis);
        set_string_para(para::sequence_style, style);
    }
    // The eight values as one comparable text.
    static std::string stored() {
        return std::to_string(get_para(para::sequence_start)) + " " +
               std::to_string(get_para(para::sequence_anticlockwise)) + " " +
               std::to_string(get_para(para::sequence_start_side)) + " " +
               std::to_string(get_para(para::sequence_distance)) + " " +
               std::to_string(get_para(para::sequence_direction)) + " " +
               std::to_string(get_para(para::sequence_isolated)) + " " + std::to_string(get_para(para::indent_basis)) +
               " [" + get_string_para(para::sequence_style) + "]";
    }
};

// Sorted without regard to case, equal IDs told apart by their Refs, long IDs cut to the
// 20-character column, "(Undefined)" last.
TEST_F(SequenceSettings, StartingObjectItemsAreSortedWithUndefinedLast) {
    j_.push_back(object(7, "beta"));
    j_.push_back(object(3, "Alpha"));
    j_.push_back(object(12, "beta"));
    j_.push_back(object(5, "a very long identifier indeed"));
    const std::vector<std::string> items = starting_object_items();
    EXPECT_EQ(items, (std::vector<std::string>{"a very long identifi5", "Alpha               3",
                                               "beta                12", "beta                7", "(Undefined)"}));
    EXPECT_EQ(start_object_ref(items[0]), 5);
    EXPECT_EQ(start_object_ref(items[2]), 12);
    EXPECT_EQ(start_object_ref("(Undefined)"), 0);
    EXPECT_EQ(start_object_ref("garbage"), 0);
}

TEST_F(SequenceSettings, OpensWithTheStoredValuesAndOkWithoutChangesStoresNothingNew) {
    j_.push_back(object(1, "one"));
    j_.push_back(object(2, "two"));
    store_all(2, 1, 3, -6, 16, 1, 2, "A.a.1");
    modified = 0;
    plant_stale_sequence();
    run([](window_id dlg) {
        EXPECT_EQ(selected(dlg, start_list), "two                 2");
        EXPECT_EQ(gui::get_check(dlg, anticlockwise), 1);
        EXPECT_EQ(gui::get_check(dlg, clockwise), 0);
        EXPECT_EQ(gui::get_check(dlg, side_b), 1);
        EXPECT_EQ(gui::get_check(dlg, side_l), 0);
        EXPECT_EQ(selected(dlg, distance_list), "0");
        EXPECT_EQ(gui::list_count(dlg, distance_list), 21);
        EXPECT_EQ(selected(dlg, direction_list), "None");
        EXPECT_EQ(gui::list_count(dlg, direction_list), 17);
        EXPECT_EQ(gui::get_check(dlg, isolated), 1);
        EXPECT_EQ(gui::get_control_text(dlg, style_box), "A.a.1");
        EXPECT_EQ(gui::list_count(dlg, style_box), 10);
        EXPECT_EQ(selected(dlg, indent_list), "No Indenting");
        gui::click_control(dlg, gui::ok_id);
    });
    EXPECT_EQ(stored(), "2 1 3 -6 16 1 2 [A.a.1]");
    EXPECT_EQ(modified, 0);
    // The sequence is computed with the values.
    EXPECT_FALSE(stale_sequence());
    EXPECT_EQ(toolbar_refreshes, 1);
}

// A stored value no list holds shows that list's first item (the distance its "300"), the
// dialog opens all the same, and Cancel leaves the stored values as they were.
TEST_F(SequenceSettings, ValuesOutsideTheListsShowTheFirstItemAndStayStoredOnCancel) {
    j_.push_back(object(4, "only"));
    store_all(999, 5, 7, 40, -1, 3, 9, "1.1");
    const std::string before = stored();
    modified = 0;
    bool opened = false;
    run([&opened](window_id dlg) {
        opened = true;
        EXPECT_EQ(selected(dlg, start_list), "only                4");
        EXPECT_EQ(gui::get_check(dlg, clockwise), 1);
        EXPECT_EQ(gui::get_check(dlg, side_l), 1);
        EXPECT_EQ(selected(dlg, distance_list), "300");
        EXPECT_EQ(selected(dlg, direction_list), "LT to RB,     Incr Lev");
        EXPECT_EQ(gui::get_check(dlg, isolated), 0);
        EXPECT_EQ(selected(dlg, indent_list), "Based on Clusters");
        gui::click_control(dlg, gui::cancel_id);
    });
    EXPECT_TRUE(opened);
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(modified, 0);
}

TEST_F(SequenceSettings, OkStoresWhatTheControlsShow) {
    struct row {
        int distance_item;
        std::int32_t stored_distance;
    };
    // "0", "300" and "1000".
    for (const row r : {row{0, -6}, row{6, 0}, row{20, 14}}) {
        j_.clear();
        j_.push_back(object(9, "nine"));
        j_.push_back(object(8, "eight"));
        store_all(0, 0, 0, 0, 0, 0, 0, "1.1.1.1.1");
        run([r](window_id dlg) {
            // With no Starting Object the first Object of the list is offered.
            EXPECT_EQ(selected(dlg, start_list), "eight               8");
            gui::set_list_selection(dlg, distance_list, r.distance_item);
            gui::set_list_selection(dlg, direction_list, 16);
            gui::set_list_selection(dlg, indent_list, 1);
            gui::set_list_selection(dlg, style_box, 7);  // the empty pattern
            gui::click_control(dlg, anticlockwise);
            gui::click_control(dlg, side_r);
            gui::click_control(dlg, isolated);
            gui::click_control(dlg, gui::ok_id);
        });
        EXPECT_EQ(stored(), "8 1 2 " + std::to_string(r.stored_distance) + " 16 1 1 []") << r.distance_item;
    }
}

TEST_F(SequenceSettings, UndefinedAndAnEmptyDocumentStoreNoStartingObject) {
    set_para(para::sequence_start, 5);
    run([](window_id dlg) {
        EXPECT_EQ(gui::list_items(dlg, start_list), std::vector<std::string>{"(Undefined)"});
        EXPECT_EQ(selected(dlg, start_list), "(Undefined)");
        gui::click_control(dlg, gui::ok_id);
    });
    EXPECT_EQ(get_para(para::sequence_start), 0);

    j_.push_back(object(6, "six"));
    set_para(para::sequence_start, 6);
    run([](window_id dlg) {
        gui::set_list_selection(dlg, start_list, 1);
        notify(dlg, start_list, gui::notify_code::selection_changed);
        gui::click_control(dlg, gui::ok_id);
    });
    EXPECT_EQ(get_para(para::sequence_start), 0);
    EXPECT_TRUE(notes.empty());
}

// A NoSeq Object is only warned about: the choice stays and OK stores it.
TEST_F(SequenceSettings, NoSeqStartingObjectIsWarnedAbout) {
    j_.push_back(object(1, "plain"));
    j_.push_back(object(2, "skipped").with_style(object_style::no_seq));
    run([](window_id dlg) {
        gui::set_list_selection(dlg, start_list, 0);
        notify(dlg, start_list, gui::notify_code::selection_changed);
        gui::set_list_selection(dlg, start_list, 1);
        notify(dlg, start_list, gui::notify_code::selection_changed);
        gui::click_control(dlg, gui::ok_id);
    });
    EXPECT_EQ(notes, std::vector<std::string>{"Warning: \"skipped\" has NoSeq indicator. Either remove indicator or "
                                              "choose another Starting Object"});
    EXPECT_EQ(get_para(para::sequence_start), 2);
}

// Every keystroke that leaves a bracket warns; OK and Test refuse the pattern and keep the
// dialog open, storing nothing, until the bracket goes.
TEST_F(SequenceSettings, BracketedStyleIsRefusedAndTheDialogStaysOpen) {
    j_.push_back(object(1, "one"));
    modified = 0;
    run([this](window_id dlg) {
        type_style(dlg, "1.[");
        type_style(dlg, "1.[a");
        EXPECT_EQ(boxes.size(), 2u);
        gui::click_control(dlg, gui::ok_id);
        EXPECT_TRUE(gui::is_window(dlg)) << "OK refused";
        gui::click_control(dlg, test_button);
        EXPECT_EQ(boxes.size(), 4u);
        EXPECT_EQ(modified, 0) << "nothing stored";
        type_style(dlg, "1.a]");
        type_style(dlg, "1.a");
        EXPECT_EQ(boxes.size(), 5u);
        gui::click_control(dlg, gui::ok_id);
    });
    for (const std::string& b : boxes) EXPECT_EQ(b, "Sequence Settings: Cannot use '[' or ']' in Prefix Pattern");
    EXPECT_EQ(get_string_para(para::sequence_style), "1.a");
}

// Test shows the Smart Sequence with its numbers; Cancel takes every value back, the Seq#
// Style and the indenting basis included.
TEST_F(SequenceSettings, TestShowsTheSmartSequenceAndCancelTakesEverythingBack) {
    j_.push_back(object(1, "root"));
    j_.push_back(object(2, "leaf"));
    set_show_seqno(2);
    store_all(1, 0, 0, 0, 0, 0, 0, "1.1");
    const std::string before = stored();
    run([](window_id dlg) {
        gui::set_list_selection(dlg, start_list, 0);  // "leaf"
        type_style(dlg, "A.1");
        gui::set_list_selection(dlg, indent_list, 2);
        gui::set_list_selection(dlg, distance_list, 0);
        gui::click_control(dlg, side_b);
        plant_stale_sequence();
        gui::click_control(dlg, test_button);
        EXPECT_EQ(stored(), "2 0 3 -6 0 0 2 [A.1]") << "Test stores the values";
        EXPECT_EQ(get_show_seqno(), (show_seqno_row{1, 2})) << "the Seq# row is put back";
        EXPECT_FALSE(stale_sequence()) << "Test computes the sequence";
        plant_stale_sequence();
        gui::click_control(dlg, gui::cancel_id);
    });
    EXPECT_TRUE(notes.empty());
    EXPECT_EQ(stored(), before);
    // Cancel computes again with the old values, and the Sequencer's refresh as the dialog
    // goes leaves no Temporary Link behind.
    EXPECT_FALSE(stale_sequence());
    EXPECT_TRUE(std::ranges::none_of(b_, is_temporary_link));
}

TEST_F(SequenceSettings, TestOutsideTheSmartSequenceStoresNothing) {
    j_.push_back(object(1, "root"));
    set_para(para::sequence_method, 1);
    store_all(1, 0, 0, 0, 0, 0, 0, "1.1");
    const std::string before = stored();
    modified = 0;
    run([](window_id dlg) {
        gui::click_control(dlg, side_r);
        gui::click_control(dlg, test_button);
        gui::click_control(dlg, gui::cancel_id);
    });
    set_para(para::sequence_method, 0);
    run([](window_id dlg) {
        gui::set_list_selection(dlg, start_list, 1);  // "(Undefined)"
        gui::click_control(dlg, test_button);
        gui::click_control(dlg, gui::cancel_id);
    });
    EXPECT_EQ(notes, (std::vector<std::string>{"Test: Test is available only for Smart Sequence",
                                               "Test: Test is available only for Smart Sequence"}));
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(modified, 1) << "only the method changed";
}

// After OK the Seq# row is as it was at the opening, and an open Sequencer panel's box shows it.
TEST_F(SequenceSettings, OkPutsTheSeqBoxOfAnOpenPanelBack) {
    const gui::control_template panel_controls[] = {
        {10015, gui::control_kind::check_box, "Seq#", 0, 0, 1, 1, false, gui::control_style::three_state},
    };
    const gui::dialog_template panel{sequencer_panel_dialog, "", 60, 20, gui::dialog_layout::grid, false, panel_controls};
    const window_id w = gui::create_modeless_dialog(panel, no_window, nullptr);
    modelessdlg_inst_.push_back({w, sequencer_panel_dialog});
    set_show_seqno(2);
    run([](window_id dlg) {
        // A second opening while it is open does nothing.
        open_sequence_settings_dialog(no_window);
        set_show_seqno(0);
        gui::click_control(dlg, gui::ok_id);
    });
    EXPECT_EQ(get_show_seqno(), (show_seqno_row{1, 2}));
    EXPECT_EQ(gui::get_check(w, 10015), 2);
    gui::destroy_window(w);
}

}  // namespace
}  // namespace mdr
