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

}  // namespace mdr
