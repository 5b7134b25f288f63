// The text windows' common manager: placement, stored rectangles, docking, closing them all,
// Ctrl+Tab, inserting at the caret and the "Text" settings.
#include "textwin/window_manager.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <vector>

#include "controls/status_items.h"
#include "document/derived.h"
#include "document/hooks.h"
#include "entities/object_services.h"
#include "files/paths.h"
#include "shell/commands/menu_tags.h"
#include "shell/hooks.h"
#include "shell/seams.h"
#include "shell/settings/settings.h"
#include "shell/ui/error_reporter.h"
#include "shell/ui/window_placement.h"
#include "shell/util/numeric.h"
#include "textwin/hypertext_window.h"
#include "textwin/rich_commands.h"
#include "textwin/rich_transfer.h"
#include "textwin/window_menu.h"
#include "viewport/hooks.h"
#include "viewport/setting_positions.h"
#include "viewport/view_mapping.h"

namespace mdr {

ordered_table<default_size_row> default_size_;
ordered_table<dock_height_row> dock_ht_;
ordered_table<dock_mode_row> dock_mode_;
flag_table suspend_ltrb_;

namespace {

constexpr int min_dock_height = 20;
constexpr int dock_drag_margin = 60;   // a floating window dropped this near the bottom docks
constexpr int undock_drag_top = 150;   // the docked window dragged above this undocks
constexpr int top_margin = 30;
constexpr int bottom_margin = 20;

template <typename Row>
Row single(const ordered_table<Row>& t) {
    return t.empty() ? Row{} : t[t.first()];
}
template <typename Row>
void set_single(ordered_table<Row>& t, Row row) {
    t.clear();
    t.push_back(row);
}

void set_suspend() {
    if (suspend_ltrb_.empty()) suspend_ltrb_.push_back({});
}

// 0 while the panel is closed.
int sequencer_width() { return hooks::shell.sequencer_panel_width(); }

// The first registry row of win that shows an Object.
std::optional<text_window_row> object_window_row(window_id win) {
    auto h = wind_inst_.find_first_if([win](const text_window_row& r) { return r.win == win && r.ref != 0; });
    if (h == wind_inst_.npos) return std::nullopt;
    return wind_inst_[h];
}

// How a text window is framed: a title bar and sizing border (floating), the sizing border
// alone (docked), or nothing.
enum class framing { captioned, bordered, none };

framing framing_of(window_id win) {
    if (gui::is_captioned(win)) return framing::captioned;
    return gui::has_sizing_border(win) ? framing::bordered : framing::none;
}

gui::screen_rect outer_of(const gui::screen_rect& client, framing f) {
    if (f == framing::none) return client;
    const gui::screen_rect probe{0, 0, 1000, 1000};
    const gui::screen_rect k =
        f == framing::captioned ? gui::captioned_client_rect(probe) : gui::bordered_client_rect(probe);
    return {client.left - k.left, client.top - k.top, client.right + (probe.right - k.right),
            client.bottom + (probe.bottom - k.bottom)};
}

// Win's client rectangle in its parent's client pixels.
gui::screen_rect client_in_parent(window_id win) {
    const gui::screen_rect o = gui::outer_rect(win);
    switch (framing_of(win)) {
        case framing::captioned: return gui::captioned_client_rect(o);
        case framing::bordered: return gui::bordered_client_rect(o);
        case framing::none: break;
    }
    return o;
}

void move_client(window_id win, const gui::screen_rect& client) {
    gui::move_window(win, outer_of(client, framing_of(win)));
}

// Closes the text windows through the Close All command with storing held, then opens ref's
// window again in the new mode.
void redock(std::uint16_t ref, int mode, bool focus_view) {
    set_suspend();
    close_all();
    suspend_ltrb_.clear();
    set_dock_mode(mode);
    if (focus_view) focus_view_window();
    object_action_descriptor(ref);
}

}  // namespace

void reset_window_manager() {
    set_single(default_size_, default_size_row{});
    set_single(dock_ht_, dock_height_row{});
    set_single(dock_mode_, dock_mode_row{});
    suspend_ltrb_.clear();
}

// ---------------------------------------------------------------- [SECTION] Placement

text_window_place get_text_window_rect(window_id owner, int x, int y, std::uint32_t stored) {
    const gui::screen_rect c = gui::client_rect(owner);
    const int s = sequencer_width();
    text_window_place place;
    if (get_dock_mode() == 1) {
        const int status = regi_get_int("Menu", menu_pref::status_bar) == 1 ? status_bar_height : 0;
        const int bottom = c.bottom - status - 3;
        place.docked = true;
        place.rect = {s + 1, bottom - dock_height(), c.right - 2, bottom};
        // A sizing border without a title: the user drags its top edge to size or undock it.
        place.outer = outer_of(place.rect, framing::bordered);
        return place;
    }
    gui::screen_rect o = unpack_rect(stored);
    gui::screen_rect k = gui::captioned_client_rect(o);
    if (stored == 0 || k.width() <= 0 || k.height() <= 0) {
        const gui::point p = doc_to_pixel_point({x, y}).value_or(gui::point{x, y});
        const default_size_row size = single(default_size_);
        o = {p.x - 100, p.y + 45, p.x - 100 + size.width, p.y + 45 + size.height};
        k = gui::captioned_client_rect(o);
    }
    // The room right of the Sequencer panel and between the top and bottom margins; a window
    // larger than it is cut to it so that no part is out of reach.
    const int w = std::max(1, std::min(k.width(), c.right - (s + 2)));
    const int h = std::max(1, std::min(k.height(), c.bottom - bottom_margin - top_margin));
    const int left = std::max(std::min(k.left, c.right - w), s + 2);
    const int top = std::max(std::min(k.top, c.bottom - h - bottom_margin), top_margin);
    place.rect = {left, top, left + w, top + h};
    place.outer = outer_of(place.rect, framing::captioned);
    return place;
}

std::uint32_t pack_rect(const gui::screen_rect& outer) {
    auto units = [](int v) { return static_cast<std::uint32_t>(std::min(std::max(v, 0) / rect_unit, max_rect_units)); };
    return (units(outer.left) << 24) | (units(outer.top) << 16) | (units(outer.right) << 8) | units(outer.bottom);
}

gui::screen_rect unpack_rect(std::uint32_t packed) {
    auto edge = [packed](int shift) { return static_cast<int>((packed >> shift) & 0xFFu) * rect_unit; };
    return {edge(24), edge(16), edge(8), edge(0)};
}

std::uint32_t pack_window_rect(window_id win) { return pack_rect(gui::outer_rect(win)); }

std::uint32_t select_rect_to_store(std::uint32_t new_rect, std::uint32_t old_rect) {
    return !suspend_ltrb_.empty() || get_dock_mode() == 1 ? old_rect : new_rect;
}

void remember_default_size(window_id win, const std::string& contents) {
    // Characters, not bytes: a UTF-8 character's continuation bytes do not count.
    const auto chars = std::count_if(contents.begin(), contents.end(),
                                     [](char b) { return (static_cast<unsigned char>(b) & 0xC0u) != 0x80u; });
    if (chars >= 3 || !gui::is_window(win)) return;
    const gui::screen_rect o = gui::outer_rect(win);
    set_single(default_size_, default_size_row{o.width(), o.height()});
}

void release_ltrb_suspend() {
    if (wind_inst_.size() <= 1) suspend_ltrb_.clear();
}

// ---------------------------------------------------------------- [SECTION] Docking

int get_dock_mode() { return single(dock_mode_).mode; }

void set_dock_mode(int mode) { set_single(dock_mode_, dock_mode_row{clamp_int(mode, 0, 1)}); }

void set_dock_height(int height) { set_single(dock_ht_, dock_height_row{std::max(height, min_dock_height)}); }

int dock_height() { return single(dock_ht_).height; }

void toggle_dock(window_id win) {
    const std::optional<text_window_row> row = object_window_row(win);
    if (!row || !suspend_ltrb_.empty()) return;
    redock(row->ref, get_dock_mode() == 0 ? 1 : 0, true);
}

bool handle_text_window_move(window_id win) {
    const std::optional<text_window_row> row = object_window_row(win);
    if (!row || !suspend_ltrb_.empty() || !gui::is_window(win)) return false;
    const int top = gui::outer_rect(win).top;
    const int mode = get_dock_mode();
    if (mode == 0 && top > gui::client_rect(gui::parent_window(win)).height() - dock_drag_margin) {
        redock(row->ref, 1, false);
        return true;
    }
    if (mode == 1 && top < undock_drag_top) {
        redock(row->ref, 0, false);
        return true;
    }
    if (mode == 1) {
        keep_window_inside_parent(win);
        set_dock_height(gui::client_rect(win).height());
        gui::invalidate(win);
        return true;
    }
    return false;
}

void move_docked_text_window(int left) {
    if (get_dock_mode() != 1) return;
    auto h = wind_inst_.find_first_if([](const text_window_row& r) { return r.ref != 0; });
    if (h == wind_inst_.npos || !gui::is_window(wind_inst_[h].win)) return;
    const window_id win = wind_inst_[h].win;
    const gui::screen_rect k = client_in_parent(win);
    move_client(win, {left + 2, k.top, std::max(k.right, left + 2), k.bottom});
}

// ---------------------------------------------------------------- [SECTION] Operations

void close_all_text_windows() {
    focused_wind_.clear();
    // A snapshot: a window's close handling may close others or change the registry.
    std::vector<window_id> windows;
    windows.reserve(wind_inst_.size());
    for (const text_window_row& r : wind_inst_) windows.push_back(r.win);
    close_text_windows(windows);
}

void close_text_windows(const std::vector<window_id>& windows) {
    gui::event request;
    request.kind = gui::event_kind::closerequest;
    for (window_id w : windows) {
        if (!gui::is_window(w)) continue;
        // A window that handles its close request stays open (a file's save question
        // answered Cancel, or a save that failed): destroying it would lose its text.
        if (gui::send_event(w, request)) continue;
        gui::destroy_window(w);
    }
    // A window gone without taking its row out leaves no row behind.
    wind_inst_.erase_if([](const text_window_row& r) { return !gui::is_window(r.win); });
}

void move_text_window_client(window_id win, const gui::screen_rect& client) { move_client(win, client); }

bool has_open_text_windows() { return !wind_inst_.empty(); }

bool is_empty_text(const std::string& text) { return text.empty() || is_empty_rich_text(text); }

void maximize_text_window(window_id win) {
    const std::optional<window_id> view = only_window(view_inst_);
    if (!view || !gui::is_window(win)) return;
    const gui::screen_rect k = gui::captioned_client_rect(gui::outer_rect(*view));
    move_client(win, {sequencer_width() + 1, k.top + 1, k.right - 1, k.bottom - 1});
}

void switch_to_next_text_window(window_id win) {
    const std::size_t n = wind_inst_.size();
    if (n <= 1) return;
    const window_id target = wind_inst_[wind_inst_.prev(wind_inst_.last())].win;
    auto h = wind_inst_.find_first_if([win](const text_window_row& r) { return r.win == win; });
    if (h != wind_inst_.npos) wind_inst_.push_front(wind_inst_.take(h));
    gui::set_focus(target);
    gui::raise_window(target);
}

void insert_into_focused_text_window(const std::string& text) {
    const focused_window_row f = focused_wind_.empty() ? focused_window_row{} : focused_wind_[focused_wind_.first()];
    switch (f.kind) {
        // Each insertion finds the focused window again for itself.
        case 1: case 2: case 3: case 5: case 6: insert_text_in_text_window(text); return;
        case 7: insert_text_in_rich_window(text); return;
        default: seams::user_output.error_box("No Textwindow selected", "Insert");
    }
}

std::optional<window_id> bring_text_window_row_to_end(std::uint16_t ref) {
    wind_inst_.erase_if([ref](const text_window_row& r) { return r.ref == ref && !gui::is_window(r.win); });
    auto h = wind_inst_.find_first_if([ref](const text_window_row& r) { return r.ref == ref; });
    if (h == wind_inst_.npos) return std::nullopt;
    const text_window_row row = wind_inst_.take(h);
    wind_inst_.push_back(row);
    return row.win;
}

int send_menu_to_text_window(window_id win, int tag) {
    gui::event e;
    e.kind = gui::event_kind::menu;
    e.tag = tag;
    const gui::result r = gui::send_event(win, e);
    return r ? static_cast<int>(*r) : 1;
}

std::optional<std::string> load_text_window_file(const std::string& file) {
    constexpr std::uintmax_t max_window_file_size = std::uintmax_t{64} << 20;
    constexpr int file_too_large = 7000 + EFBIG;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (!ec && size > max_window_file_size) {
        report_error("Loading %s", file, file_too_large);
        return std::nullopt;
    }
    return load_text_file(file);
}

// ---------------------------------------------------------------- [SECTION] Settings

int text_setting(int position) {
    // The highest choice of each position 1..10; 9 and 10 are carried unread.
    static constexpr std::array<int, 10> highest = {1, 1, 1, 4, 2, 8, 1, 1, 0x7FFFFFFF, 0x7FFFFFFF};
    if (position < 1 || position > 10) return 0;
    const int value = regi_get_int("Text", position);
    const int top = highest[static_cast<std::size_t>(position - 1)];
    if (position == 4 || position == 5) return value < 0 || value > top ? 0 : value;
    return clamp_int(value, 0, top);
}

void register_window_manager() {
    reset_window_manager();
    hooks::document.close_all_text_windows = close_all_text_windows;
    hooks::document.release_ltrb_suspend = release_ltrb_suspend;
    hooks::view.move_docked_text_window = move_docked_text_window;
}

}  // namespace mdr
