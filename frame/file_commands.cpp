// The File menu's command rules. Every opening goes through open_document_file, which asks
// to save a changed document and keeps the histories and the recent-file items.
#include "frame/file_commands.h"
#include "shell/state/change_marks.h"

#include <array>
#include <span>
#include <string_view>

#include "document/open_document.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/sequence_table.h"
#include "files/backup.h"
#include "files/desktop_copy.h"
#include "files/encrypt_dialog.h"
#include "files/file_state.h"
#include "files/history.h"
#include "files/new_file_dialog.h"
#include "files/open_by_kind.h"
#include "files/paths.h"
#include "files/workflow.h"
#include "frame/command_table.h"
#include "frame/frame.h"
#include "platform/gui/message_box.h"
#include "platform/gui/windows.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/seams.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "shell/ui/error_reporter.h"
#include "shell/util/file_utils.h"
#include "textwin/document_exports.h"
#include "textwin/window_manager.h"
#include "tools/file_command_hooks.h"
#include "view/view_metafile.h"
#include "web/html_export.h"

namespace mdr {

namespace {

// The kinds of file by the entry of the file-type list, for Open and for Save As (whose
// "*.mdz" entry saves an enciphered document).
constexpr std::array<std::string_view, 3> open_exts = {".mdr", ".txt", ".rtf"};
constexpr std::array<std::string_view, 8> save_exts = {".mdr", ".mdz", ".emf", ".htm", ".html", ".rtf", ".txt", ".xml"};
constexpr std::string_view enciphered_suffix = ".encrypted.mdr";
// The extensions Save As writes, as its refusal lists them; an extension is one of them only
// when it is one whole.
constexpr std::string_view save_as_kinds = ".mdr .emf .htm .html .xml .txt .rtf";

// The chosen name and its kind; the dialog counts its file types from 0.
chosen_file chosen_kind(const gui::file_choice& choice, std::span<const std::string_view> exts) {
    return get_chosen_file_name({choice.path, choice.filter_index + 1, choice.read_only}, exts);
}

bool is_save_as_kind(std::string_view ext) {
    for (std::size_t from = 0; from <= save_as_kinds.size();) {
        std::size_t end = save_as_kinds.find(' ', from);
        if (end == std::string_view::npos) end = save_as_kinds.size();
        if (save_as_kinds.substr(from, end - from) == ext) return true;
        from = end + 1;
    }
    return false;
}

bool last_save_as_saved = false;

bool new_file(int, int) {
    open_new_file_dialog(only_window(main_inst_).value_or(no_window));
    return true;
}

bool open_file(int, int) {
    gui::file_dialog_spec desc;
    desc.folder = document_dialog_folder();
    desc.filters = {{"Mindarafiles(*.mdr)", "*.mdr"}, {"Textfiles(*.txt)", "*.txt"}, {"Richtextfiles(*.rtf)", "*.rtf"}};
    desc.filter_index = 0;
    desc.read_only_box = true;
    std::optional<gui::file_choice> choice = gui::open_file_dialog(desc, only_window(main_inst_).value_or(no_window));
    if (!choice) return true;
    const chosen_file chosen = chosen_kind(*choice, open_exts);
    open_file_by_extension(chosen.name, chosen.ext, chosen.read_only);
    return true;
}

// Save As through the frame when there is one; true when it saved.
bool run_save_as(int key_state) {
    last_save_as_saved = false;
    if (only_window(main_inst_))
        run_frame_command(menu_tag::save_as, key_state);
    else
        last_save_as_saved = save_document_as();
    return last_save_as_saved;
}

// The first rule of every save: a read-only file is told to the user and Save As asks for
// another name; nothing is written to it. True when the save was turned over to Save As,
// which reports whether it saved through saved.
bool refuse_read_only(const std::string& name, bool& saved) {
    if (!refuse_unwritable_target(name)) return false;
    saved = run_save_as(0);
    return true;
}

// A new document, or one whose file cannot be written, is saved through Save As.
bool save_file(int, int key_state) {
    if (!current_file_name()) return false;
    if (save_current_document() == save_outcome::needs_name) run_save_as(key_state);
    return true;
}

bool reload_file(int, int) {
    run_frame_command(menu_tag::close_all, 0);
    std::optional<current_file> current = current_file_name();
    if (!current) return false;
    open_document_file(get_opened_location(current->full_name));
    return true;
}

// The Home File, found as the data files are; a name that cannot be found has said so.
bool open_home_file(int, int) {
    const std::optional<std::string> home = find_existing_file(regi_get_str("HomeFile"));
    if (home) open_document_file(get_opened_location(*home));
    return true;
}

bool file_forward(int, int) {
    if (can_go_forward()) go_back_or_forward(1);
    return true;
}

// The open in-place text box closes without keeping its edit.
bool close_text_box(int, int) {
    if (textbox_inst_.empty()) return false;
    gui::event e;
    e.kind = gui::event_kind::user;
    e.message = 5;
    gui::send_event(textbox_inst_[textbox_inst_.first()].win, e);
    return true;
}

bool file_back(int, int) {
    if (can_go_back()) go_back_or_forward(0);
    return true;
}

bool exit_program(int, int) {
    std::optional<window_id> frame = only_window(main_inst_);
    if (!frame) return true;
    gui::event close;
    close.kind = gui::event_kind::closerequest;
    // A handled close request keeps the frame open (Cancel, or a save that did not happen).
    if (task_win_eh(*frame, close)) return true;
    gui::destroy_window(*frame);
    return true;
}

bool open_recent_file(int tag, int) {
    std::string name = get_recent_file(tag);
    if (!name.empty()) open_document_file(name);
    return true;
}

bool toggle_lock(int, int) {
    // Text windows store their edits only while the document is unlocked: they close first.
    if (!is_menu_checked(menu_tag::lock) && has_open_text_windows()) close_all_text_windows();
    const int locked = toggle_menu_check(menu_tag::lock);
    set_para(para::file_locked, locked);
    mark_toolbar_changed();
    if (locked == 1 && gui::message_box("Also Save file as Locked?", "Locking file", gui::box_icon::question,
                                        gui::box_buttons::yes_no_cancel) == gui::box_answer::yes)
        run_frame_command(menu_tag::save, 0);
    return true;
}

bool send_to_desktop(int, int) {
    copy_document_to_desktop();
    return true;
}

bool save_as(int, int) {
    last_save_as_saved = save_document_as();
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
    }
    bool done = false;
    if (ext == ".emf") {
        done = export_view_emf(name);
    } else if (ext == ".htm" || ext == ".html") {
        done = save_as_html(frame, name);
    } else if (ext == ".xml") {
        done = export_xml(name);
    } else if (ext == ".rtf") {
        done = export_rtf(name);
    } else if (ext == ".txt") {
        done = export_text(name);
    }
    if (done) return save_outcome::handled;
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

void register_file_command_hooks() {
    hooks::file_commands.save_by_extension = [](const std::string& name, const std::string& ext) {
        (void)save_by_extension(name, ext, name);
    };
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
    const chosen_file chosen = chosen_kind(*choice, save_exts);
    last_save_as_saved = save_by_extension(chosen.name, chosen.ext, chosen.name) == save_outcome::saved;
    return last_save_as_saved;
}

namespace {

using enum focus_rule;
namespace tag = menu_tag;

// Tag                          Rules                              Focus    Locked
constexpr command_row file_commands_[] = {
    {tag::new_file,             {new_file}},
    {tag::open_file,            {open_file}},
    {tag::reload,               {reload_file}},
    {tag::home_file,            {open_home_file}},
    {tag::back,                 {close_text_box, file_back}},
    {tag::forward,              {file_forward}},
    {tag::save,                 {save_file}},
    {tag::save_as,              {save_as}},
    {tag::send_to_desktop,      {send_to_desktop}},
    {tag::first_recent_file,    {open_recent_file}},
    {tag::first_recent_file + 1, {open_recent_file}},
    {tag::first_recent_file + 2, {open_recent_file}},
    {tag::last_recent_file,     {open_recent_file}},
    {tag::exit_program,         {exit_program}},
    {tag::lock,                 {toggle_lock},                     diagram},
};
static_assert(tag::last_recent_file == tag::first_recent_file + 3, "a recent file without a row");

}  // namespace

std::span<const command_row> file_command_rows() { return file_commands_; }

}  // namespace mdr
