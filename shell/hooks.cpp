// The base's hooks: the one instance and the defaults that more than one member shares.
#include "shell/hooks.h"

#include <cstdio>

#include "shell/main_menu.h"

namespace mdr::hooks {

shell_hooks shell;

// A box shown before the message module is in: the text goes to the terminal.
void terminal_box(const std::string& text, const std::string& title) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
}

std::optional<menu_items> main_menu_resource(int menu_id) {
    if (menu_id == main_menu_id) return menu_items_from_rows(main_menu_rows());
    return std::nullopt;
}

}  // namespace mdr::hooks
