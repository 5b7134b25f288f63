// Generate Ideas: the run (templates expanded from word lists, filtered, listed) and its dialog.
#include "tools/generate_ideas.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include "document/action_codes.h"
#include "document/entities.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "files/linked_files.h"
#include "files/paths.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/text_case.h"
#include "platform/gui/windows.h"
#include "shell/commands/menu_tags.h"
#include "shell/help/help.h"
#include "shell/help/help_topics.h"
#include "shell/state/link_marking.h"
#include "shell/state/state_tables.h"
#include "shell/ui/dialog_common.h"
#include "shell/ui/dialog_geometry.h"
#include "shell/ui/object_list.h"
#include "shell/util/lists.h"
#include "shell/util/numeric.h"
#include "shell/util/strings.h"

namespace mdr {

namespace {

// A filter text that filters nothing: empty or a single blank.
bool is_blank_filter(const std::string& words) { return words.empty() || words == " "; }

// ---------------------------------------------------------------- [SECTION] Word lists

using lines = std::vector<std::string>;

// An Object's text as a word list: one alternative per line, carriage returns dropped, empty
// lines at the end dropped, leading line feeds ignored. An empty text gives no list.
lines split_word_list(std::string_view text) {
    lines out;
    const std::size_t first = text.find_first_not_of('\n');
    if (first == std::string_view::npos) return out;
    text.remove_prefix(first);
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            out.push_back(std::move(line));
            line.clear();
        } else if (c != '\r') {
            line.push_back(c);
        }
    }
    out.push_back(std::move(line));
    while (!out.empty() && out.back().empty()) out.pop_back();
    return out;
}

// The state of one run: the word lists read so far, the remembered "*" choices, the
// sequential counters in order of first use and the lines "#" tokens took in this idea.
class idea_generator {
public:
    explicit idea_generator(const idea_run& run) : run_(run) {}

    std::vector<std::string> generate() {
        std::vector<std::string> list;
        const int repeat = std::clamp(run_.repeat, 0, most_ideas_per_run);
        if (run_.start_id.empty()) return list;
        for (int pass = 0; pass < repeat; ++pass) {
            taken_.clear();
            std::string idea = build_idea(list, run_.start_id);
            std::replace(idea.begin(), idea.end(), '+', ' ');
            const bool listed = has_no_repeated_words(run_.no_repeats, idea) && contains_any_word(run_.contains, idea) &&
                                (is_blank_filter(run_.skip) || !contains_any_word(run_.skip, idea));
            if (listed) {
                add_idea_lines(list, run_.capitalize, idea);
                if (run_.trace) list.emplace_back(29, '=');
            }
            // A rejected combination still moves the counters on, so that a filter skips it
            // instead of stopping the sequence on it for every pass left.
            advance_sequence();
        }
        return list;
    }

private:
    struct counter {
        std::string id;
        std::size_t count = 0;
        std::size_t at = 0;  // 0-based: line at + 1 is the current one
    };

    std::string build_idea(std::vector<std::string>& list, std::string text) {
        for (int step = 0; step < most_expansion_steps && text.size() <= most_idea_bytes; ++step) {
            if (run_.trace) add_idea_lines(list, run_.capitalize, text);
            std::string next = expand_idea(text);
            if (next == text) break;
            text = std::move(next);
        }
        return text;
    }

    // Each token replaced by its word, the "+" separators kept: a chosen line holding "+"
    // gives tokens for the next step.
    std::string expand_idea(const std::string& text) {
        std::string out;
        std::size_t from = 0;
        for (;;) {
            const std::size_t plus = text.find('+', from);
            out += choose_word(text.substr(from, plus == std::string::npos ? std::string::npos : plus - from));
            if (plus == std::string::npos) break;
            out += '+';
            from = plus + 1;
            if (out.size() > most_idea_bytes) {
                out.append(text, from);
                break;
            }
        }
        return out;
    }

