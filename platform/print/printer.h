// The program's printer on the toolkit's print support: one set of printer settings for the
// whole program (a printer or a PDF file, paper, orientation), the print dialog on them, and
// print jobs whose pages are drawn through a drawing context, or which print a text.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

#include "platform/gui/draw.h"
#include "platform/gui/window_id.h"

namespace mdr::print {

enum class orientation { portrait = 1, landscape = 2 };

void set_orientation(orientation o);
orientation current_orientation();

// The printer that writes PDF files. It is always in the list of printers, after the
// system's own, and it is the default printer where the system has none.
inline constexpr const char* pdf_printer_name = "PDF file";

// The names of the printers: the system's, then the PDF file printer.
std::vector<std::string> printer_names();
// The system's default printer, or the PDF file printer when the system names none.
std::string default_printer_name();

// The first time (or after reset_printer_settings), takes the printer named choice (as
// printer_choice gave it, kept from an earlier run) when it is still in the list, else the
// default printer; later calls change nothing.
void start_printer_settings(const std::string& choice);
// The printer the jobs go to, by its name in printer_names.
std::string printer_choice();

// The paper of the PDF file printer until one is chosen: Letter where the locale measures
// in inches (the US), else A4.
std::string locale_paper_name();

// The printable area of a page in printer dots (300 an inch), width and height; none when
// the chosen printer is gone.
std::optional<gui::point> page_pixels();

// Jobs go to the PDF file printer writing the file at path from now on; an empty path goes
// back to the default printer.
void print_to_file(const std::string& path);
// Where the PDF file printer writes when no file was named for it: the caller's choice for
// the jobs that follow (the document's name with ".pdf", say).
void set_default_output_file(const std::string& path);
// The PDF file jobs go to; empty when they go to a printer of the system.
std::string output_file();

// The toolkit's print dialog, modal, on the program's settings; false, with nothing
// changed, when cancelled. What is chosen there (printer or file, paper, orientation) holds
// for the following jobs; copies and page range are not used. A file named there holds
// for this run only; printer_choice says which printer to keep for the next.
bool print_dialog(window_id owner);

// The settings as a fresh start finds them: the default printer, landscape, nothing taken
// from an earlier run yet.
void reset_printer_settings();

// One print job: pages drawn in turn on the program's printer or into its PDF file. A PDF
// file is written whole when the job finishes and not at all otherwise.
class print_job {
public:
    // Starts a job titled title. Raises numbered_error (7000 + errno, ...) when the PDF file
    // cannot be written where it is named, and answers none, with problem set to a sentence
    // for the user, when the printer refuses the job. A new PDF file gets no permission bit
    // outside allowed.
    static std::unique_ptr<print_job> start(const std::string& title, std::string& problem, mode_t allowed = 07777);
    ~print_job();
    print_job(const print_job&) = delete;
    print_job& operator=(const print_job&) = delete;

    // The page under way; the first page is under way once the job has started.
    gui::draw_context& page();
    // Ends the page under way and starts the next.
    void new_page();
    // Hands the job to the printer or writes the PDF file; false, with problem set, when the
    // printer failed. Raises numbered_error when the file cannot be written.
    bool finish(std::string& problem);

    struct state;

private:
    explicit print_job(std::unique_ptr<state> s);
    std::unique_ptr<state> s_;
};

// Prints text, plain or RTF (when it begins with "{\rtf"), in one job titled title; raises
// and answers as print_job does.
bool print_text_job(const std::string& title, const std::string& text, std::string& problem);

}  // namespace mdr::print
