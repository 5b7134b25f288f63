// The playback core shared by the WMF and EMF players: field reading, the coordinate chain,
// drawing through the context, paths, and bitmaps through the picture kit.
#include "platform/metafile/playback.h"

#include "platform/error.h"
#include "platform/pictkit/bmp.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace mdr::metafile::detail {

// ---------------------------------------------------------------- [SECTION] Fields

std::uint16_t record_bytes::u16(std::size_t off) const {
    // The offset is compared with the size first, so the subtraction cannot wrap for an offset
    // beyond the end. Adding 2 to the offset instead could overflow for a huge one.
    if (off > b.size() || b.size() - off < 2) return 0;
    return static_cast<std::uint16_t>(b[off] | b[off + 1] << 8);
}

std::uint32_t record_bytes::u32(std::size_t off) const {
    if (off > b.size() || b.size() - off < 4) return 0;
    // Each byte is widened to unsigned before it is shifted. Left as a promoted int, a top byte of
    // 0x80 or more would be shifted into the sign bit.
    return static_cast<std::uint32_t>(b[off]) | static_cast<std::uint32_t>(b[off + 1]) << 8 |
           static_cast<std::uint32_t>(b[off + 2]) << 16 | static_cast<std::uint32_t>(b[off + 3]) << 24;
}

float record_bytes::f32(std::size_t off) const {
    // The bits are copied rather than cast, which keeps within the aliasing rules. Nothing is
    // filtered here: a record can yield a NaN or an infinity, so callers have to check, as
    // set_world does.
    const std::uint32_t v = u32(off);
    float f;
    std::memcpy(&f, &v, sizeof f);
    return f;
}

std::span<const std::uint8_t> record_bytes::slice(std::size_t off, std::size_t n) const {
    // All or nothing: a slice reaching one byte too far comes back empty, not shortened. Callers
    // wanting what is left must clamp n themselves first.
    if (off > b.size() || b.size() - off < n) return {};
    return b.subspan(off, n);
}

// ---------------------------------------------------------------- [SECTION] Bitmaps

// Bitmaps in records are read by the picture kit's DIB reader, bounded as every picture is.
std::optional<rgb_picture> read_packed_dib(std::span<const std::uint8_t> packed) {
    pictkit::picture p;
    try {
        // The kit reports a bitmap it refuses by throwing; that becomes an empty result here, so
        // one bad picture costs its own record and not the whole playback. Other exception types
        // pass through.
        p = pictkit::read_dib(packed);
    } catch (const numbered_error&) {
        return std::nullopt;
    }
    rgb_picture out;
    out.width = p.width;
    out.height = p.height;
    out.rgb.resize(p.pixels.size() * 3);
    std::uint8_t* dst = out.rgb.data();
    // The top byte of each pixel is dropped and the rest written red first: 0xFF102030 becomes the
    // bytes 10 20 30.
    for (const std::uint32_t argb : p.pixels) {
        *dst++ = static_cast<std::uint8_t>(argb >> 16);
        *dst++ = static_cast<std::uint8_t>(argb >> 8);
        *dst++ = static_cast<std::uint8_t>(argb);
    }
    return out;
}

std::optional<rgb_picture> read_dib(std::span<const std::uint8_t> header,
                                    std::span<const std::uint8_t> bits) {
    // Joining the two parts gives the packed layout, so a split bitmap takes the same reading path
    // and the same refusals as a packed one. The rows must follow the colour table directly, hence
    // no padding between them.
    std::vector<std::uint8_t> packed(header.begin(), header.end());
    packed.insert(packed.end(), bits.begin(), bits.end());
    return read_packed_dib(packed);
}

