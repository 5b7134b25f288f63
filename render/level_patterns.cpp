// Level overlay patterns: the pattern table and the figure of each code, in logical units
// around the document origin.
#include "render/level_patterns.h"

#include <random>

#include "document/para_codes.h"
#include "document/params.h"
#include "render/world_map.h"
#include "viewport/palette.h"

namespace mdr {

// Index (list position) | Code (per level) | Name | Brush of the figures, in the list's order.
const grid1_row grid1_[11] = {
    {0, 0, "None", gui::brush_style::hollow},
    {1, 7, "Tunnel", gui::brush_style::hollow},
    {2, 1, "Ellipses", gui::brush_style::hollow},
    {3, 14, "Circles", gui::brush_style::hollow},
    {4, 2, "Rectangles", gui::brush_style::hollow},
    {5, 3, "Single Cross", gui::brush_style::hollow},
    {6, 15, "Scale", gui::brush_style::hollow},
    {7, 6, "Dotted Grid", gui::brush_style::hollow},
    {8, 16, "Stars", gui::brush_style::hollow},
    {9, 4, "World Map", gui::brush_style::solid},
    {10, invisible_pattern, "Invisible", gui::brush_style::hollow},
};

// Scans the table in list order. Codes do not follow that order: code 7 is the row at position 1,
// while code 9 is in no row and gives none.
std::optional<grid1_row> grid1_by_code(int code) {
    for (const grid1_row& r : grid1_)
        if (r.code == code) return r;
    return std::nullopt;
}

// The counterpart for list positions: index 9 gives the World Map row, whose code is 4.
std::optional<grid1_row> grid1_by_index(int index) {
    for (const grid1_row& r : grid1_)
        if (r.index == index) return r;
    return std::nullopt;
}

namespace {

namespace pattern {
// These values must agree with the code column of grid1_, because draw_level_pattern looks a code
// up there before the switch on these names is reached.
constexpr int ellipses = 1;
constexpr int rectangles = 2;
constexpr int single_cross = 3;
constexpr int world_map = 4;
constexpr int dotted_grid = 6;
constexpr int tunnel = 7;
constexpr int circles = 14;
constexpr int scale = 15;
constexpr int stars = 16;
}  // namespace pattern

// The four nested figures of Ellipses and Rectangles: (-x, -y, x, y) for each row.
constexpr gui::point nested_[] = {{800, 600}, {600, 450}, {400, 300}, {200, 150}};
constexpr int circle_radii_[] = {800, 600, 400, 200};

// Both axis lengths are whole multiples of tick_step, so the Scale's loops land on the origin and
// on both ends: 41 ticks across (4000 / 200 = 20 each side) and 31 down.
constexpr int axis_x = 4000;
constexpr int axis_y = 3000;
constexpr int tick_step = 200;
constexpr int tick_half = 20;

// The Stars draw from a generator of their own, so painting never shifts the sequence that
// other random choices of the program draw from.
std::mt19937& star_generator() {
    // Seeded once, at the first call; later calls continue the sequence, so each painting scatters
    // the stars anew.
    static std::mt19937 gen{std::random_device{}()};
    return gen;
}

void draw_single_cross(gui::draw_context& dc) {
    dc.line({-axis_x, 0}, {axis_x, 0});
    dc.line({0, -axis_y}, {0, axis_y});
}

void draw_stars(gui::draw_context& dc, gui::colour c) {
    std::uniform_int_distribution<int> across(0, 499), down(0, 399);
    for (int i = 0; i < 50; ++i) {
        // Doubling keeps both coordinates even: a runs from -500 to 498 and b from -400 to 398.
        // Two 2 x 2 stars therefore either coincide or do not overlap at all.
        const int a = 2 * across(star_generator()) - 500;
        const int b = 2 * down(star_generator()) - 400;
        for (gui::point p : {gui::point{a, b}, {a + 1, b}, {a, b + 1}, {a + 1, b + 1}}) dc.set_pixel(p, c);
    }
}

}  // namespace

void draw_pattern_figure(int code, gui::draw_context& dc) {
    // Dots and stars are set pixel by pixel with an explicit colour, so it is taken from the pen
    // the caller selected.
    const gui::colour c = dc.state().pen.col;
    switch (code) {
        case pattern::tunnel:
            dc.rectangle(-600, -450, 600, 450);
            // The outer ends are the rectangle's corners times six (600 to 3600, 450 to 2700), so
            // the four lines point away from the origin.
            dc.line({-600, 450}, {-3600, 2700});
            dc.line({600, 450}, {3600, 2700});
            dc.line({600, -450}, {3600, -2700});
            dc.line({-600, -450}, {-3600, -2700});
            break;
        case pattern::ellipses:
            for (gui::point p : nested_) dc.ellipse(-p.x, -p.y, p.x, p.y);
            break;
        case pattern::circles:
            for (int r : circle_radii_) dc.ellipse(-r, -r, r, r);
            break;
        case pattern::rectangles:
            for (gui::point p : nested_) dc.rectangle(-p.x, -p.y, p.x, p.y);
            break;
        case pattern::single_cross: draw_single_cross(dc); break;
        case pattern::scale:
            draw_single_cross(dc);
            for (int x = -axis_x; x <= axis_x; x += tick_step) dc.line({x, -tick_half}, {x, tick_half});
            for (int y = -axis_y; y <= axis_y; y += tick_step) dc.line({-tick_half, y}, {tick_half, y});
            break;
        case pattern::dotted_grid:
            // Both bounds are included, giving 31 x 21 = 651 dots.
            for (int x = -1500; x <= 1500; x += 100)
                for (int y = -1000; y <= 1000; y += 100) dc.set_pixel({x, y}, c);
            break;
        case pattern::stars: draw_stars(dc, c); break;
        case pattern::world_map:
            for (std::span<const gui::point> outline : world_map_outlines()) dc.polygon(outline);
            break;
        default: break;  // Invisible and codes without a figure
    }
}

void draw_level_pattern(int code, gui::draw_context& dc) {
    // Code 0 has a row of its own, so the lookup below would not stop it.
    if (code == 0) return;
    const std::optional<grid1_row> row = grid1_by_code(code);
    if (!row) return;
    const gui::colour c = get_palette_color(get_para(para::line_colour));
    // Must be taken before the pen and brush change, so that the caller gets its own back at the
    // end.
    const gui::draw_state saved = dc.state();
    // Has to precede draw_pattern_figure, which reads its pixel colour from this pen.
    dc.set_pen({0, gui::pen_style::solid, c});
    dc.set_brush({row->brush, c});
    draw_pattern_figure(code, dc);
    dc.set_state(saved);
}

}  // namespace mdr
