// The letter case of a typed key, for the view and the editing code alike. (Forgetting the
// entity under the mouse is editing/marking/mouse_over.h; the first level drawn, view/painter.h.)
#pragma once

#include <string>

namespace mdr {

// text in capitals when Caps Lock is on or shift is 1, else in small letters; the two do
// not cancel each other. Only ASCII letters change, so other bytes of the text stay whole.
std::string apply_key_case(int shift, const std::string& text);

}  // namespace mdr
