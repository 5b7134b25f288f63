// Writing and removing the desktop entry, the document type, its icon, the default
// application line and the manifest that records them.
#include "frame/desktop_registration.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <thread>
#include <utility>

#include "frame/command_line.h"
#include "platform/error.h"
#include "platform/files/atomic_file.h"
#include "platform/files/program_instance.h"
#include "platform/files/run_and_wait.h"
#include "platform/files/whole_file.h"

namespace mdr {

namespace fs = std::filesystem;

namespace {

// The database helpers finish in well under a second; one that hangs must not hold the
// program.
constexpr int database_update_ms = 10000;
constexpr std::size_t max_list_size = 1u << 20;
constexpr const char* default_section = "[Default Applications]";

std::string base_folder(const char* variable, const char* under_home) {
    if (const char* v = std::getenv(variable); v && v[0] == '/') return fs::path(v).lexically_normal().string();
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') return {};
    return (fs::path(home) / under_home).lexically_normal().string();
}

std::string default_line() { return std::string(mdr_mime_type) + "=" + desktop_entry_name; }

// The type, its description and the pattern that gives it.
std::string mime_package_text() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
           "  <mime-type type=\"" + std::string(mdr_mime_type) + "\">\n"
           "    <comment>Mindara File</comment>\n"
           "    <icon name=\"mindara2003\"/>\n"
           "    <glob pattern=\"*.mdr\"/>\n"
           "  </mime-type>\n"
           "</mime-info>\n";
}

// A box joined to two smaller ones: the program's mark.
std::string icon_text() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"48\" viewBox=\"0 0 48 48\">\n"
           "  <rect x=\"2\" y=\"2\" width=\"44\" height=\"44\" rx=\"6\" fill=\"#fdfcf5\" stroke=\"#2a4d7a\" stroke-width=\"2\"/>\n"
           "  <path d=\"M24 17 L12 33 M24 17 L36 33\" stroke=\"#2a4d7a\" stroke-width=\"2\"/>\n"
           "  <rect x=\"15\" y=\"9\" width=\"18\" height=\"10\" fill=\"#f2c14e\" stroke=\"#2a4d7a\"/>\n"
           "  <rect x=\"4\" y=\"31\" width=\"16\" height=\"9\" fill=\"#8fc1e3\" stroke=\"#2a4d7a\"/>\n"
           "  <rect x=\"28\" y=\"31\" width=\"16\" height=\"9\" fill=\"#8fc1e3\" stroke=\"#2a4d7a\"/>\n"
           "</svg>\n";
}

// What update-mime-database writes into a type database that holds our one type.
constexpr std::string_view mime_database_files_[] = {
    "XMLnamespaces", "aliases", "generic-icons", "globs", "globs2", "icons", "magic", "mime.cache",
    "subclasses", "treemagic", "types", "version", "application/x-mindara.xml",
};

void write_file(const std::string& path, const std::string& text) {
    atomic_file f(path);
    f.write(text);
    f.commit(0644);
}

std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string join_lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

std::string trimmed(const std::string& s) {
    const std::size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// Adds the default line to the list unless the section gives the type a default already;
// true when it was added.
bool add_default_line(const std::string& list) {
    std::vector<std::string> lines;
    if (fs::exists(list)) lines = split_lines(read_whole_file(list, max_list_size));
    const std::string prefix = std::string(mdr_mime_type) + "=";
    auto section = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return trimmed(l) == default_section; });
    if (section == lines.end()) {
        if (!lines.empty() && !trimmed(lines.back()).empty()) lines.push_back("");
        lines.push_back(default_section);
        lines.push_back(default_line());
    } else {
        for (auto it = section + 1; it != lines.end() && (trimmed(*it).empty() || trimmed(*it)[0] != '['); ++it)
            if (trimmed(*it).rfind(prefix, 0) == 0) return false;
        lines.insert(section + 1, default_line());
    }
    write_file(list, join_lines(lines));
    return true;
}

