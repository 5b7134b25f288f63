// The help's routines, answering plainly until the help viewer is built.
#include "shell/help.h"

namespace mdr {

namespace {
std::optional<int> last_topic;
}  // namespace

void show_help(int topic) { last_topic = topic; }

std::optional<int> last_help_topic() { return last_topic; }

void reset_help() { last_topic.reset(); }

bool do_help_menu_command(int) { return false; }

bool show_help_for_control(long) { return false; }

void quit_help() {}

}  // namespace mdr
