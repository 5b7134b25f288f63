// The Window menu: opening the text windows of the current level or of the Objects the
// marked ones link to, Close All as the program's Esc chain, and arranging the text windows
// (Cascade, the two tiles, Original Position).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/gui/windows.h"
#include "platform/tables/ordered_table.h"
#include "shell/commands/command_row.h"

namespace mdr {

// The last arrangement chosen (Cascade, Horz Tile, Vert Tile or Original Position); Open All
// ends by running it. An empty table reads as Original Position.
struct last_openall_format_row {
    int tag = 0;
};
extern ordered_table<last_openall_format_row> last_openall_format_;
int last_openall_format();
void reset_window_menu();

// Most text windows Open All lets stand open at once.
constexpr int max_text_windows = 30;

// The Window menu's commands as rows of the frame's command table: Open All, Open Connected,
// Close All, Cascade, Horz Tile, Vert Tile and Original Position. Cascade and the tiles pass
// the command on when fewer than two text windows are open.
std::span<const command_row> window_command_rows();

// Close All, the program's Esc chain: the open text box closes, else a download stops, else
// the view returns from a visit, else the blank screen goes Back, else a slideshow ends;
// otherwise every text window closes and the marks go.
void close_all();

// Object ref's floating window, when it has one, shown neither minimised nor maximised.
void restore_object_text_window(std::uint16_t ref);

// The client rectangle (frame client pixels) of window i of n (from 0) for an arrangement:
// Cascade rounds each edge to the nearest pixel, halves away from zero; the tiles divide
// the view's height or width by integer division. An empty rectangle for any other tag.
gui::screen_rect arranged_window_rect(int tag, int i, int n, int view_height, int view_right, int panel_width,
                                      int top_offset);

// Closes every Object's text window in registry order; file windows stay open.
void close_object_text_windows();

// Runs the action of every Object of refs that is not 0, in list order.
void activate_objects(const std::vector<std::uint16_t>& refs);

// Makes file the current document unless it is already; false when it is not current
// afterwards (the open failed or was cancelled).
bool return_to_document(const std::string& file);

}  // namespace mdr
