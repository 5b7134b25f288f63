// The printer as the view asks about it: the page of the printer chosen and the frame the
// print job under way fills. The printing sets both as the user picks a printer and starts a
// job; before that there is no printer and a job fills its page.
#pragma once

#include <optional>

#include "platform/gui/draw.h"

namespace mdr {

// A frame to print: (x0, y0) top left and (x1, y1) bottom right in document units, and the
// pages across and down it is split into.
struct print_frame {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    int across = 1;
    int down = 1;
    friend bool operator==(const print_frame&, const print_frame&) = default;
};

// The page of the printer last chosen (else the default printer) in pixels, width and
// height; none without a printer.
std::optional<gui::point> printer_page_pixels();
void set_printer_page_pixels(std::optional<gui::point> page);

// The frame the print job under way fills on the page dc draws; without a job the page
// itself, (0, height, width, 0, 1, 1).
print_frame print_job_frame(const gui::draw_context& dc);
void set_print_job_frame(std::optional<print_frame> frame);

// No printer and no job.
void reset_printer();

}  // namespace mdr
