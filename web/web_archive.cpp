// The web archive's folder, names, freshness, listing and clearing. Names stay inside the
// folder: an address whose parts could leave it has no name, a name too long is hashed, and
// files are written by renaming into the folder, never through a link found there.
#include "web/web_archive.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>

#include "files/linked_files.h"
#include "files/paths.h"
#include "platform/clock.h"
#include "shell/settings/settings.h"
#include "shell/util/strings.h"
#include "web/setting_positions.h"

namespace mdr {

namespace {

// The number of days each archive rule allows, rule 1 first (0: any copy).
constexpr int rule_days_[] = {0, 1, 2, 5, 10, 30, 50};

// The body of a download in progress lies in the archive under this prefix.
constexpr std::string_view download_prefix = ".download-";

std::string with_slash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

std::string padded(long long value, int width) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%*lld", width, value);
    return buffer;
}

}  // namespace

std::string archive_folder() { return with_slash(regi_get_str("URLlog")); }

bool ensure_archive_folder() { return ensure_folder(archive_folder()); }

std::optional<std::string> archive_file_path(const std::string& url) {
    std::optional<std::string> name = archive_file_name(url);
    if (!name) return std::nullopt;
    return archive_folder() + *name;
}

std::optional<std::string> server_archive_file_name(const std::string& url, const std::string& ext) {
    const std::size_t eq = url.find('=');
    if (eq == std::string::npos) return std::nullopt;
    static constexpr char hex[] = "0123456789abcdef";
    std::string code;
    for (char c : ascii_lower(url.substr(eq + 1))) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 16) code.push_back(hex[b >> 4]);
        code.push_back(hex[b & 15]);
    }
    if (code.size() + ext.size() > max_file_name_bytes) code = hashed_file_name(code, "");
    const std::string folder = archive_folder() + "server/";
    if (!ensure_folder(folder)) return std::nullopt;
    return folder + code + ext;
}

std::optional<int> archive_rule() {
    const int k = regi_get_int("HTTP", http_pref::archive_age);
    if (k < 1 || k > 7) return std::nullopt;
    return k;
}

std::int64_t local_day_number(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!::localtime_r(&t, &local)) return 0;
    // The local calendar date counted as days of the proleptic Gregorian calendar.
    const int y = local.tm_year + 1900 - (local.tm_mon < 2 ? 1 : 0);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int m = local.tm_mon + 1;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + local.tm_mday - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return static_cast<std::int64_t>(era) * 146097 + doe - 719468;
}

namespace {

// The age column's number: today's day number less the file's, plus one.
std::optional<std::int64_t> age_in_days(const struct stat& st) {
    return local_day_number(std::chrono::system_clock::to_time_t(current_time())) - local_day_number(st.st_mtim.tv_sec) + 1;
}

}  // namespace

bool archive_copy_is_fresh(int rule, const std::string& file) {
    struct stat st {};
    if (rule < 1 || rule > 7 || ::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (rule == 1) return true;
    return *age_in_days(st) <= rule_days_[rule - 1];
}

std::vector<archive_entry> list_archive_entries(bool all, int& matched) {
    matched = 0;
    std::vector<archive_entry> out;
    const std::string folder = archive_folder();
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return out;
    const int dir_fd = ::dirfd(dir);
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name.starts_with(download_prefix)) continue;
        struct stat st {};
        if (::fstatat(dir_fd, e->d_name, &st, 0) != 0 || !S_ISREG(st.st_mode)) continue;
        if (!all && !name.ends_with(".mdr")) continue;
        ++matched;
        if (ascii_lower(name).ends_with(".bak")) continue;
        archive_entry item;
        item.id = matched;
        // The name keeps its case: it is the file's name, and names differ by case here.
        item.label = name;
        for (char& c : item.label)
            if (c == ' ') c = '/';
        item.age = padded(*age_in_days(st), 5);
        item.size = padded(static_cast<long long>(st.st_size), 7);
        std::tm local{};
        const std::time_t t = st.st_mtim.tv_sec;
        ::localtime_r(&t, &local);
        char date[32];
        std::snprintf(date, sizeof date, "%d/%02d/%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
        item.date = date;
        out.push_back(std::move(item));
    }
    ::closedir(dir);
    return out;
}

void delete_all_archive_files() {
    const std::string folder = archive_folder();
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    const int dir_fd = ::dirfd(dir);
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(dir)) {
        struct stat st {};
        // A link is removed as the name it is, never the file it points to.
        if (::fstatat(dir_fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(st.st_mode))
            names.emplace_back(e->d_name);
    }
    for (const std::string& n : names) ::unlinkat(dir_fd, n.c_str(), 0);
    ::closedir(dir);
}

}  // namespace mdr
