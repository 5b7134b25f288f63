// Drawing contexts on the toolkit's painter: a window's backing image, an image of the
// context's own, or an enhanced-metafile recording. Every primitive maps its points to device pixels itself and draws
// untransformed, so pixels land where the mapping's rounding puts them and text stays
// upright under a turned axis.
//
// [SECTION] Conversions   [SECTION] Context   [SECTION] State   [SECTION] Primitives
// [SECTION] Text   [SECTION] Pixels and pictures
#include "platform/gui/draw.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/gui/text_codec.h"
#include "platform/gui/text_widths.h"
#include "platform/gui/widget_registry.h"
#include "platform/gui/windows.h"
#include "platform/metafile/emf_writer.h"

namespace mdr::gui {

namespace {

// ---------------------------------------------------------------- [SECTION] Conversions

// Device coordinates are kept well inside the int range (and inside what the raster engine
// handles) however large the logical values and extents.
constexpr double device_limit = 1.0e7;

// Largest image side an image context makes.
constexpr int max_image_side = 32767;

QColor to_qcolor(colour c) { return QColor(red_of(c), green_of(c), blue_of(c)); }

colour from_qrgb(QRgb v) { return rgb(qRed(v), qGreen(v), qBlue(v)); }

struct axis_scale {
    double x = 1.0;
    double y = 1.0;
};

axis_scale scale_of(const draw_state& s) {
    if (s.map == map_mode::text) return {};
    return {static_cast<double>(s.maps.viewport_extent.x) / s.maps.window_extent.x,
            static_cast<double>(s.maps.viewport_extent.y) / s.maps.window_extent.y};
}

// Halves round upwards on both sides of 0, so moving the origin by whole pixels moves every
// pixel alike and a scrolled picture can be shifted instead of painted again.
int round_device(double v) {
    return static_cast<int>(std::floor(std::clamp(v, -device_limit, device_limit) + 0.5));
}

QPoint map_point(const draw_state& s, point p) {
    const axis_scale k = scale_of(s);
    const mapping& m = s.maps;
    return {round_device((static_cast<double>(p.x) - m.window_origin.x) * k.x + m.viewport_origin.x),
            round_device((static_cast<double>(p.y) - m.window_origin.y) * k.y + m.viewport_origin.y)};
}

// The device pixels of a logical rectangle: from the smaller edge up to, not including, the
// larger one.
QRect map_rect(const draw_state& s, int left, int top, int right, int bottom) {
    const QPoint a = map_point(s, {left, top});
    const QPoint b = map_point(s, {right, bottom});
    const int x0 = std::min(a.x(), b.x()), x1 = std::max(a.x(), b.x());
    const int y0 = std::min(a.y(), b.y()), y1 = std::max(a.y(), b.y());
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

QPolygon map_points(const draw_state& s, std::span<const point> pts) {
    QPolygon out;
    out.reserve(static_cast<qsizetype>(pts.size()));
    for (const point& p : pts) out.append(map_point(s, p));
    return out;
}

bool thin_pen(const draw_state& s) { return s.pen.width <= 1; }

int device_pen_width(const draw_state& s) {
    if (thin_pen(s)) return 1;
    const axis_scale k = scale_of(s);
    const double w = s.pen.width * (std::abs(k.x) + std::abs(k.y)) / 2.0;
    return std::max(1, static_cast<int>(std::lround(std::min(w, 10000.0))));
}

// Dash patterns in pen widths, one entry per style from dash on.
const QList<qreal> dash_patterns[] = {
    {18, 6},              // dash
    {3, 3},               // dot
    {9, 6, 3, 6},         // dash-dot
    {9, 3, 3, 3, 3, 3},   // dash-dot-dot
};

QPen make_pen(const draw_state& s) {
    if (s.pen.style == pen_style::none) return QPen(Qt::NoPen);
    QPen pen(to_qcolor(s.pen.col));
    if (thin_pen(s)) {
        // A one-pixel pen with flat ends leaves out the last pixel of a line.
        pen.setWidth(1);
        pen.setCosmetic(true);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        const int style = static_cast<int>(s.pen.style);
        if (style >= 1 && style <= 4) pen.setDashPattern(dash_patterns[style - 1]);
    } else {
        pen.setWidth(device_pen_width(s));
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    return pen;
}

QBrush make_brush(const draw_state& s) {
    const QColor c = to_qcolor(s.brush.col);
    switch (s.brush.style) {
        case brush_style::hollow: return QBrush(Qt::NoBrush);
        case brush_style::solid: return QBrush(c);
        case brush_style::horizontal: return QBrush(c, Qt::HorPattern);
        case brush_style::vertical: return QBrush(c, Qt::VerPattern);
        case brush_style::forward_diagonal: return QBrush(c, Qt::FDiagPattern);
        case brush_style::backward_diagonal: return QBrush(c, Qt::BDiagPattern);
        case brush_style::cross: return QBrush(c, Qt::CrossPattern);
        case brush_style::diagonal_cross: return QBrush(c, Qt::DiagCrossPattern);
    }
    return QBrush(c);
}

QPainter::CompositionMode composition_of(draw_mode m) {
    switch (m) {
        case draw_mode::invert: return QPainter::RasterOp_NotDestination;
        case draw_mode::xor_pen: return QPainter::RasterOp_SourceXorDestination;
        case draw_mode::copy: break;
    }
    return QPainter::CompositionMode_SourceOver;
}

QPainter::CompositionMode composition_of(blit_op op) {
    switch (op) {
        case blit_op::merge_paint: return QPainter::RasterOp_NotSourceOrDestination;
        case blit_op::not_source_copy: return QPainter::RasterOp_NotSource;
        case blit_op::not_source_erase: return QPainter::RasterOp_NotSourceAndNotDestination;
        case blit_op::source_and: return QPainter::RasterOp_SourceAndDestination;
        case blit_op::source_copy: break;
        case blit_op::source_erase: return QPainter::RasterOp_SourceAndNotDestination;
        case blit_op::source_invert: return QPainter::RasterOp_SourceXorDestination;
        case blit_op::source_paint: return QPainter::RasterOp_SourceOrDestination;
    }
    return QPainter::CompositionMode_Source;
}

void set_up(QPainter& p, const draw_state& s) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setCompositionMode(composition_of(s.mode));
    // The painter fills the gaps of a broken pen by drawing the whole line in the background
    // colour under the dashes, which an inverting mode would combine twice; there the gaps
    // stay as they are.
    const bool opaque = s.background == background_mode::opaque && s.mode == draw_mode::copy;
    p.setBackgroundMode(opaque ? Qt::OpaqueMode : Qt::TransparentMode);
    p.setBackground(QBrush(to_qcolor(s.background_colour)));
    p.setPen(make_pen(s));
    p.setBrush(make_brush(s));
}

QFont make_font(const draw_state& s) {
    QFont f(detail::to_display_text(s.font.face));
    const double height = std::abs(s.font.height == 0 ? 12.0 : s.font.height) * std::abs(scale_of(s).y);
    f.setPixelSize(std::clamp(static_cast<int>(std::lround(std::min(height, 1.0e5))), 1, 10000));
    f.setWeight(static_cast<QFont::Weight>(std::clamp(s.font.weight == 0 ? 400 : s.font.weight, 1, 1000)));
    f.setItalic(s.font.italic);
    f.setUnderline(s.font.underline);
    return f;
}

// The parametric angle, in degrees, of the ray from the ellipse's centre through p, as the
// painter's arcs count them.
double ray_angle(const QRectF& box, QPoint p) {
    const double rx = std::max(box.width() / 2.0, 0.5);
    const double ry = std::max(box.height() / 2.0, 0.5);
    const QPointF c = box.center();
    return std::atan2(-(p.y() - c.y()) / ry, (p.x() - c.x()) / rx) * 180.0 / std::numbers::pi;
}

// ---------------------------------------------------------------- [SECTION] Context

// The state a window keeps between contexts. Its client widget owns it, so it goes when
// the window does.
class window_draw_state final : public QObject {
public:
    explicit window_draw_state(QObject* parent) : QObject(parent) {}
    draw_state state;
};

window_draw_state* state_of_window(window_id w) {
    QWidget* widget = detail::widget_of(w);
    if (!widget) return nullptr;
    for (QObject* child : widget->children())
        if (auto* s = dynamic_cast<window_draw_state*>(child)) return s;
    return new window_draw_state(widget);
}

const draw_state default_state{};

}  // namespace

enum class painter_change { none, tools, all };

// The drawing font of a state and the metrics that go with it, kept while the font and the
// vertical scale stay the same: building a font costs more than drawing a short text.
struct font_cache {
    font key;
    double scale = 0.0;
    bool valid = false;
    QFont qfont;
    std::optional<QFontMetrics> metrics;
    // What names the drawing font in the text width cache: its face, pixel size and style,
    // which alone decide a width, so every zoom and font height that give the same pixel
    // size share the widths measured.
    std::string width_prefix;

