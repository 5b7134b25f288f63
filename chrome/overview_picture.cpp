// The Overview's picture: the miniature the painter draws, kept and moved with the scroll
// so that a scroll step repaints only the uncovered strips, and the dotted frame of the
// view's visible area drawn over it.
#include <cstdlib>

#include "chrome/overview.h"
#include "chrome/palette.h"
#include "chrome/view_state.h"
#include "document/entities.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "platform/gui/window_pictures.h"
#include "shell/menu_state.h"
#include "shell/state_tables.h"
#include "render/primitives.h"
#include "view/painter.h"
#include "view/view_mapping.h"

namespace mdr {

namespace {

// Everything the miniature shows besides the scroll position: the document's tables, the
// menu checks and palette the painter reads, the level, the zoom (the size of the Objects
// drawn) and the window's size. The blink table is left out: blinking never repaints it.
struct miniature_key {
    std::uint64_t objects = 0, links = 0, shapes = 0, params = 0, texts = 0, points = 0, attachments = 0, drops = 0,
                  checks = 0, palette = 0;
    std::int32_t level = 0, zoom = 0;
    int width = 0, height = 0;
    friend bool operator==(const miniature_key&, const miniature_key&) = default;
};

// The kept miniature: what it shows and where the diagram's origin stood on it.
struct kept_miniature {
    miniature_key key;
    gui::point origin;
};
std::optional<kept_miniature> kept;

// While set, the painter's closing call draws no frame: the picture is kept without it.
bool painting_miniature = false;

miniature_key current_key(const gui::draw_context& dc) {
    const view_pos_row v = get_view_state();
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
            dc.width(),
            dc.height()};
}

// The device point of the document origin under the Overview's current mapping.
gui::point diagram_origin(gui::draw_context& dc) {
    set_level_mapping(0, 1, dc, 0, 0, 0, 0, 0.0, 0.0);
    return dc.to_device({0, 0});
}

void paint_miniature(window_id w, std::optional<gui::screen_rect> clip) {
    gui::draw_context dc = gui::draw_context::for_window(w);
    if (clip) dc.set_device_clip(clip->left, clip->top, clip->right, clip->bottom);
    painting_miniature = true;
    paint_diagram(1, dc, 0, 0.0, 0.0);
    painting_miniature = false;
}

// Repaints only the strips a shift of (dx, dy) uncovered; false when the shift is too
// large for the kept picture to help.
bool shift_miniature(window_id w, int width, int height, int dx, int dy) {
    if (std::abs(dx) >= width || std::abs(dy) >= height) return false;
    if (!gui::restore_window_picture(w, dx, dy)) return false;
    if (dx > 0) paint_miniature(w, gui::screen_rect{0, 0, dx, height});
    if (dx < 0) paint_miniature(w, gui::screen_rect{width + dx, 0, width, height});
    if (dy > 0) paint_miniature(w, gui::screen_rect{0, 0, width, dy});
    if (dy < 0) paint_miniature(w, gui::screen_rect{0, height + dy, width, height});
    return true;
}

}  // namespace

void paint_overview(window_id w) {
    gui::draw_context dc = gui::draw_context::for_window(w);
    const miniature_key key = current_key(dc);
    const gui::point origin = diagram_origin(dc);
    // Lower levels follow the scroll by shares of their own, so only a single level moves
    // as one picture.
    const bool one_layer = count_lower_levels_shown() == 0;
    bool done = false;
    if (kept && kept->key == key && one_layer) {
        done = origin == kept->origin
                   ? gui::restore_window_picture(w, 0, 0)
                   : shift_miniature(w, dc.width(), dc.height(), origin.x - kept->origin.x, origin.y - kept->origin.y);
    }
    if (!done) paint_miniature(w, std::nullopt);
    gui::keep_window_picture(w);
    kept = kept_miniature{key, origin};
    gui::draw_context frame = gui::draw_context::for_window(w);
    draw_overview_view_rect(frame);
    frame.flush();
}

void drop_overview_picture() {
    if (std::optional<window_id> w = only_window(oview_inst_)) gui::drop_window_picture(*w);
    kept.reset();
}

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
