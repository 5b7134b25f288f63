// The candidates the hit test visits for one point: the Objects drawn in the view, the
// plotted points, the painted Links and labels, the bent Links and the Shapes, each list in
// its table's order so that the first match is the one a walk over the table would find.
#pragma once

#include <cstdint>
#include <vector>

#include "document/records.h"
#include "entities/link_services.h"
#include "platform/gui/draw.h"
#include "platform/gui/window_id.h"
#include "viewport/drawn_rects.h"

namespace mdr {

// Brings every candidate list up to date with the tables and the view's last paint, so that
// the first hit test after a paint or an edit finds them built. The view calls it after each
// paint; a list found stale by a query is rebuilt then.
void refresh_hit_index();

// Objects with a row in objrect_ for window whose rectangle may hold (x, y), newest drawn first.
std::vector<std::uint16_t> objects_drawn_at(window_id window, int x, int y);
// The same for every Object whose rectangle may meet the square of half side reach around
// (x, y), each once, in objrect_ order.
std::vector<std::uint16_t> objects_drawn_near(window_id window, int x, int y, int reach);
// Plotted points of level within a pixel's reach of (x, y), in xy_ order.
std::vector<point_row> points_near(int x, int y, int level);
// Painted Links (label_pt_ rows) near a pixel, newest first: by label anchor, and by line.
std::vector<const label_point_row*> labels_near(gui::point device);
std::vector<const label_point_row*> links_near(gui::point device);
// Keys (ref1 + 65536 × ref2) of the Links with a curve row (bin_ kind 25), in bin_ order.
std::vector<std::uint32_t> bent_links_near(int x, int y);
// Shapes of any level with a ref, in s_ order.
std::vector<const shape_row*> shapes_near(int x, int y);

}  // namespace mdr
