// Whole-or-nothing file replacement through a temporary file and rename.
#include "platform/files/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/error.h"

namespace mdr {

namespace {

[[noreturn]] void raise_errno() { throw numbered_error(file_error_base + errno); }

// A symbolic link is followed, so that saving through it replaces the file it names
// rather than the link.
std::string resolve_target(const std::string& path) {
    struct stat st;
    if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* real = realpath(path.c_str(), nullptr)) {
            std::string r = real;
            std::free(real);
            return r;
        }
    }
    return path;
}

}  // namespace

atomic_file::atomic_file(const std::string& path) : target_(resolve_target(path)) {
    std::string::size_type slash = target_.rfind('/');
    std::string dir = slash == std::string::npos ? std::string() : target_.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? target_ : target_.substr(slash + 1);
    std::string pattern = dir + "." + base + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    fd_ = mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0) raise_errno();
    temp_ = name.data();
}

atomic_file::~atomic_file() {
    if (fd_ >= 0) ::close(fd_);
    if (!temp_.empty()) ::unlink(temp_.c_str());
}

void atomic_file::write(std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            raise_errno();
        }
        if (n == 0) throw numbered_error(short_write_error);
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void atomic_file::commit() {
    struct stat st;
    mode_t mode;
    if (stat(target_.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    if (fchmod(fd_, mode) != 0 || fsync(fd_) != 0) raise_errno();
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) raise_errno();
    if (std::rename(temp_.c_str(), target_.c_str()) != 0) raise_errno();
    temp_.clear();
}

}  // namespace mdr
