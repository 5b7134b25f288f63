// The advisor's rules, its state tables and the rule test language.
#include "tools/advisor_rules.h"

#include <algorithm>
#include <array>

namespace mdr {

// Working copy of the rules, filled by reset_advisor. Previous Answers erases from it, while the
// built-in list stays whole.
ordered_table<advisor_rule> r_;
// The rule tests read nothing but this table, so a document or window state must be recorded here
// before a rule can react to it.
ordered_table<fact_row> fact_;
ordered_table<fired_row> fired_;
ordered_table<hot_rule_row> hot_rule_;
ordered_table<ans_log_row> ans_log_;
ordered_table<time_row> time_;
ordered_table<elaborate_on_row> elaborate_on_;

namespace {

using namespace rule_test;
using namespace advisor_var;
namespace k = rule_kind;
namespace n = note_response;

// The rules in the order they are tried. Kinds 4 and 5 name in Code the variable their
// answer sets; a choice rule's Detail is its answers, one a line; kinds 1 (code 6) and 6
// name a checklist file of the program folder.
const std::vector<advisor_rule>& builtin_rules() {
    // Built on the first call and kept for the rest of the run. Operands that test a choice
    // variable are positions in that question's answer lines: project_type 3 is "Manual", which is
    // why rule 7301 offers the manual checklist. Inserting or moving an answer line therefore
    // means renumbering the operands of the rules that test the variable.
    static const std::vector<advisor_rule> rules = {
        // id   test           operands                                kind          pri rep  code
        {7001, equals,        {goal, 0},                              k::choice,    3, 50,  goal, "What's your Goal?",
         "Just browsing\nAnalyze\nSell\nDesign\nExplain\nInform\nDecide"},
        {7002, equal_none_of, {in_program_folder, 1, goal, 0},        k::note,      3, 10,  n::detail, "Do not work on system file",
         "Create your files in another directory"},
        {7003, equals,        {stage, 0},                             k::checklist, 3, 15,  0, "Proverb: ", "proverb.l"},
        {7004, equals,        {text_window_open, 1},                  k::note,      1, 20,  n::checklist, "See Proverbs?", "proverb.l"},
        {7005, equals,        {stage, 0},                             k::checklist, 1, 30,  0, "Quote: ", "quote.l"},
        {7006, equals,        {text_window_open, 1},                  k::note,      1, 30,  n::checklist, "See Quotations?", "quote.l"},
        {7100, both_equal,    {text_window_open, 0, project_type, 0}, k::choice,    3, 50,  project_type, "What type of Project?",
         "Unknown\nEssay\nFlowchart\nManual\nPlan\nReport\nReview\nSummary\nThesis\nModel"},
        {7102, both_equal,    {text_window_open, 0, audience, 0},     k::choice,    3, 50,  audience, "Who are your Audience?",
         "Unknown\nBeginners\nMixed\nProfessionals"},
        {7103, both_equal,    {text_window_open, 0, expected_objects, 0}, k::integer, 3, 20, expected_objects,
         "No. of Objects expected?", "Enter the expected number of Objects."},
        {7104, equal_above,   {text_window_open, 0, object_count, 20}, k::integer,  3, 50,  expected_objects,
         "No. of Objects expected?", "Revise the expected number of Objects."},
        {7114, both_equal,    {text_window_open, 0, link_count, 0},   k::note,      2, 50,  n::none, "Add some links.", ""},
        {7115, both_equal,    {text_window_open, 0, icons_in_use, 0}, k::note,      2, 50,  n::detail, "Try using Icons.",
         "Icons is a better means of communication."},
        {7200, equal_below,   {project_type, 0, object_count, 4},     k::note,      2, 50,  n::detail, "Do not worry about sequence",
         "At this stage, you need not consider sequence."},
        {7201, equal_none_of, {stage, 0, project_type, 6, 7},         k::note,      2, 100, n::detail, "Work on the easier tasks first.",
         "One idea may lead to another."},
        {7251, equal_below,   {goal_objects, 0, object_count, 10},    k::note,      2, 50,  n::checklist, "Try adding a Goal Object.", "goal.l"},
        {7253, equal_below,   {stage, 0, goal_objects, 10},           k::note,      2, 100, n::checklist, "Expand your goal statement.", "goal.l"},
        {7254, equal_above,   {stage, 1, goal_objects, 20},           k::note,      1, 100, n::checklist, "Review your goal statement.", "goal.l"},
        {7255, equal_above,   {stage, 2, goal_objects, 20},           k::note,      1, 100, n::checklist, "Is your goal achieved?", "goal.l"},
        {7301, equals,        {project_type, 3},                      k::note,      2, 20,  n::checklist, "See Writing Manual checklist.", "manual.l"},
        {7302, equals,        {project_type, 2},                      k::note,      2, 20,  n::checklist, "See Diagramming checklist.", "diagram.l"},
        {7303, equals,        {project_type, 2},                      k::note,      2, 20,  n::checklist, "See types of diagrams.", "ldiagram.l"},
        {7304, equals,        {project_type, 7},                      k::note,      2, 20,  n::checklist, "See Summarizing checklist.", "summary.l"},
        {7305, equals,        {project_type, 4},                      k::note,      2, 20,  n::checklist, "See Formulating Goal checklist.", "goal.l"},
        {7306, equals,        {project_type, 8},                      k::note,      2, 20,  n::checklist, "See Solving Problem checklist.", "problem.l"},
        {7320, one_of,        {project_type, 1, 4, 5, 6, 7},          k::note,      2, 20,  n::checklist, "What's the motive?", "motive.l"},
        {7321, one_of,        {project_type, 1, 4, 5, 6, 9},          k::note,      2, 20,  n::checklist, "Try analogies for ideas.", "analogy.l"},
        {7322, equal_above,   {text_window_open, 0, object_count, 4}, k::note,      1, 100, n::checklist, "Review your goal statement.", "goal.l"},
        {7401, equals,        {question_categories, 0},               k::note,      3, 20,  n::questions, "Display questions?", ""},
        {7402, equal_above,   {stage, 0, question_categories, 0},     k::question,  3, 20,  n::questions, "Display questions?", ""},
        {7403, equals,        {stage, 0},                             k::note,      1, 50,  n::checklist, "Generic questions?", "w5h.l"},
        {7501, equal_above,   {text_window_open, 0, background, 12},  k::note,      1, 100, n::detail,
         "Use darker background color to reduce eye strain", "Prolong glare can cause eye strain. Try using dark blue or black."},
        {7601, both_equal,    {text_window_open, 1, answer_waits, 1}, k::elaborate, 1, 10,  0, "", ""},
        {7602, equal_below,   {text_window_open, 1, object_count, 5}, k::note,      1, 10,  n::detail, "Tell me more.",
         "Do not evaluate your ideas at this stage."},
        {7603, equal_below,   {text_window_open, 1, object_count, 5}, k::note,      1, 10,  n::detail, "Please go on.",
         "Keep your text short at this stage."},
        {7650, both_equal,    {text_window_open, 1, stage, 0},        k::note,      2, 100, n::detail, "Write in point form initially.",
         "Points can be easily changed, but not full sentences."},
        {7651, equal_below,   {text_window_open, 1, audience, 3},     k::note,      2, 50,  n::detail, "Any terms need explanation?",
         "Add a Glossary to explain technical/new terms."},
        {7652, both_equal,    {text_window_open, 1, stage, 2},        k::note,      2, 100, n::detail, "Maintain continuity between sentences", ""},
        {7653, both_equal,    {text_window_open, 1, stage, 2},        k::note,      2, 100, n::detail, "Is the 1st paragraph interesting?",
         "First paragraph should be attention catching."},
        {7750, equals,        {stage, 1},                             k::note,      2, 50,  n::none, "Focus on the interesting ideas.", ""},
        {7850, equals,        {stage, 2},                             k::note,      2, 50,  n::none, "Any outstanding issues?", ""},
        {7851, equal_above,   {stage, 2, goal_objects, 10},           k::note,      2, 100, n::checklist, "Are your objectives met?", "goal.l"},
    };
    return rules;
}

// The operand counts each test takes: from least to most, or at least least when most is 0.
struct test_shape {
    int test;
    // Counts all operands, variables included. equal_one_of needs three (V1, X1, V2) and accepts
    // an empty list of Ys, with which it cannot hold; equal_none_of with no Ys holds once V1
    // equals X1 and V2 has a value.
    std::size_t least;
    std::size_t most;  // 0: no upper bound
};
// Rows are found by code, so their order is free. A new test needs a row here as well as a case in
// eval_rule_test; without the row fits refuses it and its rules cannot hold.
constexpr std::array<test_shape, 12> test_shapes = {{
    {equals, 2, 2},           {one_of, 1, 0},           {none_of, 1, 0},
    {both_equal, 4, 4},       {equal_one_of, 3, 0},     {equal_none_of, 3, 0},
    {equal_above, 4, 4},      {equal_below, 4, 4},      {three_equal, 6, 6},
    {two_equal_one_of, 5, 0}, {two_equal_none_of, 5, 0}, {four_equal, 8, 8},
}};

// Guards the indexing in eval_rule_test, which reads operands without looking at their number
// again. both_equal with three operands is refused, none_of with five is accepted, and a code
// without a row is refused.
bool fits(int test, std::size_t count) {
    const auto it = std::find_if(test_shapes.begin(), test_shapes.end(), [&](const test_shape& s) { return s.test == test; });
    if (it == test_shapes.end()) return false;
    return count >= it->least && (it->most == 0 || count <= it->most);
}

// Accumulates the conditions of one test: false once one fails, the latest time otherwise.
struct test_run {
    // Once false it stays false, so the conditions of a test can be called one after another
    // without checks between them.
    bool holds = true;
    int score;
    explicit test_run(int start) : score(start) {}