    const QFont& get(const draw_state& s) {
        const double k = std::abs(scale_of(s).y);
        if (!valid || k != scale || !(key == s.font)) {
            qfont = make_font(s);
            metrics.emplace(qfont);
            key = s.font;
            scale = k;
            valid = true;
            width_prefix = key.face;
            width_prefix.push_back('\x1f');
            const int numbers[] = {qfont.pixelSize(), qfont.weight(), qfont.italic(), qfont.underline()};
            for (int n : numbers) width_prefix.append(std::to_string(n)).push_back(',');
        }
        return qfont;
    }
    const QFontMetrics& fm(const draw_state& s) {
        get(s);
        return *metrics;
    }
};

struct draw_context::impl {
    window_id win = no_window;
    window_id shown_as = no_window;      // a window's picture: the window it stands for
    target_kind kind = target_kind::screen;
    QPointer<window_draw_state> shared;  // a window's state
    draw_state own;                      // an image's state
    QImage image;                        // an image's pixels
    std::unique_ptr<metafile::emf_device> emf;  // a recording's device, which keeps no pixels
    QPainter* page = nullptr;            // a printer page's painter, open for the whole page
    QRect dirty;                         // device pixels drawn since the last flush
    std::optional<QRect> clip;           // device pixels outside it are never drawn
    std::optional<QRect> reach;          // while summing: what the primitives may touch
    std::vector<draw_context::reach_piece> pieces;  // the same, primitive by primitive
    // The device points of the line being drawn, whose reach is summed segment by segment.
    std::span<const QPoint> stroke_path;
    int stroke_margin = 0;
    // The areas that together hold a large curve being drawn, summed as pieces of their own.
    std::span<const QRect> curve_areas;
    mutable font_cache fonts;

    // While a batch is open one painter serves every primitive; it is set up again only
    // when the drawing tools change or a primitive changed the painter itself.
    bool batching = false;
    std::optional<QPainter> painter;
    QPaintDevice* painter_target = nullptr;
    bool painter_fresh = false;
    pen applied_pen;
    brush applied_brush;
    draw_mode applied_mode = draw_mode::copy;
    background_mode applied_background = background_mode::opaque;
    colour applied_background_colour = white;

    draw_state* st() {
        if (win == no_window) return &own;
        return shared ? &shared->state : nullptr;
    }
    const draw_state* st() const { return const_cast<impl*>(this)->st(); }

    QImage* target() {
        if (win == no_window) return image.isNull() ? nullptr : &image;
        if (!shared) return nullptr;
        QImage* img = detail::backing_store(win);
        return img && !img->isNull() ? img : nullptr;
    }
    const QImage* target() const { return const_cast<impl*>(this)->target(); }

    // Figures on a recording or a page stay figures: no pixel stepping there.
    bool vector() const { return emf || page; }

    // What the painter draws on: the image, the recording or the page.
    QPaintDevice* device() {
        if (emf) return emf.get();
        if (page) return page->device();
        return target();
    }
    QRect device_rect() {
        if (emf) return emf->area();
        if (page) return page->device() ? QRect(0, 0, page->device()->width(), page->device()->height()) : QRect();
        const QImage* img = target();
        return img ? img->rect() : QRect();
    }
    QRect drawable(const QRect& whole) const { return clip ? clip->intersected(whole) : whole; }
    QRect drawable_area() {
        const QRect whole = device_rect();
        return whole.isEmpty() ? QRect() : drawable(whole);
    }

    void end_painter() {
        painter.reset();
        painter_target = nullptr;
        painter_fresh = false;
    }

    QPainter& batch_painter(QPaintDevice* img, const draw_state& s) {
        if (!page && painter_target != img) {
            end_painter();
            painter.emplace(img);
            painter_target = img;
        }
        QPainter& active = page ? *page : *painter;
        if (!painter_fresh || !(applied_pen == s.pen) || !(applied_brush == s.brush) || applied_mode != s.mode ||
            applied_background != s.background || applied_background_colour != s.background_colour) {
            set_up(active, s);
            if (clip) active.setClipRect(*clip);
            applied_pen = s.pen;
            applied_brush = s.brush;
            applied_mode = s.mode;
            applied_background = s.background;
            applied_background_colour = s.background_colour;
            painter_fresh = true;
        }
        return active;
    }

    // Runs one drawing set up from the state; `bounds` is the device area it may touch, and
    // a drawing whose bounds miss the drawable area costs no painter at all. A drawing that
    // changes the painter's tools, or also its font, transformation or clip, says so.
    // While it lives, the reach of the line through path is summed segment by segment, each
    // with the margin that stroke_bounds gives the line's whole area.
    struct stroke_reach {
        impl& p;
        stroke_reach(impl& p, std::span<const QPoint> path, int margin) : p(p) {
            p.stroke_path = path;
            p.stroke_margin = margin;
        }
        ~stroke_reach() { p.stroke_path = {}; }
        stroke_reach(const stroke_reach&) = delete;
        stroke_reach& operator=(const stroke_reach&) = delete;
    };

    // While it lives, the reach of the curve being drawn is summed as the areas given, each
    // a piece, and its whole bounds as before.
    struct curve_reach {
        impl& p;
        curve_reach(impl& p, std::span<const QRect> areas) : p(p) { p.curve_areas = areas; }
        ~curve_reach() { p.curve_areas = {}; }
        curve_reach(const curve_reach&) = delete;
        curve_reach& operator=(const curve_reach&) = delete;
    };

    void add_reach(const QRect& bounds) {
        if (!reach) return;
        const QRect r = bounds.normalized();
        *reach |= r;
        if (!curve_areas.empty()) {
            for (const QRect& a : curve_areas)
                pieces.push_back({a.left(), a.top(), a.right() + 1, a.bottom() + 1, -1});
            return;
        }
        if (stroke_path.empty()) {
            pieces.push_back({r.left(), r.top(), r.right() + 1, r.bottom() + 1, -1});
            return;
        }
        for (std::size_t k = 1; k < stroke_path.size(); ++k)
            pieces.push_back({stroke_path[k - 1].x(), stroke_path[k - 1].y(), stroke_path[k].x(), stroke_path[k].y(),
                              stroke_margin});
    }

