// Which window a target draws on and where document points fall in the view's pixels; how
// every target shows document units: the per-level mapping of the view, the Overview,
// metafiles, pictures and printer pages; the zoom history with To Previous; and the fits
// that zoom and scroll a document rectangle into the view.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/gui/draw.h"
#include "platform/gui/window_id.h"
#include "platform/tables/ordered_table.h"
#include "shell/util/rect.h"
#include "viewport/view_state.h"

namespace mdr {

// ---------------------------------------------------------------- [SECTION] Targets and pixels

// The view window's or the Overview window's context draws on that window.
bool is_view_target(const gui::draw_context& dc);
bool is_overview_target(const gui::draw_context& dc);

// A document point or rectangle in pixels of the view under its current mapping; none
// when there is no view window. The corners keep their order.
std::optional<gui::point> doc_to_pixel_point(gui::point p);
std::optional<rect> doc_to_pixel_rect(const rect& r);

// ---------------------------------------------------------------- [SECTION] Mapping

// One scroll unit is this fraction of the view's client height in pixels (at zoom 100 the
// client shows 1600 document units from top to bottom).
constexpr double scroll_unit_per_height = 0.0025458;

// Sets dc's mapping for drawing one level. flag 1 leaves it unchanged (true); mode 1 draws
// the screen, a picture or a metafile, mode -1 a printer page, any other mode fails. s is
// the level's reduction in percent (0 for full size), (off_x, off_y) its offset in
// document units; factor, offset_x and offset_y place a printed part (0 elsewhere). False,
// with the mapping unchanged, when the target gives an extent of 0 (a zero-height view) or
// the print placement is unusable.
bool set_level_mapping(int flag, int mode, gui::draw_context& dc, int s, int off_x, int off_y, int factor,
                       double offset_x, double offset_y);

// The mapping a view-like target of width x height pixels gets for a level of reduction s
// and offset (off_x, off_y) at the current view state; the viewport extent is 0 when the
// height is 0.
gui::mapping view_level_mapping(int width, int height, int s, int off_x, int off_y);
// The same for the view state v instead of the current one.
gui::mapping view_level_mapping_at(const view_pos_row& v, int width, int height, int s, int off_x, int off_y);

// ---------------------------------------------------------------- [SECTION] Zoom history

struct zoom_history_row {
    std::int32_t scroll_x = 0;
    std::int32_t scroll_y = 0;
    std::int32_t zoom = 100;
    friend bool operator==(const zoom_history_row&, const zoom_history_row&) = default;
};

// Newest first, never saved. Capped so a long session cannot grow it without bound: the
// oldest row goes.
extern ordered_table<zoom_history_row> zoomq_;
constexpr std::size_t zoom_history_cap = 1000;

// Adds the current scroll position and zoom at the front of zoomq_.
void push_zoom();

// Takes the newest row off zoomq_ and applies its horizontal and vertical position, then
// its zoom. False when the history is empty.
bool zoom_to_previous();

void clear_zoom_history();

// ---------------------------------------------------------------- [SECTION] Fits

// Clears the marks, then zooms and scrolls so that r (document units, top > bottom) fills
// the view window. False when there is no view window to measure (the marks are cleared).
bool fit_to_rect(window_id view, const rect& r);

// The fit arithmetic: remembers the zoom, zooms so that a rectangle of rect_width x
// rect_height pixels at the current zoom fills 97 % of avail_width x avail_height (at most
// 275 %; a zoom that is not positive is refused and the zoom stays), then centres r's
// middle on the current level.
void fit_zoom_to_size(const rect& r, int avail_height, int avail_width, int rect_height, int rect_width);

// Registers the opening's history clear (zoom and level histories).
void register_view_mapping();

}  // namespace mdr

