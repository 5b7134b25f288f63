// The Toolbox's button pictures: a raised grey face with a small black figure, one row of
// the figure table per picture id. Drawn in code, so no picture files ship for them.
#include "render/toolbox_faces.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace mdr {

namespace {

using gui::point;

// What a picture shows; `n` is the figure's parameter (sides, hatch, link form, ...).
enum class figure {
    // The order of the names carries no meaning, since the table and the switch in draw_figure use
    // them by name. A new name needs a case in draw_figure and a row in faces_ before a button can
    // show it.
    blank, toggle, close, grabber, rotate, handle, rect, bar, ellipse, circle, square, class_box, diamond,
    polygon, picture, icon, line1, line2, symbol, link, width, round_rect, triangle1, triangle2, line, arrow1,
    arrow2, corner, bracket1, bracket2, bezier, curve, semi1, semi2, ellip_line1, ellip_line2, polyline,
    point_tool, eraser, more_shapes, fill, dots, dot, cross_plus, cross_x, point_square, point_circle,
    point_triangle, sphere,
};

// The meaning of n depends on fig: the side count for polygon, the link form for link, the
// thickness in pixels for width, a brush number for fill, and for rect and ellipse a flag choosing
// blue over black. The other figures ignore it.
struct face_row {
    std::int32_t bitmap;
    figure fig;
    int n;
};

// Picture id, figure, parameter.
constexpr face_row faces_[] = {
    {11332, figure::blank, 0},        {11331, figure::toggle, 0},       {11495, figure::close, 0},
    {11484, figure::grabber, 0},      {11477, figure::rotate, 0},       {11348, figure::rect, 0},
    {11349, figure::bar, 0},          {11347, figure::ellipse, 0},      {11345, figure::circle, 0},
    {11344, figure::square, 0},       {11288, figure::class_box, 0},    {11343, figure::diamond, 0},
    {11281, figure::polygon, 6},      {11346, figure::symbol, 0},       {11338, figure::polygon, 3},
    {11337, figure::polygon, 4},      {11336, figure::polygon, 5},      {11335, figure::polygon, 6},
    {11334, figure::polygon, 7},      {11333, figure::polygon, 8},      {11340, figure::picture, 0},
    {11339, figure::icon, 0},         {11342, figure::line1, 0},        {11341, figure::line2, 0},
    {11330, figure::link, 0},         {11323, figure::link, 8},         {11283, figure::link, 14},
    {11282, figure::link, 15},        {11320, figure::link, 1},         {11319, figure::link, 2},
    {11329, figure::link, 3},         {11328, figure::link, 4},         {11327, figure::link, 5},
    {11326, figure::link, 6},         {11325, figure::link, 11},        {11324, figure::link, 7},
    {11322, figure::link, 9},         {11321, figure::link, 10},        {11295, figure::link, 12},
    {11294, figure::link, 13},        {11316, figure::width, 1},        {11315, figure::width, 3},
    {11483, figure::handle, 0},       {11479, figure::rect, 1},         {11287, figure::more_shapes, 0},
    {11487, figure::ellipse, 1},      {11478, figure::round_rect, 0},   {11473, figure::triangle1, 0},
    {11472, figure::triangle2, 0},    {11481, figure::line, 0},         {11500, figure::arrow1, 0},
    {11499, figure::arrow2, 0},       {11494, figure::corner, 0},       {11497, figure::bracket1, 0},
    {11496, figure::bracket2, 0},     {11280, figure::bezier, 0},       {11502, figure::curve, 0},
    {11476, figure::semi1, 0},        {11475, figure::semi2, 0},        {11489, figure::ellip_line1, 0},
    {11488, figure::ellip_line2, 0},  {11279, figure::polygon, 5},      {11278, figure::polyline, 0},
    {11490, figure::point_tool, 0},   {11486, figure::eraser, 0},       {11480, figure::fill, 1},
    {11474, figure::fill, 2},         {11482, figure::fill, 3},         {11447, figure::fill, 4},
    {11498, figure::fill, 6},         {11485, figure::fill, 5},         {11493, figure::fill, 7},
    {11492, figure::fill, 8},         {11350, figure::dots, 0},         {11356, figure::dot, 0},
    {11355, figure::cross_plus, 0},   {11354, figure::cross_x, 0},      {11352, figure::point_square, 0},
    {11353, figure::point_circle, 0}, {11351, figure::point_triangle, 0}, {11293, figure::sphere, 0},
};

// shadow_grey colours the lower and right edges of the face, but also the grabber's dots and the
// grey text lines of line1 and line2, so a change to it shows in all of these.
constexpr gui::colour face_grey = gui::rgb(212, 208, 200);
constexpr gui::colour shadow_grey = gui::rgb(128, 128, 128);
constexpr gui::colour figure_blue = gui::rgb(0, 0, 160);

// The hollow brush leaves the inside of a shape unpainted, so the grey face shows through. Pen and
// brush stay selected for the calls that follow, until outline or filled is called again.
void outline(gui::draw_context& dc, int width = 1, gui::colour c = gui::black) {
    dc.set_pen({width, gui::pen_style::solid, c});
    dc.set_brush({gui::brush_style::hollow, gui::white});
}

// The border is black whatever pen was selected before, so a blue outline has to be drawn first or
// selected again afterwards.
void filled(gui::draw_context& dc, gui::colour c) {
    dc.set_pen({1, gui::pen_style::solid, gui::black});
    dc.set_brush({gui::brush_style::solid, c});
}

// Vertices lie on a circle of radius r, evenly spaced and rounded to whole pixels. The start angle
// of -90 degrees puts the first one straight above the centre, as y grows downwards. With r = 8
// and 4 sides they are (cx, cy - 8), (cx + 8, cy), (cx, cy + 8) and (cx - 8, cy), a square
// standing on its corner.
void regular_polygon(gui::draw_context& dc, int cx, int cy, int r, int sides) {
    std::vector<point> pts;
    for (int i = 0; i < sides; ++i) {
        const double a = -M_PI / 2 + 2 * M_PI * i / sides;
        pts.push_back({cx + static_cast<int>(std::lround(r * std::cos(a))), cy + static_cast<int>(std::lround(r * std::sin(a)))});
    }
    // The first point is not repeated at the end; the polygon call joins the last vertex to it.
    dc.polygon(pts);
}

// A link between two small boxes, in the form's shape.
void link_figure(gui::draw_context& dc, int x, int y, int form) {
    // The white boxes come first and the link is drawn over them, so that its ends stay visible on
    // the box borders.
    filled(dc, gui::white);
    dc.rectangle(x + 2, y + 2, x + 7, y + 7);
    dc.rectangle(x + 16, y + 13, x + 21, y + 18);
    // Form 7 has no case below and takes the straight line of the default, as form 0 does; this
    // wider pen is all that sets its picture apart.
    outline(dc, form == 7 ? 2 : 1, figure_blue);
    // The link's ends lie one pixel inside the facing corners of the two boxes: the lower right of
    // the first and the upper left of the second.
    const point a{x + 6, y + 6}, b{x + 17, y + 14};
    switch (form) {
        // Forms 1 to 4 are right-angled paths. Form 1 goes down from a to (x + 6, y + 14) and then
        // across to b, form 2 goes across first. Forms 3 and 4 turn twice, at half height y + 10
        // and at half width x + 11.
        case 1: dc.polyline(std::vector<point>{a, {a.x, b.y}, b}); break;
        case 2: dc.polyline(std::vector<point>{a, {b.x, a.y}, b}); break;
        case 3: dc.polyline(std::vector<point>{a, {a.x, y + 10}, {b.x, y + 10}, b}); break;
        case 4: dc.polyline(std::vector<point>{a, {x + 11, a.y}, {x + 11, b.y}, b}); break;
        // Forms 14 and 15 share the small pictures of forms 5 and 6, the two curves that bend in
        // opposite senses.
        case 5: case 14: dc.bezier(std::vector<point>{a, {x + 16, y + 3}, {x + 7, y + 17}, b}); break;
        case 6: case 15: dc.bezier(std::vector<point>{a, {x + 4, y + 17}, {x + 19, y + 3}, b}); break;
        case 8:
            // Two parallel lines, one pixel above and one below the line from a to b, leave a gap
            // between them.
            dc.line({a.x, a.y - 1}, {b.x, b.y - 1});
            dc.line({a.x, a.y + 1}, {b.x, b.y + 1});
            break;
        case 9: dc.polyline(std::vector<point>{a, {x + 12, b.y}, b}); break;
        case 10: dc.polyline(std::vector<point>{a, {x + 12, a.y}, b}); break;
        case 11: dc.arc(x + 1, y + 4, x + 22, y + 26, b, a); break;
        case 12: dc.polyline(std::vector<point>{a, {x + 9, y + 11}, {x + 11, y + 7}, {x + 13, y + 12}, {x + 15, y + 9}, b}); break;
        case 13: dc.polyline(std::vector<point>{a, {x + 9, y + 12}, {x + 11, y + 7}, {x + 14, y + 14}, {x + 15, y + 10}, b}); break;
        default: dc.line(a, b);
    }
}

// Draws one figure inside a box of 15 by 12 pixels that leaves a margin of 4 on each side of the
// 23 by 20 face; some figures reach a pixel or two into the margin. A case that draws with pen or
// brush must select them itself, because the caller leaves none chosen. fill_rect is given its
// colour directly and needs neither. There is no default, so a figure without a case leaves the
// plain face.
void draw_figure(gui::draw_context& dc, figure f, int n, int x, int y) {
    const int l = x + 4, t = y + 4, r = x + 19, b = y + 16, cx = x + 11, cy = y + 10;
    switch (f) {
        case figure::blank: return;
        case figure::toggle:
            outline(dc);
            dc.rectangle(l, t, cx, cy + 1);
            filled(dc, figure_blue);
            dc.ellipse(cx, cy - 1, r, b);
            return;
        case figure::close:
            outline(dc, 2);
            dc.line({l + 2, t}, {r - 2, b});
            dc.line({r - 2, t}, {l + 2, b});
            return;
        case figure::grabber:
            // Twelve dots of 2 by 2 pixels, in 4 columns and 3 rows, repeat every 3 pixels, which
            // leaves a gap of one. The last dot ends at l + 13 and t + 10, so the margin of 2 is
            // the same on all sides of the box.
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 3; ++j) dc.fill_rect(l + 2 + 3 * i, t + 2 + 3 * j, l + 4 + 3 * i, t + 4 + 3 * j, shadow_grey);
            return;
        case figure::rotate:
            outline(dc, 2, figure_blue);
            dc.arc(l, t, r, b + 2, {r, cy}, {cx, t});
            filled(dc, figure_blue);
            // The arrowhead sits on the arc's end at (r, cy) and points down, and it is drawn last
            // so that it covers that end.
            dc.polygon(std::vector<point>{{r - 4, cy}, {r + 2, cy}, {r - 1, cy + 4}});
            return;
        case figure::handle:
            filled(dc, gui::white);
            dc.polygon(std::vector<point>{{l + 2, t - 1}, {l + 2, b}, {l + 5, b - 4}, {l + 8, b + 1}, {l + 10, b}, {l + 7, b - 5}, {l + 11, b - 5}});
            return;
        // Two buttons share this case: the Box object (n = 0) is black and the Rectangle shape (n
        // = 1) is blue. The ellipse case below does the same.
        case figure::rect: outline(dc, 1, n ? figure_blue : gui::black); dc.rectangle(l, t, r, b); return;
        case figure::bar: filled(dc, figure_blue); dc.rectangle(l - 1, cy - 3, r + 1, cy + 3); return;
        case figure::ellipse: outline(dc, 1, n ? figure_blue : gui::black); dc.ellipse(l - 1, t, r + 1, b); return;
        case figure::circle: outline(dc); dc.ellipse(cx - 7, cy - 7, cx + 7, cy + 7); return;
        case figure::square: outline(dc); dc.rectangle(cx - 6, cy - 6, cx + 7, cy + 7); return;
        case figure::class_box:
            outline(dc);
            dc.rectangle(l, t - 1, r, b + 1);
            dc.line({l, t + 4}, {r, t + 4});
            dc.line({l, t + 8}, {r, t + 8});
            return;
        case figure::diamond: outline(dc); dc.polygon(std::vector<point>{{cx, t - 2}, {r + 1, cy}, {cx, b + 2}, {l - 1, cy}}); return;
        // The centre is a pixel below the middle because a triangle reaches less far down than up:
        // with n = 3 it spans y + 3 to y + 15. With n = 4 the lowest vertex lands on y + 19, the
        // last row of the face, so a larger radius would leave the button.
        case figure::polygon: outline(dc); regular_polygon(dc, cx, cy + 1, 8, n); return;
        case figure::picture:
            outline(dc);
            dc.rectangle(l - 1, t - 1, r + 1, b + 1);
            filled(dc, gui::rgb(0, 128, 0));
            dc.polygon(std::vector<point>{{l, b}, {cx - 2, t + 4}, {cx + 2, t + 8}, {cx + 4, t + 6}, {r, b}});
            return;
        case figure::icon:
            filled(dc, gui::rgb(255, 255, 0));
            dc.ellipse(cx - 7, cy - 7, cx + 7, cy + 7);
            dc.fill_rect(cx - 3, cy - 3, cx - 1, cy - 1, gui::black);
            dc.fill_rect(cx + 2, cy - 3, cx + 4, cy - 1, gui::black);
            // The mouth is drawn with the black pen that filled selected above, while the eyes get
            // their colour through fill_rect.
            dc.line({cx - 3, cy + 3}, {cx + 4, cy + 3});
            return;
        case figure::line1:
        case figure::line2:
            // The two grey bars stand for text, the second one 4 pixels shorter. Below them line1
            // has one black line, and line2 adds another two pixels lower.
            dc.fill_rect(l, t + 2, r, t + 4, shadow_grey);
            dc.fill_rect(l, t + 6, r - 4, t + 8, shadow_grey);
            outline(dc);
            dc.line({l - 1, b - 1}, {r + 1, b - 1});
            if (f == figure::line2) dc.line({l - 1, b + 1}, {r + 1, b + 1});
            return;
        case figure::symbol:
            outline(dc);
            dc.ellipse(l, t - 1, r, b + 1);
            dc.fill_rect(cx - 1, t + 2, cx + 1, b - 2, figure_blue);
            dc.fill_rect(l + 3, cy - 1, r - 3, cy + 1, figure_blue);
            return;
        case figure::link: link_figure(dc, x, y, n); return;
        // Halving n in whole numbers centres the bar on cy: n = 1 fills only the row cy, n = 3
        // fills the rows cy - 1 to cy + 1.
        case figure::width: dc.fill_rect(l - 1, cy - n / 2, r + 1, cy - n / 2 + n, gui::black); return;
        case figure::round_rect: outline(dc, 1, figure_blue); dc.round_rect(l, t, r, b, 7, 7); return;
        case figure::triangle1: outline(dc, 1, figure_blue); dc.polygon(std::vector<point>{{cx, t - 1}, {r + 1, b}, {l - 1, b}}); return;
        case figure::triangle2: outline(dc, 1, figure_blue); dc.polygon(std::vector<point>{{l - 1, t - 1}, {r, b}, {l - 1, b}}); return;
        case figure::line: outline(dc, 1, figure_blue); dc.line({l - 1, b}, {r + 1, t - 1}); return;
        case figure::arrow1:
        case figure::arrow2:
            outline(dc, 1, figure_blue);
            dc.line({l - 1, cy}, {r + 1, cy});
            // The switch to filled comes after the shaft, so the shaft is blue and the heads are
            // blue with a black border. Each head covers its end of the shaft.
            filled(dc, figure_blue);
            dc.polygon(std::vector<point>{{r + 1, cy}, {r - 4, cy - 4}, {r - 4, cy + 4}});
            if (f == figure::arrow2) dc.polygon(std::vector<point>{{l - 1, cy}, {l + 4, cy - 4}, {l + 4, cy + 4}});
            return;
        case figure::corner: outline(dc, 1, figure_blue); dc.polyline(std::vector<point>{{l, t}, {l, b}, {r, b}}); return;
        case figure::bracket1: outline(dc, 1, figure_blue); dc.polyline(std::vector<point>{{cx + 3, t - 1}, {cx, t - 1}, {cx, b + 1}, {cx + 3, b + 1}}); return;
        case figure::bracket2: outline(dc, 1, figure_blue); dc.polyline(std::vector<point>{{cx - 3, t - 1}, {cx, t - 1}, {cx, b + 1}, {cx - 3, b + 1}}); return;
        // The inner control points lie outside the face, at y - 2 and y + 22. The curve is only
        // pulled towards them and stays inside: its upper bend gets no higher than about y + 9.
        case figure::bezier: outline(dc, 1, figure_blue); dc.bezier(std::vector<point>{{l - 1, b}, {l + 2, t - 6}, {r - 2, b + 6}, {r + 1, t}}); return;
        case figure::curve: outline(dc, 1, figure_blue); dc.bezier(std::vector<point>{{l - 1, b}, {l, t}, {r, t}, {r + 1, b}}); return;
        // The ellipse's box runs 10 pixels past the figure, from y + 4 to y + 26, so its middle at
        // y + 15 is next to the base line b = y + 16 and the arc between the base's ends is about
        // half the ellipse. The order of the two end points chooses which half is drawn.
        case figure::semi1: outline(dc, 1, figure_blue); dc.arc(l - 1, t, r + 1, b + 10, {r + 1, b}, {l - 1, b}); dc.line({l - 1, b}, {r + 1, b}); return;
        // The mirror image of semi1: the box starts 10 pixels above t, its middle at y + 5 is next
        // to the base line t = y + 4, and the end points are given in the opposite order.
        case figure::semi2: outline(dc, 1, figure_blue); dc.arc(l - 1, t - 10, r + 1, b, {l - 1, t}, {r + 1, t}); dc.line({l - 1, t}, {r + 1, t}); return;
        // ellip_line1 and ellip_line2 use the same arcs as semi1 and semi2 but leave out the
        // closing base line.
        case figure::ellip_line1: outline(dc, 1, figure_blue); dc.arc(l - 1, t, r + 1, b + 10, {r + 1, b}, {l - 1, b}); return;
        case figure::ellip_line2: outline(dc, 1, figure_blue); dc.arc(l - 1, t - 10, r + 1, b, {l - 1, t}, {r + 1, t}); return;
        case figure::polyline: outline(dc, 1, figure_blue); dc.polyline(std::vector<point>{{l - 1, b}, {l + 3, t}, {cx + 2, b - 3}, {r + 1, t + 1}}); return;
        case figure::point_tool:
            dc.fill_rect(cx - 1, cy - 1, cx + 2, cy + 2, gui::black);
            dc.fill_rect(l, t, l + 2, t + 2, gui::black);
            dc.fill_rect(r - 2, b - 2, r, b, gui::black);
            return;
        case figure::eraser:
            filled(dc, gui::rgb(255, 160, 160));
            dc.polygon(std::vector<point>{{l, b - 4}, {cx, t}, {r, t + 4}, {cx + 1, b}});
            return;
        case figure::more_shapes:
            outline(dc, 1, figure_blue);
            dc.rectangle(l, t, cx + 2, cy + 2);
            dc.ellipse(cx - 2, cy - 2, r, b);
            dc.fill_rect(r - 3, t - 2, r, t, gui::black);
            return;
        case figure::fill:
            dc.set_pen({1, gui::pen_style::solid, gui::black});
            // From 3 upwards n is cast straight to gui::brush_style, so the numbers in faces_ must
            // follow that type and not the tool values. Picture 11498 has n = 6 here while its
            // toolbox row has style 5, and picture 11485 has them the other way round.
            dc.set_brush({n == 1 ? gui::brush_style::hollow : n == 2 ? gui::brush_style::solid : static_cast<gui::brush_style>(n),
                          n == 2 ? gui::rgb(128, 128, 128) : gui::black});
            // A transparent background lets the grey face show between the hatch lines.
            dc.set_background(gui::background_mode::transparent, gui::white);
            dc.rectangle(l - 1, t - 1, r + 1, b + 1);
            return;
        case figure::dots:
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 2; ++j) dc.fill_rect(l + 1 + 5 * i, t + 2 + 6 * j, l + 3 + 5 * i, t + 4 + 6 * j, gui::black);
            return;
        case figure::dot: dc.fill_rect(cx - 1, cy - 1, cx + 2, cy + 2, gui::black); return;
        case figure::cross_plus: outline(dc); dc.line({cx, t}, {cx, b + 1}); dc.line({l + 2, cy}, {r - 1, cy}); return;
        case figure::cross_x: outline(dc); dc.line({l + 2, t}, {r - 1, b}); dc.line({r - 2, t}, {l + 1, b}); return;
        case figure::point_square: outline(dc); dc.rectangle(cx - 4, cy - 4, cx + 5, cy + 5); return;
        case figure::point_circle: outline(dc); dc.ellipse(cx - 5, cy - 5, cx + 6, cy + 6); return;
        case figure::point_triangle: outline(dc); dc.polygon(std::vector<point>{{cx, cy - 5}, {cx + 6, cy + 5}, {cx - 6, cy + 5}}); return;
        case figure::sphere:
            filled(dc, figure_blue);
            dc.ellipse(cx - 6, cy - 6, cx + 7, cy + 7);
            // The white highlight lies up and left of the centre and must follow the disc, which
            // would otherwise paint over it.
            dc.fill_rect(cx - 3, cy - 3, cx, cy, gui::white);
            return;
    }
}

}  // namespace