// Takes the default line out again, with its section when nothing else is left in it, and
// the file when nothing at all is left.
void remove_default_line(const std::string& list) {
    if (!fs::is_regular_file(list)) return;
    std::vector<std::string> lines = split_lines(read_whole_file(list, max_list_size));
    auto ours = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return trimmed(l) == default_line(); });
    if (ours == lines.end()) return;
    lines.erase(ours);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (trimmed(lines[i]) != default_section) continue;
        std::size_t j = i + 1;
        while (j < lines.size() && trimmed(lines[j]).empty()) ++j;
        // The blank line that set the section apart goes with it.
        const std::size_t from = i > 0 && trimmed(lines[i - 1]).empty() ? i - 1 : i;
        if (j == lines.size() || trimmed(lines[j])[0] == '[')
            lines.erase(lines.begin() + static_cast<long>(from), lines.begin() + static_cast<long>(j));
        break;
    }
    const bool empty = std::all_of(lines.begin(), lines.end(), [](const std::string& l) { return trimmed(l).empty(); });
    if (empty)
        ::unlink(list.c_str());
    else
        write_file(list, join_lines(lines));
}

void write_manifest(const std::string& path, const registration_manifest& m) {
    std::string text = "program\t" + m.program + "\n";
    for (const std::string& f : m.folders) text += "folder\t" + f + "\n";
    for (const std::string& f : m.files) text += "file\t" + f + "\n";
    for (const std::string& l : m.lines) text += "line\t" + l + "\n";
    write_file(path, text);
}

// The desktop's database updates with their folders, those of the two found on the search path.
std::vector<std::pair<std::string, std::string>> database_updates(const registration_paths& p) {
    std::vector<std::pair<std::string, std::string>> updates;
    const std::string applications = fs::path(p.desktop_entry).parent_path().string();
    const std::string mime = fs::path(p.mime_package).parent_path().parent_path().string();
    if (std::optional<std::string> tool = find_program("update-desktop-database")) updates.emplace_back(*tool, applications);
    if (std::optional<std::string> tool = find_program("update-mime-database")) updates.emplace_back(*tool, mime);
    return updates;
}

void run_database_updates(const std::vector<std::pair<std::string, std::string>>& updates) {
    for (const auto& [tool, folder] : updates)
        if (fs::is_directory(folder)) run_and_wait(tool, {folder}, database_update_ms);
}

// The updates a registration started beside the program, so that a first start does not
// wait for them; the holder waits for them at the latest when the program ends.
struct background_updates {
    std::thread running;
    void wait() {
        if (running.joinable()) running.join();
    }
    ~background_updates() { wait(); }
};

background_updates& started_updates() {
    static background_updates updates;
    return updates;
}

bool contains(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

// Makes folder and each missing folder above it, shallowest first, and adds them to made.
// The per-user data folder, the data and config folders and those above them are the
// user's alone (0700); the desktop's folders inside them are made 0755, as the desktop makes them.
void make_folder_path(const std::string& folder, const registration_paths& p, std::vector<std::string>& made) {
    std::vector<std::string> missing;
    for (fs::path f = folder; !f.empty() && f != f.root_path() && !fs::exists(f); f = f.parent_path())
        missing.push_back(f.string());
    const std::string data = fs::path(p.manifest).parent_path().parent_path().string();
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        const bool shared = it->starts_with(data + "/") && !it->starts_with(data + "/mindara2003");
        if (::mkdir(it->c_str(), shared ? 0755 : 0700) != 0 && errno != EEXIST)
            throw numbered_error(file_error_base + errno, *it);
        made.push_back(*it);
    }
}

}  // namespace

