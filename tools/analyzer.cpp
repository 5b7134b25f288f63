// The Analyzer dialog: the opening on its source, the result pane, a run with Stop, the
// deferred re-runs, the buttons and the closing.
//
// An analysis runs inside the event that asked for it and yields to the pending events as it
// goes, so the dialog hears Stop and the close box while it runs; every step that follows a
// yield makes sure the dialog and the source are still there.
//
// [SECTION] State   [SECTION] Pane   [SECTION] Running   [SECTION] Dialog   [SECTION] Entry
#include "tools/analyzer.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/action_codes.h"
#include "document/entities.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/slot_fonts.h"
#include "files/file_state.h"
#include "files/paths.h"
#include "files/save_as.h"
#include "levels/sequencing.h"
#include "platform/gui/cursors.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/host_controls.h"
#include "platform/gui/message_box.h"
#include "platform/gui/text_editor.h"
#include "platform/gui/windows.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/help/help.h"
#include "shell/help/help_topics.h"
#include "shell/state/state_tables.h"
#include "shell/ui/dialog_common.h"
#include "shell/ui/dialog_geometry.h"
#include "shell/ui/object_list.h"
#include "shell/util/strings.h"
#include "textwin/printing_hooks.h"
#include "textwin/tools_hooks.h"
#include "textwin/window_menu.h"
#include "tools/analysis_dispatch.h"
#include "tools/checklist_index.h"
#include "tools/editor_pane.h"
#include "viewport/sequencer_flags.h"

