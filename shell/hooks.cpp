// The base's hooks: the one instance and the main menu's default.
#include "shell/hooks.h"

#include "shell/commands/main_menu.h"

namespace mdr::hooks {

shell_hooks shell;

std::optional<menu_items> main_menu_resource(int menu_id) {
    if (menu_id == main_menu_id) return menu_items_from_rows(main_menu_rows());
    return std::nullopt;
}

}  // namespace mdr::hooks
