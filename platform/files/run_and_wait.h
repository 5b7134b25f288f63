// Running a program with an argument list and waiting for it, for the short helpers whose
// result the next step needs (the desktop's database updates).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace mdr {

// Runs program with arguments, no shell between, and waits at most wait_ms; its exit code,
// or none when it could not start, crashed or was still running (it is then killed).
std::optional<int> run_and_wait(const std::string& program, const std::vector<std::string>& arguments, int wait_ms);

}  // namespace mdr