rgb_picture crop(const rgb_picture& p, std::int64_t x, std::int64_t y, std::int64_t w,
                 std::int64_t h) {
    // The arithmetic stays in 64 bits until the value is clamped to the picture, so the cast to
    // int cannot lose anything.
    const auto within = [](std::int64_t v, std::int64_t lo, std::int64_t hi) {
        return static_cast<int>(std::clamp(v, lo, hi));
    };
    // Left and top are clamped first because they are the lower limits for right and bottom, and
    // std::clamp needs its limits in order. For a picture 100 wide, x = -10 and w = 50 give
    // columns 0 to 40. A negative w or h gives an empty part, which canvas::picture then ignores.
    const int l = within(x, 0, p.width), t = within(y, 0, p.height);
    const int r = within(x + w, l, p.width), b = within(y + h, t, p.height);
    if (l == 0 && t == 0 && r == p.width && b == p.height) return p;
    rgb_picture out;
    out.width = r - l;
    out.height = b - t;
    out.rgb.reserve(static_cast<std::size_t>(out.width) * out.height * 3);
    for (int row = t; row < b; ++row) {
        const auto* from = p.rgb.data() + (static_cast<std::size_t>(row) * p.width + l) * 3;
        out.rgb.insert(out.rgb.end(), from, from + static_cast<std::size_t>(out.width) * 3);
    }
    return out;
}

// ---------------------------------------------------------------- [SECTION] Coordinates

namespace {

// Device coordinates stay well inside what the painter handles, whatever a record says.
constexpr double device_limit = 1 << 20;
// These three limits bound the work a hostile or damaged record can ask for: the points gathered
// in one path, the pen width and the font height, the last two after scaling to pixels.
constexpr std::size_t max_path_points = 1 << 20;
constexpr int max_pen_pixels = 4096;
constexpr int max_font_pixels = 2000;

// The test for finite values must come first, since a NaN passes through std::clamp and has no
// meaningful lround result. Infinities become 0 as well, not the limit. Halves round away from
// zero: 2.5 gives 3 and -2.5 gives -3.
int to_pixel(double v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::lround(std::clamp(v, -device_limit, device_limit)));
}

bool finite(const world_transform& w) {
    return std::isfinite(w.m11) && std::isfinite(w.m12) && std::isfinite(w.m21) &&
           std::isfinite(w.m22) && std::isfinite(w.dx) && std::isfinite(w.dy);
}

}  // namespace

// The device size is kept signed, so a second corner left of or above the first mirrors the
// drawing on that axis. The context is held by reference and has to outlive the canvas.
canvas::canvas(gui::draw_context& dc, page kind, double ref_left, double ref_top,
               double ref_width, double ref_height, gui::point dev_a, gui::point dev_b,
               double units_per_mm_x, double units_per_mm_y)
    : dc_(dc), kind_(kind), ref_left_(ref_left), ref_top_(ref_top), ref_w_(ref_width),
      ref_h_(ref_height), dev_left_(dev_a.x), dev_top_(dev_a.y), dev_w_(dev_b.x - dev_a.x),
      dev_h_(dev_b.y - dev_a.y), mm_x_(units_per_mm_x), mm_y_(units_per_mm_y) {}

void canvas::save() {
    // Once max_saved states are held a further save is ignored, which bounds the memory that a run
    // of save records can take.
    if (saved.size() < max_saved) saved.push_back(st);
}

// Restoring discards the restored level and those above it. With five saved states, restore(-2)
// loads index 3 and keeps three; restore(2) loads index 1 and keeps one. Zero, or a level that
// does not exist, changes nothing.
void canvas::restore(int n) {
    if (saved.empty()) return;
    std::size_t keep;  // how many saved states remain after the one restored
    if (n < 0) {
        // Widened before the sign is changed, because the lowest int has no positive counterpart
        // in 32 bits.
        const std::size_t back = static_cast<std::size_t>(-static_cast<std::int64_t>(n));
        if (back > saved.size()) return;
        keep = saved.size() - back;
    } else if (n > 0) {
        if (static_cast<std::size_t>(n) > saved.size()) return;
        keep = static_cast<std::size_t>(n) - 1;
    } else {
        return;
    }
    // The copy has to come before the resize, which destroys that element.
    st = saved[keep];
    saved.resize(keep);
}

bool canvas::set_world(const world_transform& w) {
    // The second test is the determinant: near zero, the transform would flatten areas to a line
    // or a point. A mirroring transform has a negative determinant and is accepted.
    if (!finite(w) || std::abs(w.m11 * w.m22 - w.m12 * w.m21) < 1e-12) return false;
    st.world = w;
    return true;
}

