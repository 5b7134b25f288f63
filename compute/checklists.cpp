// The checklist opening, answering plainly until the checklist tools are built.
#include "compute/checklists.h"

namespace mdr {

namespace {
std::optional<std::string> last_name;
}  // namespace

void open_checklist_file(const std::string& name) { last_name = name; }

std::optional<std::string> last_checklist_file() { return last_name; }

void reset_checklists() { last_name.reset(); }

}  // namespace mdr
