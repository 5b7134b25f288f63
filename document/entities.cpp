// Getters and setters of single Objects, Links and Shapes, the selection clean-up, blink
// marks, drawing order and the locked-level and locked-file messages.
#include "document/entities.h"
#include "shell/state/change_marks.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <unordered_map>

#include "document/level_masks.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/points.h"
#include "document/refs.h"
#include "document/setting_positions.h"
#include "shell/hooks.h"
#include "shell/seams.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"

namespace mdr {

namespace {

std::uint64_t blink_key(const blink_row& r) { return r.ref; }

// The preference "Warn locked File or Level".
bool warn_locked_enabled() { return regi_get_int("File", file_pref::warn_locked) != 0; }

// Reads four bytes, lowest first, so FE FF FF FF gives -2. Each byte is widened to unsigned before
// its shift, because a high byte of 0x80 or more shifted by 24 would not fit a signed int. The
// caller must make sure that at + 3 lies inside the data.
std::int32_t read_i32(const binary& d, std::size_t at) {
    return static_cast<std::int32_t>(std::uint32_t{d[at]} | std::uint32_t{d[at + 1]} << 8 |
                                     std::uint32_t{d[at + 2]} << 16 | std::uint32_t{d[at + 3]} << 24);
}

// Keeps parameters 50 and 51 in step after one Object moved from old_level to new_level.
// A new extreme only widens the range; only leaving an extreme level needs the full scan.
void note_level_change(std::int32_t old_level, std::int32_t new_level) {
    if (old_level == new_level) return;
    std::int32_t low = get_para(para::lowest_level), high = get_para(para::highest_level);
    // Another entity may still sit on the extreme level that was left, and only a scan can tell.
    // With a range of 1 to 5, a move from 5 to 2 scans, while a move from 3 to 7 just raises the
    // top to 7. The scan reads j_, so the moved row must already be back in the table.
    if (old_level == low || old_level == high) {
        update_level_range();
        return;
    }
    if (new_level >= low && new_level <= high) return;
    set_para(para::lowest_level, std::min(low, new_level));
    set_para(para::highest_level, std::max(high, new_level));
    hooks::shell.refresh_level_status();
}

}  // namespace

ordered_table<blink_row, 1> toggle_blink_({blink_key});

// ---------------------------------------------------------------- [SECTION] Getters

const object_row* find_object(std::uint16_t ref) { return j_.find(by_key, ref); }

// Hands out a copy, so the caller can edit it and pass it to set_object. Ref 0 gives a blank row
// of style 1 instead of nothing; none comes back only for a nonzero Ref that no Object has.
std::optional<object_row> get_object(std::uint16_t ref) {
    if (ref == 0) {
        object_row empty;
        empty.style = 1;
        return empty;
    }
    if (const object_row* o = find_object(ref)) return *o;
    return std::nullopt;
}

bool is_temporary_link(const link_row& link) { return link.shape_style == temporary_link_style; }

// Temporary Links live in b_ beside the real ones, so the size of b_ alone would count too many.
std::size_t count_document_links() {
    return static_cast<std::size_t>(std::count_if(b_.begin(), b_.end(), [](const link_row& l) { return !is_temporary_link(l); }));
}

std::optional<long> count_entities(std::int32_t what) {
    switch (what) {
        case count_what::objects: return static_cast<long>(j_.size());
        case count_what::links: return static_cast<long>(count_document_links());
        case count_what::shapes: return static_cast<long>(s_.size());
        case count_what::clustered_objects:
            // Counting leaves the document as it is: a record of code 0 is no cluster.
            return static_cast<long>(std::count_if(bin_.begin(), bin_.end(), [](const attachment_row& r) {
                return r.kind == attach::cluster && cluster_code_of(r) != 0;
            }));
        case count_what::points: return static_cast<long>(xy_.size());
        default: return std::nullopt;
    }
}

std::optional<std::string> get_object_id(std::uint16_t ref) {
    if (const object_row* o = find_object(ref)) return o->id;
    return std::nullopt;
}

std::optional<std::string> get_object_contents(std::uint16_t ref) {
    if (const object_row* o = find_object(ref)) return o->contents;
    return std::nullopt;
}

std::optional<std::int32_t> get_object_action(std::uint16_t ref) {
    if (const object_row* o = find_object(ref)) return o->action;
    return std::nullopt;
}

std::optional<std::int32_t> get_object_level(std::uint16_t ref) {
    if (const object_row* o = find_object(ref)) return o->level;
    return std::nullopt;
}

std::optional<object_position> get_object_position(std::uint16_t ref) {
    if (const object_row* o = find_object(ref)) return object_position{o->level, o->x, o->y};
    return std::nullopt;
}

const object_row* find_object_by_id(std::string_view id) {
    // The index finds candidates by a key made from the text; the full id is still compared for
    // each one, so an equal key alone is not a match. When several Objects share the id, the first
    // in index order is returned.
    for (auto h = j_.find_first(by_id, key_index::text_key(id)); h != object_table::npos; h = j_.next_same(by_id, h))
        if (j_[h].id == id) return &j_[h];
    return nullptr;
}

std::vector<std::uint16_t> objects_with_id(std::string_view id) {
    std::vector<std::uint16_t> refs;
    for (auto h = j_.find_first(by_id, key_index::text_key(id)); h != object_table::npos; h = j_.next_same(by_id, h))
        if (j_[h].id == id) refs.push_back(j_[h].ref);
    return refs;
}

const link_row* find_link(std::uint16_t ref1, std::uint16_t ref2) { return b_.find(by_key, link_key(ref1, ref2)); }

std::optional<link_row> get_link(std::uint16_t ref1, std::uint16_t ref2) {
    if (const link_row* l = find_link(ref1, ref2)) return *l;
    return std::nullopt;
}

std::optional<shape_row> get_shape(std::uint16_t ref) {
    if (const shape_row* s = s_.find(by_key, ref)) return *s;
    return std::nullopt;
}

std::vector<std::uint16_t> enumerate_shapes() {
    std::vector<std::uint16_t> refs;
    refs.reserve(s_.size());
    for (const shape_row& s : s_) refs.push_back(s.ref);
    return refs;
}

// ---------------------------------------------------------------- [SECTION] Setters

namespace {
bool same_object(const object_row& a, const object_row& b) {
    return a.fields() == b.fields();
}
bool same_shape_but_ref(const shape_row& a, const shape_row& b) {
    return a.kind == b.kind && a.level == b.level && a.curve_fill == b.curve_fill && a.style == b.style &&
           a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
}  // namespace

// Ref 0 adds a new Object; any other Ref replaces the row that carries it. A locked level returns
// the Ref passed in with nothing stored, so for a new Object the result is then 0. None means that
// the nonzero Ref was not found.
std::optional<std::uint16_t> set_object(object_row row) {
    if (hooks::shell.check_level_lock(row.level, true)) return row.ref;
    if (row.ref == 0) {
        mark_document_changed();
        row.ref = new_object_ref();
        std::uint16_t ref = row.ref;
        j_.push_back(std::move(row));
        return ref;
    }
    auto h = j_.find_first(by_key, row.ref);
    // Storing an identical row ends here, before the document is marked changed and before the row
    // loses its place in the table.
    if (h != object_table::npos && same_object(j_[h], row)) return row.ref;
    mark_document_changed();
    if (h == object_table::npos) return std::nullopt;
    // The old level must be read before the erase, and the Ref and new level before the row is
    // moved from.
    std::int32_t old_level = j_[h].level;
    std::uint16_t ref = row.ref;
    std::int32_t new_level = row.level;
    j_.erase(h);
    j_.push_back(std::move(row));
    note_level_change(old_level, new_level);
    // get_plain_text keeps the plain form of the contents in drop_text_; without this it would go
    // on returning the text from before the change.
    drop_text_.erase_key(by_key, ref);
    return ref;
}

void replace_link(std::uint16_t ref1, std::uint16_t ref2, link_row row) {
    const object_row* o1 = find_object(ref1);
    const object_row* o2 = find_object(ref2);
    // The lock holds only when both ends exist and share one locked level. A Link that joins two
    // different levels can be changed even if one of them is locked.
    if (o1 && o2 && o1->level == o2->level && level_is_locked(o1->level)) {
        locked_level_warning();
        return;
    }
    mark_document_changed();
    auto h = b_.find_first(by_key, link_key(ref1, ref2));
    if (h == link_table::npos) return;
    b_.erase(h);
    std::uint32_t new_key = link_key(row.ref1, row.ref2);
    // The form is the high part of the style: 3584 to 3839 give 14, and 3840 to 4095 give 15. It
    // is worked out, like the new key, before the row is moved into the table.
    std::uint32_t form = row.shape_style / 256;
    b_.push_back(std::move(row));

    // A curved Link's control values follow it to its new key; other forms have none to keep.
    std::uint32_t old_key = link_key(ref1, ref2);
    if (form == 14 || form == 15) {
        auto a = bin_.find_first(by_owner, old_key);
        if (a != attachment_table::npos) {
            attachment_row moved = bin_.take(a);
            moved.key = new_key;
            bin_.push_back(std::move(moved));
        }
    } else {
        bin_.erase_key(by_owner, old_key);
    }
}

// Ref 0 adds a Shape under a fresh Ref, first removing Shapes that are equal in all but the Ref,
// so adding the same one twice leaves one. Another Ref replaces its row, or gives none if it is
// not there. On a locked level nothing is stored and the Ref passed in comes back.
std::optional<std::uint16_t> set_shape(shape_row row) {
    if (level_is_locked(row.level)) {
        locked_level_warning();
        return row.ref;
    }
    mark_document_changed();
    if (row.ref == 0) {
        row.ref = new_shape_ref();
        // A replaced duplicate takes its corner and curve records along, which would
        // otherwise stay behind under a Ref that no Shape carries.
        s_.erase_if([&](const shape_row& s) {
            if (!same_shape_but_ref(s, row)) return false;
            bin_.erase_key(by_key, attachment_key(s.ref, attach::bezier));
            bin_.erase_key(by_key, attachment_key(s.ref, attach::polygon));
            return true;
        });
        std::uint16_t ref = row.ref;
        s_.push_front(std::move(row));
        return ref;
    }
    auto h = s_.find_first(by_key, row.ref);
    if (h == shape_table::npos) return std::nullopt;
    s_.erase(h);
    std::uint16_t ref = row.ref;
    s_.push_front(std::move(row));
    return ref;
}

rect get_polygon_bounds(const binary& data, std::int32_t count) {
    std::int32_t min_x = 65000, min_y = 65000, max_x = -65000, max_y = -65000;
    // The stored count is not relied on: a count of 5 with 24 bytes of data reads 3 points, and a
    // negative count reads none. This keeps read_i32 inside the data.
    std::size_t points = std::min<std::size_t>(count < 0 ? 0 : static_cast<std::size_t>(count), data.size() / 8);
    for (std::size_t i = 0; i < points; ++i) {
        // Each corner takes 8 bytes, with y stored before x.
        std::int32_t y = read_i32(data, 8 * i);
        std::int32_t x = read_i32(data, 8 * i + 4);
        min_x = std::min(min_x, x);
        max_x = std::max(max_x, x);
        min_y = std::min(min_y, y);
        max_y = std::max(max_y, y);
    }
    // Widened in 64 bits: a hostile corner near the 32-bit limit must not overflow.
    auto clamp = [](std::int64_t v) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                                  std::numeric_limits<std::int32_t>::max()));
    };
    // The box gets a margin of 20 on each side, and top is the larger y. Corners (10, 30) and (50,
    // 70) give left -10, top 90, right 70, bottom 10.
    return {clamp(std::int64_t{min_x} - 20), clamp(std::int64_t{max_y} + 20), clamp(std::int64_t{max_x} + 20),
            clamp(std::int64_t{min_y} - 20)};
}

