// Services of the hypertext windows: closing one (its text back into its Object as one
// "Change Text" step, or a file saved after a question), the caret status, the Edit menu
// while a window has the focus, Send to, Print, Activate ID and the native messages.
#include "shell/help/help.h"
#include "shell/state/change_marks.h"
#include "textwin/hypertext_services.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "chrome/status_window.h"
#include "chrome/toolbar.h"
#include "controls/tooltips.h"
#include "document/action_codes.h"
#include "document/derived.h"
#include "document/entities.h"
#include "document/record_bits.h"
#include "document/records.h"
#include "editing/undo/undo.h"
#include "entities/object_services.h"
#include "files/desktop_copy.h"
#include "files/dictionaries.h"
#include "files/file_state.h"
#include "files/save_as.h"
#include "files/web_hooks.h"
#include "files/workflow.h"
#include "levels/level_services.h"
#include "platform/error.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/menus.h"
#include "platform/gui/message_box.h"
#include "platform/gui/text_editor.h"
#include "render/object_action_hooks.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/help/help_topics.h"
#include "shell/seams.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"
#include "shell/ui/error_reporter.h"
#include "shell/ui/window_placement.h"
#include "shell/util/file_utils.h"
#include "shell/util/strings.h"
#include "textwin/field_commands.h"
#include "textwin/hyperfields.h"
#include "textwin/hypertext_window.h"
#include "textwin/printing_hooks.h"
#include "textwin/text_window_animation.h"
#include "textwin/window_manager.h"
#include "textwin/window_menu.h"
#include "viewport/invalidation.h"
#include "viewport/slideshow_state.h"
#include "viewport/view_mapping.h"

