// The display check marks of a document, with the palette's inversion, which Invert Colors
// itself carries out.
#include "editing/display_checks.h"

#include "document/para_codes.h"
#include "document/params.h"
#include "files/hooks.h"
#include "levels/view_menu_checks.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "viewport/invert_colours.h"

namespace mdr {

void sync_display_checks() {
    sync_view_menu_checks();
    if ((get_para(para::invert_colours) != 0) != is_menu_checked(menu_tag::invert_colours))
        toggle_inverted_colours();
}

void register_display_checks() { hooks::files.sync_view_menu_checks = sync_display_checks; }

}  // namespace mdr