// Recomputes the box from the polygon corner record, whose field a holds the number of corners.
// Nothing changes when the Shape or its corner record is missing. The row is taken out and
// appended again, so it also moves to the end of s_.
void update_shape_bounds(std::uint16_t ref) {
    const attachment_row* corners = bin_.find(by_key, attachment_key(ref, attach::polygon));
    auto h = s_.find_first(by_key, ref);
    if (!corners || h == shape_table::npos) return;
    rect r = get_polygon_bounds(corners->data, corners->a);
    shape_row s = s_.take(h);
    s.left = r.left;
    s.top = r.top;
    s.right = r.right;
    s.bottom = r.bottom;
    s_.push_back(std::move(s));
}

level_range update_level_range() {
    // Level 1 is always inside the range, so an empty document reads (1, 1). O(Objects + Shapes).
    std::int32_t low = 1, high = 1;
    for (const object_row& o : j_) {
        low = std::min(low, o.level);
        high = std::max(high, o.level);
    }
    for (const shape_row& s : s_) {
        low = std::min(low, s.level);
        high = std::max(high, s.level);
    }
    // An unchanged range skips both the parameter writes and the refresh of the level status.
    if (low == get_para(para::lowest_level) && high == get_para(para::highest_level)) return {low, high};
    set_para(para::lowest_level, low);
    set_para(para::highest_level, high);
    hooks::shell.refresh_level_status();
    return {low, high};
}

