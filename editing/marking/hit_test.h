// What lies under the mouse in the diagram view: classify_point (answering with the hover
// codes of shell/hover_codes), the handle tests of rectangles and segments, the link end
// position under the cursor, and the small point geometry of the drag machine
// (constraining a drag, filling a point binary).
//
// [SECTION] Handle codes   [SECTION] Classification   [SECTION] Handles   [SECTION] Lines
// [SECTION] Link ends   [SECTION] Drag geometry
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/gui/draw.h"
#include "platform/tables/text_rows.h"
#include "shell/state/hover_codes.h"
#include "shell/util/rect.h"

namespace mdr {

// ---------------------------------------------------------------- [SECTION] Handle codes

// Handle numbers of a rectangle beside 1..8: 9 inside, 20 the centre, 0 a locked level.
namespace handle {
constexpr int locked = 0;
constexpr int inside = 9;
constexpr int centre = 20;
}  // namespace handle

// ---------------------------------------------------------------- [SECTION] Classification

struct hover_result {
    int code = hover::void_area;
    int ref = 0;
    int aux = 0;
    int level = 0;
    friend bool operator==(const hover_result&, const hover_result&) = default;
};

// The first of the 21 rules that holds for document point (x, y) on cur_level, device the
// same point in the view's client pixels. Reads only: the selection, the document, the
// painter's caches of the last paint. Never fails (the void is the last rule).
hover_result classify_point(int x, int y, int cur_level, gui::point device);

// The view's document point under a client pixel, at the current level's mapping; none
// without a view window or with a view of no height.
std::optional<gui::point> view_device_to_document(gui::point device);
std::optional<gui::point> view_document_to_device(gui::point doc);
// Answers the base's requests for these two conversions.
void register_hit_test();

// The margin band reports only during a drag that started on an entity, or when "Pref" #11
// asks for it, and never while the view is being scrolled by dragging.
bool margin_scroll_allowed();

// ---------------------------------------------------------------- [SECTION] Handles

// The handle of (l, t, r, b) near (x, y) in the order 1, 5, 2, 3, 4, 6, 7, 8, centre 20,
// then 9 inside; 0 whenever the current level is locked; none away from the rectangle.
std::optional<int> hit_rect_handle(int x, int y, int l, int t, int r, int b);
// 1 near the first end, 5 near the second, 20 near the middle; none elsewhere.
std::optional<int> hit_segment_handle(int x, int y, int x1, int y1, int x2, int y2);
// An Object's handle as a hover code: 22 the centre of a Symbol, 100 + handle otherwise;
// none inside (9).
std::optional<int> adjust_hover_code(std::uint16_t ref, int handle);
// A Shape's handle as a hover code; none for the handles a line Shape does not offer.
std::optional<int> shape_handle_hover_code(int kind, int handle);
// 23 near the first control point, 24 near the second; none elsewhere.
std::optional<int> control_point_hover_code(int x, int y, int c1x, int c1y, int c2x, int c2y);
// A straight line Shape lying almost along an axis: its extent across below curv + 50.
bool is_near_axis_line(int x, int y, int curv, int l, int t, int r, int b);
// 12 in the left band or a Class title band of an unlocked Object, else its action code.
int object_hover_code(int x, int y, int l, int t, int r, int b, std::uint16_t ref);
// 54 for an Object without an action to run, 10 otherwise.
int object_action_hover_code(std::uint16_t ref);
// True when another Object drawn in the view on level contains (x, y) and lies strictly
// inside (l, t, r, b).
bool has_nested_object_at(int x, int y, int level, int l, int t, int r, int b, std::uint16_t ref);
// The x of the line between an Object's left band and the rest.
int object_band_divider(int left, int right);

// ---------------------------------------------------------------- [SECTION] Lines

// True when (x, y) lies on the line through the points (xs[i], ys[i]), segment by segment:
// near-vertical, near-horizontal, then inside the segment's box and near its line. Fewer
// than two points, or lists of unequal length beyond the shorter, give no segment there.
bool is_on_polyline(int x, const std::vector<int>& xs, int y, const std::vector<int>& ys);
// The 1-based corner of polygon or polyline Shape ref on level near (x, y); none when the
// Shape, its point list or a near corner is missing.
std::optional<int> find_polygon_point(int x, int y, std::uint16_t ref, int level);

// ---------------------------------------------------------------- [SECTION] Link ends

// The end position code (lnkpos_) that the mouse cursor points at on Object ref's rectangle,
// or fallback when it points at none of it or the cursor cannot be read; none when the
// current level is locked.
std::optional<int> end_position_under_cursor(std::uint16_t ref, int fallback);
// The end position for a handle: 6 3 7 4 8 5 9 2 for handles 1..8, 0 for 9..21; none else.
std::optional<int> end_position_for_handle(int handle);

// ---------------------------------------------------------------- [SECTION] Drag geometry

// (x, y) held to the horizontal, the vertical or the diagonal through (x0, y0) when on is
// not 0; as it is otherwise.
gui::point constrain_drag_point(int on, int x0, int y0, int x, int y);
// Writes the first n values of list into the 32-bit elements 2n - 1 - offset, 2n - 3 -
// offset, ... of data (growing it as needed); false when list holds fewer than n values or
// offset is not 0 or 1, data then unchanged.
bool fill_point_binary(const std::vector<int>& list, binary& data, int offset, int n);

}  // namespace mdr
