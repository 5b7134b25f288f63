// Making a private folder path, one part at a time.
#include "platform/files/folders.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/error.h"

namespace mdr {

void make_private_folders(const std::string& folder) {
    for (std::size_t at = 1; at <= folder.size(); ++at) {
        if (at != folder.size() && folder[at] != '/') continue;
        const std::string part = folder.substr(0, at);
        struct stat st;
        if (::stat(part.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) throw numbered_error(file_error_base + ENOTDIR);
            continue;
        }
        // EEXIST: another process made it just now; the next part's test tells whether it is a folder.
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) throw numbered_error(file_error_base + errno);
    }
}

}  // namespace mdr
