// Capture Picture: the frame window, the diagram workspace or a marked region turned into a
// picture file or a clipboard bitmap.
#pragma once

#include <optional>

#include "platform/gui/window_id.h"
#include "platform/pictkit/picture.h"

namespace mdr {

// The menu command: the modal dialog over frame.
void open_capture_picture(window_id frame);

// The picture of source (one of the dialog's three source ids) at scale percent (Entire
// Workspace only). None, after a message, when a marked region is asked for and none is marked.
std::optional<pictkit::picture> capture_view_picture(int source, int scale);

void register_capture_picture();

}  // namespace mdr
