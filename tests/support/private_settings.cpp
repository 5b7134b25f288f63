// Linked into every test program: CTest runs test cases in parallel processes, and a
// settings file shared between them lets one case's writes reach another's reads. Each
// process gets its own folder under the one CTest names, removed again at exit.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace {

std::string private_folder;

void remove_private_folder() {
    std::error_code ignored;
    std::filesystem::remove_all(private_folder, ignored);
}

const bool made = [] {
    const char* base = std::getenv("MDR_SETTINGS_DIR");
    if (!base || !*base) return false;
    std::error_code ec;
    std::filesystem::create_directories(base, ec);
    std::string pattern = std::string(base) + "/run-XXXXXX";
    if (ec || !::mkdtemp(pattern.data())) return false;
    private_folder = pattern;
    ::setenv("MDR_SETTINGS_DIR", private_folder.c_str(), 1);
    std::atexit(remove_private_folder);
    return true;
}();

}  // namespace