// Paints the raised face first, then looks up the picture id and lets draw_figure add the figure
// on top.
void draw_button_face(gui::draw_context& dc, std::int32_t bitmap, int x, int y) {
    // The figures change pen, brush and background mode freely. The state is therefore saved
    // before the first change, and since draw_figure's cases all return here, it is put back at
    // the end.
    const gui::draw_state saved = dc.state();
    // Copy mode makes the face replace what lies below it, whatever mode the caller was drawing
    // in.
    dc.set_draw_mode(gui::draw_mode::copy);
    // r and b are one past the last column and row, so the strip from b - 1 to b is a single pixel
    // high.
    const int r = x + button_face_width, b = y + button_face_height;
    dc.fill_rect(x, y, r, b, face_grey);
    dc.fill_rect(x, y, r, y + 1, gui::white);
    dc.fill_rect(x, y, x + 1, b, gui::white);
    // The dark edges come after the white ones and so own the two shared corners, at the top right
    // and the bottom left; swapping the order would turn those pixels white.
    dc.fill_rect(x, b - 1, r, b, shadow_grey);
    dc.fill_rect(r - 1, y, r, b, shadow_grey);
    const auto* row = std::find_if(std::begin(faces_), std::end(faces_), [bitmap](const face_row& f) { return f.bitmap == bitmap; });
    // An id without a row leaves the bare face, the same look that the blank figure gives.
    if (row != std::end(faces_)) draw_figure(dc, row->fig, row->n, x, y);
    dc.set_state(saved);
}

}  // namespace mdr
