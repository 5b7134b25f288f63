// The flags packed into record fields: the Style of an Object (j_) and the Bits of a Link
// (b_), one named constant per bit or sub-field.
#pragma once

#include <cstdint>

namespace mdr::object_style {

constexpr std::uint32_t word_wrap = 0x1;         // text window wraps its words
constexpr std::uint32_t alt_font = 0x2;          // ID in the alternative font
constexpr std::uint32_t hide_links = 0x4;        // outgoing Links hidden
constexpr std::uint32_t read_only = 0x8;         // contents read only
constexpr std::uint32_t alt_shape = 0x80;        // alternative form of the shape
constexpr std::uint32_t id_hidden = 0x100;       // ID not drawn
constexpr std::uint32_t no_seq = 0x200;          // left out of the sequence
constexpr std::uint32_t drop_text = 0x400;       // contents shown as drop text
constexpr std::uint32_t id_not_centred = 0x800;  // ID placed from the left
constexpr std::uint32_t transparent = 0x1000;    // drawn hollow
constexpr std::uint32_t no_protrude = 0x2000;    // no white highlight edge
constexpr std::uint32_t underline = 0x4000;      // ID underlined
constexpr std::uint32_t blink = 0x8000;          // blinks
constexpr std::uint32_t place_mask = 0x70000;    // ID vertical offset index, 3 bits
constexpr std::uint32_t rotated = 0x80000;       // turned 90 degrees
constexpr std::uint32_t annotated = 0x100000;    // annotation characters after the ID

// What a new Object gets.
constexpr std::uint32_t new_object = word_wrap | no_protrude;

}  // namespace mdr::object_style

namespace mdr::link_bits {

constexpr std::uint32_t head_count = 0x3;           // arrowheads at the head, two bits
constexpr std::uint32_t highlighted = 0x4;          // drawn highlighted
constexpr std::uint32_t always_tilted = 0x8;        // label tilted at any length
constexpr std::uint32_t tail_count = 0x30;          // arrowheads at the tail, two bits
constexpr std::uint32_t label_line_colour = 0x100;  // label in the background line colour
constexpr std::uint32_t not_followed = 0x200;       // neither walked by the sequence nor laid out in clusters
constexpr std::uint32_t multiline_label = 0x800;    // label over several lines
constexpr std::uint32_t thick = 0x1000;             // thick line
constexpr std::uint32_t tail_style = 0x1E0000;      // arrowhead style at one end, 0..11
constexpr std::uint32_t head_style = 0x1E00000;     // arrowhead style at the other end
constexpr unsigned tail_style_shift = 17;
constexpr unsigned head_style_shift = 21;

}  // namespace mdr::link_bits
