// Undo and Redo as menu commands, their captions, and the hooks the undo queue answers.
#include "editing/undo_commands.h"

#include "document/hooks.h"
#include "document/view_commands.h"
#include "editing/undo.h"
#include "shell/hooks.h"
#include "shell/status_item_codes.h"

namespace mdr {

void undo_menu_command() {
    edit_command(edit_code::undo);
    // Sent once the edit command has returned, so the layout works on the restored records; Redo
    // sends no such command.
    send_view_command(view_cmd::relayout_clusters, 0);
    hooks::shell.redraw_view();
    hooks::shell.set_status_item(status_item::counts, 0);
}

void redo_menu_command() {
    edit_command(edit_code::redo);
    hooks::shell.redraw_view();
    hooks::shell.set_status_item(status_item::counts, 0);
}

std::optional<std::string> undo_menu_caption(bool redo) {
    std::optional<std::string> name = newest_undo_step_name(redo);
    // No step name means no caption at all, rather than a bare "Undo".
    if (!name) return std::nullopt;
    return (redo ? "Redo " : "Undo ") + *name + (redo ? "\tAlt+R" : "\tCtr+Z");
}

// Fills the hooks through which the shell and document code reach Undo without including this
// folder; they must be set before those calls are made. The lambda drops edit_command's bool, so
// callers through the hook do not learn of a failed Copy.
void register_undo() {
    hooks::shell.edit_command = [](int code) { edit_command(code); };
    hooks::shell.record_undo_entry = record_undo_entry;
    hooks::shell.newest_undo_step_name = newest_undo_step_name;
    hooks::document.clear_undo_history = clear_undo_history;
}

}  // namespace mdr
