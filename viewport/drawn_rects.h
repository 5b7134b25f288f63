// Where the painter last drew each Object and Link: the object rectangle cache that every
// drawing fills, per window, and the view's label points of the Links. The invalidation,
// the hit tests and the link ends read them back.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/gui/draw.h"
#include "platform/gui/window_id.h"
#include "platform/tables/ordered_table.h"
#include "shell/util/rect.h"

namespace mdr {

// ---------------------------------------------------------------- [SECTION] Object rectangles

// One Object as drawn on one window. rect is in the window's logical units at drawing time
// (document units, top > bottom); device is that rectangle in the window's pixels under
// the mapping then in force, less the moves of the window's picture since its rows were
// emptied (drawn_device_rect gives where it lies now), or all zero with on_view_level 1 when
// the Object lay on the current level or above it.
struct object_rect_row {
    window_id window = no_window;  // no_window: an image target
    std::int32_t ref = 0;
    std::int32_t level = 0;
    rect r;
    std::int32_t slide_vertical = 0;    // 0 or 1: a link end on the left or right side may slide
    std::int32_t slide_horizontal = 0;  // 0 or 1: the same for the top and bottom sides
    rect device;
    std::int32_t on_view_level = 1;     // 0: drawn behind the current level, device is set
};

// Newest first. Index 0: (window, ref), so the newest row of an Object in a window is O(1).
extern ordered_table<object_rect_row, 1> objrect_;

std::uint64_t object_rect_key(window_id window, std::int32_t ref);

// Adds a row at the front; nothing while the rows are held.
void add_object_rect(const object_rect_row& row);

// For the view window the whole table is emptied (every window's rows); for any other
// window only its own rows. The storage stays for the refill.
void clear_object_rects(window_id window);

// The window's picture moved by `by` pixels (a scroll): the device rectangles of its rows
// move with it. O(1): the rows keep their pixels and drawn_device_rect adds the moves.
void shift_object_rects(window_id window, gui::point by);
// How far the window's picture moved since its rows were last emptied.
gui::point object_rects_shift(window_id window);
// Where the row's device rectangle lies in its window's pixels now.
rect drawn_device_rect(const object_rect_row& row);

// True when a window got two rows of one Ref since the whole table was last emptied.
bool object_rects_repeat_a_ref();

// A paint that would record the very rows the table holds keeps them: while held, rows are
// added nowhere and the lookups see only those of levels from seen_from on (levels are
// painted from the deepest up), as the paint's own recording would have left them so far.
// Holding sees no row until see_object_rects_from_level says from where.
void hold_object_rects(bool held);
void see_object_rects_from_level(int seen_from);
bool object_rects_held();

// Starts loading the index slot that recording the Object's row in the window will touch.
void prefetch_object_rect(window_id window, std::int32_t ref);

// The newest row of the Object in the window; none when it was not drawn there.
const object_rect_row* get_cached_object_rect(window_id window, std::int32_t ref);
// The newest row of the Object in the window drawn on level; none when there is none.
const object_rect_row* get_cached_object_rect(window_id window, std::int32_t ref, int level);

// Every row of the window, newest first (the first that contains a point is on top).
std::vector<const object_rect_row*> enum_object_rects(window_id window);

// Where the Object is shown in the view, in the view's current logical units: a row drawn
// behind the current level gives its device rectangle converted back through the view's
// mapping, any other row its rectangle. None when there is no view or it was not drawn.
std::optional<rect> get_object_rect(std::int32_t ref);
// The same for the view window view, reading pixels back through view_dc (a context of the
// view, made once by a caller that asks for many Objects) or, when null, a context of its own.
std::optional<rect> get_object_rect(std::int32_t ref, window_id view, const gui::draw_context* view_dc);

// ---------------------------------------------------------------- [SECTION] Link label points

// Where a Link was drawn in the view at the last paint. mid is in the view's logical units;
// hot (the label's anchor, or the middle point for a Link without a label) and ends (Ref1's
// end first) are device pixels of the view.
struct label_point_row {
    std::uint16_t ref1 = 0;
    std::uint16_t ref2 = 0;
    int form = 0;
    int mid_x = 0;
    int mid_y = 0;
    int hot_x = 0;
    int hot_y = 0;
    int curvature = 0;
    std::vector<gui::point> ends;
    // The device pixels the painter's drawing of the Link may have touched (line, arrowheads,
    // label, shadows and marks); empty when the row was made without it.
    gui::draw_context::device_area drawn;
    friend bool operator==(const label_point_row&, const label_point_row&) = default;
};
// Newest first; index 0: link_key(ref1, ref2).
extern ordered_table<label_point_row, 1> label_pt_;

// The newest row of the Link; none when it was not drawn in the view since the last paint
// began. O(1).
std::optional<label_point_row> get_link_label_point(std::uint16_t ref1, std::uint16_t ref2);

// The first row, newest first, for which suits holds; none when no row does.
std::optional<label_point_row> enum_link_label_points(const std::function<bool(const label_point_row&)>& suits);

// A scroll moved the view's whole picture by `by` pixels: every row moves with it, and the
// move is remembered so that what was built on the rows can follow instead of being rebuilt.
void shift_link_label_points(gui::point by);
// The last such move, with label_pt_'s change stamps before and after it.
struct label_points_move {
    std::uint64_t from = 0, to = 0;
    gui::point by;
};
std::optional<label_points_move> last_label_points_move();

// Empties label_pt_ when dc draws on the view window; any other target leaves it.
void clear_link_label_points(const gui::draw_context& dc);

// While held, Links drawn on the view add no rows: a paint that keeps the rows of the last
// one draws again only Links whose rows would come out the same, and leaves label_pt_'s
// change stamp, and so the hit index built on it, as it was.
void hold_link_label_points(bool hold);
bool link_label_points_held();

}  // namespace mdr
