// The More Files dialog over the opened-files list, and what it shares with Favorite
// Files: the three columns and their widths, and opening a listed document here or in a
// second program window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "controls/list_view.h"
#include "platform/gui/window_id.h"

namespace mdr {

constexpr int more_files_dialog_id = 10653;

// The dialog's control ids.
namespace more_files_ctl {
constexpr int list_id = 10654;
constexpr int new_window_box = 10655;
}  // namespace more_files_ctl

// "Name", "Location" and "Exist" with the widths either list left when it last closed
// (the built-in widths until then, and again at every start).
std::vector<lv_column> file_list_columns();

// A click on the header of column (1-based): flips bit column of sortseq and sorts the list
// in host by that column's text, case folded, ascending while the bit is clear.
void sort_file_list(window_id host, int column, std::uint32_t& sortseq);

// Keeps the widths the list in host shows now for the next list of either dialog.
void save_column_widths(window_id host);

// Opens location in this window through the document workflow (new_window 0), or starts a
// second program window on it (new_window 1). False when nothing was opened: the user
// declined at a question, or the file could not be opened or the program not started.
bool open_listed_document(const std::string& location, int new_window);

// A second program window on a document: a web address is refused ("File cannot be on
// Web"), the name is resolved as a linked file, the stored frame rectangle moves 50 pixels
// right and down so that the new window does not cover this one, and the program starts
// with "--" and the resolved name as its arguments. False when it did not: after saying why,
// or silently when the stored "Window" list holds no frame rectangle.
bool open_second_program_window(const std::string& name);

// Opens the focused row of the list in host (its location the row's first of two sub-texts)
// as open_listed_document does, in a second window when check box new_window_id of the
// list's dialog is checked, and ends the dialog when it opened. Nothing without a focused row.
void open_focused_file(window_id host, int new_window_id);

// Runs the dialog with owner as parent; true when a document was opened from it.
bool open_more_files(window_id owner);

}  // namespace mdr
