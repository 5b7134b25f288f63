// Invert Colors flips every palette colour, so switching it twice gives the colours back.
#include "viewport/invert_colours.h"

#include "document/para_codes.h"
#include "document/params.h"
#include "platform/gui/dialogs.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/state/change_marks.h"
#include "shell/state/state_tables.h"
#include "viewport/invalidation.h"
#include "viewport/palette.h"

namespace mdr {

namespace {

constexpr int print_invert_colours_box = 10475;  // the Print dialog's Invert Colors box

}  // namespace

void toggle_inverted_colours() {
    const int inverted = toggle_menu_check(menu_tag::invert_colours);
    set_para(para::invert_colours, inverted);
    invert_palette_colors();
    // The open Print dialog prints with the same colours it shows.
    auto print = modelessdlg_inst_.find_first_if([](const dialog_row& d) { return d.dialog_id == print_dialog; });
    if (print != decltype(modelessdlg_inst_)::npos)
        gui::set_check(modelessdlg_inst_[print].win, print_invert_colours_box, inverted);
    mark_toolbar_changed();
    redraw_toolbar();
    mark_view_changed();
}

}  // namespace mdr