    std::string choose_word(const std::string& token) {
        // "*X" is X's word chosen once and reused for that token in the rest of the run;
        // "**X" remembers the same word under both tokens. A long run of stars stays literal.
        constexpr std::size_t most_stars = 100;
        std::size_t stars = 0;
        std::optional<std::string> word;
        for (;; ++stars) {
            const std::string_view t = std::string_view(token).substr(stars);
            if (auto it = once_.find(t); it != once_.end()) {
                word = it->second;
                break;
            }
            if (t.empty() || t.front() != '*' || stars == most_stars) break;
        }
        if (!word) word = plain_word(token.substr(stars));
        for (std::size_t s = 0; s < stars; ++s) once_.emplace(token.substr(s), *word);
        return *word;
    }

    std::string plain_word(const std::string& token) {
        if (token.size() > 1 && token.front() == '#') {
            const std::string id = token.substr(1);
            const lines& l = word_list(id);
            if (!l.empty()) {
                const std::size_t n = pick_untaken_index(id, l.size());
                taken_.emplace(id, n);
                return l[n - 1];
            }
        }
        for (const counter& c : counters_)
            if (c.id == token) return word_list(token)[c.at];
        const lines& l = word_list(token);
        if (l.empty()) return token;
        if (run_.sequential) {
            counters_.push_back({token, l.size(), 0});
            return l.front();
        }
        return l[static_cast<std::size_t>(random_int(static_cast<int>(l.size())))];
    }

    // A random line number (1-based) of list id not yet taken by a "#" token of this idea:
    // three draws, then the first free line, then any line once all are taken.
    std::size_t pick_untaken_index(const std::string& id, std::size_t count) {
        auto taken = [&](std::size_t n) { return taken_.count({id, n}) != 0; };
        auto draw = [count] { return static_cast<std::size_t>(random_int(static_cast<int>(count))) + 1; };
        for (int i = 0; i < 3; ++i)
            if (const std::size_t n = draw(); !taken(n)) return n;
        for (std::size_t n = 1; n <= count; ++n)
            if (!taken(n)) return n;
        return draw();
    }

    // An odometer over the counters, the first one used turning fastest.
    void advance_sequence() {
        for (counter& c : counters_) {
            if (++c.at < c.count) return;
            c.at = 0;
        }
    }

    // The Object of the ID (the first with exactly that ID); an Open TextFile Object's file
    // when it loads, its contents otherwise. Read once a run, so a missing file is told once.
    const lines& word_list(const std::string& id) {
        if (auto it = lists_.find(id); it != lists_.end()) return it->second;
        std::string text;
        if (const object_row* o = find_object_by_id(id)) {
            text = o->contents;
            if (o->action == action_code::open_text_file) {
                const std::optional<std::string> file = resolve_linked_file(o->contents);
                if (file)
                    if (std::optional<std::string> loaded = load_text_file(*file)) text = std::move(*loaded);
            }
        }
        return lists_.emplace(id, split_word_list(text)).first->second;
    }

    const idea_run& run_;
    std::map<std::string, lines, std::less<>> lists_;
    std::map<std::string, std::string, std::less<>> once_;
    std::vector<counter> counters_;
    std::set<std::pair<std::string, std::size_t>> taken_;
};

}  // namespace

std::vector<std::string> generate_idea_lines(const idea_run& run) { return idea_generator(run).generate(); }

// ---------------------------------------------------------------- [SECTION] Filters and lines

bool contains_any_word(const std::string& words, const std::string& text) {
    if (is_blank_filter(words)) return true;
    const std::string lower_words = ascii_lower(words);
    const std::string lower_text = ascii_lower(text);
    std::size_t from = 0;
    while (from < lower_words.size()) {
        const std::size_t semi = lower_words.find(';', from);
        const std::size_t end = semi == std::string::npos ? lower_words.size() : semi;
        // An empty piece (";;" or a leading ";") matches nothing.
        if (end > from && lower_text.find(std::string_view(lower_words).substr(from, end - from)) != std::string::npos)
            return true;
        if (semi == std::string::npos) break;
        from = semi + 1;
    }
    return false;
}

