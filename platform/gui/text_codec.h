// Inside platform/ only: the program's byte strings turned into the toolkit's text. Bytes
// that are valid UTF-8 read as UTF-8; any other string reads as Windows-1252, so that texts
// of old documents still show.
#pragma once

#include <string_view>

class QString;

namespace mdr::gui::detail {

QString to_display_text(std::string_view bytes);

}  // namespace mdr::gui::detail
