// One Object (and its Link from the parent) made from a line of text and the long or empty
// lines taken in with it: the step that create_objects_from_lines repeats over a text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mdr {

// Lines of this many characters or more are body text of the next shorter line's Object.
inline constexpr std::size_t body_line_chars = 64;
// An ID takes at most this many characters of its line; the rest starts the contents.
inline constexpr std::size_t id_chars = 30;

// Characters of UTF-8 text: bytes that do not continue a sequence, so a stray byte counts
// as one character and no count ends inside a sequence.
std::size_t utf8_char_count(std::string_view text);
// The byte length of the first n characters (the whole text when it is shorter).
std::size_t utf8_prefix_bytes(std::string_view text, std::size_t n);

// Makes at most one Object from chunk and the lines it takes in (lines, nearest first; step
// counts the lines above its block) and links it from parent; parent 0 places it near the
// mouse, unlinked. Pending is the contents gathered for it so far. The lines not taken;
// none when the Object could not be made (a locked level, no parent, no view for the mouse).
// Each Object with its Link is one "Create Object" step.
std::optional<std::vector<std::string>> create_objects_from_words(std::uint16_t parent, const std::string& chunk,
                                                                  const std::vector<std::string>& lines, int step,
                                                                  const std::string& pending = {});

// Makes this the program's way of turning lines into Objects.
void register_objects_from_words();

}  // namespace mdr
