// A window's picture stands for the window (window() answers it) while its drawing stays in
// its own image; draw_picture copies it onto a window at an offset, inside the clip only.
#include <gtest/gtest.h>

#include "platform/gui/draw.h"
#include "platform/gui/windows.h"

namespace mdr::gui {
namespace {

TEST(WindowPicture, StandsForTheWindowAndReachesItOnlyWhenCopied) {
    const window_id frame = create_window({window_kind::frame, no_window, "f", {0, 0, 300, 300}, false, false, {}});
    const window_id w = create_window({window_kind::child, frame, "p", {0, 0, 120, 100}, false, true, {}});
    draw_context window = draw_context::for_window(w);
    window.fill_rect(0, 0, window.width(), window.height(), white);
    window.flush();

    draw_context picture = draw_context::for_window_picture(w, 300, 200, rgb(0, 0, 255));
    EXPECT_EQ(picture.window(), w);
    EXPECT_EQ(picture.width(), 300);
    picture.fill_rect(150, 100, 160, 110, rgb(255, 0, 0));
    EXPECT_EQ(window.device_pixel(5, 5), white) << "the picture's drawing stays in it";

    window.draw_picture(-100, -50, picture);
    window.flush();
    EXPECT_EQ(window.device_pixel(5, 5), rgb(0, 0, 255));
    EXPECT_EQ(window.device_pixel(50, 50), rgb(255, 0, 0));  // picture pixel (150, 100)
    EXPECT_EQ(window.device_pixel(49, 49), rgb(0, 0, 255));

    window.fill_rect(0, 0, window.width(), window.height(), white);
    window.set_device_clip(0, 0, 20, 20);
    window.draw_picture(-100, -50, picture);
    EXPECT_EQ(window.device_pixel(10, 10), rgb(0, 0, 255));
    EXPECT_EQ(window.device_pixel(30, 30), white) << "outside the clip";
    destroy_window(frame);
}

}  // namespace
}  // namespace mdr::gui
