// Copying a regular file whole to another name, replacing that one whole or not at all.
#pragma once

#include <cstddef>
#include <string>

namespace mdr {

// Writes the bytes of the regular file source to target through atomic_file and gives the
// copy source's permission bits, also over an older copy with other bits, so that a
// private file is not copied readable to others. Raises what read_whole_file raises for
// source (EFBIG beyond max_size) and what atomic_file raises for target; target then
// stays as it was.
void copy_file(const std::string& source, const std::string& target, std::size_t max_size);

}  // namespace mdr
