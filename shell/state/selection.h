// Marking entities in the selection tables, in marking order, and telling which kind of
// entity is marked.
#pragma once

#include <cstdint>

namespace mdr {

// Each moves the entity to the end of its table: an earlier row of it is removed first, so
// an entity is never marked twice. O(1) on average.
void mark_object(std::uint16_t ref);
void mark_shape(std::uint16_t ref);
void mark_link(std::uint16_t ref1, std::uint16_t ref2);

// What is marked, Objects first: 1 an Object, 3 a Shape, 2 a Link, 0 nothing.
int get_marked_kind();

}  // namespace mdr
