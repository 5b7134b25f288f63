// Mounted volumes from /proc/self/mounts.
#include "platform/gui/volumes.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace mdr::gui {

namespace {

// File systems that hold no user files; a folder chooser offering them only confuses.
constexpr std::string_view pseudo_file_systems[] = {
    "autofs", "binfmt_misc", "bpf",    "cgroup",  "cgroup2",   "configfs", "debugfs", "devpts",
    "efivarfs", "fusectl",   "hugetlbfs", "mqueue", "nsfs",    "proc",     "pstore",  "rpc_pipefs",
    "securityfs", "sysfs",   "tracefs", "devtmpfs", "ramfs",
};

// Undoes the \ooo escapes the kernel writes for blanks, tabs and backslashes in names.
std::string unescape_mount_name(std::string_view s) {
    std::string out;
    const auto oct = [&](std::size_t i) { return i < s.size() && s[i] >= '0' && s[i] <= '7'; };
    for (std::size_t k = 0; k < s.size(); ++k) {
        // The digit tests run left to right and check the bounds, so a backslash without three
        // octal digits after it is kept as it stands. "\040" gives 0 * 64 + 4 * 8 + 0 = 32, a
        // blank.
        if (s[k] == '\\' && oct(k + 1) && oct(k + 2) && oct(k + 3)) {
            out.push_back(static_cast<char>((s[k + 1] - '0') * 64 + (s[k + 2] - '0') * 8 + (s[k + 3] - '0')));
            k += 3;
            continue;
        }
        out.push_back(s[k]);
    }
    return out;
}

}  // namespace

std::vector<std::string> volumes_of_mount_table(std::string_view table) {
    std::vector<std::string> out;
    std::istringstream in{std::string(table)};
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string device, point, type;
        // A line with fewer than three fields, such as an empty one, is skipped.
        if (!(fields >> device >> point >> type)) continue;
        if (std::find(std::begin(pseudo_file_systems), std::end(pseudo_file_systems), type) !=
            std::end(pseudo_file_systems))
            continue;
        // Unescaped only after the split at blanks: done earlier, a mount point with a blank in
        // its name would fall into two fields.
        std::string name = unescape_mount_name(point);
        if (name.empty() || name.front() != '/') continue;
        if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(std::move(name));
    }
    std::sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
        if ((a == "/") != (b == "/")) return a == "/";
        return a < b;
    });
    // A table that is empty or lists no usable root still yields "/", so callers get at least one
    // volume.
    if (out.empty() || out.front() != "/") out.insert(out.begin(), "/");
    return out;
}

std::vector<std::string> mounted_volumes() {
    std::ifstream in("/proc/self/mounts");
    // Mount tables are a few kilobytes; a cap keeps a strange one from costing memory.
    std::string text;
    text.resize(1 << 20);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A short read is the normal case and leaves the count of bytes read; a file that did not open
    // leaves 0, and the result is then "/" alone.
    text.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, in.gcount())));
    return volumes_of_mount_table(text);
}

int volume_of_path(const std::vector<std::string>& volumes, std::string_view path) {
    int best = -1;
    std::size_t best_len = 0;
    for (std::size_t k = 0; k < volumes.size(); ++k) {
        const std::string& v = volumes[k];
        // The character after the prefix must be a slash: "/home" holds "/home/a" but not
        // "/homes". The root needs its own test because its slash is already part of the prefix.
        const bool inside = path == v || v == "/" ||
                            (path.starts_with(v) && path.size() > v.size() && path[v.size()] == '/');
        // Without the second test "/" would claim relative paths too.
        if (!inside || !path.starts_with("/")) continue;
        // For "/home/a" the volume "/home" (length 5) beats "/" (length 1), whatever their order
        // in the list.
        if (best < 0 || v.size() > best_len) {
            best = static_cast<int>(k);
            best_len = v.size();
        }
    }
    return best;
}

}  // namespace mdr::gui