// Each mark moves one Link that ends at the Object to the end of b_, then the Object itself to the
// end of j_. Objects are moved in the order of the marks, so the last one marked ends up last in
// the table.
void bring_marked_objects_to_front() {
    // One pass over b_ lists, per marked Object, the Links ending at it in table order; the
    // first goes to the end, and so joins its list's end for an Object marked twice. O(N).
    std::unordered_map<std::uint16_t, std::deque<link_table::handle>> ending;
    for (const marked_ref_row& m : marked_obj_) ending.try_emplace(m.ref);
    for (auto h = b_.first(); h != link_table::npos; h = b_.next(h)) {
        auto it = ending.find(b_[h].ref2);
        if (it != ending.end()) it->second.push_back(h);
    }
    for (const marked_ref_row& m : marked_obj_) {
        auto& links = ending[m.ref];
        if (links.empty()) continue;
        // Taking the row out ends its old handle, so the handle from push_back is queued instead.
        // For an Object marked twice with Links A and B, the first round moves A and the second
        // moves B; with A alone, A is moved again through its new handle.
        auto h = b_.push_back(b_.take(links.front()));
        links.pop_front();
        links.push_back(h);
    }
    for (const marked_ref_row& m : marked_obj_) {
        auto h = j_.find_first(by_key, m.ref);
        if (h != object_table::npos) j_.push_back(j_.take(h));
    }
}

