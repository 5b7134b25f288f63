// Pictures of what windows show and of image drawings, for the captures the user saves or
// copies. The toolkit renders the window itself, so nothing is read back from the screen:
// it works the same under X11 and Wayland and when another window covers it.
#pragma once

#include <optional>

#include "platform/gui/draw.h"
#include "platform/gui/windows.h"
#include "platform/pictkit/picture.h"

namespace mdr::gui {

// What window w shows with its child windows. A frame gives its whole main window (menu
// bar, tool bars, client, status line) without the window manager's title bar and border.
// None for a window that is gone.
std::optional<pictkit::picture> grab_window_picture(window_id w);

// The part of w's client area in part (client pixels), clipped to the client area. None for
// a window that is gone or a part that lies wholly outside.
std::optional<pictkit::picture> grab_window_picture(window_id w, const screen_rect& part);

// The pixels of a drawing context (an image, or a window's backing image), opaque.
pictkit::picture picture_of_drawing(const draw_context& dc);

}  // namespace mdr::gui
