// Inside platform/ only: what the common dialogs kept outside message_box.cpp (the print
// dialog) share with it, the queue of scripted answers and the log of boxes shown.
#pragma once

#include <optional>

#include "platform/gui/message_box.h"

namespace mdr::gui::detail {

// The next queued answer, taken from the queue; none when none is queued.
std::optional<scripted_answer> take_scripted_answer();
void log_box(box_record record);

}  // namespace mdr::gui::detail
