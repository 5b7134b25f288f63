// The names of the undo steps recorded so far, newest first.
#pragma once

#include <string>
#include <vector>

#include "shell/state/undo_queue.h"

namespace mdr::testing_support {

inline std::vector<std::string> undo_step_names() {
    std::vector<std::string> out;
    for (const undo_entry_row& e : undoq_) out.push_back(e.name);
    return out;
}

}  // namespace mdr::testing_support
