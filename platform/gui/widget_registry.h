// Inside the GUI layer only: the toolkit objects behind window ids. Nothing outside
// platform/gui includes this file.
#pragma once

#include <QtCore/qnamespace.h>

#include <functional>
#include <string_view>
#include <vector>

#include "platform/gui/events.h"
#include "platform/gui/window_id.h"

class QCursor;
class QFileDialog;
class QImage;
class QMainWindow;
class QRect;
class QScrollBar;
class QWidget;

namespace mdr::gui {
class draw_context;
struct window_spec;
}

namespace mdr::gui::detail {

// The property that names a control living outside a dialog (line_edit.h) by its id, so that
// the control calls of dialogs.h find it in its window.
inline constexpr const char* loose_control_id = "mdr_control_id";

// The widget of a window (for a frame: its central client widget), or null.
QWidget* widget_of(window_id w);

// Gives the application the style its scroll bars are drawn with (scroll_bar_style.cpp).
void install_scroll_bar_style();

// The toolkit's file dialog with its columns and places as wide as their texts need
// (message_box.cpp).
void show_file_columns_whole(QFileDialog& d);

// Creates a child (or hidden) window whose client widget make_client builds: the widget
// delivers its own events (deliver below); the window core sizes, moves, shows, captions and
// destroys it like any window.
window_id create_window_with(const window_spec& desc, const std::function<QWidget*(window_id, QWidget* parent)>& make_client);

// Control id of a template dialog (or a loose control in window dlg), or null.
QWidget* dialog_control(window_id dlg, int id);

// A picture of the program as a toolkit image and back: what controls show and what tests
// look at. Pixel by pixel, which costs little at the sizes of tabs and list items.
QImage image_of_picture(const draw_context& picture);
draw_context picture_of_image(const QImage& image);

// The ids of the controls of a template dialog, in no particular order.
std::vector<int> dialog_control_ids(window_id dlg);

// The widget of a host control of dialog dlg, on the dialog's surface at place: the client
// of a child window whose handler is the class handler (host_controls.h), or an empty
// placeholder for a class nobody registered.
QWidget* make_host_control(window_id dlg, QWidget* surface, std::string_view class_name, const QRect& place);

// Bar horizontal_bar or vertical_bar of a window made with scroll bars, or null.
QScrollBar* scroll_bar_of(window_id w, int bar);

// The frame's main window, or null when w is not a frame.
QMainWindow* frame_of(window_id w);

// The window whose widget this is (the client widget or the frame itself), or no_window.
window_id id_of(const QWidget* widget);

// The window's backing image: what drawing outside an update event paints into, and what
// the window shows. Sized to the client area; null for a dead window.
QImage* backing_store(window_id w);

// Shows what was drawn into the backing image in rect (window pixels) without an update
// event: drawing outside an update reaches the screen as it does on the original
// platform, so an inverting line drawn twice leaves no trace.
void show_backing(window_id w, int left, int top, int right, int bottom);

// With on, thin lines go to the toolkit's painter as points instead of straight into the
// image's rows (draw.cpp): the tests compare the pixels of the two ways.
void draw_thin_lines_through_painter(bool on);

// The toolkit cursor of a cursor code (platform/gui/cursors.h); the arrow for an unknown one.
QCursor cursor_of(int code);

// The modifier sum (1 Shift, 2 Ctrl, 4 Alt) of the toolkit's modifiers.
int key_state_of(Qt::KeyboardModifiers m);

// The virtual key code of a toolkit key, or 0 for keys the program does not name.
int virtual_key(int qt_key);

// The toolkit's modifiers of a modifier sum, and a toolkit key of a virtual key code (0 for
// codes the program does not name): what a key made by the layer for a test carries.
Qt::KeyboardModifiers modifiers_of(int key_state);
int qt_key_of(int vk);

// Runs a window's handler for an event that came from the toolkit: an exception is shown
// to the user in a message box and stops here.
result deliver(window_id w, const event& e);

// A help request from w: w's handler first, then each parent's in turn, as the default
// processing of a window passes the request on; true when one took it. While handlers are
// held the request is dropped.
bool deliver_help(window_id w, const event& e);

// Runs the handler now, then the routine that runs after each event; an exception is shown
// to the user in a message box and stops here.
result send_guarded(window_id w, const event& e);

// Runs the routine set by set_after_event, guarded the same way; kind names the event in
// the report of a failure.
void run_after_event(window_id w, int kind);

// Runs the routine set by set_before_paint, if any.
void run_before_paint();

// While held (calls nest), no handler runs for an event from the toolkit: timer ticks are
// dropped, paints and posted events wait, and other events are queued, all to run when the
// last hold ends. A long task that lets the toolkit draw its progress window holds them, so
// that no handler sees the task's data half made.
void hold_handlers();
void release_handlers();
bool handlers_held();

}  // namespace mdr::gui::detail
