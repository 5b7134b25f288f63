// The Zoom dialog: a pick in its list sets the view's scale at once, a typed number once it
// is above 25 (so typing 150 skips 1 and 15), Cancel goes back to the scale at opening; and
// the placement near the pointer that it shares with the Level dialog.
#include "levels/zoom_dialog.h"
#include "shell/state/change_marks.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>

#include "document/para_codes.h"
#include "document/params.h"
#include "platform/gui/dialogs.h"
#include "platform/tables/ordered_table.h"
#include "shell/help/help.h"
#include "shell/help/help_topics.h"
#include "shell/seams.h"
#include "shell/state/state_tables.h"
#include "shell/ui/dialog_common.h"
#include "viewport/invalidation.h"
#include "viewport/view_state.h"

namespace mdr {

namespace {

using namespace zoom_ctl;
// Lets the user try view scales live and undo them, and nudges a new dialog towards the pointer.
// open_zoom_dialog saves the current scale in restore_para_ before it creates the window;
// dlg_zoom_eh then applies picks and typed numbers straight to the view through set_scale. Cancel
// takes the saved row back, while OK checks the text once more and stores the fit option.
// Destroying the dialog empties restore_para_, so the saved row must be used before that. The
// placement arithmetic in near_pointer_rect touches no window, and place_dialog_near_pointer
// supplies its coordinates.
constexpr int lowest_scale = 1;
constexpr int highest_scale = 275;
// A typed scale of 25 or less, such as 20, waits for OK, because while typing it can't be told
// from the start of a longer number.
constexpr int typed_scale_threshold = 25;

using gui::control_kind;
namespace cs = gui::control_style;

// The combo box is editable, so one control delivers both list picks and typed text; dlg_zoom_eh
// tells them apart by the notify code.
const gui::control_template zoom_controls[] = {
    {10185, control_kind::static_text, "Current Scale (%)", 0, 0, 1, 2},
    {scale_combo, control_kind::combo_box, "", 1, 0, 1, 2, false, cs::editable},
    {fit_box, control_kind::check_box, "Fit Window upon opening file", 2, 0, 1, 3},
    {gui::ok_id, control_kind::default_button, "&O K", 3, 0},
    {gui::cancel_id, control_kind::button, "&Cancel", 3, 1},
    {zoom_help, control_kind::button, "Help", 3, 2},
};
const gui::dialog_template zoom_dialog{zoom_dialog_id, "Zoom", 130, 64, gui::dialog_layout::grid, false, zoom_controls};

// The scale to go back to on Cancel; one row while the dialog is open.
struct restore_para_row {
    std::int32_t zoom = 100;
};
ordered_table<restore_para_row> restore_para_;

bool is_open(int dialog_id) {
    return modelessdlg_inst_.find_first_if([dialog_id](const dialog_row& d) { return d.dialog_id == dialog_id; }) !=
           decltype(modelessdlg_inst_)::npos;
}

// Picks, typed numbers and Cancel all come through here, so a change of scale is always followed
// by its change mark.
void set_scale(int percent) {
    change_view_state(view_target_zoom, view_code::set, percent);
    mark_view_changed();
}

// False, with the message shown and the scale kept, for anything but a number in 1..275.
bool apply_zoom_text(window_id dlg) {
    const std::optional<int> n = zoom_text_number(gui::get_control_text(dlg, scale_combo));
    if (n && *n >= lowest_scale && *n <= highest_scale) {
        set_scale(*n);
        return true;
    }
    seams::user_output.error_box("Scale must be 1 to 275", "Zoom");
    return false;
}

gui::result dlg_zoom_eh(window_id dlg, const gui::event& e) {
    switch (e.kind) {
        case gui::event_kind::create: {
            dialog_open_hook(dlg, zoom_dialog_id, 1);
            // The items must run from 1 upwards without gaps, since a pick is turned back into a
            // scale by its position alone.
            for (int k = lowest_scale; k <= highest_scale; ++k) gui::add_list_item(dlg, scale_combo, std::to_string(k));
            const int z = restore_para_.empty() ? get_view_state().zoom : restore_para_[restore_para_.first()].zoom;
            gui::set_control_text(dlg, scale_combo, std::to_string(z));
            gui::set_check(dlg, fit_box, get_para(para::fit_on_open) == 1 ? 1 : 0);
            place_dialog_near_pointer(dlg);
            return 0;
        }
        case gui::event_kind::control:
            if (e.control_id == scale_combo) {
                if (e.notify == gui::notify_code::selection_changed) {
                    // Positions count from 0 and scales from 1: the item at 149 is 150 percent.
                    if (const std::optional<int> at = gui::list_selection(dlg, scale_combo)) set_scale(*at + 1);
                } else if (e.notify == gui::notify_code::edit_changed) {
                    const std::optional<int> n = zoom_text_number(gui::get_control_text(dlg, scale_combo));
                    // Text that isn't a number yet is passed over silently here, but a number such
                    // as 300 brings up the range message while the user is still typing.
                    if (n && *n > typed_scale_threshold) apply_zoom_text(dlg);
                }
                return 0;
            }
            if (e.notify != gui::notify_code::clicked) return 0;
            if (e.control_id == gui::ok_id) {
                // A refused number keeps the dialog open, with nothing stored.
                if (!apply_zoom_text(dlg)) return 0;
                // The scale itself is already set by now; only the fit option is left to store.
                set_para(para::fit_on_open, gui::get_check(dlg, fit_box) == 1 ? 1 : 0);
                mark_toolbar_changed();
                return std::nullopt;
            }
            if (e.control_id == zoom_help) {
                show_help(help_topic::zoom);
                return 0;
            }
            if (e.control_id == gui::cancel_id) {
                // Taking the row out leaves restore_para_ empty, so the saved scale can be put
                // back only once.
                if (!restore_para_.empty()) set_scale(restore_para_.take(restore_para_.first()).zoom);
                return std::nullopt;
            }
            return 0;
        case gui::event_kind::destroy:
            dialog_close_hook(dlg);
            // After OK the saved row is still here and is dropped without being applied, which
            // keeps the chosen scale.
            restore_para_.clear();
            return 0;
        default: break;
    }
    return common_dialog_steps(dlg, e);
}

}  // namespace

// Only spaces are trimmed and the rest must be consumed whole: " 150 " gives 150, while "15%" and
// "1 5" give none. A minus sign is read, so "-5" gives -5 and the range test is left to the
// caller.
std::optional<int> zoom_text_number(std::string_view t) {
    const std::size_t first = t.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    const std::string_view digits = t.substr(first, t.find_last_not_of(' ') - first + 1);
    int n = 0;
    const char* end = digits.data() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.data(), end, n);
    if (ec != std::errc{} || ptr != end) return std::nullopt;
    return n;
}

