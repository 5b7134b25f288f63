// The advisor's tick: taken whenever the ticker has no message waiting, it brings the
// advisor's variables up to date from the document and the windows, lets shown rules come
// due again, and posts the text of one of the rules that reacted to the latest change.
#pragma once

#include <optional>
#include <string>

#include "platform/gui/draw.h"

namespace mdr {

// The advisor's own ticker colours.
constexpr gui::colour advisor_yellow = gui::rgb(255, 255, 0);
constexpr gui::colour advisor_gray = gui::rgb(128, 128, 128);

// "Hint" position 6 (the share of the status bar left to the description) at this or
// above switches the advisor off: the ticker then has no room left.
constexpr int advisor_off_ratio = 99;

// One tick; nothing while the advisor is switched off. It may post one message.
void run_advisor_step();

// The tick counter; the first call makes it, at 0, and seeds the random generator.
int current_tick();

// Sets advisor variable var to value, stamped with the current tick unless it already held
// that value. A variable below 5000 is also the document parameter of that number, which
// takes the value (marking the document changed only when it differs).
void record_fact(int var, int value);

// The progress stage of a document of n Objects where expected are expected: 0, or with
// fewer than 10 Objects and more than 10 expected, the smaller of 2 and n / (expected / 3).
int progress_stage(int n, int expected);

// A random line of the checklist file of that name among the data files; never its first
// line (the title), a line starting with a blank, or a last line without a line break.
// None when the file is missing, unreadable or has no such line after 20 draws.
std::optional<std::string> random_line(const std::string& file_name);

}  // namespace mdr
