// The Edit Hyperlink dialog: a field's visible text, its action from the field actions and
// its extension, with Browse for the actions that name a file.
#pragma once

#include <optional>
#include <string>

#include "platform/gui/events.h"
#include "platform/gui/window_id.h"

namespace mdr {

constexpr int edit_hyperlink_dialog_id = 10354;

namespace hyperlink_control {
constexpr int hypertext_caption = 10359;
constexpr int hypertext = 10360;
constexpr int action_caption = 10356;
constexpr int action = 10357;  // drop-down list of the action_ names, in table order
constexpr int extension_caption = 10358;
constexpr int extension = 10355;
constexpr int browse = 10361;
}  // namespace hyperlink_control

struct hyperlink_values {
    std::string visible;
    int list_position = 0;  // the action_ row
    std::string extension;
};

// Shows the modal dialog, owned by owner, with these values; the values at OK, none at
// Cancel. OK is refused, the dialog staying open, while a value holds a field marker or a
// line break.
std::optional<hyperlink_values> run_edit_hyperlink_dialog(window_id owner, const hyperlink_values& initial);

gui::result dlg_hidden_text_eh(window_id dlg, const gui::event& e);

// Browse is enabled while the chosen action has a file filter.
void refresh_browse_button(window_id dlg);

}  // namespace mdr
