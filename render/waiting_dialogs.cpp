// Whether a dialog waits for a browser's choice.
#include "render/waiting_dialogs.h"

#include "render/background_dialog.h"
#include "shell/state/state_tables.h"

namespace mdr {

namespace {

bool dialog_open(int dialog_id) {
    const auto is_it = [dialog_id](const dialog_row& d) { return d.dialog_id == dialog_id; };
    return modaldlg_inst_.find_first_if(is_it) != modaldlg_inst_.npos ||
           modelessdlg_inst_.find_first_if(is_it) != modelessdlg_inst_.npos;
}

}  // namespace

// The Object Properties dialog is modal and so only ever in the modal table.
bool browser_choice_awaited() { return dialog_open(object_properties_dialog_id) || dialog_open(background_dialog_id); }

}  // namespace mdr
