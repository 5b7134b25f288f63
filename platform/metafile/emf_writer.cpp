// The EMF recorder's paint engine. Records are written in device pixels, 32-bit fields
// throughout; the pen, the brush and the font each live in one slot of the object table,
// replaced when they change, so the table stays three entries long however long the drawing.
//
// [SECTION] Record bytes   [SECTION] Engine state   [SECTION] Figures   [SECTION] Text and bitmaps
// [SECTION] Device
#include "platform/metafile/emf_records.h"
#include "platform/metafile/emf_writer.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTextItem>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <vector>

namespace mdr::metafile {

namespace {

// ---------------------------------------------------------------- [SECTION] Record bytes

// The UTF-16 unit at i as a text record holds it. Readers turn the text into XML, which
// cannot hold most control characters, U+FFFE, U+FFFF or a lone surrogate: a picture with
// one of them loses its texts there, so each becomes U+FFFD, as the XML export writes it.
std::uint16_t recordable_unit(const QString& text, qsizetype i) {
    // One unit is swapped for one unit, so the text keeps its length and the advances drawTextItem
    // writes beside it still match unit for unit.
    constexpr std::uint16_t replacement = 0xFFFD;
    const char16_t c = text[i].unicode();
    if (c < 0x20) return c == 0x9 || c == 0xA || c == 0xD ? c : replacement;
    if (c == 0xFFFE || c == 0xFFFF) return replacement;
    // Each half of a pair is judged by its neighbour: D83D followed by DE00 keeps both units,
    // while DE00 at the start of a text becomes FFFD.
    if (QChar::isHighSurrogate(c)) return i + 1 < text.size() && text[i + 1].isLowSurrogate() ? c : replacement;
    if (QChar::isLowSurrogate(c)) return i > 0 && text[i - 1].isHighSurrogate() ? c : replacement;
    return c;
}


// The high bit marks a stock object that every player already has. Such handles are selected
// directly and take up no slot in the table.
constexpr std::uint32_t stock_white_brush = 0x80000000;
constexpr std::uint32_t stock_null_brush = 0x80000005;
constexpr std::uint32_t stock_black_pen = 0x80000007;
constexpr std::uint32_t stock_null_pen = 0x80000008;
constexpr std::uint32_t stock_system_font = 0x8000000D;
// Index 0 belongs to the metafile itself, so the slots begin at 1 and the header announces 4
// handles.
constexpr std::uint32_t pen_slot = 1, brush_slot = 2, font_slot = 3, object_table_size = 4;
// The byte size of the header record that bytes() writes. The file's total is computed from it
// before the header is finished, so adding or dropping a header field means changing this too.
constexpr std::uint32_t header_size = 108;
// Device coordinates stay well inside 32 bits however far a figure reaches.
constexpr double coordinate_limit = 1.0e8;

// The clamp comes before the rounding, because a value beyond the integer range could not be
// converted. Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
std::int32_t coordinate(double v) {
    return static_cast<std::int32_t>(std::lround(std::clamp(v, -coordinate_limit, coordinate_limit)));
}

// Red sits in the lowest byte, the reverse of Qt's order: red 0x12, green 0x34, blue 0x56 gives
// 0x563412. Alpha is dropped.
std::uint32_t colour_ref(const QColor& c) {
    return static_cast<std::uint32_t>(c.red()) | static_cast<std::uint32_t>(c.green()) << 8 |
           static_cast<std::uint32_t>(c.blue()) << 16;
}

// The defaults form the empty box of the format, with right and bottom one less than left and top.
// bounds_of returns it when there are no points.
struct rectl {
    std::int32_t left = 0, top = 0, right = -1, bottom = -1;
};

rectl bounds_of(const std::vector<QPoint>& pts) {
    if (pts.empty()) return {};
    rectl r{pts[0].x(), pts[0].y(), pts[0].x(), pts[0].y()};
    for (const QPoint& p : pts) {
        r.left = std::min(r.left, p.x());
        r.top = std::min(r.top, p.y());
        r.right = std::max(r.right, p.x());
        r.bottom = std::max(r.bottom, p.y());
    }
    return r;
}

// One record being written: its type, then fields, its size filled in when it ends.
class record_writer {
public:
    // The writer keeps references, so the string and the counter must outlive it. The engine binds
    // it to its own records_ and count_; bytes() uses a second writer on local ones for the header
    // and the end record.
    explicit record_writer(std::string& out, std::uint32_t& count) : out_(out), count_(count) {}

