// The Shift commands: moving the current level's (marked) entities a step in the plane or
// between levels, opening and closing a level, and swapping a level with the next.
#pragma once

#include <cstdint>
#include <optional>

namespace mdr {

// The Shift commands by their button numbers.
namespace shift_button {
constexpr int left = 10521;
constexpr int up = 10522;
constexpr int down = 10523;
constexpr int right = 10524;
constexpr int level_up = 10525;
constexpr int level_down = 10526;
constexpr int insert_level = 10527;
constexpr int delete_level = 10528;
constexpr int interchange = 10529;
}  // namespace shift_button

// The move of the six step commands (left .. level down) by step; none for another button.
struct shift_vector {
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    std::int32_t dlevel = 0;
    friend bool operator==(const shift_vector&, const shift_vector&) = default;
};
std::optional<shift_vector> shift_delta(int button, std::int32_t step);

// True when the command must not run, the user told why: the document or a level it would
// change is locked, Delete's level is not empty, or a level move would carry entities
// beyond -250..250. Nothing has changed then.
bool shift_command_refused(int button, std::int32_t step);

// Runs one Shift command, unless refused. The plane steps move the current level's marked
// entities (all of them when nothing is marked), cut short at -10000..10000; the level
// commands move every entity of the levels they renumber, whatever is marked. It opens no
// undo step (inside an open one it adds all it changes) and repaints only the status
// window; the callers do the rest. False for a button that names no command and when
// refused.
bool do_shift_command(int button, std::int32_t step);

}  // namespace mdr
