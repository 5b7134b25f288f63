// Font slots come from the document's parameters (10 points and the generic faces when it
// has none), scaled by 4 for drawing, rebuilt on demand; the Font dialog shows them, stores
// a chosen font and the underline boxes on OK, and writes nothing on Cancel.
#include "document/para_codes.h"
#include "document/slot_fonts.h"
#include "render/fonts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "document/open_document.h"
#include "document/params.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/message_box.h"
#include "platform/gui/windows.h"
#include "shell/help/help.h"
#include "shell/ui/dialog_common.h"
#include "support/change_probe.h"
#include "support/document_fixture.h"
#include "support/reset_hooks.h"

namespace mdr {
namespace {

// Drives the modal Font dialog from inside: open_font_dialog does not return until the dialog
// ends, so the clicks must come from an event handled meanwhile. run_dialog stores the actions and
// posts an event to a hidden window, whose handler looks for the dialog's row in modaldlg_inst_
// and runs the actions on its window.
class FontSlots : public testing_support::document_fixture {
protected:
    testing_support::view_redraw_probe redraws;
    window_id helper = no_window;
    std::function<void(window_id dlg)> in_dialog;  // what the user does in the open dialog
    bool dialog_seen = false;
    // Limits the reposting when no dialog appears: 50 turns without one use it up, the last of
    // them posting nothing. It is not refilled between two run_dialog calls of one test.
    int turns_left = 50;

    void SetUp() override {
        document_fixture::SetUp();
        // Built slots are kept until a rebuild, so rows left here would hide the parameters of
        // this test's document.
        logfont_.clear();
        gui::clear_scripted_answers();
        gui::window_spec desc;
        desc.visible = false;
        desc.kind = gui::window_kind::frame;
        // The handler captures the fixture, so the window must not outlive it; TearDown destroys
        // it first.
        desc.on_event = [this](window_id self, const gui::event& e) -> gui::result {
            if (e.kind != gui::event_kind::user) return std::nullopt;
            // The posted turn may come before the dialog is up; then it waits another turn.
            const auto h = modaldlg_inst_.find_first_if([](const dialog_row& d) { return d.dialog_id == 10703; });
            if (h == modaldlg_inst_.npos) {
                if (--turns_left > 0) gui::post_event(self, gui::event{});
                return 0;
            }
            // Lets a test tell that the actions ran at all; expectations inside them would
            // otherwise be skipped without a failure.
            dialog_seen = true;
            in_dialog(modaldlg_inst_[h].win);
            return 0;
        };
        helper = gui::create_window(desc);
    }
    void TearDown() override {
        gui::destroy_window(helper);
        gui::clear_scripted_answers();
        testing_support::reset_all_hooks();
        logfont_.clear();
        document_fixture::TearDown();
    }

