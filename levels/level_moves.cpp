// Whole-level moves on the document tables, their refusals, and what their undo step holds.
#include "levels/level_moves.h"

#include <algorithm>
#include <limits>
#include <unordered_set>
#include <vector>

#include "document/entities.h"
#include "document/level_masks.h"
#include "document/para_codes.h"
#include "document/records.h"
#include "shell/hooks.h"
#include "shell/state/state_tables.h"
#include "shell/state/undo_queue.h"
#include "shell/ui/error_reporter.h"

namespace mdr {

namespace {

// Only these levels carry the locked flag.
constexpr std::int32_t first_flagged_level = 0;
constexpr std::int32_t last_flagged_level = 31;

bool lands_out_of_range(const level_move& m, std::int32_t level) {
    const std::int32_t to = moved_level(m, level);
    return to != level && (to < lowest_level || to > highest_level);
}

}  // namespace

std::int32_t moved_level(const level_move& m, std::int32_t level) {
    // 64-bit so that a level read unchecked from a file cannot overflow; the range refusal
    // sees such a level land outside and stops the move.
    const auto wide = [](std::int64_t v) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
    };
    switch (m.kind) {
        case level_move_kind::one_level: return level == m.level ? wide(std::int64_t{level} + m.delta) : level;
        case level_move_kind::open_below: return level > m.level ? wide(std::int64_t{level} + 1) : level;
        case level_move_kind::close: return level > m.level ? wide(std::int64_t{level} - 1) : level;
        case level_move_kind::interchange:
            if (level == m.level) return wide(std::int64_t{level} + 1);
            if (std::int64_t{level} == std::int64_t{m.level} + 1) return m.level;
            return level;
    }
    return level;
}

bool is_level_touched(const level_move& m, std::int32_t level) {
    switch (m.kind) {
        case level_move_kind::one_level: return level == m.level || level == moved_level(m, m.level);
        case level_move_kind::open_below: return level > m.level;
        case level_move_kind::close: return level >= m.level;
        case level_move_kind::interchange: return level == m.level || std::int64_t{level} == std::int64_t{m.level} + 1;
    }
    return false;
}

bool refuse_locked_level_move(const level_move& m) {
    bool locked = hooks::shell.is_file_locked();
    for (std::int32_t l = first_flagged_level; l <= last_flagged_level && !locked; ++l)
        locked = is_level_touched(m, l) && level_is_locked(l);
    if (locked) show_locked_message(1);
    return locked;
}

bool refuse_level_move_out_of_range(const level_move& m) {
    bool out = false;
    for (const object_row& o : j_)
        if ((out = lands_out_of_range(m, o.level))) break;
    if (!out)
        for (const shape_row& s : s_)
            if ((out = lands_out_of_range(m, s.level))) break;
    if (!out)
        for (const point_row& p : xy_)
            if ((out = lands_out_of_range(m, p.level))) break;
    if (out) report_error("Levels go from -250 to 250 only%s", "", 0);
    return out;
}

// Rows keep their keys' tables in place (update, never take and append), so the drawing
// order stays as it was. Points go in two passes, as the plane moves do: the places of the
// points that stay are taken first, so a moved point never pushes out one that stays.
void move_levels(const level_move& m) {
    for (auto h = j_.first(); h != object_table::npos; h = j_.next(h)) {
        const std::int32_t to = moved_level(m, j_[h].level);
        if (to != j_[h].level) j_.update(h, [to](object_row& r) { r.level = to; });
    }
    for (auto h = s_.first(); h != shape_table::npos; h = s_.next(h)) {
        const std::int32_t to = moved_level(m, s_[h].level);
        if (to != s_[h].level) s_.update(h, [to](shape_row& r) { r.level = to; });
    }
    std::unordered_set<std::uint64_t> taken;
    std::vector<point_table::handle> moving;
    for (auto h = xy_.first(); h != point_table::npos; h = xy_.next(h)) {
        const point_row& p = xy_[h];
        if (moved_level(m, p.level) == p.level) taken.insert(point_place_key(p.level, p.x, p.y));
        else moving.push_back(h);
    }
    for (point_table::handle h : moving) {
        const point_row& p = xy_[h];
        const std::int32_t to = moved_level(m, p.level);
        if (!taken.insert(point_place_key(to, p.x, p.y)).second) {
            xy_.erase(h);
            continue;
        }
        xy_.update(h, [to](point_row& r) { r.level = to; });
    }
}

// The marked entities are in the step already (the bracket took them); a Shape goes in
// with every row of its Ref, so a group spread over levels comes back whole.
void record_level_move_before(const level_move& m) {
    if (!is_change_open()) return;
    for (auto h = j_.first(); h != object_table::npos; h = j_.next(h)) {
        const object_row& o = j_[h];
        if (!is_level_touched(m, o.level) || is_object_marked(o.ref)) continue;
        before_.push_back(copy_placed<record_table::j>(j_, h));
        snapshot_object_attachments(o.ref, before_);
    }
    std::unordered_set<std::uint16_t> shapes;
    for (const shape_row& s : s_)
        if (is_level_touched(m, s.level) && !is_shape_marked(s.ref)) shapes.insert(s.ref);
    for (auto h = s_.first(); h != shape_table::npos; h = s_.next(h))
        if (shapes.contains(s_[h].ref)) before_.push_back(copy_placed<record_table::s>(s_, h));
    for (std::uint16_t ref : shapes) snapshot_shape_attachments(ref, before_);
    for (auto h = xy_.first(); h != point_table::npos; h = xy_.next(h))
        if (is_level_touched(m, xy_[h].level)) before_.push_back(copy_placed<record_table::xy>(xy_, h));
    const std::uint64_t range_key = code_key(para::highest_level);
    if (!marked_para_.find(0, range_key))
        if (const auto h = p_.find_first(by_key, range_key); h != num_param_table::npos)
            before_.push_back(copy_placed<record_table::p>(p_, h));
}

// Objects, Shapes and parameters in the step before get their new rows when the step is
// named; points have no owner to look up, so they are taken here.
void record_level_move_after(const level_move& m) {
    if (!is_change_open()) return;
    for (auto h = xy_.first(); h != point_table::npos; h = xy_.next(h))
        if (is_level_touched(m, xy_[h].level)) after_.push_back(copy_placed<record_table::xy>(xy_, h));
}

}  // namespace mdr
