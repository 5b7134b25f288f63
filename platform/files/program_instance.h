// Starting programs, this one included, with an argument list: each argument reaches the
// program as it stands, with no shell between that could split or interpret it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mdr {

// The full name of the program called name on the search path ($PATH); none when no
// executable of that name is there. A name with a "/" is not looked up.
std::optional<std::string> find_program(std::string_view name);

// Starts program with arguments, detached: it runs on after this program ends. False when
// it could not be started (a missing or non-executable file).
bool start_program(const std::string& program, const std::vector<std::string>& arguments);

// Starts this program's own executable again with arguments; false as start_program.
bool start_program_instance(const std::vector<std::string>& arguments);

// Tests: while on, start_program_instance starts nothing, keeps each argument list and
// succeeds. Turning it on empties the record.
void record_program_instances(bool on);
const std::vector<std::vector<std::string>>& recorded_program_instances();

// Tests: while on, start_program starts nothing, keeps the program followed by its
// arguments and succeeds. Turning it on empties the record.
void record_program_starts(bool on);
const std::vector<std::vector<std::string>>& recorded_program_starts();

}  // namespace mdr
