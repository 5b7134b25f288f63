// The in-place text box's codes: what a box row's kind names and the user events its window
// takes, so that the widgets below the box can commit it without knowing the box itself.
#pragma once

namespace mdr {

// textbox_row::kind: what the box names.
namespace textbox_mode {
constexpr int object_id = 1;
constexpr int link_label = 2;
constexpr int level_name = 3;
}  // namespace textbox_mode

// User events of the box window.
namespace textbox_event {
constexpr int commit = 3;
constexpr int remove_object = 5;
constexpr int paste_whole = 47;
constexpr int copy_whole = 48;
}  // namespace textbox_event

}  // namespace mdr
