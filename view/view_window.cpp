// The view window's birth and place: create_view_window, the start-up steps of its
// e_create, the choice of the start-up document, and layout_view_window.
#include "view/view_window.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

#include <sys/stat.h>

#include "chrome/setting_positions.h"
#include "controls/tooltips.h"
#include "document/hooks.h"
#include "document/open_document.h"
#include "document/view_commands.h"
#include "editing/create/folder_import.h"
#include "editing/create/text_box.h"
#include "editing/drag/drag_drawing.h"
#include "editing/drag/drag_move.h"
#include "editing/drag/finish_drag.h"
#include "editing/drag/start_drag.h"
#include "editing/marking/hit_index.h"
#include "editing/marking/hit_test.h"
#include "editing/marking/mouse_over.h"
#include "files/backup.h"
#include "files/document_cipher.h"
#include "files/file_state.h"
#include "files/history.h"
#include "files/open_by_kind.h"
#include "files/paths.h"
#include "files/workflow.h"
#include "levels/sequencer_panel.h"
#include "platform/error.h"
#include "platform/gui/draw.h"
#include "platform/gui/full_screen.h"
#include "platform/gui/windows.h"
#include "shell/commands/command_bus.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/settings/settings.h"
#include "shell/state/change_marks.h"
#include "shell/state/state_tables.h"
#include "shell/ui/error_reporter.h"
#include "shell/ui/window_services.h"
#include "shell/util/file_utils.h"
#include "shell/util/strings.h"
#include "view/painter.h"
#include "view/setting_positions.h"
#include "view/status_line.h"
#include "view/view_events.h"
#include "view/view_keys.h"
#include "viewport/drag_state.h"
#include "viewport/invalidation.h"
#include "viewport/setting_positions.h"
#include "viewport/slideshow_state.h"
#include "viewport/view_layout.h"
#include "viewport/view_state.h"

namespace mdr {

namespace {

constexpr gui::screen_rect initial_view_rect{100, 10, 440, 170};

// The command line still to be opened: only the first view of a run opens it.
std::string& pending_command_line() {
    static std::string text;
    return text;
}

// A new document's full name, as File > New makes it: the document store builds the
// template for that name, and Save asks for a real one.
std::string untitled_name() { return new_document_name(""); }

bool contains_ignoring_case(std::string_view text, std::string_view part) {
    return ascii_lower(text).find(ascii_lower(part)) != std::string::npos;
}

// The command line's name: leading blanks skipped, every leading and trailing double quote
// removed.
std::string command_line_path(const std::string& command_line) {
    std::size_t first = command_line.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    std::string_view path(command_line);
    path.remove_prefix(first);
    while (!path.empty() && path.front() == '"') path.remove_prefix(1);
    while (!path.empty() && path.back() == '"') path.remove_suffix(1);
    return std::string(path);
}

// True when a file or folder of that name exists; a name that exists nowhere is reported
// here, any other failure of the test by require_existing_file.
bool command_line_target_exists(const std::string& path) {
    if (require_existing_file(path)) return true;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR))
        report_error("Cannot find file %s", path, file_error_base + errno);
    return false;
}

}  // namespace

std::string start_document_name(const std::string& command_line) {
    std::string path = command_line_path(command_line);
    // A name given on the command line is read against the directory the program was
    // started in; once open, relative names are read against the document's own folder.
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(path, ec);
    return ec ? path : full.lexically_normal().string();
}

