// Cut, Copy, Paste and Delete as menu commands, and the clipboard hooks of the base.
#include "editing/clipboard_commands.h"

#include "editing/undo.h"
#include "shell/command_bus.h"
#include "platform/gui/clipboard_text.h"
#include "shell/hooks.h"

namespace mdr {

namespace {
constexpr int object_and_link_counts_item = 2;
}  // namespace

void cut_menu_command() {
    hooks::shell.invalidate_marked();
    edit_command(edit_code::cut);
}

void delete_menu_command() {
    hooks::shell.invalidate_marked();
    edit_command(edit_code::delete_marked);
}

void copy_menu_command() { edit_command(edit_code::copy); }

void paste_menu_command() {
    edit_command(edit_code::paste);
    hooks::shell.redraw_view();
    recompute_if_auto();
    hooks::shell.set_status_item(object_and_link_counts_item, 0);
}

void register_clipboard() { hooks::shell.put_clipboard_text = gui::set_clipboard_text; }

}  // namespace mdr