    template <class F>
    void paint(const QRect& bounds, F&& draw, painter_change changes = painter_change::none) {
        draw_state* s = st();
        QPaintDevice* img = device();
        if (!s || !img) return;
        add_reach(bounds);
        const QRect area = bounds.normalized().intersected(drawable(device_rect()));
        if (area.isEmpty()) return;
        if (batching || page) {
            QPainter& p = batch_painter(img, *s);
            if (changes == painter_change::all) p.save();
            draw(p, *s);
            if (changes == painter_change::all) p.restore();
            if (changes == painter_change::tools) painter_fresh = false;
        } else {
            QPainter p(img);
            set_up(p, *s);
            if (clip) p.setClipRect(*clip);
            draw(p, *s);
        }
        dirty |= area;
    }
};

draw_context::draw_context(std::unique_ptr<impl> p) : p_(std::move(p)) {}
draw_context::draw_context(draw_context&&) noexcept = default;
draw_context& draw_context::operator=(draw_context&& other) noexcept {
    if (this != &other) {
        flush();
        p_ = std::move(other.p_);
    }
    return *this;
}
draw_context::~draw_context() { flush(); }

draw_context draw_context::for_window(window_id w) {
    auto p = std::make_unique<impl>();
    p->win = w;
    p->shared = state_of_window(w);
    return draw_context(std::move(p));
}

draw_context draw_context::for_image(int width, int height, colour fill, target_kind kind) {
    auto p = std::make_unique<impl>();
    p->kind = kind;
    p->image = QImage(std::clamp(width, 1, max_image_side), std::clamp(height, 1, max_image_side),
                      QImage::Format_RGB32);
    p->image.fill(to_qcolor(fill));
    return draw_context(std::move(p));
}

draw_context draw_context::for_metafile(int left, int top, int width, int height, int frame_width,
                                        int frame_height) {
    auto p = std::make_unique<impl>();
    p->kind = target_kind::metafile;
    p->emf = std::make_unique<metafile::emf_device>(left, top, std::clamp(width, 1, max_image_side),
                                                     std::clamp(height, 1, max_image_side), frame_width, frame_height);
    return draw_context(std::move(p));
}

std::string draw_context::metafile_bytes() {
    if (!p_ || !p_->vector()) return {};
    // The open painter ends first, so its last state is in the records.
    p_->end_painter();
    return p_->emf->bytes();
}

draw_context draw_context::for_printer_page(QPainter& painter) {
    auto p = std::make_unique<impl>();
    p->kind = target_kind::printer;
    p->page = &painter;
    return draw_context(std::move(p));
}

draw_context draw_context::for_window_picture(window_id w, int width, int height, colour fill) {
    draw_context dc = for_image(width, height, fill, target_kind::screen);
    dc.p_->shown_as = w;
    return dc;
}

void draw_context::draw_picture(int left, int top, const draw_context& picture) {
    const QImage* src = picture.p_ ? picture.p_->target() : nullptr;
    if (!src || !p_) return;
    p_->paint(QRect(left, top, src->width(), src->height()), [&](QPainter& p, const draw_state&) {
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(left, top, *src);
    }, painter_change::tools);
}

bool draw_context::valid() const { return p_ && p_->st() && p_->device(); }

window_id draw_context::window() const { return !p_ ? no_window : p_->win != no_window ? p_->win : p_->shown_as; }

target_kind draw_context::kind() const { return p_ ? p_->kind : target_kind::screen; }

int draw_context::width() const { return p_ ? p_->device_rect().width() : 0; }

int draw_context::height() const { return p_ ? p_->device_rect().height() : 0; }

void draw_context::begin_batch() {
    if (p_) p_->batching = true;
}

void draw_context::end_batch() {
    if (!p_) return;
    p_->batching = false;
    p_->end_painter();
}

void draw_context::set_device_clip(int left, int top, int right, int bottom) {
    if (!p_) return;
    p_->clip = QRect(std::min(left, right), std::min(top, bottom), std::abs(right - left), std::abs(bottom - top));
    p_->painter_fresh = false;
}

draw_context::device_area draw_context::drawable_area() const {
    if (!p_ || p_->device_rect().isEmpty()) return {};
    const QRect r = p_->drawable_area();
    if (r.isEmpty()) return {};
    return {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

void draw_context::begin_reach() {
    if (!p_) return;
    p_->reach = QRect();
    p_->pieces.clear();
}

draw_context::device_area draw_context::end_reach() {
    if (!p_ || !p_->reach) return {};
    const QRect r = *p_->reach;
    p_->reach.reset();
    if (r.isEmpty()) return {};
    return {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

const std::vector<draw_context::reach_piece>& draw_context::reach_pieces() const {
    static const std::vector<reach_piece> none;
    return p_ ? p_->pieces : none;
}

bool draw_context::reach_piece::meets(const device_area& a) const {
    if (a.empty()) return false;
    if (margin < 0) return x0 < a.right && a.left < x1 && y0 < a.bottom && a.top < y1;
    // The segment clipped to the area widened by the margin (Liang-Barsky): it meets the
    // area when some part of it is left.
    auto d = [](int v) { return static_cast<double>(v); };
    const double left = d(a.left) - margin, right = d(a.right) + margin;
    const double top = d(a.top) - margin, bottom = d(a.bottom) + margin;
    const double dx = d(x1) - x0, dy = d(y1) - y0;
    double t0 = 0, t1 = 1;
    auto clip = [&](double p, double q) {
        if (p == 0) return q >= 0;
        const double t = q / p;
        if (p < 0) {
            if (t > t1) return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return false;
            t1 = std::min(t1, t);
        }
        return true;
    };
    return clip(-dx, x0 - left) && clip(dx, right - x0) && clip(-dy, y0 - top) && clip(dy, bottom - y0) && t0 <= t1;
}

void draw_context::flush() {
    if (!p_) return;
    if (p_->painter) {
        p_->end_painter();
        p_->batching = false;
    }
    if (p_->dirty.isEmpty()) return;
    const QRect d = p_->dirty;
    p_->dirty = QRect();
    if (p_->win != no_window && p_->shared)
        detail::show_backing(p_->win, d.left(), d.top(), d.right() + 1, d.bottom() + 1);
}

// ---------------------------------------------------------------- [SECTION] State

draw_state draw_context::state() const {
    const draw_state* s = p_ ? p_->st() : nullptr;
    return s ? *s : default_state;
}

void draw_context::set_state(const draw_state& s) {
    draw_state* d = p_ ? p_->st() : nullptr;
    if (!d) return;
    const mapping keep = d->maps;
    *d = s;
    if (!set_mapping(s.maps)) d->maps = keep;
}

void draw_context::set_pen(const pen& v) {
    if (draw_state* s = p_->st()) s->pen = v;
}
void draw_context::set_brush(const brush& v) {
    if (draw_state* s = p_->st()) s->brush = v;
}
void draw_context::set_font(const font& v) {
    if (draw_state* s = p_->st()) s->font = v;
}
void draw_context::set_text_colour(colour c) {
    if (draw_state* s = p_->st()) s->text_colour = c;
}
void draw_context::set_background(background_mode m, colour c) {
    if (draw_state* s = p_->st()) {
        s->background = m;
        s->background_colour = c;
    }
}
void draw_context::set_draw_mode(draw_mode m) {
    if (draw_state* s = p_->st()) s->mode = m;
}
void draw_context::set_map_mode(map_mode m) {
    if (draw_state* s = p_->st()) s->map = m;
}

bool draw_context::set_mapping(const mapping& m) {
    if (m.window_extent.x == 0 || m.window_extent.y == 0 || m.viewport_extent.x == 0 ||
        m.viewport_extent.y == 0)
        return false;
    if (draw_state* s = p_->st()) s->maps = m;
    return true;
}

void draw_context::set_origin(point device) {
    if (draw_state* s = p_->st()) s->maps.viewport_origin = device;
}

point draw_context::to_device(point logical) const {
    const QPoint d = map_point(state(), logical);
    return {d.x(), d.y()};
}

point draw_context::to_logical(point device) const {
    const draw_state s = state();
    const axis_scale k = scale_of(s);
    const mapping& m = s.maps;
    return {round_device((static_cast<double>(device.x) - m.viewport_origin.x) / k.x + m.window_origin.x),
            round_device((static_cast<double>(device.y) - m.viewport_origin.y) / k.y + m.window_origin.y)};
}

// ---------------------------------------------------------------- [SECTION] Primitives

namespace {

// The device area a figure through these points may touch, its pen included.
// Thin lines are stepped here rather than by the toolkit, which clips a line to the window
// before stepping along it: a line cut by an edge would put pixels aside from where the same
// line lies whole, and a scrolled picture moved by whole pixels would differ from a repaint.
// Each pixel depends only on the two end points; the end point itself is left out, and the
// dashes of a broken pen count steps from the start.
struct thin_stroke {
    std::vector<QPoint>& ink;
    std::vector<QPoint>& gaps;
    std::vector<QRect>& runs;  // solid level and upright pieces, filled whole
    qint64 phase = 0;          // steps taken so far, so a polyline's dashes run on across corners
};

// One set of buffers for every stroke: a paint steps many thousands of short lines.
thin_stroke fresh_thin_stroke() {
    static std::vector<QPoint> ink, gaps;
    static std::vector<QRect> runs;
    ink.clear();
    gaps.clear();
    runs.clear();
    return thin_stroke{ink, gaps, runs};
}

void step_thin_line(thin_stroke& out, QPoint a, QPoint b, const QRect& area, const QList<qreal>* dashes) {
    const qint64 dx = qint64{b.x()} - a.x(), dy = qint64{b.y()} - a.y();
    const qint64 n = std::max(std::llabs(dx), std::llabs(dy));
    if (n == 0) return;
    if (!dashes && (dx == 0 || dy == 0)) {
        // A solid level or upright line is a run of pixels, the end point left out.
        const qint64 x0 = dx < 0 ? qint64{b.x()} + 1 : a.x(), x1 = dx < 0 ? a.x() : qint64{a.x()} + std::max<qint64>(dx - 1, 0);
        const qint64 y0 = dy < 0 ? qint64{b.y()} + 1 : a.y(), y1 = dy < 0 ? a.y() : qint64{a.y()} + std::max<qint64>(dy - 1, 0);
        const qint64 l = std::max<qint64>(x0, area.left()), r = std::min<qint64>(x1, area.right());
        const qint64 t = std::max<qint64>(y0, area.top()), bo = std::min<qint64>(y1, area.bottom());
        if (l <= r && t <= bo)
            out.runs.emplace_back(QPoint(static_cast<int>(l), static_cast<int>(t)), QPoint(static_cast<int>(r), static_cast<int>(bo)));
        out.phase += n;
        return;
    }
    const bool x_major = std::llabs(dx) >= std::llabs(dy);
    const qint64 major0 = x_major ? a.x() : a.y();
    const qint64 minor0 = x_major ? a.y() : a.x();
    const qint64 major_sign = (x_major ? dx : dy) < 0 ? -1 : 1;
    const qint64 dminor = x_major ? dy : dx;
    const qint64 lo = x_major ? area.left() : area.top();
    const qint64 hi = x_major ? area.right() : area.bottom();
    // Only the steps whose major coordinate lies in the area are walked.
    qint64 first = major_sign > 0 ? lo - major0 : major0 - hi;
    qint64 last = major_sign > 0 ? hi - major0 : major0 - lo;
    first = std::max<qint64>(first, 0);
    last = std::min<qint64>(last, n - 1);
    // The minor coordinate of step i, rounded half away from the start, the same at every
    // position: it never turns back, so the steps whose minor coordinate lies in the area are
    // one run, found by halving (a long line across a thin strip walks only the strip).
    auto minor_at = [&](qint64 i) {
        const qint64 num = 2 * i * dminor;
        return minor0 + (num >= 0 ? (num + n) / (2 * n) : -((-num + n) / (2 * n)));
    };
    // The first step from lo to hi for which holds is true (hi + 1 when none); holds turns true once.
    auto first_step = [](qint64 lo, qint64 hi, auto&& holds) {
        while (lo <= hi) {
            const qint64 mid = lo + (hi - lo) / 2;
            if (holds(mid)) hi = mid - 1;
            else lo = mid + 1;
        }
        return lo;
    };
    const qint64 minor_lo = x_major ? area.top() : area.left();
    const qint64 minor_hi = x_major ? area.bottom() : area.right();
    if (first <= last) {
        const qint64 a0 = first, a1 = last;
        if (dminor >= 0) {
            first = first_step(a0, a1, [&](qint64 i) { return minor_at(i) >= minor_lo; });
            last = first_step(a0, a1, [&](qint64 i) { return minor_at(i) > minor_hi; }) - 1;
        } else {
            first = first_step(a0, a1, [&](qint64 i) { return minor_at(i) <= minor_hi; });
            last = first_step(a0, a1, [&](qint64 i) { return minor_at(i) < minor_lo; }) - 1;
        }
    }
    qint64 pattern_length = 0;
    if (dashes)
        for (qreal d : *dashes) pattern_length += static_cast<qint64>(d);
    for (qint64 i = first; i <= last; ++i) {
        const qint64 major = major0 + major_sign * i;
        const qint64 minor = minor_at(i);
        const QPoint pixel = x_major ? QPoint(static_cast<int>(major), static_cast<int>(minor))
                                     : QPoint(static_cast<int>(minor), static_cast<int>(major));
        if (!area.contains(pixel)) continue;
        bool ink = true;
        if (pattern_length > 0) {
            qint64 at = (out.phase + i) % pattern_length;
            for (qsizetype k = 0; k < dashes->size(); ++k) {
                const qint64 len = static_cast<qint64>((*dashes)[k]);
                if (at < len) {
                    ink = k % 2 == 0;
                    break;
                }
                at -= len;
            }
        }
        (ink ? out.ink : out.gaps).push_back(pixel);
    }
    out.phase += n;
}

const QList<qreal>* thin_dashes(const draw_state& s) {
    const int style = static_cast<int>(s.pen.style);
    return style >= 1 && style <= 4 ? &dash_patterns[style - 1] : nullptr;
}

bool thin_lines_through_painter = false;

// Writes the stroke's pixels straight into the image's rows: handed to the painter as
// points, each pixel of a line costs many times its stepping. Only a copying pen on an
// untransformed image of opaque 32-bit pixels, unclipped inside area, gets the same pixels
// so; false, with nothing drawn, elsewhere.
bool write_thin_stroke(QPainter& p, const draw_state& s, const thin_stroke& stroke, const QRect& area) {
    if (thin_lines_through_painter || s.mode != draw_mode::copy) return false;
    QPaintDevice* device = p.device();
    if (!device || device->devType() != QInternal::Image) return false;
    auto* img = static_cast<QImage*>(device);
    if (img->format() != QImage::Format_RGB32 || !img->rect().contains(area) ||
        p.compositionMode() != QPainter::CompositionMode_SourceOver || !p.transform().isIdentity())
        return false;
    // A clip of several rectangles may leave holes inside its bounds: the painter sees to those.
    if (p.hasClipping()) {
        const QRegion clip = p.clipRegion();
        if (clip.rectCount() != 1 || !clip.boundingRect().contains(area)) return false;
    }
    // A painter on the image holds its pixels alone, so taking them copies nothing.
    uchar* const bits = img->bits();
    const qsizetype stride = img->bytesPerLine();
    auto row = [&](int y) { return reinterpret_cast<QRgb*>(bits + y * stride); };
    const QRgb ink = to_qcolor(s.pen.col).rgb();
    for (const QRect& r : stroke.runs)
        for (int y = r.top(); y <= r.bottom(); ++y) std::fill_n(row(y) + r.left(), r.width(), ink);
    for (const QPoint& at : stroke.ink) row(at.y())[at.x()] = ink;
    if (s.background == background_mode::opaque) {
        const QRgb gap = to_qcolor(s.background_colour).rgb();
        for (const QPoint& at : stroke.gaps) row(at.y())[at.x()] = gap;
    }
    return true;
}

// The thin pen is cosmetic and one pixel wide, so a point is one pixel whatever its dashes;
// only the gaps of an opaque broken pen need a pen of their own.
void draw_thin_stroke(QPainter& p, const draw_state& s, const thin_stroke& stroke, const QRect& area) {
    if (write_thin_stroke(p, s, stroke, area)) return;
    if (!stroke.runs.empty()) {
        const QColor ink = to_qcolor(s.pen.col);
        for (const QRect& r : stroke.runs) p.fillRect(r, ink);
    }
    if (!stroke.ink.empty()) p.drawPoints(stroke.ink.data(), static_cast<int>(stroke.ink.size()));
    if (s.background == background_mode::opaque && s.mode == draw_mode::copy && !stroke.gaps.empty()) {
        const QPen saved = p.pen();
        QPen gap(to_qcolor(s.background_colour));
        gap.setWidth(1);
        gap.setCosmetic(true);
        p.setPen(gap);
        p.drawPoints(stroke.gaps.data(), static_cast<int>(stroke.gaps.size()));
        p.setPen(saved);
    }
}

QRect stroke_bounds(const QRect& r, const draw_state& s) {
    const int m = device_pen_width(s) + 1;
    return r.normalized().adjusted(-m, -m, m, m);
}

}  // namespace

void detail::draw_thin_lines_through_painter(bool on) { thin_lines_through_painter = on; }

void draw_context::move_to(point p) {
    if (draw_state* s = p_->st()) s->position = p;
}

void draw_context::line_to(point to) {
    draw_state* s = p_->st();
    if (!s) return;
    const QPoint a = map_point(*s, s->position);
    const QPoint b = map_point(*s, to);
    s->position = to;
    if (s->pen.style == pen_style::none) return;
    const QPoint ends[] = {a, b};
    const impl::stroke_reach summed(*p_, ends, device_pen_width(*s) + 1);
    if (thin_pen(*s) && !p_->vector()) {
        const QRect area = p_->drawable_area();
        p_->paint(stroke_bounds(QRect(a, b), *s), [&](QPainter& p, const draw_state& st) {
            thin_stroke stroke = fresh_thin_stroke();
            step_thin_line(stroke, a, b, area, thin_dashes(st));
            draw_thin_stroke(p, st, stroke, area);
        });
        return;
    }
    p_->paint(stroke_bounds(QRect(a, b), *s), [&](QPainter& p, const draw_state&) { p.drawLine(a, b); });
}

void draw_context::line(point a, point b) {
    move_to(a);
    line_to(b);
}

void draw_context::polyline(std::span<const point> pts) {
    const draw_state* s = p_->st();
    if (!s || pts.size() < 2 || s->pen.style == pen_style::none) return;
    const QPolygon poly = map_points(*s, pts);
    const impl::stroke_reach summed(*p_, std::span<const QPoint>(poly.constData(), static_cast<std::size_t>(poly.size())), device_pen_width(*s) + 1);
    if (thin_pen(*s) && !p_->vector()) {
        const QRect area = p_->drawable_area();
        p_->paint(stroke_bounds(poly.boundingRect(), *s), [&](QPainter& p, const draw_state& st) {
            thin_stroke stroke = fresh_thin_stroke();
            for (qsizetype k = 1; k < poly.size(); ++k)
                step_thin_line(stroke, poly[k - 1], poly[k], area, thin_dashes(st));
            draw_thin_stroke(p, st, stroke, area);
        });
        return;
    }
    p_->paint(stroke_bounds(poly.boundingRect(), *s),
              [&](QPainter& p, const draw_state&) { p.drawPolyline(poly); });
}

void draw_context::polygon(std::span<const point> pts) {
    const draw_state* s = p_->st();
    if (!s || pts.size() < 2) return;
    const QPolygon poly = map_points(*s, pts);
    if (thin_pen(*s) && s->pen.style != pen_style::none && !p_->vector()) {
        // The inside is filled by the toolkit, the outline stepped like any thin line.
        const QRect area = p_->drawable_area();
        p_->paint(stroke_bounds(poly.boundingRect(), *s), [&](QPainter& p, const draw_state& st) {
            const QPen pen = p.pen();
            p.setPen(Qt::NoPen);
            p.drawPolygon(poly, Qt::OddEvenFill);
            p.setPen(pen);
            thin_stroke stroke = fresh_thin_stroke();
            for (qsizetype k = 0; k < poly.size(); ++k)
                step_thin_line(stroke, poly[k], poly[(k + 1) % poly.size()], area, thin_dashes(st));
            draw_thin_stroke(p, st, stroke, area);
        });
        return;
    }
    p_->paint(stroke_bounds(poly.boundingRect(), *s),
              [&](QPainter& p, const draw_state&) { p.drawPolygon(poly, Qt::OddEvenFill); });
}

void draw_context::rectangle(int left, int top, int right, int bottom) {
    const draw_state* s = p_->st();
    if (!s) return;
    const QRect r = map_rect(*s, left, top, right, bottom);
    if (r.isEmpty()) return;
    p_->paint(stroke_bounds(r, *s), [&](QPainter& p, const draw_state& st) {
        const QPen pen = p.pen();
        const QBrush brush = p.brush();
        // The fill stops inside a thin outline, so that an inverting rectangle changes every
        // pixel exactly once.
        const bool outline = st.pen.style != pen_style::none;
        const QRect inside = outline && thin_pen(st) ? r.adjusted(1, 1, -1, -1) : r;
        if (brush.style() != Qt::NoBrush && !inside.isEmpty()) {
            p.setPen(Qt::NoPen);
            p.drawRect(inside);
        }
        if (!outline) return;
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        if (thin_pen(st) && st.pen.style == pen_style::solid && !p_->vector()) {
            // Four strips, corners once each.
            const QBrush edge(pen.color());
            p.fillRect(QRect(r.left(), r.top(), r.width(), 1), edge);
            if (r.height() > 1) p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), edge);
            if (r.height() > 2) {
                p.fillRect(QRect(r.left(), r.top() + 1, 1, r.height() - 2), edge);
                if (r.width() > 1) p.fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 2), edge);
            }
        } else {
            p.drawRect(QRectF(r.left(), r.top(), r.width() - 1, r.height() - 1));
        }
    }, painter_change::tools);
}

void draw_context::round_rect(int left, int top, int right, int bottom, int corner_w, int corner_h) {
    const draw_state* s = p_->st();
    if (!s) return;
    const QRect r = map_rect(*s, left, top, right, bottom);
    if (r.isEmpty()) return;
    const axis_scale k = scale_of(*s);
    const double rx = std::abs(corner_w * k.x) / 2.0, ry = std::abs(corner_h * k.y) / 2.0;
    p_->paint(stroke_bounds(r, *s), [&](QPainter& p, const draw_state&) {
        p.drawRoundedRect(QRectF(r.left(), r.top(), r.width() - 1, r.height() - 1),
                          std::min(rx, r.width() / 2.0), std::min(ry, r.height() / 2.0));
    });
}

void draw_context::ellipse(int left, int top, int right, int bottom) {
    const draw_state* s = p_->st();
    if (!s) return;
    const QRect r = map_rect(*s, left, top, right, bottom);
    if (r.isEmpty()) return;
    p_->paint(stroke_bounds(r, *s), [&](QPainter& p, const draw_state&) {
        p.drawEllipse(QRectF(r.left(), r.top(), r.width() - 1, r.height() - 1));
    });
}

namespace {

// Start angle and span, in sixteenths of a degree, of the counter-clockwise arc from the
// ray through a to the ray through b.
std::pair<int, int> arc_angles(const QRectF& box, QPoint a, QPoint b) {
    const double start = ray_angle(box, a);
    double span = ray_angle(box, b) - start;
    while (span <= 0.0) span += 360.0;
    if (span > 360.0) span = 360.0;
    return {static_cast<int>(std::lround(start * 16.0)), static_cast<int>(std::lround(span * 16.0))};
}

// A curve whose bounds cover more device pixels than this sums its reach as the smaller areas
// along its way, so that a later paint of a strip it crosses draws it only where it passes.
bool large_curve(const QRect& bounds) { return qint64{bounds.width()} * bounds.height() > qint64{64} * 64; }

// Pieces of a curve are at most about this many device pixels long.
constexpr double curve_piece_length = 256.0;
constexpr int most_curve_pieces = 64;

// The integer area round a piece's corners, grown by margin and kept within bounds.
QRect piece_area(double x0, double y0, double x1, double y1, double margin, const QRect& bounds) {
    auto clamped = [](double v) { return static_cast<int>(std::clamp(v, -1e9, 1e9)); };
    const QRect a(QPoint(clamped(std::floor(std::min(x0, x1) - margin)), clamped(std::floor(std::min(y0, y1) - margin))),
                  QPoint(clamped(std::ceil(std::max(x0, x1) + margin)), clamped(std::ceil(std::max(y0, y1) + margin))));
    return a.intersected(bounds);
}

// The areas that hold the arc of the ellipse in box from angle a over span (sixteenths of a
// degree, counter-clockwise) as the painter strokes it. The painter follows the ellipse
// through its parametric angle within a few thousandths of its radius: each piece holds its
// ends, the bulge of the ellipse between them, that error and margin.
std::vector<QRect> arc_areas(const QRectF& box, int a, int span, const QRect& bounds, int margin) {
    const double rx = box.width() / 2.0, ry = box.height() / 2.0, radius = std::max(rx, ry);
    const QPointF c = box.center();
    const double from = a / 16.0 * std::numbers::pi / 180.0, sweep = span / 16.0 * std::numbers::pi / 180.0;
    const int n = std::clamp(static_cast<int>(std::ceil(std::abs(sweep) * radius / curve_piece_length)), 1,
                             most_curve_pieces);
    const double step = sweep / n;
    const double grow = radius * (1.0 - std::cos(std::abs(step) / 2.0)) + radius * 0.004 + margin;
    std::vector<QRect> areas;
    areas.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double t0 = from + i * step, t1 = from + (i + 1) * step;
        areas.push_back(piece_area(c.x() + rx * std::cos(t0), c.y() - ry * std::sin(t0), c.x() + rx * std::cos(t1),
                                   c.y() - ry * std::sin(t1), grow, bounds));
    }
    return areas;
}

// The areas that hold the cubic curves through poly (an end point, then three points per
// curve): each curve cut in halves until a piece is short, each piece held by the box round
// its four points, as a cubic lies within them.
std::vector<QRect> bezier_areas(const QPolygon& poly, const QRect& bounds, int margin) {
    std::vector<QRect> areas;
    struct cubic {
        QPointF p[4];
    };
    for (qsizetype i = 0; i + 3 < poly.size(); i += 3) {
        std::vector<cubic> todo{{{QPointF(poly[i]), QPointF(poly[i + 1]), QPointF(poly[i + 2]), QPointF(poly[i + 3])}}};
        int cuts = 0;
        while (!todo.empty()) {
            const cubic k = todo.back();
            todo.pop_back();
            const QRectF hull = QRectF(k.p[0], k.p[1]).normalized() | QRectF(k.p[2], k.p[3]).normalized();
            if (std::max(hull.width(), hull.height()) <= curve_piece_length || cuts >= most_curve_pieces) {
                areas.push_back(piece_area(hull.left(), hull.top(), hull.right(), hull.bottom(), margin, bounds));
                continue;
            }
            // de Casteljau at the middle; the second half is taken after the first.
            const QPointF ab = (k.p[0] + k.p[1]) / 2, bc = (k.p[1] + k.p[2]) / 2, cd = (k.p[2] + k.p[3]) / 2;
            const QPointF abc = (ab + bc) / 2, bcd = (bc + cd) / 2, mid = (abc + bcd) / 2;
            todo.push_back({{mid, bcd, cd, k.p[3]}});
            todo.push_back({{k.p[0], ab, abc, mid}});
            ++cuts;
        }
    }
    return areas;
}

// Curves drawn with a thin pen are cut into short steps here and stepped like thin lines: the
// toolkit clips each piece of a curve to the area it paints before stepping along it, so a
// strip painted after a scroll would put a pixel aside from where a full paint puts it.
// Points are placed as whole-pixel offsets from a whole-pixel base, so a curve moved by whole
// pixels gives the same steps moved alike. The steps stay within a quarter pixel of the curve.
constexpr double curve_tolerance = 0.25;
constexpr int most_curve_steps = 1 << 14;

// A coordinate of twice the pixel grid (a centre may lie half-way) plus an offset, rounded.
int half_grid_pixel(qint64 twice, double offset) {
    const qint64 whole = twice >= 0 ? twice / 2 : -((1 - twice) / 2);
    const double half = twice - 2 * whole == 1 ? 0.5 : 0.0;
    return static_cast<int>(whole + std::llround(half + offset));
}

// The steps of the thin arc of the ellipse in r (its right and bottom edges outside) from
// angle a over span, sixteenths of a degree counter-clockwise as the painter takes them:
// point i of 0..n.
struct arc_walk {
    arc_walk(const QRect& r, int a, int span)
        : rx((r.width() - 1) / 2.0),
          ry((r.height() - 1) / 2.0),
          radius(std::max({rx, ry, 0.5})),
          cx2(2 * qint64{r.left()} + r.width() - 1),
          cy2(2 * qint64{r.top()} + r.height() - 1),
          from(a / 16.0 * std::numbers::pi / 180.0),
          sweep(span / 16.0 * std::numbers::pi / 180.0) {
        const double step = 2.0 * std::acos(std::max(-1.0, 1.0 - curve_tolerance / radius));
        n = std::clamp(static_cast<int>(std::ceil(std::abs(sweep) / step)), 1, most_curve_steps);
    }
    QPoint at(int i) const {
        const double t = from + sweep * i / n;
        return QPoint(half_grid_pixel(cx2, rx * std::cos(t)), half_grid_pixel(cy2, -ry * std::sin(t)));
    }
    double rx, ry, radius;
    qint64 cx2, cy2;
    double from, sweep;
    int n = 1;
};

// The points of the thin cubic curves through poly (an end point, then three points per
// curve), each curve in even steps of its parameter, as many as its bends need.
QPolygon bezier_steps(const QPolygon& poly) {
    QPolygon out;
    if (poly.isEmpty()) return out;
    out.append(poly[0]);
    for (qsizetype i = 0; i + 3 < poly.size(); i += 3) {
        const QPoint base = poly[i];
        const QPointF p1 = QPointF(poly[i + 1] - base), p2 = QPointF(poly[i + 2] - base), p3 = QPointF(poly[i + 3] - base);
        // The bend of the control polygon bounds how far a straight step leaves the curve.
        const QPointF d1 = p2 - 2 * p1, d2 = p3 - 2 * p2 + p1;
        const double bend = std::max(std::hypot(d1.x(), d1.y()), std::hypot(d2.x(), d2.y()));
        const int n = std::clamp(static_cast<int>(std::ceil(std::sqrt(0.75 * bend / curve_tolerance))), 1, most_curve_steps);
        for (int k = 1; k < n; ++k) {
            const double t = static_cast<double>(k) / n, u = 1.0 - t;
            const QPointF at = 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
            out.append(base + QPoint(static_cast<int>(std::llround(at.x())), static_cast<int>(std::llround(at.y()))));
        }
        out.append(poly[i + 3]);
    }
    return out;
}

// Steps the thin curve through pts and draws what falls in area.
void draw_thin_curve(QPainter& p, const draw_state& s, const QPolygon& pts, const QRect& area) {
    thin_stroke stroke = fresh_thin_stroke();
    for (qsizetype k = 1; k < pts.size(); ++k) step_thin_line(stroke, pts[k - 1], pts[k], area, thin_dashes(s));
    draw_thin_stroke(p, s, stroke, area);
}

// Steps the thin arc and draws what falls in area. A solid pen's steps are placed in runs,
// and a run whose box, widened by how far the arc strays from its chord, misses area is
// passed over unplaced: a large arc meets a strip in a few of its thousands of steps. A
// patterned pen places every step, its pattern running on along the whole arc.
void draw_thin_arc(QPainter& p, const draw_state& s, const arc_walk& w, const QRect& area) {
    const QList<qreal>* dashes = thin_dashes(s);
    thin_stroke stroke = fresh_thin_stroke();
    constexpr int run = 32;
    const double run_angle = std::abs(w.sweep) * run / w.n;
    // How far the arc strays from its chord (a run past half a turn may reach across the whole
    // ellipse), plus the rounding of both ends and of the steps.
    const double strays = run_angle < std::numbers::pi ? 1.0 - std::cos(run_angle / 2) : 2.0;
    const double slack = w.radius * strays + 2;
    const auto misses = [&](QPoint a, QPoint b) {
        return std::min(a.x(), b.x()) - slack > area.right() || std::max(a.x(), b.x()) + slack < area.left() ||
               std::min(a.y(), b.y()) - slack > area.bottom() || std::max(a.y(), b.y()) + slack < area.top();
    };
    QPoint start = w.at(0);
    for (int i0 = 0; i0 < w.n; i0 += run) {
        const int i1 = std::min(i0 + run, w.n);
        const QPoint end = w.at(i1);
        if (!dashes && misses(start, end)) {
            start = end;
            continue;
        }
        QPoint from = start;
        for (int i = i0 + 1; i <= i1; ++i) {
            const QPoint to = i == i1 ? end : w.at(i);
            step_thin_line(stroke, from, to, area, dashes);
            from = to;
        }
        start = end;
    }
    draw_thin_stroke(p, s, stroke, area);
}

}  // namespace

void draw_context::arc(int left, int top, int right, int bottom, point start, point end) {
    const draw_state* s = p_->st();
    if (!s || s->pen.style == pen_style::none) return;
    const QRect r = map_rect(*s, left, top, right, bottom);
    if (r.isEmpty()) return;
    const QRectF box(r.left(), r.top(), r.width() - 1, r.height() - 1);
    const QRect bounds = stroke_bounds(r, *s);
    std::vector<QRect> areas;
    if (p_->reach && large_curve(bounds)) {
        const auto [a, span] = arc_angles(box, map_point(*s, start), map_point(*s, end));
        areas = arc_areas(box, a, span, bounds, device_pen_width(*s) + 2);
    }
    const impl::curve_reach summed(*p_, areas);
    const bool thin = thin_pen(*s) && !p_->vector();
    const QRect area = thin ? p_->drawable_area() : QRect();
    // The angles are found only for an arc the area to paint may show.
    p_->paint(bounds, [&](QPainter& p, const draw_state& st) {
        const auto [a, span] = arc_angles(box, map_point(st, start), map_point(st, end));
        if (thin) draw_thin_arc(p, st, arc_walk(r, a, span), area);
        else p.drawArc(box, a, span);
    });
}

void draw_context::pie(int left, int top, int right, int bottom, point start, point end) {
    const draw_state* s = p_->st();
    if (!s) return;
    const QRect r = map_rect(*s, left, top, right, bottom);
    if (r.isEmpty()) return;
    const QRectF box(r.left(), r.top(), r.width() - 1, r.height() - 1);
    // The angles are found only for a pie the area to paint may show.
    p_->paint(stroke_bounds(r, *s), [&](QPainter& p, const draw_state& st) {
        const auto [a, span] = arc_angles(box, map_point(st, start), map_point(st, end));
        p.drawPie(box, a, span);
    });
}

void draw_context::bezier(std::span<const point> pts) {
    const draw_state* s = p_->st();
    if (!s || pts.size() < 4 || (pts.size() - 1) % 3 != 0 || s->pen.style == pen_style::none)
        return;
    const QPolygon poly = map_points(*s, pts);
    const QRect bounds = stroke_bounds(poly.boundingRect(), *s);
    std::vector<QRect> areas;
    if (p_->reach && large_curve(bounds)) areas = bezier_areas(poly, bounds, device_pen_width(*s) + 2);
    const impl::curve_reach summed(*p_, areas);
    if (thin_pen(*s) && !p_->vector()) {
        const QRect area = p_->drawable_area();
        p_->paint(bounds, [&](QPainter& p, const draw_state& st) { draw_thin_curve(p, st, bezier_steps(poly), area); });
        return;
    }
    p_->paint(bounds, [&](QPainter& p, const draw_state&) {
        QPainterPath path(poly[0]);
        for (qsizetype i = 1; i + 2 < poly.size(); i += 3) path.cubicTo(poly[i], poly[i + 1], poly[i + 2]);
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }, painter_change::tools);
}

void draw_context::fill_rect(int left, int top, int right, int bottom, colour c) {
    const draw_state* s = p_->st();
    if (!s) return;
    const QRect r = map_rect(*s, left, top, right, bottom);
    if (r.isEmpty()) return;
    p_->paint(r, [&](QPainter& p, const draw_state&) {
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(r, to_qcolor(c));
    }, painter_change::tools);
}

// ---------------------------------------------------------------- [SECTION] Text

namespace {

// A text's width, by text, for one font: open addressing over 16-byte slots, the texts
// end to end in one string. A zoom measures tens of thousands of labels, and a node, a
// string and a bucket each would take three times the room.
class width_map {
public:
    // The width kept for text, or null.
    const int* find(std::string_view text) const {
        if (used_ == 0) return nullptr;
        const std::size_t h = std::hash<std::string_view>{}(text);
        for (std::size_t i = home(h);; i = (i + 1) & (slots_.size() - 1)) {
            const slot& s = slots_[i];
            if (s.offset == empty) return nullptr;
            if (s.tag == static_cast<std::uint32_t>(h) && s.size == text.size() &&
                std::string_view(texts_).substr(s.offset, s.size) == text)
                return &s.width;
        }
    }

