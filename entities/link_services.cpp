// Link services: the tables of forms, styles and end positions, record fields, defaults,
// middle and label points, label drawing with the label-point cache, and the hit test.
#include "entities/link_services.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "document/entity_codes.h"
#include "document/geometry_records.h"
#include "document/hooks.h"
#include "document/open_document.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/record_bits.h"
#include "document/records.h"
#include "document/save_document.h"
#include "render/toolbox_tools.h"
#include "shell/commands/menu_tags.h"
#include "shell/util/geometry.h"
#include "shell/util/numeric.h"
#include "viewport/drawn_rects.h"
#include "viewport/invalidation.h"
#include "viewport/view_mapping.h"

namespace mdr {

namespace {

// Sums of coordinates are taken in 64 bits and brought back into the int range.
using wide = std::int64_t;


}  // namespace

// ---------------------------------------------------------------- [SECTION] Tables

namespace {

constexpr const char* straight_options[] = {"St"};
constexpr const char* corner_options[] = {"St", "Rnd"};
constexpr const char* curve_options[] = {"1", "2", "3", "4", "5", "6", "7", "8",
                                         "9", "10", "11", "12", "13", "14", "15", "16"};
constexpr const char* arc_options[] = {"arc"};

constexpr int curve_enabled = 13;
constexpr int curve_disabled = 12;

}  // namespace

// index, code, short name, curve state, curve options, menu text ("\xAF": a Windows-1252 macron)
const link_form_row lnkshape_[16] = {
    {0, 0, "Straight", curve_disabled, straight_options, "---  Straight"},
    {1, 8, "Double", curve_disabled, straight_options, "==  Double-line"},
    {2, 12, "Spiral", curve_disabled, straight_options, "~~  Spiral"},
    {3, 13, "Sawtooth", curve_disabled, straight_options, "vv  Sawtooth"},
    {4, 1, "V-H", curve_enabled, corner_options, "|_   Vert-Horz"},
    {5, 2, "H-V", curve_enabled, corner_options, "_|   Horz-Vert"},
    {6, 3, "V-H-V", curve_enabled, corner_options, "|-|   Vert-Horz-Vert"},
    {7, 4, "H-V-H", curve_enabled, corner_options, "_|\xAF Horz-Vert-Horz"},
    {8, 5, "Curve 1", curve_enabled, curve_options, "(    Curve 1"},
    {9, 6, "Curve 2", curve_enabled, curve_options, ")    Curve 2"},
    {10, 11, "Arc", curve_disabled, arc_options, "~    Arc"},
    {11, 7, "Tapered", curve_disabled, straight_options, ">   Tapered"},
    {12, 9, "Slope-Horz", curve_disabled, straight_options, "\\_   Slope-Horz"},
    {13, 10, "Horz-Slope", curve_disabled, straight_options, "_/   Horz-Slope"},
    {14, 14, "Bezier", curve_disabled, straight_options, "^v   Bezier"},
    {15, 15, "Organic", curve_disabled, straight_options, "   Organic"},
};

// index, code (the pen style numbers; there is no code 6), name
const link_code_row style_[8] = {
    {0, 0, "Solid"}, {1, 1, "Dash"},      {2, 2, "Dot"},           {3, 3, "DashDot"},
    {4, 4, "DashDotDot"}, {5, 5, "Invisible"}, {6, 7, "Variable width"}, {7, 8, "Thin"},
};

// index, code, name; index and code agree but for the last row
const link_code_row lnkpos_[17] = {
    {0, 0, "Auto"},        {1, 1, "Center"},    {2, 2, "Left"},     {3, 3, "Top"},     {4, 4, "Right"},
    {5, 5, "Bottom"},      {6, 6, "L-T"},       {7, 7, "R-T"},      {8, 8, "R-B"},     {9, 9, "L-B"},
    {10, 10, "Rectangle"}, {11, 11, "Ellipse"}, {12, 12, "Circle"}, {13, 13, "Diamond"},
    {14, 14, "Line1"},     {15, 15, "T or B"},  {16, 53, "L or R"},
};

// by curvature level 0..15
const double adj_curve1_[16] = {0.08, 0.1,  0.12, 0.15, 0.18, 0.23, 0.3,  0.38,
                                0.48, 0.62, 0.74, 0.89, 0.9,  0.98, 0.99, 0.995};

const link_side_row link_rot_[2] = {{5, -1}, {6, 1}};

const int change_link_[6] = {menu_tag::link_style,      menu_tag::link_curvature,       menu_tag::link_position,
                             menu_tag::link_tilt_label, menu_tag::link_multiline_label, menu_tag::link_arrowheads};

std::optional<double> adj_curve_factor(int level) {
    if (level < 0 || level >= static_cast<int>(std::size(adj_curve1_))) return std::nullopt;
    return adj_curve1_[level];
}

// ---------------------------------------------------------------- [SECTION] Record fields

int get_link_curvature(std::uint32_t bits) {
    return static_cast<int>((bits >> 7 & 1) | (bits >> 13 & 1) << 1 | (bits >> 14 & 1) << 2 | (bits >> 15 & 1) << 3);
}

arrowhead_kinds get_link_end_positions(std::uint32_t bits) {
    return {static_cast<int>((bits & link_bits::tail_style) >> link_bits::tail_style_shift),
            static_cast<int>((bits & link_bits::head_style) >> link_bits::head_style_shift)};
}

std::optional<std::string> get_link_attribute_name(int kind, int code) {
    if (kind == 1) {
        for (const link_form_row& r : lnkshape_)
            if (r.code == code) return r.short_name;
    } else if (kind == 2) {
        for (const link_code_row& r : style_)
            if (r.code == code) return r.name;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- [SECTION] Defaults

namespace {

constexpr int first_colour_radio = 10546;

int saturating_add(int a, int b) { return saturate_int(wide{a} + b); }

}  // namespace

ordered_table<link_defaults_row> link_defaults_;

void reset_link_defaults() {
    link_defaults_.clear();
    link_defaults_.push_back(link_defaults_row{});
}

namespace {
const bool link_defaults_set = (reset_link_defaults(), true);
}  // namespace

link_defaults get_link_defaults() {
    const link_defaults_row d = link_defaults_.empty() ? link_defaults_row{} : link_defaults_[link_defaults_.first()];
    return {d.label,
            {d.tilt, d.multiline, saturating_add(d.colour_radio, -first_colour_radio), d.label_pos,
             hooks::document.current_tool(toolbox_group::link_form), get_para(para::link_line_style), d.tail_kind, d.head_kind,
             get_para(para::link_tail_mode), saturating_add(get_para(para::link_head_mode), 1), d.curvature,
             d.end_code1, d.end_code2, d.no_sequence}};
}

bool set_link_defaults(const std::string& label, const std::vector<int>& list) {
    if (list.size() != link_defaults_count) return false;
    link_defaults_.clear();
    set_current_tool(toolbox_group::link_form, list[4]);
    set_para(para::link_line_style, list[5]);
    set_para(para::link_tail_mode, list[8]);
    set_para(para::link_head_mode, saturating_add(list[9], -1));
    link_defaults_.push_back({label, list[0], list[1], saturating_add(list[2], first_colour_radio), list[3], list[6],
                              list[7], list[10], list[11], list[12], list[13]});
    return true;
}

// ---------------------------------------------------------------- [SECTION] Geometry

namespace {

// Rule 9 of the middle point: the point param × factor of the way from (x2, y2) back
// towards (x1, y1).
real_point point_along(double param, double factor, double x1, double y1, double x2, double y2) {
    return {x2 - (x2 - x1) * param * factor, y2 - (y2 - y1) * param * factor};
}

// The bulge point of a curved Link: param × factor half-chords from the chord's middle C,
// on the perpendicular through C that turns the half chord C -> (x2, y2) by a right angle.
real_point curve_midpoint(double param, double factor, wide x1, wide y1, wide x2, wide y2) {
    const wide cx = (x1 + x2) / 2;
    const wide cy = (y1 + y2) / 2;
    const wide px = cx - y2 + cy;
    const wide py = cy + x2 - cx;
    return point_along(param, factor, static_cast<double>(px), static_cast<double>(py), static_cast<double>(cx),
                       static_cast<double>(cy));
}

// The corner of a Slope-Horz Link: a 45-degree leg from (x1, y1), then horizontal into (x2, y2).
real_point slope_corner(wide x1, wide y1, wide x2, wide y2) {
    const wide s = x2 - x1 >= 0 ? 1 : -1;
    return {static_cast<double>(x1 + s * std::llabs(y2 - y1)), static_cast<double>(y2)};
}

}  // namespace

real_point get_link_midpoint(int form, const link_param& param, double factor, int x1, int y1, int x2, int y2) {
    const wide ax = x1, ay = y1, bx = x2, by = y2;
    switch (form) {
        case 1: return {static_cast<double>(ax), static_cast<double>((ay + by) / 2)};
        case 2: return {static_cast<double>((ax + bx) / 2), static_cast<double>(ay)};
        case 9: return slope_corner(ax, ay, bx, by);
        case 10: return slope_corner(bx, by, ax, ay);
        case 5: return curve_midpoint(param.value, factor, ax, ay, bx, by);
        case 6: return curve_midpoint(param.value, factor, bx, by, ax, ay);
        case 11: return {static_cast<double>((ax + bx) / 2), static_cast<double>((5 * by + ay) / 6)};
        case 14:
        case 15: {
            // t = 1/2 of the cubic whose controls are the ends moved by (G0, G1) and (G2, G3).
            const wide g0 = param.controls[0], g1 = param.controls[1], g2 = param.controls[2], g3 = param.controls[3];
            return {static_cast<double>((4 * (bx + ax + g0 + g2) - g0 - g2) / 8),
                    static_cast<double>((4 * (by + ay + g1 + g3) - g1 - g3) / 8)};
        }
        default: return point_along(param.value, factor, x1, y1, x2, y2);
    }
}

std::optional<std::array<std::int32_t, 4>> read_link_controls(std::uint16_t ref1, std::uint16_t ref2) {
    // The record comes from the file: a short one counts as none.
    const std::optional<control_points> c = stored_control_offsets(link_key(ref1, ref2), attach::link_curve);
    if (!c) return std::nullopt;
    return std::array<std::int32_t, 4>{c->c1x, c->c1y, c->c2x, c->c2y};
}

std::optional<link_param> get_link_curve_offset(int form, std::uint16_t ref1, std::uint16_t ref2, int curvature,
                                                int distance) {
    if (form == 5 || form == 6) {
        const std::optional<double> f = adj_curve_factor(curvature);
        if (!f) return std::nullopt;
        return link_param(round_to_int(distance * *f));
    }
    if (form == 14 || form == 15) {
        link_param p;
        if (std::optional<std::array<std::int32_t, 4>> g = read_link_controls(ref1, ref2)) p.controls = *g;
        return p;
    }
    return link_param(distance / 2);
}

gui::point get_label_position(int label_pos, int mid_x, int mid_y) {
    if (label_pos == 0) return {mid_x, mid_y};
    const wide k = wide{label_pos} - 1;
    const wide a = k % 25;
    const wide b = k / 25;
    return {saturate_int(wide{mid_x} + 25 * a - 312), saturate_int(wide{mid_y} + 312 - 25 * b)};
}

// ---------------------------------------------------------------- [SECTION] Labels

namespace {

constexpr int label_box_half_width = 125;
constexpr int label_box_half_height = 25;
constexpr int hot_point_drop = 60;  // the label's anchor lies this far below its position

// Characters, not bytes: UTF-8 continuation bytes are not counted.
std::size_t character_count(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The lines the label shows: split at line breaks, and when wrapped, at blanks so that each
// line fits width (a word wider than that keeps a line of its own).
std::vector<std::string> label_lines(const gui::draw_context& dc, std::string_view text, bool wrap, int width) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view para = text.substr(start, end - start);
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        if (!wrap) {
            lines.emplace_back(para);
        } else {
            std::string line;
            std::size_t w = 0;
            while (w <= para.size()) {
                std::size_t blank = para.find(' ', w);
                if (blank == std::string_view::npos) blank = para.size();
                const std::string_view word = para.substr(w, blank - w);
                std::string longer = line.empty() ? std::string(word) : line + " " + std::string(word);
                if (!line.empty() && dc.text_extent(longer).width > width) {
                    lines.push_back(std::move(line));
                    line = std::string(word);
                } else {
                    line = std::move(longer);
                }
                w = blank + 1;
            }
            lines.push_back(std::move(line));
        }
        start = end + 1;
    }
    return lines;
}

// A label along a sloping Link: the lines are laid out in the box centred on (cx, cy) as
// upright lines would be (logical Y up, as on the diagram), and each runs from its start
// along the font turned by theta, counter-clockwise. The caller's centre already allows for
// the turn about the start.
void draw_turned_label(gui::draw_context& dc, double theta, int cx, int cy, std::string_view text, bool multiline) {
    const std::vector<std::string> lines = label_lines(dc, text, multiline, 2 * label_box_half_width);
    const int line_h = std::max(dc.text_extent("H").height, 1);
    // The lines hang from the box's lower edge, as upright ones do.
    const wide first_top = wide{cy} - label_box_half_height;
    gui::font f = dc.state().font;
    f.escapement = round_to_int(theta * 572.96);
    dc.set_font(f);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        const wide left = wide{cx} - dc.text_extent(lines[i]).width / 2;
        dc.text_out(saturate_int(left), saturate_int(first_top - static_cast<wide>(i) * line_h), lines[i]);
    }
    f.escapement = 0;
    dc.set_font(f);
}

}  // namespace

void draw_link_label(int tilt, int multiline, gui::draw_context& dc, int lx, int ly, const std::string& text, int x1,
                     int y1, int x2, int y2) {
    if (tilt != 1) {
        // The box (LX - 125, LY - 25, LX + 125, LY + 25) is laid out from its top field, LY - 25,
        // downwards, and a box's bottom alignment holds only for a single-line layout: under Y-up
        // units the lines hang from the box's lower edge, and the hot point 60 units below the
        // label point lies on the text.
        const int top = saturate_int(wide{ly} - label_box_half_height);
        dc.draw_text(saturate_int(wide{lx} - label_box_half_width), top, saturate_int(wide{lx} + label_box_half_width),
                     saturate_int(wide{top} - 2 * label_box_half_height), text,
                     gui::text_flag::no_clip | gui::text_flag::centre | gui::text_flag::no_prefix |
                         (multiline == 1 ? gui::text_flag::word_break : 0));
        return;
    }
    // A vertical Link gets a run of 0.05, which turns its label by nearly 90 degrees.
    const double run = x1 == x2 ? 0.05 : static_cast<double>(x1) - x2;
    const double theta = std::atan((static_cast<double>(y1) - y2) / run);
    const double w = 9.0 * static_cast<double>(character_count(text));
    const int cx = round_to_int(lx + w * (1.0 - std::cos(theta)));
    const int cy = round_to_int(ly + w * std::sin(theta));
    draw_turned_label(dc, theta, cx, cy, text, multiline == 1);
}

void compute_link_label_point(std::uint16_t ref1, std::uint16_t ref2, int form, const std::string& text,
                              int text_length, gui::draw_context& dc, double distance, double factor, int x1, int y1,
                              int x2, int y2, int tilt, int label_pos, std::uint32_t bits, int curvature) {
    const bool on_view = is_view_target(dc);
    if (text_length == 0 && !on_view) return;
    // Only a curvature level without a factor fails here; such a Link has no middle point.
    const std::optional<link_param> param = get_link_curve_offset(form, ref1, ref2, curvature, round_to_int(distance));
    if (!param) return;
    const real_point mid = get_link_midpoint(form, *param, factor, x1, y1, x2, y2);
    label_point_row row{ref1, ref2, form, round_to_int(mid.x), round_to_int(mid.y), 0, 0, curvature,
                        {dc.to_device({x1, y1}), dc.to_device({x2, y2})}};
    gui::point hot = dc.to_device({row.mid_x, row.mid_y});
    if (text_length != 0) {
        const int multiline = (bits & link_bits::multiline_label) != 0 ? 1 : 0;
        const gui::point label = get_label_position(label_pos, row.mid_x, row.mid_y);
        hot = dc.to_device({label.x, saturate_int(wide{label.y} - hot_point_drop)});
        draw_link_label(tilt, multiline, dc, label.x, label.y, text, x1, y1, x2, y2);
    }
    if (!on_view || link_label_points_held()) return;
    row.hot_x = hot.x;
    row.hot_y = hot.y;
    label_pt_.push_front(std::move(row));
}

// ---------------------------------------------------------------- [SECTION] Hit tests

namespace {

bool near_zero(wide a) { return std::llabs(a) < 2; }

bool between(wide x, wide a, wide b) { return std::min(a, b) <= x && x <= std::max(a, b); }

// The per-form test of a Slope-Horz Link: its 45-degree leg from (x1, y1), or its horizontal
// leg from the corner into (x2, y2).
bool on_slope_horz(wide x, wide y, wide x1, wide y1, wide x2, wide y2) {
    const wide s = y1 - y2 >= 0 ? 1 : -1;
    const wide s2 = x2 - x1 >= 0 ? 1 : -1;
    const wide slope_end_y = y1 - s * std::llabs(x2 - x1);
    if (is_on_line(static_cast<int>(x), static_cast<int>(y), static_cast<int>(x1), static_cast<int>(y1),
                   static_cast<int>(x2), saturate_int(slope_end_y)))
        return true;
    return near_zero(y - y2) && between(x, x1 + s2 * std::llabs(y2 - y1), x2);
}

int curve_side(int form) {
    for (const link_side_row& r : link_rot_)
        if (r.form == form) return r.side;
    return 0;
}

}  // namespace

bool hit_test_link(int form, int x, int y, int x1, int y1, int x2, int y2, int curvature) {
    if (form == 5 || form == 6) return hit_test_link_form(form, x, y, x1, y1, x2, y2, curvature);
    if (std::llabs(wide{x2} - x1) < 15 && between(y, y1, y2)) return is_on_line(x, y, x1, y1, x2, y2);
    if (std::llabs(wide{y2} - y1) < 15 && between(x, x1, x2)) return is_on_line(x, y, x1, y1, x2, y2);
    if (between(x, x1, x2) && between(y, y1, y2)) return hit_test_link_form(form, x, y, x1, y1, x2, y2, curvature);
    return false;
}

std::optional<link_arc> link_arc_of(int form, int curvature) {
    if (form != 5 && form != 6) return std::nullopt;
    // Levels come from four bits; anything else is held to 0..15 so the cube stays small.
    const wide free = 16 - std::clamp(curvature, 0, 15);
    return link_arc{static_cast<int>(70 - free * free * free / 64), curve_side(form), 180};
}

bool hit_test_link_form(int form, int x, int y, int x1, int y1, int x2, int y2, int curvature) {
    const wide px = x, py = y, ax = x1, ay = y1, bx = x2, by = y2;
    switch (form) {
        case 2: return near_zero(py - ay) || near_zero(px - bx);
        case 1: return near_zero(py - by) || near_zero(px - ax);
        case 9: return on_slope_horz(px, py, ax, ay, bx, by);
        case 10: return on_slope_horz(px, py, bx, by, ax, ay);
        case 4: {
            const wide xm = (ax + bx) / 2;
            return (between(px, ax, xm) && near_zero(py - ay)) || near_zero(px - xm) ||
                   (between(px, xm, bx) && near_zero(py - by));
        }
        case 3: {
            const wide ym = (ay + by) / 2;
            return (between(py, ay, ym) && near_zero(px - ax)) || near_zero(py - ym) ||
                   (between(py, ym, by) && near_zero(px - bx));
        }
        case 5:
        case 6: {
            const link_arc a = *link_arc_of(form, curvature);
            return is_near_arc(x, y, x1, y1, x2, y2, a.curve, a.side, a.tolerance);
        }
        case 11: {
            // The quarter ellipse centred on (x2, y1) through both ends; with a shared X or Y
            // it has no extent and nothing is on it.
            if (ax == bx || ay == by) return false;
            const double u = static_cast<double>(px - bx) / static_cast<double>(ax - bx);
            const double v = static_cast<double>(py - ay) / static_cast<double>(by - ay);
            const double r = u * u + v * v;
            return 0.98 < r && r < 1.02;
        }
        default: return is_on_line(x, y, x1, y1, x2, y2);
    }
}

}  // namespace mdr
