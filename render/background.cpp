// The basic fill the diagram is drawn on: the fill table, the plain fill and the Print
// dialog's white page, the linear and centred blends, the tiled icon or picture, and the
// centred picture or metafile.
//
// [SECTION] Table   [SECTION] Helpers   [SECTION] Pictures   [SECTION] Fill
#include "render/background.h"

#include <cmath>
#include <string>

#include "document/para_codes.h"
#include "document/params.h"
#include "document/pictures.h"
#include "files/linked_files.h"
#include "platform/gui/dialogs.h"
#include "platform/metafile/metafile_player.h"
#include "render/object_rects.h"
#include "render/picture_cache.h"
#include "render/primitives.h"
#include "shell/state/state_tables.h"
#include "shell/util/numeric.h"
#include "shell/util/strings.h"
#include "viewport/palette.h"
#include "viewport/view_mapping.h"
#include "viewport/view_state.h"

namespace mdr {

// ---------------------------------------------------------------- [SECTION] Table

// Index (list position) | Code (parameter 7) | Name, in the list's order.
const grid0_row grid0_[10] = {
    {0, 0, "Plain"},
    {1, 1, "Linear blend"},
    {2, 2, "Rect blend"},
    {3, 3, "Roundrect blend"},
    {4, 4, "Ellip. blend"},
    {5, 5, "circular blend"},
    {6, 6, "Circular blend"},
    {7, 9, "Picture..."},
    {8, 8, "Repeating Picture..."},
    {9, 7, "Repeating Icon..."},
};

std::optional<grid0_row> grid0_by_index(int index) {
    for (const grid0_row& r : grid0_)
        if (r.index == index) return r;
    return std::nullopt;
}

std::optional<grid0_row> grid0_by_code(int code) {
    for (const grid0_row& r : grid0_)
        if (r.code == code) return r;
    return std::nullopt;
}

// ---------------------------------------------------------------- [SECTION] Helpers

namespace {

namespace fill {
constexpr int plain = 0;
constexpr int linear = 1;
constexpr int rect = 2;
constexpr int round_rect = 3;
constexpr int ellipse = 4;
constexpr int tall_circle = 5;
constexpr int wide_circle = 6;
constexpr int repeating_icon = 7;
constexpr int repeating_picture = 8;
constexpr int picture = 9;
}  // namespace fill

constexpr int linear_bands = 30;
constexpr double linear_band_step = 0.0333333;
constexpr int centred_bands = 9;

// The largest target, in pixels, whose tiled fill is kept between paints (a view on a large
// screen; 64 MiB).
constexpr std::int64_t largest_kept_tiling = std::int64_t{4096} * 4096;

// Pictures wider or taller than this many logical units are not drawn: only a scale
// setting far outside the dialog's 20..190 % asks for them.
constexpr double largest_picture_units = 1e7;

// Puts back the drawing state a fill changed, whatever path it leaves by.
class state_guard {
public:
    explicit state_guard(gui::draw_context& dc) : dc_(dc), saved_(dc.state()) {}
    ~state_guard() { dc_.set_state(saved_); }
    state_guard(const state_guard&) = delete;
    state_guard& operator=(const state_guard&) = delete;

private:
    gui::draw_context& dc_;
    gui::draw_state saved_;
};

// One logical unit a device pixel, the origin at device (ox, oy).
void set_pixel_mode(gui::draw_context& dc, int ox = 0, int oy = 0) {
    dc.set_map_mode(gui::map_mode::text);
    dc.set_mapping({{0, 0}, {100, 100}, {ox, oy}, {100, 100}});
}

gui::colour basic_colour() { return get_palette_color(get_para(para::background_colour)); }

void fill_client(gui::draw_context& dc, gui::colour c) {
    state_guard keep(dc);
    set_pixel_mode(dc);
    dc.fill_rect(0, 0, dc.width(), dc.height(), c);
}

// Fill 0, with the Print dialog's choices while it is open.
void draw_plain_fill(gui::draw_context& dc) {
    const std::optional<window_id> print = open_modeless_dialog(print_dialog);
    if (!print) {
        fill_client(dc, basic_colour());
        return;
    }
    const gui::colour c = gui::get_check(*print, print_white_background_box) == 1 ? gui::white : basic_colour();
    if (is_view_target(dc)) {
        fill_client(dc, c);
        return;
    }
    // A printed page: its whole area, around an origin in its middle.
    state_guard keep(dc);
    const int h = dc.width() / 2, v = dc.height() / 2;
    set_pixel_mode(dc, h, v);
    dc.set_pen({0, gui::pen_style::solid, c});
    dc.set_brush({gui::brush_style::solid, c});
    dc.rectangle(-h, -v, h, v);
}

int mix(double a, double b, double t) { return round_to_int(a * t + b * (1.0 - t)); }

void draw_linear_blend(gui::draw_context& dc) {
    state_guard keep(dc);
    const fill_rect r = get_fill_rect(dc);
    const gui::point p1 = dc.to_logical({r.left, r.top});
    const gui::point p2 = dc.to_logical({r.right, r.bottom});
    const double y1 = p1.y;
    const double step = (y1 - p2.y) * linear_band_step;
    const rgb_parts c1 = get_parameter_rgb(para::background_colour);
    const rgb_parts c2 = get_parameter_rgb(para::blend_colour);
    dc.set_pen({0, gui::pen_style::none, gui::black});
    for (int i = 0; i < linear_bands; ++i) {
        const double t = i * linear_band_step + 0.002;
        dc.set_brush({gui::brush_style::solid, gui::rgb(mix(c1.r, c2.r, t), mix(c1.g, c2.g, t), mix(c1.b, c2.b, t))});
        // Each band reaches 30 units into the next, which paints over it: no seam shows.
        dc.rectangle(p1.x, round_to_int(y1 - i * step), p2.x, round_to_int(y1 - i * step - step - 30.0));
    }
}

// The figure of a centred blend in the rectangle (l, t, r, b).
void draw_blend_shape(int code, gui::draw_context& dc, int l, int t, int r, int b) {
    switch (code) {
        case fill::rect: dc.rectangle(l, t, r, b); break;
        case fill::round_rect: dc.round_rect(l, t, r, b, (t - b) / 7, (t - b) / 7); break;
        case fill::ellipse: dc.ellipse(l, t, r, b); break;
        case fill::tall_circle: {
            const int d = (t - b) / 2, cx = (l + r) / 2;
            dc.ellipse(cx - d, t, cx + d, b);
            break;
        }
        case fill::wide_circle: {
            const int d = (r - l) / 2, cy = (t + b) / 2;
            dc.ellipse(l, cy - d, r, cy + d);
            break;
        }
        default: break;
    }
}

void draw_centred_blend(int code, gui::draw_context& dc) {
    fill_client(dc, basic_colour());
    state_guard keep(dc);
    const rgb_parts c1 = get_parameter_rgb(para::background_colour);
    const rgb_parts c2 = get_parameter_rgb(para::blend_colour);
    dc.set_pen({0, gui::pen_style::none, gui::black});
    for (int i = 1; i <= centred_bands; ++i) {
        const double t = i * 0.1;
        dc.set_brush({gui::brush_style::solid, gui::rgb(mix(c2.r, c1.r, t), mix(c2.g, c1.g, t), mix(c2.b, c1.b, t))});
        const int a = 70 * i - 870, b = 650 - 50 * i;
        draw_blend_shape(code, dc, a, b, -a, -b);
    }
}

// ---------------------------------------------------------------- [SECTION] Pictures

// The picture file of fills 8 and 9; nullptr when there is none or it cannot be read (the
// picture cache notes the failure for its report after the paint).
shared_picture background_picture() {
    const std::string name = get_string_para(para::background_picture);
    if (name.empty()) return nullptr;
    const std::optional<std::string> path = resolve_linked_file(name);
    return path ? file_picture(*path) : nullptr;
}

// The bytes of a metafile picture, kept by the picture cache so that a repaint reads no
// file; nullptr when it cannot be read. The failure is not noted here: the fill then goes on
// as for any other picture file, whose load reports it.
std::shared_ptr<const std::vector<std::uint8_t>> metafile_bytes(const std::optional<object_picture>& pic) {
    if (!pic) return nullptr;
    if (pic->embedded) return std::make_shared<const std::vector<std::uint8_t>>(pic->bytes.begin(), pic->bytes.end());
    return file_bytes(pic->path, false);
}

// The scale setting in percent (100 - parameter 23).
double picture_scale_percent() { return 100.0 - get_para(para::background_scale); }

// Fill 9 with a Windows metafile: false when it has no frame, the caller then going on as
// for any other file.
bool draw_centred_wmf(gui::draw_context& dc, const std::string& name) {
    const std::shared_ptr<const std::vector<std::uint8_t>> bytes = metafile_bytes(load_object_wmf(0, name));
    if (!bytes) return false;
    const std::optional<metafile::wmf_frame> frame = metafile::wmf_info(*bytes);
    if (!frame || frame->width <= 0) return false;
    draw_plain_fill(dc);
    const double ratio = static_cast<double>(frame->height) / frame->width;
    const gui::point origin = dc.to_device({0, 0});
    const double w = get_view_state().zoom * (picture_scale_percent() * get_output_scale(dc)) * 0.15;
    const double h = ratio * w;
    if (!(w > 0) || !(h > 0) || w > largest_picture_units || h > largest_picture_units) return true;
    const int x1 = round_to_int(origin.x - w * 0.5), y1 = round_to_int(origin.y - h * 0.5);
    state_guard keep(dc);
    set_pixel_mode(dc);
    metafile::play_wmf(*bytes, dc, {x1, y1, round_to_int(x1 + w), round_to_int(y1 + h)});
    return true;
}

// Fill 9 with an enhanced metafile: false when its bounds have no width.
bool draw_centred_emf(gui::draw_context& dc, const std::string& name) {
    const std::shared_ptr<const std::vector<std::uint8_t>> bytes = metafile_bytes(load_object_emf(0, name));
    if (!bytes) return false;
    const std::optional<metafile::emf_frame> frame = metafile::emf_info(*bytes);
    if (!frame) return false;
    const double width = static_cast<double>(frame->bounds.right) - frame->bounds.left;
    const double height = static_cast<double>(frame->bounds.bottom) - frame->bounds.top;
    if (width <= 0) return false;
    draw_plain_fill(dc);
    const double w = picture_scale_percent() * get_output_scale(dc) * 100.0;
    const double h = height / width * w;
    if (!(w > 0) || !(h > 0) || w > largest_picture_units || h > largest_picture_units) return true;
    metafile::play_emf(*bytes, dc,
                       {round_to_int(-w * 0.5), round_to_int(h * 0.5), round_to_int(-w * 0.5 + w),
                        round_to_int(h * 0.5 - h)});
    return true;
}

void draw_picture_fill(gui::draw_context& dc) {
    const std::string name = get_string_para(para::background_picture);
    if (file_has_extension(name, ".wmf") && draw_centred_wmf(dc, name)) return;
    if (file_has_extension(name, ".emf") && draw_centred_emf(dc, name)) return;
    draw_plain_fill(dc);
    if (shared_picture pic = background_picture()) draw_centred_picture(dc, *pic);
}

// The last tiled area: the picture repeated over a target of that size, made once and
// copied whole at every paint while neither the picture nor the size changes.
struct tiled_area {
    shared_picture source;
    int width = 0;
    int height = 0;
    std::optional<gui::draw_context> image;
};
tiled_area tiled_;

const gui::draw_context& tiled_image(const shared_picture& pic, int width, int height) {
    if (tiled_.source == pic && tiled_.width == width && tiled_.height == height && tiled_.image) return *tiled_.image;
    gui::draw_context tile = gui::draw_context::for_image(pic->width, pic->height);
    draw_picture(tile, *pic, 0, 0, pic->width, pic->height);
    gui::draw_context area = gui::draw_context::for_image(width, height);
    area.begin_batch();
    // Columns and rows start at 0 and stop at the first place at or past the edge.
    for (std::int64_t x = 0; x < width; x += pic->width)
        for (std::int64_t y = 0; y < height; y += pic->height)
            area.draw_picture(static_cast<int>(x), static_cast<int>(y), tile);
    area.end_batch();
    tiled_ = {pic, width, height, std::move(area)};
    return *tiled_.image;
}

}  // namespace

bool file_has_extension(std::string_view name, std::string_view ext) {
    return name.size() >= ext.size() && equal_ignoring_ascii_case(name.substr(name.size() - ext.size()), ext);
}

rgb_parts get_parameter_rgb(std::int32_t code) {
    return split_rgb(get_palette_color(get_para(code)));
}

fill_rect get_fill_rect(const gui::draw_context& dc) { return {0, 0, dc.width(), dc.height()}; }

void tile_background_picture(gui::draw_context& dc, const shared_picture& pic) {
    // A tile without pixels would never advance; the EMF export gets no tiles.
    if (!pic || pic->width <= 0 || pic->height <= 0 || dc.kind() == gui::target_kind::metafile) return;
    state_guard keep(dc);
    set_pixel_mode(dc);
    if (std::int64_t{dc.width()} * dc.height() <= largest_kept_tiling) {
        dc.draw_picture(0, 0, tiled_image(pic, dc.width(), dc.height()));
        return;
    }
    // A target too large to keep a copy of gets the tile placed one by one.
    const gui::draw_context& tile = tiled_image(pic, pic->width, pic->height);
    for (std::int64_t x = 0; x < dc.width(); x += pic->width)
        for (std::int64_t y = 0; y < dc.height(); y += pic->height)
            dc.draw_picture(static_cast<int>(x), static_cast<int>(y), tile);
}

void draw_centred_picture(gui::draw_context& dc, const pictkit::picture& pic) {
    if (pic.width <= 0 || pic.height <= 0) return;
    const double f = (1.0 - get_para(para::background_scale) * 0.01) * 3.5;
    const double wd = std::round(pic.width * f), hd = std::round(pic.height * f);
    if (!(f > 0) || wd > largest_picture_units || hd > largest_picture_units) return;
    const int w = static_cast<int>(wd), h = static_cast<int>(hd);
    const int left = -(w / 2), top = h / 2;
    state_guard keep(dc);
    draw_picture(dc, pic, left, top, left + w, top - h);
}

// ---------------------------------------------------------------- [SECTION] Fill

void draw_background_fill(int code, gui::draw_context& dc) {
    // Printing and the Overview show the plain fill whatever the code, as does a code no
    // row lists (a damaged or newer document).
    if (code == fill::plain || open_modeless_dialog(print_dialog) || is_overview_target(dc) ||
        dc.kind() == gui::target_kind::printer || !grid0_by_code(code)) {
        draw_plain_fill(dc);
        return;
    }
    switch (code) {
        case fill::linear: draw_linear_blend(dc); return;
        case fill::repeating_icon:
            // The icon store always answers, with its fallback icon at worst.
            tile_background_picture(dc, load_icon_picture(get_para(para::repeating_icon)));
            return;
        case fill::repeating_picture:
            if (shared_picture pic = background_picture()) {
                tile_background_picture(dc, pic);
                return;
            }
            draw_plain_fill(dc);
            return;
        case fill::picture: draw_picture_fill(dc); return;
        default: draw_centred_blend(code, dc); return;
    }
}

}  // namespace mdr