    // Keeps the width of a text not kept yet.
    void add(std::string_view text, int width) {
        if (4 * (used_ + 1) > 3 * slots_.size()) grow();
        const std::size_t h = std::hash<std::string_view>{}(text);
        std::size_t i = home(h);
        while (slots_[i].offset != empty) i = (i + 1) & (slots_.size() - 1);
        slots_[i] = {static_cast<std::uint32_t>(texts_.size()), static_cast<std::uint32_t>(text.size()),
                     static_cast<std::uint32_t>(h), width};
        texts_.append(text);
        ++used_;
    }

    std::size_t size() const { return used_; }
    std::size_t text_bytes() const { return texts_.size(); }

private:
    struct slot {
        std::uint32_t offset, size, tag;  // tag: the hash's low half, so most misses compare no text
        int width;
    };
    static constexpr std::uint32_t empty = UINT32_MAX;

    // The hash's high bits, which the low half used as a tag does not repeat.
    std::size_t home(std::size_t h) const { return (h * 0x9E3779B97F4A7C15ull >> 32) & (slots_.size() - 1); }

    void grow() {
        std::vector<slot> old(std::max<std::size_t>(16, 2 * slots_.size()), slot{empty, 0, 0, 0});
        old.swap(slots_);
        for (const slot& s : old) {
            if (s.offset == empty) continue;
            std::size_t i = home(std::hash<std::string_view>{}(std::string_view(texts_).substr(s.offset, s.size)));
            while (slots_[i].offset != empty) i = (i + 1) & (slots_.size() - 1);
            slots_[i] = s;
        }
    }

