// Reading a regular file whole into memory, with a cap on its size.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <string>

namespace mdr {

// The bytes of the regular file at path. Raises numbered_error 7000 + errno when it cannot
// be opened or read, 7000 + EISDIR for a folder or anything else that is not a regular file
// (a pipe would block), and 7000 + EFBIG when it holds more than max_size bytes. opened,
// when given, receives the status of the file that was read.
std::string read_whole_file(const std::string& path, std::size_t max_size, struct stat* opened = nullptr);

}  // namespace mdr
