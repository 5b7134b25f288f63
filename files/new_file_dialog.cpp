// The New File dialog: its template, the enabling rule of the colour list, and OK, which
// stores the choice in "File" and opens untitled.mdr of the current folder.
#include "files/new_file_dialog.h"

#include <optional>
#include <string>

#include "controls/palette_swatch.h"
#include "document/open_document.h"
#include "document/setting_positions.h"
#include "files/file_state.h"
#include "files/paths.h"
#include "files/workflow.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/owner_combo.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/seams.h"
#include "shell/settings/settings.h"
#include "shell/ui/dialog_common.h"
#include "shell/util/file_utils.h"

namespace mdr {

namespace {

using gui::control_kind;

// Colours run from 0 to 31; the list gets one item for each, and preset checks the stored colour
// against the same bound.
constexpr int colour_count = 32;
constexpr int colour_item_height = 15;
// Also the distance from single_level to open_untitled (10053 - 10050), so the last radio button
// and the last kind must move together.
constexpr int untitled_kind = 3;

// The four radio buttons need consecutive ids in the order of their kinds, because chosen_kind and
// preset reach a button as single_level + kind: kind 2 is 10052, "Multi Level 3D".
const gui::control_template new_file_controls[] = {
    {10048, control_kind::static_text, "Background Color", 0, 0},
    {new_file_ctl::colour_list, control_kind::combo_box, "", 0, 1},
    {new_file_ctl::single_level, control_kind::radio_button, "Single Level 2D", 1, 0, 1, 2},
    {10051, control_kind::radio_button, "Multi Level 2D", 2, 0, 1, 2},
    {10052, control_kind::radio_button, "Multi Level 3D", 3, 0, 1, 2},
    {new_file_ctl::open_untitled, control_kind::radio_button, "Open untitled.mdr", 4, 0, 1, 2},
    {gui::ok_id, control_kind::default_button, "&OK", 5, 0},
    {gui::cancel_id, control_kind::button, "&Cancel", 5, 1},
};
const gui::dialog_template new_file_dialog{new_file_dialog_id, "New File", 150, 110, gui::dialog_layout::grid, false,
                                           new_file_controls};

// What OK read from the controls, carried out of the dialog: colour is a position in the colour
// list, kind is 0 to 3.
struct new_file_choice {
    int colour = 0;
    int kind = 0;
};

// The checked kind; the first when, against the group's rule, none is checked.
int chosen_kind(window_id dlg) {
    for (int k = 0; k <= untitled_kind; ++k)
        if (gui::get_check(dlg, new_file_ctl::single_level + k) == 1) return k;
    return 0;
}

// Empty when there is no current file; new_document_name then gets an empty folder.
std::string current_folder() {
    const std::optional<current_file> current = current_file_name();
    return current ? current->folder : std::string();
}

// The dialog opened: colour and kind as stored, a stored value out of range as the default.
void preset(window_id dlg) {
    // Items are added in number order, so an item's position is its colour number and the
    // selection can be stored as it is.
    for (int i = 0; i < colour_count; ++i) gui::add_list_item(dlg, new_file_ctl::colour_list, std::to_string(i));
    gui::make_owner_drawn_combo(dlg, new_file_ctl::colour_list, colour_item_height, palette_swatch_painter());
    int colour = regi_get_int("File", file_pref::new_file_colour);
    if (colour < 0 || colour >= colour_count) colour = regi_default_int("File", file_pref::new_file_colour);
    int kind = regi_get_int("File", file_pref::new_file_kind);
    if (kind < 0 || kind > untitled_kind) kind = regi_default_int("File", file_pref::new_file_kind);
    gui::set_list_selection(dlg, new_file_ctl::colour_list, colour);
    gui::set_check(dlg, new_file_ctl::single_level + kind, 1);
    // A stored kind of 3 must show the colour list disabled from the start, before any radio
    // button is clicked.
    update_new_file_controls(dlg);
}

// Takes the OK click ahead of dlg_file_new_eh and leaves every other event to it. The controls are
// read before end_dialog, while the dialog still exists; out stays empty unless OK was clicked.
gui::result new_file_eh(window_id dlg, const gui::event& e, std::optional<new_file_choice>& out) {
    if (e.kind == gui::event_kind::control && e.control_id == gui::ok_id && e.notify == gui::notify_code::clicked) {
        out = new_file_choice{gui::list_selection(dlg, new_file_ctl::colour_list).value_or(0), chosen_kind(dlg)};
        gui::end_dialog(dlg, gui::ok_id);
        return 0;
    }
    return dlg_file_new_eh(dlg, e);
}

}  // namespace

void update_new_file_controls(window_id dlg) {
    // Enabled first, then disabled for the one exception, so that going back from "Open
    // untitled.mdr" to another kind frees the list again.
    gui::enable_control(dlg, new_file_ctl::colour_list, true);
    if (gui::get_check(dlg, new_file_ctl::open_untitled) == 1) gui::enable_control(dlg, new_file_ctl::colour_list, false);
}

gui::result dlg_file_new_eh(window_id dlg, const gui::event& e) {
    switch (e.kind) {
        case gui::event_kind::create:
            dialog_open_hook(dlg, new_file_dialog_id, 0);
            preset(dlg);
            return 0;
        case gui::event_kind::control:
            // Covers ids 10050 to 10053 whatever the notification; the update only reads the
            // current check state, so repeating it does no harm.
            if (e.control_id >= new_file_ctl::single_level && e.control_id <= new_file_ctl::open_untitled) {
                update_new_file_controls(dlg);
                return 0;
            }
            return std::nullopt;
        default: break;
    }
    return common_dialog_steps(dlg, e);
}

bool require_untitled_file(const std::string& name, int kind) {
    if (kind != untitled_kind) return true;
    // An empty name counts as a missing file and leads to the same message.
    if (!name.empty() && is_existing_file(name)) return true;
    seams::user_output.error_box("untitled.mdr does not exist in current path", "New File");
    return false;
}

void open_new_file_dialog(window_id owner) {
    std::optional<new_file_choice> choice;
    const int code = gui::run_modal_dialog(new_file_dialog, owner, [&choice](window_id dlg, const gui::event& e) {
        return new_file_eh(dlg, e, choice);
    });
    // Both are needed: an ok_id result without a recorded choice ends here like Cancel, with
    // nothing stored.
    if (code != gui::ok_id || !choice) return;
    // Stored before anything is opened: the template is built from them.
    regi_set_int("File", file_pref::new_file_colour, choice->colour);
    regi_set_int("File", file_pref::new_file_kind, choice->kind);
    const std::string name = new_document_name(current_folder());
    // A missing untitled.mdr stops the opening only; the colour and kind stored above stay and are
    // preset next time.
    if (!require_untitled_file(name, choice->kind)) return;
    // The Lock mark goes only once the new document is open: a cancelled save question
    // leaves the old, still open document locked.
    if (open_document_file(name).value_or(0) != 1) return;
    // Kind 3 opens a file that already exists, so the Lock mark is left as the opening set it.
    if (choice->kind != untitled_kind) set_menu_check(menu_tag::lock, 0);
}

}  // namespace mdr
