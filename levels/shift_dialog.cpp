// The Shift dialog: its template, the level buttons in their undo step, and the arrow
// buttons that repeat on a timer while the mouse holds them.
#include "levels/shift_dialog.h"
#include "shell/state/change_marks.h"

#include <algorithm>

#include "document/entities.h"
#include "levels/shift_command.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/mouse_state.h"
#include "platform/tables/ordered_table.h"
#include "shell/state/undo_queue.h"
#include "shell/ui/dialog_common.h"
#include "viewport/invalidation.h"

namespace mdr {

namespace {

// ---------------------------------------------------------------- [SECTION] Template

constexpr int entities_box = 10530;

const gui::control_template shift_controls[] = {
    {entities_box, gui::control_kind::group_box, "Shift all or marked Entities", 0, 0, 4, 3},
    {shift_button::up, gui::control_kind::button, "&Up", 1, 1, 1, 1, false, gui::control_style::press_notify},
    {shift_button::left, gui::control_kind::button, "< &Left", 2, 0, 1, 1, false, gui::control_style::press_notify},
    {shift_button::right, gui::control_kind::button, "&Right >", 2, 2, 1, 1, false, gui::control_style::press_notify},
    {shift_button::down, gui::control_kind::button, "&Down", 3, 1, 1, 1, false, gui::control_style::press_notify},
    {shift_button::level_up, gui::control_kind::button, "Move Current Level Up", 0, 3},
    {shift_button::level_down, gui::control_kind::button, "Move Current Level Down", 1, 3},
    {shift_button::insert_level, gui::control_kind::button, "Insert &Empty Level Below", 2, 3},
    {shift_button::delete_level, gui::control_kind::button, "D&elete Curr Empty Level", 3, 3},
    {shift_button::interchange, gui::control_kind::button, "Interchange with next Lev", 4, 3},
    {gui::cancel_id, gui::control_kind::button, "&Close", 5, 3},
};
const gui::dialog_template shift_dialog{shift_dialog_id, "Shift", 240, 100, gui::dialog_layout::grid, false, shift_controls};

bool is_arrow(int id) {
    return id == shift_button::left || id == shift_button::right || id == shift_button::up || id == shift_button::down;
}

bool is_level_button(int id) {
    return id == shift_button::level_up || id == shift_button::level_down || id == shift_button::insert_level ||
           id == shift_button::delete_level || id == shift_button::interchange;
}

// ---------------------------------------------------------------- [SECTION] Level buttons

// One undo step per command, under one name for all five. A refused command changes
// nothing and leaves no step and no changed mark behind.
void run_level_button(int id) {
    if (shift_command_refused(id, 1)) return;
    undo_step step("Move Levels Up");
    do_shift_command(id, 1);
    step.close();
    clear_marks();
    mark_document_changed();
    mark_view_changed();
}

// ---------------------------------------------------------------- [SECTION] Held arrows

// The arrow button the mouse holds: at most one row, from the press to the release.
struct mousedown_row {
    int button = 0;
};
ordered_table<mousedown_row> mousedown_;

std::int32_t hold_step = 1;
bool hold_moved = false;

// The arrows make no undo step; the document is marked changed once, when the hold ends.
void end_hold(window_id dlg) {
    gui::stop_timer(dlg, shift_hold_timer);
    mousedown_.clear();
    if (hold_moved) mark_document_changed();
    hold_moved = false;
}

// One move, then the wait before the next. A release the dialog never heard (the mouse
// taken elsewhere) ends the hold as the release would.
void repeat_shift_while_pressed(window_id dlg) {
    if (mousedown_.empty()) return end_hold(dlg);
    if (!gui::left_button_down()) return end_hold(dlg);
    if (do_shift_command(mousedown_[mousedown_.first()].button, hold_step)) hold_moved = true;
    mark_view_changed();
    gui::start_timer(dlg, shift_hold_timer, shift_hold_wait_ms(hold_step));
    hold_step = next_shift_hold_step(hold_step);
}

// Only the mouse holds an arrow: a press from the keyboard moves nothing. A locked level
// is refused once, at the press, not at every cycle.
void begin_hold(window_id dlg, int id) {
    end_hold(dlg);
    if (!gui::left_button_down()) return;
    if (shift_command_refused(id, 1)) return;
    mousedown_.push_back({id});
    hold_step = 1;
    repeat_shift_while_pressed(dlg);
}

// An arrow's press starts the hold and its release ends it; its click does nothing, so
// the arrows answer the mouse alone.
gui::result win_shift_button_eh(window_id dlg, const gui::event& e) {
    if (e.notify == gui::notify_code::pressed) begin_hold(dlg, e.control_id);
    else if (e.notify == gui::notify_code::released) end_hold(dlg);
    return 0;
}

// ---------------------------------------------------------------- [SECTION] Handler

gui::result dlg_global_shift_eh(window_id dlg, const gui::event& e) {
    switch (e.kind) {
        case gui::event_kind::create:
            dialog_open_hook(dlg, shift_dialog_id, 0);
            return 0;
        case gui::event_kind::control:
            if (is_arrow(e.control_id)) return win_shift_button_eh(dlg, e);
            if (is_level_button(e.control_id)) {
                if (e.notify == gui::notify_code::clicked) run_level_button(e.control_id);
                return 0;
            }
            return std::nullopt;
        case gui::event_kind::timer:
            if (e.timer_id != shift_hold_timer) return std::nullopt;
            repeat_shift_while_pressed(dlg);
            return 0;
        case gui::event_kind::destroy:
            end_hold(dlg);
            break;
        default: break;
    }
    return common_dialog_steps(dlg, e);
}

}  // namespace

int shift_hold_wait_ms(std::int32_t step) { return 10 * (10 / std::clamp<std::int32_t>(step, 1, 10)); }

std::int32_t next_shift_hold_step(std::int32_t step) { return std::min<std::int32_t>(step + 1, 6); }

bool open_shift_dialog(window_id parent) { return gui::run_modal_dialog(shift_dialog, parent, dlg_global_shift_eh) == gui::ok_id; }

}  // namespace mdr
