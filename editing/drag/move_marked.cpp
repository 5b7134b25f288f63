// Moving the marked Objects and Shapes, and shifting point lists.
#include "editing/drag/move_marked.h"

#include <unordered_set>
#include <vector>

#include "document/entities.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "editing/attribute_changes.h"
#include "editing/drag/point_lists.h"
#include "entities/move_follow_ups.h"
#include "shell/state/state_tables.h"
#include "shell/util/geometry.h"
#include "shell/util/numeric.h"
#include "viewport/drawn_rects.h"
#include "viewport/repaint_area.h"

namespace mdr {

namespace {

constexpr int moved_margin = 10;

// The sums are made in 64 bits and then saturated edge by edge, so an offset near the 32-bit
// limits stops at the limit instead of wrapping.
rect shifted(const rect& r, std::int64_t dx, std::int64_t dy) {
    return {saturate_int(r.left + dx), saturate_int(r.top + dy), saturate_int(r.right + dx),
            saturate_int(r.bottom + dy)};
}

void move_marked_objects(std::int32_t dx, std::int32_t dy, repaint_area& area) {
    const int grid = get_para(para::snap_objects);
    // The loop walks the marks, not j_, so taking a row out and adding it at the end of the table
    // doesn't disturb the iteration.
    for (const marked_ref_row& m : marked_obj_) {
        const auto h = j_.find_first(by_key, m.ref);
        if (h == object_table::npos) continue;
        object_row o = j_.take(h);
        // Only the left and top of the snapped rectangle are read back; the two zeros just fill
        // the other corner.
        const rect snapped = snap_rect_to_grid(grid, {saturate_int(std::int64_t{o.x} + dx), saturate_int(std::int64_t{o.y} + dy), 0, 0});
        o.x = snapped.left;
        o.y = snapped.top;
        j_.push_back(std::move(o));
        // The area is shifted by the raw offset, without the snap. The start and drop areas of the
        // dragged Object are marked separately by release_object_move.
        if (const std::optional<rect> drawn = get_object_rect(m.ref)) area.add(shifted(*drawn, dx, dy), moved_margin);
    }
}

// A group is one ref over several rows and moves whole under a single mark: every row of
// the ref is taken out first, so none is met twice, and re-added in its order.
void move_marked_shapes(std::int32_t dx, std::int32_t dy, repaint_area& area) {
    const int grid = get_para(para::snap_shapes);
    std::unordered_set<std::uint16_t> done;
    for (const marked_ref_row& m : marked_shape_) {
        // A ref marked twice would otherwise find its rows again at the end of s_ and move a
        // second time.
        if (!done.insert(m.ref).second) continue;
        std::vector<shape_row> rows;
        while (true) {
            const auto h = s_.find_first(by_key, m.ref);
            if (h == shape_table::npos) break;
            rows.push_back(s_.take(h));
        }
        if (rows.empty()) continue;
        for (shape_row& s : rows) {
            const rect old{s.left, s.top, s.right, s.bottom};
            const rect moved = shifted(old, dx, dy);
            // Each corner is snapped from the unsnapped target, so the Shape may change its size a
            // little when a grid is on.
            const rect snapped = snap_rect_to_grid(grid, moved);
            s.left = snapped.left;
            s.top = snapped.top;
            s.right = snapped.right;
            s.bottom = snapped.bottom;
            s_.push_back(std::move(s));
            area.add(old, moved_margin);
            area.add(moved, moved_margin);
        }
        // Called once for the ref, outside the row loop: a group of three rows moved by 10 would
        // otherwise shift its points by 30.
        move_shape_points(m.ref, dx, dy);
    }
}

}  // namespace

bool move_marked_entities(std::int32_t dx, std::int32_t dy) {
    // This test must stay ahead of the first change. release_object_move abandons its undo step on
    // false and counts on nothing having moved.
    if (is_marked_on_locked_level()) {
        show_locked_message(1);
        return false;
    }
    repaint_area area;
    move_marked_objects(dx, dy, area);
    move_marked_shapes(dx, dy, area);
    // A Link between two moved Objects is gathered once, with the end met first.
    std::vector<bool> moved(65536, false);
    // Runs after both moves, so o->x and o->y are the new position of the Object, and an Object at
    // the other end of a Link has already moved too.
    for (const marked_ref_row& m : marked_obj_)
        if (const object_row* o = j_.find(by_key, m.ref)) {
            redraw_object_links(m.ref, o->x, o->y, area, &moved);
            moved[m.ref] = true;
        }
    area.flush();
    return true;
}

void move_shape_points(std::uint16_t ref, std::int32_t dx, std::int32_t dy) {
    const auto h = bin_.find_first(by_key, attachment_key(ref, attach::polygon));
    if (h == attachment_table::npos) return;
    attachment_row row = bin_.take(h);
    // The points take the offset without any grid, unlike the rectangle corners in
    // move_marked_shapes.
    for_each_point(row, [dx, dy](std::int32_t& x, std::int32_t& y) {
        x = saturate_int(std::int64_t{x} + dx);
        y = saturate_int(std::int64_t{y} + dy);
    });
    bin_.push_back(std::move(row));
}

bool has_equal_point_list(std::uint16_t ref, const binary& points) {
    // Only polygon lists count, and the list of ref itself is passed over, since it would match
    // its own bytes.
    for (const attachment_row& a : bin_)
        if (a.kind == attach::polygon && a.key != ref && a.data == points) return true;
    return false;
}

}  // namespace mdr
