// Favorite Files: the user's own named list of documents, kept in the setting "Favorite"
// and edited and used in a modeless dialog (add the current document, delete, rename by
// editing the label, sort by a column, open here or in a second program window).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/window_id.h"
#include "platform/tables/text_rows.h"

namespace mdr {

constexpr int favorite_files_dialog_id = 10023;

// The dialog's control ids.
namespace favorites_ctl {
constexpr int list_id = 10024;
constexpr int add_button = 10025;
constexpr int delete_button = 10026;
constexpr int rename_button = 10027;
constexpr int new_window_box = 10028;
}  // namespace favorites_ctl

struct favorite_row {
    std::string name;
    std::string location;
    MDR_ROW_FIELDS(name, location)
    friend bool operator==(const favorite_row&, const favorite_row&) = default;
};

// The stored form: one line f_("name","location") a favourite in list order, the strings
// escaped as in a document file; the empty text for no favourites.
std::string favorites_text(const std::vector<favorite_row>& rows);

// The favourites a stored text holds. Raises numbered_error (a row_error number) for a text
// that holds anything but such lines.
std::vector<favorite_row> read_favorites_text(std::string_view text);

// Opens the dialog with owner as parent, or brings the open one to the front. False, after
// "Loading %s", when the stored list does not read: the dialog is then not opened and the
// setting is left as it is.
bool open_favorite_files(window_id owner);

}  // namespace mdr
