// The Shift commands on the document tables, through the record movers and the level moves.
#include "levels/shift_command.h"

#include <algorithm>
#include <limits>

#include "document/entities.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/record_mover.h"
#include "document/records.h"
#include "levels/level_moves.h"
#include "levels/level_services.h"
#include "platform/gui/windows.h"
#include "shell/hooks.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"
#include "shell/ui/error_reporter.h"
#include "viewport/level_navigation.h"
#include "viewport/view_state.h"

namespace mdr {

namespace {

// Leaves the focus where it is when only_window yields no view.
void focus_view() {
    if (const std::optional<window_id> view = only_window(view_inst_)) gui::set_focus(*view);
}

// Decides which path a command takes. A button with a nonzero dlevel becomes a one_level move, the
// three level buttons map to their own kinds, and the plane steps, unknown buttons and a level
// step of 0 give none.
std::optional<level_move> level_move_of(int button, std::int32_t step, std::int32_t level) {
    if (const std::optional<shift_vector> v = shift_delta(button, step); v && v->dlevel != 0)
        return level_move{level_move_kind::one_level, level, v->dlevel};
    switch (button) {
        case shift_button::insert_level: return level_move{level_move_kind::open_below, level, 0};
        case shift_button::delete_level: return level_move{level_move_kind::close, level, 0};
        case shift_button::interchange: return level_move{level_move_kind::interchange, level, 0};
        default: return std::nullopt;
    }
}

// The extent of what a plane step moves, in 64 bits as stored values are unchecked.
struct extent {
    // The bounds start inverted, so the first add sets all four, and an extent that got no point
    // keeps left > right, which bounded_step reads as nothing to move.
    std::int64_t left = std::numeric_limits<std::int64_t>::max();
    std::int64_t right = std::numeric_limits<std::int64_t>::min();
    std::int64_t bottom = std::numeric_limits<std::int64_t>::max();
    std::int64_t top = std::numeric_limits<std::int64_t>::min();
    void add(std::int64_t x, std::int64_t y) {
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
};

// The same choice as the movers make: the current level's rows in the selection, and the
// points inside the move region (none when something is marked but no region). O(N).
extent moved_extent() {
    extent e;
    for (const object_row& o : j_)
        if (match_level_filter(current_level_only, o.level) && is_object_in_selection(o.ref)) e.add(o.x, o.y);
    for (const shape_row& s : s_)
        if (match_level_filter(current_level_only, s.level) && is_shape_in_selection(s.ref)) {
            // Two opposite corners suffice, and add sorts out which is the lower or the higher.
            e.add(s.left, s.top);
            e.add(s.right, s.bottom);
        }
    // Points have no selection test of their own; the region stands in for it. With marks but no
    // region they stay put, so counting them here would shorten the step for nothing.
    const bool region = s_.find_first_if([](const shape_row& s) { return s.kind == 0; }) != shape_table::npos;
    if (region || get_marked_kind() == 0) {
        const rect r = get_move_region();
        for (const point_row& p : xy_)
            if (match_level_filter(current_level_only, p.level) && point_in_rect(p.x, p.y, r)) e.add(p.x, p.y);
    }
    return e;
}

// One axis of a step, shortened so that what moves stays within the plane's bounds; what
// already lies beyond a bound does not move further out.
std::int32_t bounded_step(std::int32_t d, std::int64_t low, std::int64_t high) {
    // Must come first: with the untouched starting bounds, the subtractions below would overflow.
    if (low > high) return d;  // nothing moves
    // With the limit at 10000, d = 5 and high = 9998 the room is 2, so the step is 2; with high =
    // 10003 the room is -3, which clamps to 0 rather than pulling the entities back.
    if (d > 0) return static_cast<std::int32_t>(std::clamp<std::int64_t>(coordinate_limit - high, 0, d));
    if (d < 0) return static_cast<std::int32_t>(std::clamp<std::int64_t>(-coordinate_limit - low, d, 0));
    return 0;
}

// The two records must bracket the move, as the first has to see the levels before they change.
void run_level_move(const level_move& m) {
    record_level_move_before(m);
    move_levels(m);
    record_level_move_after(m);
}

}  // namespace

// Y grows upward, so up adds to dy, while level numbers grow downward, so level up subtracts.
std::optional<shift_vector> shift_delta(int button, std::int32_t step) {
    switch (button) {
        case shift_button::left: return shift_vector{-step, 0, 0};
        case shift_button::right: return shift_vector{step, 0, 0};
        case shift_button::up: return shift_vector{0, step, 0};
        case shift_button::down: return shift_vector{0, -step, 0};
        case shift_button::level_up: return shift_vector{0, 0, -step};
        case shift_button::level_down: return shift_vector{0, 0, step};
        default: return std::nullopt;
    }
}

// False for a button that names no command too, so it means only that nothing forbids the command;
// do_shift_command turns such a button away itself.
bool shift_command_refused(int button, std::int32_t step) {
    const std::int32_t level = get_view_state().level;
    const std::optional<level_move> m = level_move_of(button, step, level);
    if (!m) return shift_delta(button, step) && check_level_lock(level, true);
    // The checks run from lock to emptiness to range, and the first that fails ends the test, so
    // later ones don't run.
    if (refuse_locked_level_move(*m)) return true;
    if (button == shift_button::delete_level && !is_level_empty(level)) {
        report_error("Curr Level is not empty%s", "", 0);
        return true;
    }
    return refuse_level_move_out_of_range(*m);
}

bool do_shift_command(int button, std::int32_t step) {
    if (shift_command_refused(button, step)) return false;
    // Read before the move, so that interchange can return to this same level number afterwards.
    const std::int32_t level = get_view_state().level;
    if (const std::optional<level_move> m = level_move_of(button, step, level)) {
        run_level_move(*m);
        switch (button) {
            case shift_button::insert_level:
                // The parameter grows by one for the opened level, but not past the unqualified
                // highest_level.
                set_para(para::highest_level, std::min(highest_level, get_para(para::highest_level) + 1));
                hooks::shell.refresh_level_status();
                focus_view();
                break;
            case shift_button::delete_level:
                // Closing a level lowers the parameter by one, yet never below the lowest level:
                // with both at 5 it stays 5.
                set_para(para::highest_level,
                         std::max(get_para(para::lowest_level), get_para(para::highest_level) - 1));
                hooks::shell.refresh_level_status();
                focus_view();
                break;
            case shift_button::interchange: go_to_level(0, 0, level); break;
            default: break;
        }
        return true;
    }
    const std::optional<shift_vector> v = shift_delta(button, step);
    if (!v) return false;
    const extent e = moved_extent();
    // The whole group gets one shortened step, so its entities keep their places relative to each
    // other.
    shift_entities(bounded_step(v->dx, e.left, e.right), bounded_step(v->dy, e.bottom, e.top), 0, current_level_only);
    return true;
}

}  // namespace mdr