    std::vector<slot> slots_;
    std::string texts_;
    std::size_t used_ = 0;
};

// Widths in device pixels of texts already measured, by drawing font and text: the painter
// measures every label at every paint, and shaping a text costs microseconds. Each font keeps
// its own widths, so a zoom the view comes back to finds its labels measured. Bounded: beyond
// the caps the fonts least recently measured in go with their widths, and a change of zoom
// lets go of the fonts not used at the zoom left or the one before it.
class text_width_cache {
public:
    // The width of text in the font that prefix names, measured by measure() when unknown.
    template <class Measure>
    int width(const std::string& prefix, std::string_view text, Measure&& measure) {
        font_widths& f = font_of(prefix);
        if (const int* w = f.widths.find(text)) return *w;
        const int w = measure();
        entries_ += 1;
        bytes_ += text.size() + per_entry_bytes;
        f.widths.add(text, w);
        if (entries_ > max_entries || bytes_ > max_bytes) drop_least_recent();
        return w;
    }

    // Drops the widths of the fonts in which nothing was measured since the call before the
    // last one.
    void drop_unused_since_call_before_last() {
        for (auto it = fonts_.begin(); it != fonts_.end();) {
            if (it->second.last_use > aged_before_) {
                ++it;
                continue;
            }
            forget(it);
            it = fonts_.erase(it);
        }
        aged_before_ = aged_at_;
        aged_at_ = clock_;
    }

private:
    struct font_widths {
        width_map widths;
        std::uint64_t last_use = 0;
    };
    using font_map = std::unordered_map<std::string, font_widths>;

