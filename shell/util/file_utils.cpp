// File existence, name splitting and whole-file text reads and writes.
#include "shell/util/file_utils.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/atomic_file.h"
#include "platform/files/whole_file.h"
#include "platform/gui/windows.h"
#include "shell/seams.h"
#include "shell/ui/error_reporter.h"

namespace mdr {

// Tests whether a path exists or can be saved to, splits paths, and reads and writes whole text
// files. The two refuse functions turn a failed writability test into an error box;
// write_text_file doesn't call them, so a caller asks first.
bool is_existing_file(const std::string& name) {
    if (name.empty()) return false;
    struct stat st;
    return ::stat(name.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool is_read_only_file(const std::string& name) {
    struct stat st;
    // A failed stat answers false, so a new name isn't read-only.
    if (name.empty() || ::stat(name.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    // Tested before access, which grants root writing even on mode 0444.
    if ((st.st_mode & 0222) == 0) return true;
    // errno is read only after access has failed; other errors, such as ENOENT, don't count as
    // read-only.
    return ::access(name.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS || errno == EPERM);
}

namespace {

bool is_closed_folder(const std::string& name) {
    const std::string::size_type slash = name.rfind('/');
    // "a.txt" gives ".", "/a.txt" gives "/" and "/d/a.txt" gives "/d".
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
    struct stat st;
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    if ((st.st_mode & 0222) == 0) return true;
    // Creating an entry in a folder takes search permission as well as write permission.
    return ::access(folder.c_str(), W_OK | X_OK) != 0 && (errno == EACCES || errno == EROFS || errno == EPERM);
}

void read_only_box(const std::string& name) {
    seams::user_output.error_box(
        insert_argument("File %s has the Read-only attribute checked, uncheck it or use another filename", name),
        "Saving File");
}

}  // namespace

bool refuse_read_only_file(const std::string& name) {
    if (!is_read_only_file(name)) return false;
    read_only_box(name);
    return true;
}

bool refuse_unwritable_target(const std::string& name) {
    if (!is_read_only_file(name) && !is_closed_folder(name)) return false;
    read_only_box(name);
    return true;
}

path_parts split_path_lower(std::string_view full_name) {
    std::string_view::size_type slash = full_name.rfind('/');
    if (slash == std::string_view::npos) return {{}, std::string(full_name)};
    // The slash stays with the folder, so path + name restores the full name: "/d/A.txt" gives
    // "/d/" and "A.txt".
    return {std::string(full_name.substr(0, slash + 1)), std::string(full_name.substr(slash + 1))};
}

std::string read_text_file(const std::string& file_name) {
    std::string text = read_whole_file(file_name, max_text_file_size);
    gui::process_paint_events();
    return text;
}

void write_text_file(const std::string& file_name, std::string_view text, mode_t allowed) {
    atomic_file out(file_name);
    out.write(text);
    out.commit_within(allowed);
    // Reached only after the commit; an exception skips it.
    gui::process_paint_events();
}

}  // namespace mdr
