// Geometry of the drag machine: auto-scroll, angles, scales, Class Objects, label grid.
#include "editing/drag/drag_geometry.h"
#include "shell/state/change_marks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "document/entities.h"
#include "document/hooks.h"
#include "document/object_shapes.h"
#include "document/records.h"
#include "editing/drag/drag_drawing.h"
#include "editing/marking/hit_test.h"
#include "entities/link_services.h"
#include "platform/gui/windows.h"
#include "shell/state/state_tables.h"
#include "shell/util/numeric.h"
#include "viewport/drag_state.h"
#include "viewport/drawn_rects.h"
#include "viewport/view_mapping.h"
#include "viewport/view_state.h"

namespace mdr {

namespace {

// Holds the calculations behind a drag, and the one step that scrolls the view while the pointer
// is near its margin. auto_scroll_step asks auto_scroll_offset for a direction, fills bumping_,
// which keeps drag figures from being drawn, and then moves the view with the inverting mode
// switched off. The Object functions give outlines, limits and stored geometry for a resize, and
// the Link functions convert ends, label positions and control points. Sums of coordinates are
// mostly made in 64 bits and then clamped or saturated, so that extreme values don't wrap.
constexpr std::int64_t scroll_pause_hundredths = 7;
constexpr int scroll_marks = 3;  // mouse moves that pass before drag feedback is drawn again

// Rounds halves away from zero; values beyond 32 bits saturate.
std::int32_t round_away(double v) {
    double r = std::round(v);
    // Written as a negated comparison so that NaN, which fails every comparison, also ends here
    // and never reaches the cast.
    if (!(r >= -2147483648.0)) return INT32_MIN;
    if (r > 2147483647.0) return INT32_MAX;
    return static_cast<std::int32_t>(r);
}

bool is_box_like(std::int32_t shape) {
    using namespace object_shape;
    return shape == bar || shape == box || shape == line || shape == double_line || shape == hexagon;
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Auto-scroll

std::optional<scroll_offset> auto_scroll_offset(int px, int py, int w, int h) {
    const std::int64_t x = px, y = py;
    // The corner zones take about a third of each side, while a plain edge is only a strip of 12
    // pixels. In a view of 900 by 600, the top left corner reaches to x 299 and y 199, but halfway
    // down the left edge scrolling starts below x 12.
    const bool left = x < w / 3, right = x > 0.667 * w;
    const bool top = y < h / 3, bottom = y > 0.667 * h;
    std::int32_t ox = 0, oy = 0;
    if (left && top) ox = -10, oy = -10;
    else if (left && bottom) ox = -10, oy = 10;
    else if (right && top) ox = 10, oy = -10;
    else if (right && bottom) ox = 10, oy = 10;
    else if (x < 12) ox = -10;
    else if (x > std::int64_t{w} - 12) ox = 10;
    else if (y < 12) oy = -10;
    else if (y > std::int64_t{h} - 12) oy = 10;
    else return std::nullopt;
    // A plain edge scrolls by a fixed 10 along one axis. In a corner both values are set, and the
    // step is worked out from the pointer's distance to the middle.
    if (ox == 0 || oy == 0) return scroll_offset{ox, oy};
    // Both axes use the width: the step grows by one per twentieth of the width.
    const std::int64_t unit = w / 20;
    // A view narrower than 20 pixels has a unit of 0; the fixed steps of 10 then stand, which
    // avoids dividing by zero.
    if (unit == 0) return scroll_offset{ox, oy};
    // At (50, 50) in a view of 900 by 600 the unit is 45, which gives -400 / 45 = -8 across and
    // -250 / 45 = -5 down.
    return scroll_offset{static_cast<std::int32_t>((x - w / 2) / unit), static_cast<std::int32_t>((y - h / 2) / unit)};
}

bool auto_scroll_step() {
    // During the pause after a step the answer is true although nothing moves: the pointer's
    // scroll is still in progress.
    if (!bumping_.empty() && !time_mark_passed(bumping_[bumping_.first()].mark)) return true;
    const auto pointer = hooks::document.view_cursor_position();
    const auto size = hooks::document.view_client_size();
    if (!pointer || !size) return false;
    const auto step = auto_scroll_offset(pointer->x, pointer->y, size->x, size->y);
    if (!step) return false;
    // Emptied before it is filled, so each step leaves three marks and they don't pile up. This
    // happens before the view moves, so figures are already suppressed while pending events are
    // handled below.
    bumping_.clear();
    const time_mark pause = make_time_mark(scroll_pause_hundredths);
    for (int i = 0; i < scroll_marks; ++i) bumping_.push_back({pause});
    // The feedback is drawn by inversion: it must not be in the image while the view scrolls.
    end_drag_drawing();
    const view_pos_row pos = get_view_state();
    // Keeps the scroll position within -2000 to 2000: from 1995, a step of 8 ends at 2000.
    auto scrolled = [](std::int32_t at, std::int32_t by) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{at} + by, -2000, 2000));
    };
    change_view_state(view_target_scroll_x, view_code::thumb_position, scrolled(pos.scroll_x, step->dx));
    change_view_state(view_target_scroll_y, view_code::thumb_position, scrolled(pos.scroll_y, step->dy));
    change_view_state(view_target_displacement, step->dx, step->dy);
    mark_view_changed();
    // Lets the release and the repaint arrive while the button is held in the margin.
    if (only_window(view_inst_)) gui::process_pending_events();
    // Looks the view up again, so it does nothing if the events just handled closed the window.
    begin_drag_drawing();
    return true;
}

