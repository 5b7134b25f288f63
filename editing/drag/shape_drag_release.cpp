// The release rules of Shape drags: a move by the inside, a Bezier control handle, the
// resize of a polygon, of a group by its frame, and of any other Shape, a region or a Shape
// being drawn. Each changed record is an undo step, so Undo puts it back where it stood.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

#include "controls/cursor_hints.h"
#include "document/entities.h"
#include "document/entity_codes.h"
#include "document/geometry_records.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "document/undo_records.h"
#include "editing/create/shape_drawing.h"
#include "editing/drag/drag_geometry.h"
#include "editing/drag/finish_drag.h"
#include "editing/drag/move_marked.h"
#include "editing/drag/release_snapshots.h"
#include "editing/drag/scale_region.h"
#include "editing/marking/hit_test.h"
#include "editing/undo/undo.h"
#include "platform/gui/cursors.h"
#include "shell/state/change_marks.h"
#include "shell/state/state_tables.h"
#include "shell/state/undo_queue.h"
#include "shell/util/geometry.h"
#include "shell/util/numeric.h"
#include "viewport/invalidation.h"
#include "viewport/view_state.h"

namespace mdr {

namespace {

constexpr int bezier_first_handle = 23;
constexpr int bezier_second_handle = 24;
constexpr int moved_margin = 10;
constexpr int reshaped_margin = 20;

std::int32_t half_perimeter(const rect& r) {
    return saturate_int(std::llabs(std::int64_t{r.right} - r.left) + std::llabs(std::int64_t{r.top} - r.bottom));
}

// The first drag row of mode 4 that pred accepts, taken out of drag_; none otherwise.
template <class Pred>
std::optional<drag_row> take_shape_drag(Pred&& pred) {
    const auto h = drag_.find_first_if([](const drag_row& d) { return d.mode == drag_mode::resize; });
    if (h == decltype(drag_)::npos || !pred(drag_[h])) return std::nullopt;
    return drag_.take(h);
}

// The undo step snapshots the marked entities; a Shape changed without being marked goes
// into the open step here, so that it still holds its old rows and attachments. Ref 0, the
// marking region, is no part of the document.
void keep_shape_before(std::uint16_t ref) {
    if (ref != 0) snapshot_shape_before(ref);
}

void invalidate_both(const rect& a, const rect& b, int margin) {
    mark_area_changed(a, margin);
    mark_area_changed(b, margin);
}

// Replaces the first row of ref by one with the rectangle r, at the end of s_.
void set_first_shape_rect(std::uint16_t ref, const rect& r) {
    const auto h = s_.find_first(by_key, ref);
    if (h == shape_table::npos) return;
    shape_row row = s_.take(h);
    row.left = r.left;
    row.top = r.top;
    row.right = r.right;
    row.bottom = r.bottom;
    s_.push_back(row);
}

// ---------------------------------------------------------------- [SECTION] The rules

std::optional<bool> move_shape(const mouse_input& in) {
    if (in.button != mouse_button::left) return std::nullopt;
    const std::optional<drag_row> d = take_shape_drag([](const drag_row& r) { return r.sub == hover::shape_inside; });
    if (!d) return std::nullopt;
    const rect moved = snap_rect_to_grid(get_para(para::snap_shapes), drag_cur_rect(*d));
    mark_marked_changed();
    const std::int32_t dx = saturate_int(std::int64_t{moved.left} - d->start1);
    const std::int32_t dy = saturate_int(std::int64_t{moved.top} - d->start2);
    undo_step step("Move Shape");
    if (!move_marked_entities(dx, dy)) {
        abandon_open_change();
        return true;
    }
    step.close();
    mark_document_changed();
    invalidate_both(drag_start_rect(*d), moved, moved_margin);
    return true;
}

std::optional<bool> move_bezier_handle(const mouse_input& in) {
    if (in.button != mouse_button::left || in.keys != 0) return std::nullopt;
    const std::optional<drag_row> d = take_shape_drag(
        [](const drag_row& r) { return r.sub == bezier_first_handle || r.sub == bezier_second_handle; });
    if (!d) return std::nullopt;
    const std::optional<control_points> old = stored_control_offsets(d->ref, attach::bezier);
    if (!old) return std::nullopt;
    undo_step step("Change Shape");
    keep_shape_before(d->ref);
    const auto h = bin_.find_first(by_key, attachment_key(d->ref, attach::bezier));
    attachment_row row = bin_.take(h);
    store_control_offset(row.data, *d);
    bin_.push_back(std::move(row));
    step.close();
    mark_document_changed();
    mark_area_changed(control_drag_area(*d, *old), reshaped_margin);
    return true;
}

std::optional<bool> resize_polygon(const mouse_input& in) {
    if (in.button != mouse_button::left || in.keys != 0) return std::nullopt;
    const std::optional<drag_row> d = take_shape_drag([](const drag_row& r) {
        return (r.aux == shape_kind::polygon || r.aux == shape_kind::polyline) && r.sub < hover::shape_inside;
    });
    if (!d) return std::nullopt;
    if (!bin_.find(by_key, attachment_key(d->ref, attach::polygon))) return std::nullopt;
    undo_step step("Change Shape");
    keep_shape_before(d->ref);
    const auto h = bin_.find_first(by_key, attachment_key(d->ref, attach::polygon));
    attachment_row row = bin_.take(h);
    scale_point_list(row.data, row.a, drag_start_rect(*d), drag_cur_rect(*d));
    bin_.push_back(std::move(row));
    update_shape_bounds(d->ref);
    step.close();
    mark_document_changed();
    invalidate_both(drag_start_rect(*d), drag_cur_rect(*d), reshaped_margin);
    return true;
}

// Every member marked with the frame is mapped onto the new frame, not the first alone:
// the frame was built around all of them.
std::optional<bool> resize_group(const mouse_input& in) {
    if (in.button != mouse_button::left || in.keys != 0) return std::nullopt;
    const std::optional<drag_row> d = take_shape_drag([](const drag_row& r) {
        const std::optional<shape_row> s = r.sub < hover::shape_inside ? get_shape(r.ref) : std::nullopt;
        return s && s->kind == shape_kind::region_mark;
    });
    if (!d) return std::nullopt;
    std::vector<std::uint16_t> members;
    for (const marked_ref_row& m : marked_shape_)
        if (m.ref != d->ref && m.ref != 0 && std::find(members.begin(), members.end(), m.ref) == members.end())
            members.push_back(m.ref);
    if (members.empty()) return std::nullopt;
    const rect from = drag_start_rect(*d), to = drag_cur_rect(*d);
    undo_step step("Resize");
    for (std::uint16_t ref : members) scale_group_shapes(ref, from, to);
    set_first_shape_rect(d->ref, to);
    step.close();
    mark_document_changed();
    invalidate_both(from, to, reshaped_margin);
    return true;
}

// True when mapping the region from one rectangle onto another moves anything of the
// document: a marked entity other than the region itself, or a point inside it.
bool region_mapping_changes(const rect& from, const rect& to) {
    if (!s_.find(by_key, 0) || !region_mapping{from, to}.maps()) return false;
    const bool marked_shape = std::any_of(marked_shape_.begin(), marked_shape_.end(),
                                          [](const marked_ref_row& m) { return m.ref != 0; });
    return !marked_obj_.empty() || marked_shape || !enum_points_in_rect(from).empty();
}

// Maps what the region marked, leaving out the dragged Shape, which has its rectangle
// already and would otherwise be mapped twice.
void scale_region_without(std::uint16_t ref, const rect& from, const rect& to) {
    std::vector<std::pair<marked_ref_row, std::int64_t>> held;
    for (auto h = marked_shape_.find_first(by_key, ref); h != decltype(marked_shape_)::npos;
         h = marked_shape_.find_first(by_key, ref)) {
        const std::int64_t place = marked_shape_.order_of(h);
        held.emplace_back(marked_shape_.take(h), place);
    }
    scale_marked_region(from, to);
    for (const auto& [row, place] : held) marked_shape_.insert_in_order(row, place);
}

std::optional<bool> resize_shape(const mouse_input& in) {
    if (in.button != mouse_button::left) return std::nullopt;
    const std::optional<drag_row> d = take_shape_drag([](const drag_row&) { return true; });
    if (!d || d->sub >= hover::shape_inside) return std::nullopt;
    const rect from = drag_start_rect(*d);
    const rect to = snap_corner_to_shapes(d->sub, d->ref, drag_cur_rect(*d));
    // The Shape being drawn and a bare region are marks on the view, not document content:
    // only a real Shape, or what the region maps, makes a step.
    const bool changes = d->ref != 0 || region_mapping_changes(from, to);
    std::optional<undo_step> step;
    if (changes) {
        step.emplace("Resize");
        keep_shape_before(d->ref);
    }
    set_first_shape_rect(d->ref, to);
    scale_region_without(d->ref, from, to);
    if (step) {
        step->close();
        mark_document_changed();
    }
    const int margin = link_invalidate_margin(d->ref);
    invalidate_both(from, to, margin);
    if (!create_shape_by_drag(half_perimeter(from), half_perimeter(to), to)) return false;
    set_cursor_and_hint(gui::cursor_code::thin_cross, status_hint::none);
    return true;
}

}  // namespace

std::optional<bool> finish_shape_drags(const mouse_input& in) {
    for (auto rule : {move_shape, move_bezier_handle, resize_polygon, resize_group, resize_shape})
        if (const std::optional<bool> done = rule(in)) return done;
    return std::nullopt;
}

}  // namespace mdr
