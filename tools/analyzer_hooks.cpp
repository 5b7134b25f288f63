// The Analyzer's hooks: the one instance.
#include "tools/analyzer_hooks.h"

namespace mdr::hooks {

analyzer_hooks analyzer;

}  // namespace mdr::hooks
