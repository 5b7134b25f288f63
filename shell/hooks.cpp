// The base's hooks: the one instance and the defaults that more than one member shares.
#include "shell/hooks.h"

#include <cstdio>

#include "shell/entity_popup_resources.h"
#include "shell/main_menu.h"
#include "shell/status_popups.h"
#include "shell/overview_popup.h"
#include "shell/sequencer_popup.h"

namespace mdr::hooks {

shell_hooks shell;

// A box shown before the message module is in: the text goes to the terminal.
void terminal_box(const std::string& text, const std::string& title) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
}

std::optional<menu_items> built_in_menu(int menu_id) {
    if (menu_id == main_menu_id) return menu_items_from_rows(main_menu_rows());
    if (auto status = status_popup_menu(menu_id)) return status;
    if (menu_id == overview_popup_id) return menu_items_from_rows(overview_popup_rows());
    if (menu_id == sequencer_popup_id) return menu_items_from_rows(sequencer_popup_rows());
    if (auto entity = entity_popup_menu(menu_id)) return entity;
    return std::nullopt;
}

}  // namespace mdr::hooks
