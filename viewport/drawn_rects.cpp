// The object rectangle cache and the view's label points of the Links.
#include "viewport/drawn_rects.h"

#include <algorithm>
#include <limits>

#include "document/records.h"
#include "shell/state/state_tables.h"
#include "viewport/view_mapping.h"

namespace mdr {

// ---------------------------------------------------------------- [SECTION] Object rectangles

namespace {

// Remembers where the last drawings put Objects and Links, so that later lookups answer without
// drawing again. Object rows go in at the front of objrect_ under a key of window and Ref, and the
// lookups pass them through seen, which hides rows while a paint holds the table. A scroll leaves
// the Object rows alone: shifts sums the moves of each window, add_object_rect subtracts the sum
// and drawn_device_rect adds it back. Link rows in label_pt_ are moved one by one instead, and the
// change stamps around the move are kept. Row pointers handed out lead into objrect_ and must not
// outlive a clear.
std::uint64_t object_rect_row_key(const object_rect_row& row) { return object_rect_key(row.window, row.ref); }

}  // namespace

ordered_table<object_rect_row, 1> objrect_({object_rect_row_key});

// The window fills the upper 32 bits and the Ref the lower 32; window 2 with Ref 5 gives
// 0x200000005. The cast to 32 unsigned bits keeps the sign of a negative Ref from spreading over
// the window's half.
std::uint64_t object_rect_key(window_id window, std::int32_t ref) {
    return std::uint64_t{window} << 32 | static_cast<std::uint32_t>(ref);
}

namespace {

// A paint that keeps the rows of the last one: the level from which its lookups see rows.
struct rects_hold {
    bool held = false;
    int seen_from = 0;
};
// While held is false, seen_from is ignored and every row is seen.
rects_hold hold;
// Some window got a second row of one Ref since the table was last emptied.
bool ref_repeated = false;

// The moves of each window's picture since its rows were emptied; only scrolled windows
// have an entry (the view, as a rule).
struct window_shift {
    window_id window = no_window;
    gui::point by;
};
std::vector<window_shift> shifts;

// The pointer leads into the shifts vector, so it is good only until an entry is added or erased.
// Null means the window has not moved since its rows were emptied.
gui::point* shift_of(window_id window) {
    for (window_shift& s : shifts)
        if (s.window == window) return &s.by;
    return nullptr;
}

// Deeper levels have higher numbers: with seen_from 2 a held table shows rows of levels 2 and 3
// but not of level 1.
bool seen(const object_rect_row& row) { return !hold.held || row.level >= hold.seen_from; }

}  // namespace

void add_object_rect(const object_rect_row& row) {
    if (hold.held) return;
    const gui::point* by = row.on_view_level == 0 ? shift_of(row.window) : nullptr;
    if (by && (by->x != 0 || by->y != 0)) {
        object_rect_row kept = row;
        // Pixels are stored as if the window had not moved, because drawn_device_rect adds the
        // whole move on reading. After a move of 10 to the right, a left edge drawn at 50 is kept
        // as 40 and read back as 50.
        kept.device = {row.device.left - by->x, row.device.top - by->y, row.device.right - by->x,
                       row.device.bottom - by->y};
        objrect_.push_front(kept);
    } else {
        objrect_.push_front(row);
    }
    // The new row is the first one, so a next row with the same key is an older row of this Object
    // in this window. Clearing a single window among several leaves the flag set.
    if (objrect_.next_same(0, objrect_.first()) != objrect_.npos) ref_repeated = true;
}

void clear_object_rects(window_id window) {
    // Every paint empties and refills the table with about the same rows: keeping its
    // storage spares the refill its allocations and rehashing.
    const std::optional<window_id> view = only_window(view_inst_);
    // The view test comes first and spares its paints the scan over all rows. An empty table also
    // counts as holding only this window.
    const bool only_this_window =
        (view && *view == window) ||
        std::none_of(objrect_.begin(), objrect_.end(), [window](const object_rect_row& row) { return row.window != window; });
    if (only_this_window) {
        objrect_.clear_keeping_storage();
        ref_repeated = false;
        // No rows are left in any window, so no move has anything to apply to.
        shifts.clear();
        return;
    }
    objrect_.erase_if([window](const object_rect_row& row) { return row.window == window; });
    // The sum goes together with the rows, so that object_rects_shift counts from zero for the
    // refill.
    std::erase_if(shifts, [window](const window_shift& s) { return s.window == window; });
}

void shift_object_rects(window_id window, gui::point by) {
    if (by.x == 0 && by.y == 0) return;
    gui::point* at = shift_of(window);
    if (!at) at = &shifts.emplace_back(window_shift{window, {}}).by;
    *at = {at->x + by.x, at->y + by.y};
}

gui::point object_rects_shift(window_id window) {
    const gui::point* by = shift_of(window);
    return by ? *by : gui::point{};
}

rect drawn_device_rect(const object_rect_row& row) {
    // Only rows with on_view_level 0 carry device pixels; the others give back their all-zero
    // rectangle unmoved.
    const gui::point* by = row.on_view_level == 0 ? shift_of(row.window) : nullptr;
    if (!by) return row.device;
    return {row.device.left + by->x, row.device.top + by->y, row.device.right + by->x, row.device.bottom + by->y};
}

bool object_rects_repeat_a_ref() { return ref_repeated; }

// The highest int as starting level hides the rows until see_object_rects_from_level lowers it.
// Each call resets that level, so it has to be set after the hold begins.
void hold_object_rects(bool held) { hold = {held, std::numeric_limits<int>::max()}; }

void see_object_rects_from_level(int seen_from) { hold.seen_from = seen_from; }

bool object_rects_held() { return hold.held; }

void prefetch_object_rect(window_id window, std::int32_t ref) {
    // object_rect_row_key reads only window and ref, so the other fields can stay at their
    // defaults.
    object_rect_row row;
    row.window = window;
    row.ref = ref;
    objrect_.prefetch(row);
}

const object_rect_row* get_cached_object_rect(window_id window, std::int32_t ref) {
    const object_rect_row* row = objrect_.find(0, object_rect_key(window, ref));
    // Only the newest row is tried: when the hold hides it the answer is null, without a look at
    // older rows.
    return row && seen(*row) ? row : nullptr;
}

const object_rect_row* get_cached_object_rect(window_id window, std::int32_t ref, int level) {
    for (auto h = objrect_.find_first(0, object_rect_key(window, ref)); h != objrect_.npos;
         h = objrect_.next_same(0, h))
        if (objrect_[h].level == level) return seen(objrect_[h]) ? &objrect_[h] : nullptr;
    return nullptr;
}

std::vector<const object_rect_row*> enum_object_rects(window_id window) {
    std::vector<const object_rect_row*> rows;
    for (const object_rect_row& row : objrect_)
        if (row.window == window && seen(row)) rows.push_back(&row);
    return rows;
}

std::optional<rect> get_object_rect(std::int32_t ref) {
    const std::optional<window_id> view = only_window(view_inst_);
    if (!view) return std::nullopt;
    return get_object_rect(ref, *view, nullptr);
}

std::optional<rect> get_object_rect(std::int32_t ref, window_id view, const gui::draw_context* view_dc) {
    const std::uint64_t key = object_rect_key(view, ref);
    // The newest visible row is the fallback, and its absence means the Object was not drawn as
    // far as this paint may know.
    auto first = objrect_.find_first(0, key);
    while (first != objrect_.npos && !seen(objrect_[first])) first = objrect_.next_same(0, first);
    if (first == objrect_.npos) return std::nullopt;

    // An Object of a level shown behind the current one was drawn under that level's
    // scaled mapping: its pixels, read back through the current mapping, say where it is seen.
    for (auto h = first; h != objrect_.npos; h = objrect_.next_same(0, h)) {
        const object_rect_row& row = objrect_[h];
        // A row drawn behind the current level is preferred even to a newer one on it, so the
        // search runs through all visible rows before the fallback is used.
        if (row.on_view_level != 0 || !seen(row)) continue;
        std::optional<gui::draw_context> own;
        // A context is made only when a row needs converting and the caller gave none; the return
        // below means at most one per call.
        if (!view_dc) own.emplace(gui::draw_context::for_window(view));
        const gui::draw_context& dc = view_dc ? *view_dc : *own;
        const rect device = drawn_device_rect(row);
        const gui::point a = dc.to_logical({device.left, device.top});
        const gui::point b = dc.to_logical({device.right, device.bottom});
        return rect{a.x, a.y, b.x, b.y};
    }
    return objrect_[first].r;
}

// ---------------------------------------------------------------- [SECTION] Link label points

namespace {

std::uint64_t label_point_key(const label_point_row& r) { return link_key(r.ref1, r.ref2); }

}  // namespace

ordered_table<label_point_row, 1> label_pt_({label_point_key});

// Returns a copy, which stays good when the next paint empties label_pt_.
std::optional<label_point_row> get_link_label_point(std::uint16_t ref1, std::uint16_t ref2) {
    const label_point_row* row = label_pt_.find(0, link_key(ref1, ref2));
    if (!row) return std::nullopt;
    return *row;
}

std::optional<label_point_row> enum_link_label_points(const std::function<bool(const label_point_row&)>& suits) {
    for (const label_point_row& row : label_pt_)
        if (suits(row)) return row;
    return std::nullopt;
}

namespace {
bool label_points_held = false;
std::optional<label_points_move> last_move;

// An empty area stands for a drawing whose reach was not recorded, so it is not given a position.
gui::draw_context::device_area moved(const gui::draw_context::device_area& a, gui::point by) {
    if (a.empty()) return a;
    return {a.left + by.x, a.top + by.y, a.right + by.x, a.bottom + by.y};
}
}  // namespace

void shift_link_label_points(gui::point by) {
    // Taken before the first update: lists built at this stamp differ from the rows at the later
    // stamp only by the move. Only the latest move is kept.
    const std::uint64_t from = label_pt_.changes();
    for (auto h = label_pt_.first(); h != label_pt_.npos; h = label_pt_.next(h))
        label_pt_.update(h, [&](label_point_row& r) {
            // Just the device pixel fields move; mid_x and mid_y are logical units and stay.
            r.hot_x += by.x;
            r.hot_y += by.y;
            for (gui::point& p : r.ends) p = {p.x + by.x, p.y + by.y};
            r.drawn = moved(r.drawn, by);
        });
    last_move = label_points_move{from, label_pt_.changes(), by};
}

std::optional<label_points_move> last_label_points_move() { return last_move; }

void hold_link_label_points(bool hold) { label_points_held = hold; }
bool link_label_points_held() { return label_points_held; }

void clear_link_label_points(const gui::draw_context& dc) {
    if (is_view_target(dc)) label_pt_.clear();
}

}  // namespace mdr
