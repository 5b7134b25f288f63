// The error reporter: a numbered error becomes an error box with the explanation that the
// program folder's error.txt gives for its number (file errors: the system's description).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

// One report as report_error takes it, kept to be shown later together with others.
struct error_report {
    std::string format;
    std::string argument;
    int number = 0;
    bool operator==(const error_report&) const = default;
};

// Shows the reports in one error box titled "Error", a line each in report_error's form
// (error.txt read once for all of them). A name too long to read is shortened in its middle,
// and a long list shows its first lines and how many more there are. Nothing for none.
void report_errors(std::span<const error_report> reports);

// While one of these lives, report_error keeps its reports instead of showing them (a box
// inside a paint would stop the paint half done); take_held_reports hands them out. Nests.
class reports_held {
public:
    reports_held();
    ~reports_held();
    reports_held(const reports_held&) = delete;
    reports_held& operator=(const reports_held&) = delete;
};

// True while a reports_held lives: a box shown now would stand inside a paint.
bool reports_are_held();

// The reports kept since the last call, in their order; the list is emptied.
std::vector<error_report> take_held_reports();

}  // namespace mdr
