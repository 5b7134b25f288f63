// The help window: one reading window of HTML pages from the help folder with Contents,
// Back and Forward, and the small what's-this note shown beside a control. A card link
// ("card:N") asks the window's owner to run training card N; a web or mail link goes to the
// desktop's own program for it.
#pragma once

#include <string>

#include "platform/gui/window_id.h"

namespace mdr::help {

// Shows page (an HTML file) in the help window, opening the window when it is closed and
// bringing it to the front; contents is the page the Contents button goes to, and owner
// hears the card links. False, showing nothing, when no window can be shown (no toolkit).
bool show_help_file(const std::string& page, const std::string& contents, window_id owner);

// The same for a page made by the program (an index, a notice); its links are read
// relative to folder.
bool show_help_html(const std::string& html, const std::string& folder, const std::string& contents, window_id owner);

// Shows text as a note at the screen point (x, y) that closes at the next click or key.
// False without a toolkit.
bool show_help_note(const std::string& text, int x, int y);

// Closes the help window and any note; nothing when none is open.
void close_help_window();

// ---------------------------------------------------------------- [SECTION] For tests

bool help_window_open();
// The file the window shows ("" for a page made by the program or no window).
std::string shown_help_file();
// The shown page's text without its markup; "" without a window.
std::string shown_help_text();
// The text of the last note shown since the start or close_help_window.
std::string last_help_note();
// Follows a link of the shown page as a click on it would.
void follow_help_link(const std::string& href);
// Presses the window's Contents, Back or Forward button.
enum class help_button { contents, back, forward };
void press_help_button(help_button b);

}  // namespace mdr::help
