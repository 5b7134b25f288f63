// The vocabulary of Object actions: every action code with its place in the action list and
// its name, the file filters of the actions that open a file, and the reading of an action's
// extension text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "document/action_codes.h"

namespace mdr {

struct action_row {
    std::int32_t list_pos;  // 0-based place in the action list shown to the user
    std::int32_t code;
    std::string_view name;  // ends in "*" when the action takes an extension text
};

struct action_file_row {
    std::int32_t code;
    std::string_view filter;   // "description|mask|" pairs
    std::string_view pattern;  // the file dialog's default mask
};

// The built-in tables. Their own namespace, since the text windows keep a smaller action_
// of the field actions.
namespace action_tables {
inline constexpr std::size_t action_count = 51;
extern const action_row action_[action_count];
extern const action_file_row prime_file_[11];
}  // namespace action_tables

// Every action_ row in list order.
std::span<const action_row> get_action_entries();

// The row of code; a code without a row gives list position 0, "Open Hypertext". O(1).
action_row get_action_by_code(std::int32_t code);
// The row of code itself; none for a code without a row.
std::optional<action_row> find_action_by_code(std::int32_t code);
// The row at list position pos; none outside 0..50.
std::optional<action_row> get_action_at(std::int32_t pos);
// The row whose name is name exactly; none when no row has it.
std::optional<action_row> find_action_by_name(std::string_view name);

// True when the action's name ends in "*": it takes an extension text.
bool action_takes_extension(std::string_view name);

// The open-file filter and default mask of code; none for an action that opens no file.
std::optional<action_file_row> get_action_file_filter(std::int32_t code);

struct action_parameters {
    std::int32_t n = 1;
    std::string params;
};

struct action_extension {
    std::string file_name;
    std::int32_t n = 1;
    std::string params;
    bool flag = false;  // something followed the file name
};

// A parameter text as a leading integer (a level) and the rest (an ID): "3" gives (3, ""),
// "2 Intro" (2, "Intro"), anything else (1, text). An integer that does not fit 32 bits
// does not read as one.
action_parameters parse_action_parameters(std::string_view text);

// An extension as a file name and its parameters: a name in double quotes may hold blanks,
// an unquoted one ends at the first blank after its first "."; text without such a blank is
// all file name. None only for an opening quote that is never closed.
std::optional<action_extension> parse_action_extension(std::string_view extension);

}  // namespace mdr
