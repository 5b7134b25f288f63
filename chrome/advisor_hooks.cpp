// The advisor's hooks: the one instance.
#include "chrome/advisor_hooks.h"

namespace mdr::hooks {

advisor_hooks advisor;

}  // namespace mdr::hooks
