/*
 * Answers none to every Object or Link release, changing no state.
 */
#include "editing/finish_entity_drags.h"

namespace mdr {

std::optional<bool> finish_object_drags(const mouse_input&) { return std::nullopt; }
std::optional<bool> finish_link_drags(const mouse_input&) { return std::nullopt; }

}  // namespace mdr
