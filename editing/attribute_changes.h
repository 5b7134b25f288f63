// Changing one attribute of every marked Object, Shape and Link (colour, form, style bits,
// arrowheads, ...) as one undo step, and the Same Size, Same Ht and Same Width resize of
// marked Shapes.
#pragma once

#include <cstdint>

namespace mdr {

// Attribute codes: each names one field of the marked entities that change_marked_attribute
// changes.
namespace attr {
constexpr std::int32_t colour = 0x0b;
constexpr std::int32_t object_size = 0x0f;
constexpr std::int32_t object_shape = 0x10;
constexpr std::int32_t link_form = 0x11;
constexpr std::int32_t shape_kind = 0x12;
constexpr std::int32_t fill_style = 0x13;
constexpr std::int32_t line_style = 0x14;
constexpr std::int32_t curvature = 0x15;
constexpr std::int32_t head_style_1 = 0x16;
constexpr std::int32_t thick = 0x17;
constexpr std::int32_t shape_two_bits = 0x18;
constexpr std::int32_t arrowheads_high = 0x19;
constexpr std::int32_t arrowheads_low = 0x1a;
constexpr std::int32_t object_level = 0x25;
constexpr std::int32_t action = 0x28;
constexpr std::int32_t end_positions = 0x29;
constexpr std::int32_t multiline_label = 0x2a;
constexpr std::int32_t tilted_label = 0x2b;
constexpr std::int32_t link_flag_200 = 0x2c;
constexpr std::int32_t link_flag_100 = 0x2d;
constexpr std::int32_t set_style_bits = 0x32;
constexpr std::int32_t head_style_2 = 0x36;
constexpr std::int32_t clear_style_bits = 0x3c;
}  // namespace attr

// Changes one attribute of the marked entities as the step "Change": nothing when code
// names no attribute or nothing is marked; the locked message, and no step, on a locked level.
void change_marked_attribute(std::int32_t code, std::int32_t value);

// Colours the marked entities with palette index as the step "Change"; a focused rich-text
// window colours its own selection instead.
void colour_marked(std::int32_t index);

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
