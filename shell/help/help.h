// The help: topics of the help folder's pages for the Help menu and the dialogs' Help
// buttons, keyword lookup for Object actions, what's-this notes for single controls, and
// the help window's end.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/gui/window_id.h"

namespace mdr {

// The program's title, as the help and the About window name it.
inline constexpr std::string_view application_title = "Mindara Zizi Zadiruvez";

// Shows a topic of the help (help_topic::contents: the contents page) in the help window.
// Without the help installed it says "No Help file installed"; a topic without a page
// shows a page saying so, with the way to the contents.
void show_help(int topic);

// Shows the topic the help's index gives for keyword (compared ignoring case); a keyword
// not in the index shows the index.
void show_help_keyword(const std::string& keyword);

// The topic show_help was last asked for; none since the start or reset_help.
std::optional<int> last_help_topic();
// The keyword show_help_keyword was last asked for; none since the start or reset_help.
std::optional<std::string> last_help_keyword();
// Forgets both and closes the help window.
void reset_help();

// The what's-this context of a dialog control: the rules for the dialogs whose controls
// share one note, the open dialog for the OK button of a few, then the first idh_ row of the
// id; 0 when none applies.
int control_help_context(int control_id);

// The control's what's-this note, shown at the mouse.
void show_control_help(int control_id, window_id w);

// The help request of a dialog control (its id); false for 0, the dialog itself, leaving
// the request to the next rule.
bool show_help_for_control(long control);

// Closes the help window as the program ends.
void quit_help();

// The help folder's file name (the per-user data folder's first, as for every data file).
std::string help_file(std::string_view name);

}  // namespace mdr