bool has_no_repeated_words(bool check, const std::string& text) {
    if (!check) return true;
    std::string t = text;
    std::replace(t.begin(), t.end(), '+', ' ');
    auto is_word_start = [](unsigned char c) { return c == '_' || std::isalpha(c) || c >= 0x80; };
    auto is_word_char = [](unsigned char c) { return c == '_' || std::isalnum(c) || c >= 0x80; };
    auto is_digit = [](unsigned char c) { return std::isdigit(c) != 0; };
    std::size_t i = 0;
    while (i < t.size()) {
        const unsigned char c = static_cast<unsigned char>(t[i]);
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        if (is_word_start(c)) {
            while (end < t.size() && is_word_char(static_cast<unsigned char>(t[end]))) ++end;
        } else if (is_digit(c)) {
            while (end < t.size() && (is_digit(static_cast<unsigned char>(t[end])) || t[end] == '.')) ++end;
        }
        const std::string word = t.substr(i, end - i) + ' ';
        if (t.find(word, end) != std::string::npos) return false;
        i = end;
    }
    return true;
}

std::string capitalize_first(bool capitalize, const std::string& text) {
    if (!capitalize || text.empty()) return text;
    // The whole first character, which may be several bytes of UTF-8.
    std::size_t n = 1;
    while (n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) ++n;
    return gui::to_upper_text(std::string_view(text).substr(0, n)) + text.substr(n);
}

void add_idea_lines(std::vector<std::string>& list, bool capitalize, std::string text) {
    for (std::size_t bar = text.find('|'); bar != std::string::npos; bar = text.find('|')) {
        list.push_back(capitalize_first(capitalize, text.substr(0, bar)));
        const std::size_t rest = text.find_first_not_of(' ', bar + 1);
        text = "  " + (rest == std::string::npos ? std::string() : text.substr(rest));
    }
    list.push_back(capitalize_first(capitalize, text));
}

// ---------------------------------------------------------------- [SECTION] Dialog

