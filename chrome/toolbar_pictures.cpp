// The toolbar's button pictures: each is a few strokes on a 27-pixel face, in a table by
// bitmap number, so that no picture file has to be found at run time.
#include "chrome/toolbar_pictures.h"

#include <array>
#include <iterator>

namespace mdr {

namespace {

using gui::point;
using gui::rgb;

// Draws a toolbar button picture from code instead of from an image. draw_button_picture paints a
// raised grey face, looks the bitmap number up in pictures_ and runs that row's painter. Painters
// work through pen_at, which shifts picture coordinates to the button's place, so the same strokes
// serve at any position. Strokes are painted in order and later ones cover earlier ones, so their
// order is part of the picture. The painters leave their pens, brushes and fonts set;
// draw_button_picture restores the context's state at the end.
constexpr gui::colour black = gui::black;
constexpr gui::colour white = gui::white;
constexpr gui::colour face = rgb(192, 192, 192);
constexpr gui::colour shadow = rgb(128, 128, 128);
constexpr gui::colour dark = rgb(64, 64, 64);
constexpr gui::colour blue = rgb(0, 0, 160);
constexpr gui::colour light_blue = rgb(80, 140, 230);
constexpr gui::colour red = rgb(200, 0, 0);
constexpr gui::colour green = rgb(0, 140, 0);
constexpr gui::colour yellow = rgb(255, 215, 0);
constexpr gui::colour brown = rgb(150, 90, 30);

// Strokes relative to the picture's top left corner.
class pen_at {
public:
    // Keeps a reference to the context, which must outlive this object.
    pen_at(gui::draw_context& dc, int left, int top) : dc_(dc), x_(left), y_(top) {}

