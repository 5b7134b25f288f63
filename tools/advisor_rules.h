// The advisor's knowledge and memory: its 41 built-in rules, the tables in which it keeps
// the variables, the rules shown and the answers given while the program runs, and the
// test language the rules are written in.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tables/ordered_table.h"

namespace mdr {

// ---------------------------------------------------------------- [SECTION] Rules

// How a rule is shown in the ticker and answered.
namespace rule_kind {
constexpr int note = 1;        // the prompt; responding shows the detail, a checklist or Questions
constexpr int integer = 4;     // a question answered by a whole number
constexpr int choice = 5;      // a question answered by one of the detail's lines
constexpr int checklist = 6;   // the prompt and a random line of a checklist file
constexpr int elaborate = 7;   // "Can you elaborate on " an answer given earlier
constexpr int question = 8;    // "Quest: " and a random question
}  // namespace rule_kind

// The response of a kind 1 rule, its code.
namespace note_response {
constexpr int none = 0;       // "No detail available"
constexpr int detail = 1;     // the detail in a note
constexpr int checklist = 6;  // the checklist file the detail names
constexpr int questions = 8;  // the Questions dialog on the detail as subject
}  // namespace note_response

// Test codes of the rule language.
namespace rule_test {
constexpr int equals = 101;          // V, X: V = X
constexpr int one_of = 102;          // V, Y...: V is one of the Ys
constexpr int none_of = 103;         // V, Y...: V has a value, none of the Ys
constexpr int both_equal = 201;      // V1, X1, V2, X2
constexpr int equal_one_of = 202;    // V1, X1, V2, Y...
constexpr int equal_none_of = 203;   // V1, X1, V2, Y...
constexpr int equal_above = 204;     // V1, X1, V2, N: and V2 > N
constexpr int equal_below = 205;     // V1, X1, V2, N: and V2 < N
constexpr int three_equal = 301;     // three pairs
constexpr int two_equal_one_of = 302;
constexpr int two_equal_none_of = 303;
constexpr int four_equal = 401;      // four pairs
}  // namespace rule_test

// Advisor variables. Those below 5000 are document parameters of the same number.
namespace advisor_var {
constexpr int background = 1;          // tested by one rule, never recorded
constexpr int checklist_topics = 15;
constexpr int project_type = 330;
constexpr int goal = 331;
constexpr int audience = 332;
constexpr int expected_objects = 333;
constexpr int question_categories = 334;
constexpr int object_count = 341;
constexpr int link_count = 342;
constexpr int text_window_open = 6001;
constexpr int icons_in_use = 6002;
constexpr int goal_objects = 6004;     // tested by five rules, never recorded
constexpr int tick = 6005;
constexpr int stage = 6006;
constexpr int answer_waits = 6009;
constexpr int in_program_folder = 6020;
// Variables below this one are document parameters too.
constexpr int first_not_parameter = 5000;
}  // namespace advisor_var

struct advisor_rule {
    int id = 0;
    int test = 0;
    std::vector<int> operands;
    int kind = 0;
    int priority = 0;      // 3 first, then 2, then 1
    int repeat_after = 0;  // ticks before a shown rule may be shown again
    int code = 0;          // kinds 4, 5: the variable answered; kind 1: its response
    std::string prompt;
    std::string detail;    // detail text, answer lines, or a checklist file
};

// The rules still offered, built-in order; a rule deleted in Previous Answers is gone
// until the program starts again (reset_advisor).
extern ordered_table<advisor_rule> r_;

// The 41 built-in rules.
std::span<const advisor_rule> builtin_advisor_rules();

// The rule of that id in r_, or null. O(rules).
const advisor_rule* find_rule(int id);

// ---------------------------------------------------------------- [SECTION] State

struct fact_row {
    int var = 0;
    int value = 0;
    int time = 0;  // the tick at which var took this value
};
struct fired_row {
    int rule_id = 0;
    int time = 0;  // the tick at which it was chosen
};
struct hot_rule_row {
    int rule_id = 0;
    int score = 0;
};
struct ans_log_row {
    int rule_id = 0;
    int answer = 0;
};
struct time_row {
    int tick = 0;
};
struct elaborate_on_row {
    std::string answer_text;
};

extern ordered_table<fact_row> fact_;                  // at most one row per variable
extern ordered_table<fired_row> fired_;                // rules shown and not yet due again
extern ordered_table<hot_rule_row> hot_rule_;          // this tick's candidates, newest first
extern ordered_table<ans_log_row> ans_log_;            // one row per rule answered, newest first
extern ordered_table<time_row> time_;                  // the tick counter, once a tick was needed
extern ordered_table<elaborate_on_row> elaborate_on_;  // answers waiting, oldest first

// The recorded fact of var, or null.
const fact_row* find_fact(int var);

// The value of var, or none while it has none.
std::optional<int> fact_value(int var);

// The rules back to the 41 built in and every state table empty, as at program start.
void reset_advisor();

// ---------------------------------------------------------------- [SECTION] Tests

// Whether the test holds over the recorded facts, and then its score: the latest time at
// which one of its variables took its value (at least 0 for tests of three or four
// variables). None for an unknown test, a wrong number of operands, or a variable without
// a value.
std::optional<int> eval_rule_test(int test, std::span<const int> operands);

// The lines of a choice rule's detail, in order; a carriage return ending a line is dropped.
std::vector<std::string> answer_items(std::string_view detail);

}  // namespace mdr
