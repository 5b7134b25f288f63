// A list view's rows as text, for Copy in the list dialogs, and the comparison their
// column sorts use.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "controls/list_view.h"

namespace mdr {

// The first row_count rows (fewer when the list has fewer): cells joined by tabs, each row
// ending in "\n"; a column 10 pixels wide or narrower is left out, a blank cell is empty.
std::string list_view_text(window_id host, int row_count);

// Puts that text on the clipboard with "\r\n" line ends and says so in the status window
// and the ticker.
void copy_list_view_to_clipboard(window_id host, int row_count);

// The column description with its width replaced by the current width of column (1-based).
lv_column refresh_column_width(window_id host, int column, lv_column described);

// 1 when item id1 goes before id2 by the text of column (1 the label), case folded, the
// order reversed where bit column of mask is set; else 0. None when an item lacks that
// column.
std::optional<int> compare_list_view_rows(std::uint32_t mask, window_id host, std::int32_t id1, std::int32_t id2,
                                          int column);

}  // namespace mdr
