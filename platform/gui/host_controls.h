// Host controls: a dialog control whose caption names a class the program registered. The
// dialog makes a child window in the control's place with the class handler, which hears
// create, size, state (font, enabled, shown) and destroy like any window, and builds its own
// control inside.
#pragma once

#include <string_view>
#include <vector>

#include "platform/gui/draw.h"
#include "platform/gui/windows.h"

namespace mdr::gui {

// Registers (or replaces) the handler of a host class; dialogs made afterwards use it.
void register_host_class(std::string_view name, handler class_handler);
// Dialogs made afterwards show an empty placeholder for the class; live hosts keep theirs.
void unregister_host_class(std::string_view name);
bool is_host_class(std::string_view name);

// The host window of control id of dialog dlg; no_window when that control is no host, or
// is the placeholder of a class unknown when the dialog was made.
window_id host_window(window_id dlg, int id);

// Brings control id of the dialog to the top of its siblings, so that it covers controls
// placed under it; its place and size stay. Nothing for an id the dialog lacks.
void raise_control(window_id dlg, int id);

// The ids of the dialog's controls from the bottom of the window order to the top.
std::vector<int> stacked_controls(window_id dlg);

// The font the window shows its text in (for a host: the dialog's, unless set).
font_spec window_font(window_id w);

}  // namespace mdr::gui
