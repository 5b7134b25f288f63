// An Object's text window on a generated 1 MB text (20,000 lines, 5,000 fields) against a
// 1 KB one: finding and reading the field at the caret, as a click on it does, must cost the
// same on both sizes; closing an edited window stores its text as one "Change Text" step and
// grows with the text alone. Opening the 1 MB window is printed against its goal of 0.1 s.

#include <benchmark/benchmark.h>

#include <string>

#include "document/object_shapes.h"
#include "document/record_bits.h"
#include "document/records.h"
#include "editing/undo/undo.h"
#include "platform/gui/text_editor.h"
#include "platform/gui/windows.h"
#include "render/transitions.h"
#include "shell/state/state_tables.h"
#include "textwin/field_commands.h"
#include "textwin/hyperfields.h"
#include "textwin/hypertext_services.h"
#include "textwin/hypertext_window.h"
#include "textwin/window_manager.h"

#include "growth_figure.h"

namespace {

using namespace mdr;

constexpr std::uint16_t object_ref = 5;

// Lines of about 50 bytes; every fourth holds a field.
std::string make_text(int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) {
        text += "Line " + std::to_string(i) + " of the generated text, some words ";
        if (i % 4 == 0) text += "\x0bgo to " + std::to_string(i) + "\x0e" "15Object " + std::to_string(i) + "\x0f";
        text += "\n";
    }
    return text;
}

int lines_of(const benchmark::State& state) { return state.range(0) == 0 ? 20 : 20000; }

struct scene {
    window_id frame = no_window;
    explicit scene(const std::string& text) {
        register_window_manager();
        register_hypertext_windows();
        gui::window_spec f;
        f.kind = gui::window_kind::frame;
        f.rect = {0, 0, 1200, 900};
        frame = gui::create_window(f);
        main_inst_.push_back({frame});
        object_row o;
        o.ref = object_ref;
        o.level = 1;
        o.x = 200;
        o.y = 200;
        o.shape = object_shape::box;
        o.size = 15;
        o.style = object_style::new_object;
        o.id = "A";
        o.contents = text;
        j_.push_back(o);
        gui::process_pending_events();
    }
    ~scene() {
        gui::destroy_window(frame);
        gui::process_pending_events();
        wind_inst_.clear();
        focused_wind_.clear();
        main_inst_.clear();
        j_.clear();
    }
    static window_id open() {
        open_hypertext_window(object_ref, "", text_kind::object, false);
        gui::process_pending_events();
        return wind_inst_.empty() ? no_window : wind_inst_[wind_inst_.last()].win;
    }
};

// What a click on a field reads before it runs: its place, its hidden part and its code.
void BM_FollowFieldAtCaret(benchmark::State& state) {
    scene s(make_text(lines_of(state)));
    const window_id w = scene::open();
    const std::string text = gui::editor_text(w);
    gui::set_editor_caret(w, static_cast<int>(text.find('\x0b', text.size() / 2)) + 2);
    for (auto _ : state) {
        benchmark::DoNotOptimize(field_marker_at(w, gui::editor_caret(w)));
        benchmark::DoNotOptimize(parse_field_code(hidden_part_at_caret(w)));
    }
}
BENCHMARK(BM_FollowFieldAtCaret)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Closing an edited Object window: the text stored into the Object as an undo step, then the
// window destroyed.
void BM_CloseObjectWindow(benchmark::State& state) {
    scene s(make_text(lines_of(state)));
    for (auto _ : state) {
        state.PauseTiming();
        const window_id w = scene::open();
        gui::editor_insert(w, 1, "x");
        state.ResumeTiming();
        if (!close_hypertext_window(w)) gui::destroy_window(w);
        gui::process_pending_events();
    }
}
BENCHMARK(BM_CloseObjectWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Opening an Object's window as a double-click does, and showing it, on 1 KB and on 1 MB in each round.
// The opening animation is drawn, but its pauses between steps, which are there for the eye
// and the same for any text, are skipped.
void BM_OpenObjectWindow(benchmark::State& state) {
    animation_clock.sleep = [](int) {};
    std::vector<double> small, large;
    for (auto _ : state) {
        for (int size = 0; size < 2; ++size) {
            scene s(make_text(size == 0 ? 20 : 20000));
            window_id w = no_window;
            (size == 0 ? small : large).push_back(bench::seconds_of([&] { w = scene::open(); }));
            gui::destroy_window(w);
            gui::process_pending_events();
        }
    }
    reset_pacing_clock();
    std::string label;
    state.counters["t1kb"] = bench::median(small);
    bench::report_figure(state, label, "t1mb", bench::median(large), 0.1, "s");
}
BENCHMARK(BM_OpenObjectWindow)->Iterations(7)->Unit(benchmark::kMillisecond);

}  // namespace
