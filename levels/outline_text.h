// The computed sequence as lines of text: the bare entry texts, or a numbered outline of
// headings, each optionally followed by its Object's text.
#pragma once

#include <string>
#include <vector>

namespace mdr {

// Mode 0: each entry's text in sequence order; 9: one prefixed line per entry; 1: per
// entry a heading and the Object's plain text; 5: a heading and the raw contents. Any other
// mode: no lines.
std::vector<std::string> get_sequence_text(int mode);

}  // namespace mdr
