// Showing the context menu of one entity (Object, Shape, Link, point, background) with the
// items that its state and the locks forbid grayed and its style toggles checked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mdr {

// The check and gray lists a popup is shown with; none for an entity that no longer
// exists or a popup that is not an entity popup.
struct popup_states {
    std::vector<std::string> checked;
    std::vector<std::string> grayed;
    friend bool operator==(const popup_states&, const popup_states&) = default;
};
bool entity_popup_states(int popup, std::uint16_t ref1, std::uint16_t ref2, popup_states& out);

// Shows popup 10992, 11017, 11026, 10988 or 11038 for the entity at document point (x, y);
// any other popup, or a deleted entity, shows nothing.
void show_entity_popup_menu(int popup, std::uint16_t ref1, std::uint16_t ref2, int x, int y);

}  // namespace mdr
