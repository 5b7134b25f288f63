// Inside platform/ only: the program's byte strings and fonts turned into the toolkit's. Bytes
// that are valid UTF-8 read as UTF-8; any other string reads as Windows-1252, so that texts
// of old documents still show.
#pragma once

#include <string>
#include <string_view>

#include "platform/gui/draw.h"

class QFont;
class QString;

namespace mdr::gui::detail {

QString to_display_text(std::string_view bytes);

// Windows-1252 both ways: every byte has its character (the five the page leaves undefined
// keep their C1 code points), so text read this way writes back byte for byte; a character
// the page lacks is written as "?".
QString from_cp1252(std::string_view bytes);
std::string to_cp1252(const QString& text);

// The toolkit font of a font by points; its family name read as to_display_text reads it.
QFont to_display_font(const font_spec& f);

}  // namespace mdr::gui::detail