registration_paths desktop_registration_paths() {
    registration_paths p;
    const std::string data = base_folder("XDG_DATA_HOME", ".local/share");
    const std::string config = base_folder("XDG_CONFIG_HOME", ".config");
    if (data.empty() || config.empty()) return p;
    p.desktop_entry = data + "/applications/" + desktop_entry_name;
    p.mime_package = data + "/mime/packages/mindara2003.xml";
    p.icon = data + "/icons/hicolor/scalable/apps/mindara2003.svg";
    p.mime_apps = config + "/mimeapps.list";
    p.manifest = data + "/mindara2003/registration";
    p.folders = {data + "/icons/hicolor/scalable/apps", data + "/icons/hicolor/scalable", data + "/icons/hicolor",
                 data + "/icons", data + "/mime/packages", data + "/mime", data + "/applications",
                 data + "/mindara2003", data, config};
    // The folders above them inside the home (~/.local), which a first start may make too.
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
        const std::string inside = fs::path(home).lexically_normal().string() + "/";
        for (const std::string& base : {data, config})
            for (fs::path up = fs::path(base).parent_path(); up.string().starts_with(inside); up = up.parent_path())
                if (!contains(p.folders, up.string())) p.folders.push_back(up.string());
    }
    return p;
}

std::optional<registration_manifest> read_registration_manifest() {
    const registration_paths p = desktop_registration_paths();
    if (p.manifest.empty() || !fs::is_regular_file(p.manifest)) return std::nullopt;
    std::string text;
    try {
        text = read_whole_file(p.manifest, max_list_size);
    } catch (const numbered_error&) {
        return std::nullopt;
    }
    registration_manifest m;
    bool has_program = false;
    for (const std::string& line : split_lines(text)) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        const std::string kind = line.substr(0, tab);
        const std::string value = line.substr(tab + 1);
        if (kind == "program") {
            m.program = value;
            has_program = true;
        } else if (kind == "file" && (value == p.desktop_entry || value == p.mime_package || value == p.icon)) {
            if (!contains(m.files, value)) m.files.push_back(value);
        } else if (kind == "line" && value == default_line()) {
            if (!contains(m.lines, value)) m.lines.push_back(value);
        } else if (kind == "folder" && contains(p.folders, value)) {
            if (!contains(m.folders, value)) m.folders.push_back(value);
        }
    }
    if (!has_program) return std::nullopt;
    return m;
}

std::optional<std::string> desktop_entry_text(const std::string& program) {
    if (program.empty() || program.front() != '/') return std::nullopt;
    // Quoted only when a character needs it: some launchers split the line at blanks and
    // take a quoted program name literally.
    bool reserved = false;
    std::string quoted;
    for (unsigned char c : program) {
        if (c < ' ' || c == 0x7F) return std::nullopt;
        if (std::string_view(" \t\"'\\><~|&;$*?#()`").find(static_cast<char>(c)) != std::string_view::npos) reserved = true;
        // Inside the quotes these four are escaped, and the entry's own escaping doubles the
        // backslash; a percent sign is a field code unless doubled.
        if (c == '"' || c == '`' || c == '$') quoted += "\\\\";
        if (c == '\\') quoted += "\\\\\\";
        if (c == '%') quoted += '%';
        quoted += static_cast<char>(c);
    }
    if (reserved) quoted = '"' + quoted + '"';
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Mindara Zizi Zadiruvez\n"
           "Comment=Visual thinking and writing\n"
           "Exec=" + quoted + " " + std::string(open_option) + " %f\n"
           "Icon=mindara2003\n"
           "MimeType=" + std::string(mdr_mime_type) + ";\n"
           "Categories=Office;\n"
           "Terminal=false\n";
}

