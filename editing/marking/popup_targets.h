// The entity a popup item acts on: made the only one marked, and repainted after an Object
// popup item switched one of its style bits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/util/rect.h"

namespace mdr {

// Makes the entity the only marked one of its kind (an Object), or of all (a Shape, a Link),
// and repaints the marked entities.
void select_only_object(std::uint16_t ref);
void select_only_shape(std::uint16_t ref);
void select_only_link(std::uint16_t ref1, std::uint16_t ref2);

// Makes the entity an Object's, a Shape's or a Link's popup (menu_id) was opened on, by its
// context (int1, int2), the only one marked as above; false when it no longer exists or the
// popup is none of these.
bool select_popup_entity(int menu_id, std::int32_t int1, std::int32_t int2);

// The labels of the Links leaving Object ref, in table order, temporary Sequencer links
// left out. O(Links).
std::vector<std::string> outgoing_link_labels(std::uint16_t ref);

// Repaints after the Object popup item item_id switched a style bit of the Object whose
// rectangle (document units) is r: what the bit changes, and no more.
void redraw_after_style_toggle(int item_id, const rect& r);

}  // namespace mdr
