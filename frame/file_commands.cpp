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
#include "files/backup.h"
#include "files/desktop_copy.h"
#include "files/file_state.h"
#include "files/history.h"
#include "files/hooks.h"
#include "files/new_file_dialog.h"
#include "files/open_by_kind.h"
#include "files/paths.h"
#include "files/save_as.h"
#include "files/workflow.h"
#include "frame/command_table.h"
#include "frame/frame.h"
#include "platform/gui/message_box.h"
#include "platform/gui/windows.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "textwin/document_exports.h"
#include "textwin/window_manager.h"
#include "view/view_metafile.h"
#include "web/html_export.h"

namespace mdr {

namespace {

// The kinds of file by the entry of the Open dialog's file-type list.
constexpr std::array<std::string_view, 3> open_exts = {".mdr", ".txt", ".rtf"};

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
    const chosen_file chosen = get_chosen_file_name({choice->path, choice->filter_index + 1, choice->read_only}, open_exts);
    open_file_by_extension(chosen.name, chosen.ext, chosen.read_only);
    return true;
}

// Save As as the menu's pick when there is a frame, so the steps before every command run.
void run_save_as(int key_state) {
    if (only_window(main_inst_))
        run_frame_command(menu_tag::save_as, key_state);
    else
        (void)save_document_as();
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
    (void)save_document_as();
    return true;
}

}  // namespace

bool export_document(const std::string& name, const std::string& ext) {
    if (ext == ".emf") return export_view_emf(name);
    if (ext == ".htm" || ext == ".html") return save_as_html(only_window(main_inst_).value_or(no_window), name);
    if (ext == ".xml") return export_xml(name);
    if (ext == ".rtf") return export_rtf(name);
    if (ext == ".txt") return export_text(name);
    return false;
}

void register_file_command_hooks() { hooks::files.export_document = export_document; }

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
