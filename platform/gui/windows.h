// Windows of the program as the handlers see them: created with one handler each, sent
// events now or posted for after the current event, moved, shown and destroyed; plus the
// application's event loop, timers, mouse capture, cursors and focus. Windows are named by
// window_id; an id that names no live window is ignored by every call.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/gui/events.h"
#include "platform/gui/window_id.h"

namespace mdr::gui {

using handler = std::function<result(window_id, const event&)>;

struct screen_rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    friend bool operator==(const screen_rect&, const screen_rect&) = default;
};

enum class window_kind {
    frame,  // top-level window with title, sizing border and a menu bar
    child,  // a child of another window, drawn inside its client area
    tool,   // a floating top-level tool window owned by another window
    popup,  // a borderless top-level window owned by another window that takes no input
            // and never the activation (a tip); rect in screen pixels
};

struct window_spec {
    window_kind kind = window_kind::child;
    window_id parent = no_window;
    std::string title;
    screen_rect rect;        // outer rectangle: screen pixels (frame, tool) or parent client pixels (child)
    bool maximized = false;  // frames only
    bool visible = true;
    handler on_event;        // may be empty: every event then takes the default processing
    bool scroll_bars = false;  // a horizontal and a vertical bar around the client area
    // Child windows: a title bar with close, minimise and maximise boxes and a sizing
    // border, moved and sized by the user inside the parent's client area.
    bool captioned = false;
    // Captioned windows: the close box alone, as on a small tool window that is neither
    // minimised nor maximised.
    bool close_box_only = false;
};

// ---------------------------------------------------------------- [SECTION] Application

// Starts the toolkit once (argc/argv as main got them). Tests run it with the offscreen
// platform.
void start_application(int& argc, char** argv);

// Runs the event loop until quit_application or the last frame is destroyed.
int run_event_loop();
void quit_application();

// Runs the posted events and the toolkit events that are waiting, then returns.
void process_pending_events();

// Paints what is due in every window now, and nothing else: input, timers and posted
// events keep waiting, so long work can show its progress without running commands on
// half-built tables.
void process_paint_events();

// Screen size in pixels.
int screen_width();
int screen_height();

// ---------------------------------------------------------------- [SECTION] Windows

// Creates the window and sends it event_kind::create before returning. The id stays
// reserved for this window until it is destroyed.
window_id create_window(const window_spec& desc);

// Sends event_kind::destroy, then destroys the window and its children.
void destroy_window(window_id w);

bool is_window(window_id w);
// The window's parent; no_window for a frame or a window that is gone.
window_id parent_window(window_id w);

// The live child windows of w (kind child), in creation order.
std::vector<window_id> child_windows(window_id w);

// Runs the window's handler now and returns its result; empty for a dead window.
result send_event(window_id w, const event& e);

// Queues the event; it runs after the current event, in posting order.
void post_event(window_id w, const event& e);

// Runs call after the current event, once the posted events have run: for what must not
// run inside a paint (a message box, say).
void post_call(std::function<void()> call);

// True while a modal box or dialog runs (a message box, a common dialog, run_modal_dialog).
bool modal_open();

// As post_call, but while a modal box or dialog is open the call waits until the event that
// opened it has ended, so that it never runs inside the question being answered. Waiting
// calls keep their order.
void post_call_after_modal(std::function<void()> call);

// The program's one routine that runs after each event the layer delivers (input, paint,
// timers, posted events and calls), once the handler has returned; none when empty.
void set_after_event(std::function<void()> routine);
// The routine that brings the repaint requests of the event so far up to date, run before
// the layer paints inside an event (process_pending_events, process_paint_events) and
// before a modal box or dialog runs its own loop; none when empty. It must show no box.
void set_before_paint(std::function<void()> routine);

void show_window(window_id w, bool visible);
void set_window_title(window_id w, const std::string& title);
// "" for a window that is gone.
std::string window_title(window_id w);
// Frames and captioned child windows.
bool is_maximized(window_id w);

// ---------------------------------------------------------------- [SECTION] Captioned windows

// A captioned child window's state. Maximised it covers its parent's client area; minimised
// it shrinks to its title bar at the parent's bottom left. Each change sends the window
// native_message::size.
bool is_minimized(window_id w);
void maximize_window(window_id w);
void minimize_window(window_id w);
void restore_window(window_id w);

