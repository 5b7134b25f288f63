// The releases that end the drags of Objects (move, resize, Symbol rotation), of a polygon's
// vertex, of a plotted point and of a curve Shape's bend handle. Each change is one undo step;
// the view has already erased the drag's feedback.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "controls/cursor_hints.h"
#include "document/entities.h"
#include "document/geometry_records.h"
#include "document/records.h"
#include "editing/clipboard/delete_marked.h"
#include "editing/drag/drag_geometry.h"
#include "editing/drag/finish_entity_drags.h"
#include "editing/drag/move_marked.h"
#include "editing/drag/release_snapshots.h"
#include "editing/drag/resize_handles.h"
#include "editing/marking/click_marking.h"
#include "editing/undo/undo.h"
#include "entities/move_follow_ups.h"
#include "levels/sequencing.h"
#include "platform/gui/cursors.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/state/change_marks.h"
#include "shell/state/selection.h"
#include "shell/state/undo_queue.h"
#include "shell/util/numeric.h"
#include "viewport/invalidation.h"
#include "viewport/slideshow_state.h"
#include "viewport/view_geometry.h"

namespace mdr {

namespace {

using wide = std::int64_t;

constexpr std::int32_t drop_text_style = 0x400;
constexpr std::int32_t click_distance = 15;
// The margins widen the areas to repaint.
constexpr int move_margin = 20;
constexpr int resize_start_margin = 10;
constexpr int vertex_margin = 100;
constexpr int point_margin = 20;
constexpr int point_caption_margin = 100;  // the point carries its coordinates as a caption
constexpr int max_object_size = 500;
constexpr int symbol_angle_kind = attach::picture_file;  // a Symbol keeps its angle there
constexpr std::int32_t max_curvature = 255;             // the high byte of CurveFill

// Takes 64-bit edges so that callers can add reaches and label heights to 32-bit coordinates first
// and saturate only the result.
rect rect_of(wide l, wide t, wide r, wide b) { return {saturate_int(l), saturate_int(t), saturate_int(r), saturate_int(b)}; }

void show_void_cursor() { set_cursor_and_hint(gui::cursor_code::thin_cross, 6); }

// ---------------------------------------------------------------- [SECTION] Rule 29: move

std::optional<bool> release_object_move(const drag_row d) {
    // d is a copy of the current drag row, made by finish_object_drags, so its values stay usable
    // after the drag has ended.
    end_drag();
    // Read before mark_object below adds a mark of its own; the end of the rule uses it to decide
    // whether the marks are cleared.
    const int kind_before = get_marked_kind();
    mark_object(d.ref);
    const double scale = object_pixel_scale(d.ref);
    // The difference is taken in 64 bits and scaled before rounding, so rounding happens once per
    // axis.
    const std::int32_t dx = round_to_int((wide{d.cur1} - d.start1) * scale);
    const std::int32_t dy = round_to_int((wide{d.cur2} - d.start2) * scale);
    const wide length = manhattan_length(dx, dy);
    // The click rule runs for every release, before it is known whether this was a move. The
    // length is capped to int because the narrowing cast could otherwise turn a huge distance into
    // a small or negative one.
    click_mark_object(d.ref2, d.mark, static_cast<int>(std::min<wide>(length, std::numeric_limits<int>::max())), d.ref);
    if (is_slideshow_running()) return std::nullopt;
    // Looked up only after the click rule has run, so the style, shape and level used below are
    // those the Object has now.
    const std::optional<object_row> o = get_object(d.ref);
    if (!o || d.ref == 0) return std::nullopt;

    // Extra room to the right and below the Object, for its drop text and its icon label. Vertical
    // coordinates grow upwards here, so the bottom edge is lowered by subtracting.
    const wide reach = (o->style & drop_text_style) ? drop_text_reach : 0;
    const wide label = icon_label_extent(o->shape, o->id);
    mark_area_changed(rect_of(d.start1, d.start2, d.start3 + reach, d.start4 - reach - label), move_margin);
    mark_area_changed(rect_of(d.cur1, d.cur2, d.cur3 + reach, d.cur4 - reach - label), move_margin);
    // The centre of the drop rectangle, kept for redrawing the Links after the move.
    const std::int32_t cx = saturate_int((wide{d.cur1} + d.cur3) / 2), cy = saturate_int((wide{d.cur2} + d.cur4) / 2);
    // The limit is inclusive: an offset of (10, -5) has length 15 and is still a click, while (10,
    // -6) moves the Object. Both areas above have been marked for repainting either way.
    if (length <= click_distance) return std::nullopt;  // a click: the marks it set stay

    undo_step step("Move Object");
    // Moves everything marked, not just d.ref, with the offset measured on the dragged Object.
    if (!move_marked_entities(dx, dy)) {
        abandon_open_change();  // refused on a locked level before anything moved
        return std::nullopt;
    }
    // The cluster layout and the sequence are brought up to date while the step is still open,
    // before the close below ends it.
    relayout_cluster_of_object(d.ref);
    refresh_smart_sequence();
    mark_formulas_changed();
    step.close();
    redraw_for_sequence_display();
    mark_marked_changed();
    redraw_object_links(d.ref, cx, cy);
    invalidate_level_marker(o->level);
    // None although the move is done: finish_drag then goes on to its Shape and Link rules. Only
    // an Object that was dragged with nothing marked before loses its mark again.
    if (kind_before != 0) return std::nullopt;  // the moved entities stay marked
    clear_marks();
    return true;
}

// ---------------------------------------------------------------- [SECTION] Rule 30: resize

struct resized_object {
    std::int32_t size = 0;
    std::int32_t y = 0;
    std::uint32_t geometry = 0;
    // How far around the current rectangle to repaint, as class_resize_limits gives it.
    std::int32_t margin = 0;
};

// The Object's new Size (and a Class's Y and geometry) from the areas of the start and the
// current rectangle. None when the start area, less the minimum, is 0 or the current
// rectangle has no width: there is no ratio to scale by.
std::optional<resized_object> compute_resize(const drag_row& d, const object_row& o) {
    // The minimum is taken off both sides before the areas are compared. With a minimum of 10, a
    // start of 60 by 60 and a current 110 by 110 give 2500 and 10000, so the ratio is 4.
    const wide m = minimum_object_size(o.shape);
    const wide width = wide{d.cur3} - d.cur1;
    const wide now_area = (width - m) * (wide{d.cur2} - d.cur4 - m);
    const wide old_area = (wide{d.start3} - d.start1 - m) * (wide{d.start2} - d.start4 - m);
    // The start area is 0 when either start side equals the minimum. The width is tested as well
    // because it divides the height for the geometry below.
    if (old_area == 0 || width == 0) return std::nullopt;
    // One side dragged below the minimum makes the area negative; the absolute value keeps the
    // ratio usable for scaling.
    const double ratio = std::fabs(static_cast<double>(now_area) / static_cast<double>(old_area));
    const double scale = resize_ratio_for_shape(o.shape, ratio);
    // Capped at a million before rounding, so an extreme ratio can't leave the integer range; the
    // real limit is the clamp to 1..500 below.
    const std::int32_t s0 = round_to_int(std::min(o.size * scale, 1e6));
    const std::int32_t s1 = scale_hit_tolerance(o.size, s0);
    resized_object r;
    r.size = std::clamp(s1, 1, max_object_size);
    r.geometry = class_geometry_after_resize(o.shape, static_cast<double>(wide{d.cur2} - d.cur4) / static_cast<double>(width),
                                             o.geometry);
    // Needs the clamped size, so it must follow the clamp.
    const resize_limit limit = class_resize_limits(o.shape, r.size, d.cur2, o.y);
    r.y = limit.y;
    r.margin = limit.margin;
    return r;
}

std::optional<bool> release_object_resize(const drag_row d) {
    end_drag();
    const auto h = j_.find_first(by_key, d.ref);
    if (h == object_table::npos) return std::nullopt;
    const std::optional<resized_object> r = compute_resize(d, j_[h]);
    // Unlike None, false ends finish_drag at once, with no later rule tried.
    if (!r) return false;  // refused: the Object stays as it was

    undo_step step("Resize Object");
    // Must come before the take: afterwards the row is no longer in j_ to be copied.
    snapshot_object_before(d.ref);
    object_row o = j_.take(h);
    o.y = r->y;
    o.size = r->size;
    o.geometry = r->geometry;
    j_.push_back(std::move(o));
    step.close();

    const rect now = drag_cur_rect(d);
    // Turns the handle code 101..108, which finish_object_drags has checked, into 1..8. The point
    // found on the new rectangle is where the Links are redrawn from.
    const std::optional<handle_point_pair> p = handle_points(d.sub - 100, now, now);
    mark_document_changed();
    mark_area_changed(drag_start_rect(d), resize_start_margin);
    mark_area_changed(now, r->margin);
    if (p) redraw_object_links(d.ref, p->x1, p->y1);
    show_void_cursor();
    return true;
}

// ---------------------------------------------------------------- [SECTION] Rule 31: rotate

std::optional<bool> release_symbol_rotation(const drag_row d) {
    end_drag();
    if (!find_object(d.ref)) return false;
    const std::string angle = drag_angle_text(d.start1, d.start2, d.start3, d.start4);
    undo_step step("Rotate Symbol");
    snapshot_object_before(d.ref);
    // The old angle goes first, so the Symbol keeps a single angle row under this key instead of
    // gathering one per rotation.
    bin_.erase_key(by_key, attachment_key(d.ref, symbol_angle_kind));
    bin_.push_back({d.ref, symbol_angle_kind, angle, 0, 0, binary{0}});
    step.close();
    mark_document_changed();
    mark_view_changed();
    show_void_cursor();
    return true;
}

// ---------------------------------------------------------------- [SECTION] Rules 32, 33: vertices and points

std::optional<bool> release_vertex_move(const drag_row d) {
    end_drag();
    const auto h = bin_.find_first(by_key, attachment_key(d.ref, attach::polygon));
    if (h == attachment_table::npos) return std::nullopt;
    // The vertex must lie within both the stored count and the data, whatever a file holds.
    const wide v = d.aux;
    // Vertices count from 1 and take 8 bytes each: vertex 3 needs 24 bytes of data, so it passes
    // on a list of exactly 24, while vertex 4 would need 32.
    if (v < 1 || v > bin_[h].a || v * 8 > static_cast<wide>(bin_[h].data.size())) return std::nullopt;

    undo_step step("Change Shape");
    snapshot_shape_before(d.ref);
    attachment_row row = bin_.take(h);
    // Each point is stored with its y before its x. For vertex 3, y goes to byte 16 and x to byte
    // 20.
    write_le32(row.data, static_cast<std::size_t>((2 * v - 2) * 4), d.cur2);
    write_le32(row.data, static_cast<std::size_t>((2 * v - 1) * 4), d.cur1);
    bin_.push_back(std::move(row));
    mark_marked_changed();
    // The bounds follow from the point list, so the row has to be back in bin_ first, and the step
    // stays open until they are updated.
    update_shape_bounds(d.ref);
    step.close();
    mark_document_changed();
    mark_marked_changed();
    mark_area_changed({d.cur1, d.cur2, d.start1, d.start2}, vertex_margin);
    return true;
}

// The first point of any level at (x, y) in table order: one lookup per level, no scan.
point_table::handle first_point_at(std::int32_t x, std::int32_t y) {
    point_table::handle best = point_table::npos;
    for (std::int32_t level = lowest_level; level <= highest_level; ++level) {
        const auto h = xy_.find_first(by_key, point_place_key(level, x, y));
        if (h == point_table::npos) continue;
        const point_row& p = xy_[h];
        // A hit on the key is accepted only when the row's own coordinates agree.
        if (p.x != x || p.y != y) continue;
        // The levels are probed from lowest to highest, but the winner is the row standing
        // earliest in the table, whatever its level.
        if (best == point_table::npos || xy_.order_of(h) < xy_.order_of(best)) best = h;
    }
    return best;
}

std::optional<bool> release_point_move(const drag_row d) {
    end_drag();
    // The anchor holds the old place of the point. Where several points share it, only the first
    // in table order moves.
    const auto h = first_point_at(d.anchor_x, d.anchor_y);
    if (h == point_table::npos) return std::nullopt;

    undo_step step("Change");
    before_.push_back(take_placed<record_table::xy>(xy_, h));
    // The row has left xy_, so the new one is built from its snapshot. It is a copy: changing it
    // leaves the old place intact in before_.
    point_row moved = std::get<record_table::xy>(before_[before_.last()].record);
    moved.x = d.cur1;
    moved.y = d.cur2;
    const auto now = xy_.push_back(moved);
    after_.push_back(copy_placed<record_table::xy>(xy_, now));
    step.close();

    mark_document_changed();
    // Used for both places, because a caption shown beside the point has to be repainted where it
    // was and where it now is.
    const int margin = is_menu_checked(menu_tag::show_coordinates) ? point_caption_margin : point_margin;
    mark_area_changed({d.anchor_x, d.anchor_y, d.anchor_x, d.anchor_y}, margin);
    mark_area_changed({d.cur1, d.cur2, d.cur1, d.cur2}, margin);
    return true;
}

// ---------------------------------------------------------------- [SECTION] Rule 34: bend a Shape

std::optional<bool> release_shape_bend(const drag_row d) {
    end_drag();
    const std::optional<shape_row> s = get_shape(d.ref);
    // In this drag ref2 carries the curvature, not a second entity; above 255 it would not fit the
    // byte it is stored in.
    if (!s || d.ref == 0 || d.ref2 > max_curvature) return false;
    shape_row bent = *s;
    // Replaces the high byte and keeps the low one: curvature 12 on a value of 773 (3 * 256 + 5)
    // gives 12 * 256 + 5 = 3077.
    bent.curve_fill = static_cast<std::uint16_t>(d.ref2 * 256 + s->curve_fill % 256);
    // The rectangle is written from the start corners of the drag row, not from its current ones.
    bent.left = d.start1;
    bent.top = d.start2;
    bent.right = d.start3;
    bent.bottom = d.start4;
    undo_step step("Bend Shape");
    snapshot_shape_before(d.ref);
    set_shape(bent);
    step.close();
    mark_document_changed();
    mark_view_changed();
    return true;
}

}  // namespace

std::optional<bool> finish_object_drags(const mouse_input& release) {
    const drag_row* d = current_drag();
    if (!d || release.button != mouse_button::left) return std::nullopt;
    const bool no_keys = release.keys == 0;
    switch (d->mode) {
        // Moves are taken whatever keys are held, as are vertex and point drags; the other rules
        // here need a release without keys.
        case drag_mode::move_objects:
            return release_object_move(*d);
        case drag_mode::resize:
            if (no_keys && d->ref != 0 && d->ref == d->ref2 && d->sub >= 101 && d->sub <= 108)
                return release_object_resize(*d);
            // Reached when the Object resize test fails. The equality of ref and ref2 can't be
            // asked here, since ref2 is the curvature.
            if (no_keys && d->sub == 20) return release_shape_bend(*d);
            return std::nullopt;
        case drag_mode::rotate_symbol:
            return no_keys ? release_symbol_rotation(*d) : std::nullopt;
        case drag_mode::vertex_or_point:
            // Any code other than 25 is treated as a plotted point.
            return d->sub == 25 ? release_vertex_move(*d) : release_point_move(*d);
        default:
            return std::nullopt;
    }
}

}  // namespace mdr