bool open_zoom_dialog(window_id parent) {
    if (is_open(zoom_dialog_id) || is_open(print_dialog)) return false;
    // Clearing before the push keeps a single row, so the first row is the scale at this opening.
    restore_para_.clear();
    restore_para_.push_back({get_view_state().zoom});
    return gui::create_modeless_dialog(zoom_dialog, parent, dlg_zoom_eh) != no_window;
}

// For example, a dialog at (0, 0, 200, 100) has its centre at (100, 50). With the pointer at (700,
// 450) the differences are 600 and 400, so it moves by 300 and 200 to (300, 200, 500, 300), which
// an 800 by 600 view leaves as it is.
gui::screen_rect near_pointer_rect(const gui::screen_rect& dlg, gui::screen_point p, const gui::screen_rect& view) {
    const int cx = (dlg.left + dlg.right) / 2;
    const int cy = (dlg.top + dlg.bottom) / 2;
    const std::int64_t dx = std::int64_t{p.x} - cx;
    const std::int64_t dy = std::int64_t{p.y} - cy;
    // Squared lengths avoid a square root; an offset of 150 by 200 is exactly 250 and still counts
    // as near.
    if (dx * dx + dy * dy <= 250 * 250) return dlg;
    gui::screen_rect r = dlg;
    auto shift = [&r](std::int64_t x, std::int64_t y) {
        r.left += static_cast<int>(x);
        r.right += static_cast<int>(x);
        r.top += static_cast<int>(y);
        r.bottom += static_cast<int>(y);
    };
    shift(dx / 2, dy / 2);
    shift(std::max<std::int64_t>(0, std::int64_t{view.left} + 5 - r.left), std::max<std::int64_t>(0, std::int64_t{view.top} + 80 - r.top));
    // This shift comes last, so the right and bottom edges win when the dialog is too large for
    // the view, even if that undoes the margins at the left and top.
    shift(std::min<std::int64_t>(0, std::int64_t{view.right} - r.right), std::min<std::int64_t>(0, std::int64_t{view.bottom} - r.bottom));
    return r;
}

void place_dialog_near_pointer(window_id dlg) {
    const std::optional<window_id> view = only_window(view_inst_);
    if (!view) return;
    // Both rectangles are compared in the view's client pixels.
    const gui::screen_point origin = gui::client_to_screen(*view, {0, 0});
    const gui::screen_rect outer = gui::outer_rect(dlg);
    const gui::screen_rect in_view{outer.left - origin.x, outer.top - origin.y, outer.right - origin.x,
                                   outer.bottom - origin.y};
    const gui::screen_rect placed = near_pointer_rect(in_view, gui::cursor_position_in(*view), gui::client_rect(*view));
    // An unmoved rectangle needs no window call.
    if (placed == in_view) return;
    gui::move_window(dlg, {placed.left + origin.x, placed.top + origin.y, placed.right + origin.x, placed.bottom + origin.y});
}

}  // namespace mdr