    font_widths& font_of(const std::string& prefix) {
        // A paint measures in a few fonts, one after the other: the last one is looked up first.
        if (!last_ || last_->first != prefix) {
            auto [it, added] = fonts_.try_emplace(prefix);
            last_ = &*it;
        }
        last_->second.last_use = ++clock_;
        return last_->second;
    }

    // Takes the font's widths out of the counts, before it goes.
    void forget(font_map::iterator it) {
        bytes_ -= it->second.widths.text_bytes() + it->second.widths.size() * per_entry_bytes;
        entries_ -= it->second.widths.size();
        if (&*it == last_) last_ = nullptr;
    }

    // Drops whole fonts, the least recently used first, until the cache is within its caps;
    // the font in use goes last, and only when it alone is over them.
    void drop_least_recent() {
        while (entries_ > max_entries || bytes_ > max_bytes) {
            auto oldest = fonts_.end();
            for (auto it = fonts_.begin(); it != fonts_.end(); ++it)
                if (&*it != last_ && (oldest == fonts_.end() || it->second.last_use < oldest->second.last_use)) oldest = it;
            if (oldest == fonts_.end()) oldest = fonts_.find(last_->first);
            forget(oldest);
            fonts_.erase(oldest);
        }
    }

    // About two zooms' labels of a 60,000-Object document: enough for a step and its way
    // back, while the heap stays near what the document itself takes.
    static constexpr std::size_t max_entries = 300000;
    static constexpr std::size_t max_bytes = 32u << 20;
    static constexpr std::size_t per_entry_bytes = 32;  // a slot at three in four used, and the texts' spare room
    font_map fonts_;
    std::pair<const std::string, font_widths>* last_ = nullptr;
    std::uint64_t clock_ = 0;
    std::uint64_t aged_before_ = 0, aged_at_ = 0;
    std::size_t entries_ = 0;
    std::size_t bytes_ = 0;
};

// No screen shows more of one text than this many bytes, while laying out a text of millions
// of characters takes tens of bytes a glyph: longer texts are drawn and measured cut here,
// on a character's boundary.
constexpr std::size_t longest_drawn_text = 64u << 10;

std::string_view drawn_part(std::string_view text) {
    if (text.size() <= longest_drawn_text) return text;
    // A UTF-8 character has at most three continuation bytes; a Windows-1252 text may have
    // any number of such bytes in a row and is cut at most three short.
    std::size_t end = longest_drawn_text;
    for (int k = 0; k < 3 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80; ++k) --end;
    return text.substr(0, end);
}

text_width_cache& text_widths() {
    static text_width_cache cache;
    return cache;
}

}  // namespace

void forget_unused_text_widths() { text_widths().drop_unused_since_call_before_last(); }

namespace {

// The width in device pixels of text in the font fm, whose name width_prefix gives.
int cached_text_width(const QFontMetrics& fm, const std::string& width_prefix, std::string_view text) {
    return text_widths().width(width_prefix, text, [&] { return fm.horizontalAdvance(detail::to_display_text(text)); });
}

// What a text left undrawn far from the drawable area would cover, for a painter learning a
// figure's reach: no line is wider than the whole text, so each side gains what the text is
// wider than its box; a wrapped text has no more lines than breaks and spaces, one line
// per break beyond the first. Tabs keep the bound its laying out was skipped for.
QRect far_text_reach(const QRect& r, std::string_view text, int flags, int bound, const QFontMetrics& fm,
                     const std::string& width_prefix) {
    const QRect box = r.normalized();
    if (text.find('\t') != std::string_view::npos) return box.adjusted(-bound - 2, -bound - 2, bound + 2, bound + 2);
    const bool one_line = text.find_first_of("\r\n") == std::string_view::npos &&
                          ((flags & text_flag::single_line) || !(flags & text_flag::word_break));
    const std::size_t breaks =
        one_line ? 0 : static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == ' '; }));
    const int dx = std::max(0, cached_text_width(fm, width_prefix, text) - box.width()) + fm.height() + 2;
    const int dy = static_cast<int>(std::min<std::size_t>(breaks + 1, 100000)) * fm.height() + 2;
    return box.adjusted(-dx, -dy, dx, dy);
}

}  // namespace

