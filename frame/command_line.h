// The program's arguments: the table of switches a start hands to a running instance, and
// the reading of the argument list into what the frame starts with.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mdr {

// A switch and the main-menu command it gives; looked up in table order.
struct cmdline_row {
    std::string_view command_switch;
    int tag;
};

// The built-in switches.
extern const cmdline_row mindara_cmdline_[12];

// The tag of a switch of the table, compared exactly (letter case too); none otherwise.
std::optional<int> command_line_switch_tag(std::string_view text);

// The option the desktop entry puts before the document it passes.
inline constexpr std::string_view open_option = "--open";

// What a start was asked for.
struct start_arguments {
    // The frame's command line: "/u", a switch as written, a document's name in double
    // quotes (so that no name reads as a switch), or empty.
    std::string command_line;
    // The document to offer a running instance first (the desktop's --open); empty for none.
    std::string hand_over_document;
    // Arguments that were not used (every name after the first document's).
    std::vector<std::string> ignored;
};

// Reads the arguments that followed the program's name, each on its own: a switch ("/u"
// too) counts only as the sole argument; "--" ends the switches, so that the name after it
// is a document whatever it reads; "--open" name marks the document the desktop passes,
// made a full name. A start opens one document, the first named.
start_arguments read_start_arguments(const std::vector<std::string>& arguments);

// Starts reading the document the start names beside the toolkit's start (read_ahead.h),
// under the full name its open will give it; nothing for a switch, a name that is no
// document's, or an enciphered document, which opens only once the frame can ask its password.
void read_start_document_ahead(const start_arguments& start);

}  // namespace mdr
