// Whole-file reads: one open, a size from fstat, and reads until the end.
#include "platform/files/whole_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "platform/error.h"

namespace mdr {

namespace {

[[noreturn]] void fail(int e) { throw numbered_error(file_error_base + e); }

struct fd_closer {
    int fd;
    ~fd_closer() { ::close(fd); }
};

}  // namespace

std::string read_whole_file(const std::string& path, std::size_t max_size, struct stat* opened) {
    // O_NONBLOCK keeps the open of a pipe from waiting for a writer; it is refused below.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) fail(errno);
    fd_closer closer{fd};
    struct stat st;
    if (fstat(fd, &st) != 0) fail(errno);
    if (!S_ISREG(st.st_mode)) fail(EISDIR);
    if (static_cast<std::uint64_t>(st.st_size) > max_size) fail(EFBIG);
    if (opened) *opened = st;

    std::string out(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t got = 0;
    while (true) {
        if (got == out.size()) {
            // The file grew since fstat: go on reading, still within the cap.
            if (out.size() >= max_size) {
                char probe;
                ssize_t n = ::read(fd, &probe, 1);
                if (n > 0) fail(EFBIG);
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) fail(errno);
                break;
            }
            out.resize(std::min(max_size, out.size() + 65536));
        }
        ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(errno);
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    out.resize(got);
    return out;
}

}  // namespace mdr
