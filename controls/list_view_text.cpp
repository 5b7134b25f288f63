// A list view's rows as text, and the comparison of its column sorts.
#include "controls/list_view_text.h"

#include <algorithm>
#include <vector>

#include "controls/ticker_messages.h"
#include "shell/hooks.h"
#include "shell/seams.h"
#include "shell/ui/dialog_geometry.h"

namespace mdr {

namespace {

// Turns list view rows into text for the clipboard and compares two rows by one column for
// sorting. Copying gathers the column widths and the cells of the rows, has them joined into
// lines, then changes the line ends and reports success. Sorting reads the two cells through
// column_text and leaves their ordering to compare_texts_ci.
std::vector<std::string> cells_of(const lv_item& item) {
    std::vector<std::string> cells{item.text};
    cells.insert(cells.end(), item.sub_texts.begin(), item.sub_texts.end());
    return cells;
}

std::optional<std::string> column_text(window_id host, std::int32_t id, int column) {
    const lv_item item = lv_get_item(host, id);
    if (column == 1) return item.text;
    // Sub texts start at column 2, so column 3 reads sub_texts[1] and needs two of them. Testing
    // column < 2 first keeps the cast from turning a negative number into a huge index.
    if (column < 2 || static_cast<std::size_t>(column - 1) > item.sub_texts.size()) return std::nullopt;
    return item.sub_texts[static_cast<std::size_t>(column - 2)];
}

}  // namespace

std::string list_view_text(window_id host, int row_count) {
    const lv_info_row& info = lv_info_of(host);
    std::vector<int> widths;
    for (int col = 1; col <= info.column_count; ++col) widths.push_back(lv_get_column(host, col).width);
    std::vector<std::vector<std::string>> rows;
    // The smaller count bounds the row positions; a position without an id is skipped, not made up
    // for by a later row.
    const int n = std::min(row_count, lv_get_item_count(host));
    for (int row = 0; row < n; ++row)
        if (const std::optional<std::int32_t> id = lv_get_item_id(host, row)) rows.push_back(cells_of(lv_get_item(host, *id)));
    return list_view_rows_text(rows, widths, "");
}

void copy_list_view_to_clipboard(window_id host, int row_count) {
    std::string text;
    for (char c : list_view_text(host, row_count)) {
        // A '\r' goes in before each '\n', so "a\tb\n" is stored as "a\tb\r\n".
        if (c == '\n') text += '\r';
        text += c;
    }
    seams::user_output.put_clipboard_text(text);
    hooks::shell.show_status_text("Copy successful");
    post_ticker_message(-3, gui::black, "     Copy successful", 0);
}

lv_column refresh_column_width(window_id host, int column, lv_column described) {
    described.width = lv_get_column(host, column).width;
    return described;
}

std::optional<int> compare_list_view_rows(std::uint32_t mask, window_id host, std::int32_t id1, std::int32_t id2,
                                          int column) {
    const std::optional<std::string> a = column_text(host, id1, column);
    const std::optional<std::string> b = column_text(host, id2, column);
    if (!a || !b) return std::nullopt;
    return compare_texts_ci(*a, *b, column, static_cast<int>(mask));
}

}  // namespace mdr
