// The error reporter and the message-box hooks of the base.
#include "shell/error_reporter.h"

#include <cstring>
#include <filesystem>
#include <optional>

#include "document/hooks.h"
#include "document/pictures.h"
#include "platform/error.h"
#include "platform/gui/message_box.h"
#include "shell/dialog_hooks.h"
#include "shell/hooks.h"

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
    // errno values are small positive numbers; anything else is no file error.
    if (number > file_error_base && number < file_error_base + 4096) return std::string(std::strerror(number - file_error_base));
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

void report_error(std::string_view format, std::string_view argument, int error_number) {
    hooks::shell.close_tooltip();
    const std::string head = insert_argument(format, argument);
    if (error_number == 0) {
        hooks::shell.error_box(head, "Error");
        return;
    }
    err_rows_cleared clear_after;
    err_.clear();
    const std::string path = hooks::document.program_folder_file("error.txt");
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        try {
            text_table_of<ordered_table<err_row>> table("err_", err_);
            text_table* tables[] = {&table};
            read_table_file(path, tables);
        } catch (const std::exception&) {
            err_.clear();
            hooks::shell.error_box("Cannot load error.txt", "Error");
        }
    }
    hooks::shell.process_pending_events();
    std::string text = head + " ErrNo=" + std::to_string(error_number);
    if (auto why = explanation(error_number)) text += " " + insert_argument(*why, argument);
    hooks::shell.error_box(text, "Error");
}

void register_message_hooks() {
    hooks::shell.error_box = [](const std::string& text, const std::string& title) {
        gui::message_box(text, title.empty() ? "Error" : title, gui::box_icon::stop, gui::box_buttons::ok);
    };
    hooks::shell.information_box = [](const std::string& text, const std::string& title) {
        gui::message_box(text, title, gui::box_icon::information, gui::box_buttons::ok);
    };
}

}  // namespace mdr
