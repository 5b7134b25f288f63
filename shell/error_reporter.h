// The error reporter: a numbered error becomes an error box with the explanation that the
// program folder's error.txt gives for its number (file errors: the system's description).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/tables/ordered_table.h"
#include "platform/tables/text_rows.h"

namespace mdr {

// A row of error.txt: err_(Number,"Text"); Text may hold "%s" for the report's argument.
struct err_row {
    std::int32_t number = 0;
    std::string text;
    MDR_ROW_FIELDS(number, text)
};
// Loaded for one report and emptied after it.
extern ordered_table<err_row> err_;

// text with argument in place of every "%s". Both are plain texts: nothing else in either
// is interpreted, so a "%" or "%n" from a data file or a file name is shown as it is.
std::string insert_argument(std::string_view text, std::string_view argument);

// Shows the error box titled "Error". Number 0: format with argument. Otherwise
// "<format with argument> ErrNo=<number> <explanation with argument>" when error.txt lists
// the number (or, for a file error 7000 + code, the system describes the code), else
// "<format with argument> ErrNo=<number>". An error.txt that exists but cannot be read is
// reported first with "Cannot load error.txt". Never fails.
void report_error(std::string_view format, std::string_view argument, int error_number);

// Makes the base's error_box and information_box hooks show message boxes (an error box
// without a title is titled "Error"). Called once at start-up.
void register_message_hooks();

}  // namespace mdr
