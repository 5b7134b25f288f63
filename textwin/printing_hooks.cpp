// The printing of texts' hook: the one instance.
#include "textwin/printing_hooks.h"

namespace mdr::hooks {

printing_hooks printing;

}  // namespace mdr::hooks
