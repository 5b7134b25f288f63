// The display check marks that follow the opened or cleared document's parameters.
#include "levels/view_menu_checks.h"

#include <cstdint>
#include <iterator>

#include "document/para_codes.h"
#include "document/params.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"

namespace mdr {

namespace {

struct menu_check_row {
    std::int32_t para;
    int menu_id;
};

// parameter, menu item; synchronised in this order.
constexpr menu_check_row view_menu_checks[] = {
    {para::show_coordinates, menu_tag::show_coordinates},  // "Show &X,Y Coord"
    {para::hide_links, menu_tag::hide_links},              // "Hide L&inks"
    {para::file_locked, menu_tag::lock},                   // "Loc&k"
    {para::hide_shadows, menu_tag::hide_shadows},          // "Hide Shadows"
};
static_assert(std::size(view_menu_checks) == 4);

}  // namespace

void sync_menu_check(std::int32_t code, int menu_id, int sense) {
    // A document may hold any value; the painter and the menu agree that non-zero is on.
    const int on = get_para(code) != 0 ? 1 : 0;
    set_menu_check(menu_id, sense == 1 ? on : 1 - on);
}

void sync_view_menu_checks() {
    for (const menu_check_row& r : view_menu_checks) sync_menu_check(r.para, r.menu_id, 1);
}

}  // namespace mdr