namespace {

std::optional<start_document> command_line_document(const std::string& command_line) {
    if (command_line.find_first_not_of(" \t") == std::string::npos) return std::nullopt;
    if (!command_line_target_exists(command_line_path(command_line))) return std::nullopt;
    const std::string path = start_document_name(command_line);
    bool folder = is_folder(path);
    // The file becomes current only once it has loaded (switch_to_document): a file that
    // fails to load must never be the name the next Save writes to.
    if (!folder && contains_ignoring_case(path, ".mdr")) return start_document{path, ""};
    if (folder) return start_document{untitled_name(), path};
    return std::nullopt;
}

// Opens the start-up document and imports its folder; false when either failed (each
// reports its own failure).
bool open_start_document(const start_document& start) {
    try {
        if (!switch_to_document(start.name)) return false;
        // An existing start-up file joins the opened files, so that Back (Close All after
        // Blank Screen, say) can return to it.
        if (!currentmdr_.empty()) {
            const current_file_row current = currentmdr_[currentmdr_.first()];
            if (is_existing_file(current.name)) record_opened_file(current.seq, file_key(current.name), current.name);
        }
        return import_start_folder(start.folder);
    } catch (const numbered_error& e) {
        report_error("Loading %s", start.name, e.number());
        return false;
    }
}

gui::result on_create(window_id w) {
    // Dropped files and the raw messages come from the GUI layer to every window.
    view_inst_.push_back({w});
    if (regi_get_int("Menu", menu_pref::scroll_bars) == 1) init_view_scrollbars(w);
    open_toolbox_at_start(regi_get_int("Menu", menu_pref::toolbox_open) * regi_get_int("Menu", menu_pref::save_toolbox));

    std::string command_line = std::exchange(pending_command_line(), std::string());
    if (!suspend_consult_.empty()) {
        // Re-created for the document already loaded: it keeps that document and, unlike
        // a first view, starts blinking at once.
        suspend_consult_.clear();
    } else {
        start_document start = choose_start_document(regi_get_int("File", file_pref::start_document), command_line);
        if (is_enciphered_document_name(start.name)) {
            // Its password dialog needs the frame on screen: a new document opens first, then
            // the file opens as File > Open opens it.
            gui::post_call([name = start.name] { open_file_by_extension(name, ".mdr", 0); });
            start = {untitled_name(), ""};
        }
        if (!open_start_document(start)) {
            // A named document that did not load (reported) leaves a new document open, so
            // that the user works on, and saves, under another name; the file is left alone.
            if (start.name == untitled_name() || !open_start_document({untitled_name(), ""})) return std::nullopt;
        }
    }
    gui::start_timer(w, view_blink_timer, view_start_timer_ms);
    return std::nullopt;
}

// Only the area to paint is drawn (all of the view without one); figures wholly outside it
// cost next to nothing.
void paint_view_area(window_id w, const std::optional<gui::draw_context::device_area>& a) {
    gui::draw_context dc = gui::draw_context::for_window(w);
    if (a) dc.set_device_clip(a->left, a->top, a->right, a->bottom);
    paint_diagram(1, dc, 0, 0.0, 0.0);
}

gui::result on_update(window_id w, const gui::event& e) {
    // The drag figures and the hover mark come off first and go back after: the paint may
    // cover only part of them, and an inverted figure drawn again over fresh pixels would
    // leave a trace.
    erase_drag_feedback();
    const std::optional<mouse_over_row> hover_mark = take_mouse_over_off();
    const gui::screen_rect client = gui::client_rect(w);
    const bool part = e.right > e.left && e.bottom > e.top;
    const gui::draw_context::device_area painted =
        part ? gui::draw_context::device_area{e.left, e.top, e.right, e.bottom}
             : gui::draw_context::device_area{0, 0, client.right, client.bottom};
    paint_view_area(w, part ? std::optional(painted) : std::nullopt);
    // A Link whose end moved, or an Object whose ID changed, is finished at once where it now
    // reaches beyond the area asked for, which held only what the change could know: where
    // it was.
    const gui::draw_context::device_area more = redrawn_beyond(painted, {0, 0, client.right, client.bottom});
    if (!more.empty()) paint_view_area(w, more);
    show_drag_feedback();
    if (hover_mark) put_mouse_over_back(*hover_mark);
    // Built soon after, so that the first hover finds the hit test's lists ready without
    // holding back the painted view (a 60,000-Object document's start waits on no index).
    gui::start_timer(w, view_hit_index_timer, view_hit_index_delay_ms);
    // A text window the user was typing in keeps the keyboard while the view repaints.
    if (!focused_wind_.empty()) {
        const window_id text = focused_wind_[focused_wind_.first()].win;
        if (std::any_of(wind_inst_.begin(), wind_inst_.end(), [&](const text_window_row& t) { return t.win == text; }))
            set_focus_quietly(text);
    }
    return 0;
}

std::optional<view_point> view_client_size() {
    std::optional<window_id> view = only_window(view_inst_);
    if (!view) return std::nullopt;
    gui::screen_rect c = gui::client_rect(*view);
    return view_point{c.width(), c.height()};
}

}  // namespace

start_document choose_start_document(int start_choice, const std::string& command_line) {
    if (std::optional<start_document> named = command_line_document(command_line)) return *named;
    if (start_choice == 0) return {regi_get_str("HomeFile"), ""};
    if (start_choice == 2) {
        std::optional<current_file> last = current_file_name();
        if (last && is_existing_file(last->full_name)) return {last->full_name, ""};
    }
    return {untitled_name(), ""};
}

void open_toolbox_at_start(int flag) {
    if (flag == 1) give_command(menu_tag::toolbox);
}

window_id create_view_window(window_id parent) {
    gui::window_spec desc;
    desc.kind = gui::window_kind::child;
    desc.parent = parent;
    desc.title = "View";
    desc.rect = initial_view_rect;
    // The layer's child windows have neither border nor scroll bars of their own. A slideshow
    // fills the frame's screen with the view alone, and the view stays the frame's child so
    // that the show's keys reach the frame's accelerators.
    const bool show = is_slideshow_running();
    gui::set_full_screen(parent, show);
    if (show) desc.rect = gui::client_rect(parent);
    desc.on_event = win_view_eh;
    desc.scroll_bars = !show && regi_get_int("Menu", menu_pref::scroll_bars) == 1;
    window_id w = gui::create_window(desc);
    if (!gui::is_window(w)) return no_window;
    if (show) {
        gui::raise_window(w);
        gui::set_focus(w);
    }
    return w;
}

