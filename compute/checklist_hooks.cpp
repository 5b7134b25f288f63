// The checklist tools' hooks: the one instance.
#include "compute/checklist_hooks.h"

namespace mdr::hooks {

checklist_hooks checklists;

}  // namespace mdr::hooks
