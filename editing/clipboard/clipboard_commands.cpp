// Cut, Copy, Paste and Delete as menu commands.
#include "editing/clipboard/clipboard_commands.h"
#include "shell/state/change_marks.h"

#include "editing/create/text_box.h"
#include "editing/undo/undo.h"
#include "platform/gui/windows.h"
#include "shell/state/state_tables.h"
#include "shell/state/status_item_codes.h"

namespace mdr {

void cut_menu_command() {
    mark_marked_changed();
    edit_command(edit_code::cut);
}

void delete_menu_command() {
    mark_marked_changed();
    edit_command(edit_code::delete_marked);
}

namespace {

// The open in-place text box takes Copy and Paste in place of the document.
bool pass_to_text_box(int message) {
    if (textbox_inst_.empty()) return false;
    gui::event e;
    e.kind = gui::event_kind::user;
    e.message = message;
    gui::send_event(textbox_inst_[textbox_inst_.first()].win, e);
    return true;
}

}  // namespace

void copy_menu_command() {
    if (pass_to_text_box(textbox_event::copy_whole)) return;
    edit_command(edit_code::copy);
}

void paste_menu_command() {
    if (pass_to_text_box(textbox_event::paste_whole)) return;
    edit_command(edit_code::paste);
    mark_view_changed();
    mark_formulas_changed();
    mark_status_changed(status_item::counts);
}

}  // namespace mdr
