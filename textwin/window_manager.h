// The manager the text windows share: where a new one goes, the rectangle an Object keeps for
// its window, docking and undocking, closing them all, Ctrl+Tab, inserting at the focused
// window's caret and the "Text" settings. The registry itself is wind_inst_ / focused_wind_.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/gui/windows.h"
#include "platform/tables/ordered_table.h"
#include "shell/state/state_tables.h"

namespace mdr {

// ---------------------------------------------------------------- [SECTION] Tables

// Each holds one row; an empty table reads as its initial value.
struct default_size_row {
    std::int32_t width = 300;
    std::int32_t height = 180;
};
struct dock_height_row {
    std::int32_t height = 50;
};
struct dock_mode_row {
    std::int32_t mode = 0;  // 0 floating, 1 docked
};
extern ordered_table<default_size_row> default_size_;  // outer size of a new window without a stored rectangle
extern ordered_table<dock_height_row> dock_ht_;        // client height of the docked window
extern ordered_table<dock_mode_row> dock_mode_;
// Present while arranged or temporary positions must not be stored (docking, Cascade, Tile).
extern flag_table suspend_ltrb_;

// The tables back to their initial values (start of the program, tests).
void reset_window_manager();

// ---------------------------------------------------------------- [SECTION] Placement

// Packed rectangles hold each edge in units of 8 pixels, one byte each.
constexpr int rect_unit = 8;
constexpr int max_rect_units = 255;

struct text_window_place {
    bool docked = false;     // a sizing border without title bar; else captioned (title, boxes, border)
    gui::screen_rect rect;   // client rectangle in the frame's client pixels
    gui::screen_rect outer;  // the same window's outer rectangle
};

// Where a new text window goes: the dock strip while docked, else the Object's stored
// rectangle (stored != 0) or a default-sized one below the Object at document point (x, y),
// kept right of the Sequencer panel, below 30 and inside the frame (a window larger than the
// room is cut to it). A stored rectangle with no width or height counts as none.
text_window_place get_text_window_rect(window_id owner, int x, int y, std::uint32_t stored);

// An outer rectangle in the stored form: negative edges 0, edges past 2040 pixels 255 units.
std::uint32_t pack_rect(const gui::screen_rect& outer);
gui::screen_rect unpack_rect(std::uint32_t packed);
// Win's outer rectangle in its parent's client pixels, packed.
std::uint32_t pack_window_rect(window_id win);
// What a closing hypertext window writes into its Object: old while storing is held or the
// windows are docked, else new_rect.
std::uint32_t select_rect_to_store(std::uint32_t new_rect, std::uint32_t old_rect);
// A window closed on a near-empty text (fewer than 3 characters) teaches the default size.
void remember_default_size(window_id win, const std::string& contents);
// Ends the hold on storing once at most one text window is left.
void release_ltrb_suspend();

// ---------------------------------------------------------------- [SECTION] Docking

int get_dock_mode();
void set_dock_mode(int mode);  // limited to 0..1
void set_dock_height(int height);  // at least 20
int dock_height();

// Dock/Undock (Ctrl+D): closes the text windows and opens win's Object again on the other
// side. Nothing for a file window, an unregistered one or while storing is held.
void toggle_dock(window_id win);
// The end of the user's move or resize of win: true when it docked, undocked or settled the
// docked window; false leaves the window's own handling to run.
bool handle_text_window_move(window_id win);
// The docked window's left edge follows the Sequencer panel (left: its margin's width).
void move_docked_text_window(int left);

// ---------------------------------------------------------------- [SECTION] Operations

// Sends every window registered at the start a close request and destroys it unless its
// handler kept it open; windows that are gone by their turn are skipped. O(number of windows).
void close_all_text_windows();
// Sends each of windows that still exists a close request and destroys it, then drops the
// rows of windows gone. O(number of windows).
void close_text_windows(const std::vector<window_id>& windows);
bool has_open_text_windows();
// The empty string, or the empty rich-text document.
bool is_empty_text(const std::string& text);
// A maximised text window covers the diagram area, leaving the bars and the Sequencer panel.
void maximize_text_window(window_id win);
// Ctrl+Tab: focuses the second-last registered window and moves win's row to the front.
void switch_to_next_text_window(window_id win);
// Moves win so that its client rectangle (frame client pixels) is client.
void move_text_window_client(window_id win, const gui::screen_rect& client);
// Text at the caret of the focused text window; says "No Textwindow selected" when none is.
void insert_into_focused_text_window(const std::string& text);
// The live window of Object ref, its wind_inst_ row moved to the end; rows of windows that
// are gone are dropped on the way.
std::optional<window_id> bring_text_window_row_to_end(std::uint16_t ref);
// What win's handler answers for the menu command tag: 0 carried out, 1 otherwise (also when
// the handler declines it).
int send_menu_to_text_window(window_id win, int tag);
// The text of a text window's file; none after "Loading %s". A file over 64 MB is refused
// before it is read: an editor would hold it several times over.
std::optional<std::string> load_text_window_file(const std::string& file);

// ---------------------------------------------------------------- [SECTION] Settings

// "Text" position 1..10 within its choices: a value outside them reads as 0 for the cloze
// settings (4, 5) and is limited to the choices for the others.
int text_setting(int position);

// Answers the hooks of the lower layers that this manager owns.
void register_window_manager();

}  // namespace mdr
