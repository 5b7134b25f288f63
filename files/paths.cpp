// File and path services over Linux paths.
#include "files/paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <system_error>

#include "document/hooks.h"
#include "document/open_document.h"
#include "document/pictures.h"
#include "files/file_state.h"
#include "files/linked_files.h"
#include "platform/application_name.h"
#include "platform/error.h"
#include "platform/files/atomic_file.h"
#include "platform/files/desktop_folder.h"
#include "platform/files/folders.h"
#include "platform/files/home.h"
#include "platform/files/whole_file.h"
#include "shell/seams.h"
#include "shell/settings/settings.h"
#include "shell/ui/error_reporter.h"
#include "shell/util/dates.h"
#include "shell/util/file_utils.h"
#include "shell/util/strings.h"

namespace mdr {
namespace {

// An empty folder comes back as "/", the root, so callers for whom empty means "no folder" have to
// test for that before calling.
std::string with_slash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

bool is_absolute(std::string_view name) { return !name.empty() && name.front() == '/'; }

// folder without "." and ".." parts, ending in "/".
std::string normal_folder(const std::string& folder) {
    // The normalising works on the text alone: links are not followed and the folder need not
    // exist. The closing "/" makes the prefix tests below stop at a whole folder name, so
    // "/opt/app2/" does not pass for a folder inside "/opt/app/".
    return with_slash(std::filesystem::path(folder).lexically_normal().string());
}

// The program folder, normalised; none when it is the root, which would hold every file.
std::optional<std::string> program_folder() {
    std::string installed = normal_folder(installed_folder());
    if (installed == "/") return std::nullopt;
    return installed;
}

// True for the program folder, the per-user data folder and the folders inside them.
bool is_program_data(const std::string& folder) {
    const std::string normal = normal_folder(folder);
    if (const std::optional<std::string> installed = program_folder(); installed && normal.starts_with(*installed))
        return true;
    // Asking for this folder can have effects: for an account without a home it may create the
    // temp folder or show the error box.
    const std::optional<std::string> mine = user_data_folder();
    return mine && normal.starts_with(normal_folder(*mine));
}

// A file or a folder of that name: the data folders hold both.
bool exists_at_all(const std::string& name) {
    // stat follows links, so a link to nothing counts as absent, and so does a name that cannot be
    // examined for another reason, such as a folder closed to this user.
    struct stat st {};
    return !name.empty() && ::stat(name.c_str(), &st) == 0;
}

// The document store's own way of finding the installed data, kept when our services
// replace its hook, so the installed folder is worked out in one place only.
std::function<std::string(const std::string&)>& installed_hook() {
    // Built on the first call, so it is ready however early in the start-up it is asked for. It
    // stays empty until register_path_services fills it.
    static std::function<std::string(const std::string&)> hook;
    return hook;
}

// A plain function rather than a lambda: its address is what ours_in_place compares.
std::string hooked_program_folder_file(const std::string& name) { return program_folder_file(name, ""); }

// The kept hook speaks only while ours stands in its place: a hook set since replaces both.
bool ours_in_place() {
    // target answers null when the hook is empty or holds another kind of callable, so the address
    // is compared only when there is one to compare.
    auto* fn = hooks::document.program_folder_file.target<std::string (*)(const std::string&)>();
    return fn && *fn == &hooked_program_folder_file;
}

// The exchange file of this run: created on first use, removed when the program ends.
struct private_temp_file {
    // Stays empty until get_temp_file_name has made a file itself. A file named by the "TempFile"
    // setting is not stored here, so it is not removed at exit.
    std::string path;
    ~private_temp_file() {
        if (!path.empty()) ::unlink(path.c_str());
    }
};
private_temp_file exchange_file;

// A null channel means closed. output_name is used for messages alone and keeps its value after
// closing, because a failing commit still has to name the file.
std::unique_ptr<atomic_file> output_channel;
std::string output_name;

}  // namespace

// ---------------------------------------------------------------- [SECTION] Folders

std::string installed_folder() {
    // While our hook is in place the kept one has to answer: ours calls program_folder_file, which
    // comes back here, and the two would call each other without end. The empty name asks for the
    // folder itself.
    return with_slash((ours_in_place() && installed_hook() ? installed_hook() : hooks::document.program_folder_file)(""));
}

std::optional<std::string> user_data_folder() {
    // A relative XDG_DATA_HOME is passed over as if unset, since it would make the data folder
    // depend on the current directory.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && is_absolute(xdg)) return with_slash(xdg) + std::string(application_name) + "/";
    if (std::string home = home_folder(); !home.empty()) return with_slash(home) + ".local/share/" + std::string(application_name) + "/";
    return temp_user_data_folder();
}

std::optional<std::string> temp_user_data_folder() {
    std::error_code ec;
    const std::string temp = std::filesystem::temp_directory_path(ec).string();
    // For user 1000 with the usual temp folder this gives "/tmp/mindara2003-1000". The slash is
    // added on return, because with one at the end lstat would look through a link instead of at
    // it.
    const std::string folder =
        with_slash(!ec && is_absolute(temp) ? temp : "/tmp") + std::string(application_name) + "-" + std::to_string(::getuid());
    // An existing name, planted or ours, makes mkdir fail: the checks below judge it.
    ::mkdir(folder.c_str(), 0700);
    struct stat st {};
    // The mode test refuses write permission for the group or for others: 0755 passes, while 0775
    // leaves the group's write bit set and is refused.
    if (::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
        (st.st_mode & (S_IWGRP | S_IWOTH)) == 0)
        return folder + "/";
    // Nearly every data file lookup comes through here, so without this set the same box would
    // appear again and again. insert gives true only for a folder not told of before.
    static std::set<std::string> reported;
    if (reported.insert(folder).second)
        seams::user_output.error_box("There is no home folder, and " + folder +
                             " is not a private folder of yours, so your own data files cannot be used.",
                         "Error");
    return std::nullopt;
}

std::string new_document_name(std::string folder) {
    // The test for an empty folder comes first because with_slash would turn it into the root.
    if (folder.empty() || is_program_data(with_slash(folder))) folder = documents_folder();
    if (folder.empty()) folder = user_data_folder().value_or(installed_folder());
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    return folder + std::string(untitled_document_name);
}

namespace {

// The name's part inside the installed program folder; none outside it.
std::optional<std::string> installed_part(const std::string& name) {
    // Normalising first keeps a name that climbs out again, such as "/opt/app/../x", from counting
    // as installed.
    const std::string normal = std::filesystem::path(name).lexically_normal().string();
    const std::optional<std::string> installed = program_folder();
    // The size test leaves out the program folder itself, so the part returned is not empty: with
    // "/opt/app/" installed, "/opt/app/docs/a.mdr" gives "docs/a.mdr".
    if (!installed || normal.size() <= installed->size() || !normal.starts_with(*installed)) return std::nullopt;
    return normal.substr(installed->size());
}

}  // namespace

bool is_installed_file(const std::string& name) { return installed_part(name).has_value(); }

std::string editable_document_name(const std::string& name) {
    const std::optional<std::string> part = installed_part(name);
    if (!part || name.ends_with(untitled_document_name)) return name;
    const std::string normal = std::filesystem::path(name).lexically_normal().string();
    const std::optional<std::string> mine = user_data_file(*part);
    if (!mine) return name;
    // A copy that exists wins and is not refreshed from the installed file, which would overwrite
    // the user's changes.
    if (exists_at_all(*mine)) return *mine;
    try {
        // The copy keeps the folders of its part, so for "docs/a.mdr" the folder "docs" must be
        // there before the file can be written.
        make_private_folders(split_path_lower(*mine).path);
        // A missing installed file leaves nothing to copy: the open asks to create the copy.
        if (is_existing_file(normal)) {
            const std::string bytes = read_whole_file(normal, max_text_file_size);
            // The copy takes its name only at commit. A half-written one under that name would be
            // taken for the user's own document at the next open.
            atomic_file copy(*mine);
            copy.write(bytes);
            copy.commit();  // the user's own rights, even over a read-only installed file
        }
        return *mine;
    } catch (const numbered_error& e) {
        report_error("Copying %s", name, e.number());
        return name;
    }
}

std::optional<std::string> user_data_file(std::string_view name) {
    std::optional<std::string> folder = user_data_folder();
    if (!folder) return std::nullopt;
    return *folder + std::string(name);
}

std::optional<std::string> prepared_user_data_file(std::string_view name) {
    const std::optional<std::string> folder = user_data_folder();
    const std::optional<std::string> file = user_data_file(name);
    if (!folder || !file) return std::nullopt;
    // A folder that cannot be made is told by the write that follows.
    try {
        make_private_folders(*folder);
    } catch (const numbered_error&) {
    }
    return file;
}

std::string program_folder_file(std::string_view part1, std::string_view part2) {
    const std::string tail = std::string(part1) + std::string(part2);
    // An empty tail skips the per-user folder: that folder usually exists, and would then be
    // returned in place of the program folder.
    if (!tail.empty())
        if (std::optional<std::string> folder = user_data_folder())
            if (std::string mine = *folder + tail; exists_at_all(mine)) return mine;
    return installed_folder() + tail;
}

std::string program_folder(std::string_view name) { return program_folder_file(name, ""); }

std::string read_data_file(const std::string& name) {
    if (is_absolute(name)) return name;
    return program_folder(name);
}

std::optional<std::string> find_existing_file(const std::string& name) {
    const path_parts parts = split_path_lower(name);
    // A bare name is not tried as it stands, because it would be looked up in the process's
    // current directory.
    if (!parts.path.empty() && is_existing_file(name)) return name;
    if (!parts.name.empty()) {
        if (std::string p = program_folder(parts.name); is_existing_file(p)) return p;
        // Folder and name are joined without a separator, so the current document's folder has to
        // end in "/".
        if (std::optional<current_file> cur = current_file_name(); cur && !cur->folder.empty())
            if (std::string p = cur->folder + parts.name; is_existing_file(p)) return p;
    }
    report_file_error_once(name);
    return std::nullopt;
}

bool require_existing_file(const std::string& name) {
    struct stat st {};
    if (::stat(name.c_str(), &st) == 0) return true;
    // ENOTDIR means that a part of the path is a file, which is plain absence too. Other failures
    // are shown: a refused access, errno 13, appears as 7013.
    if (errno != ENOENT && errno != ENOTDIR) report_error("Cannot find file %s", name, file_error_base + errno);
    return false;
}

bool is_folder(const std::string& name) {
    struct stat st {};
    return !name.empty() && ::stat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ensure_folder(const std::string& folder) {
    if (is_folder(folder)) return true;
    try {
        // Thrown inside the try so that an empty name is reported by the same handler as a folder
        // that cannot be made.
        if (folder.empty()) throw numbered_error(file_error_base + ENOENT);
        make_private_folders(folder);
        return true;
    } catch (const numbered_error& e) {
        report_error("Cannot create directory %s", folder, e.number());
        return false;
    }
}

std::string document_dialog_folder() {
    const std::optional<current_file> cur = current_file_name();
    if (cur && !cur->folder.empty() && !cur->full_name.ends_with(untitled_document_name) &&
        !is_program_data(cur->folder))
        return cur->folder;
    const std::string documents = documents_folder();
    // Empty must stay empty here: get_start_folder reads it as "no folder", and with_slash would
    // make it the root.
    return documents.empty() ? std::string() : with_slash(documents);
}

std::optional<std::string> get_start_folder(const std::string& name) {
    if (is_absolute(name) && exists_at_all(name)) return split_path_lower(name).path;
    std::string folder = document_dialog_folder();
    if (folder.empty()) return std::nullopt;
    return folder;
}

// ---------------------------------------------------------------- [SECTION] Texts

bool create_text_file(const std::string& name, std::string_view text) {
    // True tells that the name exists, not that it holds text: a file with other contents, or even
    // a folder, is accepted as it is.
    if (exists_at_all(name)) return true;
    try {
        write_text_file(name, text);
        return true;
    } catch (const numbered_error& e) {
        report_error("Saving %s", name, e.number());
        return false;
    }
}

std::optional<std::string> load_text_file(const std::string& name) {
    // An empty text is still a value, which the caller can tell from the none of a failed read.
    if (std::string_view(name).ends_with("untitled.txt")) return std::string();
    try {
        return read_text_file(name);
    } catch (const numbered_error& e) {
        report_error("Loading %s", name, e.number());
        return std::nullopt;
    }
}

// ---------------------------------------------------------------- [SECTION] Report output

bool open_output_file(const std::string& name) {
    // Closing comes before output_name changes, so that a failure to complete the previous file is
    // reported under its own name. That failure does not stop the new file from being opened.
    close_output_file();
    try {
        output_channel = std::make_unique<atomic_file>(name);
        output_name = name;
        return true;
    } catch (const numbered_error& e) {
        report_error("Opening %s", name, e.number());
        return false;
    }
}

bool write_output(std::string_view text) {
    if (!output_channel) return false;
    try {
        output_channel->write(text);
        return true;
    } catch (const numbered_error& e) {
        // Dropping the channel without commit discards what was written so far. A later
        // close_output_file then finds nothing open and answers true, so the failure has to be
        // noticed from the result here.
        output_channel.reset();
        report_error("Saving %s", output_name, e.number());
        return false;
    }
}

bool close_output_file() {
    if (!output_channel) return true;
    // Moved out first, so the channel counts as closed even when commit throws.
    std::unique_ptr<atomic_file> channel = std::move(output_channel);
    try {
        channel->commit();
        return true;
    } catch (const numbered_error& e) {
        report_error("Saving %s", output_name, e.number());
        return false;
    }
}

// ---------------------------------------------------------------- [SECTION] Exchange file, times

std::optional<std::string> get_temp_file_name() {
    std::string name = regi_get_str("TempFile");
    if (!name.empty()) {
        // A file the user named is created empty when missing, and its contents are left alone
        // when it exists.
        if (!create_text_file(name, "")) return std::nullopt;
        return name;
    }
    // One file serves the whole run. If it has been deleted meanwhile, a new one is made under a
    // new name.
    if (!exchange_file.path.empty() && exists_at_all(exchange_file.path)) return exchange_file.path;
    // mkstemp replaces the six X in place, so pattern holds the real file name after the call.
    std::string pattern = with_slash(std::filesystem::temp_directory_path().string()) + std::string(application_name) + "-XXXXXX";
    const int fd = ::mkstemp(pattern.data());  // mode 0600, a name no other process holds
    if (fd < 0) {
        report_error("Saving %s", pattern, file_error_base + errno);
        return std::nullopt;
    }
    ::close(fd);
    exchange_file.path = pattern;
    return pattern;
}

double get_file_time(const std::string& name) {
    struct stat st {};
    if (name.empty() || ::stat(name.c_str(), &st) != 0) {
        seams::user_output.error_box("Cannot find " + name, "Error");
        return 0;
    }
    std::tm local {};
    const std::time_t t = st.st_mtime;
    ::localtime_r(&t, &local);
    // tm_year counts from 1900 and tm_mon from 0, hence the two corrections.
    const std::int64_t day = date_to_day_number(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    // A change at 01:30 on 1 January 1980, day 1, gives 1440 + 60 + 30 = 1530.
    return static_cast<double>(day * 1440 + local.tm_hour * 60 + local.tm_min);
}

// ---------------------------------------------------------------- [SECTION] Names

std::string_view file_extension(std::string_view name) {
    // The dot is looked for in the file part alone, so "/a.b/c" has no extension.
    const std::string_view file = name.substr(name.find_last_of('/') == std::string_view::npos ? 0 : name.find_last_of('/') + 1);
    const std::size_t dot = file.find_last_of('.');
    // "a..txt" has no extension, while a name that is nothing but ".mdr" has ".mdr". The result is
    // a view into name and is valid only as long as name's text.
    if (dot == std::string_view::npos || (dot > 0 && file[dot - 1] == '.')) return {};
    return file.substr(dot);
}

chosen_file get_chosen_file_name(const dialog_result& result, std::span<const std::string_view> filter_exts) {
    chosen_file out;
    out.chosen_name = result.file_name;
    out.read_only = result.read_only ? 1 : 0;
    const std::string_view typed = file_extension(result.file_name);
    if (!typed.empty()) {
        out.name = result.file_name;
        out.ext = ascii_lower(typed);
    } else {
        // An index outside the list adds nothing and leaves ext empty. With Save As's list, "plan"
        // under entry 2 becomes "plan.mdz", which save_by_extension then writes as
        // "plan.encrypted.mdr".
        const bool listed = result.filter_index >= 1 && static_cast<std::size_t>(result.filter_index) <= filter_exts.size();
        const std::string_view filter = listed ? filter_exts[result.filter_index - 1] : std::string_view();
        out.name = result.file_name + std::string(filter);
        out.ext = ascii_lower(filter);
    }
    return out;
}

std::string make_relative_to_document(const std::string& name) {
    const path_parts parts = split_path_lower(name);
    std::optional<current_file> cur = current_file_name();
    // The folders are compared as text, so another spelling of the same folder, through a link for
    // instance, keeps the full name.
    if (cur && !cur->folder.empty() && parts.path == cur->folder) return parts.name;
    return name;
}

bool is_picture_name(std::string_view name) {
    static constexpr std::string_view picture_extensions[] = {".bmp", ".wmf", ".ico", ".gif",  ".jpg",
                                                              ".jpeg", ".png", ".pcx", ".tif", ".tiff"};
    const std::string lower = ascii_lower(name);
    for (std::string_view ext : picture_extensions)
        if (std::string_view(lower).ends_with(ext)) return true;
    return false;
}

// ---------------------------------------------------------------- [SECTION] Hooks

void register_path_services() {
    // The old hook has to be kept before the next line replaces it. The test makes a second call
    // harmless: keeping our own hook here would send installed_folder round in a circle.
    if (!ours_in_place()) installed_hook() = hooks::document.program_folder_file;
    hooks::document.program_folder_file = &hooked_program_folder_file;
    hooks::document.resolve_linked_file = [](const std::string& name) { return resolve_linked_file(name); };
    hooks::document.resolve_document_name = [](const std::string& name) { return resolve_document_name(name); };
}

}  // namespace mdr
