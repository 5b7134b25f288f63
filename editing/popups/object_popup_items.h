// The items of an Object's context menu, carried out for the Object it was opened on.
#pragma once

#include <cstdint>

namespace mdr {

// Carries out Object popup item (10993..11016) for Object ref; false for any other item.
// An item for an Object that no longer exists does nothing (and counts as carried out).
bool do_object_popup_item(int item, std::uint16_t ref);

// Puts Object ref's picture on the clipboard: its embedded .wmf or .bmp, then the picture
// file it names, the later replacing the earlier. A picture that cannot be read leaves the
// clipboard as it was.
void copy_object_picture(std::uint16_t ref);

}  // namespace mdr
