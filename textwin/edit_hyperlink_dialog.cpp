// The Edit Hyperlink dialog: its template, its handler and the values it hands back.
#include "textwin/edit_hyperlink_dialog.h"

#include <string_view>

#include "document/action_table.h"
#include "entities/object_properties_dialog.h"
#include "files/paths.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/message_box.h"
#include "shell/seams.h"
#include "shell/ui/dialog_common.h"
#include "shell/ui/dialog_geometry.h"
#include "textwin/hyperfields.h"

namespace mdr {

namespace {

using gui::control_kind;
namespace hc = hyperlink_control;

// The extension's right edge keeps this many dialog units from the dialog's right edge.
constexpr int extension_margin = 29;

// Positions and sizes are in dialog units. The extension field ends at 46 + 128 = 174, which is
// 203 - 29, so the template already keeps the margin that extension_margin applies on a resize.
// The resize mark ends at 195 + 8 = 203 and 54 + 8 = 62, the dialog's lower right corner.
const gui::control_template hyperlink_controls[] = {
    gui::fixed_control(hc::hypertext_caption, control_kind::static_text, "Hypertext", 4, 6, 40, 9),
    gui::fixed_control(hc::hypertext, control_kind::edit, "", 46, 4, 152, 12),
    gui::fixed_control(hc::action_caption, control_kind::static_text, "Action", 4, 20, 40, 9),
    gui::fixed_control(hc::action, control_kind::combo_box, "", 46, 18, 100, 12),
    gui::fixed_control(hc::extension_caption, control_kind::static_text, "Extension*", 4, 34, 40, 9),
    gui::fixed_control(hc::extension, control_kind::edit, "", 46, 32, 128, 12),
    gui::fixed_control(hc::browse, control_kind::button, "Browse", 176, 32, 24, 12),
    gui::fixed_control(gui::ok_id, control_kind::default_button, "&O K", 46, 47, 40, 12),
    gui::fixed_control(gui::cancel_id, control_kind::button, "&Cancel", 90, 47, 40, 12),
    gui::fixed_control(resize_mark_id, control_kind::static_text, "", 195, 54, 8, 8),
};
const gui::dialog_template hyperlink_dialog{edit_hyperlink_dialog_id, "Edit Hyperlink", 203, 62,
                                            gui::dialog_layout::fixed, true, hyperlink_controls};

// The dialog is modal: one runs at a time, and these are its values.
hyperlink_values* shown_values = nullptr;
// Set once take_values has stored the texts, and cleared before each run.
bool accepted = false;

// The list position serves directly as the index into action_, so the list must be filled in table
// order. A position outside the table, as when nothing is selected, falls back to row 0.
int selected_code(window_id dlg) {
    const int position = get_list_selection(dlg, hc::action);
    return position >= 0 && position < static_cast<int>(field_action_count) ? action_[position].code
                                                                            : action_[0].code;
}

// The values at OK, or false after naming the first value the field cannot take.
bool take_values(window_id dlg) {
    // The order decides which field is named when both are unfit. The action needs no check here:
    // it is kept as a position, not as text.
    const std::pair<int, std::string_view> fields[] = {{hc::hypertext, "Hypertext"}, {hc::extension, "Extension*"}};
    for (const auto& [id, name] : fields) {
        if (fits_in_field(gui::get_control_text(dlg, id))) continue;
        seams::user_output.error_box(std::string(name) + ": field markers and line breaks cannot be part of a hyperlink",
                               "Edit Hyperlink");
        return false;
    }
    // Reached after both texts have passed, so a refused OK leaves the stored values as they were.
    shown_values->visible = gui::get_control_text(dlg, hc::hypertext);
    // Stored unchecked: edit_hyperlink clamps it to the table, so -1 becomes row 0, the row
    // selected_code falls back to.
    shown_values->list_position = get_list_selection(dlg, hc::action);
    shown_values->extension = gui::get_control_text(dlg, hc::extension);
    return true;
}

// Replaces the extension with the path picked in a file dialog set up from the action's filter
// row. An action without a filter, or a dialog left without a choice, changes nothing.
void browse_for_extension(window_id dlg) {
    const std::optional<action_file_row> filter = get_action_file_filter(selected_code(dlg));
    if (!filter) return;
    gui::file_dialog_spec asked;
    asked.title = "Select File";
    asked.filters = split_file_filter(std::string(filter->filter));
    asked.file_name = filter->pattern;
    // Starts from the folder that the present extension leads to, if there is one.
    asked.folder = get_start_folder(gui::get_control_text(dlg, hc::extension)).value_or("");
    // The name keeps its case: the file system tells names apart by it.
    if (const std::optional<gui::file_choice> choice = gui::open_file_dialog(asked, dlg))
        gui::set_control_text(dlg, hc::extension, choice->path);
}

}  // namespace

// Makes the same filter test as browse_for_extension, so button and command agree. Call it
// whenever the selection may have changed.
void refresh_browse_button(window_id dlg) {
    gui::enable_control(dlg, hc::browse, get_action_file_filter(selected_code(dlg)).has_value());
}

// A result of 0 ends the handling here; nullopt passes the event on to the dialog's own
// processing.
gui::result dlg_hidden_text_eh(window_id dlg, const gui::event& e) {
    switch (e.kind) {
        case gui::event_kind::create:
            // Without values to show, the controls keep their template texts and the list stays
            // empty.
            if (shown_values) {
                gui::set_control_text(dlg, hc::hypertext, shown_values->visible);
                for (const field_action_row& row : action_) gui::add_list_item(dlg, hc::action, row.name);
                // The items must be in the list before one of them can be selected.
                gui::set_list_selection(dlg, hc::action, shown_values->list_position);
                gui::set_control_text(dlg, hc::extension, shown_values->extension);
            }
            // Comes after the selection is set, because it reads the chosen action back from the
            // list.
            refresh_browse_button(dlg);
            dialog_open_hook(dlg, edit_hyperlink_dialog_id, 0);
            return 0;
        case gui::event_kind::update: refresh_browse_button(dlg); return 0;
        case gui::event_kind::destroy: dialog_close_hook(dlg); return 0;
        default: break;
    }
    // The hook places the resize mark on a resize; the controls follow here.
    if (dialog_mouse_hook(dlg, e) && e.kind != gui::event_kind::size) return 0;
    if (e.kind == gui::event_kind::size) {
        stretch_control_to_dialog(dlg, hc::extension, extension_margin, 0);
        place_resize_mark(dlg);
        return 0;
    }
    if (e.kind != gui::event_kind::control) return std::nullopt;
    if (e.control_id == hc::action && e.notify == gui::notify_code::selection_changed) {
        refresh_browse_button(dlg);
        return 0;
    }
    if (e.control_id == hc::browse && e.notify == gui::notify_code::clicked) {
        browse_for_extension(dlg);
        return 0;
    }
    // The texts are read while the controls still exist; once the modal run has returned, only
    // shown_values holds them.
    if (e.control_id == gui::ok_id && e.notify == gui::notify_code::clicked) {
        if (!shown_values || !take_values(dlg)) return 0;  // handled: the dialog stays open
        accepted = true;
    }
    // An accepted OK and Cancel both get here, and the dialog's own processing then closes it.
    return std::nullopt;
}

// Works on a copy, so the caller's initial values never change. The handler reaches that copy
// through shown_values, which is put back before this frame ends and so never points at a dead
// local.
std::optional<hyperlink_values> run_edit_hyperlink_dialog(window_id owner, const hyperlink_values& initial) {
    hyperlink_values values = initial;
    hyperlink_values* outer = shown_values;
    shown_values = &values;
    accepted = false;
    const int code = gui::run_modal_dialog(hyperlink_dialog, owner, dlg_hidden_text_eh);
    shown_values = outer;
    // Both must hold: the OK code alone does not show that take_values stored anything.
    if (code != gui::ok_id || !accepted) return std::nullopt;
    return values;
}

}  // namespace mdr
