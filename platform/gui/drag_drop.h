// Dragged text between the program's windows and those of other running instances, through
// the toolkit's drag and drop with a private type: the window under a screen point, a drag
// carried beyond the program's windows, and drags of that type arriving over our windows.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "platform/gui/window_id.h"
#include "platform/gui/windows.h"

namespace mdr::gui {

// The private type the dragged bytes travel as; a drag of any other type is not ours.
inline constexpr const char* private_drag_type = "application/x-mindara-drag";

// The largest drag payload sent or taken: a bigger one arriving is dropped unread.
inline constexpr std::size_t max_drag_payload = std::size_t{1} << 20;

// What lies under a screen point: over_program is false where no window of this program is
// (another program's window, the desktop); window is the innermost of our windows there, or
// no_window over a part of ours that is no window (a message box); point is the screen
// point in the client pixels of window.
struct window_under {
    bool over_program = false;
    window_id window = no_window;
    screen_point point;
};
window_under window_at(screen_point p);

// Runs a drag of payload through the toolkit's own loop, which follows the mouse (over any
// program) until the button is released or Escape pressed, then returns: true when a target
// took the drop. Refused (false, nothing started) while another such drag runs, with no
// mouse button held, with a payload over max_drag_payload, or for a source that is no window.
// The mouse capture is released first, since the toolkit takes the mouse for itself.
bool run_outside_drag(window_id source, const std::string& payload);

// Tests put a stand-in in place of the toolkit's loop (the offscreen platform shares drags
// with no one); an empty function restores the toolkit's.
void set_outside_drag_runner(std::function<bool(window_id source, const std::string& payload)> runner);

// A toolkit drag of the private type over the program's windows. enter and move come with
// the window under the cursor (no_window over a part of ours that is no window) and the
// point in its client pixels; leave has neither. The payload is null for leave, and at most
// max_drag_payload bytes otherwise.
enum class incoming_phase { enter, move, leave, drop };
struct incoming_drag {
    incoming_phase phase = incoming_phase::move;
    window_id window = no_window;
    screen_point point;
    const std::string* payload = nullptr;
};

// Hears every incoming drag of the private type, and answers whether the window takes it
// (the toolkit shows the answer, and drops only where the last move was taken). One hearer
// for the program; an empty function stops hearing. The layer catches what it throws.
using incoming_drag_handler = std::function<bool(const incoming_drag& d)>;
void set_incoming_drag_handler(incoming_drag_handler h);

// A drag from another program as the toolkit brings it over window w (point in its client
// pixels), made of the toolkit's own drag events so that tests outside the GUI layer see
// what such a drag does: enter, move and drop carry bytes as the given type; leave carries
// nothing. True when the window took the event.
bool user_drag_event(window_id w, incoming_phase phase, screen_point point, const std::string& type,
                     const std::string& bytes);

}  // namespace mdr::gui