namespace mdr {

namespace {

using namespace analyzer_ctl;
using gui::control_kind;
using gui::fixed_control;
namespace cs = gui::control_style;

// ---------------------------------------------------------------- [SECTION] State

// The current source. A running analysis holds it too, so that a new source or the closing
// cannot take it away while the analysis yields.
std::shared_ptr<const analysis_source> orig_text_;
// The editor inside the result pane.
window_id editwin_ = no_window;
// The source Object of the last closed Analyzer, for the next opening.
std::uint16_t prev_ref_ = 0;
// The Sequencer's Seq# state to restore at the closing.
int prev_show_seq_ = 0;
bool processing_ = false;
bool stop_pressed_ = false;
// Closed while an analysis ran: it closes once the run has unwound.
bool close_pending_ = false;
// The pending deferred re-run: the control that gets the focus after it.
std::optional<int> timer_;
// The dialog is open (it is modal: one at a time).
bool open_ = false;

constexpr int rerun_timer = 1;
constexpr int rerun_after_choice_ms = 10;   // the dialog repaints first
constexpr int rerun_after_typing_ms = 600;  // typing restarts the wait

constexpr std::string_view entire_file = "<Entire file>";
constexpr std::string_view id_forms[] = {"[    ]", "CAPITALIZE", "As Is", "No ID"};

// ">>": the dialog ends this many units right of the button's left edge, narrow or wide.
constexpr int narrow_units = 60;
constexpr int wide_units = 225;
// The pane follows the right edge at this margin, it and the list the bottom edge.
constexpr int pane_right_units = 29;
constexpr int bottom_margin_px = 45;

// ---------------------------------------------------------------- [SECTION] Pane

// The editor of the pane: Ctrl+X, Ctrl+C and Ctrl+V go through the editor's clipboard
// calls; everything else is the editor's own.
gui::result analyze_editor_eh(window_id w, const gui::event& e) {
    if (e.kind != gui::event_kind::character) return std::nullopt;
    switch (e.key) {
        case 'X' - '@': gui::editor_cut(w); return 0;
        case 'C' - '@': gui::editor_copy(w); return 0;
        case 'V' - '@': gui::editor_paste(w); return 0;
        default: return std::nullopt;
    }
}

// The pane's window: it makes the editor, showing the source text, and keeps it its size.
gui::result analyze_handler(window_id w, const gui::event& e) {
    switch (e.kind) {
        case gui::event_kind::create: {
            gui::editor_details d;
            d.parent = w;
            d.rect = gui::client_rect(w);
            d.captioned = false;
            d.font = slot_font_spec(text_window_font_slot);
            d.text = orig_text_ ? orig_text_->text : std::string();
            d.on_event = analyze_editor_eh;
            editwin_ = gui::create_text_editor(d);
            gui::show_editor_status_strip(editwin_, false);
            return 0;
        }
        case gui::event_kind::size: {
            const gui::screen_rect r = gui::client_rect(w);
            gui::move_window(editwin_, {0, 0, r.width(), r.height()});
            return 0;
        }
        default: return std::nullopt;
    }
}

void focus_control(window_id dlg, int id) {
    if (id == pane)
        gui::set_focus(editwin_);
    else
        gui::set_control_focus(dlg, id);
}

// ---------------------------------------------------------------- [SECTION] Running

bool is_checklist_analysis(int code) {
    return code == analysis_code::chklist_freq || code == analysis_code::chklist_words;
}

// Runs the analysis selected in the list into the pane; nothing while one runs.
void run_selected(window_id dlg) {
    if (processing_ || !orig_text_) return;
    const std::span<const analysis_row> rows = analysis_rows();
    const int index = get_list_selection(dlg, analysis_list);
    if (index < 0 || index >= static_cast<int>(rows.size())) return;
    const analysis_row& row = rows[static_cast<std::size_t>(index)];
    processing_ = true;
    gui::set_window_cursor(dlg, gui::cursor_code::wait);
    gui::set_control_text(dlg, gui::cancel_id, "S&top");
    gui::set_control_text(dlg, caption, row.description);
    gui::set_control_text(dlg, search_label, is_checklist_analysis(row.code) ? "Checklist" : "Search");
    gui::enable_control(dlg, search_combo, row.kind == analysis_kind::search);
    // The source stays while the run goes on; it is chosen again once it is over.
    gui::enable_control(dlg, source_combo, false);
    stop_pressed_ = false;
    const std::shared_ptr<const analysis_source> source = orig_text_;
    const std::string search = gui::get_control_text(dlg, search_combo);
    {
        struct run_end {
            ~run_end() { processing_ = false; }
        } end;
        editor_pane out(editwin_, stop_pressed_);
        run_analysis(row.code, out, *source, search);
    }
    if (!gui::is_dialog(dlg)) return;
    gui::set_control_text(dlg, gui::cancel_id, "&Cancel");
    gui::set_window_cursor(dlg, gui::cursor_code::arrow);
    gui::enable_control(dlg, source_combo, row.code != analysis_code::colors && row.code != analysis_code::levels);
    // A pick made during the run was not run: the list shows what the pane shows.
    gui::set_list_selection(dlg, analysis_list, index);
    if (close_pending_) {
        close_pending_ = false;
        gui::end_dialog(dlg, gui::cancel_id);
    }
}

void cancel_rerun(window_id dlg) {
    if (!timer_) return;
    gui::stop_timer(dlg, rerun_timer);
    timer_.reset();
}

void start_rerun(window_id dlg, int control, int delay_ms) {
    cancel_rerun(dlg);
    gui::start_timer(dlg, rerun_timer, delay_ms);
    timer_ = control;
}

void on_rerun_timer(window_id dlg) {
    // A run going on keeps the re-run pending: the timer fires again once it is over.
    if (processing_) return;
    const int control = timer_.value_or(pane);
    gui::stop_timer(dlg, rerun_timer);
    timer_.reset();
    // Built again, so that a changed ID form shows in the headings.
    orig_text_ = std::make_shared<const analysis_source>(build_analysis_source(orig_text_ ? orig_text_->ref : 0));
    run_selected(dlg);
    if (!gui::is_dialog(dlg)) return;
    gui::process_pending_events();
    if (gui::is_dialog(dlg)) focus_control(dlg, control);
}

// Stop, or the closing asked for while a run goes on.
void stop_run(bool then_close) {
    stop_pressed_ = true;
    if (then_close) close_pending_ = true;
}

// ---------------------------------------------------------------- [SECTION] Dialog

const gui::control_template analyzer_controls[] = {
    fixed_control(search_label, control_kind::static_text, "Search", 7, 5, 29, 10),
    fixed_control(search_combo, control_kind::combo_box, "", 38, 3, 79, 12, cs::editable),
    fixed_control(id_label, control_kind::static_text, "ID", 122, 5, 8, 10),
    fixed_control(source_combo, control_kind::combo_box, "", 131, 3, 94, 12),
    fixed_control(id_form_label, control_kind::static_text, "ID Indicator", 122, 20, 39, 10),
    fixed_control(id_form_combo, control_kind::combo_box, "", 165, 18, 60, 12),
    fixed_control(draft_button, control_kind::button, "&Draft", 231, 3, 39, 12),
    fixed_control(copy_button, control_kind::button, "C&opy", 231, 18, 39, 12),
    fixed_control(print_button, control_kind::button, "Print", 273, 3, 39, 12),
    fixed_control(help_button, control_kind::button, "&Help", 273, 18, 39, 12),
    fixed_control(extend_button, control_kind::button, ">>", 332, 3, 21, 12),
    fixed_control(gui::cancel_id, control_kind::button, "&Close", 315, 18, 38, 12),
    fixed_control(caption, control_kind::static_text, "Original plain text", 7, 20, 112, 9),
    fixed_control(analysis_list, control_kind::list_box, "", 5, 34, 70, 222),
    fixed_control(pane, control_kind::host, analyze_class, 85, 38, 266, 210),
    fixed_control(resize_mark_id, control_kind::static_text, "", 351, 244, 8, 8),
};
const gui::dialog_template analyzer_dialog{analyzer_dialog_id,        "Analyzer", 392, 260,
                                           gui::dialog_layout::fixed, true,       analyzer_controls};

// What the opening hands the dialog.
struct opening_values {
    std::vector<std::string> objects;     // the source combo's items after "<Entire file>"
    std::vector<std::string> checklists;  // the Search combo's items
    int source_index = 0;
};

void fill_analyzer(window_id dlg, const opening_values& v) {
    for (const analysis_row& r : analysis_rows()) gui::add_list_item(dlg, analysis_list, r.name);
    gui::set_list_selection(dlg, analysis_list, 0);
    for (const std::string& c : v.checklists) gui::add_list_item(dlg, search_combo, c);
    gui::set_control_text(dlg, search_combo, "");
    gui::add_list_item(dlg, source_combo, entire_file);
    for (const std::string& o : v.objects) gui::add_list_item(dlg, source_combo, o);
    gui::set_list_selection(dlg, source_combo, v.source_index);
    for (std::string_view f : id_forms) gui::add_list_item(dlg, id_form_combo, f);
    // A form out of range reads as the first, as the headings read it.
    const int form = get_para(para::outline_id_form);
    gui::set_list_selection(dlg, id_form_combo, form >= 0 && form < static_cast<int>(std::size(id_forms)) ? form : 0);
}

// A new source from the combo: shown in the pane at once, run after the dialog repainted.
void on_source_changed(window_id dlg) {
    if (processing_) return;
    const int shown = get_list_selection(dlg, analysis_list);
    gui::set_list_selection(dlg, analysis_list, 0);
    gui::enable_control(dlg, search_combo, false);
    const std::vector<std::string> items = gui::list_items(dlg, source_combo);
    const std::optional<int> at = gui::list_selection(dlg, source_combo);
    std::uint16_t ref = 0;
    if (at && *at > 0 && *at < static_cast<int>(items.size()))
        ref = parse_object_list_item(items[static_cast<std::size_t>(*at)]).value_or(0);
    orig_text_ = std::make_shared<const analysis_source>(build_analysis_source(ref));
    gui::set_editor_text(editwin_, orig_text_->text);
    gui::set_focus(editwin_);
    gui::set_list_selection(dlg, analysis_list, shown);
    start_rerun(dlg, source_combo, rerun_after_choice_ms);
}

bool ends_with_mdr(const std::string& name) {
    return name.size() >= 4 && equal_ignoring_ascii_case(std::string_view(name).substr(name.size() - 4), ".mdr");
}

// The document exported as RTF under a name the user chooses; the Analyzer then closes.
void save_draft(window_id dlg) {
    const std::optional<current_file> current = current_file_name();
    if (!current || !ends_with_mdr(current->full_name)) return;
    const std::string base = current->full_name.substr(0, current->full_name.size() - 4);
    gui::file_dialog_spec desc;
    desc.title = "Save Draft as";
    const std::size_t slash = base.rfind('/');
    desc.folder = document_dialog_folder();
    desc.file_name = (slash == std::string::npos ? base : base.substr(slash + 1)) + ".rtf";
    desc.filters = {{"RTFfile(*.rtf)", "*.rtf"}};
    desc.default_extension = "rtf";
    const std::optional<gui::file_choice> choice = gui::save_file_dialog(desc, dlg);
    if (!choice) return;
    static constexpr std::string_view exts[] = {".rtf"};
    const chosen_file chosen = get_chosen_file_name({choice->path, choice->filter_index + 1, choice->read_only}, exts);
    if (chosen.ext != ".rtf") return;
    (void)save_by_extension(chosen.name, chosen.ext, chosen.name);
    gui::end_dialog(dlg, gui::cancel_id);
}

// The selection, or else the whole text, to the clipboard.
void copy_pane() {
    if (gui::editor_selection(editwin_) == gui::text_span{})
        gui::set_editor_selection(editwin_, 1, gui::editor_length(editwin_) + 1);
    gui::editor_copy(editwin_);
}

gui::result on_analyzer_control(window_id dlg, const gui::event& e) {
    const bool clicked = e.notify == gui::notify_code::clicked;
    const bool picked = e.notify == gui::notify_code::selection_changed;
    if (e.control_id == gui::cancel_id) {
        if (!clicked || !processing_) return std::nullopt;
        stop_run(false);
        return 0;
    }
    // Stop is the only control that acts during a run; a new ID form or Search text only
    // asks for a re-run, which waits for the run to end.
    switch (e.control_id) {
        case analysis_list:
            if (picked) run_selected(dlg);
            return 0;
        case id_form_combo:
            if (!picked) return 0;
            set_para(para::outline_id_form, get_list_selection(dlg, id_form_combo));
            start_rerun(dlg, id_form_combo, rerun_after_choice_ms);
            return 0;
        case search_combo:
            if (picked || e.notify == gui::notify_code::edit_changed)
                start_rerun(dlg, search_combo, rerun_after_typing_ms);
            return 0;
        case source_combo:
            if (picked) on_source_changed(dlg);
            return 0;
        default: break;
    }
    if (!clicked || processing_) return 0;
    switch (e.control_id) {
        case draft_button: save_draft(dlg); return 0;
        case copy_button: copy_pane(); return 0;
        case print_button: hooks::printing.print_text(gui::editor_text(editwin_)); return 0;
        case help_button: show_help(help_topic::analyzer); return 0;
        case extend_button:
            toggle_dialog_extension(dlg, extend_button, extension_units(narrow_units), extend_button,
                                    extension_units(wide_units));
            return 0;
        default: return 0;
    }
}

// What the closing leaves: the source for the next opening, and the Sequencer as it was.
void close_analyzer(window_id dlg) {
    timer_.reset();
    (void)checklist_file_for("");
    dialog_close_hook(dlg);
    suspend_repeat();
    if (only_window(view_inst_)) prev_show_seq_ != 0 ? recompute_sequence() : refresh_sequencer();
    editwin_ = no_window;
    stop_pressed_ = false;
    close_pending_ = false;
    prev_ref_ = orig_text_ ? orig_text_->ref : 0;
    orig_text_.reset();
    resume_repeat();
}

gui::result dlg_analyze_text_eh(window_id dlg, const gui::event& e, const opening_values& values) {
    switch (e.kind) {
        case gui::event_kind::create:
            fill_analyzer(dlg, values);
            set_control_font(0, dlg, source_combo);
            set_control_font(0, dlg, pane);
            dialog_open_hook(dlg, analyzer_dialog_id, 0);
            restore_dialog_extension(dlg, analyzer_dialog_id, extend_button);
            return 0;
        case gui::event_kind::control:
            dialog_mouse_hook(dlg, e);
            return on_analyzer_control(dlg, e);
        case gui::event_kind::timer:
            if (e.timer_id == rerun_timer) on_rerun_timer(dlg);
            return 0;
        case gui::event_kind::closerequest:
            if (!processing_) return std::nullopt;
            stop_run(true);
            return 0;
        case gui::event_kind::size:
            dialog_mouse_hook(dlg, e);
            stretch_control_to_dialog(dlg, pane, pane_right_units, bottom_margin_px);
            stretch_control_to_dialog(dlg, analysis_list, 0, bottom_margin_px);
            return 0;
        case gui::event_kind::destroy:
            close_analyzer(dlg);
            return std::nullopt;
        default: break;
    }
    return common_dialog_steps(dlg, e);
}

// ---------------------------------------------------------------- [SECTION] Entry

// The source the opening takes for ref (see analyzer_entry).
std::uint16_t source_object(std::uint16_t ref) {
    if (ref != 0) {
        const std::optional<std::int32_t> action = get_object_action(ref);
        const bool texted = action && (*action == action_code::open_hypertext || *action == action_code::open_rich_text);
        return texted ? ref : 0;
    }
    return prev_ref_ != 0 && find_object(prev_ref_) ? prev_ref_ : 0;
}

bool analyzer_command(int, int) {
    const std::uint16_t ref = marked_obj_.empty() ? 0 : marked_obj_[marked_obj_.first()].ref;
    analyzer_entry(only_window(main_inst_).value_or(no_window), ref);
    return true;
}

// Tag                  Rules
constexpr command_row analyzer_commands_[] = {
    {menu_tag::analyzer, {analyzer_command}},
};

}  // namespace

void analyzer_entry(window_id window, std::uint16_t ref) {
    if (open_) return;
    open_ = true;
    suspend_repeat();
    close_all();
    prev_show_seq_ = get_show_seqno().on;
    if (only_window(view_inst_)) recompute_sequence();
    opening_values values;
    for (const object_list_item& item : enum_object_list_items()) values.objects.push_back(item.text);
    std::reverse(values.objects.begin(), values.objects.end());
    values.checklists = single_word_checklists();
    const std::uint16_t source = source_object(ref);
    values.source_index = source == 0 ? 0 : find_object_list_index(source, values.objects) + 1;
    orig_text_ = std::make_shared<const analysis_source>(build_analysis_source(source));
    gui::register_host_class(analyze_class, analyze_handler);
    gui::run_modal_dialog(analyzer_dialog, window, [values](window_id dlg, const gui::event& e) {
        return dlg_analyze_text_eh(dlg, e, values);
    });
    gui::unregister_host_class(analyze_class);
    resume_repeat();
    open_ = false;
}

std::uint16_t analyzer_prev_ref() { return prev_ref_; }

bool analyzer_running() { return processing_; }

void reset_analyzer() { prev_ref_ = 0; }

std::span<const command_row> analyzer_command_rows() { return analyzer_commands_; }

void register_analyzer() {
    hooks::tools.analyzer_entry = [](window_id frame, std::uint16_t ref) { analyzer_entry(frame, ref); };
}

}  // namespace mdr
