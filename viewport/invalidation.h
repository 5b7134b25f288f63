// Marking parts of the view for the next paint: the whole view with its floating windows,
// a document rectangle, the marked entities, one Link and the shadow corner of a level;
// and keeping the floating windows in front of the view. Nothing here paints.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/gui/draw.h"
#include "platform/gui/window_id.h"
#include "platform/tables/ordered_table.h"
#include "shell/state/change_marks.h"
#include "shell/util/rect.h"

namespace mdr {

// The painter's record of each level it drew: the level's shadow corner in device pixels
// (one point). Emptied at the start of every painting.
struct level_rect_row {
    int level = 0;
    std::vector<gui::point> points;
};
extern ordered_table<level_rect_row> lev_rect_;

// Margins in device pixels around what is invalidated.
constexpr int object_margin = 25;
constexpr int object_margin_with_seqno = 35;  // sequence numbers stand beside the Objects
constexpr int link_label_margin = 100;
constexpr int straight_margin = 30;
constexpr int curved_margin = 1000;  // Bezier control points may bulge far out
constexpr int drop_text_reach = 3000;  // document units right of and below the Object

// Invalidates the whole view, Toolbox and Overview; a missing window is skipped.
void redraw_view();

// Removes the hover frame and repaints the whole toolbar; nothing more without a toolbar.
void redraw_toolbar();

// Invalidates the document rectangle r (corners in any order) widened by margin pixels on
// every side. False when there is no view window.
bool invalidate_rect(const rect& r, int margin);

// Invalidates the entities that mark_marked_changed recorded: each Object (with its drop
// text) and Link where it was drawn, each Shape where it stood; an entity that cannot be
// read or was not drawn is skipped.
void invalidate_marked_entities(const change_marks& m);

// Invalidates where the Object was drawn (with its drop text and sequence number) and notes
// it, so that the paint that draws it again draws all of it, however far it now reaches;
// the whole view when it was not drawn.
void invalidate_object(std::uint16_t ref);

// Invalidates the Link's label area and the box between its drawn ends. False when the
// Link was not drawn (no cached geometry) or its ends are not exactly two points.
bool invalidate_link(std::uint16_t ref1, std::uint16_t ref2);

// What invalidate_link invalidates, as document rectangles with their margins in pixels,
// for callers that merge many areas into one repaint: the label area, then the box between
// the ends when there are exactly two, then all the painter's drawing of the Link covered
// (a far label, a curve's bulge, the arrowheads). Empty when the Link was not drawn or
// there is no view.
struct repaint_rect {
    rect r;
    int margin = 0;
};
std::vector<repaint_rect> link_repaint_rects(std::uint16_t ref1, std::uint16_t ref2);

// Where a Link runs after its ends moved, or how far an Object reaches after its ID
// changed, is known only once it is drawn again: the next paint of the view draws the noted
// Links and Objects whole, beyond the area it was asked to paint.
void note_link_moved(std::uint16_t ref1, std::uint16_t ref2);
// The device area the noted Links and Objects, as just painted, cover within visible but
// outside painted (one rectangle); empty when none does. The notes are forgotten.
gui::draw_context::device_area redrawn_beyond(const gui::draw_context::device_area& painted,
                                              const gui::draw_context::device_area& visible);

// 1000 when key has curve control points (a bin_ row of kind 25 or 26), else 30.
int link_invalidate_margin(std::uint32_t key);

// Invalidates a horizontal and a vertical band through the level's shadow corner, when
// lower levels are shown, shadows are not hidden and the level has one non-zero corner.
void invalidate_level_marker(int level);

// Brings the text windows (in table order), then the Toolbox, then the Overview to the top.
void raise_floating_windows();


}  // namespace mdr

