#include "shell/shell_subsystem.h"

#include "shell/dialog_hooks.h"
#include "shell/error_reporter.h"
#include "shell/help.h"
#include "shell/menu_state.h"
#include "shell/state_tables.h"

namespace mdr {

void reset_shell() {
    clear_state_tables();
    reset_menu_state();
    err_.clear();
    dlg_rect_.clear();
    reset_help();
}

}  // namespace mdr
