// The program's one exception type: a numbered error, raised where a routine fails with an
// error number and caught by the routine that reports it.
#pragma once

#include <stdexcept>
#include <string>

namespace mdr {

class numbered_error : public std::runtime_error {
public:
    explicit numbered_error(int number, const std::string& detail = {})
        : std::runtime_error(detail.empty() ? "error " + std::to_string(number) : detail),
          number_(number) {}

    int number() const noexcept { return number_; }

private:
    int number_;
};

// File errors carry 7000 plus the system's error code.
constexpr int file_error_base = 7000;

// A name that leads to a folder, pipe, device or socket where a regular file is read or
// written; nothing is read from it or written over it.
constexpr int not_regular_file_error = 1113;
// A symbolic link that leads to no file, where a file is written.
constexpr int dangling_link_error = 1114;
// A file larger than any the program reads of its kind.
constexpr int file_too_large_error = 1115;
// A long task that the user stopped; nothing is reported.
constexpr int read_cancelled = 1116;

}  // namespace mdr
