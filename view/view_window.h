// The diagram view window: its creation inside the frame (which opens the start-up
// document), its place between the toolbar, the status bar and the side panel, and its
// handler win_view_eh.
#pragma once

#include <functional>
#include <string>

#include "platform/gui/events.h"
#include "platform/gui/window_id.h"

namespace mdr {

// The timer the view starts when it comes up; its first tick is the first blink tick.
constexpr int view_blink_timer = 1;
constexpr int view_start_timer_ms = 500;
// The hit test's lists are built this long after a paint, once the painted view is on
// screen; a pointer that comes sooner builds them itself.
constexpr int view_hit_index_timer = 2;
constexpr int view_hit_index_delay_ms = 50;

// What the view opens when it comes up: a document name and a folder to import ("" none).
struct start_document {
    std::string name;
    std::string folder;
    friend bool operator==(const start_document&, const start_document&) = default;
};

// The start-up document for start_choice ("File" #6: 0 Home File, 1 New File, 2 Last opened
// file). command_line is the program's command line for the first view of a run and ""
// for a re-created view: an existing file whose name holds ".mdr" (in any letter case) is
// opened under its name as given and made current; an existing folder gives the untitled
// document with the folder to import; a name that exists nowhere is reported ("Cannot
// find file %s") and the start choice applies. Names keep their case.
start_document choose_start_document(int start_choice, const std::string& command_line);

// The full name the start opens for command_line: leading blanks and the double quotes
// around the name gone, made absolute against the folder the program started in.
std::string start_document_name(const std::string& command_line);

// Runs the Toolbox command when flag is 1 (the Toolbox was open at the last close and its
// status is kept); otherwise nothing.
void open_toolbox_at_start(int flag);

// Creates the view inside the frame window parent and records it in view_inst_ before
// returning. During a slideshow the frame fills its screen and the view covers all of it;
// otherwise the frame is shown as it was before any show. The view's window, or
// no_window when it could not be made.
window_id create_view_window(window_id parent);

// The view's handler: creation (the start-up steps) and a white client area on update;
// every other event is left to the default processing. An enciphered start-up document
// ("*.encrypted.mdr") is not loaded as it stands: the view opens a new document, and once
// the current event is done the enciphered one opens as File > Open opens it, password
// dialog first.
gui::result win_view_eh(window_id w, const gui::event& e);

// Makes the view services answer the view's client size. command_line is the program's
// command line: the first view of the run opens what it names.
void register_view_window(const std::string& command_line);

}  // namespace mdr

