// Undo and Redo as menu commands, their captions, and the hooks the undo queue answers.
#include "editing/undo_commands.h"

#include "document/hooks.h"
#include "document/view_commands.h"
#include "editing/undo.h"
#include "platform/gui/menus.h"
#include "shell/hooks.h"
#include "shell/menu_state.h"
#include "shell/menu_tags.h"
#include "shell/state_tables.h"

namespace mdr {

namespace {

constexpr std::int32_t relayout_clusters_command = 0x20;
constexpr int object_and_link_counts_item = 2;

// The built-in captions, shown while the queue is empty.
constexpr const char* idle_undo_caption = "&Undo\tCtr+Z";
constexpr const char* idle_redo_caption = "&Redo\tAlt+R";

void refresh_item(int tag, bool redo) {
    std::optional<std::string> caption = undo_menu_caption(redo);
    if (std::optional<window_id> frame = only_window(main_inst_))
        gui::set_menu_item_caption(*frame, tag, caption ? *caption : (redo ? idle_redo_caption : idle_undo_caption));
    set_menu_enabled(tag, caption ? 1 : 0);
}

}  // namespace

void undo_menu_command() {
    edit_command(edit_code::undo);
    send_view_command(relayout_clusters_command, 0);
    hooks::shell.redraw_view();
    hooks::shell.set_status_item(object_and_link_counts_item, 0);
}

void redo_menu_command() {
    edit_command(edit_code::redo);
    hooks::shell.redraw_view();
    hooks::shell.set_status_item(object_and_link_counts_item, 0);
}

std::optional<std::string> undo_menu_caption(bool redo) {
    std::optional<std::string> name = newest_undo_step_name(redo);
    if (!name) return std::nullopt;
    return (redo ? "Redo " : "Undo ") + *name + (redo ? "\tAlt+R" : "\tCtr+Z");
}

void refresh_undo_buttons() {
    refresh_item(menu_tag::undo, false);
    refresh_item(menu_tag::redo, true);
    hooks::document.update_toolbar_buttons();
}

void register_undo() {
    hooks::shell.edit_command = [](int code) { edit_command(code); };
    hooks::shell.record_undo_entry = record_undo_entry;
    hooks::shell.newest_undo_step_name = newest_undo_step_name;
    hooks::document.clear_undo_history = clear_undo_history;
    // The menu refresh has other owners; the Undo and Redo items follow whatever it does.
    hooks::shell.update_menu_states = [others = hooks::shell.update_menu_states] {
        others();
        refresh_item(menu_tag::undo, false);
        refresh_item(menu_tag::redo, true);
    };
}

}  // namespace mdr