    void begin(std::uint32_t type) {
        // The start is kept as an offset, not a pointer, because the string may move as it grows.
        // There is one start, so a record must be ended before the next begins.
        start_ = out_.size();
        u32(type);
        // Placeholder for the size, which is known once end() runs.
        u32(0);
    }
    void end() {
        while ((out_.size() - start_) % 4 != 0) out_ += '\0';
        // The size covers the type, the size field itself and the padding: a record with 10 bytes
        // so far is padded to 12 and says 12.
        const std::uint32_t size = static_cast<std::uint32_t>(out_.size() - start_);
        // Patches the placeholder four bytes into the record, low byte first like the other
        // fields.
        for (int k = 0; k < 4; ++k) out_[start_ + 4 + static_cast<std::size_t>(k)] = static_cast<char>(size >> (8 * k));
        ++count_;
    }
    void u32(std::uint32_t v) {
        // The bytes are split by shifting, so the file is little-endian whatever the machine's own
        // byte order.
        const char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 24)};
        out_.append(b, 4);
    }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void u16(std::uint16_t v) {
        out_ += static_cast<char>(v);
        out_ += static_cast<char>(v >> 8);
    }
    void rect(const rectl& r) {
        i32(r.left);
        i32(r.top);
        i32(r.right);
        i32(r.bottom);
    }
    void point(QPoint p) {
        i32(p.x());
        i32(p.y());
    }
    void bytes(const char* data, std::size_t n) { out_.append(data, n); }
    void zeros(std::size_t n) { out_.append(n, '\0'); }
    std::size_t offset() const { return out_.size() - start_; }

    // A whole record of 32-bit fields.
    void simple(std::uint32_t type, std::initializer_list<std::uint32_t> fields) {
        begin(type);
        for (std::uint32_t f : fields) u32(f);
        end();
    }

private:
    std::string& out_;
    std::uint32_t& count_;
    std::size_t start_ = 0;
};

// The pen styles the drawing layer uses, by their dash patterns in pen widths.
std::uint32_t pen_style_of(const QPen& pen) {
    // The numbers are the GDI pen styles, with 0 for solid.
    switch (pen.style()) {
        case Qt::DashLine: return 1;
        case Qt::DotLine: return 2;
        case Qt::DashDotLine: return 3;
        case Qt::DashDotDotLine: return 4;
        case Qt::CustomDashLine: {
            // A custom pattern is matched by its number of entries: six is dash-dot-dot and four
            // is dash-dot. Two entries are a dot when the mark is no longer than the gap, so {1,
            // 2} gives 2 and {4, 2} gives 1. Other lengths count as dashes.
            const QList<qreal> d = pen.dashPattern();
            if (d.size() == 6) return 4;
            if (d.size() == 4) return 3;
            if (d.size() == 2 && d[0] <= d[1]) return 2;
            return 1;
        }
        default: return 0;
    }
}

// 0xFFFFFFFF means that the style has no hatch. select_brush then makes a solid brush, or takes
// the null brush when there is nothing to fill.
std::uint32_t hatch_of(Qt::BrushStyle s) {
    switch (s) {
        case Qt::HorPattern: return 0;
        case Qt::VerPattern: return 1;
        case Qt::FDiagPattern: return 2;
        case Qt::BDiagPattern: return 3;
        case Qt::CrossPattern: return 4;
        case Qt::DiagCrossPattern: return 5;
        default: return 0xFFFFFFFF;
    }
}

