// The Object action dispatcher's hook: the one instance.
#include "render/object_action_hooks.h"

namespace mdr::hooks {

object_action_hooks object_actions;

}  // namespace mdr::hooks
