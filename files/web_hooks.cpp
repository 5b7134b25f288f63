// The web transfers' hooks: the one instance.
#include "files/web_hooks.h"

namespace mdr::hooks {

web_hooks web;

}  // namespace mdr::hooks
