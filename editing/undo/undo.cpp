// The Edit commands by their codes: each closes a change left open, then runs.
#include "editing/undo/undo.h"
#include "shell/state/change_marks.h"

#include "editing/clipboard/cut_delete.h"
#include "editing/clipboard/private_clipboard.h"
#include "editing/undo/undo_replay.h"

namespace mdr {

// Closing the open change comes before the command's own work, so changes still being gathered
// become a step of their own and do not mix with it.
bool edit_command(int code) {
    // Returns ahead of the mark below, so opening a change does not by itself mark the document
    // changed.
    if (code == edit_code::begin_change) {
        open_change();
        return true;
    }
    // Runs before the switch, so the mark does not depend on whether the command finds anything to
    // do.
    if (code != edit_code::copy) mark_document_changed();
    switch (code) {
        case edit_code::undo:
            close_open_change();
            undo_loaded_entry();
            return true;
        case edit_code::redo:
            close_open_change();
            redo_newest_entry();
            return true;
        case edit_code::cut:
            close_open_change();
            cut_marked();
            return true;
        case edit_code::copy:
            // Copy leaves an open change open.
            return copy_to_clipboard();
        case edit_code::paste:
            close_open_change();
            paste_from_clipboard();
            return true;
        case edit_code::delete_marked:
            close_open_change();
            delete_marked();
            return true;
        case edit_code::clear:
            close_open_change();
            clear_document();
            return true;
        default:
            return false;
    }
}

}  // namespace mdr
