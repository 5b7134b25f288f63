// Shape and Point painting for one level.
#include "view/shape_painter.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "document/geometry_records.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "entities/shape_services.h"
#include "render/primitives.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/state/state_tables.h"
#include "view/link_culling.h"
#include "view/painter.h"
#include "viewport/palette.h"
#include "viewport/view_mapping.h"

namespace mdr {

namespace {

// Paints one level's Shapes and Points into a draw context. draw_shapes runs draw_one for each
// Shape it takes: colour mask, pen and brush, geometry, the Shape, then its marks. It takes the
// Shapes from a learnt list or by walking the table, and that walk can also record where each
// Shape drew, for later culled passes. draw_points goes through the Points table in three passes,
// by kind. Pen and brush are shared state on the context, so each step sets what it needs.
bool masked(std::uint32_t mask, int colour) { return colour < 32 && (mask >> colour & 1u) != 0; }

gui::pen shape_pen(const shape_row& s, gui::colour global_line, gui::colour fill) {
    // Dotted counts 2 and dashed 1, so both flags together give 3 and neither gives 0; the sum is
    // cast to pen_style, whose order must match.
    const int line_style = 2 * ((s.style & shape_style::dotted) != 0) + ((s.style & shape_style::dashed) != 0);
    return {(s.style & shape_style::thick) ? 8 : 0, static_cast<gui::pen_style>(line_style),
            (s.style & shape_style::global_line) ? global_line : fill};
}

// Pattern (style div 256) + 1; a pattern no brush has, from a damaged file, draws hollow.
gui::brush shape_brush(const shape_row& s, gui::colour fill) {
    // Style 0 to 255 gives pattern 1 and 512 gives 3; from 2048 on the result is 9 or more, which
    // must not reach the cast below.
    const std::int32_t pattern = s.style / 256 + 1;
    if (pattern < 1 || pattern > 8) return {gui::brush_style::hollow, fill};
    return {static_cast<gui::brush_style>(pattern), fill};
}

// The marks of a marked Shape: its control points with their guide lines, its polygon
// corners, then its end squares or its eight resize handles.
void draw_shape_marks(gui::draw_context& dc, const shape_row& s, const shape_geometry& g) {
    const rect r{s.left, s.top, s.right, s.bottom};
    // Four numbers are two x, y pairs: the first is tied to left/top, the second to right/bottom.
    // With any other count no guide line is drawn.
    if (g.control.size() == 4) {
        draw_point_circle(dc, g.control[0], g.control[1]);
        draw_point_circle(dc, g.control[2], g.control[3]);
        // This dotted pen is not put back here; draw_one sets a pen of its own before the next
        // Shape.
        dc.set_pen({0, gui::pen_style::dot, gui::black});
        dc.line({s.left, s.top}, {g.control[0], g.control[1]});
        dc.line({s.right, s.bottom}, {g.control[2], g.control[3]});
    }
    if (s.kind == 26 || s.kind == 27)
        for (const gui::point& p : g.corners) draw_handle_square(dc, p.x, p.y);
    // Kind 0 gets no squares or handles, but its control points are already drawn by now.
    if (s.kind == 0) return;
    if (is_line_shape(s.kind)) {
        draw_handle_square(dc, s.left, s.top);
        draw_handle_square(dc, s.right, s.bottom);
        if (s.kind == 9) {
            // The sum is taken in 64 bits: two ends at 2,000,000,000 would overflow an int, while
            // their middle fits again.
            const auto mid = [](std::int32_t a, std::int32_t b) {
                return static_cast<int>((std::int64_t{a} + b) / 2);
            };
            draw_point_circle(dc, mid(s.left, s.right), mid(s.top, s.bottom));
        }
        return;
    }
    draw_resize_handles(dc, r);
}

// A Point's coordinate moved by d, kept in the int range (Points come from the file).
int step(std::int32_t v, int d) {
    const std::int64_t w = std::int64_t{v} + d;
    return static_cast<int>(std::clamp<std::int64_t>(w, INT32_MIN, INT32_MAX));
}

// The marker of a Point of kind 2 to 8 or 11; false for a kind that has none.
bool draw_point_marker(gui::draw_context& dc, const point_row& p) {
    const int x = p.x, y = p.y;
    // The marker's box reaches 10 units to each side of the Point; near the int limits step clamps
    // it, so it shrinks instead of wrapping round.
    const int x0 = step(x, -10), x1 = step(x, 10), y0 = step(y, -10), y1 = step(y, 10);
    switch (p.kind) {
    case 2:
        draw_cross(dc, x, y, 10);
        return true;
    case 3:
        dc.line({x0, y1}, {x1, y0});
        dc.line({x1, y1}, {x0, y0});
        return true;
    case 4:
        dc.ellipse(x0, y1, x1, y0);
        return true;
    case 5:
    case 11: {
        // The first corner is repeated because a polyline does not close itself.
        const gui::point square[] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}, {x0, y1}};
        dc.polyline(square);
        return true;
    }
    case 6: {
        // The tip is the Point itself, so this marker fills only the y0 half of the box.
        const gui::point triangle[] = {{x0, y0}, {x, y}, {x1, y0}, {x0, y0}};
        dc.polyline(triangle);
        return true;
    }
    case 8: {
        // The caller's hollow brush is put back after the filled circle; otherwise later circles
        // of kind 4 would be filled too.
        const gui::brush kept = dc.state().brush;
        dc.set_brush({gui::brush_style::solid, static_cast<gui::colour>(p.colour)});
        dc.ellipse(x0, y1, x1, y0);
        dc.set_brush(kept);
        return true;
    }
    // Kind 7 ends here as well: draw_points has set its pixel already, and false keeps coordinates
    // away from it.
    default:
        return false;
    }
}

