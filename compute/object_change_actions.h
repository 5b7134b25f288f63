// The actions that change the activated Object or the Objects it links to (Change ID, Select
// ID, Spin, the toggles, Compute:Increment and Compute:Set), and those that show a text built
// from other Objects or another document (Join Hypertext, Join Richtext, Clone fr File) or
// the Object's Links (Show Links). Each change of Objects is one undo step named after its
// action, refused on a locked level or file before anything changes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mdr {

// Rules of the action dispatcher, each for the codes named; true when the action completed,
// false (nothing done) for an Object that does not exist.
bool run_change_id(std::int32_t code, std::uint16_t ref, const std::string& extension);
// Select ID, Show Links, Spin, Toggle 0/1, the style toggles, Toggle Droptext, Toggle Level.
bool run_object_change(std::int32_t code, std::uint16_t ref, const std::string& extension);
// Compute:Increment and Compute:Set over the Objects that ref links to.
bool run_compute_action(std::int32_t code, std::uint16_t ref, const std::string& extension);
// Join Hypertext and Join Richtext.
bool run_join_action(std::int32_t code, std::uint16_t ref, const std::string& extension);
bool run_clone_from_file(std::int32_t code, std::uint16_t ref, const std::string& extension);

// ---------------------------------------------------------------- [SECTION] Shared steps

// The whole text of the file that text names, when text is shorter than 40 characters, its
// first "." is followed by at most three characters and such a file exists beside the
// document (or among the data files); otherwise text itself. "Dr. X" stays a line.
std::string text_or_file_text(const std::string& text);

// The lines of text split at line feeds, a carriage return ending a line dropped; empty
// lines count, and "" is one empty line.
std::vector<std::string> text_lines(std::string_view text);

// The shortest decimal text that reads back as exactly value: integers without a point
// (1234568), fractions in full (0.3333333333333333), the exponent form only below 1e-4 or
// from 1e15 on. None for an infinity or a NaN, which no Contents can hold as a number.
std::optional<std::string> number_text(double value);

// What Join Hypertext shows for Object ref: the plain text of each Object reached by Links
// from it, each followed by a line feed, a joining Object giving its own walk instead (empty
// when visited before) and its line feed. The walk keeps its own stack: no chain of joining
// Objects, however long, deepens the call stack.
std::string joined_hypertext(std::uint16_t ref);

// Largest document Clone fr File reads.
constexpr std::size_t max_clone_file_size = std::size_t{64} << 20;

// The Contents of the first Object whose ID is id in the document file path, read from its
// own rows without touching the open document; none when the file cannot be read, is larger
// than max_clone_file_size or holds no such Object.
std::optional<std::string> clone_contents_from(const std::string& path, const std::string& id);

}  // namespace mdr