    void box(int l, int t, int r, int b, gui::colour fill, gui::colour edge = black) {
        dc_.set_pen({1, gui::pen_style::solid, edge});
        dc_.set_brush({gui::brush_style::solid, fill});
        dc_.rectangle(x_ + l, y_ + t, x_ + r, y_ + b);
    }
    void outline(int l, int t, int r, int b, gui::colour edge) {
        dc_.set_pen({1, gui::pen_style::solid, edge});
        // The hollow brush leaves what was drawn inside the frame visible, unlike box.
        dc_.set_brush({gui::brush_style::hollow, white});
        dc_.rectangle(x_ + l, y_ + t, x_ + r, y_ + b);
    }
    void oval(int l, int t, int r, int b, gui::colour fill, gui::colour edge = black) {
        dc_.set_pen({1, gui::pen_style::solid, edge});
        dc_.set_brush({gui::brush_style::solid, fill});
        dc_.ellipse(x_ + l, y_ + t, x_ + r, y_ + b);
    }
    void ring(int l, int t, int r, int b, gui::colour edge, int width = 1) {
        dc_.set_pen({width, gui::pen_style::solid, edge});
        dc_.set_brush({gui::brush_style::hollow, white});
        dc_.ellipse(x_ + l, y_ + t, x_ + r, y_ + b);
    }
    void line(int x1, int y1, int x2, int y2, gui::colour c, int width = 1) {
        dc_.set_pen({width, gui::pen_style::solid, c});
        dc_.line({x_ + x1, y_ + y1}, {x_ + x2, y_ + y2});
    }
    // The points are shifted in a copy because polygon takes context coordinates: with the picture
    // at (100, 0), the point (3, 13) becomes (103, 13).
    template <std::size_t N>
    void shape(const std::array<point, N>& pts, gui::colour fill, gui::colour edge = black) {
        std::array<point, N> at = pts;
        for (point& p : at) p = {x_ + p.x, y_ + p.y};
        dc_.set_pen({1, gui::pen_style::solid, edge});
        dc_.set_brush({gui::brush_style::solid, fill});
        dc_.polygon(at);
    }
    // An arc of the ellipse in (l, t, r, b) from the ray through s to the ray through e.
    void arc(int l, int t, int r, int b, point s, point e, gui::colour c, int width) {
        dc_.set_pen({width, gui::pen_style::solid, c});
        dc_.arc(x_ + l, y_ + t, x_ + r, y_ + b, {x_ + s.x, y_ + s.y}, {x_ + e.x, y_ + e.y});
    }
    void text(int l, int t, int r, int b, const char* s, gui::colour c, int height, int weight = 700) {
        dc_.set_font({"Sans Serif", height, weight});
        dc_.set_text_colour(c);
        // A transparent background keeps the face or fill behind the letters.
        dc_.set_background(gui::background_mode::transparent, white);
        dc_.draw_text(x_ + l, y_ + t, x_ + r, y_ + b, s,
                      gui::text_flag::centre | gui::text_flag::vcentre | gui::text_flag::single_line |
                          gui::text_flag::no_prefix);
    }

private:
    gui::draw_context& dc_;
    int x_, y_;
};

// The shackle is drawn first and the body over it, so the body covers the lower ends of its legs.
// Unlocked, the shackle sits 4 pixels higher and has no right leg, so it hangs open on that side.
void padlock(pen_at& p, bool locked) {
    const int lift = locked ? 0 : 4;
    p.arc(8, 3 - lift, 19, 16 - lift, {19, 9 - lift}, {8, 9 - lift}, dark, 2);
    // The left leg starts with the lifted shackle but ends at the body either way: y 9 to 13 when
    // locked, 5 to 13 when not.
    p.line(9, 9 - lift, 9, 13, dark, 2);
    if (locked) p.line(18, 9, 18, 13, dark, 2);
    p.box(6, 12, 21, 23, yellow);
    p.box(12, 15, 15, 20, black);
}

void curved_arrow(pen_at& p, bool to_left) {
    // Both directions share this arc; just the arrowhead differs, pointing down at the arc's left
    // or right end.
    p.arc(6, 7, 21, 22, {21, 14}, {6, 14}, blue, 2);
    if (to_left)
        p.shape(std::array<point, 3>{{{2, 13}, {11, 13}, {6, 19}}}, blue, blue);
    else
        p.shape(std::array<point, 3>{{{16, 13}, {25, 13}, {21, 19}}}, blue, blue);
}

void page(pen_at& p, int l, int t, int r, int b) {
    p.box(l, t, r, b, white);
    // Text lines stand 3 pixels apart and stop short of the lower edge: a page from y = 4 to 18
    // gets them at 7, 10 and 13.
    for (int y = t + 3; y < b - 2; y += 3) p.line(l + 2, y, r - 3, y, shadow);
}

void three_boxes(pen_at& p, bool across) {
    for (int k = 0; k < 3; ++k) {
        // The boxes start at 3, 11 and 19 and are 5 wide, which leaves equal gaps of 3 between
        // them.
        const int a = 3 + 8 * k;
        if (across) p.box(a, 9, a + 5, 18, light_blue);
        else p.box(9, a, 18, a + 5, light_blue);
    }
}

using painter = void (*)(pen_at&);

// The painter is a plain function pointer, so the lambdas in the table must not capture anything;
// what they need comes through pen_at.
struct picture_row {
    int bitmap;
    painter draw;
};

// Bitmap number and its strokes, one row a button.
constexpr picture_row pictures_[] = {
    {11464, [](pen_at& p) {  // Close
         // The two diagonals cross at (13, 13), the middle of the face.
         p.line(7, 7, 19, 19, red, 3);
         p.line(19, 7, 7, 19, red, 3);
     }},
    {11452, [](pen_at& p) {  // Save
         p.box(5, 5, 22, 22, blue);
         // The label and the shutter go over the blue body, and the slot over the shutter, so the
         // body has to be first.
         p.box(8, 5, 19, 12, white);
         p.box(9, 15, 18, 22, shadow);
         p.box(11, 16, 13, 21, dark, dark);
     }},
    {11289, [](pen_at& p) { padlock(p, false); }},  // Lock, unlocked
    {11290, [](pen_at& p) { padlock(p, true); }},   // Lock, locked
    {11396, [](pen_at& p) { curved_arrow(p, true); }},   // Undo
    {11358, [](pen_at& p) { curved_arrow(p, false); }},  // Redo
    {11462, [](pen_at& p) {  // Cut
         // The blades cross at half height, and each ends near one of the two rings that form the
         // handles.
         p.line(10, 16, 17, 4, dark, 2);
         p.line(17, 16, 10, 4, dark, 2);
         p.ring(5, 15, 12, 22, red, 2);
         p.ring(15, 15, 22, 22, red, 2);
     }},
    {11463, [](pen_at& p) {  // Copy
         page(p, 4, 4, 15, 18);
         // The second page overlaps the lower right of the first and has to be drawn after it to
         // lie in front.
         page(p, 11, 9, 22, 23);
     }},
    {11453, [](pen_at& p) {  // Paste
         p.box(5, 6, 18, 23, brown);
         p.box(8, 4, 15, 8, shadow);
         // Drawn last so that the sheet lies over the board.
         page(p, 11, 11, 22, 24);
     }},
    {11370, [](pen_at& p) {  // Toolbox
         p.box(4, 4, 13, 13, light_blue);
         p.oval(14, 4, 23, 13, yellow);
         p.line(4, 21, 12, 15, red, 2);
         p.shape(std::array<point, 3>{{{18, 14}, {23, 22}, {13, 22}}}, green);
     }},
    {11455, [](pen_at& p) {  // Home
         // The roof's base is at y = 13, where the walls begin, and the roof is wider than the
         // walls on both sides.
         p.shape(std::array<point, 3>{{{13, 3}, {24, 13}, {2, 13}}}, red);
         p.box(6, 13, 21, 23, white);
         p.box(11, 16, 16, 23, brown);
     }},
    {11471, [](pen_at& p) {  // Back
         // Starts at the tip and goes round the head and shaft. Forward is its mirror image with x
         // replaced by 27 - x, so 3 becomes 24 and 12 becomes 15; a change to one needs the same
         // in the other.
         p.shape(std::array<point, 7>{{{3, 13}, {12, 5}, {12, 10}, {23, 10}, {23, 17}, {12, 17}, {12, 22}}}, green);
     }},
    {11458, [](pen_at& p) {  // Forward
         p.shape(std::array<point, 7>{{{24, 13}, {15, 5}, {15, 10}, {4, 10}, {4, 17}, {15, 17}, {15, 22}}}, green);
     }},
    {11359, [](pen_at& p) {  // Connect A-B
         // The line runs from inside one box to inside the other and is drawn first, so the boxes
         // hide its ends.
         p.line(8, 8, 19, 19, black, 2);
         p.box(3, 3, 12, 12, yellow);
         p.box(15, 15, 24, 24, light_blue);
     }},
    {11277, [](pen_at& p) {  // Send
         p.box(4, 8, 23, 21, white);
         // The two flap lines meet at (13, 15), inside the envelope, and so must follow its white
         // fill.
         p.line(4, 8, 13, 15, black);
         p.line(13, 15, 23, 8, black);
         p.shape(std::array<point, 3>{{{18, 1}, {24, 7}, {18, 7}}}, red, red);
     }},
    {11449, [](pen_at& p) {  // Fit Window
         p.box(3, 3, 24, 24, white);
         p.box(10, 10, 17, 17, light_blue);
         // Four lines join the corners of the outer frame to those of the small box.
         p.line(4, 4, 10, 10, black);
         p.line(22, 4, 16, 10, black);
         p.line(4, 22, 10, 16, black);
         p.line(22, 22, 16, 16, black);
     }},
    {11291, [](pen_at& p) {  // Centralize
         p.ring(6, 6, 21, 21, red, 2);
         // The cross lines meet at (13, 13), near the ring's centre, and reach beyond it on all
         // four sides.
         p.line(13, 2, 13, 25, black);
         p.line(2, 13, 25, 13, black);
     }},
    {11274, [](pen_at& p) {  // Distr Horz
         // The guide line comes before the boxes, so it shows only between and beside them.
         p.line(2, 13, 25, 13, shadow);
         three_boxes(p, true);
     }},
    {11273, [](pen_at& p) {  // Distr Vert
         p.line(13, 2, 13, 25, shadow);
         three_boxes(p, false);
     }},
    {11409, [](pen_at& p) {  // Overview
         p.box(3, 4, 24, 23, white);
         p.box(6, 7, 10, 10, light_blue, light_blue);
         p.box(15, 15, 20, 19, light_blue, light_blue);
         // An outline rather than a box, because the red frame overlaps both blue boxes and must
         // not paint over them.
         p.outline(8, 9, 19, 18, red);
     }},
    {11284, [](pen_at& p) {  // Sequencer
         for (int k = 0; k < 3; ++k) {
             // The three rows are 7 pixels apart: squares start at y = 4, 11 and 18, with their
             // lines at 6, 13 and 20.
             p.box(4, 4 + 7 * k, 9, 9 + 7 * k, blue, blue);
             p.line(12, 6 + 7 * k, 23, 6 + 7 * k, black, 2);
         }
     }},
    {11450, [](pen_at& p) {  // Analyzer
         p.box(5, 13, 10, 23, light_blue);
         p.box(11, 6, 16, 23, red);
         p.box(17, 10, 22, 23, green);
         // The three bars end at the same y = 23, and the base line is drawn over their lower
         // edges.
         p.line(3, 23, 25, 23, black);
     }},
    {11465, [](pen_at& p) {  // Checklists
         p.box(5, 3, 22, 24, white);
         for (int k = 0; k < 2; ++k) {
             // The ticks start at y = 9 and 18; the first goes from (8, 9) down to (11, 12) and up
             // to (17, 5).
             const int y = 9 + 9 * k;
             p.line(8, y, 11, y + 3, green, 2);
             p.line(11, y + 3, 17, y - 4, green, 2);
         }
     }},
    {11434, [](pen_at& p) {  // Generator
         p.oval(7, 3, 20, 17, yellow);
         // The socket starts where the bulb's oval ends, at y = 17.
         p.box(10, 17, 17, 23, shadow);
         p.line(10, 19, 16, 19, black);
         p.line(11, 10, 16, 10, brown);
     }},
    {11457, [](pen_at& p) { p.text(0, 0, 27, 27, "?", blue, 22); }},  // Questions
    {11451, [](pen_at& p) { p.text(0, 0, 27, 27, "f=", black, 16); }},  // Recompute
    {11386, [](pen_at& p) {  // Print
         p.box(8, 3, 19, 12, white);
         // The body covers the lower edge of the upper sheet, and the lower sheet then covers part
         // of the body, so paper seems to pass through.
         p.box(3, 11, 24, 20, shadow);
         p.box(7, 17, 20, 24, white);
         p.box(20, 13, 22, 15, green, green);
     }},
    {11456, [](pen_at& p) {  // Help
         p.oval(3, 3, 24, 24, blue);
         // Uses the same rectangle as the oval, so the centred mark sits in its middle.
         p.text(3, 3, 24, 24, "?", white, 17);
     }},
};

const picture_row* find_picture(int bitmap) {
    // A plain search from the first row; the numbers are in no order, so new rows can go anywhere
    // as long as the number is not already there.
    for (const picture_row& r : pictures_)
        if (r.bitmap == bitmap) return &r;
    return nullptr;
}

}  // namespace

void draw_button_picture(gui::draw_context& dc, int bitmap, int left, int top) {
    // Saved before the first pen change, so the caller gets its own pen, brush, font and text
    // settings back.
    const gui::draw_state saved = dc.state();
    const int right = left + button_picture_size - 1, bottom = top + button_picture_size - 1;
    // right and bottom are the last pixels of the face, hence the + 1 to fill up to and including
    // them.
    dc.fill_rect(left, top, right + 1, bottom + 1, face);
    dc.set_pen({1, gui::pen_style::solid, white});
    dc.line({left, bottom}, {left, top});
    dc.line({left, top}, {right, top});
    dc.set_pen({1, gui::pen_style::solid, shadow});
    dc.line({right, top}, {right, bottom});
    // Goes on to left - 1 so that the bottom left corner pixel, where the white line began, ends
    // up in shadow.
    dc.line({right, bottom}, {left - 1, bottom});
    // A number without a row leaves the bare raised face.
    if (const picture_row* r = find_picture(bitmap)) {
        pen_at p(dc, left, top);
        r->draw(p);
    }
    dc.set_state(saved);
}

}  // namespace mdr
