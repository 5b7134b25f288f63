// The user's home folder from the environment or the password database.
#include "platform/files/home.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace mdr {

std::string home_folder() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return home;
    // A long entry (many groups, a long comment field) asks for a bigger buffer; 1 MB is
    // far beyond any real one.
    for (std::size_t size = 16384; size <= (1u << 20); size *= 4) {
        std::vector<char> buf(size);
        passwd pw;
        passwd* found = nullptr;
        int err = getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found);
        if (err == ERANGE) continue;
        if (err == 0 && found && found->pw_dir && found->pw_dir[0] == '/') return found->pw_dir;
        break;
    }
    return {};
}

}  // namespace mdr