void draw_context::text_out(int x, int y, std::string_view whole_text) {
    const std::string_view text = drawn_part(whole_text);
    const draw_state* s = p_->st();
    const QRect whole = p_->device_rect();
    if (!s || whole.isEmpty() || text.empty()) return;
    const QPoint at = map_point(*s, {x, y});
    const QFontMetrics& fm = p_->fonts.fm(*s);
    // A text far from the drawable area is left before it is measured: no glyph is wider
    // than the font's widest and no text has more characters than bytes.
    const int reach = fm.maxWidth() * static_cast<int>(std::min<std::size_t>(text.size(), 100000)) + fm.height();
    const QRect far = QRect(at, QSize(1, 1)).adjusted(-reach, -reach, reach, reach);
    // A line turned about its start reaches no farther from it than its width and a line's
    // height, with room for the glyphs' overhang.
    auto turned_reach = [&](int width) {
        const int r = width + 2 * fm.height() + 2;
        return QRect(at, QSize(1, 1)).adjusted(-r, -r, r, r);
    };
    if (!far.intersects(p_->drawable(whole))) {
        p_->add_reach(turned_reach(cached_text_width(fm, p_->fonts.width_prefix, text)));
        return;
    }
    const QFont f = p_->fonts.get(*s);
    const QString t = detail::to_display_text(text);
    const QRect cell(0, 0, fm.horizontalAdvance(t), fm.height());
    const bool turned = s->font.escapement % 3600 != 0;
    const QRect bounds = turned ? turned_reach(cell.width()) : cell.translated(at).adjusted(-2, -2, 2, 2);
    p_->paint(bounds, [&](QPainter& p, const draw_state& st) {
        p.setFont(f);
        p.translate(at);
        if (turned) p.rotate(-st.font.escapement / 10.0);
        if (st.background == background_mode::opaque) p.fillRect(cell, to_qcolor(st.background_colour));
        p.setBackgroundMode(Qt::TransparentMode);
        p.setPen(to_qcolor(st.text_colour));
        p.drawText(QPoint(0, fm.ascent()), t);
    }, painter_change::all);
}

