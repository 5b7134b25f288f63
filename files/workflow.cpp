// The document workflow: changed flag, current file, opening and switching, the save
// question and the frame's title.
#include "document/entity_codes.h"
#include "files/workflow.h"
#include "shell/state/change_marks.h"

#include <chrono>
#include <filesystem>

#include "document/file_format.h"
#include "document/hooks.h"
#include "document/level_masks.h"
#include "document/open_document.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/save_document.h"
#include "document/slot_fonts.h"
#include "files/backup.h"
#include "files/document_cipher.h"
#include "files/encrypt_dialog.h"
#include "files/file_state.h"
#include "files/history.h"
#include "files/hooks.h"
#include "files/paths.h"
#include "files/save_as.h"
#include "files/setting_positions.h"
#include "platform/error.h"
#include "platform/files/atomic_file.h"
#include "platform/gui/message_box.h"
#include "platform/gui/windows.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/hooks.h"
#include "shell/seams.h"
#include "shell/settings/settings.h"
#include "shell/state/status_item_codes.h"
#include "shell/ui/dialog_common.h"
#include "shell/ui/error_reporter.h"
#include "shell/util/file_utils.h"
#include "shell/util/numeric.h"
#include "viewport/level_navigation.h"
#include "viewport/palette.h"
#include "viewport/view_state.h"

