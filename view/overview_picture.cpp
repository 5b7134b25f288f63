// The Overview's picture: the miniature the painter draws, painted ahead into a picture
// larger than the window and shown moved with the scroll, so that a scroll step paints
// nothing anew; and the dotted frame of the view's visible area drawn over it.
#include <algorithm>

#include "document/entities.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "shell/commands/menu_state.h"
#include "shell/state/state_tables.h"
#include "view/overview.h"
#include "view/painter.h"
#include "viewport/palette.h"
#include "viewport/view_mapping.h"
#include "viewport/view_state.h"

namespace mdr {

namespace {

// Everything the miniature shows besides the scroll position: the document's tables, the
// menu checks and palette the painter reads, the level, the zoom (the size of the Objects
// drawn) and the window's size. The blink table is left out: blinking never repaints it.
struct miniature_key {
    std::uint64_t objects = 0, links = 0, shapes = 0, params = 0, texts = 0, points = 0, attachments = 0, drops = 0,
                  checks = 0, palette = 0;
    std::int32_t level = 0, zoom = 0, scroll_x = 0, scroll_y = 0;
    int width = 0, height = 0;
    friend bool operator==(const miniature_key&, const miniature_key&) = default;
};

// The miniature painted ahead: what it shows, where the diagram's origin stands on it,
// and its pixels.
struct kept_miniature {
    miniature_key key;
    gui::point origin;
    gui::draw_context picture;
};
std::optional<kept_miniature> kept;

// While set, the painter's closing call draws no frame: the picture is kept without it.
bool painting_miniature = false;

miniature_key current_key(int width, int height) {
    const view_pos_row v = get_view_state();
    // Lower levels follow the scroll by shares of their own, so a picture with them holds
    // for its own scroll position only.
    const bool layered = count_lower_levels_shown() != 0;
    return {j_.changes(),
            b_.changes(),
            s_.changes(),
            p_.changes(),
            q_.changes(),
            xy_.changes(),
            bin_.changes(),
            drop_text_.changes() ^ f_.changes(),
            is_checked_.changes(),
            palette_.changes(),
            v.level,
            v.zoom,
            layered ? v.scroll_x : 0,
            layered ? v.scroll_y : 0,
            width,
            height};
}

// The device point of the document origin under the Overview's mapping on dc.
gui::point diagram_origin(gui::draw_context& dc) {
    set_level_mapping(0, 1, dc, 0, 0, 0, 0, 0.0, 0.0);
    return dc.to_device({0, 0});
}

// The picture reaches this far beyond the window on each side: a line step of the scroll
// moves the miniature a pixel or two, so dozens of steps show without a new painting.
int margin_of(int side) { return std::max(side / 2, 16); }

kept_miniature paint_picture(window_id w, int width, int height, const miniature_key& key) {
    gui::draw_context picture =
        gui::draw_context::for_window_picture(w, width + 2 * margin_of(width), height + 2 * margin_of(height));
    const gui::point origin = diagram_origin(picture);
    painting_miniature = true;
    paint_diagram(1, picture, 0, 0.0, 0.0);
    painting_miniature = false;
    return {key, origin, std::move(picture)};
}

// Where the kept picture's top left falls on a window whose diagram origin is at origin;
// none when the picture does not cover the whole window there.
std::optional<gui::point> picture_place(gui::point origin, int width, int height) {
    const gui::point at{origin.x - kept->origin.x, origin.y - kept->origin.y};
    if (at.x > 0 || at.y > 0 || at.x + kept->picture.width() < width || at.y + kept->picture.height() < height)
        return std::nullopt;
    return at;
}

}  // namespace

void paint_overview(window_id w) {
    gui::draw_context dc = gui::draw_context::for_window(w);
    const int width = dc.width(), height = dc.height();
    const miniature_key key = current_key(width, height);
    const gui::point origin = diagram_origin(dc);
    std::optional<gui::point> at;
    if (kept && kept->key == key) at = picture_place(origin, width, height);
    if (!at) {
        kept = paint_picture(w, width, height, key);
        at = picture_place(origin, width, height);
    }
    dc.set_map_mode(gui::map_mode::text);
    dc.set_mapping({});
    if (at) dc.draw_picture(at->x, at->y, kept->picture);
    draw_overview_view_rect(dc);
    dc.flush();
}

void drop_overview_picture() { kept.reset(); }

void draw_overview_view_rect(gui::draw_context& dc) {
    if (painting_miniature || !is_overview_target(dc)) return;
    const std::optional<window_id> view = only_window(view_inst_);
    if (!view) return;
    const gui::screen_rect c = gui::client_rect(*view);
    const gui::draw_context view_dc = gui::draw_context::for_window(*view);
    const gui::point p1 = view_dc.to_logical({c.left, c.top});
    const gui::point p2 = view_dc.to_logical({c.right, c.bottom});
    const gui::colour colour = palette_contrast_color(0, get_para(para::background_colour));
    dc.set_map_mode(gui::map_mode::text);
    dc.set_mapping({});
    dc.set_pen({0, gui::pen_style::dot, colour});
    // Hollow, so that the miniature inside the frame stays in sight.
    dc.set_brush({gui::brush_style::hollow, colour});
    const int cx = dc.width() / 2, cy = dc.height() / 2;
    const int w = (p2.x - p1.x) / 64, h = (p2.y - p1.y) / 64;
    dc.rectangle(cx - w, cy - h, cx + w, cy + h);
}

}  // namespace mdr