void draw_context::draw_text(int left, int top, int right, int bottom, std::string_view whole_text,
                             int flags) {
    const std::string_view text = drawn_part(whole_text);
    const draw_state* s = p_->st();
    if (!s || text.empty()) return;
    const QRect r = map_rect(*s, left, top, right, bottom);
    int qt_flags = 0;
    qt_flags |= (flags & text_flag::centre) ? Qt::AlignHCenter
              : (flags & text_flag::right)  ? Qt::AlignRight
                                            : Qt::AlignLeft;
    qt_flags |= (flags & text_flag::vcentre) ? Qt::AlignVCenter
              : (flags & text_flag::bottom)  ? Qt::AlignBottom
                                             : Qt::AlignTop;
    if (flags & text_flag::single_line) qt_flags |= Qt::TextSingleLine;
    else if (flags & text_flag::word_break) qt_flags |= Qt::TextWordWrap;
    if (flags & text_flag::expand_tabs) qt_flags |= Qt::TextExpandTabs;
    if (!(flags & text_flag::no_prefix)) qt_flags |= Qt::TextShowMnemonic;
    const bool clip = !(flags & text_flag::no_clip);
    if (!clip) qt_flags |= Qt::TextDontClip;
    const QRect whole = p_->device_rect();
    if (whole.isEmpty()) return;
    const QFontMetrics& fm = p_->fonts.fm(*s);
    // Laying the text out is the costly part: a box far from the drawable area is left first.
    const int reach = clip ? 0 : fm.maxWidth() * static_cast<int>(std::min<std::size_t>(text.size(), 100000)) + fm.height();
    if (!r.adjusted(-reach, -reach, reach, reach).intersects(p_->drawable(whole))) {
        p_->add_reach(far_text_reach(r, text, flags, reach, fm, p_->fonts.width_prefix));
        return;
    }
    const QFont f = p_->fonts.get(*s);
    const QString t = detail::to_display_text(text);
    // The laid-out box is needed only for an opaque cell or a text that may leave its box;
    // laying out costs as much as drawing.
    const bool opaque = s->background == background_mode::opaque;
    const QRect used = opaque || !clip ? fm.boundingRect(r, qt_flags, t) : r;
    const QRect bounds = clip ? r : used.united(r).adjusted(-2, -2, 2, 2);
    p_->paint(bounds, [&](QPainter& p, const draw_state& st) {
        p.setFont(f);
        if (clip) p.setClipRect(r, p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        if (opaque) p.fillRect(used, to_qcolor(st.background_colour));
        p.setBackgroundMode(Qt::TransparentMode);
        p.setPen(to_qcolor(st.text_colour));
        // Laid out from the box's own corner: aligned from a device position, a centred text
        // comes out a fraction of a pixel apart at another scroll position once the window's
        // left or top edge cuts it, and a moved picture would differ from one painted anew.
        p.translate(r.topLeft());
        p.drawText(QRect(QPoint(0, 0), r.size()), qt_flags, t);
    }, painter_change::all);
}


text_size draw_context::text_extent(std::string_view whole_text) const {
    const std::string_view text = drawn_part(whole_text);
    const draw_state* s = p_->st();
    if (!s || !p_->device()) return {};
    const QFontMetrics& fm = p_->fonts.fm(*s);
    const axis_scale k = scale_of(*s);
    const int width = cached_text_width(fm, p_->fonts.width_prefix, text);
    return {round_device(width / std::abs(k.x)), round_device(fm.height() / std::abs(k.y))};
}

int draw_context::font_ascent() const {
    const draw_state* s = p_->st();
    if (!s || !p_->device()) return 0;
    return p_->fonts.fm(*s).ascent();
}

// ---------------------------------------------------------------- [SECTION] Pixels and pictures

void draw_context::set_pixel(point at, colour c) {
    const draw_state* s = p_->st();
    if (p_->vector()) {
        const QPoint d = map_point(*s, at);
        p_->paint(QRect(d, QSize(1, 1)), [&](QPainter& p, const draw_state&) { p.fillRect(QRect(d, QSize(1, 1)), to_qcolor(c)); },
                  painter_change::tools);
        return;
    }
    QImage* img = p_->target();
    if (!s || !img) return;
    const QPoint d = map_point(*s, at);
    p_->add_reach(QRect(d, QSize(1, 1)));
    if (!img->rect().contains(d)) return;
    img->setPixel(d, to_qcolor(c).rgb());
    p_->dirty |= QRect(d, QSize(1, 1));
}

std::optional<colour> draw_context::get_pixel(point at) const {
    const point d = to_device(at);
    return device_pixel(d.x, d.y);
}

std::optional<colour> draw_context::device_pixel(int x, int y) const {
    const QImage* img = p_ ? p_->target() : nullptr;
    if (!img || !img->rect().contains(x, y)) return std::nullopt;
    return from_qrgb(img->pixel(x, y));
}

void draw_context::draw_rgb_image(int left, int top, int right, int bottom,
                                  std::span<const std::uint8_t> rgb_bytes, int src_width,
                                  int src_height, blit_op op) {
    const draw_state* s = p_->st();
    if (!s || src_width <= 0 || src_height <= 0 || src_width > max_image_side ||
        src_height > max_image_side)
        return;
    const std::uint64_t needed = std::uint64_t{3} * static_cast<std::uint64_t>(src_width) *
                                 static_cast<std::uint64_t>(src_height);
    if (rgb_bytes.size() < needed) return;
    const QRect r = map_rect(*s, left, top, right, bottom);
    if (r.isEmpty()) return;
    // Wraps the caller's bytes without copying them; it lives only for this call.
    const QImage src(rgb_bytes.data(), src_width, src_height, 3 * src_width, QImage::Format_RGB888);
    p_->paint(r, [&](QPainter& p, const draw_state&) {
        p.setCompositionMode(composition_of(op));
        p.drawImage(r, src);
    }, painter_change::tools);
}

}  // namespace mdr::gui

namespace mdr::gui {

struct prepared_image::impl {
    QImage image;  // premultiplied ARGB: the raster engine's own form, blended without a copy
};

prepared_image prepared_image::from_argb(std::span<const std::uint32_t> pixels, int width, int height) {
    prepared_image out;
    if (width < 1 || height < 1 || width > max_image_side || height > max_image_side) return out;
    if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) return out;
    const bool opaque = std::all_of(pixels.begin(), pixels.end(), [](std::uint32_t v) { return v >> 24 == 0xFF; });
    // Wraps the caller's pixels for the conversion alone; the result owns its copy.
    const QImage src(reinterpret_cast<const uchar*>(pixels.data()), width, height, 4 * width,
                     opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    auto p = std::make_shared<impl>();
    p->image = src.convertToFormat(opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    if (p->image.isNull()) return out;
    out.p_ = std::move(p);
    return out;
}

int prepared_image::width() const { return p_ ? p_->image.width() : 0; }
int prepared_image::height() const { return p_ ? p_->image.height() : 0; }
std::size_t prepared_image::bytes() const { return p_ ? static_cast<std::size_t>(p_->image.sizeInBytes()) : 0; }

prepared_image prepared_image::scaled(int width, int height) const {
    prepared_image out;
    if (!p_ || width < 1 || height < 1 || width > max_image_side || height > max_image_side) return out;
    auto p = std::make_shared<impl>();
    p->image = p_->image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (p->image.isNull()) return out;
    out.p_ = std::move(p);
    return out;
}

void draw_context::draw_prepared_image(int left, int top, int right, int bottom, const prepared_image& image,
                                       blit_op op) {
    const draw_state* s = p_->st();
    if (!s || image.empty()) return;
    const QRect r = map_rect(*s, left, top, right, bottom);
    if (r.isEmpty()) return;
    const QImage& src = image.p_->image;
    const bool blend = op == blit_op::source_copy && src.hasAlphaChannel();
    p_->paint(r, [&](QPainter& p, const draw_state&) {
        p.setCompositionMode(blend ? QPainter::CompositionMode_SourceOver : composition_of(op));
        if (r.size() == src.size())
            p.drawImage(r.topLeft(), src);
        else
            p.drawImage(r, src);
    }, painter_change::tools);
}

}  // namespace mdr::gui