// The title bar drawn active or inactive; the program decides, not the focus.
void set_caption_active(window_id w, bool active);
bool caption_active(window_id w);

// Gives a child window its title bar and border, or takes them away (its outer rectangle
// stays; the client area grows or shrinks).
void set_captioned(window_id w, bool captioned);
bool is_captioned(window_id w);

// The client rectangle of a captioned window whose outer rectangle is outer, in the same
// pixels; and the outer rectangle that gives a captioned window the client rectangle client.
screen_rect captioned_client_rect(const screen_rect& outer);
screen_rect captioned_outer_rect(const screen_rect& client);
// The same for a window whose title bar was taken away: its sizing border stays.
screen_rect bordered_client_rect(const screen_rect& outer);
// Whether w has a sizing border (captioned, or captioned once and its title taken away).
bool has_sizing_border(window_id w);

// A person's mouse on a captioned window, for tests that drive it as the user does: the
// title bar or the bottom-right corner of the sizing border dragged by (dx, dy), or a
// click on the close box.
enum class caption_part { title, bottom_right, close_box };
void drag_caption(window_id w, caption_part part, int dx = 0, int dy = 0);

// Outer rectangle: screen pixels for top-level windows, parent client pixels for children.
screen_rect outer_rect(window_id w);
// Client rectangle in the window's own pixels (left = top = 0).
screen_rect client_rect(window_id w);
void move_window(window_id w, const screen_rect& outer);

// Marks the whole client area (or a part) for an update event.
void invalidate(window_id w);
void invalidate(window_id w, const screen_rect& r);
// Brings the window to the top of its siblings.
void raise_window(window_id w);

// The bounding box of what is marked for the next update event; empty when nothing is.
screen_rect pending_update_rect(window_id w);
// Takes what is marked for the next update event off the window, as the rectangles the
// window system keeps it in, for a caller that paints them itself, one by one.
std::vector<screen_rect> take_pending_update_rects(window_id w);

// Moves the picture the window shows by (dx, dy) pixels, with what is marked for the next
// update, and marks only the strip uncovered; child windows stay where they are. A move as
// large as the client area marks all of it.
void scroll_window(window_id w, int dx, int dy);

// ---------------------------------------------------------------- [SECTION] Scroll bars

// Bar horizontal_bar or vertical_bar of a window made with scroll_bars; other windows and
// bars are ignored (scroll_pos then gives 0). A bar's position changes only when the
// program sets it (which sends no event): what the user does to a bar is reported as
// event_kind::scroll, and a dragged thumb springs back on release unless the program
// then sets the position.
void set_scroll_range(window_id w, int bar, int min, int max);
void set_scroll_pos(window_id w, int bar, int pos);
int scroll_pos(window_id w, int bar);

// ---------------------------------------------------------------- [SECTION] Input

void set_focus(window_id w);

// The mouse cursor's position in screen pixels.
struct screen_point {
    int x = 0, y = 0;
    friend bool operator==(const screen_point&, const screen_point&) = default;
};
screen_point cursor_position();
// Moves the mouse cursor to a screen pixel (tests put it where a person would rest it).
void set_cursor_position(screen_point p);
// The mouse cursor's position in the client pixels of w; (0, 0) for a window that is gone.
screen_point cursor_position_in(window_id w);
// A client pixel of w in screen pixels; the point unchanged for a window that is gone.
screen_point client_to_screen(window_id w, screen_point p);

void capture_mouse(window_id w);
void release_mouse();
window_id mouse_capture();

// Cursors by code (platform/gui/cursors.h): 1 to 11 the system cursors, 12 and above the
// program's own, any other value the arrow.
constexpr int arrow_cursor = 0;
constexpr int size_we_cursor = 11504;  // resize a vertical margin
constexpr int size_ns_cursor = 11503;  // resize a horizontal margin
constexpr int drag_out_cursor = 11510; // a button dragged out of the Toolbox
constexpr int move_cursor = 11512;     // move the Toolbox
void set_window_cursor(window_id w, int cursor);
int window_cursor(window_id w);

// A repeating timer delivered as event_kind::timer with timer_id; starting an id again
// restarts it.
void start_timer(window_id w, int timer_id, int milliseconds);
void stop_timer(window_id w, int timer_id);
// The period of a running timer in milliseconds; none when it is not running.
std::optional<int> timer_interval(window_id w, int timer_id);

}  // namespace mdr::gui
