// Whole-or-nothing file replacement through an unnamed temporary file, named and renamed
// at commit, and the removal of the temporaries that killed saves left behind.
#include "platform/files/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/error.h"

namespace mdr {

bool unnamed_temporaries = true;

namespace {

// ".mdr~" + 8 hex digits of the target's tag + "." + 6 random letters.
constexpr std::string_view temp_prefix = ".mdr~";
constexpr std::string_view random_letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t tag_length = 8;
constexpr std::size_t random_length = 6;
constexpr std::size_t temp_name_length = temp_prefix.size() + tag_length + 1 + random_length;
// Names are drawn again when taken; 36 random bits make a long run of clashes impossible.
constexpr int name_tries = 100;

[[noreturn]] void raise_errno() { throw numbered_error(file_error_base + errno); }

std::string folder_of(const std::string& path) {
    std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string base_of(const std::string& path) {
    std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

const char* folder_or_here(const std::string& folder) { return folder.empty() ? "." : folder.c_str(); }

// The start of every temporary name of the target named base: FNV-1a of the name, so that
// the temporaries of one target are known without keeping its (up to 255 byte) name.
std::string tag_of(const std::string& base) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : base) h = (h ^ c) * 16777619u;
    char hex[tag_length + 1];
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(h));
    return std::string(temp_prefix) + hex + ".";
}

std::uint64_t random_bits() {
    std::uint64_t r;
    if (getrandom(&r, sizeof r, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof r)) return r;
    // Without the kernel's generator the O_EXCL creation and the retries still keep names
    // unique; these bits only make clashes rare.
    static std::atomic<std::uint64_t> counter{0};
    auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return (now ^ (static_cast<std::uint64_t>(getpid()) << 40) ^ ++counter) * 0x9E3779B97F4A7C15ull;
}

bool is_temporary_of(std::string_view name, std::string_view tag) {
    if (name.size() != temp_name_length || name.substr(0, tag.size()) != tag) return false;
    return name.substr(tag.size()).find_first_not_of(random_letters) == std::string_view::npos;
}

// Raises unless path names a regular file, a link to one, or nothing yet; true for a link.
// A pipe, device, socket or folder would be destroyed by the rename (or block the write).
bool check_target(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return false;
        raise_errno();
    }
    if (S_ISREG(st.st_mode)) return false;
    if (!S_ISLNK(st.st_mode)) throw numbered_error(not_regular_file_error);
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) throw numbered_error(dangling_link_error);
        raise_errno();
    }
    if (!S_ISREG(st.st_mode)) throw numbered_error(not_regular_file_error);
    return true;
}

// A link is followed, so that saving through it replaces the file it names, not the link.
std::string resolve_target(const std::string& path) {
    if (!check_target(path)) return path;
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real) raise_errno();
    std::string r = real;
    std::free(real);
    return r;
}

std::string proc_fd_path(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// A file without a name, so that a killed save leaves nothing behind; -1 where the file
// system (or a missing /proc, through which it is named) does not allow that.
int open_unnamed(const std::string& folder) {
    int fd = ::open(folder_or_here(folder), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) {
        // EISDIR: a kernel without O_TMPFILE opened the folder itself.
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) return -1;
        raise_errno();
    }
    struct stat st;
    if (::lstat(proc_fd_path(fd).c_str(), &st) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int open_named(const std::string& target, std::string& name) {
    for (int i = 0; i < name_tries; ++i) {
        name = temporary_file_name(target);
        int fd = ::open(name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd >= 0) return fd;
        if (errno != EEXIST) raise_errno();
    }
    raise_errno();
}

}  // namespace

void remove_stale_temporaries(const std::string& named) {
    // Saves through a link write beside the file it leads to.
    std::string target = named;
    if (char* real = ::realpath(named.c_str(), nullptr)) {
        target = real;
        std::free(real);
    }
    const std::string folder = folder_of(target);
    DIR* d = ::opendir(folder_or_here(folder));
    if (!d) return;
    const std::string tag = tag_of(base_of(target));
    const int dir_fd = ::dirfd(d);
    while (dirent* e = ::readdir(d)) {
        if (!is_temporary_of(e->d_name, tag)) continue;
        struct stat named;
        if (::fstatat(dir_fd, e->d_name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode) ||
            named.st_uid != ::geteuid())
            continue;
        int fd = ::openat(dir_fd, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat opened;
        if (::fstat(fd, &opened) == 0 && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(dir_fd, e->d_name, 0);
        ::close(fd);
    }
    ::closedir(d);
}

std::string temporary_file_name(const std::string& target) {
    std::string name = folder_of(target) + tag_of(base_of(target));
    std::uint64_t bits = random_bits();
    for (std::size_t i = 0; i < random_length; ++i) {
        name.push_back(random_letters[bits % random_letters.size()]);
        bits /= random_letters.size();
    }
    return name;
}

atomic_file::atomic_file(const std::string& path) : target_(resolve_target(path)), folder_(folder_of(target_)) {
    fd_ = unnamed_temporaries ? open_unnamed(folder_) : -1;
    if (fd_ < 0) fd_ = open_named(target_, temp_);
    // The lock tells the clean-up of another save of this target that this one is alive;
    // where the file system has no locks, that clean-up leaves the file alone.
    ::flock(fd_, LOCK_EX | LOCK_NB);
}

atomic_file::~atomic_file() {
    if (!temp_.empty()) ::unlink(temp_.c_str());
    if (fd_ >= 0) ::close(fd_);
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

void atomic_file::commit() { commit_with(false, 0); }

void atomic_file::commit(mode_t mode) { commit_with(true, mode); }

void atomic_file::commit_within(mode_t allowed) { commit_with(false, 0, allowed); }

void atomic_file::commit_with(bool given, mode_t mode, mode_t allowed) {
    // What was checked at the start may have been replaced while the bytes were written;
    // a link here now would itself be replaced by the rename.
    if (check_target(target_)) throw numbered_error(not_regular_file_error);
    struct stat st;
    if (given) {
        mode &= 07777;
    } else if (::stat(target_.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    mode &= allowed;
    if (::fchmod(fd_, mode) != 0 || ::fsync(fd_) != 0) raise_errno();
    if (temp_.empty()) {
        const std::string proc = proc_fd_path(fd_);
        for (int i = 0; i < name_tries && temp_.empty(); ++i) {
            std::string name = temporary_file_name(target_);
            if (::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
                temp_ = name;
            else if (errno != EEXIST)
                raise_errno();
        }
        if (temp_.empty()) raise_errno();
    }
    if (std::rename(temp_.c_str(), target_.c_str()) != 0) raise_errno();
    temp_.clear();
    remove_stale_temporaries(target_);
    // The descriptor, and with it the lock, stays until the name is gone. Its bytes are on
    // disk since fsync, and the target already holds them, so a late close error changes
    // nothing.
    ::close(fd_);
    fd_ = -1;
}

}  // namespace mdr
