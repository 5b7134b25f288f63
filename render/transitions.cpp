// Closing transitions played over the view: black bars and cells, the picture scrolled
// away, the zoom run in or out. Each step waits for its moment on the pacing clock, so an
// effect lasts its fixed time on a fast machine and only as long as drawing needs on a
// slow one.
#include "render/transitions.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>
#include <thread>

#include "document/hooks.h"
#include "platform/gui/screen_refresh.h"
#include "platform/gui/windows.h"
#include "shell/state/state_tables.h"
#include "shell/util/lists.h"
#include "shell/util/numeric.h"
#include "viewport/slideshow_state.h"
#include "viewport/view_state.h"

namespace mdr {

ordered_table<random_dot_row, 1> random_dot_{{[](const random_dot_row& r) -> std::uint64_t {
    std::uint64_t v = 0;
    for (char c : r.key) v = v * 10 + static_cast<std::uint64_t>(c - '0');
    return v;
}}};

namespace {

constexpr int bar_width = 2;
constexpr int dot_cell = 20;
constexpr int frame_pen_width = 3;
constexpr int highest_zoom = 275;
constexpr int expand_stride = 16;
constexpr int contract_stride = 8;
constexpr int expand_last = 265;    // the first zoom used above it ends "Expand"
constexpr int contract_last = 8;    // the first zoom used below it ends "Contract"

// Code, DX, DY: the scroll step in pixels of each scroll effect.
struct scroll_effect_row {
    std::int32_t code;
    int dx;
    int dy;
};
constexpr std::array<scroll_effect_row, 4> scroll_effect_ = {{
    {effect::scroll_down, 0, 2},
    {effect::scroll_up, 0, -2},
    {effect::scroll_left, -2, 0},
    {effect::scroll_right, 2, 0},
}};

std::uint32_t system_ticks() {
    using namespace std::chrono;
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void system_sleep(int ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void fill_black(gui::draw_context& dc, int left, int top, int right, int bottom) {
    dc.set_brush({gui::brush_style::solid, gui::black});
    dc.set_pen({1, gui::pen_style::solid, gui::black});
    dc.rectangle(left, top, right, bottom);
}

// What this step drew reaches the screen before the next pause.
void show_step(gui::draw_context& dc) {
    dc.flush();
    gui::show_drawing_now();
}

// Steps 0..n, each paced against n and then drawn; n <= 0 draws nothing, since the view
// is smaller than one step.
template <class Draw>
void run_steps(gui::draw_context& dc, int n, std::uint32_t start, Draw draw) {
    if (n <= 0) return;
    for (int i = 0; i <= n; ++i) {
        pace_transition_step(i, n, start);
        draw(i);
        show_step(dc);
    }
}

void run_scroll(gui::draw_context& dc, const scroll_effect_row& s, std::uint32_t start, int w, int h) {
    const int n = w / 2;
    if (n <= 0) return;
    dc.set_brush({gui::brush_style::hollow, gui::black});
    dc.set_pen({frame_pen_width, gui::pen_style::solid, gui::black});
    dc.rectangle(0, 0, w, h);
    const window_id win = dc.window();
    run_steps(dc, n, start, [&](int) {
        if (win == no_window) return;
        gui::scroll_window(win, s.dx, s.dy);
        // The strip uncovered is erased at once: nothing is painted until the effect ends.
        const int left = s.dx > 0 ? 0 : w + s.dx;
        const int top = s.dy > 0 ? 0 : h + s.dy;
        if (s.dx != 0) dc.fill_rect(left, 0, left + std::abs(s.dx), h, gui::white);
        if (s.dy != 0) dc.fill_rect(0, top, w, top + std::abs(s.dy), gui::white);
    });
}

void run_random_dots(gui::draw_context& dc, std::uint32_t start, int w, int h) {
    const int n = (w / dot_cell) * (h / dot_cell);
    if (n <= 0) return;
    random_dot_.clear();
    string_list keys;
    for (int i = 0; i <= w / dot_cell; ++i)
        for (int j = 0; j <= h / dot_cell; ++j) {
            std::string key = std::to_string(random_int(1000));
            keys.push_back(key);
            random_dot_.push_back({i, j, std::move(key)});
        }
    keys = sort_strings(keys);
    int k = 0;
    for (const std::string& key : keys) {
        pace_transition_step(2 * ++k, n, start);
        const auto h_row = random_dot_.find_first(0, static_cast<std::uint64_t>(std::stoi(key)));
        if (h_row == random_dot_.npos) continue;
        const random_dot_row cell = random_dot_.take(h_row);
        draw_dot_cell(dc, cell.i, cell.j);
        show_step(dc);
    }
}

// Zooms the view through the used values and back to where it was; the view is redrawn
// and shown after every step. Only paints run meanwhile: a command taken from the input
// now would act on a document about to be replaced.
void set_zoom_and_show(int percent) {
    change_view_state(view_target_zoom, view_code::set, percent);
    gui::process_paint_events();
    gui::show_drawing_now();
}

void run_expand(std::uint32_t start) {
    const int z = get_view_state().zoom;
    bool used = false;
    for (int i = z; i <= highest_zoom; ++i) {
        if (i % expand_stride != 1) continue;
        used = true;
        pace_transition_step(i - z, highest_zoom - z, start);
        set_zoom_and_show(i);
        if (i > expand_last) break;
    }
    if (used) set_zoom_and_show(z);
}

void run_contract(std::uint32_t start) {
    const int z = get_view_state().zoom;
    bool used = false;
    for (int i = z; i >= 1; --i) {
        if (i % contract_stride != 1) continue;
        used = true;
        pace_transition_step(z - i, z, start);
        set_zoom_and_show(i);
        if (i < contract_last) break;
    }
    if (used) set_zoom_and_show(z);
}

}  // namespace

// The system's clock from the start, so that an animation called before any reset paces itself.
pacing_clock animation_clock{system_ticks, system_sleep};

void reset_pacing_clock() { animation_clock = {system_ticks, system_sleep}; }

void pace_transition_step(int step, int steps, std::uint32_t start) {
    if (steps <= 0) return;
    const double elapsed = static_cast<double>(static_cast<std::uint32_t>(animation_clock.ticks() - start)) / 10.0;
    const double d = static_cast<double>(step) * 100.0 / steps - elapsed;
    if (d > 0) animation_clock.sleep(round_to_int(d) * 10);
}

void draw_wipe_column(gui::draw_context& dc, int x, int h) {
    fill_black(dc, bar_width * x, 0, bar_width * x + bar_width, h);
}

void draw_wipe_row(gui::draw_context& dc, int y, int w) {
    fill_black(dc, 0, bar_width * y, w, bar_width * y + bar_width);
}

void draw_dot_cell(gui::draw_context& dc, int i, int j) {
    fill_black(dc, dot_cell * i, dot_cell * j, dot_cell * i + dot_cell, dot_cell * j + dot_cell);
}

void run_transition(gui::draw_context& dc, std::int32_t code, std::uint32_t start, int w, int h) {
    // "Random Select" drawn again draws once more.
    while (code == effect::random_select) code = pick_random_effect();
    switch (code) {
        case effect::downwards:
            return run_steps(dc, h / 2, start, [&](int i) { draw_wipe_row(dc, i, w); });
        case effect::upwards:
            return run_steps(dc, h / 2, start, [&](int i) { draw_wipe_row(dc, h / 2 - i, w); });
        case effect::towards_left:
            return run_steps(dc, w / 2, start, [&](int i) { draw_wipe_column(dc, w / 2 - i, h); });
        case effect::towards_right:
            return run_steps(dc, w / 2, start, [&](int i) { draw_wipe_column(dc, i, h); });
        case effect::contract_vert: {
            const int q = h / 4;
            return run_steps(dc, q, start, [&](int i) {
                draw_wipe_row(dc, i, w);
                draw_wipe_row(dc, 2 * q - i, w);
            });
        }
        case effect::contract_horz: {
            const int q = w / 4;
            return run_steps(dc, q, start, [&](int i) {
                draw_wipe_column(dc, i, h);
                draw_wipe_column(dc, 2 * q - i, h);
            });
        }
        case effect::expand_vert: {
            const int q = h / 4;
            return run_steps(dc, q, start, [&](int i) {
                draw_wipe_row(dc, q - i, w);
                draw_wipe_row(dc, q + i, w);
            });
        }
        case effect::expand_horz: {
            const int q = w / 4;
            return run_steps(dc, q, start, [&](int i) {
                draw_wipe_column(dc, q - i, h);
                draw_wipe_column(dc, q + i, h);
            });
        }
        case effect::random_dots:
            return run_random_dots(dc, start, w, h);
        case effect::contract:
            return run_contract(start);
        case effect::expand:
            return run_expand(start);
        default:
            for (const scroll_effect_row& s : scroll_effect_)
                if (s.code == code) return run_scroll(dc, s, start, w, h);
    }
}

void play_transition_effect(std::int32_t code) {
    if (code == effect::none || get_slideshow_effects() == 0) return;
    const std::optional<window_id> view = only_window(view_inst_);
    if (!view || !gui::is_window(*view)) return;
    gui::draw_context dc = gui::draw_context::for_window(*view);
    const gui::draw_state saved = dc.state();
    dc.set_map_mode(gui::map_mode::text);
    dc.set_mapping({{0, 0}, {100, 100}, {0, 0}, {100, 100}});
    const gui::screen_rect client = gui::client_rect(*view);
    run_transition(dc, code, animation_clock.ticks(), client.right, client.bottom);
    dc.set_state(saved);
    dc.flush();
}

void register_transitions() {
    reset_pacing_clock();
    hooks::document.play_transition_effect = play_transition_effect;
}

}  // namespace mdr
