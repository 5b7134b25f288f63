// The advisor's tick: variables, repeat expiry, candidate rules and the message posted.
#include "shell/state/change_marks.h"
#include "tools/advisor_engine.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <vector>

#include "chrome/setting_positions.h"
#include "controls/ticker_messages.h"
#include "document/params.h"
#include "files/file_state.h"
#include "files/paths.h"
#include "files/workflow.h"
#include "platform/error.h"
#include "platform/files/whole_file.h"
#include "shell/settings/settings.h"
#include "shell/util/file_utils.h"
#include "shell/util/numeric.h"
#include "textwin/window_manager.h"
#include "tools/advisor_rules.h"
#include "tools/questions.h"
#include "tools/setting_positions.h"

namespace mdr {

namespace {

using namespace advisor_var;

// The document parameters copied into the variables of the same number on every tick.
constexpr std::array<int, 8> copied_parameters = {checklist_topics, project_type,     goal,         audience,
                                                  expected_objects, question_categories, object_count, link_count};

// Rules with an id below this one are the only ones offered while the document lies among
// the program's own files.
constexpr int first_document_rule = 7010;

// A checklist file is read whole on each draw; one larger than this is not a checklist.
constexpr std::size_t most_checklist_bytes = std::size_t{1} << 20;
constexpr int line_draws = 20;

constexpr int no_candidate = -32767;

std::string normal_folder(const std::string& folder) {
    std::string f = std::filesystem::path(folder).lexically_normal().string();
    if (f.empty() || f.back() != '/') f += '/';
    return f;
}

// 1 when the current document lies in the program folder or in the per-user folder that
// holds the program's copies of its files, else 0.
int document_in_program_folder() {
    const std::optional<current_file> doc = current_file_name();
    if (!doc || doc->folder.empty()) return 0;
    const std::string folder = normal_folder(doc->folder);
    if (folder == normal_folder(installed_folder())) return 1;
    const std::optional<std::string> mine = user_data_folder();
    return mine && folder == normal_folder(*mine) ? 1 : 0;
}

void update_variables(int tick) {
    record_fact(advisor_var::tick, tick);
    for (int p : copied_parameters) record_fact(p, get_para(p));
    record_fact(stage, progress_stage(get_para(object_count), get_para(expected_objects)));
    record_fact(text_window_open, has_open_text_windows() ? 1 : 0);
    record_fact(icons_in_use, 0);
    record_fact(answer_waits, elaborate_on_.empty() ? 0 : 1);
    record_fact(in_program_folder, document_in_program_folder());
}

bool was_shown(int rule_id) {
    return fired_.find_first_if([rule_id](const fired_row& f) { return f.rule_id == rule_id; }) != fired_.npos;
}

// Shown rules whose repeat interval has passed may be shown again, unless the user asked
// that no message repeat.
void expire_shown_rules(int tick) {
    if (regi_get_int("Hint", hint_pref::no_repeat) != 0) return;
    fired_.erase_if([tick](const fired_row& f) {
        const advisor_rule* r = find_rule(f.rule_id);
        return r && tick >= f.time + r->repeat_after;
    });
}

void collect_candidates(int priority) {
    const int in_program = fact_value(in_program_folder).value_or(0);
    if (in_program != 0 && in_program != 1) return;
    for (const advisor_rule& r : r_) {
        if (r.priority != priority) continue;
        if (in_program == 1 && r.id >= first_document_rule) continue;
        if (was_shown(r.id)) continue;
        if (const std::optional<int> score = eval_rule_test(r.test, r.operands)) hot_rule_.push_front({r.id, *score});
    }
}

void post(const advisor_rule& r, gui::colour colour, const std::string& text) { post_ticker_message(0, colour, text, r.id); }

void show_rule(const advisor_rule& r) {
    switch (r.kind) {
        case rule_kind::checklist:
            if (const std::optional<std::string> line = random_line(r.detail)) post(r, advisor_yellow, r.prompt + *line);
            break;
        case rule_kind::elaborate:
            if (elaborate_on_.empty()) {
                post(r, advisor_gray, r.prompt);
            } else {
                const std::string text = elaborate_on_.take(elaborate_on_.first()).answer_text;
                post(r, advisor_gray, "Can you elaborate on " + text);
            }
            break;
        case rule_kind::question: post(r, advisor_gray, "Quest: " + random_question()); break;
        case rule_kind::note:
        case rule_kind::integer:
        case rule_kind::choice: post(r, advisor_gray, r.prompt); break;
        default: break;
    }
}

// Draws one of the candidates that scored best, the latest evaluated first in the draw,
// marks it shown and posts it.
void choose_and_show() {
    int best = no_candidate;
    for (const hot_rule_row& h : hot_rule_) best = std::max(best, h.score);
    std::vector<int> finalists;
    for (const hot_rule_row& h : hot_rule_)
        if (h.score == best) finalists.push_back(h.rule_id);
    if (finalists.empty()) return;
    const int draw = random_int(100);
    const int chosen = finalists[static_cast<std::size_t>(draw) % finalists.size()];
    fired_.push_back({chosen, current_tick()});
    // Posting never changes the rules, but the row is copied so that nothing it calls can
    // pull it away.
    if (const advisor_rule* r = find_rule(chosen)) show_rule(advisor_rule(*r));
}

}  // namespace

int current_tick() {
    if (time_.empty()) {
        time_.push_back({0});
        seed_random_from_clock();
        return 0;
    }
    return time_[time_.first()].tick;
}

void record_fact(int var, int value) {
    // The parameter is written even when the variable already holds the value: after
    // another document was opened the variable may still hold the old document's answer,
    // and the new answer must reach the new document.
    if (var < first_not_parameter) set_para(var, value);
    const auto h = fact_.find_first_if([var](const fact_row& f) { return f.var == var; });
    if (h != fact_.npos && fact_[h].value == value) return;
    if (h != fact_.npos) fact_.erase(h);
    fact_.push_back({var, value, current_tick()});
}

int progress_stage(int n, int expected) {
    if (n >= 10 || expected <= 10) return 0;
    return std::min(2, n / (expected / 3));
}

std::optional<std::string> random_line(const std::string& file_name) {
    const std::string path = program_folder_file(file_name, "");
    if (!is_existing_file(path)) return std::nullopt;
    std::string text;
    try {
        text = read_whole_file(path, most_checklist_bytes);
    } catch (const numbered_error&) {
        return std::nullopt;
    }
    // Checklist files are read without their carriage returns, which the ticker would show.
    std::erase(text, '\r');
    if (text.empty()) return std::nullopt;
    const int length = static_cast<int>(text.size());
    for (int attempt = 0; attempt < line_draws; ++attempt) {
        const std::size_t from = static_cast<std::size_t>(random_int(length));
        const std::size_t end_before = text.find('\n', from);
        if (end_before == std::string::npos) continue;
        const std::size_t start = end_before + 1;
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) continue;
        if (text[start] == ' ') continue;
        return text.substr(start, end - start);
    }
    return std::nullopt;
}

void run_advisor_step() {
    // A tick that lets pending events run (a question file read, say) must not start
    // another one inside it.
    static bool ticking = false;
    if (ticking || regi_get_int("Hint", hint_pref::ticker_ratio) >= advisor_off_ratio) return;
    ticking = true;
    struct end_of_tick {
        ~end_of_tick() { ticking = false; }
    } done;
    const int tick = current_tick() + 1;
    time_.clear();
    time_.push_back({tick});
    hot_rule_.clear();
    const int was_modified = document_modified();
    update_variables(tick);
    // Copying the parameters into the variables writes each back unchanged; an unchanged
    // document must not come out of the tick marked changed.
    if (was_modified == 0 && document_modified() != 0) clear_document_changed();
    expire_shown_rules(tick);
    for (int priority = 3; priority >= 1 && hot_rule_.empty(); --priority) collect_candidates(priority);
    choose_and_show();
}

}  // namespace mdr
