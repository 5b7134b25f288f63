// The view's hooks: the one instance.
#include "view/hooks.h"

namespace mdr::hooks {

view_hooks view;

}  // namespace mdr::hooks