// ---------------------------------------------------------------- [SECTION] Objects

double object_pixel_scale(std::uint16_t ref) {
    // Compares the Object's width in pixels now with the width it had when its rectangle was
    // cached: 150 now against 100 then gives 1.5. With no view, no cached rectangle, another view
    // level or a cached width of 0, the scale is 1.
    const auto view = only_window(view_inst_);
    if (!view) return 1.0;
    const object_rect_row* cached = get_cached_object_rect(*view, ref);
    if (!cached || cached->on_view_level != 0) return 1.0;
    const auto now = doc_to_pixel_rect(cached->r);
    // The absolute value allows for rectangles whose left and right are swapped.
    const std::int64_t was = std::llabs(std::int64_t{cached->device.right} - cached->device.left);
    if (!now || was == 0) return 1.0;
    return static_cast<double>(std::llabs(std::int64_t{now->right} - now->left)) / static_cast<double>(was);
}

std::string drag_angle_text(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    const std::int64_t dx = std::int64_t{x2} - x1;
    // A vertical line would divide by zero, so it reads 90 whether it runs up or down; so do two
    // equal points.
    if (dx == 0) return "90";
    const double dy = static_cast<double>(std::int64_t{y2} - y1);
    // 57.2958 rather than 180/pi: angles shown must match the ones stored before.
    const std::int64_t a = round_away((dx < 0 ? 180.0 : 0.0) - 57.2958 * std::atan(dy / static_cast<double>(dx)));
    // Brings the angle into 0 to 359. From (0, 0) to (100, 100) the value is -45, shown as 315; to
    // (-100, 100) it is 180 + 45 = 225.
    return std::to_string(((a + 360) % 360 + 360) % 360);
}

std::int32_t icon_label_extent(std::int32_t shape, const std::string& id) {
    // Only shapes above 200 with an ID longer than 10 get extra room, 6 units for each char beyond
    // that: 15 chars give 30.
    if (shape <= 200 || id.size() <= 10) return 0;
    const std::int64_t extra = (static_cast<std::int64_t>(id.size()) - 10) * 6;
    return static_cast<std::int32_t>(std::min<std::int64_t>(extra, INT32_MAX));
}

