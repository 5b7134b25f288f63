// The Caps Lock toggle as the typed keys show it. The toolkit gives no reading of the key's
// own state, so the layer learns it from each letter a key types.
#pragma once

#include <string>

namespace mdr::gui {

// True when the last letter typed came out in the case Caps Lock gives; false before any.
bool caps_lock_on();

// Called for each key pressed, with its modifier sum and the text it typed: a single ASCII
// letter in capitals with Shift up, or small with Shift down, means Caps Lock is on. Other
// texts tell nothing and leave the state.
void note_typed_key(int key_state, const std::string& text);

// The toolkit takes the modifiers of the last key press it delivered as held until the next
// one. This delivers a press with none, where no handler sees it, so a run of tests never
// starts one with the previous one's Ctrl still down.
void forget_held_keys();

}  // namespace mdr::gui
