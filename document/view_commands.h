// Reaching the diagram view without knowing its window: the entries of the computed
// sequence, view positions in document coordinates and an Object made at the cursor.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace mdr {

struct view_point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const view_point&, const view_point&) = default;
};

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

