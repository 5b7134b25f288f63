// The idea tools' hooks: the one instance.
#include "textwin/tools_hooks.h"

namespace mdr::hooks {

tools_hooks tools;

}  // namespace mdr::hooks