namespace {

using namespace ideas_ctl;
using gui::control_kind;
using gui::fixed_control;
namespace cs = gui::control_style;

// The filter texts and two flags, kept while the program runs (not saved).
struct gen_defaults {
    std::string contains, skip;
    bool capitalize = true;
    bool trace = false;
};
gen_defaults gen_defaults_;

constexpr const char* undefined_item = "(Undefined)";
constexpr int first_generation = 1;  // the user event that lists the first ideas once shown
// ">>": the narrow dialog ends this far right of the button, the wide one right of Help.
constexpr int narrow_units = 54;
constexpr int wide_units = 90;
// The idea list follows the dialog, this far from its right and bottom edges.
constexpr int list_right_margin = 24;
constexpr int list_bottom_margin_px = 41;

const gui::control_template ideas_controls[] = {
    fixed_control(10447, control_kind::static_text, "Start ID", 4, 6, 36, 10),
    fixed_control(start_combo, control_kind::combo_box, "", 42, 4, 128, 12),
    fixed_control(10448, control_kind::static_text, "Repeat", 4, 22, 36, 10),
    fixed_control(repeat_combo, control_kind::combo_box, "", 42, 20, 40, 12),
    fixed_control(capitalize_box, control_kind::check_box, "Capitalize first char", 4, 36, 84, 10),
    fixed_control(no_repeats_box, control_kind::check_box, "No repeated words", 90, 36, 80, 10),
    fixed_control(random_button, control_kind::radio_button, "Random", 4, 49, 50, 10),
    fixed_control(sequential_button, control_kind::radio_button, "Sequential", 60, 49, 60, 10),
    fixed_control(10451, control_kind::static_text, "Contains", 4, 64, 34, 10),
    fixed_control(contains_edit, control_kind::edit, "", 40, 62, 50, 12),
    fixed_control(10452, control_kind::static_text, "Skip", 94, 64, 20, 10),
    fixed_control(skip_edit, control_kind::edit, "", 116, 62, 54, 12),
    fixed_control(idea_list, control_kind::list_box, "", 4, 78, 166, 100, cs::multi_select),
    fixed_control(next_button, control_kind::default_button, "&Next", 4, 182, 36, 14),
    fixed_control(copy_button, control_kind::button, "Co&py", 44, 182, 36, 14),
    fixed_control(gui::cancel_id, control_kind::button, "&Close", 84, 182, 36, 14),
    fixed_control(extend_button, control_kind::button, ">>", 124, 182, 20, 14),
    // Beyond the narrow dialog.
    fixed_control(trace_box, control_kind::check_box, "Trace steps", 182, 36, 60, 10),
    fixed_control(help_button, control_kind::button, "&Help", 182, 182, 36, 14),
};
const gui::dialog_template ideas_dialog{generate_ideas_dialog_id, "Generate Ideas", 124 + narrow_units, 200,
                                        gui::dialog_layout::fixed, true, ideas_controls};

// The Start ID list: "(Undefined)", then every Object that has a Link, sorted.
std::vector<std::string> start_items() {
    string_list items;
    for (const object_list_item& i : enum_object_list_items())
        if (has_link(i.ref)) items.push_back(i.text);
    items = sort_strings(items);
    items.insert(items.begin(), undefined_item);
    return items;
}

int repeat_of_para() { return std::clamp(get_para(para::idea_repeat) + 1, 0, most_ideas_per_run); }

void fill_ideas_dialog(window_id dlg) {
    const std::vector<std::string> items = start_items();
    for (const std::string& i : items) gui::add_list_item(dlg, start_combo, i);
    const std::int32_t start = get_para(para::sequence_start);
    const int at = start > 0 && start <= 0xFFFF ? find_object_list_index(static_cast<std::uint16_t>(start), items) : 0;
    gui::set_list_selection(dlg, start_combo, at);
    for (int n = 0; n <= most_ideas_per_run; ++n) gui::add_list_item(dlg, repeat_combo, std::to_string(n));
    gui::set_list_selection(dlg, repeat_combo, repeat_of_para());
    gui::set_check(dlg, capitalize_box, gen_defaults_.capitalize ? 1 : 0);
    gui::set_check(dlg, no_repeats_box, get_para(para::ideas_allow_repeats) == 1 ? 0 : 1);
    gui::set_check(dlg, trace_box, gen_defaults_.trace ? 1 : 0);
    gui::set_check(dlg, get_para(para::ideas_sequential) == 1 ? sequential_button : random_button, 1);
    gui::set_control_text(dlg, contains_edit, gen_defaults_.contains);
    gui::set_control_text(dlg, skip_edit, gen_defaults_.skip);
}

// The Ref of the Object of the selected Start ID item; 0 for "(Undefined)".
std::uint16_t selected_start_ref(window_id dlg) {
    const std::optional<int> at = gui::list_selection(dlg, start_combo);
    const std::vector<std::string> items = gui::list_items(dlg, start_combo);
    if (!at || *at < 0 || *at >= static_cast<int>(items.size())) return 0;
    return parse_object_list_item(items[static_cast<std::size_t>(*at)]).value_or(0);
}

// The ID of that Object; empty for "(Undefined)".
std::string selected_start_id(window_id dlg) {
    const std::uint16_t ref = selected_start_ref(dlg);
    return ref == 0 ? std::string() : get_object_id(ref).value_or("");
}

void generate_ideas(window_id dlg) {
    idea_run run;
    run.repeat = repeat_of_para();
    if (run.repeat <= 0) return;
    run.start_id = selected_start_id(dlg);
    if (run.start_id.empty()) return;
    gen_defaults_.contains = gui::get_control_text(dlg, contains_edit);
    gen_defaults_.skip = gui::get_control_text(dlg, skip_edit);
    gen_defaults_.trace = gui::get_check(dlg, trace_box) == 1;
    run.contains = gen_defaults_.contains;
    run.skip = gen_defaults_.skip;
    run.trace = gen_defaults_.trace;
    run.capitalize = gen_defaults_.capitalize;
    run.no_repeats = get_para(para::ideas_allow_repeats) != 1;
    run.sequential = get_para(para::ideas_sequential) == 1;
    seed_random_from_clock();
    gui::clear_list(dlg, idea_list);
    for (const std::string& line : generate_idea_lines(run)) gui::add_list_item(dlg, idea_list, line);
}

gui::result on_ideas_control(window_id dlg, const gui::event& e) {
    const bool clicked = e.notify == gui::notify_code::clicked;
    const bool chosen = e.notify == gui::notify_code::selection_changed;
    switch (e.control_id) {
        case start_combo: {
            if (!chosen) return 0;
            set_para(para::sequence_start, selected_start_ref(dlg));
            generate_ideas(dlg);
            return 0;
        }
        case repeat_combo:
            if (!chosen) return 0;
            set_para(para::idea_repeat, gui::list_selection(dlg, repeat_combo).value_or(1) - 1);
            generate_ideas(dlg);
            return 0;
        case capitalize_box:
            if (!clicked) return 0;
            gen_defaults_.capitalize = !gen_defaults_.capitalize;
            generate_ideas(dlg);
            return 0;
        case no_repeats_box:
            if (!clicked) return 0;
            set_para(para::ideas_allow_repeats, 1 - (get_para(para::ideas_allow_repeats) == 1 ? 1 : 0));
            generate_ideas(dlg);
            return 0;
        case trace_box:
            if (!clicked) return 0;
            gen_defaults_.trace = !gen_defaults_.trace;
            generate_ideas(dlg);
            return 0;
        case random_button:
        case sequential_button:
            if (!clicked) return 0;
            set_para(para::ideas_sequential, e.control_id - random_button);
            generate_ideas(dlg);
            return 0;
        case next_button:
            if (clicked) generate_ideas(dlg);
            return 0;
        case copy_button:
            if (clicked) copy_list_box_to_clipboard(dlg, idea_list);
            return 0;
        case extend_button:
            if (clicked)
                toggle_dialog_extension(dlg, extend_button, extension_units(narrow_units), help_button,
                                        extension_units(wide_units));
            return 0;
        case help_button:
            if (clicked) show_help(help_topic::generate_ideas);
            return 0;
        default: return std::nullopt;
    }
}

gui::result dlg_generate_ideas_eh(window_id dlg, const gui::event& e) {
    switch (e.kind) {
        case gui::event_kind::create: {
            set_control_font(0, dlg, start_combo);
            set_control_font(1, dlg, idea_list);
            dialog_open_hook(dlg, generate_ideas_dialog_id, 0);
            fill_ideas_dialog(dlg);
            restore_dialog_extension(dlg, generate_ideas_dialog_id, extend_button);
            // The first ideas are listed once the dialog shows.
            gui::event first;
            first.kind = gui::event_kind::user;
            first.message = first_generation;
            gui::post_event(dlg, first);
            return 0;
        }
        case gui::event_kind::user:
            if (e.message != first_generation) break;
            generate_ideas(dlg);
            return 0;
        case gui::event_kind::control: {
            dialog_mouse_hook(dlg, e);
            return on_ideas_control(dlg, e);
        }
        case gui::event_kind::size:
            dialog_mouse_hook(dlg, e);  // places the resize mark; the controls follow here
            stretch_control_to_dialog(dlg, idea_list, list_right_margin, list_bottom_margin_px);
            return 0;
        default: break;
    }
    return common_dialog_steps(dlg, e);
}

bool generate_ideas_command(int, int) {
    open_generate_ideas(only_window(main_inst_).value_or(no_window));
    return true;
}

namespace tag = menu_tag;
using enum focus_rule;

// Tag              Rules                       Focus
constexpr command_row tools_commands_[] = {
    {tag::generator, {generate_ideas_command}, diagram},
};

}  // namespace

void open_generate_ideas(window_id parent) { gui::run_modal_dialog(ideas_dialog, parent, dlg_generate_ideas_eh); }

void reset_generate_ideas() { gen_defaults_ = {}; }

std::span<const command_row> tools_command_rows() { return tools_commands_; }

}  // namespace mdr