// Modes without an entry, plain source-over among them, become a simple copy. That is also the
// starting value of rop_, so ordinary drawing writes no raster operation at all.
std::uint32_t rop2_of(QPainter::CompositionMode m) {
    switch (m) {
        case QPainter::RasterOp_NotDestination: return 6;           // R2_NOT
        case QPainter::RasterOp_SourceXorDestination: return 7;     // R2_XORPEN
        case QPainter::RasterOp_SourceOrDestination: return 15;     // R2_MERGEPEN
        case QPainter::RasterOp_SourceAndDestination: return 9;     // R2_MASKPEN
        case QPainter::RasterOp_NotSource: return 4;                // R2_NOTCOPYPEN
        default: return 13;                                         // R2_COPYPEN
    }
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Engine state

class emf_engine final : public QPaintEngine {
public:
    // AllFeatures tells Qt that the engine handles everything itself, so the painter hands over
    // figures and transforms as they are instead of emulating them. Whatever the records cannot
    // express has to be reduced here.
    emf_engine(QPoint origin, int width, int height, int frame_width, int frame_height)
        : QPaintEngine(QPaintEngine::AllFeatures), width_(width), height_(height), frame_w_(frame_width),
          frame_h_(frame_height), w_(records_, count_), shift_(QTransform::fromTranslate(-origin.x(), -origin.y())) {
        // The device area is the clip of the whole picture; text is placed by its baseline.
        clip_ = QRect(0, 0, width_, height_);
        // This also sets applied_clip_, so the first figure drawn without clipping does not write
        // the region a second time.
        select_clip(clip_);
        // 24 is baseline alignment from the left edge, which lets drawTextItem write Qt's baseline
        // point as the reference point.
        w_.simple(r_settextalign, {24});
        // 1 is the alternate rule and must agree with the starting value of fill_mode_.
        w_.simple(r_setpolyfillmode, {1});
    }

    // Each painter starts from its own defaults; the records keep what they selected.
    bool begin(QPaintDevice*) override {
        transform_ = shift_;
        pen_ = QPen();
        brush_ = QBrush();
        mode_ = QPainter::CompositionMode_SourceOver;
        // An earlier painter may have left a narrower clip in the records, so the first figure has
        // to compare again.
        clip_dirty_ = true;
        setActive(true);
        return true;
    }
    bool end() override {
        setActive(false);
        return true;
    }
    Type type() const override { return QPaintEngine::User; }

    // Nothing is written here; the state is only stored. prepare() turns it into records when a
    // figure needs it, so changes with no drawing between them cost nothing.
    void updateState(const QPaintEngineState& s) override {
        const DirtyFlags f = s.state();
        if (f & DirtyPen) pen_ = s.pen();
        if (f & DirtyBrush) brush_ = s.brush();
        if (f & DirtyBackground) background_ = s.backgroundBrush().color();
        if (f & DirtyBackgroundMode) opaque_ = s.backgroundMode() == Qt::OpaqueMode;
        // The shift is applied after the painter's own transform. With an origin of (100, 50), the
        // painter's device point (110, 60) lands at (10, 10) in the file.
        if (f & DirtyTransform) transform_ = s.transform() * shift_;
        if (f & DirtyCompositionMode) mode_ = s.compositionMode();
        // The clip is only flagged, since its rectangle is read from the painter itself in
        // prepare().
        if (f & (DirtyClipRegion | DirtyClipPath | DirtyClipEnabled)) clip_dirty_ = true;
    }

    // Puts the header in front of the records and the end record behind them. The engine is left
    // unchanged, so more can be drawn afterwards and the file asked for again.
    std::string bytes() const {
        std::string out;
        std::uint32_t count = 0;
        record_writer h(out, count);
        h.begin(r_header);
        // Both header boxes include their last unit, hence the -1: a width of 800 runs from 0 to
        // 799. This one is in pixels, the next in hundredths of a millimetre.
        h.rect({0, 0, width_ - 1, height_ - 1});
        h.rect({0, 0, frame_w_ - 1, frame_h_ - 1});
        h.u32(emf_signature);
        h.u32(0x10000);
        // The 20 bytes are the end record: type, size and three fields of four bytes each.
        const std::uint32_t total = header_size + static_cast<std::uint32_t>(records_.size()) + 20;
        h.u32(total);
        // The two extra records are the header and the end record, which go through another writer
        // and are missing from count_.
        h.u32(count_ + 2);
        h.u16(static_cast<std::uint16_t>(object_table_size));
        h.u16(0);
        h.u32(0);  // no description
        h.u32(0);
        h.u32(0);  // no palette
        h.i32(width_);
        h.i32(height_);
        // Hundredths of a millimetre to whole millimetres, rounded: 2149 gives 21 and 2150 gives
        // 22. The floor of 1 keeps a tiny frame from giving a reference size of zero.
        h.i32(std::max(1, (frame_w_ + 50) / 100));
        h.i32(std::max(1, (frame_h_ + 50) / 100));
        h.u32(0);  // no pixel format
        h.u32(0);
        h.u32(0);  // not OpenGL
        // The same size in micrometres, ten to each hundredth of a millimetre.
        h.i32(frame_w_ * 10);
        h.i32(frame_h_ * 10);
        h.end();
        out += records_;
        // No palette entries, the offset where they would start, and the record's size again,
        // which the format wants as the file's last field.
        h.simple(r_eof, {0, 16, 20});
        return out;
    }

    // ------------------------------------------------------------ [SECTION] Figures

    void drawRects(const QRectF* rects, int count) override {
        for (int i = 0; i < count; ++i) {
            // The rectangle record can hold only upright boxes, so a turned or sheared one goes
            // out as a path.
            if (!simple_transform()) {
                QPainterPath path;
                path.addRect(rects[i]);
                drawPath(path);
                continue;
            }
            // The painter's outline runs along both edges; the rectangle record leaves out
            // its right and bottom edges, so it ends a pixel further.
            const QRectF r = transform_.mapRect(rects[i]).normalized();
            prepare(true, true);
            w_.begin(r_rectangle);
            // A rectangle at (10, 10), 20 wide and 5 high, is written as 10, 10, 31, 16.
            w_.rect({coordinate(r.left()), coordinate(r.top()), coordinate(r.right()) + 1, coordinate(r.bottom()) + 1});
            w_.end();
        }
    }
    void drawRects(const QRect* rects, int count) override {
        for (int i = 0; i < count; ++i) {
            // The conversion keeps width and height, so the right edge is left + width, while
            // QRect::right() is one less.
            const QRectF r(rects[i]);
            drawRects(&r, 1);
        }
    }

    void drawEllipse(const QRectF& box) override {
        if (!simple_transform()) {
            QPainterPath path;
            path.addEllipse(box);
            drawPath(path);
            return;
        }
        // A mirroring scale still counts as a simple transform and would swap the edges;
        // normalizing puts them back in order before the extra pixel is added.
        const QRectF r = transform_.mapRect(box).normalized();
        prepare(true, true);
        w_.begin(r_ellipse);
        w_.rect({coordinate(r.left()), coordinate(r.top()), coordinate(r.right()) + 1, coordinate(r.bottom()) + 1});
        w_.end();
    }
    void drawEllipse(const QRect& box) override { drawEllipse(QRectF(box)); }

    void drawLines(const QLineF* lines, int count) override {
        for (int i = 0; i < count; ++i) {
            // A line is a polyline of two points, one record for each line.
            const QPointF pts[] = {lines[i].p1(), lines[i].p2()};
            poly(r_polyline, pts, 2, false);
        }
    }
    void drawLines(const QLine* lines, int count) override {
        for (int i = 0; i < count; ++i) {
            const QPointF pts[] = {lines[i].p1(), lines[i].p2()};
            poly(r_polyline, pts, 2, false);
        }
    }

    void drawPolygon(const QPointF* pts, int count, PolygonDrawMode mode) override {
        // A polyline has no inside, so the fill rule is left alone and poly() selects the null
        // brush.
        if (mode == PolylineMode) {
            poly(r_polyline, pts, count, false);
            return;
        }
        // 2 is the winding rule and 1 the alternate one, which also serves convex polygons.
        set_fill_mode(mode == WindingMode ? 2 : 1);
        poly(r_polygon, pts, count, true);
    }
    void drawPolygon(const QPoint* pts, int count, PolygonDrawMode mode) override {
        std::vector<QPointF> f(pts, pts + count);
        drawPolygon(f.data(), count, mode);
    }

    void drawPoints(const QPointF* pts, int count) override {
        // The pixel record carries its own colour, so no pen or brush is needed, but the clip and
        // the raster operation must still be current.
        prepare(false, false);
        const std::uint32_t colour = colour_ref(pen_.color());
        for (int i = 0; i < count; ++i) {
            const QPointF d = transform_.map(pts[i]);
            w_.begin(r_setpixelv);
            // Rounding down picks the pixel that contains the point: 3.7 falls in pixel 3 and -0.2
            // in pixel -1.
            w_.i32(coordinate(std::floor(d.x())));
            w_.i32(coordinate(std::floor(d.y())));
            w_.u32(colour);
            w_.end();
        }
    }
    void drawPoints(const QPoint* pts, int count) override {
        std::vector<QPointF> f(pts, pts + count);
        drawPoints(f.data(), count);
    }

    // A path as the figures of one path bracket, filled and stroked as the painter would.
    void drawPath(const QPainterPath& path) override {
        if (path.isEmpty()) return;
        const bool fill = brush_.style() != Qt::NoBrush;
        const bool stroke = pen_.style() != Qt::NoPen;
        if (!fill && !stroke) return;
        // Pen, brush and fill mode are settled before the bracket opens, so that it holds nothing
        // but figure records.
        prepare(stroke, fill);
        set_fill_mode(path.fillRule() == Qt::WindingFill ? 2 : 1);
        w_.simple(r_beginpath, {});
        QPointF start;
        QPointF at;
        bool open = false;
        // A figure that comes back to its start is closed explicitly, which gives it a joined
        // corner there instead of two line ends. The test uses the path's own coordinates, before
        // rounding to pixels.
        auto close_if_back = [&] {
            if (open && at == start) w_.simple(r_closefigure, {});
        };
        // Every point of the path, for the bounds of the closing record. Control points are
        // included, so the box may be larger than the curve but does not cut it.
        std::vector<QPoint> all;
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            const QPoint d = device(e);
            all.push_back(d);
            if (e.isMoveTo()) {
                // This ends the previous figure, so it has to run before start and at move on to
                // the new one.
                close_if_back();
                w_.begin(r_movetoex);
                w_.point(d);
                w_.end();
                start = at = e;
                open = true;
            } else if (e.isLineTo()) {
                w_.begin(r_lineto);
                w_.point(d);
                w_.end();
                at = e;
            } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
                // Qt stores a curve as three elements: the first control point, then the second,
                // then the end point. The condition above makes sure that both followers exist.
                const QPainterPath::Element c2 = path.elementAt(i + 1), to = path.elementAt(i + 2);
                const std::vector<QPoint> pts = {d, device(c2), device(to)};
                w_.begin(r_polybezierto);
                w_.rect(bounds_of(pts));
                // Three points suffice, because the curve starts at the current position left by
                // the record before it.
                w_.u32(3);
                for (const QPoint& p : pts) w_.point(p);
                w_.end();
                // The first control point was already added at the top of the loop.
                all.insert(all.end(), pts.begin() + 1, pts.end());
                at = to;
                // Skips the two elements just used; the loop's own step then reaches the next
                // segment.
                i += 2;
            }
        }
        close_if_back();
        w_.simple(r_endpath, {});
        // This record uses up the finished path. The case of neither fill nor stroke has already
        // returned above.
        w_.begin(fill && stroke ? r_strokeandfillpath : fill ? r_fillpath : r_strokepath);
        w_.rect(bounds_of(all));
        w_.end();
    }

    // ------------------------------------------------------------ [SECTION] Text and bitmaps

    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        const QString text = item.text();
        if (text.isEmpty()) return;
        const QFont font = item.font();
        const QPointF at = transform_.map(p);
        // The angle of the transformed x axis. Qt counts clockwise with y pointing down, while the
        // font record counts tenths of a degree anticlockwise, hence the sign: a turn of 90
        // degrees becomes -900.
        const double turn = std::atan2(transform_.m12(), transform_.m11()) * 180.0 / std::numbers::pi;
        const int escapement = static_cast<int>(std::lround(-turn * 10.0));
        // The length that an upright unit has after the transform. It scales the font's height,
        // and the advances below with it.
        const double scale = std::hypot(transform_.m21(), transform_.m22());
        // Fonts sized in points are converted at the 96 dpi that the device reports: 12 points are
        // 16 pixels, or 32 under a scale of 2.
        const double pixel = (font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96.0 / 72.0) * scale;
        prepare(false, false);
        select_font(font, static_cast<int>(std::lround(pixel)), escapement);
        const std::uint32_t colour = colour_ref(pen_.color());
        if (colour != text_colour_) {
            w_.simple(r_settextcolor, {colour});
            text_colour_ = colour;
        }
        // Each character's advance, rounded so that the rounding never adds up along the line.
        if (!metrics_ || metrics_font_ != font) {
            // The metrics are rebuilt only when the font changes. They describe the unscaled font,
            // so each value taken from them is multiplied by scale.
            metrics_font_ = font;
            metrics_.emplace(font);
        }
        const QFontMetricsF& fm = *metrics_;
        const qsizetype n = text.size();
        std::vector<std::int32_t> dx(static_cast<std::size_t>(n), 0);
        double sum = 0.0;
        std::int32_t placed = 0;
        for (qsizetype i = 0; i < n; ++i) {
            // The advance of a surrogate pair goes to its first unit, and the second keeps the 0
            // it was given above, so there is still one entry per unit.
            const bool pair = text[i].isHighSurrogate() && i + 1 < n;
            sum += (pair ? fm.horizontalAdvance(text.mid(i, 2)) : fm.horizontalAdvance(text[i])) * scale;
            // The running sum is rounded, not the single advance: three characters of 6.4 end at
            // 6, 13 and 19, giving advances of 6, 7 and 6.
            const std::int32_t next = static_cast<std::int32_t>(std::lround(sum));
            dx[static_cast<std::size_t>(i)] = next - placed;
            placed = next;
            if (pair) ++i;
        }
        const QPoint ref(coordinate(at.x()), coordinate(at.y()));
        const std::int32_t ascent = static_cast<std::int32_t>(std::lround(fm.ascent() * scale));
        const std::int32_t descent = static_cast<std::int32_t>(std::lround(fm.descent() * scale));
        const std::uint32_t string_bytes = static_cast<std::uint32_t>(2 * n);
        // Offsets count from the start of the record. 76 bytes of fixed fields come before the
        // string, so a field added below would shift both offsets.
        const std::uint32_t off_string = 76;
        // The advances begin on a multiple of four: three characters take 6 bytes, are padded to
        // 8, and the advances start at 84.
        const std::uint32_t off_dx = off_string + ((string_bytes + 3) & ~3u);
        w_.begin(r_exttextoutw);
        w_.rect({ref.x(), ref.y() - ascent, ref.x() + placed, ref.y() + descent});
        w_.u32(1);  // compatible graphics mode
        w_.u32(0);  // no scales
        w_.u32(0);
        w_.point(ref);
        w_.u32(static_cast<std::uint32_t>(n));
        w_.u32(off_string);
        w_.u32(0);
        // An empty rectangle to go with the zero options: the text is neither clipped nor given a
        // filled box.
        w_.rect({0, 0, -1, -1});
        w_.u32(off_dx);
        for (qsizetype i = 0; i < n; ++i) w_.u16(recordable_unit(text, i));
        w_.zeros(off_dx - off_string - string_bytes);
        for (std::int32_t d : dx) w_.i32(d);
        w_.end();
    }

    void drawImage(const QRectF& r, const QImage& image, const QRectF& source, Qt::ImageConversionFlags) override {
        // A source with fractional edges is widened to whole pixels.
        QImage part = image.copy(source.toAlignedRect());
        if (part.isNull()) return;
        // Transparent parts show white: the bitmap record holds no alpha that readers agree on.
        QImage flat(part.size(), QImage::Format_RGB888);
        flat.fill(Qt::white);
        {
            // The inner scope ends this painter before the pixels are read below.
            QPainter p(&flat);
            p.drawImage(0, 0, part);
        }
        const QRectF d = transform_.mapRect(r).normalized();
        prepare(false, false);
        const int w = flat.width(), h = flat.height();
        // Bitmap rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and a stride
        // of 16.
        const std::uint32_t stride = static_cast<std::uint32_t>((3 * w + 3) & ~3);
        const std::uint32_t bits = stride * static_cast<std::uint32_t>(h);
        // The record's fixed fields take 80 bytes and the bitmap header 40, so the pixels start at
        // 120. Both numbers must follow any change to the fields below.
        const std::uint32_t head = 80, info = 40;
        w_.begin(r_stretchdibits);
        w_.rect({coordinate(d.left()), coordinate(d.top()), coordinate(d.right()), coordinate(d.bottom())});
        w_.i32(coordinate(d.left()));
        w_.i32(coordinate(d.top()));
        w_.u32(0);
        w_.u32(0);
        w_.i32(w);
        w_.i32(h);
        w_.u32(head);
        w_.u32(info);
        w_.u32(head + info);
        w_.u32(bits);
        w_.u32(0);           // RGB colours
        w_.u32(0x00CC0020);  // source copy
        // An image scaled below one pixel still covers one, rather than having no size.
        w_.i32(std::max(1, coordinate(d.width())));
        w_.i32(std::max(1, coordinate(d.height())));
        // The bitmap header: bottom-up rows of blue, green, red.
        w_.u32(info);
        w_.i32(w);
        w_.i32(h);
        w_.u16(1);
        w_.u16(24);
        w_.u32(0);
        w_.u32(bits);
        w_.u32(0);
        w_.u32(0);
        w_.u32(0);
        w_.u32(0);
        // The loop does not touch the padding at the row's end, which stays zero from here.
        std::string row(stride, '\0');
        // A positive height in the header means that the bottom row comes first.
        for (int y = h - 1; y >= 0; --y) {
            const uchar* src = flat.constScanLine(y);
            for (int x = 0; x < w; ++x) {
                // Qt's format holds red, green, blue in memory, so the outer two bytes change
                // places.
                row[static_cast<std::size_t>(3 * x)] = static_cast<char>(src[3 * x + 2]);
                row[static_cast<std::size_t>(3 * x + 1)] = static_cast<char>(src[3 * x + 1]);
                row[static_cast<std::size_t>(3 * x + 2)] = static_cast<char>(src[3 * x]);
            }
            w_.bytes(row.data(), row.size());
        }
        w_.end();
    }

    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& source) override {
        drawImage(r, pm.toImage(), source, Qt::AutoColor);
    }

