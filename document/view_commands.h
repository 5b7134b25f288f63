// Reaching the diagram view without knowing its window: view commands and their codes, the
// entries of the computed sequence, and view positions in document coordinates.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace mdr {

// View command codes, as the bars below the view's command table send them. Callers at or
// above the table call its jobs.
namespace view_cmd {
constexpr std::int32_t colour = 0x0b;
constexpr std::int32_t clear_level = 0x27;
}  // namespace view_cmd

// Attribute codes: the view commands that change one field of the marked entities.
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

struct view_point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const view_point&, const view_point&) = default;
};

// Runs view command (command, data) in the view now and returns what the view answers;
// the answer is not checked. None when there is no view window.
std::optional<long> send_view_command(std::int32_t command, std::int32_t data);

// One entry of the computed sequence.
struct object_sequence_item {
    std::uint16_t ref = 0;
    std::int32_t third = 0;     // the row's third field
    std::int32_t position = 0;  // the entry's place in the sequence
    std::string text;
    friend bool operator==(const object_sequence_item&, const object_sequence_item&) = default;
};

// Every entry of the computed sequence, in its order; empty when there is none. O(N).
std::vector<object_sequence_item> object_sequence_entries();

// The document point at the centre of the view's client area (half its width and height,
// rounded down, in pixels). None when there is no view window.
std::optional<view_point> get_view_center();

// Creates an Object with id and contents at the mouse cursor's place in the view. Its Ref,
// or none when there is no view window or no Object was made.
std::optional<std::uint16_t> create_object_at_cursor(const std::string& id, const std::string& contents);

}  // namespace mdr

