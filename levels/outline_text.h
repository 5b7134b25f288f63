// The computed sequence as lines of text: the bare entry texts, or a numbered outline of
// headings, each optionally followed by its Object's text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mdr {

// Mode 0: each entry's text in sequence order; 9: one prefixed line per entry; 1: per
// entry a heading and the Object's plain text; 5: a heading and the raw contents. Any other
// mode: no lines.
std::vector<std::string> get_sequence_text(int mode);

// The headings of mode 1 without the Objects' texts: per entry whose Object exists, its
// Ref and its outline prefix followed by its ID in the document's heading form.
struct outline_heading {
    std::uint16_t ref = 0;
    std::string heading;
};
std::vector<outline_heading> get_sequence_headings();

// Adds the lines of one entry to temp_str_: mode 9 prefix + text; modes 1 and 5 a heading
// (prefix + text in id_form, "[text]" for a form that names none) and the Object's text,
// mode 1 with its trailing line feeds cut to one. False for any other mode.
bool emit_outline_entry(int mode, const std::string& prefix, const std::string& text, const std::string& object_text,
                        int id_form);

// Mode 5: the Object's stored contents; any other mode: its plain text. None when there is
// no such Object.
std::optional<std::string> get_outline_object_text(int mode, std::uint16_t ref);

}  // namespace mdr