// Empties the four mark tables and drops the Shapes that exist only for selecting or drawing. It
// does not call mark_document_changed.
void clear_marks() {
    mark_marked_changed();
    marked_obj_.clear();
    marked_shape_.clear();
    marked_link_.clear();
    marked_para_.clear();
    // The selection regions (kinds 25 and 0) and the temporary drawing aids (Ref 0). O(N).
    s_.erase_if([](const shape_row& s) { return s.kind == 25 || s.kind == 0 || s.ref == 0; });
}

// ---------------------------------------------------------------- [SECTION] Blink and locks

void toggle_blink_mark(std::uint16_t ref) {
    if (ref == all_blink_marks) {
        toggle_blink_.clear();
        return;
    }
    // Index 0 is the table's single index, keyed by blink_key. A second call with the same Ref
    // removes the mark that the first one added.
    auto h = toggle_blink_.find_first(0, ref);
    if (h == decltype(toggle_blink_)::npos)
        toggle_blink_.push_front({ref});
    else
        toggle_blink_.erase(h);
}

void locked_level_warning() {
    if (warn_locked_enabled()) seams::user_output.error_box("Attempting to change entities in a locked Level", "Locked Level");
}

// The result tells whether the mode is known, not whether a box appeared: mode 0 shows nothing and
// returns true, and so does mode 1 when the warning preference is off. In mode 1 a locked file
// takes precedence over the message about a locked level.
bool show_locked_message(int mode) {
    if (mode == 0) return true;
    if (mode != 1) return false;
    if (!warn_locked_enabled()) return true;
    if (hooks::shell.is_file_locked())
        seams::user_output.error_box("File is Locked", "Locked");
    else
        locked_level_warning();
    return true;
}

}  // namespace mdr
