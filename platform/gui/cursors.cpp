// The toolkit cursor of each cursor code: the system shapes, and the program's own cursors
// drawn here once, 32 × 32 with a white outline round black strokes so they show on any
// background.
#include <QBitmap>
#include <QCursor>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>
#include <map>

#include "platform/gui/cursors.h"
#include "platform/gui/widget_registry.h"

namespace mdr::gui {

namespace {

using painter_fn = std::function<void(QPainterPath&)>;

// An own cursor: code, hot spot, and the strokes of its figure.
struct own_cursor_row {
    // Must be 12 or more: cursor_of answers lower codes from system_shape before it searches the
    // table.
    int code;
    int hot_x, hot_y;
    // Only appends to the path. Pens and colours belong to draw_own_cursor, which strokes the
    // finished path twice.
    painter_fn strokes;
};

// The tip is at (x, y), which the rows using it also give as their hot spot. Divisions are whole:
// at (4, 11) with s = 16 the left edge runs down to (4, 27), the notch is at (8, 23) and the right
// corner at (14, 21).
void arrow_at(QPainterPath& p, int x, int y, int s) {
    p.moveTo(x, y);
    p.lineTo(x, y + s);
    p.lineTo(x + s / 4, y + s * 3 / 4);
    p.lineTo(x + s / 2, y + s);
    p.moveTo(x + s / 4 + 2, y + s * 3 / 4 - 2);
    p.lineTo(x + s * 5 / 8, y + s * 5 / 8);
    p.lineTo(x, y);
}
void box(QPainterPath& p, int l, int t, int w, int h) { p.addRect(l, t, w, h); }
// The line leaves the bottom of the first box and enters the left side of the second. The figure
// reaches x + 19, so the x = 12 used below ends at 31, the last column.
void elbow_boxes(QPainterPath& p, int x, int y) {
    box(p, x, y, 7, 5);
    box(p, x + 12, y + 12, 7, 5);
    p.moveTo(x + 3, y + 5);
    p.lineTo(x + 3, y + 14);
    p.lineTo(x + 12, y + 14);
}
void hand(QPainterPath& p, bool closed) {
    // Palm, then the fingers: straight up when open, curled when grabbing.
    p.addRoundedRect(8, 13, 16, 12, 4, 4);
    // Fingers start at x = 9, 13, 17 and 21. Open, the outer two begin at y = 6 with height 8 and
    // the inner two at y = 3 with height 11, so all end at 14, just inside the palm that starts at
    // 13.
    for (int i = 0; i < 4; ++i) {
        const int x = 9 + 4 * i;
        if (closed)
            p.addRoundedRect(x, 10, 3, 5, 1, 1);
        else
            p.addRoundedRect(x, 3 + (i == 0 || i == 3 ? 3 : 0), 3, 11 - (i == 0 || i == 3 ? 3 : 0), 1, 1);
    }
    p.addRoundedRect(closed ? 5 : 3, closed ? 14 : 12, closed ? 4 : 6, 3, 1, 1);  // thumb
}
void pointing_hand(QPainterPath& p) {
    p.addRoundedRect(10, 4, 3, 12, 1, 1);
    p.addRoundedRect(8, 14, 14, 12, 3, 3);
}
void double_arrow(QPainterPath& p, bool vertical) {
    // One set of coordinates serves both directions: a runs along the arrow, b across it. Vertical
    // swaps them, so (27, 15) becomes (15, 27).
    auto pt = [vertical](int a, int b) { return vertical ? QPointF(b, a) : QPointF(a, b); };
    p.moveTo(pt(4, 15));
    p.lineTo(pt(27, 15));
    p.moveTo(pt(4, 15));
    p.lineTo(pt(8, 11));
    p.moveTo(pt(4, 15));
    p.lineTo(pt(8, 19));
    p.moveTo(pt(27, 15));
    p.lineTo(pt(23, 11));
    p.moveTo(pt(27, 15));
    p.lineTo(pt(23, 19));
}
void four_way(QPainterPath& p) {
    double_arrow(p, false);
    double_arrow(p, true);
}
// The point is at (7, 23), the hot spot of the plain pencil; moving the figure means moving that
// too.
void pencil_at(QPainterPath& p) {
    p.moveTo(7, 23);
    p.lineTo(10, 15);
    p.lineTo(24, 1);
    p.lineTo(29, 6);
    p.lineTo(15, 20);
    p.closeSubpath();
}

// Built before the application object exists, so fonts are made inside the lambdas, which run only
// when a cursor is first drawn.
const own_cursor_row own_cursors_[] = {
    {cursor_code::row_splitter, 15, 14, [](QPainterPath& p) { double_arrow(p, true); box(p, 6, 12, 19, 4); }},
    {cursor_code::column_splitter, 15, 15, [](QPainterPath& p) { double_arrow(p, false); box(p, 13, 6, 4, 19); }},
    {cursor_code::open_hand, 15, 13, [](QPainterPath& p) { hand(p, false); }},
    {cursor_code::grabbing_hand, 15, 13, [](QPainterPath& p) { hand(p, true); }},
    {cursor_code::rotate, 16, 15, [](QPainterPath& p) {
         // The curve does not reach its control point (30, 15); it bulges to about x = 21 halfway
         // down. Two short strokes at each end form the arrow heads.
         p.moveTo(12, 4);
         p.quadTo(30, 15, 12, 27);
         p.moveTo(12, 4);
         p.lineTo(17, 3);
         p.moveTo(12, 4);
         p.lineTo(15, 8);
         p.moveTo(12, 27);
         p.lineTo(17, 28);
         p.moveTo(12, 27);
         p.lineTo(15, 23);
     }},
    {cursor_code::same_as, 4, 11, [](QPainterPath& p) { arrow_at(p, 4, 11, 16); p.addText(2, 8, QFont("Sans Serif", 6), "Same As"); }},
    {cursor_code::link_boxes, 5, 10, [](QPainterPath& p) { arrow_at(p, 5, 10, 14); elbow_boxes(p, 12, 2); box(p, 24, 24, 4, 3); }},
    {cursor_code::insert, 4, 11, [](QPainterPath& p) { arrow_at(p, 4, 11, 16); p.addText(2, 8, QFont("Sans Serif", 6), "Insert"); }},
    {cursor_code::move_label, 15, 15, [](QPainterPath& p) {
         // Each pass adds one horizontal and one vertical triangle. For s = 1 the tips are (27,
         // 15) and (15, 27), with bases 4 pixels nearer the centre.
         for (int s : {-1, 1}) {
             p.moveTo(15 + 12 * s, 15); p.lineTo(15 + 8 * s, 11); p.lineTo(15 + 8 * s, 19); p.closeSubpath();
             p.moveTo(15, 15 + 12 * s); p.lineTo(11, 15 + 8 * s); p.lineTo(19, 15 + 8 * s); p.closeSubpath();
         }
     }},
    {cursor_code::move, 15, 15, [](QPainterPath& p) { four_way(p); }},
    {cursor_code::point, 5, 5, [](QPainterPath& p) { arrow_at(p, 5, 5, 16); p.moveTo(20, 14); p.lineTo(26, 24); p.lineTo(14, 24); p.closeSubpath(); }},
    {cursor_code::shape, 5, 5, [](QPainterPath& p) { arrow_at(p, 5, 5, 18); }},
    {cursor_code::pencil, 7, 23, [](QPainterPath& p) { pencil_at(p); }},
    {cursor_code::link, 5, 10, [](QPainterPath& p) { arrow_at(p, 5, 10, 14); elbow_boxes(p, 12, 2); }},
    {cursor_code::hand_move, 11, 5, [](QPainterPath& p) { pointing_hand(p); p.moveTo(11, 20); p.lineTo(19, 20); p.moveTo(15, 16); p.lineTo(15, 24); }},
    {cursor_code::hand_no_action, 11, 5, [](QPainterPath& p) { pointing_hand(p); p.moveTo(11, 17); p.lineTo(19, 23); p.moveTo(19, 17); p.lineTo(11, 23); }},
    {cursor_code::hand_link, 11, 5, [](QPainterPath& p) { pointing_hand(p); box(p, 10, 16, 3, 3); box(p, 16, 21, 3, 3); }},
    {cursor_code::pencil_region, 9, 15, [](QPainterPath& p) { pencil_at(p); box(p, 9, 15, 18, 12); }},
    {cursor_code::thin_cross, 16, 15, [](QPainterPath& p) { p.moveTo(16, 4); p.lineTo(16, 27); p.moveTo(5, 15); p.lineTo(28, 15); }},
};
// One row for each code from 11503 to 11521. This checks the count only; a code without a row
// would silently show as the arrow.
static_assert(std::size(own_cursors_) == 19);

QCursor draw_own_cursor(const own_cursor_row& row) {
    QPixmap pix(32, 32);
    // A new pixmap has undefined contents, so it is cleared before anything is drawn.
    pix.fill(Qt::transparent);
    QPainterPath path;
    row.strokes(path);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing, false);
    // White must go first: the 1-pixel black line then covers its middle and leaves about a pixel
    // of white on each side. No brush is set, so shapes stay outlines.
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(Qt::black, 1));
    p.drawPath(path);
    // Painting must end before the pixmap is handed to the cursor.
    p.end();
    return QCursor(pix, row.hot_x, row.hot_y);
}

