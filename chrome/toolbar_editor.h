// The Toolbar Editor: picks the toolbar style and which buttons it shows, previewing each
// choice on the toolbar; Accept keeps it (the four user-defined styles in the settings
// "Toolbar1".."Toolbar4"), Cancel or closing the dialog puts back the style it opened with.
#pragma once

#include <vector>

#include "platform/gui/events.h"
#include "platform/gui/windows.h"
#include "platform/tables/ordered_table.h"

namespace mdr {

constexpr int toolbar_editor_dialog_id = 10617;

namespace toolbar_editor_ctl {
constexpr int button_list = 10618;
constexpr int button_picture = 10619;
constexpr int style_list = 10620;
constexpr int help = 10623;
constexpr int tip_text = 10624;
}  // namespace toolbar_editor_ctl

// The style current when the editor opened; at most one row.
struct old_style_row {
    int style = 0;
};
extern ordered_table<old_style_row> old_style_if_cancel_;
// The button whose list item last had the keyboard focus.
extern int focused_button_;

// Runs the editor as a modal dialog of parent and applies an Accept; true when accepted.
bool open_toolbar_editor(window_id parent);

// Applies an Accept: with exactly one style chosen it becomes current with the buttons
// chosen (ascending), and the four user-defined styles are stored. Nothing without one.
void apply_toolbar_editor(const std::vector<int>& styles, const std::vector<int>& buttons);

gui::result dlg_toolbar_editor_eh(window_id dlg, const gui::event& e);

}  // namespace mdr
