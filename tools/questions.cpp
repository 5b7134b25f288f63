// Questions: the question file and its rules (category mask, article, search key, filling
// in the idea), the modeless dialog that lists the questions, and the advisor's random one.
//
// [SECTION] Rules   [SECTION] Question file   [SECTION] Dialog   [SECTION] Entry points
#include "tools/questions.h"

#include <algorithm>
#include <set>

#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "files/paths.h"
#include "platform/error.h"
#include "platform/files/whole_file.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/windows.h"
#include "platform/tables/ordered_table.h"
#include "platform/tables/text_rows_skipping.h"
#include "shell/commands/menu_tags.h"
#include "shell/help/help.h"
#include "shell/help/help_topics.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "shell/ui/dialog_common.h"
#include "shell/ui/dialog_geometry.h"
#include "shell/ui/error_reporter.h"
#include "shell/util/numeric.h"
#include "textwin/hypertext_window.h"
#include "textwin/printing_hooks.h"

namespace mdr {

// ---------------------------------------------------------------- [SECTION] Rules

std::optional<std::uint16_t> question_key_mask(std::string_view key) {
    if (key.size() < 6) return std::nullopt;
    std::uint16_t mask = 0;
    for (int i = 5; i >= 0; --i) {
        const char c = key[static_cast<std::size_t>(i)];
        if (c < '0' || c > '9') return std::nullopt;
        mask = static_cast<std::uint16_t>(2 * mask + (c - '0'));
    }
    return mask;
}

std::string question_subject(std::string_view idea, int article) {
    const std::string_view text = idea.empty() ? unknown_idea : idea;
    std::string prefix;
    if (article == 2)
        prefix = "the ";
    else if (article == 1)
        prefix = std::string_view("aeiouAEIOU").find(text.front()) != std::string_view::npos ? "an " : "a ";
    return prefix + std::string(text);
}

std::string question_search_key(std::string_view search) {
    if (search.empty()) return " ";
    return std::string(search.substr(0, search.find(' ')));
}

std::string fill_question(std::string_view text, std::string_view subject) {
    std::string out;
    for (std::size_t i = 0; i < text.size() && out.size() < most_question_bytes; ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 's') {
            out.append(subject.substr(0, most_question_bytes - out.size()));
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

namespace {

// A row with a well-formed key matches mask 0, and any mask that shares a category with it.
bool row_matches(const question_row& row, std::uint16_t mask) {
    const std::optional<std::uint16_t> row_mask = question_key_mask(row.key);
    return row_mask && (mask == 0 || (mask & *row_mask) != 0);
}

}  // namespace

std::vector<std::string> matching_questions(std::span<const question_row> rows, std::uint16_t mask,
                                            std::string_view subject, std::string_view key) {
    std::vector<std::string> out;
    for (const question_row& row : rows) {
        if (!row_matches(row, mask)) continue;
        std::string shown = fill_question(row.question_text, subject);
        // The words after the six digits are searched but never shown.
        if ((shown + row.key.substr(6)).find(key) == std::string::npos) continue;
        out.push_back(std::move(shown));
    }
    return out;
}

// ---------------------------------------------------------------- [SECTION] Question file

std::vector<question_row> parse_question_rows(std::string_view text) {
    ordered_table<question_row> rows;
    text_table_of<ordered_table<question_row>> table("q_", rows);
    text_table* tables[] = {&table};
    read_table_text_skipping_faults(text, tables, most_question_rows);
    std::vector<question_row> out;
    for (const question_row& r : rows)
        if (question_key_mask(r.key)) out.push_back(r);
    return out;
}

std::string question_file() { return read_data_file(regi_get_str("Question")); }

namespace {

// The rows of the question file while the dialog is open. Not the document's string
// parameters, which the document calls q_ too: hence a namespace of its own.
namespace quest {
std::vector<question_row> q_;
}  // namespace quest

// The article (0 none, 1 a/an, 2 the) and search word of the last closing; kept while the
// program runs.
struct prev_settings_row {
    int article = 0;
    std::string search;
};
prev_settings_row prev_settings_;

// Files whose failed read the advisor has already reported: it draws a question again and
// again, and one box per file and run is enough.
std::set<std::string> advisor_reported_;

// The rows of the question file; none after reporting (when report is set) when it cannot
// be read.
std::optional<std::vector<question_row>> read_questions(bool report) {
    const std::string file = question_file();
    try {
        return parse_question_rows(read_whole_file(file, most_question_file_bytes));
    } catch (const numbered_error& e) {
        if (report) report_error("Loading %s", file, e.number());
        return std::nullopt;
    }
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Dialog

namespace {

using namespace quest_ctl;
using gui::control_kind;
using gui::fixed_control;
namespace cs = gui::control_style;

// ">>": the narrow dialog ends this far right of the button, the wide one right of Help.
constexpr int narrow_units = 55;
constexpr int wide_units = 80;
// The list follows the dialog's right edge (scale units) and bottom (pixels), the total
// below it keeps to the bottom.
constexpr int list_right_units = 24;
constexpr int list_bottom_px = 45;
constexpr int total_bottom_px = 24;
// Typing waits this long after the last key before the list is filled again.
constexpr int refresh_ms = 600;
constexpr int refresh_timer_id = 1;

const gui::control_template quest_controls[] = {
    fixed_control(idea_label, control_kind::static_text, "Rovo", 4, 6, 26, 8),
    fixed_control(idea_combo, control_kind::combo_box, "", 32, 4, 118, 12, cs::editable | cs::sorted),
    fixed_control(search_label, control_kind::static_text, "Search", 4, 22, 26, 8),
    fixed_control(search_combo, control_kind::combo_box, "", 32, 20, 70, 12, cs::editable),
    fixed_control(no_article_button, control_kind::radio_button, "", 106, 21, 12, 10),
    fixed_control(a_an_button, control_kind::radio_button, "a,an", 118, 21, 28, 10),
    fixed_control(the_button, control_kind::radio_button, "the", 148, 21, 24, 10),
    fixed_control(first_category_box + 0, control_kind::check_box, "Event", 4, 37, 32, 10),
    fixed_control(first_category_box + 1, control_kind::check_box, "Thing", 38, 37, 32, 10),
    fixed_control(first_category_box + 2, control_kind::check_box, "Person", 72, 37, 34, 10),
    fixed_control(first_category_box + 3, control_kind::check_box, "Place", 108, 37, 30, 10),
    fixed_control(first_category_box + 4, control_kind::check_box, "Descr", 140, 37, 30, 10),
    fixed_control(first_category_box + 5, control_kind::check_box, "Misc", 172, 37, 30, 10),
    fixed_control(random_button, control_kind::button, "&Random", 176, 4, 40, 14),
    fixed_control(unknown_button, control_kind::button, "&Unknown", 218, 4, 40, 14),
    fixed_control(copy_button, control_kind::button, "Cop&y", 176, 20, 40, 14),
    fixed_control(edit_button, control_kind::button, "&Edit...", 218, 20, 40, 14),
    fixed_control(print_button, control_kind::button, "&Print", 176, 52, 40, 14),
    fixed_control(gui::cancel_id, control_kind::button, "&Cancel", 218, 52, 40, 14),
    fixed_control(extend_button, control_kind::button, ">>", 218, 36, 40, 14),
    fixed_control(question_list, control_kind::list_box, "", 4, 70, 254, 120, cs::multi_select),
    fixed_control(total_edit, control_kind::edit, "", 4, 194, 100, 12, cs::read_only),
    // Beyond the narrow dialog.
    fixed_control(help_button, control_kind::button, "&Help", 278, 4, 40, 14),
};
const gui::dialog_template quest_dialog{questions_dialog_id, "Questions", 218 + narrow_units, 210,
                                        gui::dialog_layout::fixed, true, quest_controls};

// The search words the Search box offers, in this order.
constexpr std::string_view search_words[] = {"",      "Where", "What",         "When",         "How",
                                             "Why",   "Who",   "(P) Positive", "(N) Negative", "(I) Interesting"};

int dialog_article(window_id dlg) { return gui::get_check(dlg, a_an_button) + 2 * gui::get_check(dlg, the_button); }

std::uint16_t dialog_mask(window_id dlg) {
    std::uint16_t mask = 0;
    for (int b = 0; b < 6; ++b)
        if (gui::get_check(dlg, first_category_box + b) == 1) mask = static_cast<std::uint16_t>(mask | (1 << b));
    return mask;
}

void fill_question_list(window_id dlg) {
    const std::string subject = question_subject(gui::get_control_text(dlg, idea_combo), dialog_article(dlg));
    const std::string key = question_search_key(gui::get_control_text(dlg, search_combo));
    gui::clear_list(dlg, question_list);
    for (const std::string& q : matching_questions(quest::q_, dialog_mask(dlg), subject, key))
        gui::add_list_item(dlg, question_list, q);
    gui::set_control_text(dlg, total_edit, "Total items: " + std::to_string(gui::list_count(dlg, question_list)));
}

// The selected questions, or all when none is selected, joined with CR LF.
std::string chosen_questions(window_id dlg) {
    const std::vector<std::string> items = gui::list_items(dlg, question_list);
    std::vector<int> picked = gui::list_selections(dlg, question_list);
    if (picked.empty())
        for (int i = 0; i < static_cast<int>(items.size()); ++i) picked.push_back(i);
    std::string text;
    for (int i : picked) {
        if (!text.empty()) text += "\r\n";
        text += items[static_cast<std::size_t>(i)];
    }
    return text;
}

// What closing with Cancel keeps: the article and search word for the next opening, the
// idea and the categories in the document, each written only when it changed, so that
// opening and closing leaves the document unchanged.
void save_question_settings(window_id dlg) {
    prev_settings_ = {dialog_article(dlg), gui::get_control_text(dlg, search_combo)};
    const int mask = dialog_mask(dlg);
    if (mask != (get_para(para::questions) & 0x3F)) set_para(para::questions, mask);
    const std::string idea = gui::get_control_text(dlg, idea_combo);
    if (idea != get_string_para(para::question_set)) set_string_para(para::question_set, idea);
}

void place_question_controls(window_id dlg) {
    stretch_control_to_dialog(dlg, question_list, list_right_units, list_bottom_px);
    move_control_to_bottom_edge(dlg, total_edit, total_bottom_px);
}

void open_question_file_for_editing() {
    // The installed file is read-only: the user edits a copy of it, which the setting then names.
    const std::string file = editable_document_name(question_file());
    if (regi_get_str("Question") != file) regi_set_str("Question", file);
    if (!create_text_file(file, "")) return;
    open_hypertext_window(0, file, text_kind::text_file, false);
}

void on_quest_create(window_id dlg) {
    set_control_font(1, dlg, question_list);
    dialog_open_hook(dlg, questions_dialog_id, 1);
    place_question_controls(dlg);
    seed_random_from_clock();
    quest::q_ = read_questions(true).value_or(std::vector<question_row>{});
    for (const object_row& o : j_) gui::add_list_item(dlg, idea_combo, o.id);
    gui::set_control_text(dlg, idea_combo, get_string_para(para::question_set));
    for (std::string_view w : search_words) gui::add_list_item(dlg, search_combo, w);
    gui::set_check(dlg, no_article_button + std::clamp(prev_settings_.article, 0, 2), 1);
    gui::set_control_text(dlg, search_combo, prev_settings_.search);
    set_check_boxes_from_mask(dlg, first_category_box, get_para(para::questions) & 0x3F, first_category_box,
                              last_category_box);
    fill_question_list(dlg);
    restore_dialog_extension(dlg, questions_dialog_id, extend_button);
}

gui::result on_quest_control(window_id dlg, const gui::event& e) {
    const bool clicked = e.notify == gui::notify_code::clicked;
    if ((e.control_id >= first_category_box && e.control_id <= last_category_box) ||
        (e.control_id >= no_article_button && e.control_id <= the_button)) {
        if (clicked) fill_question_list(dlg);
        return 0;
    }
    switch (e.control_id) {
        case idea_combo:
        case search_combo:
            if (e.notify == gui::notify_code::edit_changed || e.notify == gui::notify_code::selection_changed) {
                gui::stop_timer(dlg, refresh_timer_id);
                gui::start_timer(dlg, refresh_timer_id, refresh_ms);
            }
            return 0;
        case random_button:
            if (clicked) select_random_list_item(dlg, question_list);
            return 0;
        case unknown_button:
            if (!clicked) return 0;
            gui::set_control_text(dlg, idea_combo, unknown_idea);
            fill_question_list(dlg);
            return 0;
        case copy_button:
            if (clicked) copy_list_box_to_clipboard(dlg, question_list);
            return 0;
        case print_button:
            if (clicked) hooks::printing.print_text(chosen_questions(dlg));
            return 0;
        case edit_button:
            if (!clicked) return 0;
            gui::destroy_window(dlg);
            // The text window opens once this event is over and the dialog is gone.
            gui::post_call([] { open_question_file_for_editing(); });
            return 0;
        case extend_button:
            if (clicked)
                toggle_dialog_extension(dlg, extend_button, extension_units(narrow_units), help_button,
                                        extension_units(wide_units));
            return 0;
        case help_button:
            if (clicked) show_help(help_topic::questions);
            return 0;
        case gui::cancel_id:
            // The default handling then closes the dialog.
            if (clicked) save_question_settings(dlg);
            return std::nullopt;
        default: return std::nullopt;
    }
}

gui::result dlg_questions_eh(window_id dlg, const gui::event& e) {
    switch (e.kind) {
        case gui::event_kind::create: on_quest_create(dlg); return 0;
        case gui::event_kind::control: dialog_mouse_hook(dlg, e); return on_quest_control(dlg, e);
        case gui::event_kind::timer:
            if (e.timer_id != refresh_timer_id) return std::nullopt;
            gui::stop_timer(dlg, refresh_timer_id);
            fill_question_list(dlg);
            return 0;
        case gui::event_kind::closerequest: save_question_settings(dlg); return std::nullopt;
        case gui::event_kind::size:
            dialog_mouse_hook(dlg, e);  // the resize mark; the controls are ours to place
            place_question_controls(dlg);
            return 0;
        case gui::event_kind::destroy:
            gui::stop_timer(dlg, refresh_timer_id);
            quest::q_.clear();
            break;
        default: break;
    }
    return common_dialog_steps(dlg, e);
}

bool questions_command(int, int) {
    open_questions(only_window(main_inst_).value_or(no_window));
    return true;
}

// Tag                  Rules                Focus
constexpr command_row questions_commands_[] = {
    {menu_tag::questions, {questions_command}, focus_rule::diagram},
};

}  // namespace

// ---------------------------------------------------------------- [SECTION] Entry points

void open_questions(window_id parent) {
    if (open_modeless_dialog(questions_dialog_id)) return;
    gui::create_modeless_dialog(quest_dialog, parent, dlg_questions_eh);
}

std::string random_question() {
    // Read afresh into rows of its own, so that an open dialog keeps the list it shows.
    const std::string file = question_file();
    const std::optional<std::vector<question_row>> rows = read_questions(!advisor_reported_.contains(file));
    if (!rows) {
        advisor_reported_.insert(file);
        return {};
    }
    std::string idea = get_string_para(para::question_set);
    const std::string subject = idea.empty() ? std::string(unknown_idea) : std::move(idea);
    const std::uint16_t mask = static_cast<std::uint16_t>(get_para(para::questions) & 0x3F);
    // One row drawn among the matching ones, each equally likely; only that one is filled in.
    std::vector<const question_row*> candidates;
    for (const question_row& row : *rows)
        if (row_matches(row, mask)) candidates.push_back(&row);
    if (candidates.empty()) return {};
    const int pick = random_int(static_cast<int>(candidates.size()));
    return fill_question(candidates[static_cast<std::size_t>(pick)]->question_text, subject);
}

void reset_questions() {
    quest::q_.clear();
    prev_settings_ = {};
    advisor_reported_.clear();
}

std::span<const command_row> questions_command_rows() { return questions_commands_; }

}  // namespace mdr
