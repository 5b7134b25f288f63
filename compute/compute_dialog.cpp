// The Compute dialog and what its OK stores.
#include "compute/compute_dialog.h"
#include "shell/state/change_marks.h"

#include <string_view>

#include "compute/critical_path.h"
#include "compute/recompute.h"
#include "document/derived.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "platform/gui/dialogs.h"
#include "shell/ui/dialog_common.h"
#include "viewport/invalidation.h"

namespace mdr {

namespace {

using namespace compute_ctl;
using gui::control_kind;
namespace cs = gui::control_style;

// List position = mode number.
constexpr std::string_view compute_modes_list[] = {"No Computation", "Compute Objects", "Critical Path"};
// The combo box is editable, so these entries are only suggestions: whatever text stands in the
// box at OK is stored as the format, including an empty one.
constexpr std::string_view number_formats_list[] = {"", "-12.0", "-12.2", "-12.6", "8.0", "8.2", "10.4", "12.6", "-6.4e"};

const gui::control_template compute_controls[] = {
    {mode_list, control_kind::list_box, "", 0, 0, 3, 2, true},
    {auto_button, control_kind::radio_button, "Auto", 0, 2},
    {manual_button, control_kind::radio_button, "Manual", 1, 2},
    {format_label, control_kind::static_text, "Decimal Point Format", 3, 0},
    {format_combo, control_kind::combo_box, "", 3, 1, 1, 2, false, cs::editable},
    {gui::ok_id, control_kind::default_button, "&O K", 4, 1},
    {gui::cancel_id, control_kind::button, "&Cancel", 4, 2},
};
const gui::dialog_template compute_dialog{compute_dialog_id, "Compute", 180, 90, gui::dialog_layout::grid, false,
                                          compute_controls};


void fill_compute_dialog(window_id dlg) {
    for (std::string_view m : compute_modes_list) gui::add_list_item(dlg, mode_list, m);
    const std::int32_t mode = get_para(para::compute_mode);
    // A stored mode outside 0 to 2 selects nothing, so the list opens without a choice. If the
    // user picks none before OK, the mode is read back as empty.
    if (mode >= 0 && mode < static_cast<std::int32_t>(std::size(compute_modes_list)))
        gui::set_list_selection(dlg, mode_list, static_cast<int>(mode));
    for (std::string_view f : number_formats_list) gui::add_list_item(dlg, format_combo, f);
    gui::set_control_text(dlg, format_combo, get_string_para(para::value_format));
    // Any stored value other than 1 shows as Auto.
    const bool manual = get_para(para::manual_recompute) == 1;
    gui::set_check(dlg, auto_button, manual ? 0 : 1);
    gui::set_check(dlg, manual_button, manual ? 1 : 0);
}

compute_dialog_values read_compute_dialog(window_id dlg) {
    compute_dialog_values v;
    // Manual needs its own button set and Auto clear; both set or neither set reads as automatic.
    v.manual = gui::get_check(dlg, manual_button) == 1 && gui::get_check(dlg, auto_button) != 1;
    const std::vector<int> chosen = gui::list_selections(dlg, mode_list);
    // With no entry or several selected, mode stays empty, which apply_compute_dialog takes as
    // leaving the computation alone.
    if (chosen.size() == 1) v.mode = chosen.front();
    v.format = gui::get_control_text(dlg, format_combo);
    return v;
}

// Fills out only on the OK click, while the controls can still be read; on every other path it
// stays empty. Control events return here without reaching common_dialog_steps.
gui::result dlg_compute_eh(window_id dlg, const gui::event& e, std::optional<compute_dialog_values>& out) {
    switch (e.kind) {
        case gui::event_kind::create:
            dialog_open_hook(dlg, compute_dialog_id, 0);
            fill_compute_dialog(dlg);
            return 0;
        case gui::event_kind::control:
            if (e.control_id == gui::ok_id && e.notify == gui::notify_code::clicked) out = read_compute_dialog(dlg);
            return std::nullopt;
        default: break;
    }
    return common_dialog_steps(dlg, e);
}

}  // namespace

bool compute_dialog_open(window_id parent) {
    std::optional<compute_dialog_values> values;
    const int code = gui::run_modal_dialog(compute_dialog, parent, [&values](window_id dlg, const gui::event& e) {
        return dlg_compute_eh(dlg, e, values);
    });
    // An OK code without values read counts as a cancel, and nothing is stored.
    if (code != gui::ok_id || !values) return false;
    apply_compute_dialog(*values);
    return true;
}

void apply_compute_dialog(const compute_dialog_values& v) {
    set_para(para::manual_recompute, v.manual ? 1 : 0);
    // The manual setting is already stored at this point; without a mode, the format, the marks
    // and the computed values stay as they were.
    if (!v.mode) return;
    // Clears the critical bits left by an earlier critical path run, which would otherwise still
    // show after a change to another mode. Links within a locked level keep theirs.
    pert_compute(pert_mode::unmark);
    set_para(para::compute_mode, *v.mode);
    // Mode and format are both stored before the recomputation, so that parameters read during it
    // already hold the new choice.
    set_string_para(para::value_format, v.format);
    recompute_document(*v.mode);
    if (*v.mode == compute_mode::none) {
        clear_value_cache(0);
        mark_view_changed();
        mark_document_changed();
    }
}

}  // namespace mdr
