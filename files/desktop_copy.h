// Putting a file on the user's Desktop, asking before one of that name there is replaced.
#pragma once

#include <optional>
#include <string>

namespace mdr {

// Where file_name (a bare file name) goes on the Desktop. A missing Desktop folder is
// named in an error box and answers none. When a file of that name is there, "Replace
// file on Desktop?" asks: Yes answers the target, which the caller's write replaces whole;
// nothing is deleted here. No and Cancel answer none: the caller writes nothing.
std::optional<std::string> send_to_desktop(const std::string& file_name);

// Send To > Desktop: a copy of the current document's file, replacing an older copy whole
// or not at all. A failed copy is reported and leaves the Desktop as it was.
void copy_document_to_desktop();

}  // namespace mdr
