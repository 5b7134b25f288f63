// The file services' hooks: the one instance.
#include "files/hooks.h"

namespace mdr::hooks {

files_hooks files;

}  // namespace mdr::hooks
