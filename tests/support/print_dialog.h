// A stand-in for the Print dialog, open as a modeless dialog: the print preview reads its
// "No. of Parts" list and "White background" box.
#pragma once

#include "platform/gui/dialogs.h"
#include "shell/state/state_tables.h"

namespace mdr::testing_support {

// Opens it over owner with the list at parts (0 "1x1" .. 4 "3x3") and the box as white;
// the caller destroys the window, and clearing the state tables forgets it.
inline window_id open_print_dialog(window_id owner, int parts, bool white) {
    static const gui::control_template controls[] = {
        {print_parts_list, gui::control_kind::list_box, "", 0, 0},
        {print_white_background_box, gui::control_kind::check_box, "White background", 1, 0},
    };
    static const gui::dialog_template print_template{print_dialog, "Print", 100, 80, gui::dialog_layout::grid,
                                                     false, controls};
    const window_id dialog = gui::create_modeless_dialog(print_template, owner, {});
    for (const char* item : {"1x1", "2x1", "1x2", "2x2", "3x3"}) gui::add_list_item(dialog, print_parts_list, item);
    gui::set_list_selection(dialog, print_parts_list, parts);
    gui::set_check(dialog, print_white_background_box, white ? 1 : 0);
    modelessdlg_inst_.push_front({dialog, print_dialog});
    return dialog;
}

}  // namespace mdr::testing_support
