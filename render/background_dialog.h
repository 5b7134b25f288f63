// The Background dialog: the basic fill, its colours and picture, the current level's pattern,
// the drawing sequence and the shadows, applied live while the dialog is open.
#pragma once

#include <string>

#include "platform/gui/window_id.h"

namespace mdr {

constexpr int background_dialog_id = 10789;

// The dialog's control ids.
namespace background_ctl {
constexpr int basic_group = 10790;
constexpr int level_group = 10791;
constexpr int picture_file = 10793;
constexpr int fill_list = 10794;
constexpr int basic_colour = 10795;
constexpr int blend_colour = 10796;
constexpr int pattern_list = 10797;
constexpr int line_colour = 10798;
constexpr int scale_list = 10799;
constexpr int browse = 10800;
constexpr int light_list = 10801;
constexpr int sequence_list = 10808;
constexpr int hide_shadows = 10809;
constexpr int help = 10810;
}  // namespace background_ctl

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