Qt::CursorShape system_shape(int code) {
    switch (code) {
        case cursor_code::cross: return Qt::CrossCursor;
        case cursor_code::ibeam: return Qt::IBeamCursor;
        case cursor_code::icon: return Qt::DragMoveCursor;
        case cursor_code::size_all: return Qt::SizeAllCursor;
        // Qt's BDiag is the diagonal rising to the right, FDiag the one falling to the right.
        case cursor_code::size_nesw: return Qt::SizeBDiagCursor;
        case cursor_code::size_ns: return Qt::SizeVerCursor;
        case cursor_code::size_nwse: return Qt::SizeFDiagCursor;
        case cursor_code::size_we: return Qt::SizeHorCursor;
        case cursor_code::up_arrow: return Qt::UpArrowCursor;
        case cursor_code::wait: return Qt::WaitCursor;
        // Takes the arrow's own code as well as 0 and negative values.
        default: return Qt::ArrowCursor;
    }
}

}  // namespace

QCursor detail::cursor_of(int code) {
    // Drawn at the first use and kept: a drag sets its cursor on every mouse move.
    static std::map<int, QCursor> drawn;
    if (code < 12) return QCursor(system_shape(code));
    if (auto it = drawn.find(code); it != drawn.end()) return it->second;
    // emplace returns the stored entry, so the first request and later ones give the same drawing.
    for (const own_cursor_row& row : own_cursors_)
        if (row.code == code) return drawn.emplace(code, draw_own_cursor(row)).first->second;
    // Codes from 12 up that have no row end here; they are not kept in the map.
    return QCursor(Qt::ArrowCursor);
}

}  // namespace mdr::gui