    // Fetches the fact of one condition and counts its time. Null means that an earlier condition
    // failed or that the variable has no value; either way the whole test has failed and the
    // caller only has to stop.
    const fact_row* take(int var) {
        const fact_row* f = holds ? find_fact(var) : nullptr;
        if (!f) {
            holds = false;
            return nullptr;
        }
        // The time is counted before the value is compared. That does no harm to a failed test,
        // because the score is read only when holds is still true.
        score = std::max(score, f->time);
        return f;
    }
    // The fact must exist and be equal: a variable without a value does not equal 0.
    void equal(int var, int x) {
        if (const fact_row* f = take(var); f && f->value != x) holds = false;
    }
    // Serves both list tests: wanted is true for "one of the Ys" and false for "none of them". A
    // variable without a value fails both, so none_of is not simply the opposite of one_of.
    void among(int var, std::span<const int> ys, bool wanted) {
        const fact_row* f = take(var);
        if (!f) return;
        const bool found = std::find(ys.begin(), ys.end(), f->value) != ys.end();
        if (found != wanted) holds = false;
    }
    // Both comparisons are strict. With a bound of 20, above holds from 21 on; with a bound of 4,
    // below holds up to 3.
    void compare(int var, int bound, bool above) {
        const fact_row* f = take(var);
        if (f && !(above ? f->value > bound : f->value < bound)) holds = false;
    }
};

// A test of one or two variables scores the larger of their times alone, one of three or
// four the largest of 0 and their times.
constexpr int lowest_time = -32767;

}  // namespace

// The span refers to the static list, so it remains valid for the run and still shows rules that
// were deleted from r_.
std::span<const advisor_rule> builtin_advisor_rules() { return builtin_rules(); }

// Returns a pointer to the row inside r_, not a copy. A caller that may let rules be erased while
// it works has to copy the rule first, as ask_rule_question does.
const advisor_rule* find_rule(int id) {
    const auto h = r_.find_first_if([id](const advisor_rule& r) { return r.id == id; });
    return h == r_.npos ? nullptr : &r_[h];
}

// The pointer is into fact_ itself, so it is meant for immediate use, before the table changes
// again.
const fact_row* find_fact(int var) {
    const auto h = fact_.find_first_if([var](const fact_row& f) { return f.var == var; });
    return h == fact_.npos ? nullptr : &fact_[h];
}

// Keeps "no value yet" apart from a value of 0, which many rules test for; callers that want 0 for
// both add value_or(0).
std::optional<int> fact_value(int var) {
    const fact_row* f = find_fact(var);
    return f ? std::optional<int>(f->value) : std::nullopt;
}

void reset_advisor() {
    r_.clear();
    // Copied in built-in order, since that is the order in which the rules are tried.
    for (const advisor_rule& r : builtin_rules()) r_.push_back(r);
    fact_.clear();
    fired_.clear();
    hot_rule_.clear();
    ans_log_.clear();
    // Facts and fired rows carry ticks of this counter. They are cleared along with it, because a
    // new counter starts at 0 and old stamps would lie ahead of it.
    time_.clear();
    elaborate_on_.clear();
}

// Runs the conditions of the test one by one through a test_run and returns the latest time met.
// For rule 7104, with text_window_open 0 since tick 4 and object_count 21 since tick 9, the score
// is 9; with object_count 20 there is no score.
std::optional<int> eval_rule_test(int test, std::span<const int> o) {
    // Has to come before the switch, whose cases index o directly.
    if (!fits(test, o.size())) return std::nullopt;
    // The hundreds digit is the number of variables tested: 204 / 100 is 2 and starts from
    // lowest_time, 301 / 100 is 3 and starts from 0.
    test_run run(test / 100 >= 3 ? 0 : lowest_time);
    switch (test) {
        case equals: run.equal(o[0], o[1]); break;
        // The first operand is the variable and subspan(1) the list of Ys. The tests with one or
        // two equal pairs before the list skip 3 or 5 operands in the same way.
        case one_of: run.among(o[0], o.subspan(1), true); break;
        case none_of: run.among(o[0], o.subspan(1), false); break;
        case both_equal: run.equal(o[0], o[1]); run.equal(o[2], o[3]); break;
        case equal_one_of: run.equal(o[0], o[1]); run.among(o[2], o.subspan(3), true); break;
        case equal_none_of: run.equal(o[0], o[1]); run.among(o[2], o.subspan(3), false); break;
        case equal_above: run.equal(o[0], o[1]); run.compare(o[2], o[3], true); break;
        case equal_below: run.equal(o[0], o[1]); run.compare(o[2], o[3], false); break;
        case three_equal: run.equal(o[0], o[1]); run.equal(o[2], o[3]); run.equal(o[4], o[5]); break;
        case two_equal_one_of: run.equal(o[0], o[1]); run.equal(o[2], o[3]); run.among(o[4], o.subspan(5), true); break;
        case two_equal_none_of: run.equal(o[0], o[1]); run.equal(o[2], o[3]); run.among(o[4], o.subspan(5), false); break;
        case four_equal:
            // Operands 0, 2, 4 and 6 are the variables, each followed by the value it must have;
            // fits has made sure that there are eight.
            for (std::size_t i = 0; i < 8; i += 2) run.equal(o[i], o[i + 1]);
            break;
        // fits has already refused codes without a shape, so this is reached only by a code that
        // has a row in test_shapes but no case here.
        default: return std::nullopt;
    }
    // Failure is reported as none rather than as a number, since 0 is a valid score.
    if (!run.holds) return std::nullopt;
    return run.score;
}

// An item's position is the answer's stored value, so empty lines are kept as items. The result
// has at least one item: an empty detail gives one empty item, and a detail ending in a line break
// gives an empty last one.
std::vector<std::string> answer_items(std::string_view detail) {
    std::vector<std::string> items;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = detail.find('\n', start);
        std::string_view item = detail.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Removes one carriage return, so "A\r\nB" gives "A" and "B".
        if (!item.empty() && item.back() == '\r') item.remove_suffix(1);
        items.emplace_back(item);
        // Tested after the item is added, so that a last line without a line break is included.
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return items;
}

}  // namespace mdr
