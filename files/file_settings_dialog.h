// The File Settings dialog: the eight file locations kept as settings, shown in a list
// with in-place Edit and Browse, and the document's "Search current path first". OK stores
// only the rows that changed.
#pragma once

#include <cstdint>
#include <string>

#include "controls/list_view.h"
#include "controls/list_view_events.h"
#include "platform/gui/events.h"
#include "platform/tables/ordered_table.h"

namespace mdr {

constexpr int file_settings_dialog_id = 10625;

namespace file_settings_ctl {
constexpr int browse = 10626;
constexpr int search_first = 10627;
constexpr int list_host = 10628;
constexpr int edit = 10629;
}  // namespace file_settings_ctl

// A location while the dialog is open; row is also the list item's id.
struct fileset_row {
    std::int32_t row = 0;
    std::string label;
    std::string mask;  // empty: the location is a folder
    std::string value;
};
namespace file_settings {

extern ordered_table<fileset_row> fileset_;

// The row Browse and Edit act on: 1 when the dialog opens, then the last row selected.
extern std::int32_t curr_lv_sel_;

// The list's two columns (0 "Location", 1 "File or Path"); a width the user set lasts until
// the program ends.
extern lv_column lv_column_[2];

}  // namespace file_settings

// Runs the dialog over window. True when OK stored the settings; false on Cancel.
bool open_file_settings(window_id window);

gui::result dlg_file_settings_eh(window_id dlg, const gui::event& e);
gui::result listview_eh(window_id host, const gui::event& e);
bool lv_cb(window_id host, const lv_event& e);

// True when text can be stored as a location; otherwise says why (naming the row's label)
// and answers false. Control characters or an over-long text are refused.
bool check_location_text(const std::string& label, const std::string& text);

}  // namespace mdr
