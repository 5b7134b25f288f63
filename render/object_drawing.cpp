// One Object drawn by its shape code: body, lit edges and label, then its rectangle recorded
// for the hit tests. Icon and picture bodies are drawn by render/object_pictures.
//
// [SECTION] Helpers   [SECTION] Bodies   [SECTION] Symbols   [SECTION] Dispatch
#include "render/object_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <span>

#include "document/derived.h"
#include "document/entities.h"
#include "document/object_shapes.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "document/slot_fonts.h"
#include "platform/error.h"
#include "render/labels.h"
#include "render/object_rects.h"
#include "render/primitives.h"
#include "shell/util/numeric.h"
#include "shell/util/strings.h"
#include "viewport/palette.h"

namespace mdr {

namespace {

// ---------------------------------------------------------------- [SECTION] Helpers

using i64 = std::int64_t;

// Shape codes with a rule of their own (icons are every code above 200).
constexpr int last_non_icon_shape = 200;
constexpr int fallback_icon = 208;        // what a picture file that cannot be drawn shows

constexpr gui::pen black_pen{1, gui::pen_style::solid, gui::black};

// Geometry is computed in 64 bits and every coordinate kept within ±10^8 (far beyond any
// drawing), so that sizes and places near the int range cannot overflow here or in the sums
// that the label, edge and shadow helpers make of them.
constexpr i64 coord_limit = 100'000'000;

int coord(i64 v) { return static_cast<int>(std::clamp(v, -coord_limit, coord_limit)); }
int coord(double v) { return coord(static_cast<i64>(round_to_int(v))); }
rect box(i64 l, i64 t, i64 r, i64 b) { return {coord(l), coord(t), coord(r), coord(b)}; }
gui::point pt(i64 x, i64 y) { return {coord(x), coord(y)}; }

void rectangle(gui::draw_context& dc, const rect& r) { dc.rectangle(r.left, r.top, r.right, r.bottom); }

gui::pen solid_pen(int width, gui::colour c) { return {width, gui::pen_style::solid, c}; }

// What every rule reads of the Object, in 64 bits.
struct object_geometry {
    gui::draw_context& dc;
    const object_draw_args& a;
    i64 x = a.x;
    i64 y = a.y;
    i64 s = i64{a.size} - 5;
    i64 h = a.font_h;
    i64 w = a.text_w;
    int alt = a.alt_shape != 0 ? 1 : 0;

