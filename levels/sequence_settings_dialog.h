// The Smart Sequence Settings dialog: the Starting Object, Seq# Style, indenting basis,
// direction, cluster start side and orientation, isolated Objects and distance criteria of
// the open document, with a Test that shows the Smart Sequence at once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/window_id.h"

namespace mdr {

constexpr int sequence_settings_dialog_id = 10408;

// The dialog's control ids.
namespace sequence_settings_ctl {
constexpr int start_object_list = 10409;
constexpr int seq_style_box = 10425;
constexpr int indent_basis_list = 10429;
constexpr int direction_list = 10421;
constexpr int side_l = 10415;
constexpr int side_t = 10414;
constexpr int side_r = 10413;
constexpr int side_b = 10416;
constexpr int clockwise = 10411;
constexpr int anticlockwise = 10412;
constexpr int isolated_box = 10424;
constexpr int distance_list = 10419;
constexpr int test_button = 10423;
constexpr int help_button = 10422;
// Radio buttons exclude each other per group box, so the orientation pair sits in a frame of
// its own inside the cluster box; listed first, it claims them.
constexpr int orientation_frame = 10430;
}  // namespace sequence_settings_ctl

// The values the dialog reads back from its controls, as OK and Test store them.
struct sequence_values {
    std::uint16_t start = 0;   // Starting Object Ref, 0 for "(Undefined)"
    int distance_index = 6;    // item of the Distance Criteria list: 50 × index units
    int direction = 0;         // item of the Direction list
    int isolated = 0;          // "Include Isolated Objects"
    int orientation = 0;       // 0 Clockwise, 1 Anti-clockwise
    int start_side = 0;        // 0 L, 1 T, 2 R, 3 B
    std::string style;         // the Seq# Style text as typed
    int indent_basis = 0;      // item of the Indenting basis list
};

// The Starting Object items: one per Object, in sorted list-box order, then "(Undefined)".
// O(N log N) in the Objects.
std::vector<std::string> starting_object_items();

// The Ref an item names; 0 for "(Undefined)" and for a text that names none.
std::uint16_t start_object_ref(std::string_view item);

// Stores the eight values (unchanged ones leave the document unchanged), then computes the
// sequence again and refreshes the toolbar.
void store_sequence_settings(const sequence_values& v);

// Runs the dialog modally over parent; nothing when it is already open.
void open_sequence_settings_dialog(window_id parent);

}  // namespace mdr
