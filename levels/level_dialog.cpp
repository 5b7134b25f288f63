// The Level dialog: its lists act on the document and the view at once, its step buttons
// repeat while held, its preview draws the stack of lower levels, and Cancel puts back what
// was in force at opening, undo history included.
#include "levels/level_dialog.h"
#include "shell/state/change_marks.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "document/entities.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "files/hooks.h"
#include "files/workflow.h"
#include "levels/level_services.h"
#include "levels/zoom_dialog.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/draw.h"
#include "platform/gui/host_controls.h"
#include "platform/gui/mouse_state.h"
#include "platform/tables/ordered_table.h"
#include "shell/help/help.h"
#include "shell/help/help_topics.h"
#include "shell/state/undo_queue.h"
#include "shell/ui/dialog_common.h"
#include "shell/ui/dialog_geometry.h"
#include "shell/util/lists.h"
#include "shell/util/numeric.h"
#include "viewport/invalidation.h"
#include "viewport/level_navigation.h"
#include "viewport/view_state.h"

namespace mdr {

namespace {

// ---------------------------------------------------------------- [SECTION] Template

using namespace level_ctl;

// Names the host control in the template. open_level_dialog registers the same name with
// level_preview_eh before the dialog runs, so the two uses must stay equal.
constexpr const char* preview_class = "LevelPreview";
// Bound on both offsets, parameters 220 and 221, in either direction: the arrows stop at -200 and
// 200.
constexpr int offset_limit = 200;
// Marks a scale row in skew_. The arrow rows hold only -1, 0 or 1 in the same field, so the mark
// cannot be mistaken for a step.
constexpr int scale_button_mark = 99;
constexpr int step_timer = 1;

using gui::control_kind;
namespace cs = gui::control_style;

// Fixed places in dialog units; everything the narrow dialog keeps lies left of "Right"'s
// left edge + 60, the preview beyond it.
const gui::control_template level_controls[] = {
    gui::fixed_control(10812, control_kind::static_text, "Current Level", 6, 7, 48, 10),
    gui::fixed_control(current_level_list, control_kind::combo_box, "", 58, 5, 44, 12),
    gui::fixed_control(10814, control_kind::group_box, "Display from", 4, 20, 105, 46),
    gui::fixed_control(from_current_radio, control_kind::radio_button, "Current Level onwards", 10, 31, 98, 10),
    gui::fixed_control(from_level_radio, control_kind::radio_button, "Lev", 10, 47, 26, 10),
    gui::fixed_control(from_level_list, control_kind::combo_box, "", 38, 45, 36, 12),
    gui::fixed_control(10817, control_kind::static_text, "onwards", 76, 47, 32, 10),
    gui::fixed_control(10819, control_kind::group_box, "Lower Levels", 4, 70, 105, 94),
    gui::fixed_control(10820, control_kind::static_text, "No. of Lev", 10, 82, 40, 10),
    gui::fixed_control(lower_levels_list, control_kind::combo_box, "", 56, 80, 44, 12),
    gui::fixed_control(scale_label, control_kind::static_text, "Scale", 10, 99, 50, 10),
    gui::fixed_control(minus_button, control_kind::button, "-", 64, 97, 18, 13, cs::press_notify),
    gui::fixed_control(plus_button, control_kind::button, "+", 84, 97, 18, 13, cs::press_notify),
    gui::fixed_control(up_button, control_kind::button, "Up", 45, 115, 28, 13, cs::press_notify),
    gui::fixed_control(left_button, control_kind::button, "Left", 10, 130, 28, 13, cs::press_notify),
    gui::fixed_control(offset_label, control_kind::static_text, "", 40, 132, 38, 10),
    gui::fixed_control(right_button, control_kind::button, "Right", 80, 130, 28, 13, cs::press_notify),
    gui::fixed_control(down_button, control_kind::button, "Down", 45, 145, 28, 13, cs::press_notify),
    gui::fixed_control(10822, control_kind::group_box, "Create Subwindows", 4, 168, 105, 28),
    gui::fixed_control(10823, control_kind::static_text, "After Level", 10, 180, 44, 10),
    gui::fixed_control(subwindow_list, control_kind::combo_box, "", 56, 178, 44, 12),
    gui::fixed_control(10835, control_kind::static_text, "Level Tab Width", 6, 203, 56, 10),
    gui::fixed_control(tab_width_list, control_kind::combo_box, "", 64, 201, 40, 12),
    gui::fixed_control(preview, control_kind::host, preview_class, 118, 6, 150, 200),
    gui::fixed_control(gui::ok_id, control_kind::default_button, "&O K", 6, 220, 32, 14),
    gui::fixed_control(gui::cancel_id, control_kind::button, "&Cancel", 41, 220, 34, 14),
    gui::fixed_control(help_button, control_kind::button, "Help", 78, 220, 28, 14),
    gui::fixed_control(resize_mark_id, control_kind::static_text, "", 276, 232, 8, 8),
};
const gui::dialog_template level_dialog{level_dialog_id, "Level", 284, 240, gui::dialog_layout::fixed, true,
                                        level_controls};

// The six step buttons: the steps added to parameters 220 and 221, or for the scale
// buttons the mark 99 and the step taken from parameter 67.
struct skew_row {
    int ctl_id;
    // For an arrow the step along X; for a scale button only the mark.
    int a;
    // For an arrow the step along Y, positive for Up; for a scale button the amount subtracted
    // from parameter 67, so "+" lowers the parameter and raises the scale shown.
    int b;
};
constexpr skew_row skew_[] = {
    {left_button, -1, 0}, {right_button, 1, 0}, {up_button, 0, 1},
    {down_button, 0, -1}, {plus_button, scale_button_mark, 1}, {minus_button, scale_button_mark, -1},
};

// ---------------------------------------------------------------- [SECTION] State

// What was in force at opening, and how many "Change Para" steps the dialog has recorded
// since, so that Cancel can take them back off the undo queue.
struct reset_lev_para_row {
    std::int32_t level = 0;
    // open_level_dialog fills the row by position, and these fields share one type: reordering
    // them would still compile and put values back into the wrong parameters.
    std::int32_t p101 = 0, p366 = 0, p67 = 0, p220 = 0, p221 = 0, p439 = 0;
    int change_para_steps = 0;
};
// Holds one row from opening until OK clears it or a restore takes it. An empty table means there
// is nothing to put back, which makes a repeated restore harmless.
ordered_table<reset_lev_para_row> reset_lev_para_;

// The step button held down, its pass count's speed.
struct mousedown_row {
    int ctl_id = 0;
    int speed = 1;
};
// One row while a step button is held, none otherwise; the timer tick and the release both read
// its presence as "held".
ordered_table<mousedown_row> mousedown_;

// Null for a control that is no step button; on_level_control uses that to tell the six buttons
// from the rest.
const skew_row* skew_of(int ctl_id) {
    for (const skew_row& s : skew_)
        if (s.ctl_id == ctl_id) return &s;
    return nullptr;
}

// A parameter change the user can undo while the dialog is open, counted for Cancel.
void change_level_para(std::int32_t code, std::int32_t value) {
    change_para(code, value);
    // Without a row there is no Cancel to serve, so the change is made but not counted.
    if (!reset_lev_para_.empty())
        reset_lev_para_.update(reset_lev_para_.first(), [](reset_lev_para_row& r) { ++r.change_para_steps; });
}

// Takes the dialog's own steps back off the undo queue: an Undo after Cancel would
// otherwise put back values the user cancelled.
void drop_change_para_steps(int count) {
    if (count <= 0) return;
    // The loaded entry and its before and after tables are put away first, because the rows they
    // belong to may be erased below; the newest remaining entry is loaded again afterwards.
    unload_entry();
    before_.clear();
    after_.clear();
    // Erases from the front of the queue and stops at the first entry of another name, even if the
    // count is not used up, so steps of other commands stay.
    for (; count > 0 && !undoq_.empty() && undoq_[undoq_.first()].name == "Change Para"; --count)
        undoq_.erase(undoq_.first());
    last_do_.clear();
    load_newest_entry();
    refresh_undo_buttons();
}

// ---------------------------------------------------------------- [SECTION] Controls

int list_pos(std::int64_t value, int last) { return static_cast<int>(std::clamp<std::int64_t>(value, 0, last)); }

void fill_level_dialog(window_id dlg, const reset_lev_para_row& at_open, std::int32_t p301) {
    // The three level lists run from -250 to 250, so an item's position is its level plus 250:
    // level 7 sits at 257. The handler and apply_level_dialog turn positions back with the same
    // offset.
    const string_list levels = number_string_list(lowest_level, highest_level, 1);
    for (const std::string& s : levels) {
        gui::add_list_item(dlg, current_level_list, s);
        gui::add_list_item(dlg, from_level_list, s);
        gui::add_list_item(dlg, subwindow_list, s);
    }
    // "All" takes position 0 and the numbers follow, so the position itself is the value of
    // parameter 366: 0 means all, 1 means no lower levels, 3 means two.
    gui::add_list_item(dlg, lower_levels_list, "All");
    for (const std::string& s : number_string_list(0, 500, 1)) gui::add_list_item(dlg, lower_levels_list, s);
    // Here too the position is the stored value: 0 is "Auto", and 5 is a width of 50.
    gui::add_list_item(dlg, tab_width_list, "Auto");
    for (const std::string& s : number_string_list(10, 300, 10)) gui::add_list_item(dlg, tab_width_list, s);
    // Stored values come from the file: one outside a list shows the nearest item.
    const int last_level = 2 * highest_level;
    gui::set_list_selection(dlg, current_level_list, list_pos(std::int64_t{at_open.level} + highest_level, last_level));
    // Parameter 101 holds 0 for "from the current level", otherwise 1000 plus the level: 1007 is
    // level 7 and 993 is level -7. For 0 the list rests on level 1. The 64-bit arithmetic keeps
    // extreme stored values from overflowing before list_pos clamps them.
    const std::int64_t from = at_open.p101 == 0 ? 1 : std::int64_t{at_open.p101} - 1000;
    gui::set_list_selection(dlg, from_level_list, list_pos(from + highest_level, last_level));
    gui::set_list_selection(dlg, subwindow_list, list_pos(std::int64_t{p301} + highest_level, last_level));
    gui::set_list_selection(dlg, lower_levels_list, list_pos(at_open.p366, 501));
    gui::set_list_selection(dlg, tab_width_list, list_pos(at_open.p439, 30));
    gui::set_check(dlg, at_open.p101 == 0 ? from_current_radio : from_level_radio, 1);
}

void update_scale_label(window_id dlg) {
    // Parameter 67 is what each level loses, the label what is left: 10 shows as "Scale = 90".
    gui::set_control_text(dlg, scale_label, "Scale = " + std::to_string(100 - std::int64_t{get_para(para::lower_level_step)}));
}

void update_offset_label(window_id dlg) {
    gui::set_control_text(dlg, offset_label,
                          std::to_string(get_para(para::lower_level_x)) + "," + std::to_string(get_para(para::lower_level_y)));
}

// The labels, and the lower-level controls enabled only while lower levels show.
void refresh_level_labels(window_id dlg) {
    update_offset_label(dlg);
    update_scale_label(dlg);
    // Asks the level services for the count rather than the list for its position, so parameter
    // 366 has to be set before this runs.
    const bool lower = count_lower_levels_shown() > 0;
    for (int id : {left_button, right_button, up_button, down_button, scale_label, plus_button, minus_button, offset_label})
        gui::enable_control(dlg, id, lower);
}

void set_level_dialog_width(window_id dlg) {
    // Wide enough for the preview only when lower levels show. It reads the current count, so it
    // too must follow the change of parameter 366.
    set_dialog_width_to_control(dlg, right_button, count_lower_levels_shown() == 0 ? 60 : 230);
}

void invalidate_level_preview(window_id dlg) {
    const window_id host = gui::host_window(dlg, preview);
    if (host != no_window) gui::invalidate(host);
}

// ---------------------------------------------------------------- [SECTION] Preview

// The control is taken at the screen's 96 pixels an inch.
int pixels_of_points(int points) { return round_to_int(points * 96.0 / 72.0); }

gui::result level_preview_eh(window_id w, const gui::event& e) {
    // Only painting is handled here; other events are left to the control's default treatment.
    if (e.kind != gui::event_kind::update) return std::nullopt;
    gui::draw_context dc = gui::draw_context::for_window(w);
    if (!dc.valid()) return 0;
    const gui::screen_rect c = gui::client_rect(w);
    dc.fill_rect(0, 0, c.right, c.bottom, gui::white);
    dc.set_pen({1, gui::pen_style::solid, gui::black});
    // Hollow, so that a square drawn later does not cover the outlines and numbers of the deeper
    // ones beneath it.
    dc.set_brush({gui::brush_style::hollow, gui::white});
    dc.set_text_colour(gui::black);
    dc.set_background(gui::background_mode::transparent, gui::white);
    // The parameters are read afresh at each paint, so a caller sets them and then invalidates the
    // preview; nothing is passed along.
    for (const level_preview_square& s :
         level_preview_squares(count_lower_levels_shown(), get_para(para::lower_level_step), get_para(para::lower_level_x),
                               get_para(para::lower_level_y))) {
        dc.rectangle(s.left, s.top, s.right, s.bottom);
        gui::font f;  // the platform's sans-serif
        // Points become pixels at 96 an inch: the current level's 15 points make 20 pixels.
        f.height = -pixels_of_points(s.points);
        dc.set_font(f);
        // Numbers may run outside a square that has become smaller than its text, hence no_clip.
        dc.draw_text(s.left, s.top, s.right, s.bottom, std::to_string(s.number),
                     gui::text_flag::centre | gui::text_flag::vcentre | gui::text_flag::single_line | gui::text_flag::no_clip);
    }
    dc.flush();
    return 0;
}

// ---------------------------------------------------------------- [SECTION] Step buttons

// One pass of a held step button.
void step_pass(window_id dlg, int ctl_id) {
    const skew_row* s = skew_of(ctl_id);
    if (!s) return;
    if (s->a == scale_button_mark) {
        // The step is subtracted: with parameter 67 at 10, "+" gives 9 and the label goes from 90
        // to 91. At 0 or 100 further passes change nothing.
        set_para(para::lower_level_step, std::clamp(get_para(para::lower_level_step) - s->b, 0, 100));
    } else {
        // Uses set_para, not change_level_para: a hold can make many passes, and none of them adds
        // to the count of undo steps Cancel drops. Cancel restores these values from the opening
        // row instead.
        set_para(para::lower_level_x, std::clamp(get_para(para::lower_level_x) + s->a, -offset_limit, offset_limit));
        set_para(para::lower_level_y, std::clamp(get_para(para::lower_level_y) + s->b, -offset_limit, offset_limit));
    }
    invalidate_level_preview(dlg);
    mark_view_changed();
    if (s->a == scale_button_mark) update_scale_label(dlg);
    else update_offset_label(dlg);
}

// The held button acts at once and then on a timer that speeds up, until let go.
void press_step_button(window_id dlg, int ctl_id) {
    // Any earlier hold is dropped first, since the tick looks only at the first row.
    mousedown_.clear();
    mousedown_.push_back({ctl_id, 1});
    step_pass(dlg, ctl_id);
    // The first wait is 300 ms, long enough for a short click to make a single step.
    gui::start_timer(dlg, step_timer, step_button_wait_ms(1));
}

// Let go, capture lost or the dialog going: the repeat stops; only a real hold changed
// the document.
void release_step_button(window_id dlg, bool mark_changed) {
    // Stopped even when no button is held, so that no tick is left pending when the dialog is
    // destroyed.
    gui::stop_timer(dlg, step_timer);
    if (mousedown_.empty()) return;
    // Clearing the row makes a second call, such as the one on destroy after a normal release,
    // return above without marking the document again.
    mousedown_.clear();
    if (mark_changed) mark_document_changed();
}

void step_timer_tick(window_id dlg) {
    // A release the button never reported (capture lost to another window) ends it too.
    if (mousedown_.empty() || !gui::left_button_down()) {
        release_step_button(dlg, true);
        return;
    }
    // A copy, because the row is updated before the control id is used again below.
    const mousedown_row held = mousedown_[mousedown_.first()];
    const skew_row* s = skew_of(held.ctl_id);
    // The speed rises before the pass, so a held arrow waits 300 ms after the press, then 150,
    // 100, 70, 60 and 50 from there on; a scale button stays at 100.
    const int speed = next_step_speed(held.speed, s && s->a == scale_button_mark);
    mousedown_.update(mousedown_.first(), [speed](mousedown_row& r) { r.speed = speed; });
    step_pass(dlg, held.ctl_id);
    // Each tick sets the wait for the next one, which is how the repeat speeds up.
    gui::start_timer(dlg, step_timer, step_button_wait_ms(speed));
}

// ---------------------------------------------------------------- [SECTION] Cancel and OK

bool restore_level_dialog_values() {
    if (reset_lev_para_.empty()) return false;
    // Taking the row out lets this run once per opening. Cancel and the close box call it from the
    // handler, and open_level_dialog calls it again after the dialog has ended; that second call
    // finds no row and returns false.
    const reset_lev_para_row r = reset_lev_para_.take(reset_lev_para_.first());
    // The recorded steps leave the undo queue before the values are put back, and the values
    // return through set_para, so the restore adds no counted step of its own.
    drop_change_para_steps(r.change_para_steps);
    // The level was changed at once by the current level list, so it goes back whether or not a
    // parameter differs.
    change_view_state(view_target_level, view_code::set, r.level);
    mark_view_changed();
    // With nothing changed, the parameters are left alone and the status bar is not laid out
    // again. Parameter 301 is not compared because only OK writes it.
    if (get_para(para::display_from_level) == r.p101 && get_para(para::lower_levels_shown) == r.p366 &&
        get_para(para::lower_level_step) == r.p67 && get_para(para::lower_level_x) == r.p220 &&
        get_para(para::lower_level_y) == r.p221 && get_para(para::level_tab_width) == r.p439)
        return true;
    set_para(para::lower_levels_shown, r.p366);
    set_para(para::lower_level_step, r.p67);
    set_para(para::lower_level_x, r.p220);
    set_para(para::lower_level_y, r.p221);
    set_para(para::display_from_level, r.p101);
    set_para(para::level_tab_width, r.p439);
    // The level tab width is already back by now, and the layout has to follow it.
    hooks::files.layout_status_bar(1);
    mark_view_changed();
    return true;
}

// List positions, not values, copied out while the dialog's controls still exist, for
// apply_level_dialog to use once the modal run has returned.
struct level_dialog_values {
    int subwindow_pos = 0;
    int tab_width_pos = 0;
};

void apply_level_dialog(const level_dialog_values& v) {
    // Position 257 gives level 7. A stored value that lay outside the list was shown as the
    // nearest item, and that item is what OK stores.
    set_para(para::subwindows_after_level, v.subwindow_pos - highest_level);
    set_para(para::level_tab_width, v.tab_width_pos);
    hooks::files.layout_status_bar(1);
    mark_document_changed();
}

// ---------------------------------------------------------------- [SECTION] Handler

gui::result on_level_control(window_id dlg, const gui::event& e, level_dialog_values& values) {
    // Read for every control but meaningful only in the list cases, where the notifying control is
    // the list itself.
    const int pos = get_list_selection(dlg, e.control_id);
    const bool selected = e.notify == gui::notify_code::selection_changed;
    const bool clicked = e.notify == gui::notify_code::clicked;
    // Step buttons work on press and release, not on click; a click would come after the hold has
    // already done its steps.
    if (skew_of(e.control_id)) {
        if (e.notify == gui::notify_code::pressed) press_step_button(dlg, e.control_id);
        else if (e.notify == gui::notify_code::released) release_step_button(dlg, true);
        return 0;
    }
    switch (e.control_id) {
        case current_level_list:
            if (selected) {
                const int level = pos - highest_level;
                // The view opens at the position recorded for the chosen level, whereas the Goto
                // Level dialog uses the one recorded for level 1.
                const level_position at = get_level_start_position(level);
                go_to_level(at.x, at.y, level);
            }
            return 0;
        case from_current_radio:
            if (clicked) {
                // Set directly, so no undo step is counted, and the document is marked changed
                // here. Cancel still brings the old value back from the opening row.
                set_para(para::display_from_level, 0);
                mark_document_changed();
                mark_view_changed();
            }
            return 0;
        case from_level_radio:
            if (clicked) {
                // The radio button takes over whatever the list beside it shows: position 257
                // becomes 1000 + 257 - 250 = 1007, level 7.
                change_level_para(para::display_from_level, 1000 + get_list_selection(dlg, from_level_list) - highest_level);
                mark_view_changed();
            }
            return 0;
        case from_level_list:
            if (selected) {
                change_level_para(para::display_from_level, 1000 + pos - highest_level);
                mark_view_changed();
            }
            return 0;
        case lower_levels_list:
            if (selected) {
                // The parameter comes first: the width, the enabled controls and the preview below
                // all derive from the number of lower levels it yields.
                change_level_para(para::lower_levels_shown, pos);
                set_level_dialog_width(dlg);
                refresh_level_labels(dlg);
                invalidate_level_preview(dlg);
                mark_view_changed();
            }
            return 0;
        case tab_width_list:
            if (selected) {
                change_level_para(para::level_tab_width, pos);
                // Laid out at once, so the new tab width can be judged while the dialog is open.
                hooks::files.layout_status_bar(1);
            }
            return 0;
        case help_button:
            if (clicked) show_help(help_topic::level);
            return 0;
        case gui::ok_id:
            if (!clicked) return 0;
            // The selections are read here because open_level_dialog applies them only after the
            // dialog has gone. Returning nullopt then leaves the click to the dialog's normal
            // closing, where 0 would report it as dealt with.
            values = {get_list_selection(dlg, subwindow_list), get_list_selection(dlg, tab_width_list)};
            return std::nullopt;
        case gui::cancel_id:
            if (clicked) restore_level_dialog_values();
            return std::nullopt;
        default: return 0;
    }
}

gui::result dlg_level_eh(window_id dlg, const gui::event& e, level_dialog_values& values, std::int32_t p301) {
    switch (e.kind) {
        case gui::event_kind::create:
            dialog_open_hook(dlg, level_dialog_id, 0);
            // The lists show the opening row, the same values Cancel puts back; the default row
            // only stands in when the table is empty.
            fill_level_dialog(dlg, reset_lev_para_.empty() ? reset_lev_para_row{} : reset_lev_para_[reset_lev_para_.first()],
                              p301);
            set_level_dialog_width(dlg);
            refresh_level_labels(dlg);
            // Placed last, once the width is settled, since the place depends on the dialog's
            // size.
            place_dialog_near_pointer(dlg);
            return 0;
        case gui::event_kind::control: return on_level_control(dlg, e, values);
        case gui::event_kind::timer:
            if (e.timer_id == step_timer) step_timer_tick(dlg);
            return 0;
        case gui::event_kind::closerequest:
            // The close box counts as Cancel.
            restore_level_dialog_values();
            return std::nullopt;
        case gui::event_kind::size:
            dialog_mouse_hook(dlg, e);  // places the resize mark; the controls follow here
            stretch_control_to_dialog(dlg, preview, 24, 30);
            place_resize_mark(dlg);
            return 0;
        case gui::event_kind::destroy:
            // A dialog can go while a button is still held; the timer has to stop before its
            // window does.
            release_step_button(dlg, true);
            dialog_close_hook(dlg);
            return 0;
        default: break;
    }
    return common_dialog_steps(dlg, e);
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Services

std::vector<level_preview_square> level_preview_squares(int lower_shown, int p67, int p220, int p221) {
    // The current level is drawn too, so there is at least one square; a negative count is taken
    // as no lower levels.
    const int m = std::max(lower_shown, 0) + 1;
    // Whole-number division drops the remainder toward zero: an offset of 25 moves each deeper
    // square 2 pixels, -25 moves it -2, and anything under 10 does not show.
    const int dx = p220 / 10;
    const int dy = p221 / 10;
    std::vector<level_preview_square> out;
    out.reserve(static_cast<std::size_t>(m));
    // Deepest first, so the current level is drawn last, on top.
    for (int i = m; i >= 1; --i) {
        // Zero for the current level and more negative with depth. Dividing by the number of
        // squares keeps the inset of the deepest one below half of p67, however many levels show.
        // The cast comes first so that the product is not computed in int.
        const double r = static_cast<double>(1 - i) * p67 / (2.0 * m);
        const int g = round_to_int(r);
        const int sx = (i - 1) * dx;
        const int sy = (i - 1) * dy;
        // Square 1 is 60,55 to 110,105 with 15 points. One lower level with p67 = 16, p220 = 30
        // and p221 = 10 gives r = -4, so square 2 shrinks by 4 on each side, moves 3 right and 1
        // up, and becomes 67,58 to 109,100 with 13 points. Y is subtracted because pixels count
        // downward. The font stops at 4 points, so deep levels keep a positive size.
        out.push_back({i, 60 - g + sx, 55 - g - sy, 110 + g + sx, 105 + g - sy, std::max(4, round_to_int(15 + r / 2))});
    }
    return out;
}

// The inner division is whole, so speed 4 gives 10 * 7 = 70 ms, not 75. Speeds below 1 count as 1,
// which also rules out division by zero.
int step_button_wait_ms(int speed) { return 10 * (30 / std::max(speed, 1)); }

int next_step_speed(int speed, bool scale_button) { return std::min(speed + 1, scale_button ? 3 : 6); }

bool open_level_dialog(window_id parent) {
    gui::register_host_class(preview_class, level_preview_eh);
    const view_pos_row v = get_view_state();
    reset_lev_para_.clear();
    mousedown_.clear();
    // Taken before the dialog runs, since its create event fills the lists from this row. The
    // order must match the fields of reset_lev_para_row.
    reset_lev_para_.push_back({v.level, get_para(para::display_from_level), get_para(para::lower_levels_shown),
                               get_para(para::lower_level_step), get_para(para::lower_level_x),
                               get_para(para::lower_level_y), get_para(para::level_tab_width), 0});
    // Kept outside the row: the dialog shows it but changes it only on OK, so Cancel has nothing
    // to restore.
    const std::int32_t p301 = get_para(para::subwindows_after_level);
    level_dialog_values values;
    const int code = gui::run_modal_dialog(level_dialog, parent, [&values, p301](window_id dlg, const gui::event& e) {
        return dlg_level_eh(dlg, e, values, p301);
    });
    if (code != gui::ok_id) {
        // Closed by any other way than Cancel or the close box: the values go back all the same.
        restore_level_dialog_values();
        return false;
    }
    // With the row gone the opening values can no longer be put back, and the "Change Para" steps
    // made in the dialog stay on the undo queue.
    reset_lev_para_.clear();
    apply_level_dialog(values);
    return true;
}

}  // namespace mdr
