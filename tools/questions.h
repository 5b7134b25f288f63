// Questions: prepared questions about an idea, listed by category, article and search word.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/window_id.h"
#include "platform/tables/text_rows.h"
#include "shell/commands/command_row.h"

namespace mdr {

// Opens the modeless Questions dialog over parent; nothing when it is already open.
void open_questions(window_id parent);

// One random question of the question file with the document's idea and categories, for
// the advisor's ticker; empty when no row matches.
std::string random_question();

// ---------------------------------------------------------------- [SECTION] The dialog's numbers

constexpr int questions_dialog_id = 10630;

namespace quest_ctl {
constexpr int idea_combo = 10631;
constexpr int question_list = 10632;
constexpr int random_button = 10633;
constexpr int edit_button = 10634;
constexpr int first_category_box = 10635;  // Event; bit b of the mask is box 10635 + b
constexpr int last_category_box = 10640;   // Misc
constexpr int no_article_button = 10641;
constexpr int a_an_button = 10642;
constexpr int the_button = 10643;
constexpr int unknown_button = 10644;
constexpr int copy_button = 10645;
constexpr int search_label = 10646;
constexpr int search_combo = 10647;
constexpr int help_button = 10648;
constexpr int print_button = 10649;
constexpr int extend_button = 10650;
constexpr int total_edit = 10651;
constexpr int idea_label = 10652;
}  // namespace quest_ctl

// The idea shown for an empty idea text, and with Unknown.
inline constexpr std::string_view unknown_idea = "[    ]";

// ---------------------------------------------------------------- [SECTION] Rules

// The category mask of a question's key: digit i of its first six (i = 1..6) is the weight
// of bit i - 1. None when the key has fewer than six characters or a non-digit among them.
std::optional<std::uint16_t> question_key_mask(std::string_view key);

// The idea with its article: 0 none, 1 "a " or "an " (before a vowel of either case),
// 2 "the "; an empty idea is unknown_idea first.
std::string question_subject(std::string_view idea, int article);

// What the search text looks for: the text before its first blank, all of it without one,
// and " " for an empty text.
std::string question_search_key(std::string_view search);

// text with every "%s" replaced by subject; a "%" before anything else stays. Nothing of
// subject is read as a format. The result stops growing past most_question_bytes.
std::string fill_question(std::string_view text, std::string_view subject);
constexpr std::size_t most_question_bytes = 4096;

// A row of the question file: the key (six category digits and hidden search words) and
// the question.
struct question_row {
    std::string key;
    std::string question_text;
    MDR_ROW_FIELDS(key, question_text)
};

// The rows of text, in file order, whose key is well formed; a line that is not a row is
// skipped, and at most most_question_rows rows are read.
std::vector<question_row> parse_question_rows(std::string_view text);
constexpr std::size_t most_question_rows = 20000;
constexpr std::size_t most_question_file_bytes = std::size_t{16} << 20;

// The shown texts of the rows that match mask (0 matches every row) and whose shown text
// followed by the rest of the key holds key (bytes compared exactly), in row order.
std::vector<std::string> matching_questions(std::span<const question_row> rows, std::uint16_t mask,
                                            std::string_view subject, std::string_view key);

// The question file as the setting "Question" names it.
std::string question_file();

// The saved article and search word back to their start, and the rows let go.
void reset_questions();

std::span<const command_row> questions_command_rows();

}  // namespace mdr