void canvas::page_to_ref(double& x, double& y) const {
    // For a WMF the result is a fraction of the window: with origin 100 and extent 200, x = 150
    // gives 0.25. The map mode, the viewport and the world transform play no part. The extents
    // must not be 0, which the WMF player ensures before it sets them.
    if (kind_ == page::wmf) {
        x = (x - st.window_x) / st.window_w;
        y = (y - st.window_y) / st.window_h;
        return;
    }
    // The order matters: the world transform acts on the logical point, then the window origin is
    // taken off, then the map mode scales, and the viewport origin is added last, unscaled.
    const world_transform& w = st.world;
    const double wx = w.m11 * x + w.m21 * y + w.dx;
    const double wy = w.m12 * x + w.m22 * y + w.dy;
    x = wx - st.window_x;
    y = wy - st.window_y;
    switch (st.map_mode) {
    // Both modes with free extents scale in the same way, each axis by its own ratio of viewport
    // to window.
    case 7:
    case 8:
        x = x * st.view_w / st.window_w;
        y = y * st.view_h / st.window_h;
        break;
    case 2: case 3: case 4: case 5: case 6: {
        // Units of the fixed modes in millimetres; their y axis points up.
        static constexpr double mm[] = {0, 0, 0.1, 0.01, 0.254, 0.0254, 25.4 / 1440};
        // The case labels keep the index within 2 to 6, so the table needs no bounds check. In
        // mode 2, with 4 pixels per millimetre, x = 100 is 10 mm and so 40 pixels, while y = 100
        // becomes -40.
        x = x * mm[st.map_mode] * mm_x_;
        y = -y * mm[st.map_mode] * mm_y_;
        break;
    }
    // Mode 1 and unknown modes take one world unit as one reference pixel; the extents are not
    // consulted.
    default: break;
    }
    x += st.view_x;
    y += st.view_y;
}

// Stretches the reference rectangle linearly over the device one and does not round, so that
// scale() can measure small steps. With a reference span of 0 to 1 and a device span starting at
// 100 and 50 wide, 0.5 lands on 125.
void canvas::device_exact(double x, double y, double& dx, double& dy) const {
    page_to_ref(x, y);
    dx = dev_left_ + (x - ref_left_) * dev_w_ / ref_w_;
    dy = dev_top_ + (y - ref_top_) * dev_h_ / ref_h_;
}

gui::point canvas::device(double x, double y) const {
    double dx, dy;
    device_exact(x, y, dx, dy);
    return {to_pixel(dx), to_pixel(dy)};
}

// Maps the origin and one unit step along each axis, and takes the square root of the area the two
// steps span. Steps of 2 and 8 pixels give 4. Taking differences cancels the offsets, and the
// absolute value makes mirroring harmless. A non-finite result becomes 0, which callers that
// divide must test for.
double canvas::scale() const {
    double x0, y0, x1, y1, x2, y2;
    device_exact(0, 0, x0, y0);
    device_exact(1, 0, x1, y1);
    device_exact(0, 1, x2, y2);
    const double s = std::sqrt(std::abs((x1 - x0) * (y2 - y0) - (y1 - y0) * (x2 - x0)));
    return std::isfinite(s) ? s : 0;
}

// ---------------------------------------------------------------- [SECTION] Tools

