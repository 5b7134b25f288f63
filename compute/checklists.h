// Opening a checklist file in the Checklist dialog. The checklist tools are not built yet:
// until they are, the request is only kept, and the dialog shows nothing.
#pragma once

#include <optional>
#include <string>

namespace mdr {

// Opens the Checklist dialog on the checklist whose file is name.
void open_checklist_file(const std::string& name);

// The name open_checklist_file was last given; none since the start or the reset.
std::optional<std::string> last_checklist_file();
void reset_checklists();

}  // namespace mdr
