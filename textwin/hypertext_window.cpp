// Opening a hypertext window (an Object's Contents or a text file), bringing an Object's open
// window forward, inserting at the focused window's caret and the hooks these windows own.
// The handler and its commands are in hypertext_commands.cpp.
#include "textwin/hypertext_window.h"

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <optional>
#include <system_error>

#include "controls/cursor_hints.h"
#include "document/action_table.h"
#include "document/entities.h"
#include "document/hooks.h"
#include "document/record_bits.h"
#include "document/slot_fonts.h"
#include "files/backup.h"
#include "files/file_state.h"
#include "files/hooks.h"
#include "files/paths.h"
#include "levels/level_services.h"
#include "platform/gui/text_editor.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/seams.h"
#include "shell/ui/error_reporter.h"
#include "shell/ui/window_placement.h"
#include "textwin/hypertext_services.h"
#include "textwin/rich_window.h"
#include "textwin/text_window_animation.h"
#include "textwin/window_manager.h"
#include "viewport/view_mapping.h"

namespace mdr {

flag_table jump_lines_;

namespace {

// A file window's name, which is its title: saving writes to it, Save As changes it.
struct file_window_row {
    window_id win = no_window;
    std::string name;
};
// A row is added on opening, replaced by set_hypertext_file_name and dropped by
// forget_hypertext_file_name. hypertext_window_destroyed clears wind_inst_ but not this table, so
// a name stays until it is forgotten explicitly.
ordered_table<file_window_row> file_windows_;

const gui::screen_rect file_window_rect{50, 30, 600, 350};

gui::font_spec file_window_font() { return {.family = "Monospace", .points = 9, .fixed_pitch = true}; }

// Gives a new window the focus and its focus handling: the toolkit may move the focus
// without telling a window opened from a key command, which would leave the Edit menu's
// commands and its title with the diagram.
void take_focus(window_id win) {
    gui::set_focus(win);
    // When the first focus row already names win, its focus handling has run and a second event is
    // not sent.
    if (!focused_wind_.empty() && focused_wind_[focused_wind_.first()].win == win) return;
    gui::event e;
    e.kind = gui::event_kind::getfocus;
    gui::send_event(win, e);
}

// Loads the text before creating anything, so a file that cannot be read leaves no window and no
// row behind. The busy cursor is set first, so every way out has to reset it.
bool open_file_window(window_id frame, const std::string& file, int kind, bool read_only) {
    set_busy_cursor(1);
    const std::optional<std::string> text = load_text_window_file(file);
    if (!text) {
        set_busy_cursor(0);
        return false;
    }
    gui::editor_details d;
    d.parent = frame;
    d.rect = file_window_rect;
    d.title = file;
    d.font = file_window_font();
    d.read_only = read_only;
    d.text = *text;
    d.on_event = tw_eh;
    // Program text gets the plain, highlighted editor and never wraps; the other kinds take the
    // word wrap setting as the menu has it at the moment of opening.
    if (kind == text_kind::program) {
        d.variant = gui::editor_variant::plain;
        d.word_wrap = false;
    } else {
        d.word_wrap = is_menu_checked(menu_tag::editor_wordwrap);
    }
    const window_id win = gui::create_text_editor(d);
    if (kind == text_kind::program) gui::set_editor_highlighting(win, 0);
    file_windows_.push_back({win, file});
    // The 0 in place of an Object's ref is what makes closing ask to save a file, and keeps edits
    // here from marking the document modified. Both rows go in before take_focus, because the
    // focus event runs the window's handler, which can then find the window in the tables.
    wind_inst_.push_back({win, 0, kind});
    keep_window_inside_parent(win);
    set_busy_cursor(0);
    take_focus(win);
    return true;
}

void bring_forward(window_id win) {
    // A docked window has no caption (open_object_window takes it off), so there is nothing to
    // restore and it is only repainted.
    if (gui::is_captioned(win)) gui::restore_window(win);
    else gui::invalidate(win);
    gui::set_focus(win);
    gui::raise_window(win);
}

// Despite its name, file holds text to show in place of the Object's Contents, not a path; text
// passed this way makes the window read-only.
bool open_object_window(window_id frame, std::uint16_t ref, const std::string& file) {
    const std::optional<object_row> obj = get_object(ref);
    if (!obj) return false;
    set_busy_cursor(1);
    const bool passed_text = !file.empty();
    // A locked level counts as a locked document: the window cannot take an edit it would
    // drop at closing.
    const bool read_only = is_file_locked() || check_level_lock(obj->level, false) ||
                           (obj->style & object_style::read_only) != 0 || passed_text;
    const text_window_place place = get_text_window_rect(frame, obj->x, obj->y, obj->geometry);
    // If the point cannot be mapped to pixels, the document coordinates stand in for it; only the
    // start of the opening animation depends on this.
    const gui::point from = doc_to_pixel_point({obj->x, obj->y}).value_or(gui::point{obj->x, obj->y});
    animate_text_window(from, place.outer, true);
    gui::editor_details d;
    d.parent = frame;
    d.rect = place.outer;
    d.captioned = true;
    d.title = obj->id;
    d.font = slot_font_spec(text_window_font_slot);
    d.read_only = read_only;
    d.word_wrap = (obj->style & object_style::word_wrap) != 0;
    d.text = passed_text ? file : obj->contents.str();
    d.on_event = tw_eh;
    const window_id win = gui::create_text_editor(d);
    if (place.docked) gui::set_captioned(win, false);
    wind_inst_.push_back({win, ref, text_kind::object});
    set_busy_cursor(0);
    take_focus(win);
    return true;
}

}  // namespace

void open_source_editor() {
    if (const std::optional<current_file> cur = current_file_name())
        open_hypertext_window(0, cur->full_name, text_kind::source, false);
}

// read_only reaches file windows only: an Object's window works out its own from the file lock,
// the level lock and the Object's style.
bool open_hypertext_window(std::uint16_t ref, const std::string& file, int kind, bool read_only) {
    const std::optional<window_id> frame = only_window(main_inst_);
    if (!frame) return false;
    // Raising follows the row order, and the window opened or found below comes to the front after
    // it. With rows A, B, C and a request for A, all three are raised and then A again, which ends
    // on top.
    for (const text_window_row& r : wind_inst_) gui::raise_window(r.win);
    if (ref == 0) {
        switch (kind) {
            case text_kind::object: case text_kind::source: case text_kind::text_file: case text_kind::dictionary:
            case text_kind::program:
                return open_file_window(*frame, file, kind, read_only);
            default: return false;
        }
    }
    // The search goes by ref alone and comes before the kind test, so an Object with an open
    // window gets that one forward, and file and kind are ignored.
    if (const std::optional<window_id> open = bring_text_window_row_to_end(ref)) {
        bring_forward(*open);
        return true;
    }
    if (kind != text_kind::object) return false;
    return open_object_window(*frame, ref, file);
}

// Empty for a window without a row, as an Object's window is when opened.
std::string hypertext_file_name(window_id win) {
    auto h = file_windows_.find_first_if([win](const file_window_row& r) { return r.win == win; });
    return h == file_windows_.npos ? std::string() : file_windows_[h].name;
}

// Erasing first keeps one row per window. The title has to change along with the name, because
// close_hypertext_window takes the path it saves to from the title.
void set_hypertext_file_name(window_id win, const std::string& name) {
    file_windows_.erase_if([win](const file_window_row& r) { return r.win == win; });
    file_windows_.push_back({win, name});
    gui::set_window_title(win, name);
}

void forget_hypertext_file_name(window_id win) {
    file_windows_.erase_if([win](const file_window_row& r) { return r.win == win; });
}

// True means the change must not be made. The locks are tested again although open_object_window
// already looked at them, since its read-only state is fixed at opening and a lock may be set
// later.
bool refuse_text_change(window_id win) {
    if (gui::editor_read_only(win)) {
        // An empty insert is refused by a read-only editor with its own error, changing nothing.
        gui::editor_insert(win, gui::editor_caret(win), "");
        return true;
    }
    if (is_file_locked()) {
        seams::user_output.error_box("Cannot change because file is Locked", "Textwindow");
        return true;
    }
    // File windows have ref 0 and so skip the level test; an Object that no longer exists does not
    // refuse the change either.
    auto h = wind_inst_.find_first_if([win](const text_window_row& r) { return r.win == win && r.ref != 0; });
    if (h == wind_inst_.npos) return false;
    const std::optional<object_row> obj = get_object(wind_inst_[h].ref);
    return obj && check_level_lock(obj->level, true);
}

void insert_text_in_text_window(const std::string& text) {
    const focused_window_row f = focused_wind_.empty() ? focused_window_row{} : focused_wind_[focused_wind_.first()];
    const bool hypertext = f.kind == text_kind::object || f.kind == text_kind::source ||
                           f.kind == text_kind::text_file || f.kind == text_kind::dictionary ||
                           f.kind == text_kind::program;
    if (!hypertext || !gui::is_text_editor(f.win)) {
        seams::user_output.error_box("No Textwindow selected", "Insert");
        return;
    }
    // The refusal test has to precede the insert, so that a refused text neither reaches the
    // editor nor marks the document modified.
    if (refuse_text_change(f.win)) return;
    gui::editor_insert(f.win, gui::editor_caret(f.win), text);
    gui::set_focus(f.win);
    note_text_change(f.win);
}

int pass_menu_to_hypertext_window(window_id win, int tag) { return send_menu_to_text_window(win, tag); }

// Clears the file names, so it belongs before the first window opens: a later call would leave
// open file windows without theirs.
void register_hypertext_windows() {
    jump_lines_.clear();
    file_windows_.clear();
    hooks::files.open_hypertext_window = [](const std::string& file, int read_only) {
        open_hypertext_window(0, file, text_kind::text_file, read_only != 0);
    };
    // An Object whose action shows rich text reopens in a rich-text window.
    hooks::document.reopen_text_window = [](std::uint16_t ref) {
        // A ref without an Object takes the plain branch, where open_object_window finds nothing
        // and opens no window.
        const std::optional<object_row> o = get_object(ref);
        if (o && (o->action == action_code::open_rich_text || o->action == action_code::join_richtext))
            open_rich_text_window(ref, o->id, rich_open::normal, 0);
        else
            open_hypertext_window(ref, "", text_kind::object, false);
    };
}

}  // namespace mdr
