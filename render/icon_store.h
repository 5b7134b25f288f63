// The icon store: the standard icons shipped in data/icons, the user's own icons
// (icon<N>.bmp in the per-user data folder, then the program folder) and the current icon.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/pictkit/picture.h"

namespace mdr {

using shared_picture = std::shared_ptr<const pictkit::picture>;

// The picture of icon n; never fails (the picture of icon 201 when nothing else is found).
// Standard icons are decoded once per run; user icons again when their file changes.
shared_picture load_icon_picture(std::int32_t n);

}  // namespace mdr
