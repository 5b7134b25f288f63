// Dragged text carried from the window where a drag started to the window under the mouse,
// in this program or another running one: the target hears when the drag enters it, moves
// over it, leaves it and is dropped on it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/gui/window_id.h"
#include "platform/gui/windows.h"

namespace mdr {

enum class dd_phase { dragbeg, drag, dragend, drop };

// What a target's callback hears: the phase, the target window, the source window (0 when
// the drag comes from another instance), the point in the target's client pixels ((0, 0)
// for dragbeg and dragend), the number the sender chose (a list view passes the mouse
// button, 0 left and 1 right; 0 for dragbeg and dragend) and the text, byte for byte.
struct dd_mess {
    dd_phase phase = dd_phase::drag;
    window_id target = no_window;
    window_id source = no_window;
    gui::screen_point point;
    std::int32_t number = 0;
    std::string text;
};
using dd_callback = std::function<void(const dd_mess& m)>;

// Makes win a target; a second registration replaces the first callback, and an empty one
// ends the registration. Registrations last until the window is destroyed.
void dd_register(window_id win, dd_callback callback);

// One step of a drag at point (client pixels of source): true when the window under the
// cursor is a target and has heard the drag. When the cursor has left the program's windows
// the drag goes on in the toolkit's own loop (over other instances, or back over ours),
// which takes the mouse and its release: dd_drag then returns false only once that drag
// has been dropped or cancelled, and a dd_drop that follows delivers nothing. A text whose
// record would exceed 1 MiB is refused: no window hears it.
bool dd_drag(window_id source, gui::screen_point point, std::int32_t number, const std::string& text);

// Ends the drag at point, delivering the drop when the window under the cursor is a target.
// The open in-place text box ends its editing first.
void dd_drop(window_id source, gui::screen_point point, std::int32_t number, const std::string& text);

}  // namespace mdr
