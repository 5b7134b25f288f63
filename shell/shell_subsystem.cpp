#include "shell/shell_subsystem.h"

#include "shell/dialog_common.h"
#include "shell/error_reporter.h"
#include "shell/help.h"
#include "shell/menu_state.h"
#include "shell/sound.h"
#include "shell/state_tables.h"
#include "shell/undo_queue.h"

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
