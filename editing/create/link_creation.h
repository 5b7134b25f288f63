// Adding one Link between two Objects: the refusals, the warnings about the structure the
// Link disturbs, the new row from the link defaults, and the label editing that may follow.
// No undo step is opened or closed here: callers record "Create Link".
#pragma once

#include <cstdint>
#include <optional>

#include "document/records.h"
#include "entities/link_services.h"

namespace mdr {

// The Link row ref1 -> ref2 made from the defaults (label and the 14 integers), the
// Toolbox's line width (0 thin, 1 thick) and the colour index of new entities. None when
// the list does not hold 14 integers.
std::optional<link_row> new_link_row(std::uint16_t ref1, std::uint16_t ref2, const link_defaults& d, int line_width,
                                     int colour);

// Adds the Link ref1 -> ref2 from the given defaults, after the refusals (an Object
// missing, either level or the file locked, a real Link ref1 -> ref2 already there, one
// Object at both ends) and the Branch, Tree and closed-loop warnings, which never stop it.
// A temporary Link ref1 -> ref2 gives way to the new one; a refusal changes nothing.
// True when the Link was added.
bool add_link_from_defaults(std::uint16_t ref1, std::uint16_t ref2, const link_defaults& d);

// Mode 2, with the preference "Enter Label while creating Link" on and no text box open,
// opens the label of the Link ref1 -> ref2 for editing; anything else does nothing.
void edit_new_link_label(std::uint16_t ref1, std::uint16_t ref2, int mode);

// add_link_from_defaults with the current link defaults, then edit_new_link_label. True
// when the Link was added.
bool create_link(std::uint16_t ref1, std::uint16_t ref2, int mode);

}  // namespace mdr
