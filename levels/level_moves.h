// Moves of whole levels (one level up or down, a level opened or closed below another, two
// levels swapped): every entity on them moves, marked or not, hidden or not, points too.
#pragma once

#include <cstdint>

namespace mdr {

// How a level command renumbers levels; every level it does not name keeps its number.
enum class level_move_kind {
    one_level,    // level goes to level + delta (merging into what is there)
    open_below,   // every level above level (a greater number) goes one further
    close,        // every level above level comes one nearer (level itself is empty)
    interchange,  // level and level + 1 change places
};
struct level_move {
    level_move_kind kind = level_move_kind::one_level;
    std::int32_t level = 0;
    std::int32_t delta = 0;  // one_level only
};

// The number a level has after the move.
std::int32_t moved_level(const level_move& m, std::int32_t level);

// True for a level whose content the move changes: one it empties or one it fills.
bool is_level_touched(const level_move& m, std::int32_t level);

// Refusals before anything moves; each tells the user once. Locked: the document is locked,
// or a touched level is (the lock message). Out of range: an entity would land beyond
// -250..250 (a note). O(Objects + Shapes + points) for the range.
bool refuse_locked_level_move(const level_move& m);
bool refuse_level_move_out_of_range(const level_move& m);

// Rewrites the level of every Object, Shape and point, keeping the table order. Points
// landing on a point's place merge into it, which only one_level can cause. O(N).
void move_levels(const level_move& m);

// Inside an open change, the touched levels' rows go into the step before (attachments and
// parameter 51 included) and their points after, so that one Undo puts all of it back,
// whatever is marked. Nothing without an open change.
void record_level_move_before(const level_move& m);
void record_level_move_after(const level_move& m);

}  // namespace mdr
