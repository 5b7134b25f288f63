// go_to_level and the level history it keeps.
#include "viewport/level_navigation.h"

#include <algorithm>
#include <optional>

#include "document/para_codes.h"
#include "document/params.h"
#include "platform/gui/windows.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "shell/ui/sound.h"
#include "shell/util/numeric.h"
#include "viewport/hooks.h"
#include "viewport/sequencer_flags.h"
#include "viewport/setting_positions.h"
#include "viewport/slideshow_state.h"
#include "viewport/view_mapping.h"
#include "viewport/view_state.h"

namespace mdr {

ordered_table<level_history_row> prev_lev_;

// The row is stored under the level being left, not under new_level, so the call has to come while
// the view state still holds the old level and scroll position.
void remember_level_position(int new_level) {
    const view_pos_row v = get_view_state();
    if (v.level == new_level) return;
    const std::optional<window_id> view = only_window(view_inst_);
    if (!view) return;
    const gui::screen_rect client = gui::client_rect(*view);
    const gui::mapping m = view_level_mapping(client.width(), client.height(), 0, 0, 0);
    // Both extents are divisors below; with either at zero nothing is recorded and an older row
    // for the level stays.
    if (m.viewport_extent.x == 0 || m.viewport_extent.y == 0) return;
    // The scroll position read as a device offset, in document units.
    const std::int32_t dx = round_to_int(static_cast<double>(v.scroll_x) * m.window_extent.x / m.viewport_extent.x);
    // For example, scroll_y 50 with a window extent of 200 and a viewport extent of 100 gives dy
    // 100.
    const std::int32_t dy = round_to_int(static_cast<double>(v.scroll_y) * m.window_extent.y / m.viewport_extent.y);
    // Erasing the level's earlier row before the push keeps one row per level, with the newest in
    // front.
    prev_lev_.erase_if([&](const level_history_row& r) { return r.level == v.level; });
    prev_lev_.push_front({v.level, dx, dy});
}

void go_to_level(std::int32_t x, std::int32_t y, int level) {
    // This must precede set_view_position, which replaces the level and scroll position it reads.
    remember_level_position(level);
    const std::optional<window_id> view = only_window(view_inst_);
    if (!view) return;
    const gui::screen_rect client = gui::client_rect(*view);
    const gui::mapping m = view_level_mapping(client.width(), client.height(), 0, 0, 0);
    const double unit = client.height() * scroll_unit_per_height;  // pixels per scroll unit
    // A view of zero height would make unit zero, and the extents are divisors in scroll.
    if (unit <= 0.0 || m.window_extent.x == 0 || m.window_extent.y == 0) return;
    // The mapping puts the point a device offset of (x, y) x extent away from where the
    // origin is when scrolled to 0; scrolling by that offset in scroll units brings it to
    // the centre, whatever the view's size.
    const auto scroll = [unit](std::int32_t units, int viewport, int window) {
        const double pixels = static_cast<double>(units) * viewport / window;
        // Clamping while still in double keeps a far point within range before it becomes an
        // integer. With 300 pixels and a unit of 0.5 the result is 600; 3000 pixels would give
        // 6000 and is held at 2000.
        return round_to_int(std::clamp(pixels / unit, -2000.0, 2000.0));
    };
    const std::int32_t sx = scroll(x, m.viewport_extent.x, m.window_extent.x);
    const std::int32_t sy = scroll(y, m.viewport_extent.y, m.window_extent.y);
    // Read before the move, since afterwards the old level could no longer be compared.
    const int before = get_view_state().level;
    set_view_position(level, sx, sy);
    if (before == level) return;
    apply_original_scale();
    // Runs after the move because it keeps whatever level is then current; when its preference is
    // on, the saved position replaces sx and sy.
    apply_original_position();
    if (get_curr_lev_only() == 1 && get_show_seqno().on == 1) hooks::view.recompute_sequence();
}

void apply_original_scale() {
    if (regi_get_int("File", file_pref::level_original_scale) == 0) return;
    change_view_state(view_target_zoom, view_code::set, get_para(para::zoom));
}

void apply_original_position() {
    if (regi_get_int("File", file_pref::level_original_position) == 0) return;
    set_view_position(get_view_state().level, get_para(para::scroll_x), get_para(para::scroll_y));
}

void clear_level_history() { prev_lev_.clear(); }

// The result is the stored displacement as it stands, and the lookup leaves the history unchanged.
std::optional<level_position> prev_level_position(int level) {
    for (const level_history_row& r : prev_lev_)
        if (r.level == level) return level_position{r.dx, r.dy};
    return std::nullopt;
}

void play_open_sound(const std::string& name) {
    if (name.empty() || get_slideshow_effects() == 0) return;
    play_sound_file(name);
}

void refresh_sequencer_on_load() {
    if (!only_window(view_inst_)) return;
    if (modelessdlg_inst_.find_first_if([](const dialog_row& d) { return d.dialog_id == sequencer_panel_dialog; }) !=
        decltype(modelessdlg_inst_)::npos)
        hooks::view.recompute_sequence();
}

}  // namespace mdr
