// The behaviour all dialogs share: the open, close and mouse hooks every dialog handler
// calls (remembered positions, registration in the open-dialog tables, the resize corner),
// the ">>" extension state, and small routines on one control of a dialog.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/gui/events.h"
#include "platform/gui/window_id.h"
#include "platform/tables/ordered_table.h"

namespace mdr {

// ---------------------------------------------------------------- [SECTION] Remembered dialogs

// Where dialog dialog_id was when last closed: its client area's top-left corner on the
// screen; kind 1 modeless, 0 modal; extended 1 when its ">>" part was open. One row per
// dialog id once closed; while a dialog is open its row may carry only the extension state
// (kind, x, y all 0). Not saved between runs.
struct dlg_rect_row {
    std::int32_t dialog_id = 0;
    std::int32_t kind = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t extended = 0;
};
extern ordered_table<dlg_rect_row> dlg_rect_;

// The Icon Browser always opens where its template puts it.
constexpr int icon_browser_dialog_id = 10678;

// ---------------------------------------------------------------- [SECTION] Opening, closing, the mouse

// At the dialog's creation. kind 1 registers it as modeless (newest first), 0 as modal (in
// opening order); other kinds register nothing. A remembered position of the same id and
// kind moves it there and sends it size(0, 0).
void dialog_open_hook(window_id dlg, int dialog_id, int kind);

// When the dialog goes: remembers its position and extension state and unregisters every
// dialog of its id. For a window that is not a registered dialog only Repeat resumes.
void dialog_close_hook(window_id dlg);

// For size, mouse-move and mouse-down events: false when the dialog must handle the event
// itself (mouse outside the resize corner, any other event).
bool dialog_mouse_hook(window_id dlg, const gui::event& e);

// What every dialog does with an event its own steps leave: the close hook as it goes, the
// resize corner's mouse handling otherwise.
gui::result common_dialog_steps(window_id dlg, const gui::event& e);

// ---------------------------------------------------------------- [SECTION] Extension state

struct dialog_ref {
    int dialog_id = 0;
    int modeless = 0;  // 1 from modelessdlg_inst_, 0 from modaldlg_inst_
};
// The registered dialog of the window, modeless rows first; none when not registered.
std::optional<dialog_ref> find_dialog_id(window_id w);

// The extended field of the first row of dialog_id; 0 without one.
int saved_extension_state(int dialog_id);

// Replaces the rows of the window's dialog id by (id, 0, 0, 0, state); nothing for a window
// that is not a registered dialog.
void save_extension_state(window_id dlg, int state);

// The ">>" button's handler: opens the dialog wide (right edge wide_units right of control
// wide_ctl's left edge) or back narrow (narrow_units right of the button's left edge).
void toggle_dialog_extension(window_id dlg, int button_id, int narrow_units, int wide_ctl, int wide_units);

// After creation: presses the ">>" button when the dialog was closed extended, or when the
// preference "dialog boxes always extended" is on.
void restore_dialog_extension(window_id dlg, int dialog_id, int button_id);

// ---------------------------------------------------------------- [SECTION] One control

// OK (control 1) is enabled unless the level or the document is locked.
void enable_ok_unless_locked(window_id dlg, int level);
// Enabled for on_off 1, disabled for any other value.
void enable_dialog_control(window_id dlg, int ctl, int on_off);
// Check box id, for first_id..last_id, checked exactly when bit (id - base_id) of mask is set.
void set_check_boxes_from_mask(window_id dlg, int first_id, int mask, int base_id, int last_id);
int get_check_state(window_id dlg, int ctl);
// The selected item's 0-based index; 0 also when nothing is selected.
int get_list_selection(window_id dlg, int ctl);
std::string get_control_text(window_id dlg, int ctl);
// The selected items, or all when none is selected, joined with CR LF, to the clipboard.
void copy_list_box_to_clipboard(window_id dlg, int list_id);

}  // namespace mdr

