// The zooming rectangle that flies between an Object and its text window.
#include "textwin/text_window_animation.h"

#include <cstdint>
#include <optional>

#include "platform/gui/screen_refresh.h"
#include "render/transitions.h"
#include "shell/hooks.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "shell/util/numeric.h"
#include "textwin/setting_positions.h"
#include "textwin/window_manager.h"
#include "viewport/hover_frame.h"
#include "viewport/setting_positions.h"

namespace mdr {

namespace {

constexpr int animation_pause_ms = 30;
constexpr int animation_gap_ms = 500;
constexpr int toolbar_height = 28;
constexpr int docked = 1;

// The tick before which no animation runs; none before the first, so that a clock that
// started long ago (or wrapped) blocks nothing.
std::optional<std::uint32_t> animate_time_;

bool too_soon(std::uint32_t now) {
    // Compared as a signed distance, the guard holds across the tick count's wrap.
    return animate_time_ && static_cast<std::int32_t>(now - *animate_time_) < 0;
}

}  // namespace

void reset_text_window_animation() { animate_time_.reset(); }

void animate_text_window(gui::point from, const gui::screen_rect& r, bool opening) {
    if (regi_get_int("Text", text_pref::animate) == 0) return;
    if (!opening && !wind_inst_.empty() && get_dock_mode() == docked) return;
    if (too_soon(animation_clock.ticks())) return;
    const std::optional<window_id> frame = only_window(main_inst_);
    if (!frame || !gui::is_window(*frame)) return;

    const int x0 = from.x + hooks::shell.sequencer_panel_width();
    const int y0 = regi_get_int("Menu", menu_pref::toolbar) != 0 ? from.y + toolbar_height : from.y;
    const gui::point p = gui::draw_context::for_window(*frame).to_logical({x0, y0});
    const double dx = 0.1 * ((r.left + r.right) / 2 - p.x);
    const double dy = 0.1 * ((r.top + r.bottom) / 2 - p.y);
    const double wx = 0.05 * (r.right - r.left);
    const double hy = 0.05 * (r.bottom - r.top);

    for (int k = 2; k <= 9; ++k) {
        const int m = opening ? k : 11 - k;
        const int cx = p.x + round_to_int(m * dx);
        const int cy = p.y + round_to_int(m * dy);
        const int gx = round_to_int(m * wx);
        const int gy = round_to_int(m * hy);
        const rect step{cx - gx, cy - gy, cx + gx, cy + gy};
        // Inverted twice: the screen is as it was once the step is over.
        draw_hover_frame(*frame, step);
        gui::show_drawing_now();
        animation_clock.sleep(animation_pause_ms);
        draw_hover_frame(*frame, step);
    }
    gui::show_drawing_now();
    animate_time_ = animation_clock.ticks() + animation_gap_ms;
}

}  // namespace mdr
