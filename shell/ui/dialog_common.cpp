// The steps every dialog shares on opening, closing and the mouse, the extension state and
// the one-control routines.
#include "shell/state/change_marks.h"
#include "shell/ui/dialog_common.h"

#include <vector>

#include "platform/gui/dialogs.h"
#include "platform/gui/windows.h"
#include "shell/commands/menu_state.h"
#include "shell/hooks.h"
#include "shell/seams.h"
#include "shell/settings/setting_positions.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "shell/ui/dialog_geometry.h"
#include "shell/ui/window_services.h"
#include "shell/util/numeric.h"

namespace mdr {

// Follows a dialog from creation to destruction through three tables. The opening hook enters the
// window in modelessdlg_inst_ or modaldlg_inst_ and moves it to the place held in dlg_rect_; the
// closing hook finds it there again, writes its place back and takes it out. The extension
// routines keep the wide or narrow state in the same dlg_rect_ row, and they need the window
// registered, so they take effect between those two hooks. The remaining routines each act on one
// dialog's controls and keep no state.
ordered_table<dlg_rect_row> dlg_rect_;

namespace {

// Both routines here that add a row call this first, which keeps dlg_rect_ at one row per id.
void remove_rects_of(int dialog_id) {
    dlg_rect_.erase_if([dialog_id](const dlg_rect_row& r) { return r.dialog_id == dialog_id; });
}

// The client area's top-left corner on the screen.
std::pair<int, int> client_origin(window_id dlg) {
    // The opening hook restores the place with move_dialog_client, so the client corner must be
    // stored; the outer corner would shift the dialog by its frame at each reopening.
    if (gui::is_dialog(dlg)) {
        const gui::screen_rect c = gui::dialog_client_on_screen(dlg);
        return {c.left, c.top};
    }
    const gui::screen_rect o = gui::outer_rect(dlg);
    return {o.left, o.top};
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Opening, closing, the mouse

void dialog_open_hook(window_id dlg, int dialog_id, int kind) {
    // Paired with resume_repeat, which the closing hook calls before it looks the window up.
    suspend_repeat();
    hooks::shell.close_tooltip();
    place_resize_mark(dlg);
    hooks::shell.show_status_text("Dialog box");
    gui::set_dialog_resize_cursor(dlg, false);
    if (dialog_id != icon_browser_dialog_id) {
        // The kind must match too, so a place stored by a modeless dialog does not move a modal
        // one of the same id.
        auto h = dlg_rect_.find_first_if(
            [&](const dlg_rect_row& r) { return r.dialog_id == dialog_id && r.kind == kind; });
        if (h != decltype(dlg_rect_)::npos) {
            gui::move_dialog_client(dlg, dlg_rect_[h].x, dlg_rect_[h].y);
            gui::event size;
            size.kind = gui::event_kind::size;
            gui::send_event(dlg, size);
        }
    }
    // Registration comes after the move and its size event, so find_dialog_id does not yet know
    // the window when that event is sent.
    if (kind == 1)
        modelessdlg_inst_.push_front({dlg, dialog_id});
    else if (kind == 0)
        modaldlg_inst_.push_back({dlg, dialog_id});
}

void dialog_close_hook(window_id dlg) {
    resume_repeat();
    auto found = find_dialog_id(dlg);
    if (!found) return;
    // Read before remove_rects_of, which deletes the row that holds this state; the new row then
    // carries it on.
    const int extended = saved_extension_state(found->dialog_id);
    remove_rects_of(found->dialog_id);
    const auto [x, y] = client_origin(dlg);
    dlg_rect_.push_back({found->dialog_id, found->modeless, x, y, extended});
    auto same_id = [id = found->dialog_id](const dialog_row& r) { return r.dialog_id == id; };
    modelessdlg_inst_.erase_if(same_id);
    modaldlg_inst_.erase_if(same_id);
    mark_view_changed();
    if (auto frame = only_window(main_inst_)) set_focus_quietly(*frame);
    hooks::shell.auto_backup_if_due();
}

bool dialog_mouse_hook(window_id dlg, const gui::event& e) {
    switch (e.kind) {
    case gui::event_kind::size: place_resize_mark(dlg); return true;
    case gui::event_kind::mousemove:
        // The general text is shown first and overwritten inside the corner, so leaving the corner
        // brings back both the plain text and the plain cursor.
        hooks::shell.show_status_text("Dialog box");
        if (is_in_resize_corner(dlg, e.x, e.y)) {
            gui::set_dialog_resize_cursor(dlg, true);
            hooks::shell.show_status_text("Resize dialog box");
            return true;
        }
        gui::set_dialog_resize_cursor(dlg, false);
        return false;
    case gui::event_kind::mousedown:
        if (e.button != 0 || !is_in_resize_corner(dlg, e.x, e.y)) return false;
        gui::start_dialog_resize(dlg);
        return true;
    default: return false;
    }
}

gui::result common_dialog_steps(window_id dlg, const gui::event& e) {
    if (e.kind == gui::event_kind::destroy) {
        dialog_close_hook(dlg);
        return 0;
    }
    // The hook's answer is dropped: even a size or corner event it took yields no result here.
    dialog_mouse_hook(dlg, e);
    return std::nullopt;
}

// ---------------------------------------------------------------- [SECTION] Extension state

std::optional<dialog_ref> find_dialog_id(window_id w) {
    for (const dialog_row& r : modelessdlg_inst_)
        if (r.win == w) return dialog_ref{r.dialog_id, 1};
    for (const dialog_row& r : modaldlg_inst_)
        if (r.win == w) return dialog_ref{r.dialog_id, 0};
    return std::nullopt;
}

int saved_extension_state(int dialog_id) {
    for (const dlg_rect_row& r : dlg_rect_)
        if (r.dialog_id == dialog_id) return r.extended;
    return 0;
}

void save_extension_state(window_id dlg, int state) {
    std::optional<int> id;
    for (const dialog_row& r : modaldlg_inst_)
        if (r.win == dlg && !id) id = r.dialog_id;
    // The modal table was searched first and the !id test keeps the first match, so this loop
    // matters when that search found nothing.
    for (const dialog_row& r : modelessdlg_inst_)
        if (r.win == dlg && !id) id = r.dialog_id;
    if (!id) return;
    remove_rects_of(*id);
    // The zero place stands in while the dialog is open; dialog_close_hook replaces it with the
    // real corner and keeps the state.
    dlg_rect_.push_back({*id, 0, 0, 0, state});
}

void toggle_dialog_extension(window_id dlg, int button_id, int narrow_units, int wide_ctl, int wide_units) {
    // The button's caption is the state: ">>" means narrow now. Any other caption takes the
    // narrowing branch, so the template has to start with exactly ">>".
    if (gui::get_control_text(dlg, button_id) == ">>") {
        gui::set_control_text(dlg, button_id, "<<");
        set_dialog_width_to_control(dlg, wide_ctl, wide_units);
        save_extension_state(dlg, 1);
    } else {
        gui::set_control_text(dlg, button_id, ">>");
        set_dialog_width_to_control(dlg, button_id, narrow_units);
        save_extension_state(dlg, 0);
    }
}

void restore_dialog_extension(window_id dlg, int dialog_id, int button_id) {
    bool closed_extended = false;
    for (const dlg_rect_row& r : dlg_rect_)
        if (r.dialog_id == dialog_id && r.extended == 1) closed_extended = true;
    if (!closed_extended && regi_get_int("Pref", pref::dialogs_extended) != 1) return;
    // The widths are known to the dialog's own handler, so a click is sent instead of calling
    // toggle_dialog_extension. The click toggles, so the dialog must still be narrow, and already
    // registered for the new state to be saved.
    gui::event press;
    press.kind = gui::event_kind::control;
    press.control_id = button_id;
    press.notify = gui::notify_code::clicked;
    gui::send_event(dlg, press);
}

// ---------------------------------------------------------------- [SECTION] One control

void enable_ok_unless_locked(window_id dlg, int level) {
    // Disabled first, so OK stays off when the lock check answers true.
    gui::enable_control(dlg, gui::ok_id, false);
    if (!hooks::shell.check_level_lock(level, false)) gui::enable_control(dlg, gui::ok_id, true);
}

void enable_dialog_control(window_id dlg, int ctl, int on_off) { gui::enable_control(dlg, ctl, on_off == 1); }

void set_check_boxes_from_mask(window_id dlg, int first_id, int mask, int base_id, int last_id) {
    // With base_id 100, control 103 shows bit number 3; last_id is included.
    for (int id = first_id; id <= last_id; ++id) gui::set_check(dlg, id, bit_number_is_set(id - base_id, mask));
}

int get_check_state(window_id dlg, int ctl) { return gui::get_check(dlg, ctl); }

int get_list_selection(window_id dlg, int ctl) { return gui::list_selection(dlg, ctl).value_or(0); }

std::string get_control_text(window_id dlg, int ctl) { return gui::get_control_text(dlg, ctl); }

void copy_list_box_to_clipboard(window_id dlg, int list_id) {
    const std::vector<std::string> items = gui::list_items(dlg, list_id);
    std::vector<int> picked = gui::list_selections(dlg, list_id);
    // With nothing picked, every index is filled in, so the loop below serves both cases; an empty
    // list puts an empty text on the clipboard.
    if (picked.empty())
        for (int i = 0; i < static_cast<int>(items.size()); ++i) picked.push_back(i);
    std::string text;
    for (std::size_t k = 0; k < picked.size(); ++k) {
        // The separator goes between items: "a" and "b" give "a\r\nb" with no line end after the
        // last.
        if (k > 0) text += "\r\n";
        text += items[static_cast<std::size_t>(picked[k])];
    }
    seams::user_output.put_clipboard_text(text);
}

}  // namespace mdr

