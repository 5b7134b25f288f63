// Save As HTML. The web subsystem that builds the page and its dialog is not built yet, so
// its entry stands here and answers plainly until it is.
#pragma once

#include <string>

#include "platform/gui/window_id.h"

namespace mdr {

// Opens the Save As HTML dialog over owner to write the document as the page file_name;
// false when nothing was written. Until the HTML export is built: nothing, false.
inline bool save_as_html(window_id, const std::string&) { return false; }

}  // namespace mdr
