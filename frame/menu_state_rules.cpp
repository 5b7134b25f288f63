// Placeholder until the menu state rules are built.
#include "frame/menu_state_rules.h"

namespace mdr {

void refresh_main_menu_states() {}
void set_connect_items_by_count(const std::vector<std::uint16_t>&) {}
void register_menu_state_rules() {}

}  // namespace mdr
