// The Background dialog: the basic fill, its colours and picture, the current level's pattern,
// the drawing sequence and the shadows, applied live while the dialog is open.
#pragma once

#include <string>

#include "platform/gui/window_id.h"

namespace mdr {

constexpr int background_dialog_id = 10789;

// Opens the modeless dialog over parent; nothing when it is open already.
void open_background_dialog(window_id parent);

// True (after saying why) when file cannot serve fill code: a metafile for the Repeating
// Picture, an icon file for any fill.
bool is_unsuitable_background_file(int code, const std::string& file);

// Puts back the fill, its colours, scale and file, the line colour and the drawing sequence
// as they were when the dialog opened, and takes the dialog's own steps for them off the
// undo queue; the level patterns and the shadow settings keep their changes. Nothing when
// the dialog is not open.
void restore_background_settings();

void register_background_dialog();

}  // namespace mdr
