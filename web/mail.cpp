// Sending the document by mail through the desktop's composer: no shell between, every file
// one argument of its own.
#include "web/mail.h"

#include <sys/stat.h>

#include <algorithm>
#include <optional>

#include "document/pictures.h"
#include "files/file_state.h"
#include "files/linked_files.h"
#include "files/paths.h"
#include "platform/files/program_instance.h"
#include "platform/gui/message_box.h"
#include "render/picture_cache.h"
#include "shell/seams.h"
#include "shell/util/file_utils.h"

namespace mdr {

namespace {

bool is_regular_file(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The question that lists what would leave the program, before the composer sees any of it.
bool user_says_attach(const std::vector<std::string>& paths) {
    constexpr std::size_t most_listed = 20;
    std::string text = "Attach these files to a new mail?\n";
    for (std::size_t i = 0; i < paths.size() && i < most_listed; ++i) text += "\n" + paths[i];
    if (paths.size() > most_listed) text += "\nand " + std::to_string(paths.size() - most_listed) + " more";
    return gui::message_box(text, "Sending Email", gui::box_icon::question, gui::box_buttons::yes_no) ==
           gui::box_answer::yes;
}

}  // namespace

bool send_document_by_mail(const std::vector<std::string>&, const std::vector<std::string>& paths) {
    const std::optional<std::string> composer = find_program("xdg-email");
    if (!composer) return false;
    std::vector<std::string> arguments;
    for (const std::string& path : paths) {
        arguments.push_back("--attach");
        // A name that begins with "-" would read as an option.
        arguments.push_back(path.starts_with("-") ? "./" + path : path);
    }
    return start_program(*composer, arguments);
}

bool send_to_mail_recipient(int, int) {
    // What is on disk is sent: a document never saved has nothing to attach.
    const std::optional<current_file> cur = current_file_name();
    if (!cur || !require_existing_file(cur->full_name)) return true;
    std::vector<std::string> paths{cur->full_name};
    std::vector<std::string> names{split_path_lower(cur->full_name).name};
    const std::vector<std::string> pictures = list_picture_files(2).value_or(std::vector<std::string>{});
    const std::vector<std::string> picture_names = list_picture_files(3).value_or(std::vector<std::string>{});
    for (std::size_t i = 0; i < pictures.size() && i < picture_names.size(); ++i) {
        // A document may name any file as a picture: only a picture it shows, from its own
        // folder or below, goes along, and each file once.
        const std::optional<std::string> real = within_document_folder(pictures[i]);
        if (!real || !is_regular_file(*real) || !picture_file_shows(*real)) continue;
        if (std::find(paths.begin(), paths.end(), *real) != paths.end()) continue;
        paths.push_back(*real);
        names.push_back(picture_names[i]);
    }
    if (!user_says_attach(paths)) return true;
    if (!send_document_by_mail(names, paths)) seams::user_output.error_box("Cannot start emailer", "Sending Email");
    return true;
}

}  // namespace mdr
