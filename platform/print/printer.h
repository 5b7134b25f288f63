// The program's printer on the toolkit's print support: one set of printer settings for the
// whole program (a printer or a PDF file, paper, orientation), the print dialog on them, and
// print jobs whose pages are drawn through a drawing context, or which print a text.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/gui/draw.h"
#include "platform/gui/window_id.h"

namespace mdr::print {

enum class orientation { portrait = 1, landscape = 2 };

void set_orientation(orientation o);
orientation current_orientation();

// The printable area of a page in printer dots (300 an inch), width and height; none when
// there is nowhere to print: no printer, and no PDF file chosen.
std::optional<gui::point> page_pixels();

// Jobs go to the PDF file at path from now on; an empty path goes back to the system's
// default printer.
void print_to_file(const std::string& path);
// The PDF file jobs go to; empty when they go to a printer.
std::string output_file();

// The toolkit's print dialog, modal, on the program's settings; false, with nothing
// changed, when cancelled. What is chosen there (printer or file, paper, orientation) holds
// for the following jobs; copies and page range are not used.
bool print_dialog(window_id owner);

// The settings as a fresh start finds them: the default printer, landscape.
void reset_printer_settings();

// One print job: pages drawn in turn on the program's printer or into its PDF file. A PDF
// file is written whole when the job finishes and not at all otherwise.
class print_job {
public:
    // Starts a job titled title. Raises numbered_error (7000 + errno, ...) when the PDF file
    // cannot be written where it is named, and answers none, with problem set to a sentence
    // for the user, when the printer refuses the job.
    static std::unique_ptr<print_job> start(const std::string& title, std::string& problem);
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
