// The one road by which the diagram is drawn on any target (the view, the Overview, a
// picture, a metafile, a printer page): the background, then every shown level from the
// deepest to the current one with its pattern, Shapes, Links, Objects, Points and marks.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/gui/draw.h"
#include "render/shadow.h"

namespace mdr {

// Mode 1 for the screen, pictures and metafiles, -1 for a printer page with the part's
// factor and offsets (0 elsewhere). Clears and refills the object rectangles, the link
// label points and lev_rect_ of the target; always succeeds.
bool paint_diagram(int mode, gui::draw_context& dc, int factor, double offset_x, double offset_y);

// The shadow corner and colour for a painting with lower_count lower levels, light source
// light and the scroll directions; none when light is not one of the light codes.
std::optional<shadow_spec> get_shadow_spec(gui::draw_context& dc, int lower_count, int light, int sy, int sx);

// Draws the levels given, deepest first; from is the lowest level the paint asked for.
void paint_levels(int mode, gui::draw_context& dc, const std::vector<int>& levels, int from, int factor,
                  double offset_x, double offset_y, const shadow_spec& shadow);

void draw_level_content(gui::draw_context& dc, int level, int mode, const shadow_spec& shadow);
void draw_entity_pass(int sequence, gui::draw_context& dc, int level, int mode, const shadow_spec& shadow);
void draw_gosub_frames(gui::draw_context& dc);

// The first level drawn: the current level, or parameter 101 - 1000 when it is set (held
// within the int range).
int get_display_from_level(std::int32_t param101, int current_level);

// The label the painter writes on an Object: its ID, or for a hidden ID its display value
// or first line of contents, followed by any annotation mark.
std::string object_label_text(std::uint16_t ref);

}  // namespace mdr

