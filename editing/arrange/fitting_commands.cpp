// The fitting, sequencing, linking and subwindow view commands.
#include "editing/arrange/fitting_commands.h"
#include "shell/state/change_marks.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "document/action_codes.h"
#include "document/entities.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/view_commands.h"
#include "editing/attribute_changes.h"
#include "editing/create/connect_marked.h"
#include "editing/marking/select_all.h"
#include "editing/undo/undo.h"
#include "entities/entity_bounds.h"
#include "entities/link_services.h"
#include "levels/level_services.h"
#include "levels/sequencing.h"
#include "render/object_action_hooks.h"
#include "render/print_preview.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/seams.h"
#include "shell/state/state_tables.h"
#include "viewport/invalidation.h"
#include "viewport/slideshow_state.h"
#include "viewport/view_mapping.h"
#include "viewport/view_state.h"

namespace mdr {

namespace {

constexpr std::int32_t fit_band = 10;  // half the height (width) of the Fit Width (Height) band

std::int32_t middle(std::int32_t a, std::int32_t b) { return static_cast<std::int32_t>((std::int64_t{a} + b) / 2); }

// The marked region's rectangle with its corners in order, taking the region away.
// The marked Objects that are still there; marks of deleted ones are skipped.
int count_marked_objects_present() { return static_cast<int>(get_marked_object_pos().size()); }

std::optional<rect> take_marked_region() {
    const auto h = s_.find_first(by_key, 0);
    if (h == shape_table::npos) return std::nullopt;
    const shape_row s = s_.take(h);
    return rect{std::min(s.left, s.right), std::max(s.top, s.bottom), std::max(s.left, s.right),
                std::min(s.top, s.bottom)};
}

void fit_view_to(const rect& r) {
    if (std::optional<window_id> view = only_window(view_inst_)) fit_to_rect(*view, r);
}

}  // namespace

void fit_to_print_page() {
    const std::optional<rect> b = level_fit_rect(menu_tag::fit_window);
    clear_marks();
    if (!b) return;
    const print_frame f = get_print_preview_frame(1);
    // Nothing to zoom to while no frame is shown.
    if (f.x0 == f.x1 || f.y0 == f.y1 || f.across <= 0 || f.down <= 0) return;
    fit_zoom_to_size(*b, (f.y0 - f.y1) / f.down, (f.x1 - f.x0) / f.across, b->top - b->bottom, b->right - b->left);
}

std::optional<rect> level_fit_rect(std::int32_t data) {
    const std::int32_t level = get_view_state().level;
    clear_marks();
    mark_all_on_level(level, 0);
    const std::optional<rect> b = get_marked_bounds();
    // An extent with its corners crossed: nothing marked was drawn.
    if (!b || b->left > b->right || b->bottom > b->top) return std::nullopt;
    if (data == menu_tag::fit_width) {
        const std::int32_t m = middle(b->top, b->bottom);
        return rect{b->left, m + fit_band, b->right, m - fit_band};
    }
    if (data == menu_tag::fit_height) {
        const std::int32_t m = middle(b->left, b->right);
        return rect{m - fit_band, b->top, m + fit_band, b->bottom};
    }
    return b;
}

void fit_view(std::int32_t data) {
    switch (data) {
        case menu_tag::fit_window:
        case menu_tag::fit_region:
            if (std::optional<rect> region = take_marked_region()) {
                fit_view_to(*region);
                return;
            }
            if (data == menu_tag::fit_region) {
                seams::user_output.information_box("First mark out a region", "Fit Region");
                return;
            }
            [[fallthrough]];
        case menu_tag::fit_width:
        case menu_tag::fit_height:
            if (std::optional<rect> r = level_fit_rect(data)) fit_view_to(*r);
            else clear_marks();
            return;
        default:
            return;
    }
}

void sequence_marked_objects() {
    const std::int32_t method = get_para(para::sequence_method);
    if (method != 0) {
        seams::user_output.error_box("Only works for Smart Sequence", "Sequencing Objects");
        return;
    }
    if (count_marked_objects_present() < 2) {
        seams::user_output.error_box("Mark two or more objects in desired sequence.", "Sequencing Objects");
        return;
    }
    bring_marked_objects_to_front();
    mark_document_changed();
    compute_sequence(method);
    mark_view_changed();
}

void connect_command(std::int32_t data) {
    const int count = count_marked_objects_present();
    if (count < 2) {
        seams::user_output.error_box("Mark two or more Objects to link", "Creating Link");
        return;
    }
    marked_shape_.clear();
    marked_link_.clear();
    marked_para_.clear();
    s_.erase_if([](const shape_row& s) { return s.kind == 25 || s.kind == 0 || s.ref == 0; });
    // The staging tables hold the newest undo step's records while it is loaded: they are
    // put back into their step, not thrown away, so that step can still be undone.
    begin_new_entry();
    connect_marked_objects(data, count);
}

void connect_as_picked(int tag) {
    if (is_slideshow_running()) return;
    remember_command(tag);
    connect_command(tag - menu_tag::connect_a_b);
}

void link_default_command(std::int32_t tag) {
    const std::vector<int> d = get_link_defaults().list;
    if (d.size() < link_defaults_count) return;
    std::vector<std::pair<std::int32_t, std::int32_t>> changes;
    switch (tag) {
        case menu_tag::link_style: changes = {{attr::line_style, d[5]}}; break;
        case menu_tag::link_curvature: changes = {{attr::curvature, d[10]}}; break;
        case menu_tag::link_position: changes = {{attr::end_positions, d[12] * 256 + d[11]}}; break;
        case menu_tag::link_tilt_label: changes = {{attr::tilted_label, d[0]}}; break;
        case menu_tag::link_multiline_label: changes = {{attr::multiline_label, d[1]}}; break;
        case menu_tag::link_arrowheads:
            changes = {{attr::head_style_1, d[6]}, {attr::head_style_2, d[7]}, {attr::arrowheads_high, d[8]},
                     {attr::arrowheads_low, d[9]}};
            break;
        default: return;
    }
    for (auto [command, value] : changes) change_marked_attribute(command, value);
}

void create_subwindow() {
    // The parent is chosen before the view moves, so a refusal leaves the view where it is.
    std::optional<object_row> parent;
    for (const marked_ref_row& m : marked_obj_)
        if (const object_row* o = find_object(m.ref); o && o->contents.empty()) {
            parent = *o;
            break;
        }
    if (!parent) {
        seams::user_output.error_box("Contents of parent object not empty", "Creating Subwindow");
        return;
    }
    if (check_level_lock(parent->level, true)) return;
    // The parameter comes from the document: a start outside the levels is taken as the
    // nearest level, so the search still finds one.
    const std::int32_t start = std::clamp(get_para(para::subwindows_after_level), -highest_level, highest_level);
    const std::optional<std::int32_t> level = get_free_level(start);
    if (!level) {
        seams::user_output.error_box("No free Level for a subwindow", "Creating Subwindow");
        return;
    }
    const std::string target = std::to_string(*level);
    hooks::object_actions.run_object_action(action_code::gosub_level_id, parent->ref, target);
    std::optional<object_row> o = get_object(parent->ref);
    if (!o) return;
    o->action = action_code::gosub_level_id;
    o->contents = target;
    set_object(std::move(*o));
    marked_obj_.erase_key(by_key, parent->ref);
    mark_document_changed();
}

}  // namespace mdr