private:
    // Qt orders its transform types by complexity: none, translation and scaling keep boxes
    // upright, and everything above them does not.
    bool simple_transform() const { return transform_.type() <= QTransform::TxScale; }

    QPoint device(QPointF p) const {
        const QPointF d = transform_.map(p);
        return {coordinate(d.x()), coordinate(d.y())};
    }

    void poly(std::uint32_t type, const QPointF* pts, int count, bool fill) {
        // Too few points return before prepare(), so they leave no state records behind either.
        if (count < 2) return;
        std::vector<QPoint> d;
        d.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) d.push_back(device(pts[i]));
        // prepare() writes records of its own and must run before begin(), since the writer can
        // have just one record open.
        prepare(true, fill);
        w_.begin(type);
        w_.rect(bounds_of(d));
        w_.u32(static_cast<std::uint32_t>(count));
        for (const QPoint& p : d) w_.point(p);
        w_.end();
    }

    void set_fill_mode(std::uint32_t mode) {
        // Compares with the value last written, so a run of figures under one rule needs a single
        // record.
        if (mode == fill_mode_) return;
        w_.simple(r_setpolyfillmode, {mode});
        fill_mode_ = mode;
    }

    void select_clip(const QRect& r) {
        // One rectangle as a region: its header, then the rectangle.
        w_.begin(r_extselectcliprgn);
        // The region's 48 bytes are its 32-byte header and one rectangle of 16.
        w_.u32(48);
        w_.u32(5);  // copy
        w_.u32(32);
        w_.u32(1);  // rectangles
        w_.u32(1);
        w_.u32(16);
        // The region's right and bottom edges are exclusive, unlike QRect::right(): 800 pixels
        // from 0 end at 800.
        const rectl box{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
        w_.rect(box);
        w_.rect(box);
        w_.end();
        applied_clip_ = r;
    }

    // Brings the clip, draw mode, background, pen and brush of the records up to the
    // painter's, writing only what changed.
    void prepare(bool stroke, bool fill) {
        if (clip_dirty_) {
            clip_dirty_ = false;
            // Starting from the whole area brings it back once the painter stops clipping.
            QRect want = clip_;
            // The record holds one rectangle, so a clip of another shape counts by its bounding
            // box, mapped to the file's pixels and kept within the area.
            if (painter() && painter()->hasClipping())
                want = (painter()->transform() * shift_).mapRect(painter()->clipBoundingRect()).toAlignedRect().intersected(clip_);
            if (want != applied_clip_) select_clip(want);
        }
        const std::uint32_t rop = rop2_of(mode_);
        if (rop != rop_) {
            w_.simple(r_setrop2, {rop});
            rop_ = rop;
        }
        // 2 fills the gaps of dashes, hatches and text with the background colour, and 1 leaves
        // them clear.
        const std::uint32_t bk_mode = opaque_ ? 2 : 1;
        if (bk_mode != bk_mode_) {
            w_.simple(r_setbkmode, {bk_mode});
            bk_mode_ = bk_mode;
        }
        const std::uint32_t bk = colour_ref(background_);
        if (bk != bk_colour_) {
            w_.simple(r_setbkcolor, {bk});
            bk_colour_ = bk;
        }
        // What a figure does not use is replaced by a null object; otherwise the pen or brush of
        // the figure before would still be drawn with.
        select_pen(stroke ? pen_ : QPen(Qt::NoPen));
        select_brush(fill ? brush_ : QBrush(Qt::NoBrush));
    }

    void select_pen(const QPen& pen) {
        pen_key key{stock_null_pen, 0, 0, 0};
        if (pen.style() != Qt::NoPen) {
            // The square root of the area's growth, a single factor for both directions: a scale
            // of 2 by 3 gives about 2.45, so a pen of width 2 becomes 5 pixels wide.
            const double scale = std::sqrt(std::abs(transform_.determinant()));
            const bool thin = pen.isCosmetic() || pen.widthF() * scale <= 1.0;
            const std::uint32_t width = thin ? 1 : static_cast<std::uint32_t>(std::lround(std::min(pen.widthF() * scale, 10000.0)));
            key = {1, pen_style_of(pen), width, colour_ref(pen.color())};
        }
        // The comparison is of the values that reach the record, so two pens that differ only in
        // what the record leaves out count as one.
        if (key == pen_key_) return;
        pen_key_ = key;
        // The created pen stays in its slot while the null pen is selected. Its key is forgotten,
        // though, so returning to the same pen creates it again.
        if (key[0] == stock_null_pen) {
            w_.simple(r_selectobject, {stock_null_pen});
            return;
        }
        replace_slot(pen_slot, stock_black_pen);
        // The width is stored as a point, of which only x counts; y is written as 0.
        w_.simple(r_createpen, {pen_slot, key[1], key[2], 0, key[3]});
        w_.simple(r_selectobject, {pen_slot});
    }

    void select_brush(const QBrush& brush) {
        const std::uint32_t hatch = hatch_of(brush.style());
        pen_key key{stock_null_brush, 0, 0, 0};
        // In the key, style 2 is a hatched brush and 0 a solid one. Patterns and gradients without
        // a hatch are filled with the brush's single colour.
        if (hatch != 0xFFFFFFFF)
            key = {1, 2, colour_ref(brush.color()), hatch};
        else if (brush.style() != Qt::NoBrush)
            key = {1, 0, colour_ref(brush.color()), 0};
        if (key == brush_key_) return;
        brush_key_ = key;
        if (key[0] == stock_null_brush) {
            w_.simple(r_selectobject, {stock_null_brush});
            return;
        }
        replace_slot(brush_slot, stock_white_brush);
        w_.simple(r_createbrushindirect, {brush_slot, key[1], key[2], key[3]});
        w_.simple(r_selectobject, {brush_slot});
    }

    // The slot's object is let go (a stock object selected in its place) before a new one
    // takes the slot.
    void replace_slot(std::uint32_t slot, std::uint32_t stock) {
        // The shift binds first, so each slot has its own bit: slot 3 tests 8. A slot used for the
        // first time holds nothing to delete.
        if (!(used_slots_ & 1u << slot)) {
            used_slots_ |= 1u << slot;
            return;
        }
        // The stock object must be of the same kind as the slot's, since selecting a brush would
        // not release a pen.
        w_.simple(r_selectobject, {stock});
        w_.simple(r_deleteobject, {slot});
    }

    void select_font(const QFont& font, int pixel, int escapement) {
        const QString face = font.family();
        const int weight = std::clamp(static_cast<int>(font.weight()), 100, 900);
        // The escapement is part of the key, so the same font at another angle is a new object.
        const font_key key = {static_cast<std::uint32_t>(pixel), static_cast<std::uint32_t>(escapement),
                                                static_cast<std::uint32_t>(weight), font.italic(), font.underline(),
                                                font.strikeOut(), static_cast<std::uint32_t>(qHash(face))};
        // The face is compared in full as well, because two names can share a hash.
        if (key == font_key_ && face == font_face_) return;
        font_key_ = key;
        font_face_ = face;
        replace_slot(font_slot, stock_system_font);
        // The logical font, then the rest of the fixed-size extension readers expect.
        w_.begin(r_extcreatefontindirectw);
        w_.u32(font_slot);
        // A negative height asks for the character height without the internal leading, which is
        // what a pixel size means. Zero would ask for a default size, hence the floor of 1.
        w_.i32(-std::max(1, pixel));
        w_.i32(0);
        // Escapement turns the line and orientation the characters; equal values turn both
        // together.
        w_.i32(escapement);
        w_.i32(escapement);
        w_.i32(weight);
        // After the three style flags, 1 is the default character set. The zeros leave precision,
        // quality and pitch to the player.
        const char flags[8] = {static_cast<char>(font.italic()), static_cast<char>(font.underline()),
                               static_cast<char>(font.strikeOut()), 1, 0, 0, 0, 0};
        w_.bytes(flags, sizeof flags);
        // The name field has 32 units, and the last is kept for the terminating zero.
        const QString name = face.left(31);
        for (qsizetype i = 0; i < 32; ++i) w_.u16(i < name.size() ? name[i].unicode() : 0);
        // The logical font written so far is 92 bytes: five numbers, eight flag bytes and 64 bytes
        // of name.
        w_.zeros(320 - 92);
        w_.end();
        w_.simple(r_selectobject, {font_slot});
    }

    int width_, height_, frame_w_, frame_h_;
    // The finished records without header and end record, both of which bytes() adds.
    std::string records_;
    std::uint32_t count_ = 0;
    record_writer w_;
    // From the painter's device coordinates to the file's, whose origin is the area's corner.
    QTransform shift_;
    QTransform transform_;

    QPen pen_;
    QBrush brush_;
    QColor background_ = Qt::white;
    bool opaque_ = false;
    QPainter::CompositionMode mode_ = QPainter::CompositionMode_SourceOver;
    bool clip_dirty_ = false;
    // The whole device area, fixed after construction; applied_clip_ is the region last written.
    QRect clip_;
    QRect applied_clip_;

    // What the selected pen and brush are made of (the first entry a stock object or 1), and
    // the selected font's numbers.
    using pen_key = std::array<std::uint32_t, 4>;
    using font_key = std::array<std::uint32_t, 7>;
    // All zeros match no real key, since a pen or brush key starts with 1 or a stock handle and a
    // font's weight is at least 100. The first selection is therefore written in full.
    pen_key pen_key_{}, brush_key_{};
    font_key font_key_{};
    // Empty until the first text is drawn, as metrics cannot exist without a font.
    std::optional<QFontMetricsF> metrics_;
    QFont metrics_font_;
    QString font_face_;
    std::uint32_t used_slots_ = 0;
    // From here to the fill mode, the starting values are the defaults of a fresh device context.
    // They must match what a player begins with, or prepare() would leave out a record that is
    // needed.
    std::uint32_t rop_ = 13;
    std::uint32_t bk_mode_ = 2;
    std::uint32_t bk_colour_ = 0xFFFFFF;
    std::uint32_t text_colour_ = 0;
    std::uint32_t fill_mode_ = 1;
};