void canvas::apply_tools(bool with_pen, bool with_brush) {
    // State records change only st, so each drawing method calls this just before it draws. A flag
    // that is off gives a null pen or a hollow brush, which lets one figure be filled and outlined
    // in separate passes.
    gui::pen p;
    if (!with_pen || st.pen.style == 5) {
        p.style = gui::pen_style::none;
    } else {
        // Styles 0 to 4 are cast directly, so they depend on the order of gui::pen_style. Others,
        // such as 6 (inside frame), draw solid.
        p.style = st.pen.style >= 0 && st.pen.style <= 4 ? static_cast<gui::pen_style>(st.pen.style)
                                                         : gui::pen_style::solid;
        // The width is capped before rounding so that it fits an int. A width of 3 at scale 2
        // gives 6 pixels; a thin pen can round to 0, and that is passed on.
        const double w = std::abs(st.pen.width) * scale();
        p.width = std::isfinite(w) ? static_cast<int>(std::lround(std::min(w, double{max_pen_pixels}))) : 1;
    }
    p.col = st.pen.col;
    gui::brush br;
    br.col = st.brush.col;
    // Hatches 0 to 5 map to gui::brush_style values 3 to 8, so the order of that enumeration must
    // not change. A hatch outside the range falls through to solid.
    if (!with_brush || st.brush.style == 1)
        br.style = gui::brush_style::hollow;
    else if (st.brush.style == 2 && st.brush.hatch >= 0 && st.brush.hatch <= 5)
        br.style = static_cast<gui::brush_style>(st.brush.hatch + 3);
    else
        br.style = gui::brush_style::solid;  // patterns are shown in the brush's colour
    dc_.set_pen(p);
    dc_.set_brush(br);
    dc_.set_background(st.background_mode == 1 ? gui::background_mode::transparent
                                               : gui::background_mode::opaque,
                       st.background);
    dc_.set_text_colour(st.text);
    // Just two raster operations have their own draw mode; the others, with the default 13 among
    // them, draw as a plain copy.
    dc_.set_draw_mode(st.rop2 == 6   ? gui::draw_mode::invert
                      : st.rop2 == 7 ? gui::draw_mode::xor_pen
                                     : gui::draw_mode::copy);
}

// ---------------------------------------------------------------- [SECTION] Paths

void canvas::begin_path() {
    // Starting a path drops figures left from an earlier one. end_path only clears the flag and
    // leaves the figures for draw_path.
    path_.clear();
    path_points_ = 0;
    in_path_ = true;
}

void canvas::abort_path() {
    path_.clear();
    path_points_ = 0;
    in_path_ = false;
}

void canvas::close_figure() {
    // No closing point is added; the flag tells draw_path to draw a polygon, and stops add_to_path
    // from extending this figure.
    if (!path_.empty()) path_.back().closed = true;
}

void canvas::add_to_path(std::vector<gui::point> pts, bool closed, bool continues) {
    // A batch that would pass the limit is left out whole, so no figure is cut off in the middle.
    if (pts.empty() || path_points_ + pts.size() > max_path_points) return;
    path_points_ += pts.size();
    if (continues && !path_.empty() && !path_.back().closed) {
        auto& last = path_.back().pts;
        // A continued piece starts where the figure ended, so that shared point is skipped: after
        // (10,10), the points (10,10),(20,10) add just (20,10). Points that do not match are all
        // kept.
        last.insert(last.end(), pts.begin() + (last.empty() || last.back() != pts.front() ? 0 : 1),
                    pts.end());
        path_.back().closed = closed;
        return;
    }
    path_.push_back({std::move(pts), closed});
}

namespace {

// One polygon through every ring, each joined to the first point and back: the joins cancel
// in the alternate fill, so the rings fill as one (holes stay open).
std::vector<gui::point> joined_rings(const std::vector<std::vector<gui::point>>& rings) {
    // Rings A B C and D E F become A B C A A D E F D. The polygon closes from D to A, which runs
    // back over the join from A to D. The starting point of the first ring serves as the hub for
    // all later ones.
    std::vector<gui::point> joined;
    for (const auto& ring : rings) {
        if (ring.empty()) continue;
        if (!joined.empty()) joined.push_back(joined.front());
        joined.insert(joined.end(), ring.begin(), ring.end());
        joined.push_back(ring.front());
    }
    return joined;
}

}  // namespace

// The fill goes first, without a pen, so the joins between rings do not show as lines. The
// outlines follow ring by ring with a hollow brush, on top of the fill.
void canvas::fill_and_outline(const std::vector<std::vector<gui::point>>& rings) {
    const std::vector<gui::point> joined = joined_rings(rings);
    if (joined.size() < 3) return;
    apply_tools(false, true);
    dc_.polygon(joined);
    apply_tools(true, false);
    for (const auto& ring : rings)
        if (ring.size() >= 2) dc_.polygon(ring);
}

