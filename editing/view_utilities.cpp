// The letter case of a typed key.
#include "editing/view_utilities.h"

#include <algorithm>

#include "platform/gui/keyboard_state.h"

namespace mdr {

std::string apply_key_case(int shift, const std::string& text) {
    // Either condition is enough: with Caps Lock on and shift 1, "aB" still becomes "AB". A shift
    // other than 1 counts as not pressed.
    const bool upper = gui::caps_lock_on() || shift == 1;
    std::string out = text;
    // Changes bytes in place, so the length stays the same.
    std::transform(out.begin(), out.end(), out.begin(), [upper](char c) {
        if (upper && c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
        if (!upper && c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
        return c;
    });
    return out;
}

}  // namespace mdr
