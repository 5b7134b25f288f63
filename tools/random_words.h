// Random Words: a random line drawn from each of up to two "Single Word" checklists, shown
// joined by " + " as a prompt for new ideas, and made an Object by Promote.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/gui/window_id.h"
#include "shell/commands/command_row.h"

namespace mdr {

constexpr int random_words_dialog_id = 10241;

namespace rword_ctl {
constexpr int text_edit = 10242;
constexpr int next_button = 10243;
constexpr int promote_button = 10244;
constexpr int copy_button = 10245;
constexpr int list1_box = 10246;
constexpr int list2_box = 10247;
constexpr int list1_combo = 10248;
constexpr int list2_combo = 10249;
constexpr int extend_button = 10250;
constexpr int help_button = 10251;
}  // namespace rword_ctl

// The line that follows the first line break at or after the 0-based character at of text
// (trailing line breaks removed first); the first line when there is none. "" for "".
std::string line_after_position(std::string text, int at);

// A random line of the file named by a checklist index (a bare name lies among the data
// files); "" after the error box "<file> not found" when it does not exist.
std::string random_line_of_file(const std::string& file);

// W1, W2 or both joined by " + ".
std::string combine_random_words(const std::string& w1, const std::string& w2);

// The setting "RWord" as [Checked1, Index1, Checked2, Index2]: [1,0,0,0] unless it holds
// four integers, each box 0 or 1.
std::vector<int> random_words_choice();

// The descriptions of the checklists of the topic "Single Word" in the document's index,
// and the file of one of them (none when no checklist has that description).
std::vector<std::string> single_word_lists();
std::optional<std::string> word_list_file(const std::string& description);

// Random Words (F9): the modal dialog over window.
void open_random_words(window_id window);

std::span<const command_row> random_words_command_rows();

}  // namespace mdr