void canvas::draw_path(bool fill, bool stroke) {
    // Drawing ends the path even when no end_path came before, and the figures are cleared below,
    // so a second call paints nothing.
    in_path_ = false;
    if (fill) {
        std::vector<std::vector<gui::point>> rings;
        // Filling ignores the closed flag, since joined_rings brings each ring back to its start.
        for (const auto& f : path_) rings.push_back(f.pts);
        if (stroke) {
            fill_and_outline(rings);
        } else {
            const std::vector<gui::point> joined = joined_rings(rings);
            apply_tools(false, true);
            if (joined.size() >= 3) dc_.polygon(joined);
        }
    } else if (stroke) {
        apply_tools(true, false);
        // When stroking alone, open figures stay open. A closed figure of two points is drawn as a
        // single line, and a lone point from move_to draws nothing.
        for (const auto& f : path_) {
            if (f.closed && f.pts.size() >= 3) dc_.polygon(f.pts);
            else if (f.pts.size() >= 2) dc_.polyline(f.pts);
        }
    }
    path_.clear();
    path_points_ = 0;
}

// ---------------------------------------------------------------- [SECTION] Figures

namespace {

struct device_box {
    int l, t, r, b;
};

// Mirrored mappings and negative sizes can swap the corners; sorting them gives the box methods
// left <= right and top <= bottom.
device_box box_of(gui::point a, gui::point b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// The ellipse of the box from angle a0 to a1 (radians, counter-clockwise on screen).
void ellipse_points(const device_box& bx, double a0, double a1, std::vector<gui::point>& out) {
    // Adds 49 points, both ends included. The sine is subtracted because device y grows downwards,
    // so angle 0 is the rightmost point and a quarter turn is the top.
    const double cx = (bx.l + bx.r) / 2.0, cy = (bx.t + bx.b) / 2.0;
    const double rx = (bx.r - bx.l) / 2.0, ry = (bx.b - bx.t) / 2.0;
    constexpr int steps = 48;
    for (int i = 0; i <= steps; ++i) {
        const double a = a0 + (a1 - a0) * i / steps;
        out.push_back({to_pixel(cx + rx * std::cos(a)), to_pixel(cy - ry * std::sin(a))});
    }
}

double angle_of(const device_box& bx, gui::point p) {
    // The inverse convention to ellipse_points, with y negated. In a box from 0 to 100, the point
    // (50,0) gives a quarter turn. Results lie between minus and plus half a turn, so arc() has to
    // order the two angles itself.
    return std::atan2(-(p.y - (bx.t + bx.b) / 2.0), p.x - (bx.l + bx.r) / 2.0);
}

}  // namespace

void canvas::move_to(double x, double y) {
    st.x = x;
    st.y = y;
    // In a path each move begins a new open figure holding this one point; the line or curve that
    // follows continues it.
    if (in_path_) path_.push_back({{device(x, y)}, false});
}

void canvas::line_to(double x, double y) {
    // Both ends are mapped before the current position is overwritten, as the line starts from the
    // old one.
    const gui::point a = device(st.x, st.y), b = device(x, y);
    st.x = x;
    st.y = y;
    if (in_path_) return add_to_path({a, b}, false, true);
    apply_tools(true, false);
    dc_.line(a, b);
}

void canvas::polyline(const std::vector<logical_point>& pts, bool from_current) {
    std::vector<gui::point> d;
    d.reserve(pts.size() + 1);
    // With from_current, the current position becomes the first point and afterwards moves to the
    // last one given. Without it, the position is neither read nor changed.
    if (from_current) d.push_back(device(st.x, st.y));
    for (const auto& p : pts) d.push_back(device(p));
    if (from_current && !pts.empty()) {
        st.x = pts.back().x;
        st.y = pts.back().y;
    }
    if (in_path_) return add_to_path(std::move(d), false, from_current);
    if (d.size() < 2) return;
    apply_tools(true, false);
    dc_.polyline(d);
}

void canvas::polygon(const std::vector<logical_point>& pts) {
    std::vector<gui::point> d;
    d.reserve(pts.size());
    for (const auto& p : pts) d.push_back(device(p));
    if (in_path_) return add_to_path(std::move(d), true, false);
    if (d.size() < 2) return;
    apply_tools(true, true);
    dc_.polygon(d);
}

void canvas::poly_polygon(const std::vector<std::vector<logical_point>>& polys) {
    std::vector<std::vector<gui::point>> rings;
    for (const auto& poly : polys) {
        std::vector<gui::point> d;
        for (const auto& p : poly) d.push_back(device(p));
        // In a path the polygons are separate closed figures. Drawn directly, they are gathered
        // first and filled together, so that inner ones cut holes.
        if (in_path_) add_to_path(d, true, false);
        else rings.push_back(std::move(d));
    }
    if (!in_path_) fill_and_outline(rings);
}

void canvas::bezier(const std::vector<logical_point>& pts, bool from_current) {
    std::vector<gui::point> d;
    if (from_current) d.push_back(device(st.x, st.y));
    for (const auto& p : pts) d.push_back(device(p));
    if (from_current && !pts.empty()) {
        st.x = pts.back().x;
        st.y = pts.back().y;
    }
    // Curves share their end points, so a valid run has 1 + 3n points: 4, 7, 10 and so on. Any
    // other count draws nothing.
    if (d.size() < 4 || (d.size() - 1) % 3 != 0) return;
    if (!in_path_) {
        apply_tools(true, false);
        dc_.bezier(d);
        return;
    }
    // Paths hold straight segments only, so each curve is cut into 16 of them. The inner loop
    // starts at 1 because the curve's first point is already there as the end of the one before: 7
    // control points give 33 path points.
    std::vector<gui::point> flat{d.front()};
    for (std::size_t i = 0; i + 3 < d.size(); i += 3) {
        for (int s = 1; s <= 16; ++s) {
            const double t = s / 16.0, u = 1 - t;
            const double x = u * u * u * d[i].x + 3 * u * u * t * d[i + 1].x +
                             3 * u * t * t * d[i + 2].x + t * t * t * d[i + 3].x;
            const double y = u * u * u * d[i].y + 3 * u * u * t * d[i + 1].y +
                             3 * u * t * t * d[i + 2].y + t * t * t * d[i + 3].y;
            flat.push_back({to_pixel(x), to_pixel(y)});
        }
    }
    add_to_path(std::move(flat), false, from_current);
}

void canvas::rectangle(double l, double t, double r, double b) {
    const device_box bx = box_of(device(l, t), device(r, b));
    if (in_path_)
        return add_to_path({{bx.l, bx.t}, {bx.r, bx.t}, {bx.r, bx.b}, {bx.l, bx.b}}, true, false);
    apply_tools(true, true);
    dc_.rectangle(bx.l, bx.t, bx.r, bx.b);
}

void canvas::round_rect(double l, double t, double r, double b, double cw, double ch) {
    const device_box bx = box_of(device(l, t), device(r, b));
    // Both corner sizes use the mean scale, not one factor for each axis, and their signs are
    // ignored.
    const double s = scale();
    apply_tools(true, true);
    dc_.round_rect(bx.l, bx.t, bx.r, bx.b, to_pixel(std::abs(cw) * s), to_pixel(std::abs(ch) * s));
}

void canvas::ellipse(double l, double t, double r, double b) {
    const device_box bx = box_of(device(l, t), device(r, b));
    if (in_path_) {
        std::vector<gui::point> pts;
        // A path cannot hold a true ellipse, so it receives the polygon approximation.
        ellipse_points(bx, 0, 2 * std::numbers::pi, pts);
        return add_to_path(std::move(pts), true, false);
    }
    apply_tools(true, true);
    dc_.ellipse(bx.l, bx.t, bx.r, bx.b);
}

void canvas::arc(arc_kind k, double l, double t, double r, double b, logical_point start,
                 logical_point end) {
    const device_box bx = box_of(device(l, t), device(r, b));
    const gui::point s = device(start), e = device(end);
    if (k == arc_kind::arc) {
        apply_tools(true, false);
        dc_.arc(bx.l, bx.t, bx.r, bx.b, s, e);
    } else if (k == arc_kind::pie) {
        apply_tools(true, true);
        dc_.pie(bx.l, bx.t, bx.r, bx.b, s, e);
    } else {
        double a0 = angle_of(bx, s), a1 = angle_of(bx, e);
        // The sweep must run counter-clockwise from start to end, so an end angle at or below the
        // start gains a full turn: from 2 to -1 becomes 2 to about 5.28. Equal angles give the
        // whole ellipse. The chord itself is the polygon's closing edge.
        if (a1 <= a0) a1 += 2 * std::numbers::pi;
        std::vector<gui::point> pts;
        ellipse_points(bx, a0, a1, pts);
        apply_tools(true, true);
        dc_.polygon(pts);
    }
}

void canvas::text(double x, double y, const std::string& utf8, bool opaque_box, double bl,
                  double bt, double br, double bb) {
    if (opaque_box) {
        const device_box bx = box_of(device(bl, bt), device(br, bb));
        dc_.fill_rect(bx.l, bx.t, bx.r, bx.b, st.background);
    }
    // With alignment bit 1 set, text starts at the current position and the record's own
    // coordinates are ignored.
    if (st.text_align & 1) {
        x = st.x;
        y = st.y;
    }
    // No pen or brush is needed, but this call also sets the text colour and the background mode.
    apply_tools(false, false);
    gui::font f;
    if (!st.font.face.empty()) f.face = st.font.face;
    const double h = std::abs(st.font.height) * scale();
    f.height = std::isfinite(h) ? static_cast<int>(std::lround(std::min(h, double{max_font_pixels}))) : 0;
    // Weight 0 means no preference and becomes 400; other values are held to 100 to 900.
    f.weight = std::clamp(st.font.weight == 0 ? 400 : st.font.weight, 100, 900);
    f.italic = st.font.italic;
    f.underline = st.font.underline;
    // Escapement is in tenths of a degree, so whole turns are removed: 4500 becomes 900. The sign
    // is kept.
    f.escapement = st.font.escapement % 3600;
    dc_.set_font(f);
    // Measured after set_font, because the alignment shifts below depend on this font's extent.
    const gui::text_size size = dc_.text_extent(utf8);
    gui::point at = device(x, y);
    // The shifts are made in device pixels, after mapping: 2 aligns right and 6 centres. In the
    // next switch, 8 aligns the bottom and 24 the baseline.
    switch (st.text_align & 6) {
    case 2: at.x -= size.width; break;
    case 6: at.x -= size.width / 2; break;
    default: break;
    }
    switch (st.text_align & 24) {
    case 8: at.y -= size.height; break;
    case 24: at.y -= dc_.font_ascent(); break;
    default: break;
    }
    dc_.text_out(at.x, at.y, utf8);
    // The advance is converted back to logical units: 60 pixels at scale 2 move the position by
    // 30. A scale of 0 would divide by zero, so the position then stays.
    if (st.text_align & 1) {
        const double s = scale();
        if (s > 0) st.x += size.width / s;
    }
}

void canvas::picture(const rgb_picture& p, double x, double y, double w, double h,
                     std::uint32_t rop) {
    if (p.width <= 0 || p.height <= 0) return;
    const device_box bx = box_of(device(x, y), device(x + w, y + h));
    gui::blit_op op;
    // Raster codes not listed are drawn as a plain copy of the source.
    switch (rop) {
    case 0x00EE0086: op = gui::blit_op::source_paint; break;
    case 0x008800C6: op = gui::blit_op::source_and; break;
    case 0x00660046: op = gui::blit_op::source_invert; break;
    case 0x00440328: op = gui::blit_op::source_erase; break;
    case 0x00330008: op = gui::blit_op::not_source_copy; break;
    case 0x001100A6: op = gui::blit_op::not_source_erase; break;
    case 0x00BB0226: op = gui::blit_op::merge_paint; break;
    default: op = gui::blit_op::source_copy; break;
    }
    dc_.draw_rgb_image(bx.l, bx.t, bx.r, bx.b, p.rgb, p.width, p.height, op);
}

void canvas::fill_with_brush(double x, double y, double w, double h) {
    const device_box bx = box_of(device(x, y), device(x + w, y + h));
    // The null pen keeps an outline from being drawn around the filled area.
    apply_tools(false, true);
    dc_.rectangle(bx.l, bx.t, bx.r, bx.b);
}

// Sets one device pixel whatever the scale; the selected pen plays no part.
void canvas::set_pixel(double x, double y, gui::colour c) { dc_.set_pixel(device(x, y), c); }

}  // namespace mdr::metafile::detail
