// The Object services' hooks: the one instance.
#include "entities/hooks.h"

namespace mdr::hooks {

entities_hooks entities;

}  // namespace mdr::hooks
