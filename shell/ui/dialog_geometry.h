// Small routines every dialog shares: control placement when a dialog is resized (in pixels
// and in scale units of baseY / 16), the resize mark and corner, a random list pick that
// never repeats the last one, list texts, and the case-blind comparison of list sorting.
// The rectangle arithmetic is pure; the routines taking a dialog apply it through the GUI
// layer.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/dialogs.h"
#include "platform/gui/window_id.h"
#include "shell/util/rect.h"

namespace mdr {

// ---------------------------------------------------------------- [SECTION] Pure geometry

// u scale units in pixels: u * base_y / 16 rounded to the nearest pixel, halves away from 0.
int scale_units(int units, int base_y);

// A control rectangle (dialog client pixels) after the dialog's outer size became w x h.
rect control_at_right_edge(const rect& control, int w, int margin_units, int base_y);
rect control_at_bottom_edge(const rect& control, int h, int margin_px);
// Right := max(80, w - right_units) unless right_units is 0; Bottom likewise with bottom_px.
rect stretched_control(const rect& control, int w, int h, int right_units, int bottom_px, int base_y);
// The resize mark, size kept, with Right = w - 4 - 4 s and Bottom = h - 4 - 23 s.
rect resize_mark_position(const rect& mark, int w, int h, int base_y);

// Distances from a client point to the client area's right and bottom edges when the point
// lies strictly inside the 11 x 11 corner square (both 1..11); none otherwise.
struct corner_offset {
    int dx = 0;
    int dy = 0;
};
std::optional<corner_offset> resize_corner_offset(int client_w, int client_h, int x, int y);

// ---------------------------------------------------------------- [SECTION] Lists and texts

// 0 for n below 2, leaving the last pick alone; else a uniform pick of 0..n-1 other than
// the last pick, which it becomes. One last pick for the whole program, 1 at start.
int random_index_no_repeat(int n);
void reset_last_random(int value = 1);

// 1 when lower(a) sorts before lower(b) byte by byte, else 0; the other way round when
// bit column of mask is set.
int compare_texts_ci(std::string_view a, std::string_view b, int column, int mask);

// A list-view cell as copied: none for a column 10 pixels wide or less, "" for blanks only.
std::optional<std::string> list_view_cell_text(std::string_view text, int column_width);

// Rows of cells to text: each row's kept cells joined with "\t", every row followed by
// "\n", then tail. widths gives each column's width (a missing width counts as wide).
std::string list_view_rows_text(const std::vector<std::vector<std::string>>& rows, const std::vector<int>& widths,
                                std::string_view tail);

// The items text gives after its first pos bytes: every line ended by "\n" (without it,
// carriage returns kept), then a non-empty rest.
std::vector<std::string> text_lines_from(std::string_view text, int pos);

// ---------------------------------------------------------------- [SECTION] Acting on dialogs

// Outer height or width of any window, top-left corner and the other side kept.
void set_window_height(window_id w, int height);
void set_window_width(window_id w, int width);

void fit_dialog_height_to_control(window_id dlg, int ctl, int margin_px);
void set_dialog_width_to_control(window_id dlg, int ctl, int units);
// The widths above count in sixteenths of the font height, the templates in quarters of a
// character width: template units converted, a form's edge lands where its template puts it.
int extension_units(int template_units);
void move_control_to_bottom_edge(window_id dlg, int ctl, int margin_px);
void stretch_control_to_dialog(window_id dlg, int ctl, int right_units, int bottom_px);

// The resize mark control of dialogs that have one.
constexpr int resize_mark_id = 10008;
void place_resize_mark(window_id dlg);

// The corner test for a mouse position in the window's client pixels.
std::optional<corner_offset> is_in_resize_corner(window_id w, int x, int y);

// Mode 0: 9-point fixed-pitch "Monospace"; mode 1: the document's text-window font (slot 3); other modes fail.
bool set_control_font(int mode, window_id dlg, int ctl);

// Selects one random item alone (never the last pick again while there are two or more).
void select_random_list_item(window_id dlg, int list_id);

// Sends update (empty rectangle) to every open modeless dialog, newest first.
void refresh_modeless_dialogs();

void add_text_lines_to_list_box(window_id dlg, int list_id, std::string_view text, int pos);

}  // namespace mdr

