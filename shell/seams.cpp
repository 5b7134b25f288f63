// The base's test seams: the one instance and the real boxes and sounds behind it.
#include "shell/seams.h"

#include "platform/gui/message_box.h"

namespace mdr::seams {

user_output_seams user_output;

void show_error_box(const std::string& text, const std::string& title) {
    gui::message_box(text, title.empty() ? "Error" : title, gui::box_icon::stop, gui::box_buttons::ok);
}

void show_information_box(const std::string& text, const std::string& title) {
    gui::message_box(text, title, gui::box_icon::information, gui::box_buttons::ok);
}

}  // namespace mdr::seams
