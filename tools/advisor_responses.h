// Responding to the advisor: what a rule shown in the ticker does when the user responds to
// it (its detail, its question, a checklist, Questions), the log of the answers given, and
// the Previous Answers dialog that lists them for change or deletion.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/window_id.h"

namespace mdr {

constexpr int previous_answers_dialog_id = 10152;

namespace answers_ctl {
constexpr int delete_button = 10153;
constexpr int answer_list = 10154;
constexpr int change_button = 10155;
}  // namespace answers_ctl

// Responds to the rule of that id by its kind; nothing for an id the advisor does not hold.
void ask_rule_question(int rule_id);

// Logs answer as the one answer of the rule, newest first.
void set_answer_log(int rule_id, int answer);

// The modal Previous Answers dialog over parent: one line per answer, oldest first.
void open_previous_answers(window_id parent);

// The lines Previous Answers shows, oldest answer first: "Prompt: [answer]".
std::vector<std::string> previous_answer_lines();

// A whole number in decimal, with an optional minus and blanks around it, within 32 bits;
// none for any other text.
std::optional<int> parse_integer_answer(std::string_view text);

}  // namespace mdr
