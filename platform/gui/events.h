// The events a window handler receives, and the native message codes the layer
// synthesises from the toolkit's own events.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/gui/window_id.h"

namespace mdr::gui {

enum class event_kind {
    create,        // the window exists; a handled result other than 0 is not used
    update,        // repaint: r = the area to paint
    move,          // x, y = new position of the client area
    size,          // x, y = new client width and height
    mousedown,     // x, y client pixels; button 0 left, 1 right, 2 middle; key_state
    mousemove,     // x, y; button = buttons held (bit 0 left, bit 1 right, bit 2 middle); key_state
    mouseup,       // x, y; button; key_state
    mousedbl,      // x, y; button; key_state
    character,     // key = the character (a byte of the locale's code page); key_state
    keydown,       // key = virtual key code; key_state; text = the text the key types, if any
    keyup,         // key; key_state
    menu,          // tag; key_state = the modifiers when the command was given
    initmenu,      // a menu of the window is about to open
    timer,         // timer_id
    control,       // control_id, notify: a control of a dialog reports
    scroll,        // the user moved a scroll bar: button = bar, notify = scroll_code, x = position
    user,          // message, wparam, lparam: a program-defined event
    native,        // message, wparam, lparam: see native_message
    getfocus,
    losefocus,
    closerequest,  // handled (any result) = the window stays open
    destroy,
    dde,           // text: an execute string of the single-instance channel
    state,         // notify = state_code: the window's font, enabled or shown state changed
};

// What changed, for event_kind::state (the new font is the window's own: host_controls.h).
namespace state_code {
constexpr int font = 1;
constexpr int disabled = 2;
constexpr int enabled = 3;
constexpr int invisible = 4;
constexpr int visible = 5;
}  // namespace state_code

// Modifier sums carried by key_state.
constexpr int shift_key = 1;
constexpr int control_key = 2;
constexpr int alt_key = 4;

struct event {
    event_kind kind = event_kind::user;
    int x = 0;
    int y = 0;
    int button = 0;
    int key = 0;
    int key_state = 0;
    int tag = 0;
    int timer_id = 0;
    int control_id = 0;
    int notify = 0;
    int message = 0;
    std::int64_t wparam = 0;
    std::int64_t lparam = 0;
    int left = 0, top = 0, right = 0, bottom = 0;  // update: the area to paint
    std::string text;
};

// Scroll bars of a window, by number (the button field of a scroll event).
constexpr int horizontal_bar = 0;
constexpr int vertical_bar = 1;

// What the user did to a scroll bar (the notify field of a scroll event).
namespace scroll_code {
constexpr int end_scroll = 0;
constexpr int line_up = 1;    // or left
constexpr int line_down = 2;  // or right
constexpr int page_up = 3;
constexpr int page_down = 4;
constexpr int thumb_position = 5;  // the thumb was let go at x
constexpr int thumb_track = 6;     // the thumb is being dragged, now at x
constexpr int top = 7;
constexpr int bottom = 8;
}  // namespace scroll_code

// Native message codes the layer delivers as event_kind::native, one row a code: the code,
// what it carries, and the toolkit event it is made from.
namespace native_message {
constexpr int help = 0x0053;             // F1 (wparam 0) or a click after the ? button (wparam 1); lparam = the control id   F1 key press, QEvent::WhatsThis
constexpr int menu_loop_start = 0x0211;  // wparam 0 menu bar, 1 popup         QMenu::aboutToShow
constexpr int menu_loop_end = 0x0212;    // wparam as for the start            QMenu::aboutToHide
constexpr int mouse_wheel = 0x020A;      // wparam delta (120 a step), lparam key state, x the sideways delta   QWheelEvent
constexpr int move_size_end = 0x0232;    // moving or sizing stopped           300 ms after the last QMoveEvent/QResizeEvent; a captioned child: the release ending the user's drag
constexpr int size = 0x0005;             // a captioned child's state: wparam 0 restored, 1 minimised, 2 maximised; x, y the client size   maximize_window & co.
// wparam 2 title, 5 menu; x, y the screen point. Made for the menu bar (the title bar
// belongs to the window manager).
constexpr int nc_right_button = 0x00A4;
constexpr int dropped_files = 0x0233;    // text: the dropped local files' full names, one a line   QDropEvent
constexpr int socket_notice = 0xC499;    // a socket of the HTTP client
constexpr int training_card = 0x0052;    // wparam 0x10, lparam the card number   a card link followed in the help window
}  // namespace native_message

// The one builder of native events.
inline event native_event(int message, std::int64_t wparam = 0, std::int64_t lparam = 0) {
    event e;
    e.kind = event_kind::native;
    e.message = message;
    e.wparam = wparam;
    e.lparam = lparam;
    return e;
}

// Result of a handler: empty = not handled, left to the default processing.
using result = std::optional<long>;

}  // namespace mdr::gui