std::uint32_t class_geometry_after_resize(std::int32_t shape, double ratio, std::uint32_t geometry) {
    if (shape != object_shape::class_box) return geometry;
    // A new Class Object stores 0 for its default compartments.
    const std::int64_t c = geometry == 0 ? 40 : geometry >> 24;
    const std::int64_t d = geometry == 0 ? 40 : (geometry >> 16) & 0xFF;
    const std::int64_t e = geometry == 0 ? 80 : (geometry >> 8) & 0xFF;
    // With the defaults 40, 40 and 80, a ratio of 2 gives (80 - 40) * 2 + 40 = 120, and a ratio of
    // 1 gives 80. Adding 0.5 before the floor rounds to the nearest whole number.
    const double low = std::floor(static_cast<double>(e - c) * ratio + static_cast<double>(d) + 0.5);
    // The clamp keeps the conversion to an integer defined for huge ratios; an infinite or NaN
    // result counts as 0.
    const std::int64_t low_part = std::isfinite(low) ? static_cast<std::int64_t>(std::clamp(low, -1e9, 1e9)) : 0;
    // A low part above 255 carries into the bytes above, as in the stored form.
    return static_cast<std::uint32_t>((c << 24) + (d << 16) + (e << 8) + low_part);
}

resize_limit class_resize_limits(std::int32_t shape, std::int32_t size, std::int32_t edge, std::int32_t y) {
    if (shape != object_shape::class_box) return {y, 10};
    // For a Class Object the limit depends on the edge and the size, and y is ignored: edge 1000
    // and size 20 give 1000 - 100 - 45 = 855.
    const std::int64_t ny = std::int64_t{edge} - 5 * std::int64_t{size} - 45;
    return {static_cast<std::int32_t>(std::clamp<std::int64_t>(ny, INT32_MIN, INT32_MAX)), 50};
}

outline_kind resize_outline_kind(std::uint16_t ref, std::int32_t handle) {
    // Handles above 100 belong to Objects, and ref is looked up among them; for the others ref
    // names a Shape, whose fill bit decides the first value.
    if (handle > 100) {
        const object_row* o = find_object(ref);
        const std::int32_t shape = o ? o->shape : 0;
        if (shape == object_shape::class_box) return {0, 2};
        if (is_box_like(shape)) return {0, 3};
        return {0, 1};
    }
    const shape_row* s = s_.find(by_key, ref);
    constexpr std::int32_t filled = 0x10;
    return {s && (s->style & filled) ? 1 : 0, 2};
}

double resize_ratio_for_shape(std::int32_t shape, double ratio) {
    if (is_box_like(shape) || shape == object_shape::class_box) return ratio;
    // Shapes that are not box-like take the square root, so a ratio of 4 becomes 2. The ratio must
    // not be negative, or the result is NaN.
    return std::sqrt(ratio);
}

std::int32_t minimum_object_size(std::int32_t shape) {
    using namespace object_shape;
    if (shape > 200) return 60;
    if (shape == picture_file || shape == picture) return 10;
    if (shape == symbol) return 1;
    if (is_box_like(shape)) return 20;
    // A Class Object is not box-like and ends here; its 50 agrees with the minimum in
    // class_resize_limits.
    return 50;
}

std::optional<four_values> order_points_by_handle(std::int32_t handle, std::int32_t a, std::int32_t b,
                                                  std::int32_t c, std::int32_t d) {
    if (handle == 5) return four_values{a, b, c, d};
    // Swaps the two points, so (1, 2, 3, 4) comes back as (3, 4, 1, 2). Handles other than 0, 5
    // and 6 have no order and give none.
    if (handle == 6 || handle == 0) return four_values{c, d, a, b};
    return std::nullopt;
}

// ---------------------------------------------------------------- [SECTION] Links

