// The Desktop and Documents folders from the user folders file that the desktop keeps.
#include "platform/files/desktop_folder.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

#include "platform/files/home.h"

namespace mdr {

namespace {

// The value of a line KEY="value": the text between the quotes with its backslash escapes
// undone; empty when the line is not of that form.
std::string quoted_value(std::string_view rest) {
    if (rest.size() < 2 || rest.front() != '"') return {};
    std::string out;
    for (std::size_t i = 1; i < rest.size(); ++i) {
        if (rest[i] == '"') return out;
        if (rest[i] == '\\' && i + 1 < rest.size()) ++i;
        out.push_back(rest[i]);
    }
    return {};  // no closing quote
}

// The folder of key in user-dirs.dirs ("$HOME/..." or an absolute folder); empty when the
// file does not name one.
std::string user_folder(const std::string& home, std::string_view key) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string folder = config && config[0] == '/' ? std::string(config) : home + "/.config";
    std::ifstream in(folder + "/user-dirs.dirs");
    std::string line;
    constexpr std::string_view home_mark = "$HOME";
    // The file is a few lines; a damaged or huge one is read no further than 1000 lines.
    for (int n = 0; n < 1000 && std::getline(in, line); ++n) {
        const std::string_view l(line);
        if (!l.starts_with(key) || l.substr(key.size(), 1) != "=") continue;
        const std::string value = quoted_value(l.substr(key.size() + 1));
        if (value.starts_with(home_mark) && (value.size() == home_mark.size() || value[home_mark.size()] == '/'))
            return home + value.substr(home_mark.size());
        if (!value.empty() && value.front() == '/') return value;
    }
    return {};
}

}  // namespace

std::string desktop_folder() {
    const std::string home = home_folder();
    if (home.empty()) return {};
    const std::string named = user_folder(home, "XDG_DESKTOP_DIR");
    return named.empty() ? home + "/Desktop" : named;
}

std::string documents_folder() {
    const std::string home = home_folder();
    if (home.empty()) return {};
    const std::string named = user_folder(home, "XDG_DOCUMENTS_DIR");
    struct stat st;
    if (!named.empty() && ::stat(named.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return named;
    return home;
}

}  // namespace mdr
