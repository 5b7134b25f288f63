// What the painter learnt of the view's Links and Shapes at its last paint that walked them
// all: per level and pass, those that drew, in table order, with the device area each
// touched, so that a later paint of the same view with nothing changed draws only those that
// meet the area to paint, and keeps the label points it found before.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gui/draw.h"
#include "render/shadow.h"

namespace mdr {

struct learnt_link {
    // The row's handle in b_ (or s_ for a Shape), good while the table is unchanged.
    std::uint64_t key = 0;
    gui::draw_context::device_area reach;
    // What reach sums, piece by piece, for a figure large enough that its area says little
    // (a long diagonal Link); empty when reach alone is kept.
    std::vector<gui::draw_context::reach_piece> pieces;
};

// The pass of a level's Shapes, beside the Link passes 0 and 1.
constexpr int shapes_pass = 2;

// The area to paint with a pixel either side for the rounding of what was learnt, in the
// pixels of the paint that learnt the culled passes (the view may have scrolled since).
gui::draw_context::device_area culled_pass_area(const gui::draw_context& dc);
bool meets(const gui::draw_context::device_area& a, const gui::draw_context::device_area& b);
// True when what the figure drew at the learning paint may touch area: its reach meets it,
// and so does one of its pieces when it kept them.
bool meets(const learnt_link& l, const gui::draw_context::device_area& area);

// Opens a paint of dc's Links. True when dc is the view and its last paint learnt every
// Link under the same document, view and settings: the label points are kept and each
// pass draws only its Links that meet the area to paint. False: the caller empties the
// label points and every pass walks all Links, learning them when dc is the view.
bool begin_link_culling(const gui::draw_context& dc, const shadow_spec& shadow, int mode, int factor,
                        double offset_x, double offset_y);

// While the paint opened culls: how far the view's picture moved since the last paint of the
// view ended, nothing else it reads having changed (zero when it did not scroll).
gui::point paint_scroll_followed();

// The Links one pass (level, cross) drew at the learning paint, or null when the paint
// does not cull or the pass was not learnt under the same mapping (it is then walked
// whole). A pass that is culled leaves the drawing tools as learnt: end_culled_pass.
const std::vector<learnt_link>* culled_pass(const gui::draw_context& dc, int level, int cross);
void end_culled_pass(gui::draw_context& dc, int level, int cross);

// While the paint learns: one Link of the pass drew over reach, which dc's reach pieces
// sum; end_learnt_pass keeps the pass with the drawing tools its last Link left.
bool learning_links();
void learn_link(std::uint64_t key, const gui::draw_context::device_area& reach, const gui::draw_context& dc);
void end_learnt_pass(const gui::draw_context& dc, int level, int cross);

// Closes the paint: what it learnt stays good while nothing it read changes.
void end_link_culling(const gui::draw_context& dc);

// Forgets what was learnt (tests, a new document).
void forget_link_culling();

}  // namespace mdr