namespace {

void remove_now();

bool register_now(const std::string& program) {
    const registration_paths p = desktop_registration_paths();
    const std::optional<std::string> entry = desktop_entry_text(program);
    if (p.desktop_entry.empty() || !entry) return false;
    if (std::optional<registration_manifest> old = read_registration_manifest()) {
        // An entry that is not the one this program writes (changed by hand, or written by
        // an older one) is written again.
        const bool whole = old->program == program && old->files.size() == 3 &&
                           std::all_of(old->files.begin(), old->files.end(), [](const std::string& f) { return fs::is_regular_file(f); }) &&
                           read_whole_file(p.desktop_entry, max_list_size) == *entry;
        if (whole) return true;
        remove_now();
    }
    registration_manifest m;
    m.program = program;
    bool ok = true;
    try {
        // Shallowest first, with any folder missing above them; each folder made here is
        // recorded so that uninstalling can take it away.
        for (auto it = p.folders.rbegin(); it != p.folders.rend(); ++it) make_folder_path(*it, p, m.folders);
        write_file(p.desktop_entry, *entry);
        m.files.push_back(p.desktop_entry);
        write_file(p.mime_package, mime_package_text());
        m.files.push_back(p.mime_package);
        write_file(p.icon, icon_text());
        m.files.push_back(p.icon);
        if (add_default_line(p.mime_apps)) m.lines.push_back(default_line());
    } catch (const numbered_error&) {
        ok = false;
    }
    try {
        write_manifest(p.manifest, m);
    } catch (const numbered_error&) {
        ok = false;
    }
    // The helpers are looked up here: the thread then touches nothing of the toolkit.
    started_updates().wait();
    started_updates().running = std::thread(run_database_updates, database_updates(p));
    return ok;
}

void remove_now() {
    // What the last registration's updates write must be there to be removed.
    started_updates().wait();
    const registration_paths p = desktop_registration_paths();
    std::optional<registration_manifest> m = read_registration_manifest();
    if (!m) return;
    for (const std::string& f : m->files) ::unlink(f.c_str());
    if (!m->lines.empty()) {
        try {
            remove_default_line(p.mime_apps);
        } catch (const numbered_error&) {
        }
    }
    ::unlink(p.manifest.c_str());
    // A type database that this registration started and that now has no package left
    // describes nothing: the files the database update wrote for it go, and the folder when
    // nothing else is left in it. Whatever else is there stays.
    const std::string mime = fs::path(p.mime_package).parent_path().parent_path().string();
    const std::string packages = fs::path(p.mime_package).parent_path().string();
    std::error_code ec;
    if (contains(m->folders, mime) && (!fs::exists(packages) || fs::is_empty(packages, ec))) {
        for (std::string_view f : mime_database_files_) ::unlink((mime + "/" + std::string(f)).c_str());
        // Emptied, the folders go before the update could write a database into them anew.
        for (const std::string& f : {mime + "/application", packages, mime}) ::rmdir(f.c_str());
    }
    run_database_updates(database_updates(p));
    // Likewise the entries' cache of a folder that holds no entry any more.
    const std::string applications = fs::path(p.desktop_entry).parent_path().string();
    if (contains(m->folders, applications)) {
        bool only_cache = true;
        for (const auto& e : fs::directory_iterator(applications, ec))
            if (e.path().filename() != "mimeinfo.cache") only_cache = false;
        if (only_cache) ::unlink((applications + "/mimeinfo.cache").c_str());
    }
    std::vector<std::string> folders = m->folders;
    std::sort(folders.begin(), folders.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    for (const std::string& f : folders) ::rmdir(f.c_str());
}

}  // namespace

// A home that cannot be read or written never stops the program: the desktop simply does
// not learn of it.
bool register_desktop_integration(const std::string& program) {
    try {
        return register_now(program);
    } catch (const std::exception&) {
        return false;
    }
}

void wait_for_desktop_databases() { started_updates().wait(); }

void remove_desktop_integration() {
    try {
        remove_now();
    } catch (const std::exception&) {
    }
}

std::optional<std::string> running_program() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    // A program replaced while it runs reads as "... (deleted)": no file to register.
    if (ec || self.empty() || !fs::is_regular_file(self, ec)) return std::nullopt;
    return self.string();
}

}  // namespace mdr
