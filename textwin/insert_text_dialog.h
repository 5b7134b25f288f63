// The Insert Text dialog: a modeless palette of ready-made texts (operators, functions and
// snippets from insert.kba, the characters 32 to 255 of Windows-1252, the date, date and
// time, the document's name) inserted at the caret of the focused text window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gui/events.h"
#include "platform/gui/window_id.h"
#include "platform/tables/ordered_table.h"
#include "platform/tables/text_rows.h"

namespace mdr {

constexpr int insert_text_dialog_id = 10494;

// Categories of the entries, and the radio button of each (id = 10498 + category, Ansi's
// button being 10502).
namespace insert_category {
constexpr int oper = 1;
constexpr int func = 2;
constexpr int misc = 3;
constexpr int ansi = 4;
}  // namespace insert_category

// Controls of the dialog.
namespace insert_control {
constexpr int entries = 10495;
constexpr int open_paren = 10496;
constexpr int close_paren = 10497;
constexpr int insert = 10498;
constexpr int oper = 10499;
constexpr int func = 10500;
constexpr int misc = 10501;
constexpr int ansi = 10502;
constexpr int font_caption = 10503;
constexpr int char_map = 10504;
constexpr int copy = 10505;
}  // namespace insert_control

// An entry: a category and its text, shown whole; what it inserts is the part before the
// first blank. The rows exist while the dialog is open.
struct insert_entry_row {
    std::int32_t category = 0;
    std::string text;
    MDR_ROW_FIELDS(category, text)
};
extern ordered_table<insert_entry_row> e_;

// The category shown; one row, lasting until the program ends.
struct insert_type_row {
    std::int32_t category = insert_category::ansi;
};
extern ordered_table<insert_type_row> prev_insert_type_;

// Largest insert.kba read: a palette file, never near this.
constexpr std::size_t max_insert_file_size = std::size_t{1} << 20;

// Opens the dialog over owner; false, doing nothing, while it is open. A missing or faulty
// insert.kba is reported ("Loading %s" with its error) and the dialog opens with the Ansi
// entries alone.
bool open_insert_text_dialog(window_id owner);

gui::result dlg_insert_eh(window_id dlg, const gui::event& e);

// Adds the 224 generated entries "%c  (%)" of the codes 32 to 255.
void add_ansi_entries();

// The character of an Ansi code as UTF-8: Windows-1252's; "" for the five codes it leaves
// undefined and for codes outside 32..255.
std::string ansi_character(int code);

// Item with the entries "Date", "Date/Time" and "Filename" replaced by the date,
// the date and time, and the current document's full name ("" without one).
std::string expand_insert_text(std::string_view item);

// The text the selected entry inserts: a generated Ansi entry its character, any other
// entry its text up to the first blank, expanded; "" with no entry selected or no blank.
std::string selected_insert_text(window_id dlg);

// Starts a character map program of the desktop; the error box when none is installed.
void start_character_map();

}  // namespace mdr
