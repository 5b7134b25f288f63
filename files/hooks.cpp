// The workflow steps' hooks: the one instance and the switch that loads nothing.
#include "files/hooks.h"

#include "files/file_state.h"

namespace mdr::hooks {

files_hooks files;

bool rename_current_file(const std::string& name) {
    if (currentmdr_.empty()) return false;
    currentmdr_.update(currentmdr_.first(), [&](current_file_row& r) { r.name = name; });
    return true;
}

}  // namespace mdr::hooks
