// The New File dialog: a background colour and a starting kind (three templates or the
// folder's own untitled.mdr), kept in the setting "File", then the new document opened.
#pragma once

#include <string>

#include "platform/gui/events.h"
#include "platform/gui/window_id.h"

namespace mdr {

constexpr int new_file_dialog_id = 10047;

// The dialog's controls.
namespace new_file_ctl {
constexpr int colour_list = 10049;
constexpr int single_level = 10050;  // kind 0; kinds 1 to 3 follow
constexpr int open_untitled = 10053;
}  // namespace new_file_ctl

// Runs the dialog over owner and, on OK, stores the choice and opens the new document.
void open_new_file_dialog(window_id owner);

gui::result dlg_file_new_eh(window_id dlg, const gui::event& e);

// The colour list is enabled unless "Open untitled.mdr" is chosen.
void update_new_file_controls(window_id dlg);

// Kind 3 needs an existing file name; false after the box "untitled.mdr does not exist in
// current path" otherwise. Every other kind passes.
bool require_untitled_file(const std::string& name, int kind);

}  // namespace mdr
