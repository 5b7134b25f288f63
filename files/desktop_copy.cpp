// The Desktop target of a copy, and the File menu's copy of the document there.
#include "files/desktop_copy.h"

#include "files/file_state.h"
#include "files/paths.h"
#include "platform/error.h"
#include "platform/files/copy_file.h"
#include "platform/files/desktop_folder.h"
#include "platform/gui/message_box.h"
#include "shell/seams.h"
#include "shell/ui/error_reporter.h"
#include "shell/util/file_utils.h"
#include "shell/util/strings.h"

namespace mdr {

// Chooses where a file goes on the Desktop and copies the current document there. send_to_desktop
// only checks and asks, and the writing is left to its caller, so an empty answer means that
// nothing may be written.
std::optional<std::string> send_to_desktop(const std::string& file_name) {
    const std::string desktop = desktop_folder();
    if (!is_folder(desktop)) {
        seams::user_output.error_box(insert_argument("The Desktop folder %s does not exist", desktop), "Desktop");
        return std::nullopt;
    }
    std::string target = desktop + "/" + file_name;
    if (!is_existing_file(target)) return target;
    // Comes before the question, so the user is not asked about replacing a file that is then
    // refused as read-only.
    if (refuse_read_only_file(target)) return std::nullopt;
    if (gui::message_box("Replace file on Desktop?", "File exists on Desktop", gui::box_icon::question,
                         gui::box_buttons::yes_no_cancel) != gui::box_answer::yes)
        return std::nullopt;
    return target;
}

void copy_document_to_desktop() {
    const std::optional<current_file> current = current_file_name();
    if (!current) return;
    const std::optional<std::string> target = send_to_desktop(split_path_lower(current->full_name).name);
    if (!target) return;
    try {
        copy_file(current->full_name, *target, max_text_file_size);
    } catch (const numbered_error& e) {
        // Names the document, the source of the copy, and not the Desktop target.
        report_error("Copying %s", current->full_name, e.number());
    }
}

}  // namespace mdr
