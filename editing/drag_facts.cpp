// The drag machine's answer to "is a drag running?", until it registers its own.
#include "editing/drag_facts.h"

namespace mdr {

std::function<std::optional<drag_facts>()> current_drag_facts = [] { return std::optional<drag_facts>{}; };

}  // namespace mdr
