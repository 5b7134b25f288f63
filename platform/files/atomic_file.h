// Writing a file so that it is replaced whole or not at all: the bytes go to a unique
// temporary file beside the target, which is flushed to disk and renamed over the target.
#pragma once

#include <string>
#include <string_view>

namespace mdr {

class atomic_file {
public:
    // Creates the temporary file beside path. Raises numbered_error 7000 + errno when it
    // cannot be created.
    explicit atomic_file(const std::string& path);
    // Without commit() the temporary file is removed and the target stays as it was.
    ~atomic_file();
    atomic_file(const atomic_file&) = delete;
    atomic_file& operator=(const atomic_file&) = delete;

    // Raises 7000 + errno on a failed write, 1112 when the disk takes fewer bytes and no
    // error is given.
    void write(std::string_view bytes);

    // Flushes, closes and renames over the target, keeping an existing target's mode.
    void commit();

private:
    std::string target_;
    std::string temp_;
    int fd_ = -1;
};

// Error raised when a write stores fewer bytes than asked.
constexpr int short_write_error = 1112;

}  // namespace mdr
