// Make Copies: the dialog, the placement of each copy and the one undo step that holds them.
#include "entities/make_copies_dialog.h"
#include "shell/state/change_marks.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "document/entities.h"
#include "document/records.h"
#include "platform/gui/dialogs.h"
#include "shell/hooks.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"
#include "shell/state/undo_queue.h"
#include "shell/ui/dialog_common.h"
#include "viewport/invalidation.h"

namespace mdr {

namespace {

using namespace make_copies_ctl;
constexpr int most_copies = 100;

const gui::control_template clone_controls[] = {
    {10344, gui::control_kind::static_text, "Number of copies", 0, 0},
    {copies_combo, gui::control_kind::combo_box, "", 0, 1},
    {10346, gui::control_kind::static_text, "X-shift", 1, 0},
    {x_shift, gui::control_kind::edit, "", 1, 1},
    {10347, gui::control_kind::static_text, "Y-shift", 2, 0},
    {y_shift, gui::control_kind::edit, "", 2, 1},
    {10348, gui::control_kind::static_text, "X-expand", 3, 0},
    {x_expand, gui::control_kind::edit, "", 3, 1},
    {10349, gui::control_kind::static_text, "Y-expand", 4, 0},
    {y_expand, gui::control_kind::edit, "", 4, 1},
    {gui::ok_id, gui::control_kind::default_button, "&O K", 5, 0},
    {gui::cancel_id, gui::control_kind::button, "&Cancel", 5, 1},
};
const gui::dialog_template clone_dialog{clone_dialog_id, "Make Copies", 130, 100, gui::dialog_layout::grid, false,
                                        clone_controls};

struct clone_field_row {
    int id;
    const char* name;
};
// Checked in this order; an empty field counts as 0.
constexpr clone_field_row clone_fields_[] = {
    {x_shift, "X-shift"}, {y_shift, "Y-shift"}, {x_expand, "X-expand"}, {y_expand, "Y-expand"}};

struct clone_request {
    int count = 1;
    copy_steps steps;
};

std::optional<std::uint16_t> first_marked_shape() {
    if (marked_shape_.empty()) return std::nullopt;
    const std::uint16_t ref = marked_shape_[marked_shape_.first()].ref;
    if (ref == 0) return std::nullopt;  // the marked region is no Shape
    return ref;
}

// The package has refused any field that is not a whole number within the limits before
// the handler hears OK, so each field is empty (0) or a number here.
clone_request read_clone_request(window_id dlg) {
    clone_request r;
    r.count = gui::list_selection(dlg, copies_combo).value_or(0) + 1;
    int v[std::size(clone_fields_)] = {};
    for (std::size_t k = 0; k < std::size(clone_fields_); ++k) v[k] = gui::integer_field_value(dlg, clone_fields_[k].id).value_or(0);
    r.steps = {v[0], v[1], v[2], v[3]};
    return r;
}

// Copies of s as one "Make Copies" step; false when nothing could be made. A copy that
// would coincide with s is left out: storing it would drop s itself as a duplicate, and
// with it the corner list of a Polygon.
bool make_copies(const shape_row& s, const clone_request& req) {
    const rect from{s.left, s.top, s.right, s.bottom};
    std::vector<rect> places;
    for (int i = 1; i <= req.count; ++i)
        if (const rect r = copy_rect(from, i, req.steps); r != from) places.push_back(r);
    if (places.empty()) return false;
    if (hooks::shell.check_level_lock(s.level, true)) return false;
    std::vector<std::uint16_t> made;
    undo_step undo("Make Copies");
    for (const rect& r : places) {
        shape_row copy = s;
        copy.ref = 0;
        copy.left = r.left;
        copy.top = r.top;
        copy.right = r.right;
        copy.bottom = r.bottom;
        if (const std::optional<std::uint16_t> ref = set_shape(copy); ref && *ref != 0) {
            // Marked for the step's snapshot only: the copies are not left marked.
            mark_shape(*ref);
            made.push_back(*ref);
        }
    }
    undo.close();
    for (std::uint16_t ref : made) marked_shape_.erase_key(by_key, ref);
    mark_document_changed();
    mark_view_changed();
    return true;
}

gui::result dlg_clone_eh(window_id dlg, const gui::event& e, std::optional<clone_request>& out) {
    switch (e.kind) {
        case gui::event_kind::create:
            dialog_open_hook(dlg, clone_dialog_id, 0);
            for (int n = 1; n <= most_copies; ++n) gui::add_list_item(dlg, copies_combo, std::to_string(n));
            gui::set_list_selection(dlg, copies_combo, 0);
            for (const clone_field_row& f : clone_fields_)
                gui::set_integer_field(dlg, f.id, {f.name, -coordinate_limit, coordinate_limit, false});
            return 0;
        case gui::event_kind::control:
            if (e.control_id == gui::ok_id && e.notify == gui::notify_code::clicked) {
                out = read_clone_request(dlg);
                gui::end_dialog(dlg, gui::ok_id);
                return 0;
            }
            return std::nullopt;
        default: break;
    }
    return common_dialog_steps(dlg, e);
}

}  // namespace

rect copy_rect(const rect& r, int i, const copy_steps& s) {
    const std::int64_t n = i;
    return {clamp_coordinate(r.left + n * s.dx - n * s.ex), clamp_coordinate(r.top + n * s.dy + n * s.ey),
            clamp_coordinate(r.right + n * s.dx + n * s.ex), clamp_coordinate(r.bottom + n * s.dy - n * s.ey)};
}

bool open_make_copies(window_id parent) {
    const std::optional<std::uint16_t> ref = first_marked_shape();
    if (!ref || !get_shape(*ref)) return false;
    std::optional<clone_request> request;
    const int code = gui::run_modal_dialog(clone_dialog, parent, [&request](window_id dlg, const gui::event& e) {
        return dlg_clone_eh(dlg, e, request);
    });
    if (code != gui::ok_id || !request) return false;
    // Read again: the Shape may have gone while the dialog was open.
    const std::optional<shape_row> s = get_shape(*ref);
    if (!s) return false;
    return make_copies(*s, *request);
}

}  // namespace mdr
