// The slideshow's commands: Start Slideshow, Next Slide, Slideshow Settings and Blank Screen,
// and the Slideshow Settings dialog that keeps a document's closing effect and opening sound.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/gui/events.h"
#include "platform/gui/window_id.h"
#include "shell/commands/command_row.h"

namespace mdr {

constexpr int slideshow_dialog_id = 10300;

// The Slideshow Settings dialog's control ids.
namespace slideshow_ctl {
constexpr int effect_list = 10301;
constexpr int sound_file = 10302;
constexpr int browse = 10303;
constexpr int disable_effects = 10304;
constexpr int test_effect = 10306;
constexpr int opening_group = 10307;
constexpr int test_sound = 10308;
constexpr int help = 10309;
}  // namespace slideshow_ctl

// Runs one of the four slideshow commands (11117 to 11120); false for any other tag.
bool do_slideshow_command(int tag);

// The Object a name finds on level: a name that reads as an integer finds the first Object
// (in table order) showing that icon number, and otherwise, or when none does, the first
// whose ID equals the name. 0 when nothing is found. O(Objects).
std::uint16_t find_slide_object(std::string_view name, std::int32_t level);

// The Object Next Slide activates on level: the first name of "313", "314", "Next", "Back"
// and "Home" that finds one. 0 when none does. One pass over the Objects.
std::uint16_t next_slide_object(std::int32_t level);

// Runs the Slideshow Settings dialog over window and stores the closing effect (parameter
// 61) and opening sound (string parameter 24) on OK. False when cancelled, or when the
// document's effect code has no row in the list (no dialog then opens).
bool open_slideshow_settings(window_id window);

// The dialog's handler.
gui::result dlg_slideshow_eh(window_id dlg, const gui::event& e);

// The rows of the slideshow commands, gathered by the frame.
std::span<const command_row> slideshow_command_rows();

}  // namespace mdr
