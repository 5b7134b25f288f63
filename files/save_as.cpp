// Save As and the forms it writes the open document in.
#include "files/save_as.h"

#include <array>
#include <string_view>

#include "document/sequence_table.h"
#include "files/encrypt_dialog.h"
#include "files/file_state.h"
#include "files/hooks.h"
#include "files/paths.h"
#include "platform/gui/message_box.h"
#include "platform/gui/windows.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/seams.h"
#include "shell/state/state_tables.h"
#include "shell/ui/error_reporter.h"
#include "shell/util/file_utils.h"

namespace mdr {

namespace {

// The kinds of file by the entry of the file-type list; the "*.mdz" entry saves an
// enciphered document.
constexpr std::array<std::string_view, 8> save_exts = {".mdr", ".mdz", ".emf", ".htm", ".html", ".rtf", ".txt", ".xml"};
constexpr std::string_view enciphered_suffix = ".encrypted.mdr";
// The extensions Save As writes, as its refusal lists them; an extension is one of them only
// when it is one whole.
constexpr std::string_view save_as_kinds = ".mdr .emf .htm .html .xml .txt .rtf";

bool is_save_as_kind(std::string_view ext) {
    for (std::size_t from = 0; from <= save_as_kinds.size();) {
        std::size_t end = save_as_kinds.find(' ', from);
        if (end == std::string_view::npos) end = save_as_kinds.size();
        if (save_as_kinds.substr(from, end - from) == ext) return true;
        from = end + 1;
    }
    return false;
}

// The first rule of every save: a read-only file is told to the user and Save As asks for
// another name; nothing is written to it. True when the save was turned over to Save As,
// which reports whether it saved through saved. Repeat gives Save As afterwards.
bool refuse_read_only(const std::string& name, bool& saved) {
    if (!refuse_unwritable_target(name)) return false;
    remember_command(menu_tag::save_as);
    saved = save_document_as();
    return true;
}

}  // namespace

save_outcome save_by_extension(const std::string& name, const std::string& ext, const std::string& entered) {
    const window_id frame = only_window(main_inst_).value_or(no_window);
    if (bool saved = false; refuse_read_only(name, saved)) return saved ? save_outcome::saved : save_outcome::handled;
    // An enciphered copy leaves the current document as it is: nothing was saved under a new name.
    if (ext == ".mdz") {
        save_enciphered_copy(frame, name.substr(0, name.size() - ext.size()) + std::string(enciphered_suffix));
        return save_outcome::handled;
    }
    if (ext == ".mdr") {
        if (const save_outcome outcome = save_document_file(name, entered); outcome != save_outcome::failed)
            return outcome;
    } else if (hooks::files.export_document(name, ext)) {
        return save_outcome::handled;
    }
    if (!is_save_as_kind(ext)) {
        seams::user_output.error_box(insert_argument("File extension is not one of (%s)", save_as_kinds), "Saving File");
        return save_outcome::handled;
    }
    if ((ext == ".rtf" || ext == ".txt") && obj_seq_.empty()) {
        seams::user_output.error_box("Cannot find a sequence. See Help on Sequencing Objects", "Saving File");
        return save_outcome::handled;
    }
    return save_outcome::failed;
}

bool save_document_as() {
    std::optional<current_file> current = current_file_name();
    gui::file_dialog_spec desc;
    desc.title = "Save File as";
    desc.folder = document_dialog_folder();
    if (current) {
        std::string base = split_path_lower(current->full_name).name;
        if (std::string_view ext = file_extension(base); !ext.empty()) base.resize(base.size() - ext.size());
        desc.file_name = base;
    }
    desc.filters = {{"Mindarafile(*.mdr)", "*.mdr"}, {"Mindarafile(*.encrypted.mdr)", "*.mdz"},
                    {"EMFfile(*.emf)", "*.emf"},      {"HTMLfile(*.htm)", "*.htm"},
                    {"HTMLfile(*.html)", "*.html"},   {"RTFfile(*.rtf)", "*.rtf"},
                    {"Textfile(*.txt)", "*.txt"},     {"XMLfile(*.xml)", "*.xml"}};
    desc.filter_index = 0;
    desc.default_extension = "mdr";
    const window_id owner = only_window(main_inst_).value_or(no_window);
    std::optional<gui::file_choice> choice = gui::save_file_dialog(desc, owner);
    if (!choice) return false;
    const chosen_file chosen = get_chosen_file_name({choice->path, choice->filter_index + 1, choice->read_only}, save_exts);
    return save_by_extension(chosen.name, chosen.ext, chosen.name) == save_outcome::saved;
}

}  // namespace mdr
