// The About window: the about.bmp picture of the program folder with the program's title,
// release label and notice line; any key or click closes it.
#pragma once

#include <string_view>

#include "platform/gui/events.h"
#include "platform/gui/windows.h"
#include "shell/state/state_tables.h"

namespace mdr {

inline constexpr std::string_view about_release_label = "Rel 1.0 (Final)";
inline constexpr std::string_view about_notice = "Visual thinking and writing";

// The About window's rectangle in the client pixels of a parent whose client area is
// width × height: 269 × 356, centred (integer halves, so a narrow parent gives a negative
// left edge).
gui::screen_rect about_window_rect(int width, int height);

// Opens the About window over parent; without about.bmp an information box titled
// "Mindara2003" takes its place.
void show_about_window(window_id parent);

gui::result win_about_eh(window_id w, const gui::event& e);

// The About window while it is open; at most one row.
extern window_table about_inst_;

}  // namespace mdr
