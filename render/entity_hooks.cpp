// The Object services' hooks: the one instance.
#include "render/entity_hooks.h"

namespace mdr::hooks {

entities_hooks entities;

}  // namespace mdr::hooks
