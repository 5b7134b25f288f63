// The Object services: the anchor points of link ends, the defaults for new Objects, the selection helpers, the duplicate-ID check,
// running an Object's action and the shape list.
//
// [SECTION] Link ends   [SECTION] Defaults and selection
// [SECTION] Actions   [SECTION] Shapes
#include "entities/object_services.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "document/action_table.h"
#include "document/entities.h"
#include "document/level_masks.h"
#include "document/object_shapes.h"
#include "document/points.h"
#include "document/record_bits.h"
#include "entities/setting_positions.h"
#include "platform/gui/draw.h"
#include "platform/gui/message_box.h"
#include "render/object_action_hooks.h"
#include "render/object_rects.h"
#include "shell/commands/popup_menus.h"
#include "shell/seams.h"
#include "shell/settings/setting_positions.h"
#include "shell/settings/settings.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"
#include "shell/ui/error_reporter.h"
#include "shell/util/lists.h"
#include "shell/util/numeric.h"
#include "viewport/drawn_rects.h"
#include "viewport/palette.h"

namespace mdr {

// ---------------------------------------------------------------- [SECTION] Link ends

namespace {

constexpr int symbol_angle_kind = 2;  // bin_ kind keyed by the Object: the angle as text

// What the anchor rules know of one link end.
struct anchor_args {
    const object_rect_row& row;
    std::int32_t ref;
    std::int32_t own_y, own_x, other_y, other_x;
};

std::optional<anchor_point> anchor_by_rule(int code, int shape, const anchor_args& a);

int symbol_angle(std::int32_t ref) {
    return text_to_int_or_zero(get_binary_record(static_cast<std::uint16_t>(ref), symbol_angle_kind).name);
}

// The middle of a side, truncated towards zero as integer division does.
std::int32_t mid(std::int32_t a, std::int32_t b) { return static_cast<std::int32_t>((std::int64_t{a} + b) / 2); }

// The offset of the other end along a side, in tenths of the slide factor, added to the
// middle and kept on the side; 64-bit so that no coordinates overflow it.
std::int32_t slide_along(std::int32_t middle, std::int64_t offset, std::int32_t factor, std::int32_t low,
                         std::int32_t high) {
    const std::int64_t v = middle + offset * factor / 10;
    return static_cast<std::int32_t>(std::max<std::int64_t>(std::min<std::int64_t>(v, high), low));
}

// Rule 10: the side facing the other end, the point slid towards it where the shape allows.
anchor_point rectangle_anchor(const anchor_args& a) {
    const rect& r = a.row.r;
    const std::int64_t dy = std::int64_t{a.other_y} - a.own_y;
    const std::int64_t dx = std::int64_t{a.other_x} - a.own_x;
    if (2 * std::llabs(dy) < std::llabs(dx)) {
        const std::int32_t x = a.own_x > a.other_x ? r.left : r.right;
        return {x, slide_along(mid(r.top, r.bottom), dy, a.row.slide_vertical, r.bottom, r.top)};
    }
    const std::int32_t y = a.other_y > a.own_y ? r.top : r.bottom;
    return {slide_along(mid(r.left, r.right), dx, a.row.slide_horizontal, r.left, r.right), y};
}

// Rules 11 and 12: the point one half-width from the centre towards the other end; for an
// ellipse its height is then stretched or squeezed. A rectangle of no width gives the centre.
anchor_point round_anchor(const anchor_args& a, bool ellipse) {
    const rect& r = a.row.r;
    const double cx = mid(r.left, r.right);
    const double cy = mid(r.top, r.bottom);
    const double d = std::hypot(a.other_x - cx, a.other_y - cy);
    const double f = 1.0 / (d + 0.01);
    const double radius = cx - r.left;
    const double qx = cx - (cx - a.other_x) * radius * f;
    const double qy = cy - (cy - a.other_y) * radius * f;
    if (!ellipse) return {round_to_int(qx), round_to_int(qy)};
    const double half_height = cy - r.bottom;
    const double k = radius - half_height >= 0 ? 4.0 : 1.0;
    return {round_to_int(qx), round_to_int(cy + (qy - cy) * 2.0 / k)};
}

std::optional<anchor_point> anchor_by_rule(int code, int shape, const anchor_args& a) {
    const rect& r = a.row.r;
    const std::int32_t cx = mid(r.left, r.right);
    const std::int32_t cy = mid(r.top, r.bottom);
    const std::int64_t own_y = a.own_y;
    const std::int64_t other_y = a.other_y;
    switch (code) {
    case 1: return anchor_point{cx, cy};
    case 2: return anchor_point{r.left, cy};
    case 3: return anchor_point{cx, r.top};
    case 4: return anchor_point{r.right, cy};
    case 5: return anchor_point{cx, r.bottom};
    case 6: return anchor_point{r.left, r.top};
    case 7: return anchor_point{r.right, r.top};
    case 8: return anchor_point{r.right, r.bottom};
    case 9: return anchor_point{r.left, r.bottom};
    case 10: return rectangle_anchor(a);
    case 11: return round_anchor(a, true);
    case 12: return round_anchor(a, false);
    case 13:  // Diamond: a tip when the other end is well above or below
        if (own_y < other_y - 200) return anchor_point{cx, r.top};
        if (own_y > other_y + 200) return anchor_point{cx, r.bottom};
        return anchor_by_rule(53, 0, a);
    case 14: return anchor_point{a.own_x > a.other_x ? r.left : r.right, r.bottom};
    case 15: return anchor_point{cx, own_y < other_y ? r.top : r.bottom};
    case 53: return anchor_point{a.own_x > a.other_x ? r.left : r.right, cy};
    case 54: {  // triangle: its tip, else a point low on the slanted side
        if (own_y < other_y - 200) return anchor_point{cx, r.top};
        const std::int32_t y = static_cast<std::int32_t>((std::int64_t{r.top} + 3 * std::int64_t{r.bottom}) / 4);
        return anchor_point{a.own_x > a.other_x ? r.left : r.right, y};
    }
    case 55: {  // Symbol: the corner its rotation points to, inside the text's margins
        const int angle = symbol_angle(a.ref);
        if (angle == 0) return rectangle_anchor(a);
        return pick_corner_by_angle(angle, {r.left, r.top - 10, r.right, r.bottom + 10});
    }
    case 51: {  // automatic, first end: a rotated Symbol starts at its opposite corner
        if (shape == object_shape::symbol && symbol_angle(a.ref) != 0) {
            const std::optional<anchor_point> p = anchor_by_rule(52, object_shape::symbol, a);
            return anchor_point{r.left + r.right - p->x, r.top + r.bottom - p->y};
        }
        const int cluster = get_object_cluster(static_cast<std::uint16_t>(a.ref)).code;
        return anchor_by_rule(get_link_end_outline(cluster, shape), 0, a);
    }
    case 52: return anchor_by_rule(get_link_end_outline(0, shape), 0, a);
    default: return std::nullopt;
    }
}

}  // namespace

std::optional<anchor_point> get_anchor_point(window_id window, int code, int shape, std::int32_t ref, int level,
                                             std::int32_t own_y, std::int32_t own_x, std::int32_t other_y,
                                             std::int32_t other_x) {
    const object_rect_row* row = get_cached_object_rect(window, ref, level);
    if (!row) return std::nullopt;
    return anchor_by_rule(code, shape, {*row, ref, own_y, own_x, other_y, other_x});
}

anchor_point pick_corner_by_angle(int angle, const rect& r) {
    if (is_between(angle, 0, 90) || is_between(angle, -360, -270)) return {r.left, r.top};
    if (is_between(angle, 91, 179) || is_between(angle, -269, -180)) return {r.right, r.top};
    if (is_between(angle, 180, 269) || is_between(angle, -180, -90)) return {r.right, r.bottom};
    return {r.left, r.bottom};
}

// ---------------------------------------------------------------- [SECTION] Defaults and selection

ordered_table<object_defaults_row> obj_defaults_;

namespace {

constexpr const char* default_id_prefix = "Rovo";
constexpr std::int32_t default_size = 15;
// The action a new Object opens with, by the preferred text window type ("Text" #1).
constexpr std::int32_t action_by_text_window[] = {0, 42};

}  // namespace

object_defaults_row object_defaults() {
    if (!obj_defaults_.empty()) return obj_defaults_[obj_defaults_.first()];
    const int type = regi_get_int("Text", text_pref::window_type);
    const std::int32_t action = type == 0 || type == 1 ? action_by_text_window[type] : 0;
    return {default_id_prefix, action, default_size, object_style::new_object};
}

void set_object_defaults(const object_defaults_row& defaults) {
    obj_defaults_.clear();
    obj_defaults_.push_back(defaults);
}

void set_default_object_action(std::int32_t action) {
    object_defaults_row d = object_defaults();
    d.action = action;
    set_object_defaults(d);
}

void mark_single_object(std::uint16_t ref) {
    marked_obj_.clear();
    mark_object(ref);
}

void mark_visible_objects(int mode) {
    for (const object_row& o : j_)
        if (!level_is_hidden(o.level) && matches_current_color(mode, o.color)) mark_object(o.ref);
}

int count_marked_objects() { return static_cast<int>(marked_obj_.size()); }

bool duplicate_id_warning(const std::string& old_id, const std::string& new_id) {
    if (regi_get_int("Pref", pref::warn_duplicate_id) == 0) return false;
    const std::string prefix = object_defaults().id_prefix;
    if (new_id == prefix || new_id == old_id) return false;
    if (!find_object_by_id(new_id)) return false;

    const std::string text =
        insert_argument("ID=\"%s\" already exists.\n(You can disable this warning from Preferences).", new_id);
    // A new Object still carries the default prefix: it only learns of the clash.
    if (old_id == prefix) {
        seams::user_output.error_box(text, "Warning");
        return false;
    }
    return gui::message_box(text, "Duplicate ID", gui::box_icon::question, gui::box_buttons::ok_cancel) ==
           gui::box_answer::cancel;
}

// ---------------------------------------------------------------- [SECTION] Actions

bool object_action_descriptor(std::uint16_t ref) {
    const object_row* o = find_object(ref);
    if (!o) return false;
    const std::int32_t action = o->action;
    const std::string contents = o->contents;
    const std::optional<action_row> row = find_action_by_code(action);
    if (row && row->name.find('*') != std::string_view::npos && contents.find(';') != std::string::npos) {
        // The list popup takes its captions last first: the heading then stands at the top.
        show_list_popup_menu(ref, action, {}, {},
                             split_string_reversed("[" + std::string(row->name) + "];" + contents, ';'),
                             action_choice_first_id);
        return true;
    }
    hooks::object_actions.run_object_action(action, ref, contents);
    return true;
}

// ---------------------------------------------------------------- [SECTION] Shapes

// List position, shape code, name: in the order of the shape list shown to the user.
const shape_list_row shape_[20] = {
    {0, object_shape::bar, "Bar"},
    {1, object_shape::box, "Box"},
    {2, object_shape::circle, "Circle"},
    {3, object_shape::class_box, "Class"},
    {4, object_shape::diamond, "Diamond"},
    {5, object_shape::ellipse, "Ellipse"},
    {6, object_shape::hexagon, "Hexagon"},
    {7, object_shape::icon_tool, "Icon(#)..."},
    {8, object_shape::line, "Line1"},
    {9, object_shape::double_line, "Line2"},
    {10, object_shape::picture, "Picture"},
    {11, object_shape::picture_file, "Picture(file*)"},
    {12, object_shape::first_polygon, "Polygon3"},
    {13, object_shape::first_polygon + 1, "Polygon4"},
    {14, object_shape::first_polygon + 2, "Polygon5"},
    {15, object_shape::first_polygon + 3, "Polygon6"},
    {16, object_shape::first_polygon + 4, "Polygon7"},
    {17, object_shape::last_polygon, "Polygon8"},
    {18, object_shape::square, "Square"},
    {19, object_shape::symbol, "Symbol(angle*)"},
};

std::optional<std::string> shape_display_name(int shape) {
    if (shape > object_shape::last_polygon) return "Icon";
    for (const shape_list_row& s : shape_)
        if (s.code == shape) return s.name;
    return std::nullopt;
}

double get_draw_scale(window_id window) { return get_output_scale(gui::draw_context::for_window(window)); }

}  // namespace mdr

