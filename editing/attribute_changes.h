// Changing one attribute of every marked Object, Shape and Link (colour, form, style bits,
// arrowheads, ...), and the Same Size, Same Ht and Same Width resize of marked Shapes.
#pragma once

#include <cstdint>

#include "document/view_commands.h"

namespace mdr {

// True when code names an attribute of Objects, Shapes or Links.
bool is_attribute_code(std::int32_t code);

// The new value of a field whose own code is code, when command runs with data on a field
// holding old: curvature flags (bit 31 cleared), style bits set or cleared, or replaced.
std::uint32_t merge_style_bits(std::int32_t command, std::int32_t code, std::int32_t data, std::uint32_t old);

// True when a marked Object, a marked Shape, or a marked Link whose two Objects share one
// level lies on a locked level, or anything is marked while the file is locked.
bool is_marked_on_locked_level();

// Applies command with data to every marked entity, each row rewritten in place; marked
// entities that are gone, the marked region (Ref 0) and region marks (kind 25) are skipped.
// Refused, after the locked message, when is_marked_on_locked_level. Opens no undo step:
// the caller brackets it. False when refused.
bool apply_attribute_change(std::int32_t command, std::int32_t data);

// Keeps a Link's curve control row (kind 25) while its form uses it (14 Bezier, 15
// Organic), removes it otherwise.
void prune_link_geometry(std::uint32_t key, std::int32_t form);

// Mode 0 Same Size, 1 Same Ht, 2 Same Width: every marked Shape keeps its left and top
// edges and takes width and/or height (absolute values) of the picked Shape. Opens no undo
// step. False when refused on a locked level.
bool resize_marked_shapes(int mode, std::int32_t width, std::int32_t height);

}  // namespace mdr
