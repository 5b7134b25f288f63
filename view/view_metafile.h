// The diagram as an enhanced metafile: the view as the user sees it drawn as figures and text
// (Save As ".emf", and the road a printed page can take), and a captured picture held in one.
#pragma once

#include <optional>
#include <string>

#include "platform/pictkit/picture.h"

namespace mdr {

// The frame of a view picture is this many units high, a unit a tenth of a millimetre, and
// as wide as the view's client area is in proportion to it.
constexpr int view_metafile_height = 1700;

// The view drawn as an EMF file: the document's background colour over the whole frame, then
// the diagram as the painter draws a metafile, the frame placed where the view is scrolled
// to, with nothing drawn outside it.
// None when there is no view or its client area is empty.
std::optional<std::string> draw_view_metafile();

// Writes draw_view_metafile to file_name through a temporary file, nothing else being
// written anywhere. False when there is no view, or after reporting "Saving %s".
bool export_view_emf(const std::string& file_name);

// An EMF file holding the picture as one bitmap at 96 pixels an inch.
std::string picture_metafile(const pictkit::picture& pic);

}  // namespace mdr
