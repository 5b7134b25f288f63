// The Shift commands on the document tables, through the record movers.
#include "levels/shift_command.h"

#include <algorithm>

#include "chrome/status_window.h"
#include "chrome/view_state.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/record_mover.h"
#include "levels/level_services.h"
#include "platform/gui/windows.h"
#include "shell/error_reporter.h"
#include "shell/state_tables.h"
#include "view/level_navigation.h"

namespace mdr {

namespace {

// The level the interchange parks the current level's entities on.
constexpr int scratch_level = 250;

void focus_view() {
    if (const std::optional<window_id> view = only_window(view_inst_)) gui::set_focus(*view);
}

}  // namespace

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

bool do_shift_command(int button, std::int32_t step) {
    if (const std::optional<shift_vector> v = shift_delta(button, step)) {
        shift_entities(v->dx, v->dy, v->dlevel, current_level_only);
        return true;
    }
    const int level = get_view_state().level;
    switch (button) {
        case shift_button::insert_level:
            shift_entities(0, 0, 1, level);
            set_para(para::highest_level, get_para(para::highest_level) + 1);
            redraw_status_window();
            focus_view();
            return true;
        case shift_button::delete_level:
            if (!is_level_empty(level)) {
                report_error("Curr Level is not empty%s", "", 0);
                return false;
            }
            shift_entities(0, 0, -1, level);
            set_para(para::highest_level,
                     std::max(get_para(para::lowest_level), get_para(para::highest_level) - 1));
            redraw_status_window();
            focus_view();
            return true;
        case shift_button::interchange:
            // Through the scratch level: what stood there already ends up on the next level.
            shift_entities(0, 0, scratch_level - level, current_level_only);
            go_to_level(0, 0, level + 1);
            shift_entities(0, 0, -1, current_level_only);
            go_to_level(0, 0, scratch_level);
            shift_entities(0, 0, level - (scratch_level - 1), current_level_only);
            go_to_level(0, 0, level);
            return true;
        default: return false;
    }
}

}  // namespace mdr
