// The Link Defaults dialog: the three document-wide label settings (opaque labels, tilted
// long labels, link lengths shown).
#pragma once

#include "platform/gui/window_id.h"

namespace mdr {

constexpr int link_defaults_dialog_id = 10464;

// Opens Link Defaults over parent; true after OK stored the settings, false on Cancel.
bool open_link_defaults(window_id parent);

}  // namespace mdr
