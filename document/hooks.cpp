// The document store's hooks: the one instance.
#include "document/hooks.h"

namespace mdr::hooks {

document_hooks document;

}  // namespace mdr::hooks
