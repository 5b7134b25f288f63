// The hypertext window's handler tw_eh: its keys, mouse, focus and close clauses in the
// order they are tried, the locked-document guard, the menu commands and the popup menu.
//
// [SECTION] Tables   [SECTION] Commands   [SECTION] Events
#include <optional>
#include <string>
#include <vector>

#include "chrome/status_window.h"
#include "chrome/toolbar.h"
#include "controls/status_items.h"
#include "controls/tooltips.h"
#include "document/entities.h"
#include "entities/object_services.h"
#include "files/backup.h"
#include "files/paths.h"
#include "files/workflow.h"
#include "levels/level_services.h"
#include "platform/error.h"
#include "platform/gui/cursors.h"
#include "platform/gui/menus.h"
#include "platform/gui/message_box.h"
#include "platform/gui/text_editor.h"
#include "platform/gui/windows.h"
#include "shell/commands/command_bus.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/help/help.h"
#include "shell/help/help_topics.h"
#include "shell/seams.h"
#include "shell/state/change_marks.h"
#include "shell/state/selection.h"
#include "shell/ui/error_reporter.h"
#include "shell/util/file_utils.h"
#include "shell/util/lists.h"
#include "textwin/field_commands.h"
#include "textwin/hyperfields.h"
#include "textwin/hypertext_services.h"
#include "textwin/hypertext_window.h"
#include "textwin/insert_text_dialog.h"
#include "textwin/promote.h"
#include "textwin/text_commands.h"
#include "textwin/title_case.h"
#include "textwin/tools_hooks.h"
#include "textwin/window_manager.h"
#include "textwin/window_menu.h"

