// The Clear and Snap dialogs of the View menu.
#include "editing/clipboard/clear_snap_dialogs.h"
#include "shell/state/change_marks.h"

#include <cstdint>
#include <string>

#include "controls/status_items.h"
#include "document/entities.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "editing/clipboard/clear_level.h"
#include "editing/marking/select_all.h"
#include "editing/undo/undo.h"
#include "levels/shift_command.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/draw.h"
#include "shell/commands/menu_tags.h"
#include "shell/help/help.h"
#include "shell/help/help_topics.h"
#include "shell/seams.h"
#include "shell/state/state_tables.h"
#include "shell/ui/dialog_common.h"
#include "viewport/invalidation.h"
#include "viewport/palette.h"
#include "viewport/view_mapping.h"
#include "viewport/view_state.h"

namespace mdr {

namespace {

// ---------------------------------------------------------------- [SECTION] Clear

constexpr int all_levels = 10288;
constexpr int current_level = 10289;
constexpr int move_levels_up = 10290;

const gui::control_template clear_controls[] = {
    {all_levels, gui::control_kind::radio_button, "All Levels", 0, 0, 1, 2},
    {current_level, gui::control_kind::radio_button, "Current Level", 1, 0, 1, 2},
    {move_levels_up, gui::control_kind::check_box, "Move lower Levels up", 2, 0, 1, 2},
    {gui::ok_id, gui::control_kind::default_button, "Clear", 3, 0},
    {gui::cancel_id, gui::control_kind::button, "Cancel", 3, 1},
};
const gui::dialog_template clear_dialog{clear_dialog_id, "Clear", 97, 63, gui::dialog_layout::grid, false, clear_controls};

// Empties the level shown in the view and, with move_up, runs the delete-level shift so that the
// lower levels take its place. clear_level records "Clear Level" by itself and the shift runs in a
// second step, so the two are separate entries for Undo.
void clear_current_level(bool move_up) {
    const std::int32_t level = get_view_state().level;
    // Read before anything is changed, because the last line writes this value back whatever the
    // clearing and the shift did to it.
    const std::int32_t highest = get_para(para::highest_level);
    if (only_window(view_inst_)) {
        clear_level(level);
        // Everything left is marked, so that the level move takes it along.
        mark_all_of_kind(menu_tag::select_objects_and_links, false);
        mark_all_of_kind(menu_tag::select_shapes, false);
    }
    undo_step step("Move Levels Up");
    if (move_up) do_shift_command(shift_button::delete_level, 0);
    step.close();
    // The marks set above served only to carry the remaining entities along with the shift, so
    // none of them stays as a selection.
    clear_marks();
    set_para(para::highest_level, highest);
}

// The dialog opens on Current Level. Nothing in the document changes until Clear is clicked; that
// click runs the chosen command, asks for the view and the counts to be redrawn, and closes the
// dialog.
gui::result dlg_clear_level_eh(window_id dlg, const gui::event& e) {
    switch (e.kind) {
        case gui::event_kind::create:
            dialog_open_hook(dlg, clear_dialog_id, 0);
            gui::set_check(dlg, current_level, 1);
            return 0;
        case gui::event_kind::control:
            if (e.control_id == all_levels || e.control_id == current_level) {
                // The state is read from the Current Level button whichever of the two was
                // clicked, so one line both enables and disables the check box.
                gui::enable_control(dlg, move_levels_up, gui::get_check(dlg, current_level) == 1);
                return 0;
            }
            if (e.control_id == gui::ok_id && e.notify == gui::notify_code::clicked) {
                // All Levels leaves the check box unread, so a tick that was set before the box
                // was disabled has no effect.
                if (gui::get_check(dlg, all_levels) == 1) edit_command(edit_code::clear);
                else clear_current_level(gui::get_check(dlg, move_levels_up) == 1);
                mark_view_changed();
                mark_status_changed(status_item::counts);
                gui::end_dialog(dlg, gui::ok_id);
                return 0;
            }
            return std::nullopt;
        default: break;
    }
    return common_dialog_steps(dlg, e);
}

// ---------------------------------------------------------------- [SECTION] Snap

constexpr int object_snap = 10256;
constexpr int link_snap = 10257;
constexpr int shape_snap = 10258;
constexpr int point_snap = 10260;
constexpr int snap_help = 10265;
constexpr int largest_snap = 50;
// Point spacings are offered in tens, so that list holds 0, 10, 20, 30, 40 and 50, while the other
// three lists hold each whole number from 0 to 50.
constexpr int point_snap_step = 10;

// The Test buttons, each with its spacing's combo box and the factor of its items.
struct snap_test_row {
    int button;
    int combo;
    // Multiplies the list index into a spacing: index 3 means 3 in the Object list, but 30 in the
    // Point list, where the factor is 10.
    int factor;
};
constexpr snap_test_row corr_listbox_[] = {
    {10261, object_snap, 1},
    {10262, link_snap, 1},
    {10263, shape_snap, 1},
    {10264, point_snap, point_snap_step},
};

// The Test button ids are written here as plain numbers and must stay equal to those in
// corr_listbox_, or a click on the button finds no row and draws nothing.
const gui::control_template snap_controls[] = {
    {10253, gui::control_kind::static_text, "Object", 0, 0},
    {object_snap, gui::control_kind::combo_box, "", 0, 1},
    {10261, gui::control_kind::button, "Test", 0, 2},
    {10254, gui::control_kind::static_text, "Link", 1, 0},
    {link_snap, gui::control_kind::combo_box, "", 1, 1},
    {10262, gui::control_kind::button, "Test", 1, 2},
    {10255, gui::control_kind::static_text, "Shape", 2, 0},
    {shape_snap, gui::control_kind::combo_box, "", 2, 1},
    {10263, gui::control_kind::button, "Test", 2, 2},
    {10259, gui::control_kind::static_text, "Point", 3, 0},
    {point_snap, gui::control_kind::combo_box, "", 3, 1},
    {10264, gui::control_kind::button, "Test", 3, 2},
    {gui::ok_id, gui::control_kind::default_button, "&O K", 4, 0},
    {gui::cancel_id, gui::control_kind::button, "&Cancel", 4, 1},
    {snap_help, gui::control_kind::button, "Help", 4, 2},
};
const gui::dialog_template snap_dialog{snap_dialog_id, "Snap", 139, 69, gui::dialog_layout::grid, false, snap_controls};

// A list without a selection counts as index 0, which gives spacing 0, and draw_snap_preview
// answers that with its message.
int combo_index(window_id dlg, int combo) { return gui::list_selection(dlg, combo).value_or(0); }

// Items are added from 0 upwards without gaps, so in the first three lists an item's index is the
// spacing itself. store_snap_spacings relies on this when it turns an index back into a value.
void fill_snap_dialog(window_id dlg) {
    const int combos[] = {object_snap, link_snap, shape_snap};
    const std::int32_t params[] = {para::snap_objects, para::snap_links, para::snap_shapes};
    for (int k = 0; k < 3; ++k) {
        for (int v = 0; v <= largest_snap; ++v) gui::add_list_item(dlg, combos[k], std::to_string(v));
        const std::int32_t p = get_para(params[k]);
        // A stored spacing the list does not offer shows no item.
        gui::set_list_selection(dlg, combos[k], p >= 0 && p <= largest_snap ? std::optional<int>(p) : std::nullopt);
    }
    for (int v = 0; v <= largest_snap; v += point_snap_step) gui::add_list_item(dlg, point_snap, std::to_string(v));
    // Whole-number division picks the item at or below a positive stored spacing: 30 gives index
    // 3, and 25 gives index 2, shown as 20.
    const std::int32_t p = get_para(para::snap_points) / point_snap_step;
    gui::set_list_selection(dlg, point_snap, p >= 0 && p <= largest_snap / point_snap_step ? std::optional<int>(p) : std::nullopt);
}

void store_snap_spacings(window_id dlg) {
    // A list left without a selection keeps its spacing.
    auto store = [dlg](int combo, std::int32_t code, int factor) {
        // The reverse of fill_snap_dialog: index 4 of the Point list is stored as 4 * 10 = 40.
        if (const std::optional<int> at = gui::list_selection(dlg, combo)) set_para(code, *at * factor);
    };
    store(object_snap, para::snap_objects, 1);
    store(link_snap, para::snap_links, 1);
    store(shape_snap, para::snap_shapes, 1);
    store(point_snap, para::snap_points, point_snap_step);
    mark_toolbar_changed();
}

// Test draws from the lists as they stand, and the parameters are written only on O K, so spacings
// can be tried out and then dropped with Cancel.
gui::result dlg_snap_eh(window_id dlg, const gui::event& e) {
    switch (e.kind) {
        case gui::event_kind::create:
            dialog_open_hook(dlg, snap_dialog_id, 0);
            fill_snap_dialog(dlg);
            return 0;
        case gui::event_kind::control:
            // Notifications other than a click, such as a new choice in a list, end here; the
            // lists themselves hold the choice until Test or O K reads it.
            if (e.notify != gui::notify_code::clicked) return 0;
            for (const snap_test_row& t : corr_listbox_)
                if (e.control_id == t.button) {
                    draw_snap_preview(combo_index(dlg, t.combo) * t.factor);
                    return 0;
                }
            if (e.control_id == snap_help) {
                show_help(help_topic::snap);
                return 0;
            }
            // O K stores and then takes the same way out as Cancel: neither closes the dialog
            // here, and both are passed on by returning no result.
            if (e.control_id == gui::ok_id) store_snap_spacings(dlg);
            return std::nullopt;
        case gui::event_kind::destroy:
            dialog_close_hook(dlg);
            // Preview dots are drawn straight into the view window and recorded nowhere, so a
            // repaint is what removes them once the dialog has gone.
            mark_view_changed();
            return 0;
        default: break;
    }
    dialog_mouse_hook(dlg, e);
    return std::nullopt;
}

}  // namespace

void draw_snap_preview(int spacing) {
    // An earlier preview goes first.
    mark_view_changed();
    // The repaint asked for above has to happen now; left pending, it would come after the drawing
    // and wipe out the new dots.
    gui::process_pending_events();
    // The refusal also keeps the loops below finite: with a spacing of 0, x and y would never
    // leave their starting values.
    if (spacing <= 5) {
        seams::user_output.error_box("Too fine to be displayed", "Snap Preview");
        return;
    }
    const std::optional<window_id> view = only_window(view_inst_);
    if (!view) return;
    gui::draw_context dc = gui::draw_context::for_window(*view);
    if (!dc.valid()) return;
    dc.set_map_mode(gui::map_mode::anisotropic);
    dc.set_mapping(view_level_mapping(dc.width(), dc.height(), 0, 0, 0));
    const gui::colour ink = get_palette_color(get_para(para::line_colour));
    // Each run takes its last step past the bound, as the spacing need not divide it.
    for (std::int32_t x = -600;; x += spacing) {
        // Spacing 50 meets both bounds exactly and draws 25 columns of 17 dots. Spacing 7 does not
        // divide the ranges, so x ends at 604 and y at 405.
        for (std::int32_t y = -400;; y += spacing) {
            dc.set_pixel({x, y}, ink);
            // Tested after the dot is drawn, so the dot that reaches or passes the bound is still
            // part of the grid.
            if (y >= 400) break;
        }
        if (x >= 600) break;
    }
    dc.flush();
}

void open_clear_dialog(window_id parent) { gui::run_modal_dialog(clear_dialog, parent, dlg_clear_level_eh); }

void open_snap_dialog(window_id parent) { gui::run_modal_dialog(snap_dialog, parent, dlg_snap_eh); }

}  // namespace mdr