namespace mdr {

namespace {

constexpr std::string_view program_title = "Mindara Zizi Zadiruvez";
constexpr std::string_view new_file_text = "p_(1,1)\np_(350,20310)";

std::optional<current_file_row> current_row() {
    if (currentmdr_.empty()) return std::nullopt;
    return currentmdr_[currentmdr_.first()];
}

void make_current(std::int32_t seq, const std::string& name) {
    currentmdr_.clear();
    currentmdr_.push_back({seq, name});
}

// A name longer than 20 characters as its first 10 and "...".
std::string shorten_file_name(const std::string& name) {
    return name.size() > 20 ? name.substr(0, 10) + "..." : name;
}

// The callers' documents of a subwindow, the last return point first, joined with "|".
std::string join_file_names() {
    std::string built;
    for (const return_point_row& r : gosub_) built = shorten_file_name(r.file) + "|" + built;
    while (!built.empty() && built.back() == '|') built.pop_back();
    return built;
}

// The question for a file that does not exist: true when the open may go on (the file
// exists now, or it is a new document's name).
bool create_file_if_missing(const std::string& name) {
    if (is_existing_file(name)) return true;
    if (name.ends_with(untitled_document_name)) return true;
    int answer = gui::message_box(insert_argument("File %s does not exist, create it?", name), "Open File",
                                  gui::box_icon::question, gui::box_buttons::yes_no_cancel);
    if (answer != gui::box_answer::yes) return false;
    try {
        write_text_file(name, new_file_text);
    } catch (const numbered_error& e) {
        report_error("Saving %s", name, e.number());
        return false;
    }
    return true;
}

// The load of a switch: text windows and the in-place text box closed, the once-only
// reports forgotten, then the document store's open. False when the open failed.
bool load_into_view(const std::string& name) {
    hooks::document.close_all_text_windows();
    file_errmsg_once_.clear();
    if (!textbox_inst_.empty()) {
        window_id box = textbox_inst_[textbox_inst_.first()].win;
        textbox_inst_.erase(textbox_inst_.first());
        gui::destroy_window(box);
    }
    if (!open_document(name)) return false;
    restore_window_state();
    return true;
}

// What follows a successful load: the title, the first backup of the new document one
// minute on at the earliest, and the temporaries that a killed save of it left.
void after_load(const std::string& name) {
    update_window_title(name);
    set_backup_deadline(1);
    remove_stale_temporaries(name);
}

}  // namespace

bool is_fresh_download(const std::string& name) {
    std::error_code ec;
    auto written = std::filesystem::last_write_time(name, ec);
    if (ec) return false;
    auto age = std::filesystem::file_time_type::clock::now() - written;
    return age >= std::chrono::seconds(-5) && age <= std::chrono::minutes(2);
}

// ---------------------------------------------------------------- [SECTION] Changed flag

int document_modified() { return mindarafile_changed_.empty() ? 0 : 1; }

int needs_save() { return document_modified(); }

// ---------------------------------------------------------------- [SECTION] Current file

std::string get_opened_location(const std::string& name) {
    const std::string key = file_key(name);
    for (const opened_file_row& r : openedmdr_)
        if (r.key == key) return r.name;
    return name;
}

std::int32_t get_file_sequence(const std::string& key) {
    if (openedmdr_.empty()) return 1;
    for (const opened_file_row& r : openedmdr_)
        if (r.key == key) return r.seq;
    const std::int32_t seq = (largest_fileseq_.empty() ? 0 : largest_fileseq_[largest_fileseq_.first()].seq) + 1;
    largest_fileseq_.clear();
    largest_fileseq_.push_back({seq});
    return seq;
}

void record_opened_file(std::int32_t seq, const std::string& key, const std::string& name) {
    if (find_opened_file(seq)) return;
    openedmdr_.push_front({seq, key, name});
}

void set_current_file(const std::string& name, const std::string& listed) {
    if (std::optional<current_file_row> row = current_row(); row && row->name == name) return;
    update_window_title(name);
    const std::string key = file_key(name);
    const std::int32_t seq = get_file_sequence(key);
    record_opened_file(seq, key, listed);
    make_current(seq, name);
    update_recent_file_menu();
}

bool refuse_open_document_target(const std::string& name) {
    const std::optional<current_file> current = current_file_name();
    if (!current || name.empty()) return false;
    namespace fs = std::filesystem;
    std::error_code ec;
    // The same file under another spelling or through a link; a name not written yet is
    // compared as written out in full.
    bool same = fs::equivalent(name, current->full_name, ec);
    if (ec) same = fs::absolute(name, ec).lexically_normal() == fs::absolute(current->full_name, ec).lexically_normal();
    if (!same) return false;
    seams::user_output.error_box(insert_argument("File %s is the open document, use another filename", name), "Saving File");
    return true;
}

// ---------------------------------------------------------------- [SECTION] Opening and switching

void restore_window_state() {
    rebuild_slot_fonts();
    hooks::files.sync_view_menu_checks();
    mark_all_changed();
    hooks::files.layout_status_bar(1);
    const std::int32_t zoom = get_para(para::zoom);
    change_view_state(view_target_zoom, view_code::set, zoom);
    restore_user_colors();
    load_level_masks();
    select_toolbar_color(get_para(para::current_colour));
    hooks::files.set_current_tool(toolbox_group::object_shape, get_para(para::object_tool));
    hooks::files.set_current_tool(toolbox_group::link_form, get_para(para::link_form_tool));
    // A stored value can be anything a file held: the sum stays in the int range.
    hooks::files.set_current_tool(toolbox_group::point_style, saturate_int(std::int64_t{get_para(para::point_style_tool)} + 1));
    hooks::files.set_current_tool(toolbox_group::line_width, get_para(para::line_width_tool));
    restore_view_position();
    play_open_sound(get_string_para(para::opening_sound));
    hooks::files.auto_open_overview(regi_get_int("Pref", pref::auto_overview), zoom);
    refresh_sequencer_on_load();
}

std::optional<int> open_document_file(const std::string& requested) {
    if (ask_save_changes() == 3) return 0;
    const std::string name = editable_document_name(requested);
    if (!create_file_if_missing(name)) return std::nullopt;
    // The histories and the opened-files list change only once the file is open, so a
    // failed load leaves the previous document current under its own name.
    if (!load_into_view(name)) return std::nullopt;
    if (std::optional<current_file_row> row = current_row()) backwardmdr_.push_front({row->seq});
    const std::string key = file_key(name);
    const std::int32_t seq = get_file_sequence(key);
    openedmdr_.erase_if([&](const opened_file_row& r) { return r.key == key; });
    openedmdr_.push_front({seq, key, name});
    make_current(seq, name);
    forwardmdr_.clear();
    after_load(name);
    update_recent_file_menu();
    mark_toolbar_changed();
    return 1;
}

bool switch_to_document(const std::string& requested) {
    const std::string name = editable_document_name(requested);
    if (!load_into_view(name)) return false;
    make_current(get_file_sequence(file_key(name)), name);
    after_load(name);
    return true;
}

// ---------------------------------------------------------------- [SECTION] Saving

save_outcome save_document_file(const std::string& name, const std::string& entered) {
    if (is_enciphered_document_name(name)) {
        // The copy leaves the current document as it is: nothing was saved under a new name.
        save_enciphered_copy(only_window(main_inst_).value_or(no_window), name);
        return save_outcome::handled;
    }
    // A copy of a private document is as private as the document.
    if (!save_document(entered, export_permissions())) return save_outcome::failed;
    set_current_file(entered, entered);
    return save_outcome::saved;
}

save_outcome save_current_document() {
    const std::optional<current_file> current = current_file_name();
    if (!current) return save_outcome::handled;
    if (current->full_name.ends_with(untitled_document_name)) return save_outcome::needs_name;
    // A read-only file is told to the user and nothing is written to it.
    if (refuse_unwritable_target(current->full_name)) return save_outcome::needs_name;
    return save_document_file(current->full_name, current->full_name);
}

int ask_save_changes() {
    // Neither the lock nor a running slideshow skips the question: either would drop
    // changes without asking.
    if (!needs_save()) return 2;
    std::optional<current_file> current = current_file_name();
    if (!current) return 2;
    const std::string text =
        insert_argument("File %s has been changed, save it?", split_path_lower(current->full_name).name);
    int answer = gui::message_box(text, "Save File", gui::box_icon::question, gui::box_buttons::yes_no_cancel);
    if (answer == gui::box_answer::no) return 2;
    if (answer != gui::box_answer::yes) return 3;
    hooks::document.close_all_text_windows();  // their texts reach the document
    // Repeat gives Save afterwards, as after the File menu's Save.
    remember_command(menu_tag::save);
    if (save_current_document() == save_outcome::needs_name) {
        remember_command(menu_tag::save_as);  // as after the File menu's Save of a new document
        (void)save_document_as();
    }
    // A save that failed or was cancelled (Save As dialog) keeps the changes: the caller
    // must not go on as after a save.
    return needs_save() ? 3 : 1;
}

// ---------------------------------------------------------------- [SECTION] Names and title

void update_window_title(const std::string& name) {
    std::string title;
    if (!gosub_.empty()) {
        title = "Subwindow of: " + join_file_names();
    } else {
        display_name shown = get_display_name(name);
        title = std::string(program_title) + " - " + shown.prefix + shown.display;
        // The document's own title follows after a blank; without one the name ends the title.
        if (const std::string own = get_string_para(para::title); !own.empty()) title += " " + own;
    }
    if (std::optional<window_id> frame = only_window(main_inst_)) gui::set_window_title(*frame, title);
}

display_name get_display_name(const std::string& name) {
    std::string archive = regi_get_str("URLlog");
    if (archive.empty() || name.size() <= archive.size() || name.compare(0, archive.size(), archive) != 0)
        return {"", name};
    std::string rest = name.substr(archive.size());
    if (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
    for (char& c : rest)
        if (c == ' ') c = '/';
    return {is_fresh_download(name) ? "http://" : "Archive: ", rest};
}

std::string ensure_mdr_extension(const std::string& name) {
    if (name.ends_with(".mdr")) return name;
    if (name.find('.') == std::string::npos) return name + ".mdr";
    seams::user_output.error_box("File extension must be .mdr", "File Name");
    return name;
}

// ---------------------------------------------------------------- [SECTION] Registration

void register_document_workflow() {
    hooks::shell.is_file_locked = [] { return is_file_locked(); };
    hooks::shell.auto_backup_if_due = [] { auto_backup_if_due(); };
}

}  // namespace mdr