namespace {

// The press, move or release point as the drag machine takes it; none when the view cannot
// convert the point.
std::optional<mouse_input> classify_mouse(const gui::event& e) {
    const gui::point device{e.x, e.y};
    const std::optional<gui::point> doc = view_device_to_document(device);
    if (!doc) return std::nullopt;
    const hover_result h = classify_point(doc->x, doc->y, get_view_state().level, device);
    return mouse_input{h.code, e.key_state, e.button, h.ref, h.aux, doc->x, doc->y};
}

gui::result on_mouse_move(window_id w, const gui::event& e) {
    // A click that was to be ignored counts again once the mouse moves in the view.
    block_new_obj_.clear();
    note_view_pointer(e.x, e.y);
    const std::optional<mouse_input> m = classify_mouse(e);
    if (!m) return 0;
    update_mouse_over(m->hover, m->ref, m->aux);
    if (!drag_move(m->hover, m->keys, m->aux, m->x, m->y)) return 0;
    show_object_tooltip(m->hover, w, m->ref);
    show_coordinates(regi_get_int("Menu", menu_pref::status_line_shows), get_view_state().level, m->x, m->y);
    return 0;
}

gui::result on_lose_focus() {
    suspend_tooltips();
    clear_mouse_over();
    return 0;
}

gui::result on_mouse_down(window_id w, const gui::event& e) {
    if (e.button == mouse_button::left) {
        lbuttondown_.clear();
        lbuttondown_.push_back({});
        suspend_repeat();
    }
    gui::capture_mouse(w);
    // The first press after a popup menu only ends the popup state.
    if (!popup_menu_inst_.empty()) {
        popup_menu_inst_.erase(popup_menu_inst_.first());
        resume_tooltips();
        return 0;
    }
    if (!block_new_obj_.empty()) {
        block_new_obj_.erase(block_new_obj_.first());
        resume_tooltips();
        return 0;
    }
    // While the in-place text box is open a press only commits it.
    if (!textbox_inst_.empty()) {
        gui::release_mouse();
        gui::event commit;
        commit.kind = gui::event_kind::user;
        commit.message = textbox_event::commit;
        gui::send_event(textbox_inst_[textbox_inst_.first()].win, commit);
        return 0;
    }
    close_tooltip();
    resume_tooltips();
    if (const std::optional<mouse_input> m = classify_mouse(e)) {
        begin_drag_drawing();
        start_drag(*m);
        show_drag_feedback();
        end_drag_drawing();
    }
    // The drag machine captures again where a pick or a drag needs the mouse.
    if (current_drag() == nullptr && create_obj_later_.empty() && same_as_.empty()) gui::release_mouse();
    return 0;
}

gui::result on_mouse_up(const gui::event& e) {
    close_tooltip();
    // Feedback still on screen goes before anything changes under it.
    erase_drag_feedback();
    if (create_obj_later_.empty() && same_as_.empty()) gui::release_mouse();
    if (const std::optional<mouse_input> m = classify_mouse(e)) {
        finish_drag(*m);
    } else {
        // A release the view cannot place still ends the press.
        lbuttondown_.clear();
        end_drag();
    }
    raise_floating_windows();
    mark_toolbar_changed();
    auto_backup_if_due();
    resume_repeat();
    return 0;
}

gui::result on_native(window_id w, const gui::event& e) {
    if (e.message == gui::native_message::mouse_wheel) return view_wheel(e);
    if (e.message == gui::native_message::dropped_files) view_drop_files(w, e);
    return std::nullopt;
}

gui::result view_timer_tick(window_id w, const gui::event& e) {
    if (e.timer_id == view_blink_timer) return view_blink_tick(w, e);
    if (e.timer_id != view_hit_index_timer) return std::nullopt;
    gui::stop_timer(w, view_hit_index_timer);
    refresh_hit_index();
    return 0;
}

}  // namespace

gui::result win_view_eh(window_id w, const gui::event& e) {
    switch (e.kind) {
        case gui::event_kind::create: return on_create(w);
        case gui::event_kind::update: return on_update(w, e);
        case gui::event_kind::scroll: return view_scroll(e);
        case gui::event_kind::native: return on_native(w, e);
        case gui::event_kind::timer: return view_timer_tick(w, e);
        case gui::event_kind::keydown: return view_keydown(w, e);
        case gui::event_kind::keyup: return view_keyup(w, e);
        case gui::event_kind::mousedown: return on_mouse_down(w, e);
        // A quick second click is a press like the first: polygon vertices come fast.
        case gui::event_kind::mousedbl: return on_mouse_down(w, e);
        case gui::event_kind::mouseup: return on_mouse_up(e);
        case gui::event_kind::mousemove: return on_mouse_move(w, e);
        case gui::event_kind::losefocus: return on_lose_focus();
        case gui::event_kind::size: gui::invalidate(w); return 0;
        default: return std::nullopt;
    }
}

void register_view_window(const std::string& command_line) {
    pending_command_line() = command_line;
    hooks::document.view_client_size = view_client_size;
    hooks::document.view_cursor_position = []() -> std::optional<view_point> {
        const std::optional<window_id> view = only_window(view_inst_);
        if (!view) return std::nullopt;
        const gui::screen_point at = gui::cursor_position_in(*view);
        return view_point{at.x, at.y};
    };
}

}  // namespace mdr