// ---------------------------------------------------------------- [SECTION] Device

emf_device::emf_device(int left, int top, int width, int height, int frame_width, int frame_height)
    : left_(left),
      top_(top),
      width_(std::max(1, width)),
      height_(std::max(1, height)),
      engine_(std::make_unique<emf_engine>(QPoint(left, top), width_, height_, std::max(1, frame_width),
                                           std::max(1, frame_height))) {}

// Defined here because emf_engine is a complete type in this file, which deleting it through the
// pointer requires.
emf_device::~emf_device() = default;

// The device keeps ownership; the painter merely borrows the engine.
QPaintEngine* emf_device::paintEngine() const { return engine_.get(); }

std::string emf_device::bytes() const { return engine_->bytes(); }

int emf_device::metric(PaintDeviceMetric m) const {
    switch (m) {
        case PdmWidth: return width_;
        case PdmHeight: return height_;
        // Pixels to millimetres at 96 dpi in whole numbers, 25.4 / 96 being 254 / 960: 960 pixels
        // give 254 mm. Small sizes are held at 1.
        case PdmWidthMM: return std::max(1, width_ * 254 / 960);
        case PdmHeightMM: return std::max(1, height_ * 254 / 960);
        // The largest int, as the number of 32-bit colours does not fit in one.
        case PdmNumColors: return 0x7FFFFFFF;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        // drawTextItem converts point sizes with the same 96, so the two must change together.
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        default: return 0;
    }
}

}  // namespace mdr::metafile
