// The channel folder and the message framing.
#include "platform/dde/dde_channel.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/application_name.h"

namespace mdr {

namespace {

// Finds or makes the folder that holds the service sockets, and turns lists of fields into
// length-prefixed messages and back. dde_service_socket checks the name, gets the folder through
// dde_channel_folder and joins the two into a path. dde_frame writes what dde_frame_reader::next
// reads, so a change to the layout of one must be made in the other. Failures come back as an
// empty optional, an empty text or a status, with a reason for folder failures where the caller
// passes a string for it.
void say(std::string* refusal, std::string text) {
    if (refusal) *refusal = std::move(text);
}

// The folder must be ours and private: opened without following a link, so that what is
// checked is what is used.
bool private_folder_ok(const std::string& folder, std::string* refusal) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // With these open flags a link or a plain file in the folder's place fails with one of
        // these two codes, which get a plainer message than the system's.
        say(refusal, folder + (errno == ELOOP || errno == ENOTDIR ? " is not a folder of its own" : ": " + std::string(std::strerror(errno))));
        return false;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
    if (ok && st.st_uid != ::geteuid()) {
        say(refusal, folder + " belongs to another user");
        ok = false;
    }
    // The mask covers the group and other bits: 0755 leaves 055 and is tightened, 0700 leaves 0
    // and is not touched. The owner test comes first, so another user's folder is never changed.
    if (ok && (st.st_mode & 077) != 0 && ::fchmod(fd, 0700) != 0) {
        say(refusal, folder + " is open to other users");
        ok = false;
    }
    ::close(fd);
    return ok;
}

std::optional<std::string> make_private_folder(const std::string& folder, std::string* refusal) {
    // A folder that already exists is no failure here; new and old ones both go through the checks
    // below.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        say(refusal, folder + ": " + std::strerror(errno));
        return std::nullopt;
    }
    if (!private_folder_ok(folder, refusal)) return std::nullopt;
    return folder;
}

}  // namespace

// A refusal under XDG_RUNTIME_DIR falls through to the temporary folder, so refusal may hold text
// even when a folder is returned. It has meaning only when the result is none.
std::optional<std::string> dde_channel_folder(std::string* refusal) {
    const std::string name(application_name);
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && runtime[0] == '/') {
        if (auto folder = make_private_folder(std::string(runtime) + "/" + name, refusal)) return folder;
    }
    std::error_code ec;
    std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    if (ec || !temp.is_absolute()) temp = "/tmp";
    // The temporary folder is shared between users, so the user id keeps their folders apart, as
    // in mindara2003-1000.
    return make_private_folder(temp.string() + "/" + name + "-" + std::to_string(::geteuid()), refusal);
}

// With no slash allowed and no leading dot, the name stays a single entry directly inside the
// folder.
bool is_dde_service_name(std::string_view service) {
    if (service.empty() || service.size() > 64 || service.front() == '.') return false;
    for (char c : service) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::optional<std::string> dde_service_socket(std::string_view service) {
    if (!is_dde_service_name(service)) return std::nullopt;
    std::optional<std::string> folder = dde_channel_folder();
    if (!folder) return std::nullopt;
    return *folder + "/" + std::string(service);
}

// The fields "a" and "bc" make a body of 4 bytes, so the frame is 0, 0, 0, 4, "a", 0, "bc". Even
// an empty body yields 4 bytes, which is why an empty result can only mean too long.
std::string dde_frame(const std::vector<std::string>& fields) {
    std::string body;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) body += '\0';
        body += fields[i];
    }
    if (body.size() > dde_max_message) return {};
    const auto n = static_cast<std::uint32_t>(body.size());
    std::string out;
    out.reserve(4 + body.size());
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((n >> shift) & 0xFF);
    out += body;
    return out;
}

// One call takes at most one message, so several that arrived together need repeated calls. fields
// changes only when a message is returned.
dde_frame_reader::status dde_frame_reader::next(std::vector<std::string>& fields) {
    if (buffer_.size() < 4) return status::more;
    std::uint32_t n = 0;
    // Going through unsigned char keeps bytes of 0x80 and above from being sign-extended into the
    // length.
    for (int i = 0; i < 4; ++i) n = (n << 8) | static_cast<unsigned char>(buffer_[static_cast<std::size_t>(i)]);
    if (n > dde_max_message) return status::oversized;
    if (buffer_.size() < 4 + static_cast<std::size_t>(n)) return status::more;
    fields.clear();
    std::string_view body(buffer_.data() + 4, n);
    for (;;) {
        const std::size_t zero = body.find('\0');
        fields.emplace_back(body.substr(0, zero));
        if (zero == std::string_view::npos) break;
        body.remove_prefix(zero + 1);
    }
    // The erase comes after the loop because body points into buffer_; the fields are copies by
    // then.
    buffer_.erase(0, 4 + static_cast<std::size_t>(n));
    return status::message;
}

}  // namespace mdr
