// The view's hooks: the one instance.
#include "viewport/hooks.h"

namespace mdr::hooks {

view_hooks view;

}  // namespace mdr::hooks
