// Save As HTML: the dialog that asks for the folder, the page's name and the picture, and the
// export that writes the page and its picture and opens the page.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gui/window_id.h"
#include "platform/tables/ordered_table.h"

namespace mdr {

constexpr int html_dialog_id = 10054;

namespace html_ctl {
constexpr int folder = 10056;
constexpr int name = 10061;
constexpr int picture_format = 10058;
constexpr int scale = 10066;
constexpr int shadow = 10059;
constexpr int add_filename_and_date = 10063;
constexpr int view_in_browser = 10062;
constexpr int help = 10064;
}  // namespace html_ctl

// The dialog's choices remembered while the program runs: one row, (0, 1, 100) at start.
struct html_default_row {
    std::int32_t picture_format = 0;  // 0 ".jpg", 1 ".gif"
    std::int32_t add_filename_and_date = 1;
    std::int32_t picture_scale = 100;  // percent, 5..400
    friend bool operator==(const html_default_row&, const html_default_row&) = default;
};
extern ordered_table<html_default_row> html_default_;

// Opens the Save As HTML dialog over owner for the page name the user chose; OK writes the
// page and its picture. Always true: a page script that cannot be read is reported and no
// dialog opens; write errors are reported by the export.
bool save_as_html(window_id owner, const std::string& name);

// Writes the page html_path and its picture picture_path (".jpg" or ".gif") at scale percent,
// then opens the page in the browser when asked. Every step runs even when one before failed;
// each failure is reported. True when the page was written.
bool write_html_page(const std::string& html_path, const std::string& picture_path, bool add_shadow,
                     bool add_filename_and_date, bool view_in_browser, int scale, const std::string& script);

// Forgets the remembered choices, as at start.
void reset_html_export();

}  // namespace mdr
