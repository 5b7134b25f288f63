// Printing: the Print dialog with its preview in the view, Print Setup, the printed sheets of
// a diagram split over several parts, and the printing of texts for the text windows and tools.
#pragma once

#include <span>
#include <string>

#include "platform/gui/events.h"
#include "platform/gui/window_id.h"
#include "shell/commands/command_row.h"

namespace mdr {

// The Print dialog's controls.
namespace print_ctl {
constexpr int invert = 10475;
constexpr int white_background = 10476;  // print_white_background_box
constexpr int print_button = 10477;
constexpr int portrait = 10478;
constexpr int landscape = 10479;
constexpr int copies = 10483;
constexpr int scale = 10485;
constexpr int parts = 10487;  // print_parts_list
constexpr int auto_fit = 10488;
constexpr int help = 10490;
constexpr int extend = 10491;
constexpr int emf_box = 10492;
constexpr int emf_name = 10493;
}  // namespace print_ctl

// How each sheet of a split print is painted: the painter's factor and offsets.
struct part_para_row {
    int parts_index = 0;  // 0 "1x1", 1 "2x1", 2 "1x2", 3 "2x2", 4 "3x3"
    int part_no = 0;      // the sheet, from 1
    int factor = 1;
    double offset_x = 0;
    double offset_y = 0;
};
extern const part_para_row part_para_[18];

// Sheets of a split: 1, 2, 2, 4, 9; 0 for an index out of 0..4.
int sheets_of_parts(int parts_index);

// Mode 1 File > Print (the Print dialog), mode 0 File > Print Setup; window is the frame.
void print_document(window_id window, int mode);

gui::result dlg_print_eh(window_id dlg, const gui::event& e);

// Prints every sheet of copies copies as the pages of one job, copy 1's sheets first, then
// the view's metafile to emf_name once when emf_flag is 1. False, after reporting, when the
// job failed; nothing is then half-written.
bool print_pages(int copies, int parts_index, int emf_flag, const std::string& emf_name);

// Prints text, plain or RTF, on the program's printer; errors are reported, never returned.
void print_text(const std::string& text);

std::span<const command_row> print_command_rows();

// Registers print_text for the text windows and tools below.
void register_printing();

}  // namespace mdr
