// The responses to advisor rules, the answer log and the Previous Answers dialog.
#include "tools/advisor_responses.h"

#include <vector>

#include "document/para_codes.h"
#include "document/params.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/windows.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/seams.h"
#include "shell/state/state_tables.h"
#include "shell/ui/dialog_common.h"
#include "shell/ui/list_select.h"
#include "shell/util/strings.h"
#include "tools/advisor_engine.h"
#include "tools/advisor_rules.h"
#include "tools/checklist_dialog.h"
#include "tools/questions.h"
#include "tools/text_input_box.h"
#include "viewport/slideshow_state.h"

namespace mdr {

namespace {

using namespace answers_ctl;
using gui::control_kind;

constexpr const char* response_title = "Tickerbox Response";
// Previous Answers ends with this code when it must open again on the changed answers.
constexpr int reopen_code = 100;

// Parent for the question boxes; no_window stands in when only_window finds no window.
window_id main_window() { return only_window(main_inst_).value_or(no_window); }

// Start value for a question: a variable without a recorded value reads as 0, so a number box
// starts at "0" and a choice list on its first line.
int variable_or_zero(int var) { return fact_value(var).value_or(0); }

// The test is case-sensitive: "goal.l" passes, "GOAL.L" and "goal.txt" do not.
bool names_checklist(const std::string& detail) { return detail.size() >= 2 && detail.ends_with(".l"); }

// The log and the variable change only once the text has parsed, so cancelling or typing a wrong
// number leaves the earlier answer in place.
void ask_integer(const advisor_rule& r) {
    const std::optional<std::string> typed =
        input_text_box(r.prompt, r.detail, std::to_string(variable_or_zero(r.code)), main_window());
    if (!typed) return;
    const std::optional<int> n = parse_integer_answer(*typed);
    if (!n) {
        // The question is not put again after this box; the user has to respond to the rule once
        // more.
        seams::user_output.error_box(*typed + " is not an integer", "Incorrect Response");
        return;
    }
    // The log is kept by rule, the fact by variable. Rules 7103 and 7104 both set
    // expected_objects, so each can have its own logged answer while the variable holds the latest
    // one given.
    set_answer_log(r.id, *n);
    record_fact(r.code, *n);
}

// The answer stored is the zero-based line of the detail, not its text: "Sell" for rule 7001 is
// recorded as 2. Rule operands compare against these positions.
void ask_choice(const advisor_rule& r) {
    const std::vector<std::string> items = answer_items(r.detail);
    // A value that is no answer's index (a parameter set elsewhere) preselects nothing, so
    // that the answer can still be put right.
    int initial = variable_or_zero(r.code);
    if (initial < 0 || initial >= static_cast<int>(items.size())) initial = -1;
    const std::optional<list_choice> chosen = select_from_list(initial, items, r.prompt, main_window());
    // Closing the list and leaving it with no line selected both count as no answer, so nothing is
    // logged.
    if (!chosen || chosen->index < 0) return;
    set_answer_log(r.id, chosen->index);
    record_fact(r.code, chosen->index);
    // The text is queued as well as the index, so an elaborate rule can quote the answer without
    // looking up the rule again. push_back keeps the oldest answer first.
    elaborate_on_.push_back({chosen->index < static_cast<int>(items.size()) ? items[chosen->index] : std::string()});
}

// Questions, as its menu pick opens it: not in a running slideshow, and Repeat opens it again.
void open_questions_as_picked() {
    if (is_slideshow_running()) return;
    remember_command(menu_tag::questions);
    open_questions(only_window(main_inst_).value_or(no_window));
}

// For a note the code selects the response; for integer and choice rules the same field names a
// variable, so this must be reached for kind note only.
void respond_to_note(const advisor_rule& r) {
    switch (r.code) {
        case note_response::none: seams::user_output.information_box("No detail available", response_title); break;
        case note_response::detail: seams::user_output.information_box(r.detail, response_title); break;
        case note_response::checklist:
            // A detail that does not name a checklist is passed over without a message.
            if (names_checklist(r.detail)) open_checklist_file(r.detail);
            break;
        case note_response::questions:
            // The subject is stored before Questions is opened on it. It stays stored even when a
            // running slideshow keeps the dialog from opening.
            set_string_para(para::question_set, r.detail);
            open_questions_as_picked();
            break;
        default: break;
    }
}

// Turns a logged answer back into what the user saw: 2 for rule 7001 gives "Sell", 12 for rule
// 7103 gives "12". An index outside the answer lines gives an empty text.
std::string answer_text(const advisor_rule& r, int answer) {
    if (r.kind != rule_kind::choice) return std::to_string(answer);
    const std::vector<std::string> items = answer_items(r.detail);
    return answer >= 0 && answer < static_cast<int>(items.size()) ? items[answer] : std::string();
}

// The rules of the logged answers, oldest first, as the dialog lists them.
std::vector<int> answered_rules() {
    std::vector<int> ids;
    // The log is newest first, so inserting each id at the front reverses it: a log of 7103, 7001
    // gives 7001, 7103. Ids whose rule has gone are left out, which lets previous_answer_lines use
    // find_rule's result unchecked.
    for (const ans_log_row& a : ans_log_)
        if (find_rule(a.rule_id)) ids.insert(ids.begin(), a.rule_id);
    return ids;
}

// Removes the rule and its logged answer together. The variable it set keeps its value, so other
// rules that test the variable still see it.
void delete_rule(int rule_id) {
    r_.erase_if([rule_id](const advisor_rule& r) { return r.id == rule_id; });
    ans_log_.erase_if([rule_id](const ans_log_row& a) { return a.rule_id == rule_id; });
}

const gui::control_template answers_controls[] = {
    {answer_list, control_kind::list_box, "", 0, 0, 1, 4, true},
    {change_button, control_kind::button, "&Change", 1, 0},
    {delete_button, control_kind::button, "Delete", 1, 1},
    {gui::ok_id, control_kind::default_button, "&O K", 1, 2},
    {gui::cancel_id, control_kind::button, "&Cancel", 1, 3},
};
const gui::dialog_template answers_dialog{previous_answers_dialog_id, "Previous Answers", 220, 120,
                                          gui::dialog_layout::grid, true, answers_controls};

// The handler of Previous Answers; rules holds the rule of each line.
gui::result dlg_answers_eh(window_id dlg, const gui::event& e, const std::vector<int>& rules) {
    switch (e.kind) {
        case gui::event_kind::create: {
            dialog_open_hook(dlg, previous_answers_dialog_id, 0);
            for (const std::string& line : previous_answer_lines()) gui::add_list_item(dlg, answer_list, line);
            // With the first line selected, Change and Delete have a target as soon as the dialog
            // opens.
            if (!rules.empty()) gui::set_list_selection(dlg, answer_list, 0);
            return 0;
        }
        case gui::event_kind::control: {
            if (e.notify != gui::notify_code::clicked) break;
            // Clicks on OK and Cancel leave the switch here and are handled by
            // common_dialog_steps.
            if (e.control_id != change_button && e.control_id != delete_button) break;
            const std::optional<int> at = gui::list_selection(dlg, answer_list);
            // With no line selected, as in an empty list, the click does nothing and the dialog
            // stays open.
            if (!at || *at < 0 || *at >= static_cast<int>(rules.size())) return 0;
            const int rule_id = rules[static_cast<std::size_t>(*at)];
            // The question runs while this dialog is still open. The dialog is then closed even if
            // the question was cancelled, because its lines and rules may no longer match the log.
            if (e.control_id == change_button) ask_rule_question(rule_id);
            else delete_rule(rule_id);
            gui::end_dialog(dlg, reopen_code);
            return 0;
        }
        default: break;
    }
    return common_dialog_steps(dlg, e);
}

}  // namespace

// Only blanks and tabs at the ends are trimmed. For " 42 " first is 1 and last is 2, so parse_int
// gets the two characters "42"; text of blanks alone gives none before parse_int is called.
std::optional<int> parse_integer_answer(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::nullopt;
    const std::size_t last = text.find_last_not_of(" \t");
    return parse_int(text.substr(first, last - first + 1));
}

void set_answer_log(int rule_id, int answer) {
    // Erasing the old row first keeps one row per rule and moves a changed answer to the front, so
    // it becomes the last line of Previous Answers.
    ans_log_.erase_if([rule_id](const ans_log_row& a) { return a.rule_id == rule_id; });
    ans_log_.push_front({rule_id, answer});
}

void ask_rule_question(int rule_id) {
    const advisor_rule* found = find_rule(rule_id);
    if (!found) return;
    // A copy: the question is modal, and Previous Answers may delete rules meanwhile.
    const advisor_rule r = *found;
    switch (r.kind) {
        case rule_kind::note: respond_to_note(r); break;
        case rule_kind::integer: ask_integer(r); break;
        case rule_kind::choice: ask_choice(r); break;
        case rule_kind::checklist:
            if (names_checklist(r.detail)) open_checklist_file(r.detail);
            break;
        // Change in that dialog calls ask_rule_question again, so this function can be entered a
        // second time before the first call returns.
        case rule_kind::elaborate: open_previous_answers(main_window()); break;
        default: break;
    }
}

std::vector<std::string> previous_answer_lines() {
    std::vector<std::string> lines;
    // The lines come from the same answered_rules order the dialog handler indexes, so line n
    // belongs to rule n. Changing the order or skipping an id here alone would make Change and
    // Delete act on the wrong rule.
    for (int id : answered_rules()) {
        const advisor_rule* r = find_rule(id);
        const auto h = ans_log_.find_first_if([id](const ans_log_row& a) { return a.rule_id == id; });
        lines.push_back(r->prompt + ": [" + answer_text(*r, ans_log_[h].answer) + "]");
    }
    return lines;
}

void open_previous_answers(window_id parent) {
    window_id owner = parent;
    while (true) {
        // Taken afresh on each pass, since Change reorders the log and Delete shortens it. The
        // handler refers to this vector, which outlives the modal call.
        const std::vector<int> rules = answered_rules();
        const int code = gui::run_modal_dialog(answers_dialog, owner, [&rules](window_id dlg, const gui::event& e) {
            return dlg_answers_eh(dlg, e, rules);
        });
        if (code != reopen_code) return;
        gui::process_paint_events();
        // The given parent owns only the first dialog; each reopened one belongs to the main
        // window.
        owner = main_window();
    }
}

}  // namespace mdr
