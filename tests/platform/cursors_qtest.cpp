// The cursor code space: 1 to 11 the system shapes, the program's own cursors 32 × 32 with
// their hot spots, and any other code the arrow; a window remembers the code it was given.
#include "platform/gui/cursors.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QPixmap>
#include <QWidget>

#include "platform/gui/widget_registry.h"
#include "platform/gui/windows.h"

namespace mdr::gui {
namespace {

TEST(CursorCodes, SystemShapesOwnCursorsAndTheArrowForTheRest) {
    // The last five rows are codes that must fall back to the arrow: zero, a negative, 12 just
    // past the system shapes, and 11502 and 11522, which must lie outside the range looped over
    // below.
    const std::pair<int, Qt::CursorShape> system[] = {
        {cursor_code::arrow, Qt::ArrowCursor},   {cursor_code::cross, Qt::CrossCursor},
        {cursor_code::ibeam, Qt::IBeamCursor},   {cursor_code::size_all, Qt::SizeAllCursor},
        {cursor_code::size_ns, Qt::SizeVerCursor}, {cursor_code::size_we, Qt::SizeHorCursor},
        {cursor_code::wait, Qt::WaitCursor},     {0, Qt::ArrowCursor},
        {-7, Qt::ArrowCursor},                   {12, Qt::ArrowCursor},
        {11502, Qt::ArrowCursor},                {11522, Qt::ArrowCursor},
    };
    for (const auto& [code, shape] : system) EXPECT_EQ(detail::cursor_of(code).shape(), shape) << code;
    // Counts through the codes as plain integers, so they must stay contiguous: a gap would come
    // back as the arrow and fail the shape check.
    for (int code = cursor_code::row_splitter; code <= cursor_code::thin_cross; ++code) {
        const QCursor c = detail::cursor_of(code);
        // Stops the test here, since a cursor with a system shape has no pixmap to measure.
        ASSERT_EQ(c.shape(), Qt::BitmapCursor) << code;
        EXPECT_EQ(c.pixmap().size(), QSize(32, 32)) << code;
    }
    EXPECT_EQ(detail::cursor_of(cursor_code::open_hand).hotSpot(), QPoint(15, 13));
    EXPECT_EQ(detail::cursor_of(cursor_code::pencil).hotSpot(), QPoint(7, 23));
}

TEST(CursorCodes, WindowKeepsItsCode) {
    const window_id w = create_window({window_kind::frame, no_window, "c", {0, 0, 100, 100}, false, false, {}});
    set_window_cursor(w, cursor_code::grabbing_hand);
    // The shape is the same for every own cursor, so only the remembered code tells which one was
    // set.
    EXPECT_EQ(window_cursor(w), cursor_code::grabbing_hand);
    EXPECT_EQ(detail::widget_of(w)->cursor().shape(), Qt::BitmapCursor);
    set_window_cursor(w, 99);
    EXPECT_EQ(detail::widget_of(w)->cursor().shape(), Qt::ArrowCursor);
    // Reached even when a check above fails, because EXPECT does not return.
    destroy_window(w);
}

}  // namespace
}  // namespace mdr::gui