// "X Y" with the left end of its baseline at (x + 4, y + 3).
void draw_point_coordinates(gui::draw_context& dc, const point_row& p) {
    const std::string text = std::to_string(p.x) + " " + std::to_string(p.y);
    // Four fifths of the digit's height stands for the ascent, rounded down: a height of 16 gives
    // 12, so the text is placed at y + 15.
    const int ascent = dc.text_extent("0").height * 4 / 5;
    dc.set_text_colour(static_cast<gui::colour>(p.colour));
    dc.text_out(step(p.x, 4), step(p.y, 3 + ascent), text);
}

}  // namespace

void draw_shapes(gui::draw_context& dc, int level) {
    if (is_menu_checked(menu_tag::hide_shapes)) return;
    dc.set_background(gui::background_mode::transparent, dc.state().background_colour);
    const gui::colour global_line = get_palette_color(get_para(para::shape_line_colour));
    const auto mask = static_cast<std::uint32_t>(get_para(para::hidden_shape_colours));
    const bool on_view = is_view_target(dc);
    auto draw_one = [&](const shape_row& s) {
        // The low byte of curve_fill is the fill's palette index and the rest goes to the
        // geometry: 0x0203 is fill 3 with 2 passed on.
        const int fill_index = s.curve_fill & 0xFF;
        // Bit n of the mask hides fill index n, so 0x20 hides index 5; indexes 32 to 255 cannot be
        // hidden.
        if (masked(mask, fill_index)) return;
        const gui::colour fill = get_palette_color(fill_index);
        dc.set_pen(shape_pen(s, global_line, fill));
        dc.set_brush(shape_brush(s, fill));
        const rect r{s.left, s.top, s.right, s.bottom};
        const shape_geometry g = get_shape_geometry(s.kind, s.ref, r, s.curve_fill >> 8);
        draw_shape(s.kind, dc, (s.style & shape_style::rotated) ? 1 : 0, g, r);
        // Marks come after the Shape so that they lie on top, and inside draw_one so that a learnt
        // reach covers them too.
        if (on_view && marked_shape_.find(by_key, s.ref) != nullptr) draw_shape_marks(dc, s, g);
    };
    // A culled pass draws the Shapes whose drawing met the area to paint when it was learnt;
    // a polygon's corners that its first paint wrote are there since.
    if (const std::vector<learnt_link>* learnt = culled_pass(dc, level, shapes_pass)) {
        const gui::draw_context::device_area area = culled_pass_area(dc);
        // The key is the table handle that the walk below gave to learn_link, hence the cast back.
        for (const learnt_link& l : *learnt)
            if (meets(l, area)) draw_one(s_[static_cast<decltype(s_)::handle>(l.key)]);
        end_culled_pass(dc, level, shapes_pass);
        return;
    }
    const bool learning = learning_links();
    for (auto h = s_.first(); h != s_.npos; h = s_.next(h)) {
        const shape_row& s = s_[h];
        if (s.level != level) continue;
        // The reach must enclose the whole of draw_one. A Shape with an empty reach is not learnt,
        // so culled passes leave it out.
        if (learning) dc.begin_reach();
        draw_one(s);
        if (!learning) continue;
        const gui::draw_context::device_area reach = dc.end_reach();
        if (!reach.empty()) learn_link(h, reach, dc);
    }
    if (learning) end_learnt_pass(dc, level, shapes_pass);
}

void draw_points(gui::draw_context& dc, int level) {
    // Set before the early return, so the hollow brush is left selected even when no Point is
    // drawn.
    dc.set_brush({gui::brush_style::hollow, dc.state().brush.col});
    if (is_overview_target(dc) || xy_.empty() || is_menu_checked(menu_tag::hide_points)) return;
    for (const point_row& p : xy_) {
        if (p.level != level || p.kind != 1) continue;
        // A Point of kind 1 is a block of 3 by 3 pixels with the Point at its low corner: x = 10
        // sets 10, 11 and 12.
        for (int dx = 0; dx < 3; ++dx)
            for (int dy = 0; dy < 3; ++dy)
                dc.set_pixel({step(p.x, dx), step(p.y, dy)}, static_cast<gui::colour>(p.colour));
    }
    for (const point_row& p : xy_)
        if (p.level == level && p.kind == 7) dc.set_pixel({p.x, p.y}, static_cast<gui::colour>(p.colour));
    const bool show_coords = get_para(para::show_coordinates) == 1;
    for (const point_row& p : xy_) {
        if (p.level != level || p.kind == 1) continue;
        dc.set_pen({0, gui::pen_style::solid, static_cast<gui::colour>(p.colour)});
        // The marker call must stand first: with the operands swapped, markers would vanish
        // whenever coordinates are off.
        if (draw_point_marker(dc, p) && show_coords) draw_point_coordinates(dc, p);
    }
}

}  // namespace mdr