    // Runs the Fonts command with the user's actions; each ends the dialog.
    void run_dialog(std::function<void(window_id dlg)> actions) {
        in_dialog = std::move(actions);
        // Posted before the dialog opens, because the next call blocks until the actions have
        // ended the dialog.
        gui::post_event(helper, gui::event{});
        open_font_dialog(no_window);
    }
};

TEST_F(FontSlots, NewDocumentGetsTenPointGenericFaces) {
    const char* faces[] = {"Sans Serif", "Serif", "Serif", "Sans Serif", "Sans Serif"};
    for (int slot = 0; slot < 5; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(slot_font(slot, 1), (gui::font{faces[slot], -13, 400, false, false}));
        // The drawing size is the rounded screen height times 4: 10 points give 13.4, rounded to
        // 13, and 4 × 13 = 52. Scaling before rounding would give 54.
        EXPECT_EQ(slot_font(slot, 4).height, -52);
        EXPECT_EQ(slot_font(slot, 0).height, -52);  // every mode but 1 is the drawing size
        EXPECT_EQ(slot_font(slot, 4), (gui::font{faces[slot], -52, 400, false, false, 0}));
    }
    EXPECT_EQ(logfont_.size(), 5u);  // built once each
}

// Size and weight are stored as differences from 10 points and weight 400, so 0 means the default:
// 4 gives 14 points, 300 gives 700.
TEST_F(FontSlots, ParametersDescribeTheSlot) {
    set_string_para(para::link_label_font_face, "Mono");
    set_para(para::font_size(para::link_label_font), 4);      // 14 points: -round(18.76)
    set_para(para::font_weight(para::link_label_font), 300);  // weight 700
    set_para(para::font_italic(para::link_label_font), 1);
    set_para(para::font_underline(para::link_label_font), 1);
    EXPECT_EQ(slot_font(link_label_font_slot, 1), (gui::font{"Mono", -19, 700, true, true}));
    EXPECT_EQ(slot_font(link_label_font_slot, 4), (gui::font{"Mono", -76, 700, true, true, 0}));
}

TEST_F(FontSlots, BuiltSlotsStayUntilRebuilt) {
    EXPECT_EQ(slot_font(id_font_slot, 1).height, -13);
    set_para(para::font_size(para::id_font), 10);  // 20 points
    EXPECT_EQ(slot_font(id_font_slot, 1).height, -13);
    rebuild_slot_fonts();
    EXPECT_EQ(slot_font(id_font_slot, 1).height, -27);  // -round(26.8)
    // The rebuild replaces the rows; appending them would make ten.
    EXPECT_EQ(logfont_.size(), 5u);
}

TEST_F(FontSlots, UntrustedParametersNeitherOverflowNorLeaveTheTable) {
    set_para(para::font_size(para::id_font), 2000000000);
    // Added to the base weight of 400 this would overflow 32 bits; the sum is held at INT32_MAX
    // instead.
    set_para(para::font_weight(para::id_font), INT32_MAX);
    set_string_para(para::id_font_face, "");
    rebuild_slot_fonts();
    const gui::font f = slot_font(id_font_slot, 4);
    EXPECT_EQ(f.face, "Sans Serif");
    EXPECT_EQ(f.height, 4 * height_of_points(largest_points));  // the size is held to what a font can be
    EXPECT_EQ(f.weight, INT32_MAX);
    // Only slots 0 to 4 exist. A number on either side of them gets the default 10 point Sans
    // Serif font and does not index the table.
    EXPECT_EQ(slot_font(7, 4), (gui::font{"Sans Serif", -52, 400, false, false}));
    EXPECT_EQ(slot_font(-1, 1).height, -13);
}

TEST_F(FontSlots, DialogShowsTheSlotsAndStoresTheUnderlineBoxesOnOk) {
    // A nonzero value other than 1 still shows as a checked box, and OK writes it back as 1.
    set_para(para::font_underline(para::alt_id_font), 2);
    set_para(para::font_underline(para::text_window_font), 1);  // text window underline: not in the dialog
    set_para(para::font_underline(para::drop_text_font), 1);    // drop text underline: not in the dialog
    set_string_para(para::text_window_font_face, "Mono");
    set_para(para::font_size(para::text_window_font), 2);
    rebuild_slot_fonts();
    // Zeroed after the parameters are set up, so that the 1 expected below comes from the dialog
    // alone.
    modified = 0;
    std::vector<std::string> texts;
    std::vector<int> checks;
    run_dialog([&](window_id dlg) {
        // The five labels follow the slot order, so 10711 is the text window's: size 2 above 10
        // reads as 12pt. They are read here because the controls are gone once OK has closed the
        // dialog.
        for (int id = 10708; id <= 10712; ++id) texts.push_back(gui::get_control_text(dlg, id));
        // Three underline boxes for five slots: ID, alternative ID and link label.
        for (int id = 10721; id <= 10723; ++id) checks.push_back(gui::get_check(dlg, id));
        gui::click_control(dlg, 10721);  // underline the Object ID font
        gui::click_control(dlg, gui::ok_id);
    });
    ASSERT_TRUE(dialog_seen);
    EXPECT_EQ(texts, (std::vector<std::string>{"Sans Serif 10pt", "Serif 10pt", "Serif 10pt", "Mono 12pt",
                                               "Sans Serif 10pt"}));
    EXPECT_EQ(checks, (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(get_para(para::font_underline(para::id_font)), 1);
    EXPECT_EQ(get_para(para::font_underline(para::alt_id_font)), 1);
    EXPECT_EQ(get_para(para::font_underline(para::link_label_font)), 0);
    EXPECT_EQ(get_para(para::font_underline(para::text_window_font)), 1);
    EXPECT_EQ(get_para(para::font_underline(para::drop_text_font)), 1);
    EXPECT_EQ(modified, 1);
    EXPECT_EQ(redraws, 1);  // the dialog's close hook and the new fonts
    EXPECT_TRUE(slot_font(id_font_slot, 1).underline);  // rebuilt
    EXPECT_TRUE(modaldlg_inst_.empty());
}

TEST_F(FontSlots, ChosenFontIsStoredOnOk) {
    // The font chooser takes its answer from this queue, so the answer must be there before the
    // button is clicked.
    gui::script_answer(gui::answer_font({"Mono", 14, true, true, false, false}));
    std::string shown;
    run_dialog([&](window_id dlg) {
        gui::click_control(dlg, 10714);  // the alternative ID font
        // The label changes as soon as a font is chosen, while the parameters wait for OK.
        shown = gui::get_control_text(dlg, 10709);
        gui::click_control(dlg, gui::ok_id);
    });
    EXPECT_EQ(shown, "Mono 14pt");
    EXPECT_EQ(get_string_para(para::alt_id_font_face), "Mono");
    // Stored as differences again: 14 - 10 = 4 points, and bold as 700 - 400 = 300.
    EXPECT_EQ(get_para(para::font_size(para::alt_id_font)), 4);
    EXPECT_EQ(get_para(para::font_weight(para::alt_id_font)), 300);
    EXPECT_EQ(get_para(para::font_italic(para::alt_id_font)), 1);
    EXPECT_EQ(slot_font(alt_id_font_slot, 1), (gui::font{"Mono", -19, 700, true, false}));
    EXPECT_EQ(slot_font(id_font_slot, 1).face, "Sans Serif");
}

TEST_F(FontSlots, LastChoiceOfASlotWins) {
    // The answers are used in the order they are queued, one for each click on the button.
    gui::script_answer(gui::answer_font({"Mono", 14, true, false, false, false}));
    gui::script_answer(gui::answer_font({"Serif", 9, false, true, false, false}));
    gui::script_answer(gui::answer_cancel());
    run_dialog([&](window_id dlg) {
        gui::click_control(dlg, 10717);  // drop text
        gui::click_control(dlg, 10717);
        gui::click_control(dlg, 10717);  // cancelled: the second choice stays
        gui::click_control(dlg, gui::ok_id);
    });
    EXPECT_EQ(get_string_para(para::drop_text_font_face), "Serif");
    // Sizes below 10 points are stored as negative numbers: 9 - 10 = -1.
    EXPECT_EQ(get_para(para::font_size(para::drop_text_font)), -1);
    EXPECT_EQ(get_para(para::font_weight(para::drop_text_font)), 0);
    EXPECT_EQ(get_para(para::font_italic(para::drop_text_font)), 1);
    // Shows that the third click did open the chooser and that its cancel was taken.
    EXPECT_EQ(gui::scripted_answers_left(), 0u);
}

TEST_F(FontSlots, CancelWritesNothing) {
    // The 2 tells an untouched parameter from a rewritten one, since the dialog itself stores 0 or
    // 1.
    set_para(para::font_underline(para::alt_id_font), 2);
    rebuild_slot_fonts();
    modified = 0;
    gui::script_answer(gui::answer_font({"Mono", 20, true, true, false, false}));
    run_dialog([&](window_id dlg) {
        gui::click_control(dlg, 10713);
        gui::click_control(dlg, 10722);  // clears the underline box
        gui::click_control(dlg, gui::cancel_id);
    });
    ASSERT_TRUE(dialog_seen);
    EXPECT_EQ(get_string_para(para::id_font_face), "Sans Serif");
    EXPECT_EQ(get_para(para::font_size(para::id_font)), 0);
    EXPECT_EQ(get_para(para::font_underline(para::alt_id_font)), 2);
    EXPECT_EQ(modified, 0);
    // The built fonts must stay as they were too, not just the parameters.
    EXPECT_EQ(slot_font(id_font_slot, 1), (gui::font{"Sans Serif", -13, 400, false, false}));

    // The discarded choice does not come back with the next dialog.
    run_dialog([&](window_id dlg) { gui::click_control(dlg, gui::ok_id); });
    EXPECT_EQ(get_string_para(para::id_font_face), "Sans Serif");
    EXPECT_EQ(get_para(para::font_weight(para::id_font)), 0);
}

TEST_F(FontSlots, HelpButtonShowsTheFontTopic) {
    run_dialog([&](window_id dlg) {
        gui::click_control(dlg, 10724);
        // Help leaves the dialog open, so the actions still have to end it.
        EXPECT_TRUE(gui::is_dialog(dlg));
        gui::click_control(dlg, gui::cancel_id);
    });
    EXPECT_EQ(last_help_topic(), 11);
}

TEST_F(FontSlots, NothingWhileInsertTextIsOpen) {
    // A row with this dialog number is enough to keep the Font dialog from opening; the helper
    // merely lends its window.
    modelessdlg_inst_.push_front({helper, 10494});
    run_dialog([](window_id) { FAIL() << "the dialog opened"; });
    // With no dialog to run a loop, the posted event is still waiting. Handling it here lets the
    // handler look for the dialog and give up when its turns are used up.
    gui::process_pending_events();
    EXPECT_FALSE(dialog_seen);
    EXPECT_EQ(redraws, 0);
}

}  // namespace
}  // namespace mdr