void move_binary_key(std::uint32_t old_key, std::uint32_t new_key) {
    if (old_key == new_key) return;
    const auto h = bin_.find_first(by_owner, old_key);
    if (h == attachment_table::npos) return;
    // The row is taken out and added again at the end, so its place in the table changes. Only the
    // first row under the old key moves.
    attachment_row row = bin_.take(h);
    row.key = new_key;
    bin_.push_back(std::move(row));
}

std::optional<rect> link_line_ends(std::uint16_t ref1, std::uint16_t ref2) {
    const auto cached = get_link_label_point(ref1, ref2);
    // The cached ends are device points, so they are converted with the view's present mapping.
    // The result holds two points in drawing order, and left may be greater than right.
    if (!cached || cached->ends.size() != 2) return std::nullopt;
    const auto a = view_device_to_document(cached->ends[0]);
    const auto b = view_device_to_document(cached->ends[1]);
    if (!a || !b) return std::nullopt;
    return rect{a->x, a->y, b->x, b->y};
}

std::int32_t step_label_position(std::int32_t pos, std::int32_t dcol, std::int32_t drow) {
    // Positions count from 1 through a grid of 25 by 25, row by row. Position 30 is column 4 of
    // row 1; one column on and drow 1 lead to column 5 of row 0, which is position 6. A step past
    // the border stays on it and does not wrap into the next row.
    const std::int64_t n = std::int64_t{pos} - 1;
    const std::int64_t column = std::clamp<std::int64_t>(n % 25 + dcol, 0, 24);
    const std::int64_t row = std::clamp<std::int64_t>(n / 25 - drow, 0, 24);
    return static_cast<std::int32_t>(row * 25 + column + 1);
}

std::optional<rect> label_hit_band(std::int32_t x, std::int32_t y, std::int32_t ascent) {
    const auto p = view_device_to_document({x, y});
    if (!p) return std::nullopt;
    // The top gets the larger y. Around (500, 300) with an ascent of 40, the band runs from 380 to
    // 620 across, with top 320 and bottom 280.
    const std::int64_t half = ascent / 2;
    return rect{saturate_int(std::int64_t{p->x} - 120), saturate_int(p->y + half), saturate_int(std::int64_t{p->x} + 120),
                saturate_int(p->y - half)};
}

// ---------------------------------------------------------------- [SECTION] Control handles

rect control_drag_area(const drag_row& d, const control_points& before) {
    // Collects both ends, the control points as they were, the pointer and the anchor. A Bezier
    // curve stays inside the hull of its ends and control points, so the box around these covers
    // the curve before and after the move.
    const std::int64_t xs[] = {d.start1, std::int64_t{d.start1} + before.c1x, std::int64_t{d.start3} + before.c2x,
                               d.start3, d.cur3, d.anchor_x};
    const std::int64_t ys[] = {d.start2, std::int64_t{d.start2} + before.c1y, std::int64_t{d.start4} + before.c2y,
                               d.start4, d.cur4, d.anchor_y};
    const auto [x0, x1] = std::minmax_element(std::begin(xs), std::end(xs));
    const auto [y0, y1] = std::minmax_element(std::begin(ys), std::end(ys));
    // The largest y becomes the top and the smallest the bottom, the same order as in
    // label_hit_band.
    return {saturate_int(*x0), saturate_int(*y1), saturate_int(*x1), saturate_int(*y0)};
}

void store_control_offset(binary& data, const drag_row& d) {
    const bool first = d.sub == hover::control_point1;
    const std::int64_t end_x = first ? d.start1 : d.start3;
    const std::int64_t end_y = first ? d.start2 : d.start4;
    // The offset is stored relative to its own end, x before y: bytes 0 and 4 for the first
    // control point, 8 and 12 for the second. With start1 at 100 and the pointer at 160, the first
    // point's x is stored as 60. The other point's bytes are not written.
    write_le32(data, first ? 0 : 8, saturate_int(d.cur3 - end_x));
    write_le32(data, first ? 4 : 12, saturate_int(d.cur4 - end_y));
}

}  // namespace mdr
