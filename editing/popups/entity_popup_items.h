// The items of the Shape, Link, point, background, marked-Objects and polygon-point context
// menus that the popup carries out itself (the others stand for main-menu commands).
#pragma once

#include <cstdint>

namespace mdr {

// Carries out item with the popup's context (int1, int2); false for an item of none of
// these popups. An item for an entity that no longer exists does nothing.
bool do_entity_popup_item(int item, std::int32_t int1, std::int32_t int2);

// The Link popup's Change Label: the Link alone marked and its label edited in a text box
// over it. Nothing when the Link is gone or there is no frame.
void edit_link_label(std::uint16_t ref1, std::uint16_t ref2);

// Reverses Link ref1 -> ref2 into ref2 -> ref1 as one undo step, its end positions and
// curve record following it. Nothing when either Link is missing (a Link whose reverse
// already exists stays as it is) or an end's level is locked.
void reverse_link(std::uint16_t ref1, std::uint16_t ref2);

// Inserts a point after point k (1-based) of polygon Shape ref, 30 right and 30 down of
// it, or removes point k while more than two remain; one undo step each. A point list
// that does not decode, or a k outside it, changes nothing. True when the Shape changed.
bool add_poly_point(std::uint16_t ref, int k);
bool remove_poly_point(std::uint16_t ref, int k);

}  // namespace mdr
