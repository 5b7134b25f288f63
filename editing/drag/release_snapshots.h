// The rows a release step changes, taken into the open change when the bracket's own
// snapshot of the marked entities does not hold them, so that Undo restores them in place.
#pragma once

#include <cstdint>

namespace mdr {

// The Object's row and attachments into before_, unless the Object is marked (the bracket
// took it already). The closing call then takes their new rows as it does for the marked.
void snapshot_object_before(std::uint16_t ref);
// Every row of the Shape (a group's members share the number) and its attachments.
void snapshot_shape_before(std::uint16_t ref);
// The Link's row and its attachment.
void snapshot_link_before(std::uint16_t ref1, std::uint16_t ref2);

}  // namespace mdr
