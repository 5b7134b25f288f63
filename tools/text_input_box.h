// The text-input box: a title, a prompt, one line to type in, OK and Cancel.
#pragma once

#include <optional>
#include <string>

#include "platform/gui/window_id.h"

namespace mdr {

// The box is the toolkit's own, not one of the program's dialog templates; it still needs
// an id of its own among the open dialogs.
constexpr int text_input_dialog_id = 9990;

namespace text_input_ctl {
constexpr int prompt = 9991;
constexpr int entry = 9992;
}  // namespace text_input_ctl

// The text typed, on OK; none on Cancel. The entry starts with initial.
std::optional<std::string> input_text_box(const std::string& title, const std::string& prompt, const std::string& initial,
                                          window_id owner);

}  // namespace mdr
