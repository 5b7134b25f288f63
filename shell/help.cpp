// The help's routines, answering plainly until the help viewer is built.
#include "shell/help.h"

namespace mdr {

namespace {
std::optional<int> last_topic;
std::optional<std::string> last_keyword;
}  // namespace

void show_help(int topic) { last_topic = topic; }

void show_help_keyword(const std::string& keyword) { last_keyword = keyword; }

std::optional<int> last_help_topic() { return last_topic; }

std::optional<std::string> last_help_keyword() { return last_keyword; }

void reset_help() {
    last_topic.reset();
    last_keyword.reset();
}

bool do_help_menu_command(int) { return false; }

bool show_help_for_control(long) { return false; }

void quit_help() {}

}  // namespace mdr
