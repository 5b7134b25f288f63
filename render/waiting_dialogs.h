// The dialogs that open the Icon and Picture Browsers and wait for the choice: while one of
// them is open, an icon or picture dragged out of a browser is not placed as a new Object.
#pragma once

namespace mdr {

constexpr int object_properties_dialog_id = 10572;

// True while the Object Properties dialog or the Background dialog is open.
bool browser_choice_awaited();

}  // namespace mdr
