// The settings file: read through a cache that a stat validates, written whole through a
// temporary file. A replaced file always has a new inode, so (device, inode, size, mtime)
// tells reliably whether another instance has written it since.
#include "platform/registry/settings_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <mutex>
#include <vector>

#include "platform/application_name.h"
#include "platform/error.h"
#include "platform/files/atomic_file.h"
#include "platform/files/folders.h"
#include "platform/files/home.h"
#include "platform/files/whole_file.h"
#include "platform/tables/text_rows.h"

namespace mdr {

namespace {

constexpr std::string_view folder_name = application_name;
constexpr std::string_view file_name = "settings";

using settings_map = std::map<std::string, std::string, std::less<>>;

struct setting_row {
    std::string keyword;
    std::string value;
    MDR_ROW_FIELDS(keyword, value)
};

// The file's one table. A keyword that comes twice keeps its last value; one whose value is
// too long is left out and named in overlong, when given.
class setting_rows final : public text_table {
public:
    explicit setting_rows(settings_map& values, std::vector<std::string>* overlong = nullptr)
        : values_(values), overlong_(overlong) {}
    std::string_view name() const override { return "setting"; }
    void read_row(row_cursor& c) override {
        setting_row row;
        read_row_fields(c, row);
        if (row.value.size() > max_setting_value_size) {
            if (overlong_) overlong_->push_back(std::move(row.keyword));
            return;
        }
        values_[std::move(row.keyword)] = std::move(row.value);
    }
    void write_rows(row_sink& out) const override {
        setting_row row;
        for (const auto& [keyword, value] : values_) {
            row.keyword = keyword;
            row.value = value;
            put_row(out.buffer, name(), row);
            out.row_done();
        }
    }

private:
    settings_map& values_;
    std::vector<std::string>* overlong_;
};

struct file_stamp {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec mtime{};
    bool operator==(const file_stamp& o) const {
        return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
               mtime.tv_nsec == o.mtime.tv_nsec;
    }
};

file_stamp stamp_of(const struct stat& st) { return {st.st_dev, st.st_ino, st.st_size, st.st_mtim}; }

// What the last load found: the values, or the error that kept the file from being read.
struct cached_file {
    std::string path;
    bool exists = false;
    file_stamp stamp;
    int error = 0;  // numbered error of an unreadable file, else 0
    settings_map values;
    std::vector<std::string> overlong;  // keywords whose values were too long to read
};

std::mutex cache_mutex;
cached_file cache;

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

void parse_settings(std::string_view text, settings_map& values, std::vector<std::string>& overlong) {
    setting_rows rows(values, &overlong);
    text_table* tables[] = {&rows};
    while (!text.empty()) {
        std::size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        try {
            read_table_line(line, tables);
        } catch (const numbered_error&) {
            // A damaged line loses only its own setting.
        }
    }
}

// Brings the cache up to date with the file at path. Call with cache_mutex held.
void refresh(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        int e = errno;
        if (cache.path == path && !cache.exists && cache.error == 0 && (e == ENOENT || e == ENOTDIR)) return;
        cache = cached_file{path};
        if (e != ENOENT && e != ENOTDIR) cache.error = file_error_base + e;
        return;
    }
    if (cache.path == path && cache.exists && cache.error == 0 && cache.stamp == stamp_of(st)) return;

    cache = cached_file{path};
    cache.exists = true;
    struct stat opened;
    std::string text;
    try {
        text = read_whole_file(path, max_settings_file_size, &opened);
    } catch (const numbered_error& e) {
        cache.error = e.number();
        return;
    }
    // The stamp of what was read, so that a file replaced between stat and open is read
    // again next time.
    cache.stamp = stamp_of(opened);
    parse_settings(text, cache.values, cache.overlong);
}

}  // namespace

std::string settings_folder() {
    std::string dir = env("MDR_SETTINGS_DIR");
    if (!dir.empty()) return dir;
    std::string config = env("XDG_CONFIG_HOME");
    if (config.empty() || config[0] != '/') {
        std::string home = home_folder();
        if (home.empty()) return {};
        config = home + "/.config";
    }
    return config + "/" + std::string(folder_name);
}

std::string settings_file_path() {
    std::string folder = settings_folder();
    return folder.empty() ? folder : folder + "/" + std::string(file_name);
}

std::optional<std::string> read_setting(std::string_view keyword) {
    std::string path = settings_file_path();
    if (path.empty()) return std::nullopt;
    std::lock_guard lock(cache_mutex);
    refresh(path);
    auto it = cache.values.find(keyword);
    if (it == cache.values.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> overlong_settings() {
    std::string path = settings_file_path();
    if (path.empty()) return {};
    std::lock_guard lock(cache_mutex);
    refresh(path);
    return cache.overlong;
}

bool settings_file_too_large() {
    std::string path = settings_file_path();
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           static_cast<std::uintmax_t>(st.st_size) > max_settings_file_size;
}

namespace {

// Replaces the file whole with keyword set to value, or removed when value is none.
void change_setting(std::string_view keyword, std::optional<std::string_view> value) {
    std::string folder = settings_folder();
    if (folder.empty()) throw numbered_error(file_error_base + ENOENT);
    std::string path = settings_file_path();
    std::lock_guard lock(cache_mutex);
    refresh(path);
    if (cache.error) throw numbered_error(cache.error);
    auto it = cache.values.find(keyword);
    if (value ? cache.exists && it != cache.values.end() && it->second == *value : it == cache.values.end()) return;

    settings_map values = cache.values;
    if (value)
        values[std::string(keyword)] = std::string(*value);
    else
        values.erase(std::string(keyword));
    setting_rows rows(values);
    text_table* tables[] = {&rows};
    make_private_folders(folder);
    atomic_file out(path);
    out.write(write_table_text(tables));
    // The settings name the user's folders, servers and proxy: private to the user.
    out.commit(0600);
    // The next read reads the new file once more; stamping it here could pair our values
    // with a file another instance wrote just after.
    cache = cached_file{};
}

}  // namespace

void write_setting(std::string_view keyword, std::string_view value) {
    if (value.size() > max_setting_value_size) throw numbered_error(file_error_base + EFBIG);
    change_setting(keyword, value);
}

void remove_setting(std::string_view keyword) { change_setting(keyword, std::nullopt); }

}  // namespace mdr
