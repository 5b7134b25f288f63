// The printer's page and print job, as the printing will set them.
#include "viewport/printer.h"

namespace mdr {

namespace {

std::optional<gui::point> printer_page;
std::optional<print_frame> job_frame;

}  // namespace

std::optional<gui::point> printer_page_pixels() { return printer_page; }

void set_printer_page_pixels(std::optional<gui::point> page) { printer_page = page; }

print_frame print_job_frame(const gui::draw_context& dc) {
    if (job_frame) return *job_frame;
    return {0, dc.height(), dc.width(), 0, 1, 1};
}

void set_print_job_frame(std::optional<print_frame> frame) { job_frame = frame; }

void reset_printer() {
    printer_page.reset();
    job_frame.reset();
}

}  // namespace mdr
