// The marking routines over marked_obj_, marked_shape_ and marked_link_.
#include "shell/state/selection.h"

#include "document/records.h"
#include "shell/state/state_tables.h"

namespace mdr {

// Each marking routine erases the entity's old row through index 0 and then appends a new one, so
// marking order survives without duplicates.
void mark_object(std::uint16_t ref) {
    marked_obj_.erase_key(0, ref);
    marked_obj_.push_back({ref});
}

void mark_shape(std::uint16_t ref) {
    marked_shape_.erase_key(0, ref);
    marked_shape_.push_back({ref});
}

void mark_link(std::uint16_t ref1, std::uint16_t ref2) {
    marked_link_.erase_key(0, link_key(ref1, ref2));
    marked_link_.push_back({ref1, ref2});
}

// With a Shape and a Link both marked the result is 3, since Links are tested last.
int get_marked_kind() {
    if (!marked_obj_.empty()) return 1;
    if (!marked_shape_.empty()) return 3;
    if (!marked_link_.empty()) return 2;
    return 0;
}

}  // namespace mdr