namespace mdr {

// ---------------------------------------------------------------- [SECTION] Tables

// popup item      main-menu command
const pass_popup_row pass_popupmenu_[pass_popup_count] = {
    {menu_tag::text_cut, menu_tag::cut},
    {menu_tag::text_copy, menu_tag::copy},
    {menu_tag::text_paste, menu_tag::paste},
    {menu_tag::text_delete, menu_tag::delete_marked},
    {menu_tag::text_find, menu_tag::find_text},
    {menu_tag::text_replace, menu_tag::replace_text},
};

namespace {

// Popup menu 10960, in display order.
constexpr int sep = gui::separator_tag;
// Each tag here has to be found again when chosen: the six from text_cut to text_replace through
// pass_popupmenu_, the others in hypertext_commands_. The rows with 1 in the first column belong
// under "Send to", whose tag 0 names no command.
const gui::menu_row hypertext_popup_rows[] = {
    {0, menu_tag::text_cut, "Cu&t\tCtr+X"},
    {0, menu_tag::text_copy, "&Copy\tCtr+C"},
    {0, menu_tag::text_paste, "&Paste\tCtr+V"},
    {0, menu_tag::text_delete, "&Delete\tDel"},
    {0, sep, ""},
    {0, menu_tag::text_find, "&Find Text...\tCtr+F2"},
    {0, menu_tag::text_replace, "&Replace Text..."},
    {0, sep, ""},
    {0, menu_tag::insert_text, "&Insert Text...\tIns"},
    {0, menu_tag::analyze_text, "&Analyze"},
    {0, menu_tag::text_spell_check, "&Spell Check"},
    {0, menu_tag::promote, "Pro&mote\tAlt+F2"},
    {0, menu_tag::dock_undock, "D&ock/Undock\tCtr+D"},
    {0, sep, ""},
    {0, menu_tag::upper_case, "&Upper Case\tAlt+Up"},
    {0, menu_tag::lower_case, "&Lower Case\tAlt+Down"},
    {0, menu_tag::title_case, "Tit&le"},
    {0, menu_tag::sort_lines, "S&ort"},
    {0, sep, ""},
    {0, menu_tag::create_hyperlink, "Create &Hyperlink\tAlt+H"},
    {0, menu_tag::create_edit_hyperlink, "Create+Edit Hyperlink\tCtr+H"},
    {0, menu_tag::edit_hyperlink, "&Edit Hyperlink...\tAlt+E"},
    {0, menu_tag::make_cloze, "Make Clo&ze\tAlt+Z"},
    {0, menu_tag::delete_hyperlink, "Delete Hyperlink\tCtr+Del"},
    {0, menu_tag::delete_all_hyperlinks, "DeleteAll Hyperlink\tAlt+Del"},
    {0, sep, ""},
    {0, 0, "Send to"},
    {1, menu_tag::text_to_desktop, "Desktop"},
    {1, menu_tag::text_to_server, "Server"},
    {1, menu_tag::search_engine, "Search Engine"},
    {0, menu_tag::print_text, "Print"},
};

// Help topics of the editor's own Find and Replace dialogs.
// The user events the editor and the frame send the window.
constexpr int menu_about_to_open = 4;
// A value of e.message, like menu_about_to_open, while find_dialog and replace_dialog are compared
// with e.wparam. The 4 that stands for both menu_about_to_open and find_dialog is therefore no
// clash.
constexpr int dialog_help = 3;
constexpr int find_dialog = 4;
constexpr int replace_dialog = 5;

// Half the width and half the height of the area around the pointer that a field's tip belongs to:
// a pointer at (200, 100) in the frame gives the rectangle from (170, 90) to (230, 110).
constexpr int tip_margin_x = 30;
constexpr int tip_margin_y = 10;
constexpr std::size_t tip_length = 20;

// A copy of win's row, none when win is not in wind_inst_. Changes to the copy do not reach the
// table, and the copy stays usable when on_getfocus reorders the rows.
std::optional<text_window_row> row_of(window_id win) {
    auto h = wind_inst_.find_first_if([win](const text_window_row& r) { return r.win == win; });
    if (h == wind_inst_.npos) return std::nullopt;
    return wind_inst_[h];
}

// Ref 0 means the text belongs to no Object. A window without a row counts as a file window too,
// so save and save_as handle it here instead of passing the command on.
bool is_file_window(window_id win) {
    const std::optional<text_window_row> row = row_of(win);
    return !row || row->ref == 0;
}

// A result makes on_menu call tw_eh again with the new tag, so the main-menu tag must not itself
// lead back through pass_popupmenu_: that would recurse without end.
std::optional<int> passed_command(int tag) {
    for (const pass_popup_row& r : pass_popupmenu_)
        if (r.popup_tag == tag) return r.menu_tag;
    return std::nullopt;
}

// The window's own command tag, as if chosen from its popup.
gui::result run(window_id win, int tag) {
    // Calls tw_eh directly instead of posting, so the command has run when this returns and the
    // caller gets its answer. Going through tw_eh also applies the Locked column of the tag's own
    // row.
    gui::event e;
    e.kind = gui::event_kind::menu;
    e.tag = tag;
    return tw_eh(win, e);
}

// With only a caret, start and end are equal; the end is the position after the last selected
// character.
bool nothing_selected(window_id win) {
    const gui::text_span s = gui::editor_selection(win);
    return s.start >= s.end;
}

// ---------------------------------------------------------------- [SECTION] Commands

int save_as(window_id win) {
    // The text of an Object is saved with its document, so the command goes on to the frame.
    if (!is_file_window(win)) return 1;
    gui::file_dialog_spec d;
    d.title = "Save as Filename:";
    d.filters = {{"Text file", "*.txt"}};
    d.default_extension = "txt";
    d.folder = document_dialog_folder();
    // A cancelled dialog or a refused or failed write ends the command here: passed on, it
    // would open the document's own Save As dialog for the same key.
    const std::optional<gui::file_choice> chosen = gui::save_file_dialog(d, win);
    if (!chosen || !write_window_text(win, chosen->path)) return 0;
    // Cleared only once the write has succeeded; after a cancel or a failed write the text still
    // counts as modified.
    gui::set_editor_modified(win, false);
    // Names keep their case: the file system tells them apart.
    set_hypertext_file_name(win, chosen->path);
    return 0;
}

// Three cases come before the plain write: an Object's text goes to the frame, and an untitled or
// a read-only file goes through save_as, which then sets the new name and clears the modified mark
// itself.
int save(window_id win) {
    if (!is_file_window(win)) return 1;
    const std::string name = hypertext_file_name(win);
    // Only the end of the name is compared, so the folder in front of it does not matter.
    if (name.ends_with("untitled.txt")) return save_as(win);
    // A read-only file is told, then Save As asks for another name, as for a document.
    if (refuse_read_only_file(name)) return save_as(win);
    if (!write_window_text(win, name)) return 1;
    gui::process_paint_events();
    gui::set_editor_modified(win, false);
    seams::user_output.information_box(insert_argument("File %s is saved to disk", name), "Save");
    return 0;
}

// The common end of the editing commands: the change is noted only when the editor really made
// one, yet the answer is 0 either way, so an edit that did nothing is not passed on to the frame
// to be tried there.
int edited(window_id win, bool changed) {
    if (changed) note_text_change(win);
    return 0;
}

// Reads and replaces the same range, so the selection is taken once and both calls use its
// positions. With nothing selected the command is passed on.
int title_case(window_id win) {
    const gui::text_span s = gui::editor_selection(win);
    if (s.end <= s.start) return 1;
    const std::string converted = convert_to_title(gui::editor_text_range(win, s.start, s.end));
    return edited(win, gui::editor_replace(win, s.start, s.end, converted));
}

// Takes the selection apart into lines, deletes it and inserts the sorted lines where it began.
// Deleting leaves the text before s.start alone, so that position still holds for the insertion.
int sort_selection(window_id win) {
    const gui::text_span s = gui::editor_selection(win);
    if (s.end <= s.start) return 1;
    const std::string text = gui::editor_text_range(win, s.start, s.end);
    string_list lines;
    std::size_t from = 0;
    // The "<=" lets the piece after a final "\n" count as a line: "b\na\n" gives "b", "a" and "",
    // and the empty one is sorted with the rest. The last piece sets from to size + 1, which ends
    // the loop.
    while (from <= text.size()) {
        std::size_t to = text.find('\n', from);
        if (to == std::string::npos) to = text.size();
        std::string line = text.substr(from, to - from);
        // The "\r" of a CR LF line end is dropped so that it takes no part in the comparison:
        // "b\r\na" gives "b" and "a".
        if (line.ends_with('\r')) line.pop_back();
        lines.push_back(std::move(line));
        from = to + 1;
    }
    // If the editor does not delete the selection, nothing may be inserted, or the lines would
    // stand in the text twice.
    if (!gui::editor_delete(win)) return 0;
    insert_lines_at(win, s.start, sort_strings(lines));
    return edited(win, true);
}

int insert_text_command(window_id win) {
    // Refused before the dialog opens: nothing typed into it could land.
    if (refuse_text_change(win)) return 0;
    open_insert_text_dialog(win);
    gui::set_focus(win);
    return 0;
}

// Marks the window's Object before the Analyzer is called with the same ref. A file window, or one
// without a row, gives ref 0.
int analyze(window_id win) {
    const std::optional<text_window_row> row = row_of(win);
    const std::uint16_t ref = row ? row->ref : 0;
    mark_single_object(ref);
    hooks::tools.analyzer_entry(only_window(main_inst_).value_or(no_window), ref);
    return 0;
}

// Delete with nothing selected and marks in the diagram is Close All, after this event: it
// closes this very window, whose command is still running.
int delete_command(window_id win) {
    // The same condition as for the plain Del key in on_keydown; the two have to be changed
    // together.
    if (nothing_selected(win) && get_marked_kind() != 0) {
        give_command_later(menu_tag::close_all);
        return 0;
    }
    return edited(win, gui::editor_delete(win));
}

// Undo is tried only when the editor has something to undo, and the change is noted only when the
// undo succeeded.
int undo(window_id win) { return edited(win, gui::editor_can_undo(win) && gui::editor_undo(win)); }

// Positions count from 1 and the end lies one past the last character: a text of 5 characters is
// selected from 1 to 6.
int select_all(window_id win) {
    gui::set_editor_selection(win, 1, gui::editor_length(win) + 1);
    return 0;
}

// The change is noted as soon as the dialog call returns, whether or not anything was replaced,
// and has_replaced_some_text_ gets a row for the window.
int replace_text(window_id win) {
    gui::open_editor_replace(win);
    has_replaced_some_text_.push_back({win});
    return edited(win, true);
}

int spell_check(window_id) {
    hooks::tools.open_spell_check(only_window(main_inst_).value_or(no_window));
    return 0;
}

int new_hypertext(window_id, int) {
    give_command(menu_tag::hypertext_editor);
    return 0;
}

// An edit of the editor's text, which notes the change when there was one.
template <bool (*edit)(window_id)>
int edits(window_id win, int) {
    // The edit is a template argument, so each use in hypertext_commands_ is a plain function of
    // its own that fits the constexpr table.
    return edited(win, edit(win));
}

// The window's own command, as if chosen from its popup.
template <int own_tag>
int same_as(window_id win, int) {
    // The answer of run is dropped: once handed to the window's own tag, the command never goes on
    // to the frame. The lock is still checked on the way, by the own tag's row: insert_object is
    // not marked Locked, but insert_text, which it leads to, is.
    run(win, own_tag);
    return 0;
}

// The commands that make a hyperlink of the selection ask for one first.
template <int (*make)(window_id)>
int on_selection(window_id win, int) {
    // Answers 0 after the message as well, so that the frame does not try the same command on
    // something else.
    if (!nothing_selected(win)) return make(win);
    seams::user_output.error_box("First select some text", "Creating Hypertext");
    return 0;
}

// tw_eh's menu commands. Locked: they change the text and are refused in a locked document;
// Create+Edit Hyperlink, Make Cloze and Ctrl+Y are left out on purpose and run there.
namespace tag = menu_tag;
// Tag                            Handler                                Locked
constexpr text_command_row hypertext_commands_[] = {
    {tag::new_file,               new_hypertext},
    {tag::save,                   answering<save>},
    {tag::save_as,                answering<save_as>},
    {tag::print,                  same_as<tag::print_text>},
    {tag::send_to_server,         same_as<tag::text_to_server>},
    {tag::cut,                    edits<gui::editor_cut>,                true},
    {tag::copy,                   on_window<gui::editor_copy>},
    {tag::paste,                  edits<gui::editor_paste>,              true},
    {tag::delete_marked,          answering<delete_command>,             true},
    {tag::select_texts,           answering<select_all>},
    {tag::undo,                   answering<undo>,                       true},
    {tag::redo,                   edits<gui::editor_redo>,               true},
    {tag::find_text,              on_window<gui::open_editor_find>},
    {tag::find_next,              on_window<gui::editor_find_next>},
    {tag::replace_text,           answering<replace_text>,               true},
    {tag::distribute_horizontally, same_as<tag::create_edit_hyperlink>},  // Ctrl+H
    {tag::fit_region,             on_window<gui::editor_delete_line>},   // Ctrl+Y
    {tag::insert_object,          same_as<tag::insert_text>},            // Insert
    {tag::promote,                answering<promote_lines>,              true},
    {tag::dock_undock,            on_window<toggle_dock>},
    {tag::upper_case,             edits<gui::editor_upper_case>,         true},
    {tag::lower_case,             edits<gui::editor_lower_case>,         true},
    {tag::title_case,             answering<title_case>,                 true},
    {tag::sort_lines,             answering<sort_selection>,             true},
    {tag::insert_text,            answering<insert_text_command>,        true},
    {tag::text_spell_check,       answering<spell_check>,                true},
    {tag::analyze_text,           answering<analyze>},
    {tag::create_hyperlink,       on_selection<create_hyperlink>,        true},
    {tag::create_edit_hyperlink,  on_selection<create_and_edit_hyperlink>},
    {tag::make_cloze,             on_selection<make_cloze_command>},
    {tag::edit_hyperlink,         answering<edit_hyperlink_command>,     true},
    {tag::delete_hyperlink,       answering<delete_hyperlink>,           true},
    {tag::delete_all_hyperlinks,  answering<delete_all_hyperlinks>,      true},
    {tag::text_to_desktop,        on_window<send_text_to_desktop>},
    {tag::text_to_server,         on_window<send_text_to_server>},
    {tag::search_engine,          on_window<search_text_on_web>},
    {tag::print_text,             on_window<print_window_text>},
};

void locked_box() { seams::user_output.error_box("Cannot change because file is Locked", "Textwindow"); }

// A popup tag such as text_cut is first turned into its main-menu tag and sent through tw_eh
// again; the second time passed_command finds nothing and the table runs the command. Both menus
// thus share one row and one lock rule.
gui::result on_menu(window_id win, const gui::event& e) {
    if (const std::optional<int> main_tag = passed_command(e.tag)) {
        gui::event again = e;
        again.tag = *main_tag;
        return tw_eh(win, again);
    }
    return run_text_command(hypertext_commands_, win, e.tag, locked_box);
}

// ---------------------------------------------------------------- [SECTION] Events

gui::result on_keydown(window_id win, const gui::event& e) {
    // Tried before everything else because the key leaves this window: it must neither show the
    // caret position nor mark the document as changed.
    if (e.key == gui::vk::tab && e.key_state == gui::control_key) {
        switch_to_next_text_window(win);
        return 0;
    }
    show_caret_position(win);
    // For an Object's window every key that gets this far marks the document, cursor keys
    // included, provided the Object exists and check_level_lock answers false for its level.
    if (const std::optional<text_window_row> row = row_of(win); row && row->ref != 0) {
        const std::optional<object_row> obj = get_object(row->ref);
        if (obj && !check_level_lock(obj->level, true)) mark_document_changed();
    }
    // With a selection, or with no marks in the diagram, Del is left to the editor. Otherwise it
    // means Close All, which is given later because it closes the window whose key is being
    // handled.
    if (e.key == gui::vk::del && e.key_state == 0) {
        if (!nothing_selected(win) || get_marked_kind() == 0) return std::nullopt;
        give_command_later(menu_tag::close_all);
        return 0;
    }
    if (e.key_state == gui::alt_key) {
        // Virtual-key codes of the function keys are consecutive, so this is F2. Promote is
        // posted, not run, and so starts only after this key event is finished.
        if (e.key == gui::vk::f1 + 1) {
            gui::event promote;
            promote.kind = gui::event_kind::menu;
            promote.tag = menu_tag::promote;
            gui::post_event(win, promote);
            return 0;
        }
        if (e.key == gui::vk::up) return run(win, menu_tag::upper_case);
        if (e.key == gui::vk::down) return run(win, menu_tag::lower_case);
    }
    if (e.key == gui::vk::enter) {
        const int line_height = gui::editor_line_height(win);
        // A line height of 0 gives 0 shown lines instead of a division by zero.
        const int shown = line_height > 0 ? gui::client_rect(win).height() / line_height : 0;
        const int lines = gui::editor_line_count(win);
        if (gui::editor_caret_line_column(win).line != lines || shown != lines) return std::nullopt;
        // A held key repeats its keydown; the check keeps it to one row until the release clears
        // it.
        if (jump_lines_.empty()) jump_lines_.push_back({});
        return 0;
    }
    return std::nullopt;
}

void on_keyup(window_id win, const gui::event& e) {
    // The second half of the Enter handling in on_keydown. The row is removed first, so the next
    // release of Enter moves the caret only if its own keydown asked for it.
    if (e.key == gui::vk::enter && !jump_lines_.empty()) {
        jump_lines_.clear();
        gui::editor_caret_to_end(win);
    }
    // Waits for the release because by then the blank or line end is in the text and the word
    // before it is complete.
    if ((e.key == gui::vk::space || e.key == gui::vk::enter) && text_setting(3) == 1) mark_typed_word(win);
    mark_toolbar_changed();
}

// A frame client pixel for a client pixel of win.
gui::screen_point in_frame(window_id win, gui::screen_point p) {
    // Both points are taken to screen coordinates and subtracted: a point at (500, 300) on the
    // screen, with the frame's client area starting at (100, 80), becomes (400, 220).
    const window_id frame = only_window(main_inst_).value_or(no_window);
    const gui::screen_point s = gui::client_to_screen(win, p);
    const gui::screen_point origin = gui::client_to_screen(frame, {0, 0});
    return {s.x - origin.x, s.y - origin.y};
}

// Shows the I-beam first and changes it to the hand only over a field whose code is in action_. A
// field with any other code is treated like ordinary text: no hand, and an open tip is closed.
gui::result on_mousemove(window_id win, const gui::event& e) {
    // With a button held the editor selects by dragging.
    if (e.button != 0) return std::nullopt;
    const int pos = gui::editor_position_at(win, {e.x, e.y});
    gui::set_window_cursor(win, gui::cursor_code::ibeam);
    if (const std::optional<gui::editor_field> field = gui::editor_field_at(win, pos)) {
        // A hidden part "49page" gives code 49 and extension "page", so the tip reads "Open URL*:
        // page"; the name keeps its "*".
        const field_code_parts parts = parse_field_code(field->hidden);
        if (const std::optional<field_action_row> action = find_field_action(parts.code)) {
            gui::set_window_cursor(win, gui::cursor_code::hand_link);
            const gui::screen_point p = in_frame(win, {e.x, e.y});
            const rect r{p.x - tip_margin_x, p.y - tip_margin_y, p.x + tip_margin_x, p.y + tip_margin_y};
            const std::string ext20 = parts.extension.substr(0, tip_length);
            // A tip of text: an extension that reads as a number is no Object reference.
            schedule_tooltip(r, ext20, std::string(action->name) + ": " + ext20, tip_kind::text);
            return 0;
        }
    }
    close_tooltip();
    set_status_item(status_item::description, 6);
    return 0;
}

// A left release follows the field the caret is in, then still leaves the event to the editor. A
// right release opens the popup menu and is finished here.
gui::result on_mouseup(window_id win, const gui::event& e) {
    if (e.button == 0) {
        if (gui::editor_field_at(win, gui::editor_caret(win))) follow_field_at_caret(win);
        return std::nullopt;
    }
    if (e.button != 1) return std::nullopt;
    // Has to come before the popup: its hyperlink commands work on the field at the caret, which
    // should be the one that was clicked.
    move_caret_into_field({e.x, e.y}, win);
    // The event holds client coordinates of win, while the popup is placed in screen coordinates.
    const gui::screen_point at = gui::client_to_screen(win, {e.x, e.y});
    gui::track_popup_menu_aligned(win, hypertext_popup_rows, at.x, at.y, true);
    return 0;
}

// Makes win the active text window: open text boxes are closed, the other captions are turned off,
// and win's row moves to the end of wind_inst_, so the table's order is the order in which the
// windows last had the focus.
gui::result on_getfocus(window_id win) {
    if (!textbox_inst_.empty()) close_all();
    for (const text_window_row& r : wind_inst_) gui::set_caption_active(r.win, false);
    auto h = wind_inst_.find_first_if([win](const text_window_row& r) { return r.win == win; });
    // Taking the row out and appending it makes h useless afterwards, which is why row_of looks
    // the window up again below.
    if (h != wind_inst_.npos) wind_inst_.push_back(wind_inst_.take(h));
    focused_wind_.clear();
    // Provisional entry: it stays if win has no row, and is replaced below by one with the row's
    // own kind. Either way focused_wind_ ends up with exactly one row.
    focused_wind_.push_back({win, text_kind::object});
    const std::optional<text_window_row> row = row_of(win);
    if (!row) return std::nullopt;
    gui::set_caption_active(win, true);
    gui::show_editor_caret(win);
    focused_wind_.clear();
    focused_wind_.push_back({win, row->kind});
    return 0;
}

gui::result on_user(window_id win, const gui::event& e) {
    if (e.message == gui::editor_event::field_double_click) {
        follow_field_at_caret(win);
        return 0;
    }
    if (e.message == menu_about_to_open) {
        // Tooltips are suspended while the menu states are brought up to date and must be resumed
        // before returning. The text window's Edit menu comes after the general refresh, so its
        // states are the ones that remain.
        suspend_tooltips();
        refresh_menu_states();
        refresh_text_edit_menu(win);
        resume_tooltips();
        return 0;
    }
    // Other values of wparam are not answered here and fall through to the default handling.
    if (e.message == dialog_help && (e.wparam == find_dialog || e.wparam == replace_dialog)) {
        show_help(e.wparam == find_dialog ? help_topic::find : help_topic::replace);
        return 0;
    }
    return std::nullopt;
}

}  // namespace

// Answering 0 ends the event, while an empty result leaves it to the default handling. Key
// releases, mouse presses and destroy always give the empty result, so the work done for them here
// comes in addition to the editor's own. The function is entered again from run and on_menu while
// an outer event is still being handled.
gui::result tw_eh(window_id win, const gui::event& e) {
    using gui::event_kind;
    switch (e.kind) {
        case event_kind::create: gui::show_editor_status_strip(win, false); return 0;
        case event_kind::keydown: return on_keydown(win, e);
        case event_kind::character:
            if (e.key != 4) return std::nullopt;  // Ctrl+D
            return run(win, menu_tag::dock_undock);
        case event_kind::keyup: on_keyup(win, e); return std::nullopt;
        case event_kind::mousemove: return on_mousemove(win, e);
        case event_kind::mousedown:
            if (e.button == 0) show_caret_position(win);
            return std::nullopt;
        case event_kind::mouseup: return on_mouseup(win, e);
        case event_kind::getfocus: return on_getfocus(win);
        case event_kind::menu: return on_menu(win, e);
        case event_kind::user: return on_user(win, e);
        case event_kind::closerequest:
            // A true answer means the close request has been dealt with here; on false the default
            // handling of the request goes ahead.
            if (close_hypertext_window(win)) return 0;
            return std::nullopt;
        case event_kind::native:
            if (hypertext_native_message(win, e)) return 0;
            return std::nullopt;
        case event_kind::destroy:
            forget_hypertext_file_name(win);
            hypertext_window_destroyed(win);
            return std::nullopt;
        default: return std::nullopt;
    }
}

}  // namespace mdr
