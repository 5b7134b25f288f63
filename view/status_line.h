// What the view tells while the mouse moves (the status line's level and position, the
// Object tooltip, the cursor and hint).
#pragma once

#include <cstdint>
#include <string>

#include "platform/gui/draw.h"
#include "platform/gui/window_id.h"

namespace mdr {

// "Lev=%  X=%  Y=%" in the status line when flag is 1; the pending web address instead,
// whatever the flag. Nothing otherwise.
void show_coordinates(int flag, int level, int x, int y);
// The text of the position, as the status line shows it.
std::string coordinates_text(int level, int x, int y);

// Over an Object's body (hover code 10) without an open text window: asks for that
// Object's tip over its rectangle in the parent's client pixels; else closes the tip.
void show_object_tooltip(int hover_code, window_id view, int ref);

}  // namespace mdr
