// The Background dialog: every pick is written to the document at once and the view redrawn;
// OK keeps the changes, Cancel or the close box puts the fill settings back and takes their
// undo steps away, while the level patterns and the shadow settings stay as changed.
//
// [SECTION] Template   [SECTION] State   [SECTION] Controls   [SECTION] Handler
#include "render/background_dialog.h"
#include "shell/state/change_marks.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "controls/palette_swatch.h"
#include "document/derived.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "files/paths.h"
#include "files/workflow.h"
#include "levels/level_services.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/owner_combo.h"
#include "platform/gui/windows.h"
#include "platform/tables/ordered_table.h"
#include "render/background.h"
#include "render/current_icon.h"
#include "render/icon_browser.h"
#include "render/level_patterns.h"
#include "render/picture_browser.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/help/help.h"
#include "shell/help/help_topics.h"
#include "shell/hooks.h"
#include "shell/seams.h"
#include "shell/state/state_tables.h"
#include "shell/state/undo_queue.h"
#include "shell/ui/dialog_common.h"
#include "viewport/invalidation.h"
#include "viewport/palette.h"
#include "viewport/view_state.h"

namespace mdr {

// ---------------------------------------------------------------- [SECTION] Template

namespace {

namespace ctl = background_ctl;

constexpr int refresh_timer = 1;
constexpr int refresh_ms = 250;
constexpr int colour_item_height = 15;
// The scale list runs in steps of one percent, so an entry's percent is 20 plus its position. The
// drawing code takes the percent as 100 - parameter 23, which makes the position 80 - parameter
// 23. All three constants must change together.
constexpr int lowest_scale = 20;    // percent, the scale list's first entry
constexpr int highest_scale = 190;  // and its last
constexpr int scale_base = 80;      // list position = 80 - parameter 23

// The position of a name in this array, and in light_names below, is the value stored in the
// parameter. Reordering the entries would change the meaning of documents already saved.
constexpr const char* sequence_names[] = {"Object-Link-Shape", "Shape-Object-Link"};
constexpr const char* light_names[] = {"Auto", "None", "Left-Top", "Right-Top", "Right-Bottom", "Left-Bottom"};

using gui::control_kind;

const gui::control_template background_controls[] = {
    {ctl::basic_group, control_kind::group_box, "Basic Pattern", 0, 0, 4, 2},
    {ctl::fill_list, control_kind::combo_box, "", 1, 0, 1, 2},
    {10802, control_kind::static_text, "Basic", 2, 0},
    {ctl::basic_colour, control_kind::combo_box, "", 2, 1},
    {10803, control_kind::static_text, "Blend", 3, 0},
    {ctl::blend_colour, control_kind::combo_box, "", 3, 1},
    {ctl::level_group, control_kind::group_box, "Lev 1 Pattern", 0, 2, 4, 2},
    {ctl::pattern_list, control_kind::combo_box, "", 1, 2, 1, 2},
    {10804, control_kind::static_text, "Line", 2, 2},
    {ctl::line_colour, control_kind::combo_box, "", 2, 3},
    {10805, control_kind::static_text, "Scale (%)", 3, 2},
    {ctl::scale_list, control_kind::combo_box, "", 3, 3},
    {10806, control_kind::static_text, "Picture file", 4, 0},
    {ctl::picture_file, control_kind::edit, "", 4, 1, 1, 2, true},
    {ctl::browse, control_kind::button, "&Browse", 4, 3},
    {10807, control_kind::static_text, "Drawing Sequence", 5, 0},
    {ctl::sequence_list, control_kind::combo_box, "", 5, 1},
    {10811, control_kind::static_text, "Shadow Light Source", 5, 2},
    {ctl::light_list, control_kind::combo_box, "", 5, 3},
    {ctl::hide_shadows, control_kind::check_box, "Hide Shadows", 6, 0, 1, 2},
    {gui::ok_id, control_kind::default_button, "&O K", 7, 0},
    {gui::cancel_id, control_kind::button, "&Cancel", 7, 1},
    {ctl::help, control_kind::button, "Help", 7, 3},
};
const gui::dialog_template background_dialog{background_dialog_id, "Background", 300, 170, gui::dialog_layout::grid,
                                             true, background_controls};

// ---------------------------------------------------------------- [SECTION] State

// What Cancel puts back, taken at opening (the fill code and scale as stored, so that a
// value no list offers comes back unchanged), and the "Change Para" steps recorded for
// those settings since, by their place on the undo queue.
struct undo_step_ref {
    // The handle finds the entry and the order number confirms it. drop_restored_steps compares
    // both, so a handle that is live but carries another order is not taken for the remembered
    // step.
    ordered_table<undo_entry_row>::handle at = 0;
    std::int64_t order = 0;
};
struct reset_para_row {
    // The fields are named after parameter numbers, and open_background_dialog fills them by
    // position: basic colour, blend colour, line colour, drawing sequence, scale, fill code. They
    // share one type, so a changed order would still compile and restore values into the wrong
    // settings.
    std::int32_t p1 = 0, p3 = 0, p5 = 0, p59 = 0, p23 = 0, p7 = 0;
    std::vector<undo_step_ref> steps;
};
// Holds one row from opening until OK, Cancel or destruction. An empty table means there is
// nothing to restore, and change_restored_para then remembers no steps.
ordered_table<reset_para_row> reset_para_;
struct reset_value_row {
    std::string file;
};
// The picture file name as it was at opening. It is filled and cleared together with reset_para_,
// and a restore needs a row in both.
ordered_table<reset_value_row> reset_value_;

// What the last refresh showed of the current level, so that a tick changes nothing when
// nothing moved.
struct shown_level_row {
    std::int32_t level = 0;
    std::int32_t pattern = 0;
};
// Clearing this table is the way to force the next refresh_dialog to rewrite the level caption and
// the pattern selection.
ordered_table<shown_level_row> shown_level_;

bool dialog_is_open() { return open_modeless_dialog(background_dialog_id).has_value(); }

std::optional<undo_step_ref> newest_undo_step() {
    // The first entry of the queue counts as the newest. An empty queue gives no reference, which
    // change_restored_para treats as nothing to remember.
    if (undoq_.empty()) return std::nullopt;
    return undo_step_ref{undoq_.first(), undoq_.order_of(undoq_.first())};
}

// An undoable change of a setting that Cancel puts back: its step is remembered so that
// Cancel can take it off the undo queue again.
void change_restored_para(std::int32_t code, std::int32_t value) {
    // change_para does not report whether it recorded a step, so the head of the queue is compared
    // before and after the call. The same handle with the same order means that no step was added,
    // and remembering it would let Cancel erase an older step that belongs to the user.
    const std::optional<undo_step_ref> before = newest_undo_step();
    change_para(code, value);
    const std::optional<undo_step_ref> after = newest_undo_step();
    if (reset_para_.empty() || !after) return;
    if (before && before->at == after->at && before->order == after->order) return;  // nothing recorded
    reset_para_.update(reset_para_.first(), [&after](reset_para_row& r) { r.steps.push_back(*after); });
}

// Takes the remembered steps off the undo queue (those Undo has not moved meanwhile): an
// Undo after Cancel would otherwise put back values the user cancelled.
void drop_restored_steps(const std::vector<undo_step_ref>& steps) {
    // With nothing remembered, the loaded undo entry and its tables are left untouched.
    if (steps.empty()) return;
    // The current entry is unloaded before the queue changes and the newest one is loaded only
    // after the erasures. In another order the loaded entry could be one that has just been
    // erased.
    unload_entry();
    before_.clear();
    after_.clear();
    // A step is erased only if its handle is still live, its order is unchanged and it is still
    // named "Change Para". Steps that fail one of these tests are skipped, and other entries stay
    // on the queue.
    for (const undo_step_ref& s : steps)
        if (undoq_.is_live(s.at) && undoq_.order_of(s.at) == s.order && undoq_[s.at].name == "Change Para")
            undoq_.erase(s.at);
    last_do_.clear();
    load_newest_entry();
    refresh_undo_buttons();
}

// ---------------------------------------------------------------- [SECTION] Controls

std::optional<int> list_position(std::int64_t value, int count) {
    // Positions run from 0 to count - 1. Anything outside gives no selection instead of the
    // nearest entry, so a stored value that the list cannot show is not misrepresented.
    if (value < 0 || value >= count) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<int> scale_position(std::int32_t p23) {
    // Parameter 23 at 0 gives position 80, which is 100 %; 80 gives position 0, which is 20 %; -90
    // gives position 170, which is 190 %. A value of 81 gives -1 and so no selection. The
    // subtraction is done in 64 bits because 80 minus a very low 32-bit value would overflow.
    return list_position(std::int64_t{scale_base} - p23, highest_scale - lowest_scale + 1);
}

void fill_lists(window_id dlg) {
    // Entries are added in table order while selections use the row's index field, so each row of
    // grid0_ must stand at the place its index names. The same goes for grid1_.
    for (const grid0_row& r : grid0_) gui::add_list_item(dlg, ctl::fill_list, r.name);
    for (const grid1_row& r : grid1_) gui::add_list_item(dlg, ctl::pattern_list, r.name);
    // The three colour lists hold one entry per palette index, so the position is the colour
    // parameter's value. The text is just the number; the swatch painter is attached for drawing
    // the items.
    for (int id : {ctl::basic_colour, ctl::blend_colour, ctl::line_colour}) {
        for (int i = 0; i < palette_size; ++i) gui::add_list_item(dlg, id, std::to_string(i));
        gui::make_owner_drawn_combo(dlg, id, colour_item_height, palette_swatch_painter());
    }
    for (int s = lowest_scale; s <= highest_scale; ++s) gui::add_list_item(dlg, ctl::scale_list, std::to_string(s));
    for (const char* name : sequence_names) gui::add_list_item(dlg, ctl::sequence_list, name);
    for (const char* name : light_names) gui::add_list_item(dlg, ctl::light_list, name);
}

// Stored values come from the file: one that no list offers shows no selection.
void show_settings(window_id dlg) {
    // The fill code is not its list position: code 9, the single picture, sits at position 7, and
    // code 7, the repeating icon, at position 9. The lookup through grid0_ is therefore needed
    // here, while the colour lists use the value directly.
    const std::optional<grid0_row> fill = grid0_by_code(get_para(para::background_pattern));
    gui::set_list_selection(dlg, ctl::fill_list, fill ? std::optional<int>(fill->index) : std::nullopt);
    gui::set_list_selection(dlg, ctl::basic_colour, list_position(get_para(para::background_colour), palette_size));
    gui::set_list_selection(dlg, ctl::blend_colour, list_position(get_para(para::blend_colour), palette_size));
    gui::set_list_selection(dlg, ctl::line_colour, list_position(get_para(para::line_colour), palette_size));
    gui::set_list_selection(dlg, ctl::scale_list, scale_position(get_para(para::background_scale)));
    // The counts 2 and 6, here and on the next line, are the lengths of sequence_names and
    // light_names. A name added there needs its count raised here, or its value would show as no
    // selection.
    gui::set_list_selection(dlg, ctl::sequence_list, list_position(get_para(para::drawing_sequence), 2));
    gui::set_list_selection(dlg, ctl::light_list, list_position(get_para(para::shadow_light), 6));
    gui::set_check(dlg, ctl::hide_shadows, get_para(para::hide_shadows) == 1 ? 1 : 0);
    gui::set_control_text(dlg, ctl::picture_file, get_string_para(para::background_picture));
}

// The dialog follows the current level (caption, its pattern), the document lock (OK) and
// the shadow switch; called at creation, on repaints and by the refresh timer.
void refresh_dialog(window_id dlg) {
    const std::int32_t level = get_view_state().level;
    const std::int32_t pattern = get_para(para::level_pattern(level));
    // Both the level and its pattern are compared, so the dialog notices a move to another level
    // as well as a pattern changed elsewhere. Without this test every tick, four a second, would
    // set the pattern selection again.
    const bool changed =
        shown_level_.empty() || shown_level_[shown_level_.first()].level != level || shown_level_[shown_level_.first()].pattern != pattern;
    if (changed) {
        shown_level_.clear();
        shown_level_.push_back({level, pattern});
        gui::set_control_text(dlg, ctl::level_group, "Lev " + std::to_string(level) + " Pattern");
        const std::optional<grid1_row> row = grid1_by_code(pattern);
        gui::set_list_selection(dlg, ctl::pattern_list, row ? std::optional<int>(row->index) : std::nullopt);
    }
    // The lock and the shadow switch are not part of shown_level_, so these two controls are set
    // on every call.
    gui::enable_control(dlg, gui::ok_id, !hooks::shell.is_file_locked());
    gui::enable_control(dlg, ctl::light_list, get_para(para::hide_shadows) != 1);
}

int selected_fill_code(window_id dlg) {
    // When the list has no selection, as with a stored code that no row lists, the stored code
    // itself is returned. The checks on OK and on a browsed file then still work on the document's
    // real fill.
    const std::optional<int> at = gui::list_selection(dlg, ctl::fill_list);
    const std::optional<grid0_row> row = at ? grid0_by_index(*at) : std::nullopt;
    return row ? row->code : get_para(para::background_pattern);
}

// The folder part of name with its last "/", or "".
std::string folder_part(const std::string& name) {
    const std::size_t slash = name.rfind('/');
    return slash == std::string::npos ? std::string{} : name.substr(0, slash + 1);
}

void browse_background_picture(window_id dlg) {
    const std::string typed = gui::get_control_text(dlg, ctl::picture_file);
    // The browser starts in the resolved folder with the typed bare name appended. If "pics/a.jpg"
    // resolves to the folder "/docs/pics", the start is "/docs/pics/a.jpg"; the slash is added
    // only when the folder lacks one. Without a folder the typed text is passed on as it is.
    const std::optional<std::string> folder = get_start_folder(typed);
    const std::string bare = typed.substr(folder_part(typed).size());
    const std::string start = folder ? *folder + (folder->ends_with('/') ? "" : "/") + bare : typed;
    const picture_choice choice = browse_picture_file(dlg, ".*", start);
    if (!choice.ok || choice.file.empty()) return;
    // Names keep their case: the file system tells "A.jpg" from "a.jpg".
    const std::string file = make_relative_to_document(choice.file);
    // The test runs before anything is written, so a refused file leaves both the edit field and
    // the parameter as they were. It has already shown its own message.
    if (is_unsuitable_background_file(selected_fill_code(dlg), file)) return;
    gui::set_control_text(dlg, ctl::picture_file, file);
    set_string_para(para::background_picture, file);
    mark_view_changed();
}

// ---------------------------------------------------------------- [SECTION] Handler

void on_fill_picked(window_id dlg) {
    const std::optional<int> at = gui::list_selection(dlg, ctl::fill_list);
    const std::optional<grid0_row> row = at ? grid0_by_index(*at) : std::nullopt;
    if (!row) return;
    // The code is stored before a browser opens, so leaving the browser without a choice still
    // keeps the newly picked fill.
    change_restored_para(para::background_pattern, row->code);
    // These are fill codes, not list positions: 7 needs an icon, 8 and 9 share the one picture
    // file parameter.
    if (row->code == 7) {
        if (browse_icon(only_window(main_inst_).value_or(no_window)) == gui::ok_id)
            set_para(para::repeating_icon, get_current_icon());
    } else if (row->code == 8 || row->code == 9) {
        browse_background_picture(dlg);
    }
    mark_view_changed();
}

void on_pattern_picked(window_id dlg) {
    const std::optional<int> at = gui::list_selection(dlg, ctl::pattern_list);
    const std::optional<grid1_row> row = at ? grid1_by_index(*at) : std::nullopt;
    if (!row) return;
    // The level is read at the moment of the pick, not at opening, since it can change while this
    // modeless dialog is open.
    const std::int32_t level = get_view_state().level;
    // A true result means the change is refused. The stored pattern has then not moved, so
    // refresh_dialog would see no difference and leave the refused pick showing; emptying
    // shown_level_ first makes it select the stored pattern again.
    if (check_level_lock(level, true)) {
        // Refused: the list goes back to the pattern the level keeps.
        shown_level_.clear();
        refresh_dialog(dlg);
        return;
    }
    // Goes through change_para directly, so the step is not remembered and Cancel leaves both the
    // pattern and its undo step in place.
    change_para(para::level_pattern(level), row->code);
    mark_view_changed();
}

// A pick in one of the lists whose position is the parameter's value (scale: 80 - value).
struct list_para_row {
    int ctl_id;
    std::int32_t code;
    bool restored_on_cancel;
};
// A row marked true needs a field in reset_para_row, a value in open_background_dialog and a line
// in restore_background_settings; otherwise Cancel would drop its undo step without putting the
// value back. The fill list is absent because its position is not its code.
constexpr list_para_row list_para_[] = {
    {ctl::basic_colour, para::background_colour, true},
    {ctl::blend_colour, para::blend_colour, true},
    {ctl::line_colour, para::line_colour, true},
    {ctl::scale_list, para::background_scale, true},
    {ctl::sequence_list, para::drawing_sequence, true},
    {ctl::light_list, para::shadow_light, false},
};

// The result tells whether id belongs to the table, not whether a value was written: a listed
// control without a selection also gives true.
bool on_list_para_picked(window_id dlg, int id) {
    for (const list_para_row& r : list_para_) {
        if (r.ctl_id != id) continue;
        const std::optional<int> at = gui::list_selection(dlg, id);
        if (!at) return true;
        // Position 30 in the scale list is 50 %, and 80 - 30 stores 50, which the drawing reads
        // back as 100 - 50. Other lists store the position itself.
        const std::int32_t value = id == ctl::scale_list ? scale_base - *at : *at;
        if (r.restored_on_cancel) change_restored_para(r.code, value);
        else change_para(r.code, value);
        mark_view_changed();
        return true;
    }
    return false;
}

void on_hide_shadows(window_id dlg) {
    const int state = gui::get_check(dlg, ctl::hide_shadows) == 1 ? 1 : 0;
    change_para(para::hide_shadows, state);
    // The same switch has a check mark in the menu, which must follow. The light list is set at
    // once too, so that it does not lag until the next tick.
    set_menu_check(menu_tag::hide_shadows, state);
    gui::enable_control(dlg, ctl::light_list, state != 1);
    mark_view_changed();
}

// OK: false, with the dialog kept open, when a picture fill has no file.
bool accept_background(window_id dlg) {
    const int code = selected_fill_code(dlg);
    // This test comes before the saved rows are cleared, so after a refused OK the user can still
    // cancel and get the old settings back.
    if ((code == 8 || code == 9) && gui::get_control_text(dlg, ctl::picture_file).empty()) {
        seams::user_output.error_box("Picture file must be specified", "Background");
        return false;
    }
    // The picks are already in the document, so accepting them means forgetting the saved values.
    // The remembered step references go with them, and the steps themselves stay on the undo
    // queue.
    reset_para_.clear();
    reset_value_.clear();
    mark_view_changed();
    focus_view_window();
    mark_document_changed();
    return true;
}

gui::result on_control(window_id dlg, const gui::event& e) {
    const int id = e.control_id;
    // The edit field is dealt with first and completely, so its other notifications never reach
    // the list and button branches below.
    if (id == ctl::picture_file) {
        if (e.notify == gui::notify_code::text_changed)
            set_string_para(para::background_picture, gui::get_control_text(dlg, ctl::picture_file));
        return 0;
    }
    if (e.notify == gui::notify_code::selection_changed) {
        if (id == ctl::fill_list) on_fill_picked(dlg);
        else if (id == ctl::pattern_list) on_pattern_picked(dlg);
        else on_list_para_picked(dlg, id);
        return 0;
    }
    if (e.notify != gui::notify_code::clicked) return 0;
    switch (id) {
        case ctl::browse: browse_background_picture(dlg); return 0;
        case ctl::hide_shadows: on_hide_shadows(dlg); return 0;
        case ctl::help: show_help(help_topic::background); return 0;
        case gui::ok_id:
            if (accept_background(dlg)) gui::end_dialog(dlg, gui::ok_id);
            return 0;
        case gui::cancel_id:
            // The restore must come before the dialog ends, because the destroy event clears the
            // saved rows and there would be nothing left to put back.
            restore_background_settings();
            gui::end_dialog(dlg, gui::cancel_id);
            return 0;
        default: return 0;
    }
}

gui::result dlg_background_eh(window_id dlg, const gui::event& e) {
    switch (e.kind) {
        case gui::event_kind::create:
            dialog_open_hook(dlg, background_dialog_id, 1);
            // The lists must have their entries before show_settings can select among them. The
            // shown level is cleared before the first refresh so that a row left from earlier
            // cannot suppress the caption and the pattern selection.
            fill_lists(dlg);
            show_settings(dlg);
            shown_level_.clear();
            refresh_dialog(dlg);
            gui::start_timer(dlg, refresh_timer, refresh_ms);
            return 0;
        case gui::event_kind::update:
        // Gives no result instead of 0, unlike the other events handled here.
        case gui::event_kind::timer: refresh_dialog(dlg); return std::nullopt;
        case gui::event_kind::control: return on_control(dlg, e);
        case gui::event_kind::closerequest:
            restore_background_settings();
            gui::end_dialog(dlg, gui::cancel_id);
            return 0;
        case gui::event_kind::destroy:
            // Also reached after OK and Cancel, when the saved rows are normally gone already and
            // clearing them again does nothing.
            dialog_close_hook(dlg);
            // Closed without OK or Cancel (the program going): the changes stay as they are.
            reset_para_.clear();
            reset_value_.clear();
            shown_level_.clear();
            return 0;
        default: break;
    }
    return common_dialog_steps(dlg, e);
}

}  // namespace

bool is_unsuitable_background_file(int code, const std::string& file) {
    // Only the repeating fill refuses a .wmf, since the single picture has its own way of playing
    // metafiles: "Sky.WMF" is refused with code 8 and accepted with code 9. An .ico is refused
    // whatever the code. The message is shown here, so a caller only has to stop.
    if (code == 8 && file_has_extension(file, ".wmf")) {
        seams::user_output.error_box("Cannot be .wmf", "Background Picture");
        return true;
    }
    if (file_has_extension(file, ".ico")) {
        seams::user_output.error_box("Cannot be .ico", "Background Picture");
        return true;
    }
    return false;
}

void restore_background_settings() {
    // Without both saved rows nothing is written, so a call while no dialog has settings to
    // restore leaves the document alone.
    if (reset_para_.empty() || reset_value_.empty()) return;
    const reset_para_row saved = reset_para_.take(reset_para_.first());
    const std::string file = reset_value_.take(reset_value_.first()).file;
    // The values are written with set_para and not change_restored_para, so restoring adds nothing
    // to the remembered steps. Those recorded since opening are dropped once the old values are
    // back.
    set_para(para::background_colour, saved.p1);
    set_para(para::blend_colour, saved.p3);
    set_para(para::line_colour, saved.p5);
    set_para(para::drawing_sequence, saved.p59);
    set_para(para::background_scale, saved.p23);
    set_para(para::background_pattern, saved.p7);
    set_string_para(para::background_picture, file);
    drop_restored_steps(saved.steps);
    mark_view_changed();
}

void open_background_dialog(window_id parent) {
    // A second request leaves the open dialog alone. Going on would replace the saved values with
    // the ones already changed, and Cancel could no longer reach the originals.
    if (dialog_is_open()) return;
    reset_para_.clear();
    reset_value_.clear();
    // The settings are saved before the dialog is created, so no control event can change one of
    // them first. The order must match the fields of reset_para_row; the empty list at the end is
    // for undo steps.
    reset_para_.push_back({get_para(para::background_colour), get_para(para::blend_colour), get_para(para::line_colour),
                           get_para(para::drawing_sequence), get_para(para::background_scale),
                           get_para(para::background_pattern), {}});
    reset_value_.push_back({get_string_para(para::background_picture)});
    // If the dialog cannot be created, neither Cancel nor the destroy event will come to clear the
    // rows, so they are dropped here.
    if (gui::create_modeless_dialog(background_dialog, parent, dlg_background_eh) == no_window) {
        reset_para_.clear();
        reset_value_.clear();
    }
}

// The dialog needs nothing at start-up: the menu commands open it directly.
void register_background_dialog() {}

}  // namespace mdr
