/*
 * Registration installs the media error handler; the reset empties, in one pass, state that other
 * shell modules own, since nothing is stored here.
 */
#include "shell/shell_subsystem.h"

#include "shell/commands/menu_state.h"
#include "shell/help/help.h"
#include "shell/state/state_tables.h"
#include "shell/state/undo_queue.h"
#include "shell/ui/dialog_common.h"
#include "shell/ui/error_reporter.h"
#include "shell/ui/sound.h"

namespace mdr {

void register_shell() { register_media_error_handler(); }

void reset_shell() {
    clear_state_tables();
    reset_menu_state();
    err_.clear();
    dlg_rect_.clear();
    reset_help();
    clear_undo_tables();
}

}  // namespace mdr
