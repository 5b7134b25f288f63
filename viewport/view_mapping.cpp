// The view's targets and their pixels, the level mapping of every drawing target, the zoom
// history and the fits.
#include "viewport/view_mapping.h"

#include <algorithm>
#include <optional>

#include "document/entities.h"
#include "document/hooks.h"
#include "document/open_document.h"
#include "platform/gui/windows.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/state/state_tables.h"
#include "shell/util/numeric.h"
#include "viewport/level_navigation.h"
#include "viewport/printer.h"
#include "viewport/view_state.h"

namespace mdr {

ordered_table<zoom_history_row> zoomq_;

// ---------------------------------------------------------------- [SECTION] Targets and pixels

namespace {

bool is_target_of(const gui::draw_context& dc, const window_table& t) {
    const std::optional<window_id> w = only_window(t);
    return w && dc.window() != no_window && dc.window() == *w;
}

// The view window, when there is one alive.
std::optional<window_id> live_view() {
    const std::optional<window_id> view = only_window(view_inst_);
    if (!view || !gui::is_window(*view)) return std::nullopt;
    return view;
}

}  // namespace

bool is_view_target(const gui::draw_context& dc) { return is_target_of(dc, view_inst_); }

bool is_overview_target(const gui::draw_context& dc) { return is_target_of(dc, oview_inst_); }

std::optional<gui::point> doc_to_pixel_point(gui::point p) {
    const std::optional<window_id> view = live_view();
    if (!view) return std::nullopt;
    return gui::draw_context::for_window(*view).to_device(p);
}

std::optional<rect> doc_to_pixel_rect(const rect& r) {
    const std::optional<window_id> view = live_view();
    if (!view) return std::nullopt;
    const gui::draw_context dc = gui::draw_context::for_window(*view);
    const gui::point a = dc.to_device({r.left, r.top});
    const gui::point b = dc.to_device({r.right, r.bottom});
    return rect{a.x, a.y, b.x, b.y};
}

// ---------------------------------------------------------------- [SECTION] Mapping

namespace {

// Pixels per scroll unit on the Overview, per zoom percent.
constexpr double overview_scroll_pixels = 12.31;
// Metafile units per document unit of level offset.
constexpr double metafile_offset_scale = 3.9;

bool usable(const gui::mapping& m) {
    return m.window_extent.x != 0 && m.window_extent.y != 0 && m.viewport_extent.x != 0 &&
           m.viewport_extent.y != 0;
}

// The part of the scroll position a reduced level follows.
double level_share(int s) { return (100 - std::min(s, 100)) * 0.01; }

gui::mapping overview_mapping(int r, int b, int s, int off_x, int off_y) {
    const view_pos_row v = get_view_state();
    const int zoom = std::max(v.zoom, 1);
    const double share = level_share(s);
    const int k = std::max(round_to_int((100 - s) * 0.33), 5);
    const int e = mul_div(400, 400, k);
    gui::mapping m;
    m.window_extent = {e, e};
    m.viewport_origin = {
        round_to_int(r / 2 - (v.scroll_x * share - mul_div(off_x, zoom, 100)) * overview_scroll_pixels / zoom),
        round_to_int(b / 2 - (v.scroll_y * share + mul_div(off_y, zoom, 100)) * overview_scroll_pixels / zoom)};
    m.viewport_extent = {150, -150};
    return m;
}

// The scroll position plays no part: the document origin is at the centre of the metafile.
gui::mapping metafile_mapping(int r, int b, int s, int off_x, int off_y) {
    const view_pos_row v = get_view_state();
    // A level reduced to nothing would divide by zero; it is drawn at 1 % instead.
    const int z = std::max(round_to_int((100 - s) * v.zoom * 0.01), 1);
    gui::mapping m;
    m.window_extent = {mul_div(b, 100, z), mul_div(r, 100, z)};
    m.viewport_origin = {round_to_int(r / 2 + off_x * metafile_offset_scale),
                         round_to_int(b / 2 - off_y * metafile_offset_scale)};
    m.viewport_extent = {b, -r};
    return m;
}

std::optional<gui::mapping> printer_mapping(const gui::draw_context& dc, int s, int off_x, int off_y, int factor,
                                            double offset_x, double offset_y) {
    const print_frame f = print_job_frame(dc);
    if (f.across <= 0 || f.down <= 0 || factor <= 0) return std::nullopt;
    const view_pos_row v = get_view_state();
    const int w1 = (f.x1 - f.x0) / f.across;
    const int h1 = (f.y0 - f.y1) / f.down;
    // A level reduced to nothing would divide by zero; it is drawn at the smallest size.
    const int q = std::max((100 - s) * factor, 1);
    // The page's size in pixels: the offsets are fractions of it.
    const int pw = dc.width();
    const int ph = dc.height();
    gui::mapping m;
    m.window_origin = {(f.x0 + f.x1) / 2, (f.y0 + f.y1) / 2};
    m.window_extent = {mul_div(h1, 105, q), mul_div(w1, 105, q)};
    m.viewport_origin = {round_to_int(21.0 * mul_div(off_x, v.zoom, 100) + pw * offset_x),
                         round_to_int(ph * offset_y - 21.0 * mul_div(off_y, v.zoom, 100))};
    m.viewport_extent = {ph, -pw};
    return m;
}

}  // namespace

gui::mapping view_level_mapping(int width, int height, int s, int off_x, int off_y) {
    return view_level_mapping_at(get_view_state(), width, height, s, off_x, off_y);
}

gui::mapping view_level_mapping_at(const view_pos_row& v, int width, int height, int s, int off_x, int off_y) {
    const int slideshow = is_menu_checked(menu_tag::start_slideshow) ? 1 : 0;
    const double share = level_share(s);
    const int k = std::max(round_to_int(v.zoom * (100 - s - 17 * slideshow) * 0.01), 5);
    const int e = mul_div(400, 400, k);
    const double c = height * scroll_unit_per_height;
    gui::mapping m;
    m.window_extent = {e, e};
    m.viewport_origin = {round_to_int(width / 2 - (v.scroll_x * share - mul_div(off_x, v.zoom, 100)) * c),
                         round_to_int(height / 2 - (v.scroll_y * share + mul_div(off_y, v.zoom, 100)) * c)};
    m.viewport_extent = {height, -height};
    return m;
}

bool set_level_mapping(int flag, int mode, gui::draw_context& dc, int s, int off_x, int off_y, int factor,
                       double offset_x, double offset_y) {
    if (flag == 1) return true;
    std::optional<gui::mapping> m;
    if (mode == 1) {
        if (is_overview_target(dc))
            m = overview_mapping(dc.width(), dc.height(), s, off_x, off_y);
        else if (dc.kind() == gui::target_kind::metafile)
            m = metafile_mapping(dc.width(), dc.height(), s, off_x, off_y);
        else
            m = view_level_mapping(dc.width(), dc.height(), s, off_x, off_y);
    } else if (mode == -1) {
        m = printer_mapping(dc, s, off_x, off_y, factor, offset_x, offset_y);
    }
    if (!m || !usable(*m)) return false;
    dc.set_map_mode(gui::map_mode::anisotropic);
    return dc.set_mapping(*m);
}

// ---------------------------------------------------------------- [SECTION] Zoom history

void push_zoom() {
    const view_pos_row v = get_view_state();
    zoomq_.push_front({v.scroll_x, v.scroll_y, v.zoom});
    while (zoomq_.size() > zoom_history_cap) zoomq_.erase(zoomq_.last());
}

bool zoom_to_previous() {
    if (zoomq_.empty()) return false;
    const zoom_history_row z = zoomq_[zoomq_.first()];
    zoomq_.erase(zoomq_.first());
    change_view_state(view_target_scroll_x, view_code::thumb_position, z.scroll_x);
    change_view_state(view_target_scroll_y, view_code::thumb_position, z.scroll_y);
    change_view_state(view_target_zoom, view_code::set, z.zoom);
    return true;
}

void clear_zoom_history() { zoomq_.clear(); }

// ---------------------------------------------------------------- [SECTION] Fits

bool fit_to_rect(window_id view, const rect& r) {
    clear_marks();
    if (!gui::is_window(view)) return false;
    const gui::screen_rect client = gui::client_rect(view);
    // Measured with the mapping the current level is drawn with at the current view
    // state, so a repaint still pending after a zoom cannot skew the fit.
    const gui::mapping m = view_level_mapping(client.width(), client.height(), 0, 0, 0);
    if (!usable(m)) return false;
    // Device sizes, corners kept in their order: a reversed rectangle gives a negative size.
    const auto pixels = [](std::int64_t units, int viewport, int window) {
        return round_to_int(static_cast<double>(units) * viewport / window);
    };
    const int width = pixels(std::int64_t{r.right} - r.left, m.viewport_extent.x, m.window_extent.x);
    const int height = pixels(std::int64_t{r.bottom} - r.top, m.viewport_extent.y, m.window_extent.y);
    fit_zoom_to_size(r, client.height(), client.width(), height, width);
    return true;
}

void fit_zoom_to_size(const rect& r, int avail_height, int avail_width, int rect_height, int rect_width) {
    push_zoom();
    const view_pos_row v = get_view_state();
    // mul_div answers -1 for a zero size, so a point-sized rectangle asks for a zoom that
    // is refused below and only centres.
    const int fit = std::min(mul_div(v.zoom, avail_width, rect_width), mul_div(v.zoom, avail_height, rect_height));
    const int zoom = std::min(mul_div(fit, 97, 100) - 1, 275);
    change_view_state(view_target_zoom, view_code::set, zoom);
    gui::process_pending_events();
    const auto middle = [](std::int32_t a, std::int32_t b) {
        return static_cast<std::int32_t>((std::int64_t{a} + b) / 2);
    };
    go_to_level(middle(r.left, r.right), middle(r.top, r.bottom), v.level);
}

void register_view_mapping() {
    hooks::document.clear_view_history = [] {
        clear_zoom_history();
        clear_level_history();
    };
}

}  // namespace mdr

