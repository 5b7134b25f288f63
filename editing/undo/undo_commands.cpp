// Undo and Redo as menu commands and their captions.
#include "editing/undo/undo_commands.h"
#include "shell/state/change_marks.h"

#include "editing/arrange/arrangement_commands.h"
#include "editing/undo/undo.h"
#include "entities/cluster_layout.h"
#include "shell/state/state_tables.h"
#include "shell/state/status_item_codes.h"

namespace mdr {

void undo_menu_command() {
    edit_command(edit_code::undo);
    // Undo lays the clusters out after any step, whereas Redo leaves that to refresh_after_step,
    // which does it for "Move Object" and "Clusters" only.
    if (only_window(view_inst_)) relayout_clusters(0);
    mark_view_changed();
    mark_status_changed(status_item::counts);
}

void redo_menu_command() {
    edit_command(edit_code::redo);
    mark_view_changed();
    mark_status_changed(status_item::counts);
}

std::optional<std::string> undo_menu_caption(bool redo) {
    // Asked afresh for each caption, so the name follows the queues; a step "Change" gives "Redo
    // Change" and, after the tab, the shortcut.
    std::optional<std::string> name = newest_undo_step_name(redo);
    if (!name) return std::nullopt;
    return (redo ? "Redo " : "Undo ") + *name + (redo ? "\tAlt+R" : "\tCtr+Z");
}

}  // namespace mdr
