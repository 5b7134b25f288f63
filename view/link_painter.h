// The Links of one level as the painter draws them: which Links belong to the level and
// pass, where their ends attach, pen, brush and label from the Link record, the snapping of
// nearly straight Links, their shadows on the walls of the level stack and a marked Link's
// handles.
#pragma once

#include "platform/gui/draw.h"
#include "render/shadow.h"

namespace mdr {

// Draws the Links of level, in table order: with cross 1 those whose Objects lie on
// different levels (drawn with the upper Object's level), with cross 0 those whose Objects
// share the level. A Link that is excluded (missing Object, other level or pass, colour
// mask, hidden by its tail Object) is skipped. Removes the Sequencer's temporary Links
// first unless its Seq# box is in state 1, but only when the target is the view window.
void draw_links(gui::draw_context& dc, int level, int cross, const shadow_spec& shadow);

// The shadow lines of one Link on the back wall and the floor; nothing in the Overview or
// without a shadow corner.
void draw_link_shadow(int cross, int form, const shadow_spec& shadow, gui::draw_context& dc, double inv_len,
                      int x1, int y1, int x2, int y2, int level1, int level2);


}  // namespace mdr
