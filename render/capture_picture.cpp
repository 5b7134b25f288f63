// Capture Picture (being built).
#include "render/capture_picture.h"

namespace mdr {

void open_capture_picture(window_id) {}

std::optional<pictkit::picture> capture_view_picture(int, int) { return std::nullopt; }

void register_capture_picture() {}

}  // namespace mdr
