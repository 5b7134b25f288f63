// Clear Level: every Object, Shape, point and Link of one level removed as one undo step.
#pragma once

#include <cstdint>
#include <functional>

namespace mdr {

// Removes the Objects of level with their pictures, picture files and cluster codes, every
// Link that touches one of them (also from other levels), the level's Shapes with their
// geometry and its points, as the undo step "Clear Level" (recorded even for an empty
// level). The selection is emptied first, so only the level's entities go; its name and
// background stay. False, after the locked message and with nothing changed, when the
// level or the file is locked. also, when given, runs after the level is emptied and its
// changes join the same step: it adds the rows it makes to after_ and the rows it replaces
// to before_ (their new rows to after_), so that one Undo takes the whole of it back.
bool clear_level(std::int32_t level, const std::function<void()>& also = {});

}  // namespace mdr
