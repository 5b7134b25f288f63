// The text editor on a generated 1 MB text (20,000 lines, 5,000 fields) against a 1 KB one:
// opening and showing it, a page scroll, a keystroke with the caret's line, column and
// position, the field at the caret, and closing with the text written back. A keystroke and
// the field at the caret must cost about the same on both sizes. And one unbroken line of
// 2 MB: opened and shown, and a keystroke in its middle, each well under a second.

#include <benchmark/benchmark.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <string>

#include "platform/gui/text_editor.h"
#include "platform/gui/widget_registry.h"

namespace {

using namespace mdr;

// Lines of about 50 bytes; every fourth holds a field.
std::string make_text(int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) {
        text += "Line " + std::to_string(i) + " of the generated text, some words ";
        if (i % 4 == 0) text += "\x0bgo to " + std::to_string(i) + "\x0e" "15Object " + std::to_string(i) + "\x0f";
        text += "\r\n";
    }
    return text;
}

int lines_of(const benchmark::State& state) { return state.range(0) == 0 ? 20 : 20000; }

struct scene {
    window_id frame = no_window;
    window_id ed = no_window;
    explicit scene(const std::string& text) {
        gui::window_spec f;
        f.kind = gui::window_kind::frame;
        f.rect = {0, 0, 1000, 800};
        frame = gui::create_window(f);
        ed = open(text);
    }
    ~scene() {
        gui::destroy_window(frame);
        gui::process_pending_events();
    }
    window_id open(const std::string& text) const {
        gui::editor_details d;
        d.parent = frame;
        d.rect = {50, 30, 650, 530};
        d.font = {"Courier New", 9};
        d.text = text;
        window_id w = gui::create_text_editor(d);
        gui::process_pending_events();
        return w;
    }
    QWidget* widget() const { return gui::detail::widget_of(ed); }
    void key(int qt_key, const QString& text = {}) const {
        QKeyEvent down(QEvent::KeyPress, qt_key, Qt::NoModifier, text);
        QApplication::sendEvent(widget(), &down);
        QKeyEvent up(QEvent::KeyRelease, qt_key, Qt::NoModifier, text);
        QApplication::sendEvent(widget(), &up);
    }
    void paint() const { static_cast<QAbstractScrollArea*>(widget())->viewport()->repaint(); }
};

// Opens a window on text and shows it, again and again; closing is not timed.
void open_and_show(benchmark::State& state, const std::string& text) {
    scene s("");
    for (auto _ : state) {
        window_id w = s.open(text);
        static_cast<QAbstractScrollArea*>(gui::detail::widget_of(w))->viewport()->repaint();
        state.PauseTiming();
        gui::destroy_window(w);
        gui::process_pending_events();
        state.ResumeTiming();
    }
}

void BM_OpenAndShow(benchmark::State& state) {
    open_and_show(state, make_text(lines_of(state)));
}
BENCHMARK(BM_OpenAndShow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PageScroll(benchmark::State& state) {
    scene s(make_text(lines_of(state)));
    bool down = true;
    for (auto _ : state) {
        s.key(down ? Qt::Key_PageDown : Qt::Key_PageUp);
        s.paint();
        // Back and forth near the middle, where a scan from the top would show.
        if (gui::editor_caret_line_column(s.ed).line > lines_of(state) / 2 + 200) down = false;
        if (gui::editor_caret_line_column(s.ed).line < lines_of(state) / 2) down = true;
    }
}
BENCHMARK(BM_PageScroll)->Arg(1)->Unit(benchmark::kMicrosecond);

// A typed character in the middle of the text, then the caret's line, column and position.
void BM_Keystroke(benchmark::State& state) {
    const int lines = lines_of(state);
    scene s(make_text(lines));
    const std::string text = gui::editor_text(s.ed);
    gui::set_editor_caret(s.ed, static_cast<int>(text.size() / 2));
    for (auto _ : state) {
        s.key(Qt::Key_X, QStringLiteral("x"));
        benchmark::DoNotOptimize(gui::editor_caret_line_column(s.ed));
        benchmark::DoNotOptimize(gui::editor_caret(s.ed));
    }
}
BENCHMARK(BM_Keystroke)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_FieldAtCaret(benchmark::State& state) {
    scene s(make_text(lines_of(state)));
    const std::string text = gui::editor_text(s.ed);
    const int middle = static_cast<int>(text.find('\x0b', text.size() / 2)) + 2;
    for (auto _ : state) benchmark::DoNotOptimize(gui::editor_field_at(s.ed, middle));
}
BENCHMARK(BM_FieldAtCaret)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Closing an edited window: its text written back, then the window destroyed.
void BM_Close(benchmark::State& state) {
    const std::string text = make_text(lines_of(state));
    scene s("");
    for (auto _ : state) {
        state.PauseTiming();
        window_id w = s.open(text);
        gui::editor_insert(w, 1, "x");
        state.ResumeTiming();
        benchmark::DoNotOptimize(gui::editor_text(w));
        gui::destroy_window(w);
        gui::process_pending_events();
    }
}
BENCHMARK(BM_Close)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One line of 2 MB without a blank, as hostile input has it.
void BM_LongLineOpenAndShow(benchmark::State& state) {
    open_and_show(state, std::string(2'000'000, 'y'));
}
BENCHMARK(BM_LongLineOpenAndShow)->Unit(benchmark::kMillisecond);

void BM_LongLineKeystroke(benchmark::State& state) {
    scene s(std::string(2'000'000, 'y'));
    gui::set_editor_caret(s.ed, 1'000'000);
    for (auto _ : state) {
        s.key(Qt::Key_X, QStringLiteral("x"));
        s.paint();
        benchmark::DoNotOptimize(gui::editor_caret_line_column(s.ed));
        benchmark::DoNotOptimize(gui::editor_caret(s.ed));
    }
}
BENCHMARK(BM_LongLineKeystroke)->Unit(benchmark::kMillisecond);

}  // namespace
