// Inside platform/ only: the program's byte strings and fonts turned into the toolkit's. Bytes
// that are valid UTF-8 read as UTF-8; any other string reads as Windows-1252, so that texts
// of old documents still show.
#pragma once

#include <string_view>

#include "platform/gui/draw.h"

class QFont;
class QString;

namespace mdr::gui::detail {

QString to_display_text(std::string_view bytes);

// The toolkit font of a font by points; its family name read as to_display_text reads it.
QFont to_display_font(const font_spec& f);

}  // namespace mdr::gui::detail
