// The Link Defaults dialog: its template, the handler dlg_link_defaults_eh and
// apply_link_defaults, which stores its three check boxes as document parameters.
#include "entities/link_defaults_dialog.h"
#include "shell/state/change_marks.h"

#include <cstdint>

#include "document/para_codes.h"
#include "document/params.h"
#include "platform/gui/dialogs.h"
#include "shell/ui/dialog_common.h"
#include "viewport/invalidation.h"

namespace mdr {

namespace {

constexpr int opaque_box = 10466;
constexpr int tilt_long_box = 10467;
constexpr int show_length_box = 10468;

const gui::control_template link_defaults_controls[] = {
    {10465, gui::control_kind::group_box, "Global", 0, 0, 4, 2},
    {opaque_box, gui::control_kind::check_box, "Opaque labels", 1, 0, 1, 2},
    {tilt_long_box, gui::control_kind::check_box, "Tilt long labels", 2, 0, 1, 2},
    {show_length_box, gui::control_kind::check_box, "Show Link Length", 3, 0, 1, 2},
    {gui::ok_id, gui::control_kind::default_button, "&O K", 4, 0},
    {gui::cancel_id, gui::control_kind::button, "&Cancel", 4, 1},
};
const gui::dialog_template link_defaults_dialog{link_defaults_dialog_id, "Link Defaults", 120, 80,
                                                gui::dialog_layout::grid, false, link_defaults_controls};

// A stored value other than 0 or 1 shows as its nearest box state; the parameter is only
// rewritten when the box's state differs from what it shows.
int as_check(std::int32_t value) { return value != 0 ? 1 : 0; }

// Parameter 74 holds the opposite of the box: 1 when long labels are not tilted.
struct link_default_values {
    int opaque = 0;
    int tilt_long = 0;
    int show_length = 0;
};

link_default_values stored_values() {
    return {as_check(get_para(para::opaque_labels)), 1 - as_check(get_para(para::untilted_labels)),
            as_check(get_para(para::show_link_length))};
}

// Each parameter is set only when its box changed, so that an untouched box keeps a stored
// value the box cannot show; the parameter setter marks the document changed when a value differs.
void apply_link_defaults(const link_default_values& shown, const link_default_values& chosen) {
    if (chosen.opaque != shown.opaque) set_para(para::opaque_labels, chosen.opaque);
    if (chosen.tilt_long != shown.tilt_long) set_para(para::untilted_labels, 1 - chosen.tilt_long);
    if (chosen.show_length != shown.show_length) set_para(para::show_link_length, chosen.show_length);
    mark_toolbar_changed();
    mark_view_changed();
}

gui::result dlg_link_defaults_eh(window_id dlg, const gui::event& e, const link_default_values& shown,
                                 link_default_values& chosen) {
    switch (e.kind) {
        case gui::event_kind::create:
            dialog_open_hook(dlg, link_defaults_dialog_id, 0);
            gui::set_check(dlg, opaque_box, shown.opaque);
            gui::set_check(dlg, tilt_long_box, shown.tilt_long);
            gui::set_check(dlg, show_length_box, shown.show_length);
            return 0;
        case gui::event_kind::control:
            if (e.control_id == gui::ok_id && e.notify == gui::notify_code::clicked) {
                chosen = {gui::get_check(dlg, opaque_box), gui::get_check(dlg, tilt_long_box),
                          gui::get_check(dlg, show_length_box)};
                gui::end_dialog(dlg, gui::ok_id);
                return 0;
            }
            return std::nullopt;
        default: break;
    }
    return common_dialog_steps(dlg, e);
}

}  // namespace

bool open_link_defaults(window_id parent) {
    const link_default_values shown = stored_values();
    link_default_values chosen = shown;
    const int code = gui::run_modal_dialog(link_defaults_dialog, parent, [&shown, &chosen](window_id dlg, const gui::event& e) {
        return dlg_link_defaults_eh(dlg, e, shown, chosen);
    });
    if (code != gui::ok_id) return false;
    apply_link_defaults(shown, chosen);
    return true;
}

}  // namespace mdr
