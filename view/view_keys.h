// The view's keys: most become menu commands, the arrows scroll, a pending pick is driven
// by the arrows, Enter and Esc, and a letter or digit typed in the view starts a new Object.
#pragma once

#include <array>
#include <optional>

#include "platform/gui/events.h"
#include "platform/gui/window_id.h"

namespace mdr {

// What an arrow key or Enter does: a scroll-bar step (bar 0 horizontal, 1 vertical; code 1
// left or up, 2 right or down) or, during a pick, pointer input (mouse_flags 1 a move by
// dx, dy pixels, 2 the left button pressed).
struct key_to_sbar_row {
    int key = 0;
    int bar = 0;
    int scroll_code = 0;
    int mouse_flags = 0;
    int dx = 0;
    int dy = 0;
    friend bool operator==(const key_to_sbar_row&, const key_to_sbar_row&) = default;
};
extern const std::array<key_to_sbar_row, 5> key_to_sbar_;

// How a key-command row matches the modifiers: exactly, with Ctrl among them, or any.
enum class key_flags_match { exactly, with_ctrl, any };

// A key that becomes a menu command, tried in table order.
struct view_key_command_row {
    int key = 0;
    key_flags_match match = key_flags_match::exactly;
    int flags = 0;
    int tag = 0;
};
extern const std::array<view_key_command_row, 10> view_key_commands_;

// The view's answers to its key events: 0 when a rule took the key, none to leave it to the
// default handling.
gui::result view_keydown(window_id view, const gui::event& e);
gui::result view_keyup(window_id view, const gui::event& e);

// Remembers where the mouse pointer is in the view, so that clicks made from keys land
// where the pointer was last seen (or moved to by the arrows).
void note_view_pointer(int x, int y);

// A click of the left (1) or right (2) button at the pointer, made as the view's own
// events (press, then release), queued after the current event. False without a view.
bool view_click_mouse(int button);

// Registers the view's click as the shell's click_mouse.
void register_view_keys();

}  // namespace mdr
