// The one instance of the text windows' hooks.
#include "textwin/hooks.h"

namespace mdr::hooks {

textwin_hooks textwin;

}  // namespace mdr::hooks
