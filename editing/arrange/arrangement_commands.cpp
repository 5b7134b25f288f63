// The arrangement view commands. The geometry is the layout services'; these rules add
// the guards, the messages, the undo steps and the clean-up of the marked region.
#include "editing/arrange/arrangement_commands.h"
#include "shell/state/change_marks.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "document/action_codes.h"
#include "document/entities.h"
#include "document/entity_codes.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/points.h"
#include "document/records.h"
#include "document/refs.h"
#include "editing/arrange/align.h"
#include "editing/arrange/distribution.h"
#include "editing/arrange/group_shapes.h"
#include "editing/attribute_changes.h"
#include "editing/clipboard/clear_level.h"
#include "editing/clipboard/delete_marked.h"
#include "editing/undo/undo.h"
#include "entities/cluster_layout.h"
#include "entities/entity_bounds.h"
#include "shell/commands/menu_tags.h"
#include "shell/hooks.h"
#include "shell/seams.h"
#include "shell/state/state_tables.h"
#include "shell/util/numeric.h"
#include "viewport/invalidation.h"

namespace mdr {

namespace {

constexpr int circular_tree_code = 13;
constexpr int elliptical_tree_code = 14;
// Slightly less than pi / 180; it turns the whole degrees of rotation_step into the radians
// std::cos and std::sin expect.
constexpr double radians_per_degree = 0.0174532;

// The time scale: Objects every 20 from 0 to 400, ten units apart per step, under the
// ticks the level's Scale pattern draws.
constexpr std::int32_t scale_level = 2;
constexpr std::int32_t scale_pattern = 15;
// The last value is included: 400 / 20 + 1 makes 21 Objects.
constexpr std::int32_t scale_last = 400;
constexpr std::int32_t scale_step = 20;
constexpr std::int32_t scale_y = -20;
constexpr std::int32_t symbol_shape = 170;
constexpr std::int32_t scale_size = 10;

// The marked region goes once a command has used the marks.
void remove_marked_region() { s_.erase_key(by_key, 0); }

// get_marked_bounds answers an inverted extent when no marked entity was drawn.
bool is_empty_bounds(const rect& r) { return r.left > r.right || r.bottom > r.top; }

// A copy, so that loops which rewrite Objects do not walk the mark table meanwhile. It may hold
// refs whose Object is gone; the callers check each one.
std::vector<std::uint16_t> marked_object_refs() {
    std::vector<std::uint16_t> refs;
    for (const marked_ref_row& m : marked_obj_) refs.push_back(m.ref);
    return refs;
}

// Gives each marked Object a random point in the area. Without an area no Object moves, but the
// marked region is still removed and the view marked as changed.
void randomize() {
    unmark_other_level_entities();
    const std::optional<rect> area = get_randomize_area();
    undo_step step("Randomize");
    if (area) {
        const auto range = [](std::int64_t n) {
            return static_cast<int>(std::min<std::int64_t>(n, std::numeric_limits<int>::max()));
        };
        // The difference is taken in 64 bits because two 32-bit edges can lie further apart than
        // an int holds: -2000000000 to 2000000000 is 4000000000, cut to 2147483647. Y points up,
        // so the height is top minus bottom.
        const int w = range(std::int64_t{area->right} - area->left);
        const int h = range(std::int64_t{area->top} - area->bottom);
        for (std::uint16_t ref : marked_object_refs()) {
            std::optional<object_row> o = get_object(ref);
            if (!o || ref == 0) continue;
            o->x = clamp_coordinate(std::int64_t{area->left} + random_int(w));
            o->y = clamp_coordinate(std::int64_t{area->bottom} + random_int(h));
            // o is a copy of the row; the new position reaches the table only through this call.
            set_object(std::move(*o));
        }
    }
    remove_marked_region();
    step.close();
    mark_view_changed();
}

bool has_polygon_marked() {
    for (const marked_ref_row& m : marked_shape_)
        for (auto h = s_.find_first(by_key, m.ref); h != shape_table::npos; h = s_.next_same(by_key, h))
            if (s_[h].kind == shape_kind::polygon || s_[h].kind == shape_kind::polyline) return true;
    return false;
}

}  // namespace

void align_marked(std::int32_t tag) {
    // Comes before the bounds are measured, so that marks dropped here do not stretch the
    // rectangle the rest is aligned on.
    unmark_other_level_entities();
    const std::optional<rect> bounds = get_marked_bounds();
    if (!bounds || is_empty_bounds(*bounds)) {
        seams::user_output.error_box("First mark two or more Objects or Shapes", "Aligning");
        return;
    }
    undo_step step("Align");
    // Shapes and Objects get the same bounds, measured once before anything moves. Measuring again
    // between the two calls would align the Objects on the already shifted Shapes.
    align_marked_shapes(tag, *bounds);
    align_marked_objects(tag, *bounds);
    step.close();
    remove_marked_region();
    mark_view_changed();
}

void distribute_marked(std::int32_t tag) {
    if (tag == menu_tag::distribute_randomly) {
        randomize();
        return;
    }
    if (tag != menu_tag::distribute_horizontally && tag != menu_tag::distribute_vertically) return;
    unmark_other_level_entities();
    if (!get_marked_object_bounds()) return;
    // Checked before the step opens, so a refused command leaves no "Distribute" step behind.
    if (is_marked_on_locked_level()) {
        show_locked_message(1);
        return;
    }
    const int axis = tag == menu_tag::distribute_horizontally ? axis_horizontal : 0;
    // Marks of deleted Objects would stretch the step: only the Objects there are counted.
    const int count = static_cast<int>(get_marked_object_pos().size());
    undo_step step("Distribute");
    distribute_evenly(axis, count);
    remove_marked_region();
    step.close();
    mark_view_changed();
}

void group_command(std::int32_t mode) {
    // Concerns grouping only; ungrouping goes straight on. It comes before the count, so a single
    // marked polygon gets this message and not the one about marking two Shapes.
    if (mode == group_mode::group && has_polygon_marked()) {
        seams::user_output.error_box("Cannot have polygon/polyline in a Group", "Grouping Shapes");
        return;
    }
    if (marked_shape_.size() < 2) {
        seams::user_output.error_box("First mark 2 or more Shapes", "Grouping Shapes");
        return;
    }
    if (is_marked_on_locked_level()) {
        show_locked_message(1);
        return;
    }
    group_marked_shapes(mode);
}

void reorder_marked(bool behind, bool objects) {
    if (objects) {
        // Marks whose Object is gone are passed over; the first one found is moved and the
        // function returns, leaving later marks alone.
        for (const marked_ref_row& m : marked_obj_) {
            const auto h = j_.find_first(by_key, m.ref);
            if (h == object_table::npos) continue;
            object_row row = j_.take(h);
            behind ? j_.push_front(std::move(row)) : j_.push_back(std::move(row));
            mark_view_changed();
            return;
        }
    } else {
        for (const marked_ref_row& m : marked_shape_) {
            // Ref 0 is the marked region, which is never reordered.
            if (m.ref == 0 || s_.find_first(by_key, m.ref) == shape_table::npos) continue;
            // Holds the rows in table order. For Behind they are pushed to the front from last to
            // first: 1, 2, 3 go in as 3, 2, 1 and so stand as 1, 2, 3 again.
            std::vector<shape_row> rows;
            for (auto h = s_.find_first(by_key, m.ref); h != shape_table::npos;) {
                // Read before take removes the row that h stands on.
                const auto next = s_.next_same(by_key, h);
                rows.push_back(s_.take(h));
                h = next;
            }
            // A group keeps its own order inside the move.
            if (behind)
                for (auto it = rows.rbegin(); it != rows.rend(); ++it) s_.push_front(std::move(*it));
            else
                for (shape_row& r : rows) s_.push_back(std::move(r));
            mark_view_changed();
            return;
        }
    }
}

void set_marked_cluster_code(std::int32_t code) {
    // The code is narrowed to 16 bits, so only 0 to 65535 arrive unchanged.
    for (std::uint16_t ref : marked_object_refs())
        if (find_object(ref)) set_object_cluster(ref, {static_cast<std::uint16_t>(code), 0, 0});
}

std::optional<int> rotation_step(int children, int code, std::int32_t a, std::int32_t b) {
    if (children <= 0) return std::nullopt;
    if (code == circular_tree_code || code == elliptical_tree_code) {
        // The formula below divides by a, so a spacing of 0 gets a fixed answer.
        if (a == 0) return -1;
        // b / 10 is an integer division and drops the last digit first: a = 100 and b = 45 give 4
        // * 350 / 200 = 7 degrees. The product is formed in 64 bits so that a large b cannot
        // overflow it.
        const double step = static_cast<double>(std::int64_t{b / 10} * 350) / (2.0 * a);
        // Limited before the narrowing to int, because a small a makes the step huge: a = 1 and b
        // = 1000 give 17500, cut to 360.
        return static_cast<int>(std::clamp<long long>(std::llround(step), -360, 360));
    }
    // Rounded to whole degrees: 7 children give 51, so seven turns make 357 and not a full circle.
    // From 721 children on the step rounds to 0.
    return static_cast<int>(std::lround(360.0 / children));
}

void rotate_cluster(bool clockwise, std::int32_t root) {
    // Refs are 16 bits wide; without this check the cast would turn 65537 into Object 1.
    if (root <= 0 || root > 0xFFFF) return;
    const auto ref = static_cast<std::uint16_t>(root);
    const std::optional<object_position> centre = get_object_position(ref);
    if (!centre) return;
    std::vector<std::uint16_t> children;
    // Follows the Links that start at the root. The step is worked out from their number,
    // including any whose Object is not found below.
    for (auto h = b_.find_first(by_from, ref); h != link_table::npos; h = b_.next_same(by_from, h))
        children.push_back(b_[h].ref2);
    const cluster_record cluster = get_object_cluster(ref);
    const std::optional<int> step = rotation_step(static_cast<int>(children.size()), cluster.code, cluster.a, cluster.b);
    if (!step) return;
    // With Y up a positive angle turns anticlockwise, so clockwise negates the step.
    const int angle = clockwise ? -*step : *step;
    const double c = std::cos(angle * radians_per_degree);
    const double s = std::sin(angle * radians_per_degree);
    for (std::uint16_t child : children) {
        std::optional<object_row> o = get_object(child);
        if (!o || child == 0) continue;
        // Both offsets are taken before x is overwritten, as each new coordinate needs both. A
        // child 100 to the right of the root, turned 90 degrees anticlockwise, has dx = 100 and dy
        // = 0 and lands 100 above it; clockwise, 100 below.
        const double dx = static_cast<double>(o->x) - centre->x;
        const double dy = static_cast<double>(o->y) - centre->y;
        o->x = clamp_coordinate(std::llround(centre->x + dx * c - dy * s));
        o->y = clamp_coordinate(std::llround(centre->y + dy * c + dx * s));
        set_object(std::move(*o));
    }
    mark_view_changed();
}

bool draw_time_scale(const std::function<void()>& more) {
    // The scale is part of the clearing's step: Undo takes it away with the level's old
    // rows put back, never leaving the new Objects among them.
    const auto draw_scale = [&more] {
        const std::uint64_t pattern_key = code_key(para::level_pattern(scale_level));
        // The old pattern row must be copied before set_para changes it. When the level has no
        // such row, nothing is added to before_.
        if (const auto h = p_.find_first(by_key, pattern_key); h != num_param_table::npos)
            before_.push_back(copy_placed<record_table::p>(p_, h));
        set_para(para::level_pattern(scale_level), scale_pattern);
        // Looked up again instead of reusing the first handle, since there may have been no row
        // until set_para ran.
        if (const auto h = p_.find_first(by_key, pattern_key); h != num_param_table::npos)
            after_.push_back(copy_placed<record_table::p>(p_, h));
        const std::int32_t colour = get_para(para::line_colour);
        for (std::int32_t v = 0; v <= scale_last; v += scale_step) {
            const std::optional<std::uint16_t> ref = new_unused_object_ref();
            // With no unused ref left the scale stops short; the Objects already made stay, and
            // more still runs.
            if (!ref) break;
            object_row o;
            o.ref = *ref;
            o.id = std::to_string(v);
            o.level = scale_level;
            // The label is v and the position ten times that: 20 stands at X 200, 400 at X 4000.
            o.x = 10 * v;
            o.y = scale_y;
            o.color = colour;
            o.action = action_code::no_action;
            o.shape = symbol_shape;
            o.size = scale_size;
            j_.push_back(std::move(o));
            // Copied back out of the table because o has been moved from, and because the row has
            // an order stamp only once it stands there.
            after_.push_back(copy_placed<record_table::j>(j_, j_.last()));
        }
        // The default argument is an empty function, and calling that would throw.
        if (more) more();
    };
    // The drawing is handed over as a callback so that it runs within the clearing; the result is
    // passed on to the caller as it is.
    return clear_level(scale_level, draw_scale);
}

}  // namespace mdr
