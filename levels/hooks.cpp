// The level services' hooks: the one instance.
#include "levels/hooks.h"

namespace mdr::hooks {

levels_hooks levels;

}  // namespace mdr::hooks
