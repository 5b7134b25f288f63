// What releasing a Toolbox button does: switching pages, closing and rotating the Toolbox,
// applying the chosen tool to the marked entities, and creating by dropping a button.
#pragma once

#include <cstdint>

namespace mdr {

void toolbox_button_released(int group, std::int32_t pos, std::int32_t style, int corner);
// The button was let go outside the Toolbox: group 4 makes an Object at the cursor.
void create_from_toolbox_drop(int group);

// A pick from the More Shapes list (20401..) or the polygon list (20301..): presses the
// shape or polygon tool it names. False for the lists' title lines and any other item.
bool do_toolbox_popup_command(int item);

}  // namespace mdr
