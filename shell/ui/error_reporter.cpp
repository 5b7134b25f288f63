// The error reporter and the message-box hooks of the base.
#include "shell/ui/error_reporter.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>

#include "document/hooks.h"
#include "document/pictures.h"
#include "platform/error.h"
#include "platform/gui/message_box.h"
#include "platform/gui/windows.h"
#include "shell/hooks.h"
#include "shell/seams.h"
#include "shell/ui/dialog_common.h"

namespace mdr {

ordered_table<err_row> err_;

namespace {

// Empties err_ whichever way the report ends.
struct err_rows_cleared {
    ~err_rows_cleared() { err_.clear(); }
};

// The explanation of number: its error.txt row, else the system's description of a file
// error; none when neither knows it.
std::optional<std::string> explanation(int number) {
    for (const err_row& r : err_)
        if (r.number == number) return r.text;
    // errno values are small positive numbers (below 200 on Linux); anything else, such as
    // the 10000 + n of the Open File errors, is no file error.
    if (number > file_error_base && number < file_error_base + 200) return std::string(std::strerror(number - file_error_base));
    return std::nullopt;
}

}  // namespace

std::string insert_argument(std::string_view text, std::string_view argument) {
    std::string out;
    out.reserve(text.size() + argument.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, 2, "%s") == 0) {
            out.append(argument);
            i += 2;
        } else {
            out.push_back(text[i++]);
        }
    }
    return out;
}

namespace {

int hold_depth = 0;
std::vector<error_report> held;

// Fills err_ from error.txt; one that exists but cannot be read is said first.
void load_error_texts() {
    err_.clear();
    const std::string path = hooks::document.program_folder_file("error.txt");
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    try {
        text_table_of<ordered_table<err_row>> table("err_", err_);
        text_table* tables[] = {&table};
        read_table_file(path, tables);
    } catch (const std::exception&) {
        err_.clear();
        seams::user_output.error_box("Cannot load error.txt", "Error");
    }
}

// One report's text, with the explanation err_ holds for its number.
std::string report_text(std::string_view format, std::string_view argument, int number) {
    std::string text = insert_argument(format, argument);
    if (number == 0) return text;
    text += " ErrNo=" + std::to_string(number);
    if (auto why = explanation(number)) text += " " + insert_argument(*why, argument);
    return text;
}

// A list box shows at most this many reports, and names at most this many bytes.
constexpr std::size_t most_reports_listed = 10;
constexpr std::size_t longest_name_listed = 200;

// The first and last bytes of a name too long to read, cut between characters.
std::string shortened(std::string_view name) {
    if (name.size() <= longest_name_listed) return std::string(name);
    auto is_continuation = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
    std::size_t head = longest_name_listed / 2;
    while (head > 0 && is_continuation(name[head])) --head;
    std::size_t tail = name.size() - longest_name_listed / 2;
    while (tail < name.size() && is_continuation(name[tail])) ++tail;
    return std::string(name.substr(0, head)) + "..." + std::string(name.substr(tail));
}

}  // namespace

void report_error(std::string_view format, std::string_view argument, int error_number) {
    if (hold_depth > 0) {
        held.push_back({std::string(format), std::string(argument), error_number});
        return;
    }
    hooks::shell.close_tooltip();
    if (error_number == 0) {
        seams::user_output.error_box(insert_argument(format, argument), "Error");
        return;
    }
    err_rows_cleared clear_after;
    load_error_texts();
    gui::process_paint_events();
    seams::user_output.error_box(report_text(format, argument, error_number), "Error");
}

void report_errors(std::span<const error_report> reports) {
    if (reports.empty()) return;
    if (hold_depth > 0) {
        held.insert(held.end(), reports.begin(), reports.end());
        return;
    }
    hooks::shell.close_tooltip();
    err_rows_cleared clear_after;
    if (std::any_of(reports.begin(), reports.end(), [](const error_report& r) { return r.number != 0; }))
        load_error_texts();
    gui::process_paint_events();
    const std::size_t listed = std::min(reports.size(), most_reports_listed);
    std::string text;
    for (std::size_t i = 0; i < listed; ++i) {
        if (i > 0) text += '\n';
        text += report_text(reports[i].format, shortened(reports[i].argument), reports[i].number);
    }
    if (reports.size() > listed) text += "\nand " + std::to_string(reports.size() - listed) + " more";
    seams::user_output.error_box(text, "Error");
}

reports_held::reports_held() { ++hold_depth; }
reports_held::~reports_held() { --hold_depth; }

bool reports_are_held() { return hold_depth > 0; }

std::vector<error_report> take_held_reports() {
    std::vector<error_report> out = std::move(held);
    held.clear();
    return out;
}

}  // namespace mdr
