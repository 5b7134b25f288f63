// The help: its topics, the Help menu's commands, help for a dialog's control, and the help
// viewer's end. The help viewer is not built yet; each routine gives the plain answer until it is.
#pragma once

#include <optional>
#include <string>

namespace mdr {

// Shows a topic of the main help file (help_topic::contents: the contents). The finished
// viewer opens the topic; for now the topic is only kept as the one last asked for.
void show_help(int topic);

// Shows the main help file's topic for keyword. The finished viewer looks the keyword up;
// for now it is only kept as the one last asked for.
void show_help_keyword(const std::string& keyword);

// The topic show_help was last asked for; none since the start or reset_help.
std::optional<int> last_help_topic();
// The keyword show_help_keyword was last asked for; none since the start or reset_help.
std::optional<std::string> last_help_keyword();
void reset_help();

// Takes a command of the Help menu; false when the tag is not one of its items. Nothing is
// taken yet.
bool do_help_menu_command(int tag);

// Shows the help of the dialog control under F1; false when there is none, leaving F1 to
// the dialog. None is shown yet.
bool show_help_for_control(long control);

// Closes the help viewer as the program ends. Nothing is open yet.
void quit_help();

}  // namespace mdr
