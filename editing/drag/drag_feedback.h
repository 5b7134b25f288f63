// The drag feedback on screen: the figure each drag row stands for, and the record of
// which figure is drawn, so that taking it down draws exactly what was drawn.
#pragma once

#include <cstdint>
#include <vector>

#include "shell/util/rect.h"
#include "viewport/drag_state.h"

namespace mdr {

// One inverted drawing of a figure; r holds the rectangle or the two points.
enum class figure_part_kind { shape, guide, rubber, line, link_bend, box, square };
struct figure_part {
    figure_part_kind kind = figure_part_kind::line;
    int a = 0;  // shape kind, link form
    int b = 0;  // shape points, link curvature
    int c = 0;  // shape flag
    std::uint16_t ref1 = 0;
    std::uint16_t ref2 = 0;
    rect r;
    friend bool operator==(const figure_part&, const figure_part&) = default;
};

// The figure of row: guide_kind is the key state the guide cross follows (moves that take
// the keys of the move rather than those of the press pass them).
std::vector<figure_part> drag_figure(const drag_row& row, int guide_kind);

// Draws the figure's parts that show now (none while auto-scroll bumps, guide lines only as
// the setting allows) and records them as on screen. Takes down any figure before.
void put_up_figure(const std::vector<figure_part>& parts);

// What is recorded as on screen.
const std::vector<figure_part>& shown_figure();

// The record emptied without drawing (tests and a document's closing).
void forget_drag_feedback();

}  // namespace mdr