namespace mdr {

ordered_table<replaced_text_row> has_replaced_some_text_;

namespace {

// Set by Activate ID when it found a target.
flag_table success_;


// User events the window takes (message, wparam).
constexpr int menu_opening_message = 4;
constexpr int dialog_help_message = 3;
constexpr int find_dialog_help = 4;
constexpr int replace_dialog_help = 5;

constexpr int maximized_state = 2;  // wparam of native_message::size

std::optional<text_window_row> registry_row(window_id win) {
    auto h = wind_inst_.find_first_if([win](const text_window_row& r) { return r.win == win; });
    if (h == wind_inst_.npos) return std::nullopt;
    return wind_inst_[h];
}

void remove_window_rows(window_id win) {
    wind_inst_.erase_if([win](const text_window_row& r) { return r.win == win; });
}

// The editor's own flag, or a Replace dialog opened in it: a Replace All leaves no trace the
// editor reports.
bool window_modified(window_id win) {
    return gui::editor_modified(win) || has_replaced_some_text_.find_first_if([win](const replaced_text_row& r) {
                                            return r.win == win;
                                        }) != has_replaced_some_text_.npos;
}

// The selection's text, or the whole text when nothing is selected.
std::string selected_or_whole_text(window_id win) {
    const gui::text_span s = gui::editor_selection(win);
    return s.start < s.end ? gui::editor_text_range(win, s.start, s.end) : gui::editor_text(win);
}

std::optional<window_id> frame_window() { return only_window(main_inst_); }

// The Object's point in the frame's client pixels.
std::optional<gui::point> object_point_in_frame(const object_row& o) {
    std::optional<gui::point> p = doc_to_pixel_point({o.x, o.y});
    const std::optional<window_id> view = only_window(view_inst_);
    if (!p || !view) return p;
    const gui::screen_rect outer = gui::outer_rect(*view);
    const gui::screen_rect k = gui::is_captioned(*view) ? gui::captioned_client_rect(outer) : outer;
    return gui::point{p->x + k.left, p->y + k.top};
}

// Case 4 of closing: the text goes into Object ref as one "Change Text" step. A step that
// would change neither the Contents nor the Geometry is not recorded, so an unchanged
// window adds nothing to the undo queue even while the document has unsaved changes.
void store_window_text(window_id win, std::uint16_t ref) {
    const std::optional<object_row> old = get_object(ref);
    if (!old || check_level_lock(old->level, false)) return;
    if (window_modified(win)) {
        note_text_change(win);
        set_menu_enabled(menu_tag::save, 1);
    }
    const std::string text = gui::editor_text(win);
    const std::uint32_t packed = pack_window_rect(win);
    object_row changed = *old;
    changed.geometry = select_rect_to_store(packed, old->geometry);
    if (old->action != action_code::join_hypertext) changed.contents = text;
    if (changed.contents != old->contents || changed.geometry != old->geometry) {
        clear_marks();
        mark_object(ref);
        undo_step step("Change Text");
        set_object(changed);
        step.close();
        clear_marks();
    }
    release_ltrb_suspend();
    remember_default_size(win, changed.contents);
    if (const std::optional<window_id> frame = frame_window()) {
        if (const std::optional<gui::point> p = object_point_in_frame(*old))
            animate_text_window(*p, get_text_window_rect(*frame, old->x, old->y, packed).rect, false);
    }
    recompute_if_number(text);
    if (old->style & object_style::drop_text) mark_view_changed();
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Caret and Edit menu

void show_caret_position(window_id win) {
    if (!gui::is_text_editor(win)) return;
    const gui::line_column lc = gui::editor_caret_line_column(win);
    show_status_text("Row=" + std::to_string(lc.line) + "  Col=" + std::to_string(lc.column) +
                     "  Pos=" + std::to_string(gui::editor_caret(win)));
}

void note_text_change(window_id win) {
    const std::optional<text_window_row> row = registry_row(win);
    if (row && row->ref != 0) mark_document_changed();
}

bool has_selection(window_id win) {
    const gui::text_span s = gui::editor_selection(win);
    return s.start < s.end;
}

bool clipboard_has_text() { return gui::clipboard_has_text(); }

void refresh_text_edit_menu(window_id win) {
    if (const std::optional<window_id> frame = frame_window())
        gui::set_menu_item_caption(*frame, menu_tag::undo, "Undo Text\tCtr+Z");
    set_menu_enabled(menu_tag::undo, gui::editor_can_undo(win) ? 1 : 0);
    set_menu_enabled(menu_tag::redo, gui::editor_can_redo(win) ? 1 : 0);
    set_menu_enabled(menu_tag::paste, clipboard_has_text() ? 1 : 0);
    set_menu_enabled(menu_tag::delete_marked, 1);
    const int selected = has_selection(win) ? 1 : 0;
    set_menu_enabled(menu_tag::cut, selected);
    set_menu_enabled(menu_tag::copy, selected);
    // A text file saves itself (an untitled one asks its name) whether or not the document
    // has changes, so Save and its key stay available for it.
    const std::optional<text_window_row> row = registry_row(win);
    if (row && row->ref == 0) set_menu_enabled(menu_tag::save, 1);
}

void insert_lines_at(window_id win, int position, const std::vector<std::string>& lines) {
    // New lines end as the text's first line does, as typed ones do, so that a text with
    // CR LF ends keeps them (Sort hands its lines over without their "\r").
    const std::string text = gui::editor_text(win);
    const std::size_t first_end = text.find('\n');
    const std::string ending = first_end != std::string::npos && first_end > 0 && text[first_end - 1] == '\r' ? "\r\n" : "\n";
    for (const std::string& line : lines) {
        const int before = gui::editor_length(win);
        if (!gui::editor_insert(win, position, line + ending)) return;
        position += gui::editor_length(win) - before;
    }
}

void recompute_if_number(const std::string& text) {
    std::string_view first(text);
    first = first.substr(0, first.find('\n'));
    if (first.ends_with('\r')) first.remove_suffix(1);
    if (parse_real(text) || text.starts_with('=') || parse_real(first)) mark_formulas_changed();
}

// ---------------------------------------------------------------- [SECTION] Closing

namespace {

// How the document comes back from its saved source text: reloaded as the current file, or
// opened again once the diagram's changes went to another file (which became current).
enum class source_reload { plain, after_save_as };

// Writing the Source Editor's text and reading the document back from it replaces the
// diagram, so its unsaved changes are offered a Save As first. None keeps everything as it
// is: Cancel, or a Save As that was cancelled or failed.
std::optional<source_reload> settle_diagram_changes(const text_window_row& editor) {
    if (document_modified() == 0) return source_reload::plain;
    const int answer = gui::message_box(
        "The diagram has changes that are not saved, and reading the document again from its source text drops "
        "them. Save the diagram under another name first?",
        "Source Editor", gui::box_icon::question, gui::box_buttons::yes_no_cancel, editor.win);
    if (answer == gui::box_answer::no) return source_reload::plain;
    if (answer != gui::box_answer::yes) return std::nullopt;
    // The save closes the text windows; this one, already closing, stays out of that.
    remove_window_rows(editor.win);
    remember_command(menu_tag::save_as);
    (void)save_document_as();
    if (document_modified() == 0) return source_reload::after_save_as;
    wind_inst_.push_back(editor);
    return std::nullopt;
}

// Reload's job: Close All, then the document read again from its file. A running slideshow
// refuses it, and Repeat gives Close All afterwards, as after the File menu's Reload.
void reload_from_file() {
    if (is_slideshow_running()) return;
    remember_command(menu_tag::close_all);
    close_all();
    if (const std::optional<current_file> current = current_file_name())
        open_document_file(get_opened_location(current->full_name));
}

}  // namespace

bool close_hypertext_window(window_id win) {
    focused_wind_.clear();
    const std::optional<text_window_row> row = registry_row(win);
    if (!row || !gui::is_text_editor(win)) return false;
    const bool modified = window_modified(win);
    if (row->ref == 0) {
        if (!modified) return false;
        const std::string title = gui::window_title(win);
        const std::string name = split_path_lower(title).name;
        const int answer = gui::message_box("Save textfile " + name + " ?", "File Changed", gui::box_icon::question,
                                            gui::box_buttons::yes_no_cancel, win);
        return save_text_file_on_close(answer, win, title);
    }
    if (!modified && document_modified() == 0) {
        const std::optional<object_row> o = get_object(row->ref);
        if (o) remember_default_size(win, o->contents);
        if (!o || o->geometry == 0 || o->geometry == pack_window_rect(win)) {
            release_ltrb_suspend();
            return false;
        }
    }
    if (row->kind == text_kind::object) store_window_text(win, row->ref);
    return false;
}

bool save_text_file_on_close(int answer, window_id win, const std::string& title) {
    if (answer == gui::box_answer::no) {
        remove_window_rows(win);
        return false;
    }
    if (answer != gui::box_answer::yes) return true;
    const std::optional<text_window_row> row = registry_row(win);
    const bool source = row && row->kind == text_kind::source;
    std::optional<source_reload> reload = source_reload::plain;
    if (source) reload = settle_diagram_changes(*row);
    if (!reload) return true;
    // A failed write keeps the window and its row: closing would lose the text.
    if (!write_window_text(win, title)) return true;
    remove_window_rows(win);
    if (!source) return false;
    clear_document_changed();
    if (reload == source_reload::plain)
        reload_from_file();
    else
        open_document_file(get_opened_location(title));
    return false;
}

void hypertext_window_destroyed(window_id win) {
    remove_window_rows(win);
    has_replaced_some_text_.erase_if([win](const replaced_text_row& r) { return r.win == win; });
    spell_dict_load(0);
    mark_toolbar_changed();
    // A field's tip would otherwise stay over the place where the window was.
    close_tooltip();
}

bool write_window_text(window_id win, const std::string& path) {
    // The Source Editor's text is the open document's file, read back once written; any other
    // window's text written there would be lost under the diagram.
    const std::optional<text_window_row> row = registry_row(win);
    const bool source = row && row->kind == text_kind::source;
    if (refuse_read_only_file(path) || (!source && refuse_open_document_target(path))) return false;
    try {
        write_text_file(path, gui::editor_text(win));
    } catch (const numbered_error& e) {
        report_error("Saving %s", path, e.number());
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- [SECTION] Events

bool hypertext_native_message(window_id win, const gui::event& e) {
    if (e.kind != gui::event_kind::native) return false;
    switch (e.message) {
        case gui::native_message::move_size_end:
            if (!handle_text_window_move(win)) {
                keep_window_inside_parent(win);
                gui::invalidate(win);
            }
            return true;
        case gui::native_message::mouse_wheel:
            if (!(e.lparam & gui::control_key)) return false;
            if (const std::optional<window_id> view = only_window(view_inst_))
                gui::send_event(*view, gui::native_event(gui::native_message::mouse_wheel, e.wparam, 0));
            return true;
        case gui::native_message::size:
            if (e.wparam == maximized_state) maximize_text_window(win);
            return false;
        default:
            return false;
    }
}

gui::result hypertext_user_event(window_id win, const gui::event& e) {
    if (e.kind != gui::event_kind::user) return std::nullopt;
    if (e.message == menu_opening_message) {
        suspend_tooltips();
        refresh_menu_states();
        refresh_text_edit_menu(win);
        resume_tooltips();
        return 0;
    }
    if (e.message == dialog_help_message && e.wparam == find_dialog_help) {
        show_help(help_topic::find);
        return 0;
    }
    if (e.message == dialog_help_message && e.wparam == replace_dialog_help) {
        show_help(help_topic::replace);
        return 0;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- [SECTION] Activate ID

int text_position_of_plain_offset(const std::string& text, const std::string& plain, std::size_t plain_offset) {
    const std::size_t at = plain == text ? std::min(plain_offset, text.size()) : plain_to_text_offset(text, plain_offset);
    return static_cast<int>(at) + 1;
}

void activate_id(window_id win, const std::string& text) {
    success_.clear();
    if (!text.empty()) {
        if (const object_row* o = find_object_by_id(text)) {
            success_.push_back({});
            // After the current event, outside the text window's handler.
            gui::post_call([ref = o->ref] {
                if (only_window(view_inst_)) object_action_descriptor(ref);
            });
            return;
        }
        for (const object_row& o : j_) {
            if (wind_inst_.find_first_if([&o](const text_window_row& r) { return r.ref == o.ref; }) != wind_inst_.npos)
                continue;
            const std::optional<std::string> plain = get_plain_text(o.ref);
            const std::size_t found = plain ? plain->find(text) : std::string::npos;
            if (found == std::string::npos) continue;
            success_.push_back({});
            const std::uint16_t ref = o.ref;
            const std::string plain_text = *plain;
            // The loop's row may move or go while the window opens: nothing of it is read after.
            open_hypertext_window(ref, "", text_kind::object, false);
            gui::process_pending_events();
            if (const auto opened = wind_inst_.find_first_if([ref](const text_window_row& r) { return r.ref == ref; });
                opened != wind_inst_.npos && gui::is_text_editor(wind_inst_[opened].win)) {
                const window_id w = wind_inst_[opened].win;
                gui::set_editor_caret(w, text_position_of_plain_offset(gui::editor_text(w), plain_text, found));
                gui::show_editor_caret(w);
            }
            break;
        }
    }
    if (!success_.empty()) {
        success_.clear();
        return;
    }
    seams::user_output.error_box(insert_argument("\"%s\" does not match any Object ID or contents", text), "Activate ID");
    if (gui::is_window(win)) edit_hyperlink(win);
}

// ---------------------------------------------------------------- [SECTION] Send to and Print

std::string desktop_text_file_name(const std::string& title) {
    std::string name = split_path_lower(title).name;
    while (name.ends_with(".txt")) name.resize(name.size() - 4);
    return name + ".txt";
}

void send_text_to_desktop(window_id win) {
    const std::string text = gui::editor_text(win);
    const std::optional<std::string> path = send_to_desktop(desktop_text_file_name(gui::window_title(win)));
    if (!path) return;
    try {
        write_text_file(*path, text);
    } catch (const numbered_error& e) {
        report_error("Saving %s", *path, e.number());
    }
}

void send_text_to_server(window_id win) {
    hooks::object_actions.run_object_action(action_code::send_to_server, 0, selected_or_whole_text(win));
}

void search_text_on_web(window_id win) { hooks::web.search_web(selected_or_whole_text(win)); }

void print_window_text(window_id win) { hooks::printing.print_text(hypertext_to_plain_text(gui::editor_text(win))); }

}  // namespace mdr