    void record(const rect& r, int slide_vertical, int slide_horizontal, int mark) const {
        record_object_rect(dc, a.ref, mark, a.level, r, slide_vertical, slide_horizontal, a.shadow);
    }
    void record(const rect& r, int slide_vertical, int slide_horizontal) const {
        record(r, slide_vertical, slide_horizontal, a.mark);
    }
    void label(int mode, const rect& r) const { label(mode, r, a.text_w, a.font_h); }
    void label(int mode, const rect& r, i64 text_w, i64 font_h) const {
        draw_id_text(dc, mode, r, coord(text_w), coord(font_h), a.place, a.text);
    }
    void rotated_label() const {
        draw_rotated_label(dc, coord(x), coord(y), coord(w), coord(h), a.place, a.text);
    }
    gui::colour object_colour() const { return get_palette_color(a.colour_index); }
};

// The Object's Ref as the document keys it; none outside 1..65535.
std::optional<std::uint16_t> object_ref(std::int32_t ref) {
    if (ref < 1 || ref > 0xFFFF) return std::nullopt;
    return static_cast<std::uint16_t>(ref);
}

// ---------------------------------------------------------------- [SECTION] Bodies

// Size 0: no body, a 30 x 30 hit square and the label below it.
void draw_no_body(const object_geometry& g) {
    g.record(box(g.x - 15, g.y + 15, g.x + 15, g.y - 15), 0, 0);
    g.label(1, box(g.x - 15, g.y - 15, g.x + 15, g.y - 15 - 2 * g.h));
}

// A box with its back face drawn up and right in the Object's colour.
void draw_box(const object_geometry& g) {
    const i64 half = 3 * g.s / 2 + g.h;
    const i64 l = g.x - g.w / 2 - 15;
    const i64 r = l + g.w + 30;
    const i64 t = g.y + half;
    const i64 b = g.y - half;
    const i64 d = get_box_depth(g.alt, g.a.extension);
    g.dc.set_pen(solid_pen(3, g.object_colour()));
    const std::array<gui::point, 5> back{pt(l, t), pt(l + d, t + d), pt(r + d, t + d), pt(r + d, b + d), pt(r, b)};
    g.dc.polyline(back);
    g.dc.line(pt(r + d, t + d), pt(r, t));
    // Top and bottom exchanged: the Box's horizontal lit edge falls on the other side.
    const rect flipped = box(l, b, r, t);
    draw_object_box(g.dc, 0, flipped);
    draw_rect_highlight(g.dc, g.a.highlight, flipped, g.a.shadow);
    const rect body = box(l, t, r, b);
    g.record(body, 0, 1);
    g.label(0, body);
}

// Height over width of a Class box from the Object's geometry field: 1 when it is 0, and
// also when its bytes 3 and 1 are equal (no ratio); kept to 0.05..20 so the box stays sane.
double class_aspect(std::uint32_t geometry) {
    if (geometry == 0) return 1.0;
    const int a = static_cast<int>(geometry >> 16);
    const int c = static_cast<int>(geometry & 0xFFFF);
    const int den = a / 256 - c / 256;
    if (den == 0) return 1.0;
    const double q = static_cast<double>(a % 256 - c % 256) / den;
    return std::clamp(q, 0.05, 20.0);
}

// A class box: a title band with the label over a white body holding the plain contents.
void draw_class(const object_geometry& g) {
    const std::optional<std::uint16_t> ref = object_ref(g.a.ref);
    const std::optional<object_row> obj = ref ? get_object(*ref) : std::nullopt;
    const double q = class_aspect(obj ? obj->geometry : 0);
    const i64 half = i64{g.a.size} * 5 + 45;
    const i64 l = g.x - half;
    const i64 r = g.x + half;
    const i64 t = g.y + half;
    const i64 b = round_to_int(static_cast<double>(t) - 2.0 * static_cast<double>(half) * q);
    const i64 tb = t - 2 * g.h;
    const gui::brush white_brush{gui::brush_style::solid, gui::white};
    g.dc.set_pen(black_pen);
    if (g.alt == 0) {
        rectangle(g.dc, box(l, t, r, tb - 1));
        g.dc.set_brush(white_brush);
        rectangle(g.dc, box(l, tb, r, b));
        draw_rect_highlight(g.dc, g.a.highlight, box(l, t, r, b), g.a.shadow);
    } else {
        const gui::brush before = g.dc.state().brush;
        g.dc.set_brush(white_brush);
        const int corner = coord(2 * g.h);
        g.dc.round_rect(coord(l), coord(t), coord(r), coord(b), corner, corner);
        g.dc.set_brush(before);
        const i64 h = g.h;
        const std::array<gui::point, 9> title{pt(l, tb),         pt(l, t - h),         pt(l + h / 3, t - h / 3),
                                              pt(l + h, t),      pt(r - h, t),         pt(r - h / 3, t - h / 3),
                                              pt(r, t - h),      pt(r, tb),            pt(l, tb)};
        g.dc.polygon(title);
    }
    g.label(0, box(l, t, r, tb));
    g.record(box(l, t, r, b), 1, 1);

    g.dc.set_text_colour(gui::black);
    const gui::font before = g.dc.state().font;
    g.dc.set_font(slot_font(drop_text_font_slot, 4));
    const std::string contents = ref ? get_plain_text(*ref).value_or(std::string{}) : std::string{};
    g.dc.draw_text(coord(l + 20), coord(tb - 20), coord(r - 20), coord(b + 20), contents,
                   gui::text_flag::left | gui::text_flag::word_break | gui::text_flag::no_prefix |
                       gui::text_flag::expand_tabs);
    g.dc.set_font(before);
}

// An icon (or a picture shown as one); with alt_column the label stands in a column of
// parameter 227 x 5 units right of the square, else below it.
void draw_icon(const object_geometry& g, int icon, bool alt_column) {
    const rect sq = draw_icon_body(g.dc, icon, g.a.size, g.a.x, g.a.y, g.a.colour_index, g.a.highlight, g.a.shadow);
    const i64 l = sq.left;
    const i64 t = sq.top;
    const i64 r = sq.right;
    const i64 b = sq.bottom;
    if (alt_column) {
        const i64 c = 5 * i64{get_para(para::icon_label_width)};
        g.record(box(l - 25, t + 15, r + 50 + c, b - 15), 1, 1);
        draw_icon_overlay(g.dc, icon, sq, g.a.extension, g.a.ref);
        g.label(1, box(r + 50, t - 15, r + 50 + c, b - 15), c, g.h);
    } else {
        g.record(box(l - 25, t + 15, r + 25, b - 65), 1, 1);
        draw_icon_overlay(g.dc, icon, sq, g.a.extension, g.a.ref);
        g.label(1, box(l - 25, b, r + 25, b - 65));
    }
}

// Ellipse (rotated: standing upright) and Circle; alt draws the shaded ball.
void draw_ellipse_body(const object_geometry& g, const rect& r, int highlight_alt) {
    g.dc.set_pen(black_pen);
    draw_object_ellipse(g.dc, g.alt, r);
    g.dc.set_pen(solid_pen(1, g.a.highlight));
    draw_ellipse_highlight(highlight_alt, g.a.highlight, g.a.shadow, g.dc, r, coord(g.x), coord(g.y));
}

void draw_ellipse(const object_geometry& g) {
    const i64 a = i64{g.a.size} * 5 + 105;
    const i64 b = a / 2;
    if (g.a.rotate == 0) {
        const rect r = box(g.x - a, g.y + b, g.x + a, g.y - b);
        draw_ellipse_body(g, r, g.alt);
        g.record(r, 0, 1);
        g.label(1, r);
    } else {
        const rect r = box(g.x - b, g.y + a, g.x + b, g.y - a);
        draw_ellipse_body(g, r, g.alt);
        g.record(r, 0, 1);
        g.rotated_label();
    }
}

void draw_circle(const object_geometry& g) {
    const i64 r = i64{g.a.size} * 5 + 40;
    const rect body = box(g.x - r, g.y + r, g.x + r, g.y - r);
    draw_ellipse_body(g, body, 0);
    g.record(body, 1, 1);
    g.label(1, body);
}

// A bar as wide as its label, or with alt_width (parameter 97 x 5) of fixed width.
void draw_bar(const object_geometry& g, i64 alt_width) {
    const rect body = [&] {
        if (alt_width > 0) {
            const i64 half = 3 * g.s / 2 + g.h;
            const i64 l = g.x - alt_width / 2;
            return box(l, g.y + half, l + alt_width, g.y - half);
        }
        const i64 half = g.s / 2 + g.h + g.s;
        return box(g.x - g.w / 2 - 15, g.y + half, g.x - g.w / 2 + g.w + 15, g.y - half);
    }();
    g.dc.set_pen(black_pen);
    draw_object_box(g.dc, 0, body);
    draw_rect_highlight(g.dc, g.a.highlight, body, g.a.shadow);
    if (alt_width > 0) {
        g.record(body, 1, 1);
        g.label(1, body, alt_width, g.h);
    } else {
        g.record(body, 0, 1);
        g.label(0, body);
    }
}

void draw_square(const object_geometry& g) {
    const i64 a = i64{g.a.size} * 5 + 45;
    const rect body = box(g.x - a, g.y + a, g.x + a, g.y - a);
    g.dc.set_pen(black_pen);
    if (g.alt == 0) {
        draw_object_box(g.dc, 0, body);
        draw_rect_highlight(g.dc, g.a.highlight, body, g.a.shadow);
    } else {
        const int corner = coord((i64{body.top} - body.bottom) / 3);
        g.dc.round_rect(body.left, body.top, body.right, body.bottom, corner, corner);
    }
    g.label(1, body);
    g.record(body, 1, 1);
}

// Diamond, upright when rotated; alt draws a parallelogram leaning right (left when rotated).
void draw_diamond(const object_geometry& g) {
    const i64 a = i64{g.a.size} * 5 + 125;
    const i64 b = a / 2;
    g.dc.set_pen(black_pen);
    if (g.alt == 1) {
        const i64 t = g.y + b;
        const i64 bot = g.y - b;
        const std::array<gui::point, 4> corners =
            g.a.rotate == 0
                ? std::array<gui::point, 4>{pt(g.x - a + b, t), pt(g.x + a, t), pt(g.x + a - b, bot), pt(g.x - a, bot)}
                : std::array<gui::point, 4>{pt(g.x - a, t), pt(g.x + a - b, t), pt(g.x + a, bot), pt(g.x - a + b, bot)};
        g.dc.polygon(corners);
        const rect r = box(g.x - a, t, g.x + a, bot);
        g.label(1, r);
        g.record(r, 0, 0);
        return;
    }
    const i64 half_w = g.a.rotate == 0 ? a : b;
    const i64 half_h = g.a.rotate == 0 ? b : a;
    const std::array<gui::point, 4> corners{pt(g.x, g.y + half_h), pt(g.x + half_w, g.y), pt(g.x, g.y - half_h),
                                            pt(g.x - half_w, g.y)};
    g.dc.polygon(corners);
    draw_diamond_highlight(g.a.highlight, g.a.shadow, g.dc, corners);
    const rect r = box(g.x - half_w, g.y + half_h, g.x + half_w, g.y - half_h);
    if (g.a.rotate == 0) {
        g.label(1, r);
        g.record(r, 0, 0);
    } else {
        g.record(r, 0, 0);
        g.rotated_label();
    }
}

// A hexagon with pointed ends h wide, or with alt a capsule of the same extent.
void draw_hexagon(const object_geometry& g) {
    const i64 half = g.s / 2 + g.h + g.s;
    const i64 l = g.x - g.w / 2 - 15;
    const i64 r = g.x - g.w / 2 + g.w + 15;
    const i64 t = g.y + half;
    const i64 b = g.y - half;
    const rect outer = box(l - g.h, t, r + g.h, b);
    g.dc.set_pen(black_pen);
    if (g.alt == 0) {
        const std::array<gui::point, 6> corners{pt(l - g.h, g.y), pt(l, t), pt(r, t), pt(r + g.h, g.y), pt(r, b), pt(l, b)};
        g.dc.polygon(corners);
        draw_hexagon_highlight(g.a.highlight, g.a.shadow, g.dc, corners);
    } else {
        draw_ellipse_or_capsule(g.dc, 1, outer);
    }
    g.record(outer, 0, 1);
    g.label(0, outer);
}

// Line1 underlines the label in the Object's colour, Line2 draws lines above and below it.
void draw_underline(const object_geometry& g, bool double_line) {
    const gui::pen saved = g.dc.state().pen;
    const i64 half = 3 * g.s / 2 + g.h;
    const i64 l = g.x - g.w / 2 - 10;
    const i64 r = g.x + g.w / 2 + 10;
    const i64 t = g.y + half;
    const i64 b = g.y - half;
    const gui::colour colour = g.object_colour();
    g.dc.set_text_colour(colour);
    const rect body = box(l, t, r, b);
    g.label(0, body);
    g.dc.set_pen(solid_pen(double_line ? 12 : 10, colour));
    g.dc.line(pt(r, b), pt(l, b));
    if (double_line) g.dc.line(pt(r, t), pt(l, t));
    g.record(body, 0, double_line ? 0 : 1);
    g.dc.set_pen(saved);
}

// Polygon3 .. Polygon8 with vertex 0 straight above the centre.
void draw_regular_polygon(const object_geometry& g, int n) {
    const i64 r = i64{g.a.size} * 5 + 45;
    const double rr = static_cast<double>(r);
    const double u = 6.28319 / n;
    std::array<gui::point, 8> vertices{};
    for (int i = 0; i < n; ++i)
        vertices[i] = {coord(static_cast<double>(g.x) - std::sin(i * u) * rr),
                       coord(static_cast<double>(g.y) + std::cos(i * u) * rr)};
    i64 half_w = r;
    i64 depth = r;
    if (n == 3) {
        half_w = round_to_int(0.866 * rr);
        depth = r / 2;
    } else if (n == 5) {
        half_w = round_to_int(0.951 * rr);
        depth = round_to_int(0.809 * rr);
    } else if (n == 6) {
        half_w = round_to_int(0.866 * rr);
    }
    g.dc.set_pen(black_pen);
    g.dc.polygon(std::span<const gui::point>(vertices.data(), static_cast<std::size_t>(n)));
    if (n >= 2) {
        g.dc.set_pen(solid_pen(1, g.a.highlight));
        g.dc.line(vertices[0], vertices[1]);
    }
    const rect r_box = box(g.x - half_w, g.y + r, g.x + half_w, g.y - depth);
    g.label(1, r_box);
    g.record(r_box, 1, 1);
}

// ---------------------------------------------------------------- [SECTION] Symbols

// The current font enlarged for the Symbol's size and turned by escapement tenths of a
// degree; returns the font it replaced.
gui::font set_symbol_font(gui::draw_context& dc, int size, int escapement) {
    const gui::font old = dc.state().font;
    gui::font big = old;
    const i64 h0 = -std::abs(i64{old.height == 0 ? 12 : old.height});
    big.height = coord(std::min<i64>(h0 - (i64{size} - 15) * 4, -38));
    big.escapement = escapement;
    dc.set_font(big);
    return old;
}

void restore_symbol_font(gui::draw_context& dc, gui::font old) {
    old.escapement = 0;
    dc.set_font(old);
}

// 1 when logical Y grows upward on the target (the view's mapping), -1 when downward.
int logical_y_up(const gui::draw_context& dc) {
    const gui::draw_state st = dc.state();
    if (st.map != gui::map_mode::anisotropic) return -1;
    return (st.maps.viewport_extent.y < 0) != (st.maps.window_extent.y < 0) ? 1 : -1;
}

// Drop shadow (white on the first four palette colours, else black), then the text.
template <class Draw>
void draw_with_drop_shadow(const object_geometry& g, Draw&& draw_at) {
    const gui::colour colour = g.object_colour();
    if (g.a.highlight == gui::white) {
        g.dc.set_text_colour(g.a.colour_index >= 0 && g.a.colour_index <= 3 ? gui::white : gui::black);
        draw_at(g.h / 5, -(g.h / 5));
        g.dc.set_text_colour(colour);
    }
    draw_at(0, 0);
}

// Alternative Symbol: a fixed width of parameter 225 x 5 with the text wrapped in it.
void draw_symbol_column(const object_geometry& g, i64 width) {
    const gui::font old = set_symbol_font(g.dc, g.a.size, 0);
    const i64 tw = g.dc.text_extent(g.a.text).width;
    const i64 h2 = g.w != 0 ? mul_div(g.a.font_h, coord(tw), g.a.text_w) : g.h;
    const i64 l = g.x - width / 2;
    const i64 r = l + width;
    const i64 v = (i64{g.a.size} * 3 - 15) / 2 + g.h;
    const i64 t = g.y + v;
    const i64 b = g.y - v;
    g.label(1, box(l, t, r, b), tw, h2);
    const i64 lines = mul_div(coord(tw), coord(i64{g.a.size} / 25 + 11), coord(width)) / 10;
    g.record(box(l, t, r, b - lines * 2 * h2), 0, 1);
    restore_symbol_font(g.dc, old);
}

// Symbol without an angle: the text centred on the Object.
void draw_symbol_level(const object_geometry& g) {
    const gui::font old = set_symbol_font(g.dc, g.a.size, 0);
    const i64 tw = g.dc.text_extent(g.a.text).width;
    const i64 h2 = g.w != 0 ? g.h * tw / g.w : g.h;
    const i64 l = g.x - (tw + 20) / 2;
    const i64 r = l + tw + 20;
    const i64 t = g.y + h2;
    const i64 b = g.y - h2 - 10;
    draw_with_drop_shadow(g, [&](i64 dx, i64 dy) { g.label(0, box(l + dx, t + dy, r + dx, b + dy), 0, 0); });
    g.record(box(l, t, r, b), 0, 1, g.a.mark + 10);
    restore_symbol_font(g.dc, old);
}

// Symbol at an angle: the text runs from the Object's centre, or, turned upright, from its
// far end back to the centre.
void draw_symbol_at_angle(const object_geometry& g, int angle) {
    const symbol_angle turned = normalize_symbol_angle(angle);
    const gui::font old = set_symbol_font(g.dc, g.a.size, turned.angle % 360 * 10);
    double tw = g.dc.text_extent(g.a.text).width;
    if (turned.flipped != 0) tw = -tw;
    const double rad = turned.angle * 0.01745329;
    // The far end lies where the platform's turned text runs, whichever way the mapping
    // points Y, so the recorded rectangle covers the text.
    const i64 x2 = coord(std::cos(rad) * tw + static_cast<double>(g.x));
    const i64 y2 = coord(static_cast<double>(g.y) + logical_y_up(g.dc) * std::sin(rad) * tw);
    const i64 sx = turned.flipped != 0 ? x2 : g.x;
    const i64 sy = turned.flipped != 0 ? y2 : g.y;
    draw_with_drop_shadow(g, [&](i64 dx, i64 dy) { g.dc.text_out(coord(sx + dx), coord(sy + dy), g.a.text); });
    g.record(box(std::min(g.x, x2) - 20, std::max(g.y, y2) + 20, std::max(g.x, x2) + 20, std::min(g.y, y2) - 20), 0,
             1, g.a.mark + 10);
    restore_symbol_font(g.dc, old);
}

void draw_symbol(const object_geometry& g) {
    g.dc.set_text_colour(g.object_colour());
    const i64 column = 5 * i64{get_para(para::symbol_width)};
    if (g.alt == 1 && column > 0) {
        draw_symbol_column(g, std::min(column, coord_limit));
    } else if (g.a.extension == "0") {
        draw_symbol_level(g);
    } else if (const std::optional<int> angle = parse_int(g.a.extension)) {
        draw_symbol_at_angle(g, *angle);
    }
}

// ---------------------------------------------------------------- [SECTION] Dispatch

void draw_by_shape(const object_geometry& g, int shape) {
    if (g.a.size == 0) return draw_no_body(g);
    if (shape > last_non_icon_shape) return draw_icon(g, shape, g.alt == 1 && get_para(para::icon_label_width) > 0);
    switch (shape) {
        case object_shape::box:
            return draw_box(g);
        case object_shape::class_box:
            return draw_class(g);
        case object_shape::ellipse:
            return draw_ellipse(g);
        case object_shape::bar: {
            const i64 width = 5 * i64{get_para(para::bar_width)};
            return draw_bar(g, g.alt == 1 && width > 0 ? std::min(width, coord_limit) : 0);
        }
        case object_shape::circle:
            return draw_circle(g);
        // A picture file that no rule can draw shows its fallback icon.
        case object_shape::picture_file:
            if (!draw_picture_object(g.dc, g.a)) draw_by_shape(g, fallback_icon);
            return;
        case object_shape::picture:
            (void)draw_picture_object(g.dc, g.a);
            return;
        case object_shape::square:
            return draw_square(g);
        case object_shape::diamond:
            return draw_diamond(g);
        case object_shape::hexagon:
            return draw_hexagon(g);
        case object_shape::symbol:
            return draw_symbol(g);
        case object_shape::line:
            return draw_underline(g, false);
        case object_shape::double_line:
            return draw_underline(g, true);
        default:
            break;
    }
    if (shape >= object_shape::first_polygon && shape <= object_shape::last_polygon)
        draw_regular_polygon(g, shape - 180);
}

}  // namespace

void draw_object_shape(gui::draw_context& dc, const object_draw_args& a) {
    const object_geometry g{dc, a};
    draw_by_shape(g, a.shape);
}

int get_box_depth(int alt_shape, std::string_view contents) {
    if (alt_shape == 1) {
        const int depth = get_para(para::box_depth);
        if (depth > 0) return depth;
    }
    const auto n = static_cast<i64>(contents.size());
    if (n == 0) return 0;
    if (n < 480) return static_cast<int>(n / 16);
    if (n < 992) return static_cast<int>((n - 480) / 64 + 30);
    return static_cast<int>(std::min<i64>((n - 1024) / 1024 + 110, coord_limit));
}

symbol_angle normalize_symbol_angle(int angle) {
    if (angle < 90 || angle > 270) return {angle, 0};
    if (angle < 180) return {angle + 180, 1};
    return {angle - 180, 1};
}

}  // namespace mdr
