// Object Defaults driven as the user would: the widths, depth, icon style and the first two
// switches are previewed at once as "Change Para" steps; Cancel puts the starting values back
// and takes those steps off the undo queue; OK stores every value, "Variable" as 0.
#include "entities/object_defaults_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "document/para_codes.h"
#include "document/params.h"
#include "editing/undo/undo.h"
#include "editing/undo/undo_commands.h"
#include "platform/gui/dialogs.h"
#include "support/change_probe.h"
#include "support/modal_driver.h"
#include "support/plain_view_fixture.h"
#include "support/undo_steps.h"

namespace mdr {
namespace {

using namespace object_defaults_ctl;

// Opens the dialog through a modal driver, acts on its controls and compares the document's
// parameters while it is open and after it has closed. Parameters set before dialog() are the
// starting values that the controls show and that Cancel must bring back. Each set of actions ends
// with a click on OK or Cancel, which closes the dialog and lets the test go on. The undo queue is
// shared state and is cleared around each test, so the step names seen belong to that test alone.
class ObjectDefaults : public plain_view_fixture {
protected:
    testing_support::modal_driver driver;
    testing_support::view_redraw_probe redraws;

    void SetUp() override {
        plain_view_fixture::SetUp();
        clear_undo_tables();
    }
    void TearDown() override {
        clear_undo_tables();
        plain_view_fixture::TearDown();
    }
    void dialog(std::function<void(window_id)> actions) {
        driver.run(object_defaults_dialog_id, std::move(actions), [] {
            open_object_defaults(no_window);
            return 0;
        });
    }
    // The selection is set before the event is sent, so the dialog finds the new entry when it
    // handles the change. Entries count from 0.
    static void pick(window_id dlg, int id, int index) {
        gui::set_list_selection(dlg, id, index);
        gui::event e;
        e.kind = gui::event_kind::control;
        e.control_id = id;
        e.notify = gui::notify_code::selection_changed;
        gui::send_event(dlg, e);
    }
};

TEST_F(ObjectDefaults, ANewDocumentShowsVariableAndTheAutoRotateBoxChecked) {
    dialog([](window_id dlg) {
        for (int id : {box_depth_list, bar_width_list, symbol_width_list, icon_width_list}) {
            EXPECT_EQ(gui::list_selection(dlg, id), 0);
            EXPECT_EQ(gui::list_items(dlg, id)[0], "Variable");
        }
        // "Variable" and 396 widths from 25 to 2000 in steps of 5. The parameter holds a fifth of
        // the width shown, so entry n stands for n + 4: entry 1 is 5, shown as 25, and entry 396
        // is 400, shown as 2000.
        EXPECT_EQ(gui::list_count(dlg, bar_width_list), 397);
        EXPECT_EQ(gui::list_items(dlg, bar_width_list)[1], "25");
        EXPECT_EQ(gui::list_items(dlg, bar_width_list)[396], "2000");
        // "Variable" and 100 depths. Here the entry number is itself the stored value.
        EXPECT_EQ(gui::list_count(dlg, box_depth_list), 101);
        EXPECT_EQ(gui::list_selection(dlg, icon_style_list), 0);
        EXPECT_EQ(gui::list_items(dlg, icon_style_list)[5], "Src xor Dest");
        EXPECT_EQ(gui::list_selection(dlg, rich_colour_list), 0);
        EXPECT_EQ(gui::get_check(dlg, no_protrude_box), 0);
        EXPECT_EQ(gui::get_check(dlg, black_id_box), 0);
        // This box shows the reverse of still_symbols: 0 in a new document gives a check mark, and
        // clearing the box stores 1.
        EXPECT_EQ(gui::get_check(dlg, auto_rotate_box), 1);
        EXPECT_EQ(gui::get_control_text(dlg, annotation_combo), "*");
        gui::click_control(dlg, gui::cancel_id);
    });
}

TEST_F(ObjectDefaults, PreviewWritesAtOnceAndCancelRestoresAndDropsItsSteps) {
    // Starting values other than 0 show that Cancel restores what was there and does not just
    // reset to zero.
    set_para(para::black_ids, 1);
    set_para(para::still_symbols, 1);
    // The user's own earlier step, which Cancel must leave in place; below 5 shows "Variable".
    change_para(para::bar_width, 3);
    const std::vector<std::string> steps_before = testing_support::undo_step_names();
    dialog([this, &steps_before](window_id dlg) {
        EXPECT_EQ(gui::list_selection(dlg, bar_width_list), 0);
        // Copies the probe's count, so that the check below sees only redraws caused by the pick.
        const int before = redraws;
        pick(dlg, bar_width_list, 1);  // "25"
        EXPECT_EQ(get_para(para::bar_width), 5);
        EXPECT_GT(redraws, before);
        pick(dlg, bar_width_list, 0);  // "Variable" previews as 4
        EXPECT_EQ(get_para(para::bar_width), 4);
        pick(dlg, box_depth_list, 30);
        EXPECT_EQ(get_para(para::box_depth), 30);
        pick(dlg, icon_style_list, 6);
        EXPECT_EQ(get_para(para::icon_style), 6);
        gui::click_control(dlg, black_id_box);
        EXPECT_EQ(get_para(para::black_ids), 0);
        gui::click_control(dlg, no_protrude_box);
        EXPECT_EQ(get_para(para::no_protrude), 1);
        // Not previewed.
        pick(dlg, rich_colour_list, 3);
        EXPECT_EQ(get_para(para::rich_text_colour), 0);
        // Two steps for the bar width and one each for depth, icon style and the two boxes; the
        // colour adds none.
        EXPECT_EQ(testing_support::undo_step_names().size(), steps_before.size() + 6);
        gui::click_control(dlg, gui::cancel_id);
    });
    // The exact 3 comes back, although the list could only show it as "Variable".
    EXPECT_EQ(get_para(para::bar_width), 3);
    EXPECT_EQ(get_para(para::box_depth), 0);
    EXPECT_EQ(get_para(para::icon_style), 0);
    EXPECT_EQ(get_para(para::black_ids), 1);
    EXPECT_EQ(get_para(para::no_protrude), 0);
    EXPECT_EQ(get_para(para::still_symbols), 1);
    EXPECT_EQ(get_para(para::rich_text_colour), 0);
    EXPECT_EQ(testing_support::undo_step_names(), steps_before);

    // The user's own earlier step still undoes to its own old value, not to a preview's.
    edit_command(edit_code::undo);
    // 0 is the value from before the user's change to 3. A 3 or 5 here would be the old value of a
    // preview step.
    EXPECT_EQ(get_para(para::bar_width), 0);
}

TEST_F(ObjectDefaults, OkStoresEveryValueVariableAsZero) {
    // The largest width listed is stored as 400, so no entry matches 1000 and the list opens
    // without a selection. OK must then leave the parameter alone.
    set_para(para::icon_label_width, 1000);  // outside the list: kept
    dialog([](window_id dlg) {
        EXPECT_EQ(gui::list_selection(dlg, icon_width_list), std::nullopt);
        pick(dlg, bar_width_list, 1);
        // The last entry: 396 + 4 = 400.
        pick(dlg, symbol_width_list, 396);
        pick(dlg, box_depth_list, 0);
        pick(dlg, rich_colour_list, 4);
        // Clears the box, so still_symbols becomes 1.
        gui::click_control(dlg, auto_rotate_box);
        gui::click_control(dlg, 10283);
        gui::click_control(dlg, 10284);
        gui::set_control_text(dlg, annotation_combo, "");
        gui::click_control(dlg, gui::ok_id);
    });
    EXPECT_EQ(get_para(para::bar_width), 5);
    EXPECT_EQ(get_para(para::symbol_width), 400);
    EXPECT_EQ(get_para(para::icon_label_width), 1000);
    EXPECT_EQ(get_para(para::box_depth), 0);
    EXPECT_EQ(get_para(para::rich_text_colour), 4);
    EXPECT_EQ(get_para(para::still_symbols), 1);
    EXPECT_EQ(get_para(para::fixed_picture_size), 1);
    EXPECT_EQ(get_para(para::pictures_last), 1);
    EXPECT_EQ(get_string_para(para::annotation_marks), "");

    // The second opening starts from the values just stored. Going from 5 back to "Variable" must
    // store 0 on OK, not the 4 used for the preview.
    dialog([](window_id dlg) {
        pick(dlg, bar_width_list, 0);
        // Quotes and braces must come back exactly as typed.
        gui::set_control_text(dlg, annotation_combo, "\"{x}\"");
        gui::click_control(dlg, gui::ok_id);
    });
    EXPECT_EQ(get_para(para::bar_width), 0);
    EXPECT_EQ(get_string_para(para::annotation_marks), "\"{x}\"");
}

}  // namespace
}  // namespace mdr
