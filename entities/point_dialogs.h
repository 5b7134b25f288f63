// The three point dialogs: Plot Points (a series of points from two formula Objects), Point
// Properties (one point's style, colour and position) and Clear Points; and the index J of
// the plot being computed, which formulas read.
#pragma once

#include "platform/gui/window_id.h"

namespace mdr {

constexpr int clear_points_dialog_id = 10327;

// Opens Plot Points over parent; true after a plot, false on Cancel or bad input.
bool open_plot_points(window_id parent);
// Opens Point Properties for the point at document (x, y) of the current level; false when
// no point lies exactly there.
bool open_point_properties(window_id parent, int x, int y);
// Opens Clear Points over parent.
bool open_clear_points(window_id parent);
// The J of the point being plotted: 0 before the first plot, the last J reached after one.
int get_plot_index();

}  // namespace mdr
