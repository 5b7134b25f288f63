// Linked into every test program and run before main: each process keeps its settings, home
// and XDG folders in a folder of its own, removed again at exit, so that cases run side by
// side share no settings file and no test, run by ctest or by hand, writes under the real home.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

std::string private_folder;
pid_t owner = 0;

// A forked child that exits normally must not take its parent's folder away.
void remove_private_folder() {
    if (::getpid() != owner) return;
    std::error_code ignored;
    fs::remove_all(private_folder, ignored);
}

// ctest names a folder in the build tree; run by hand, the program has none and uses the
// temporary folder.
std::string make_private_folder() {
    std::error_code ec;
    std::string bases[2];
    if (const char* named = std::getenv("MDR_SETTINGS_DIR"); named && named[0] == '/') bases[0] = named;
    fs::path temp = fs::temp_directory_path(ec);
    bases[1] = ec || !temp.is_absolute() ? "/tmp" : temp.string();
    for (const std::string& base : bases) {
        if (base.empty()) continue;
        fs::create_directories(base, ec);
        std::string pattern = base + "/mdr-test-XXXXXX";
        if (::mkdtemp(pattern.data())) return pattern;
    }
    return {};
}

// Every variable the program, Qt or fontconfig derive a per-user folder from.
struct private_variable {
    const char* name;
    const char* sub_folder;
    bool made_now;  // made before any test runs; the others are made by whoever writes there
};
constexpr private_variable private_variables[] = {
    {"MDR_SETTINGS_DIR", "settings", true},
    {"HOME", "home", true},
    {"XDG_CONFIG_HOME", "config", false},
    {"XDG_DATA_HOME", "data", false},
    {"XDG_CACHE_HOME", "cache", false},
    {"XDG_STATE_HOME", "state", false},
    {"XDG_RUNTIME_DIR", "runtime", true},
};

const bool made = [] {
    private_folder = make_private_folder();
    if (private_folder.empty()) {
        // Going on would let the tests write into the settings of the person running them.
        std::fputs("test program: no private folder could be made for the settings\n", stderr);
        std::abort();
    }
    owner = ::getpid();
    std::atexit(remove_private_folder);
    for (const private_variable& v : private_variables) {
        const std::string folder = private_folder + "/" + v.sub_folder;
        // The runtime folder must be private to the user, or Qt refuses it.
        if (v.made_now) ::mkdir(folder.c_str(), 0700);
        ::setenv(v.name, folder.c_str(), 1);
    }
    return true;
}();

}  // namespace
