// The display check marks of a document, with the palette's inversion, which the Palette's
// own command carries out.
#include "editing/display_checks.h"

#include "chrome/palette_commands.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "files/hooks.h"
#include "levels/view_menu_checks.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"

namespace mdr {

void sync_display_checks() {
    sync_view_menu_checks();
    if ((get_para(para::invert_colours) != 0) != is_menu_checked(menu_tag::invert_colours))
        do_palette_menu_command(menu_tag::invert_colours);
}

void register_display_checks() { hooks::files.sync_view_menu_checks = sync_display_checks; }

}  // namespace mdr
