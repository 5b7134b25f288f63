// Painting the diagram into an image at 100 % zoom: 10,000 Objects of mixed shapes, IDs and
// sizes, the same with 50,000 more Objects outside the visible area, and a baseline that
// draws the same rectangles, ellipses and texts with plain toolkit calls (the baseline
// alone uses the toolkit directly, on purpose: it is what the painter is measured against;
// the cases with a goal time it beside themselves and print `ratio=… goal<=…`).
// The same document recorded as an enhanced metafile, against its paint into an image; and
// printed as one sheet into a PDF file, against the same paint.
// Then the view window itself on that document: a full repaint against an arrow-key step,
// the same zoomed out until all of it shows, one zoom-out step where much of it shows, 20
// held zoom-in steps, a blink tick with 100 blinking Objects and its repaint, and marking
// many rectangles for the next paint. On the generated 60,000-Object document with its Links
// and Shapes: one blinking Object's tick and an arrow-key step against a full repaint, and
// zoom-out steps against their time goal, at zooms new to the view and stepping out and back.
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "bench/generate_document.h"
#include "bench/growth_figure.h"
#include "document/entities.h"
#include "document/file_format.h"
#include "document/params.h"
#include "document/records.h"
#include "document/slot_fonts.h"
#include "entities/link_services.h"
#include "frame/after_event.h"
#include "platform/gui/draw.h"
#include "platform/gui/menus.h"
#include "platform/gui/windows.h"
#include "platform/print/printer.h"
#include "shell/commands/menu_tags.h"
#include "shell/state/change_marks.h"
#include "shell/state/state_tables.h"
#include "view/link_painter.h"
#include "view/painter.h"
#include "view/shape_painter.h"
#include "view/view_window.h"
#include "viewport/drawn_rects.h"
#include "viewport/invalidation.h"
#include "viewport/view_mapping.h"
#include "viewport/view_state.h"

namespace {

using namespace mdr;

constexpr int image_width = 1600;
constexpr int image_height = 1000;
// At zoom 100 an image 1000 pixels high shows 1600 document units from top to bottom.
constexpr int visible_half_height = 700;
constexpr int visible_half_width = 1150;

const int shapes[] = {160, 161, 162, 163, 164, 166, 167, 172, 174, 175, 183, 184, 185, 186, 187, 188};
const char* const words[] = {"Plan", "Idea", "Task", "Goal", "Risk", "Step", "Note", "Why"};

// visible Objects inside the image, then hidden ones far outside it, all on level 1.
void make_document(int visible, int hidden) {
    clear_document_tables();
    std::mt19937 rng(4101);
    std::uniform_int_distribution<int> vx(-visible_half_width, visible_half_width);
    std::uniform_int_distribution<int> vy(-visible_half_height, visible_half_height);
    std::uniform_int_distribution<int> far(6000, 9000);
    std::uniform_int_distribution<int> size(5, 25);
    std::uniform_int_distribution<int> colour(0, 31);
    std::uniform_int_distribution<int> word(0, 7);
    for (int i = 1; i <= visible + hidden; ++i) {
        object_row o;
        o.ref = static_cast<std::uint16_t>(i);
        o.id = std::string(words[word(rng)]) + " " + std::to_string(i);
        o.level = 1;
        o.x = i <= visible ? vx(rng) : far(rng);
        o.y = i <= visible ? vy(rng) : -far(rng);
        o.color = colour(rng);
        o.shape = shapes[i % 16];
        o.size = size(rng);
        o.style = i % 5 == 0 ? 0x2001u : 0x1u;
        j_.push_back(std::move(o));
    }
    update_level_range();
    reset_view_state();
    rebuild_slot_fonts();
}

// Links of every form from each visible Object to a near one, every fourth labelled and
// some with two heads; Shapes of mixed kinds and fills among the Objects.
void add_links_and_shapes(int links, int shape_count) {
    std::mt19937 rng(4107);
    std::uniform_int_distribution<int> step(1, 40);
    std::uniform_int_distribution<int> colour(0, 31);
    const int objects = static_cast<int>(j_.size());
    for (int i = 0; i < links && objects > 41; ++i) {
        link_row l;
        l.ref1 = static_cast<std::uint16_t>(i % objects + 1);
        l.ref2 = static_cast<std::uint16_t>((i % objects + step(rng)) % objects + 1);
        if (l.ref1 == l.ref2 || b_.find(by_key, link_key(l.ref1, l.ref2))) continue;
        const std::uint32_t form = static_cast<std::uint32_t>(i % 16);
        l.bits = 1u | (i % 3 == 0 ? 0x10u : 0u) | (static_cast<std::uint32_t>(i % 12) << 21);
        l.shape_style = form * 256;
        l.label_pos_color = static_cast<std::uint32_t>(colour(rng));
        if (i % 4 == 0) l.label = "causes";
        b_.push_back(std::move(l));
    }
    const int kinds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 14, 15, 21, 29, 31, 33, 35, 37};
    std::uniform_int_distribution<int> x(-visible_half_width, visible_half_width - 200);
    std::uniform_int_distribution<int> y(-visible_half_height + 150, visible_half_height);
    for (int i = 1; i <= shape_count; ++i) {
        shape_row sh;
        sh.ref = static_cast<std::uint16_t>(i);
        sh.kind = kinds[i % 18];
        sh.level = 1;
        sh.curve_fill = static_cast<std::uint16_t>(colour(rng));
        sh.style = static_cast<std::int32_t>((i % 3) << 8);
        sh.left = x(rng);
        sh.top = y(rng);
        sh.right = sh.left + 200;
        sh.bottom = sh.top - 150;
        s_.push_back(std::move(sh));
    }
}

// Plain toolkit drawing of what the painter draws of the document: per Shape a figure, per
// Link a line (a polyline or a curve for the corner and Bezier forms), a small head and its
// label, per Object its body and label, all through one painter with the document's place
// mapped as `maps` maps it. It is the yardstick every painting case is measured against.
struct toolkit_drawing {
    QImage image;
    QFont font;
    double kx = 1, ky = 1, ox = 0, oy = 0;

    toolkit_drawing(int width, int height, const gui::mapping& maps) : image(width, height, QImage::Format_RGB32) {
        kx = static_cast<double>(maps.viewport_extent.x) / maps.window_extent.x;
        ky = static_cast<double>(maps.viewport_extent.y) / maps.window_extent.y;
        ox = maps.viewport_origin.x - maps.window_origin.x * kx;
        oy = maps.viewport_origin.y - maps.window_origin.y * ky;
        font.setFamily("Sans Serif");
        font.setPixelSize(std::max(1, static_cast<int>(52 * std::abs(ky))));
    }
    QPoint device(int x, int y) const { return QPoint(static_cast<int>(ox + x * kx), static_cast<int>(oy + y * ky)); }

    void draw() {
        const double k = std::abs(ky);
        QPainter p(&image);
        p.fillRect(image.rect(), Qt::white);
        p.setFont(font);
        for (const shape_row& sh : s_) {
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(QColor::fromRgb(sh.curve_fill * 8, 128, 255 - sh.curve_fill * 8));
            const QRect r(device(sh.left, sh.top), device(sh.right, sh.bottom));
            if (sh.kind == 3) p.drawEllipse(r);
            else if (sh.kind == 7 || sh.kind == 14) p.drawLine(r.topLeft(), r.bottomRight());
            else p.drawRect(r);
        }
        for (const link_row& l : b_) {
            const object_row* a = j_.find(by_key, l.ref1);
            const object_row* b = j_.find(by_key, l.ref2);
            if (!a || !b) continue;
            const QPoint pa = device(a->x, a->y), pb = device(b->x, b->y);
            p.setPen(QPen(QColor::fromRgb((l.label_pos_color & 31) * 8, 0, 0), 1));
            const int form = static_cast<int>(l.shape_style / 256);
            if (form == 14 || form == 15) {
                QPainterPath path(pa);
                path.cubicTo(QPoint(pa.x(), pb.y()), QPoint(pb.x(), pa.y()), pb);
                p.setBrush(Qt::NoBrush);
                p.drawPath(path);
            } else if (form >= 1 && form <= 4) {
                const QPoint legs[] = {pa, QPoint(pa.x(), pb.y()), pb};
                p.drawPolyline(legs, 3);
            } else {
                p.drawLine(pa, pb);
            }
            p.setBrush(p.pen().color());
            const QPoint head[] = {pb, pb + QPoint(-6, -3), pb + QPoint(-6, 3)};
            p.drawPolygon(head, 3);
            if (!l.label.empty()) p.drawText((pa + pb) / 2, QString::fromStdString(l.label));
        }
        for (const object_row& o : j_) {
            const int half = static_cast<int>((o.size * 5 + 60) * k);
            const QPoint c = device(o.x, o.y);
            const QRect r(c.x() - half * 2, c.y() - half, half * 4, half * 2);
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(QColor::fromRgb(o.color * 8, 255 - o.color * 8, 128));
            if (o.shape == 162 || o.shape == 164) p.drawEllipse(r);
            else p.drawRect(r);
            p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, QString::fromStdString(o.id));
        }
        p.end();
        benchmark::DoNotOptimize(image.pixel(image.width() / 2, image.height() / 2));
    }
};

// The image's own mapping at 100 %: its centre is the document's origin, y upwards.
gui::mapping image_mapping() {
    return {{0, 0}, {1600, -1600}, {image_width / 2, image_height / 2}, {image_height, image_height}};
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Times `measured` (or takes the time it answers, when it leaves part of its work out) and
// the yardstick's drawing of the same in each round, one after the other, so that both meet
// the same load; the case's time is the measured one alone and `ratio` the median of
// measured over yardstick, printed with its goal in the label.
template <class F>
void paired_with_baseline(benchmark::State& state, toolkit_drawing& baseline, double goal, F&& measured) {
    std::vector<double> ours, theirs;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        double took = 0;
        if constexpr (std::is_void_v<decltype(measured())>) {
            measured();
            took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        } else {
            took = std::chrono::duration<double>(measured()).count();
        }
        const auto middle = std::chrono::steady_clock::now();
        baseline.draw();
        const auto end = std::chrono::steady_clock::now();
        ours.push_back(took);
        theirs.push_back(std::chrono::duration<double>(end - middle).count());
        state.SetIterationTime(ours.back());
    }
    const double ratio = median(ours) / std::max(median(theirs), 1e-12);
    state.counters["baseline_ms"] = median(theirs) * 1e3;
    state.counters["ratio"] = ratio;
    state.counters["goal"] = goal;
    char label[64];
    std::snprintf(label, sizeof label, "ratio=%.2f goal<=%.1f %s", ratio, goal, ratio <= goal ? "holds" : "MISSED");
    state.SetLabel(label);
}

// One paint of the loop, apart from the warm-up so that a profiler can count it alone.
[[gnu::noinline]] void measured_paint(gui::draw_context& dc) { paint_diagram(1, dc, 0, 0.0, 0.0); }

// goal 0: no yardstick, the painter alone.
void paint_document(benchmark::State& state, int visible, int hidden, int links = 0, int shape_count = 0,
                    double goal = 0) {
    make_document(visible, hidden);
    add_links_and_shapes(links, shape_count);
    gui::draw_context dc = gui::draw_context::for_image(image_width, image_height);
    // The first paint fills the plain-text cache, the second learns what each Object covers
    // from then on; the figures are of the paints after them.
    paint_diagram(1, dc, 0, 0.0, 0.0);
    paint_diagram(1, dc, 0, 0.0, 0.0);
    auto paint = [&dc] {
        measured_paint(dc);
        benchmark::DoNotOptimize(dc.device_pixel(image_width / 2, image_height / 2));
    };
    if (goal > 0) {
        toolkit_drawing baseline(image_width, image_height, image_mapping());
        baseline.draw();
        paired_with_baseline(state, baseline, goal, paint);
    } else {
        for (auto _ : state) paint();
    }
    state.counters["objects"] = visible + hidden;
}

void BM_PaintDiagram10k(benchmark::State& state) { paint_document(state, 10000, 0, 0, 0, 1.0); }
void BM_PaintDiagram10kVisibleOf60k(benchmark::State& state) { paint_document(state, 10000, 50000); }
void BM_PaintDiagram10kWithLinksAndShapes(benchmark::State& state) { paint_document(state, 10000, 0, 10000, 1000, 1.2); }

// The yardstick alone.
void toolkit_baseline(benchmark::State& state, int links, int shape_count) {
    make_document(10000, 0);
    add_links_and_shapes(links, shape_count);
    toolkit_drawing baseline(image_width, image_height, image_mapping());
    for (auto _ : state) baseline.draw();
    state.counters["objects"] = 10000;
}

void BM_ToolkitBaseline10k(benchmark::State& state) { toolkit_baseline(state, 0, 0); }
void BM_ToolkitBaseline10kWithLinksAndShapes(benchmark::State& state) { toolkit_baseline(state, 10000, 1000); }

// The same 10,000 Objects with their Links and Shapes recorded as an enhanced metafile (as
// Save As ".emf" records the view), timed beside their paint into an image in the same
// rounds: `ratio` is the recording over the image, with its goal.
void BM_MetafileDiagram10k(benchmark::State& state) {
    make_document(10000, 0);
    add_links_and_shapes(10000, 1000);
    gui::draw_context image = gui::draw_context::for_image(image_width, image_height);
    paint_diagram(1, image, 0, 0.0, 0.0);
    paint_diagram(1, image, 0, 0.0, 0.0);
    std::vector<double> recorded, painted;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        gui::draw_context emf = gui::draw_context::for_metafile(0, 0, image_width, image_height, 42333, 26458);
        measured_paint(emf);
        bytes = emf.metafile_bytes().size();
        const auto middle = std::chrono::steady_clock::now();
        measured_paint(image);
        const auto end = std::chrono::steady_clock::now();
        recorded.push_back(std::chrono::duration<double>(middle - start).count());
        painted.push_back(std::chrono::duration<double>(end - middle).count());
        state.SetIterationTime(recorded.back());
    }
    constexpr double goal = 1.5;
    const double ratio = median(recorded) / std::max(median(painted), 1e-12);
    state.counters["image_ms"] = median(painted) * 1e3;
    state.counters["emf_bytes"] = static_cast<double>(bytes);
    state.counters["ratio"] = ratio;
    char label[64];
    std::snprintf(label, sizeof label, "ratio=%.2f goal<=%.1f %s", ratio, goal, ratio <= goal ? "holds" : "MISSED");
    state.SetLabel(label);
}

// The same 10,000 Objects with their Links and Shapes printed as one landscape sheet into a
// PDF file (the job started, the sheet painted, the file written), timed beside their paint
// into the view-sized image in the same rounds: `ratio` is the sheet over the paint.
void BM_PrintDiagram10k(benchmark::State& state) {
    make_document(10000, 0);
    add_links_and_shapes(10000, 1000);
    char name[] = "/tmp/mdr-print-bench-XXXXXX";
    const int fd = mkstemp(name);
    if (fd >= 0) ::close(fd);
    print::print_to_file(name);
    gui::draw_context image = gui::draw_context::for_image(image_width, image_height);
    paint_diagram(1, image, 0, 0.0, 0.0);
    paint_diagram(1, image, 0, 0.0, 0.0);
    std::vector<double> printed, painted;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::string problem;
        std::unique_ptr<print::print_job> job = print::print_job::start("bench", problem);
        if (!job) {
            state.SkipWithError(problem.c_str());
            break;
        }
        paint_diagram(-1, job->page(), 1, 0.5, 0.5);
        if (!job->finish(problem)) {
            state.SkipWithError(problem.c_str());
            break;
        }
        const auto middle = std::chrono::steady_clock::now();
        measured_paint(image);
        const auto end = std::chrono::steady_clock::now();
        printed.push_back(std::chrono::duration<double>(middle - start).count());
        painted.push_back(std::chrono::duration<double>(end - middle).count());
        state.SetIterationTime(printed.back());
    }
    ::unlink(name);
    print::reset_printer_settings();
    if (printed.empty()) return;
    constexpr double goal = 2.0;
    const double ratio = median(printed) / std::max(median(painted), 1e-12);
    state.counters["image_ms"] = median(painted) * 1e3;
    state.counters["ratio"] = ratio;
    char label[64];
    std::snprintf(label, sizeof label, "ratio=%.2f goal<=%.1f %s", ratio, goal, ratio <= goal ? "holds" : "MISSED");
    state.SetLabel(label);
}

BENCHMARK(BM_PaintDiagram10k)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MetafileDiagram10k)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintDiagram10k)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintDiagram10kVisibleOf60k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToolkitBaseline10k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintDiagram10kWithLinksAndShapes)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToolkitBaseline10kWithLinksAndShapes)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- The view window

// A frame whose client is the view: its updates, keys and timer go to the view's own
// handler, and its zoom commands run as the frame's command table runs them.
struct bench_view {
    window_id frame = no_window;
    window_id view = no_window;

    explicit bench_view(int hidden) : bench_view([hidden] { make_document(10000, hidden); }) {}
    // fill makes the document the view shows.
    template <class Fill>
    explicit bench_view(Fill&& fill) {
        fill();
        gui::window_spec desc;
        desc.kind = gui::window_kind::frame;
        desc.rect = {0, 0, image_width, image_height};
        desc.on_event = [this](window_id w, const gui::event& e) -> gui::result {
            if (e.kind == gui::event_kind::menu && (e.tag == menu_tag::zoom_in || e.tag == menu_tag::zoom_out)) {
                change_view_state(view_target_zoom, e.tag == menu_tag::zoom_in ? view_code::zoom_in : view_code::zoom_out, 0);
                return 0;
            }
            if (w != view || e.kind == gui::event_kind::create) return std::nullopt;
            return win_view_eh(w, e);
        };
        frame = gui::create_window(desc);
        view = frame;
        main_inst_.push_back({frame});
        view_inst_.push_back({view});
        paint_now();
    }
    ~bench_view() {
        view_inst_.clear();
        main_inst_.clear();
        gui::destroy_window(frame);
        gui::process_pending_events();
    }
    void paint_now() const { gui::process_pending_events(); }
    void menu(int tag) const {
        gui::event e;
        e.kind = gui::event_kind::menu;
        e.tag = tag;
        gui::send_event(frame, e);
    }
    void key(int vk) const {
        gui::event e;
        e.kind = gui::event_kind::keydown;
        e.key = vk;
        gui::send_event(view, e);
    }
};

// The yardstick of a view: plain drawing of the document as the view shows it now, into an
// image of the view's size.
toolkit_drawing view_baseline(window_id view) {
    const gui::screen_rect client = gui::client_rect(view);
    return toolkit_drawing(client.width(), client.height(), view_level_mapping(client.width(), client.height(), 0, 0, 0));
}

// goal 0: no yardstick.
void full_repaint(benchmark::State& state, int zoom, double goal = 0) {
    bench_view v(50000);
    if (zoom != 100) change_view_state(view_target_zoom, view_code::set, zoom);
    v.paint_now();
    auto repaint = [&v] {
        redraw_view();
        v.paint_now();
    };
    if (goal > 0) {
        toolkit_drawing baseline = view_baseline(v.view);
        baseline.draw();
        paired_with_baseline(state, baseline, goal, repaint);
    } else {
        for (auto _ : state) repaint();
    }
}

// One zoom-out step from the zoom the case names and the paint it leaves, against the
// yardstick's drawing of the view it leaves; the zoom goes back between rounds.
void BM_ViewZoomOutStep60k(benchmark::State& state) {
    bench_view v(50000);
    const int zoom = static_cast<int>(state.range(0));
    change_view_state(view_target_zoom, view_code::set, zoom);
    v.paint_now();
    change_view_state(view_target_zoom, view_code::zoom_out, 0);
    v.paint_now();
    toolkit_drawing baseline = view_baseline(v.view);
    baseline.draw();
    paired_with_baseline(state, baseline, 1.5, [&] {
        change_view_state(view_target_zoom, view_code::set, zoom);
        clear_zoom_history();
        v.paint_now();
        // Only the step and its paint count; setting the zoom back is left out.
        const auto start = std::chrono::steady_clock::now();
        change_view_state(view_target_zoom, view_code::zoom_out, 0);
        v.paint_now();
        return std::chrono::steady_clock::now() - start;
    });
}

// Down then up, so that the view never runs out of its scroll range.
void key_steps(benchmark::State& state, int zoom) {
    bench_view v(50000);
    if (zoom != 100) change_view_state(view_target_zoom, view_code::set, zoom);
    v.paint_now();
    bool down = true;
    for (auto _ : state) {
        v.key(down ? gui::vk::down : gui::vk::up);
        v.paint_now();
        down = !down;
    }
}

void BM_ViewFullRepaint60k(benchmark::State& state) { full_repaint(state, 100); }
void BM_ViewKeyStep60k(benchmark::State& state) { key_steps(state, 100); }
// At 5 % the whole document shows.
void BM_ViewFullRepaint60kZoomedOut(benchmark::State& state) { full_repaint(state, 5, 1.5); }
void BM_ViewKeyStep60kZoomedOut(benchmark::State& state) { key_steps(state, 5); }

// 20 presses of keypad + as a held key sends them, then the one paint they leave; the view
// is zoomed back between rounds, outside the measure.
void BM_ViewHeldZoomIn20(benchmark::State& state) {
    bench_view v(50000);
    change_view_state(view_target_zoom, view_code::set, 20);
    v.paint_now();
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i) v.key(gui::vk::add);
        v.paint_now();
        state.PauseTiming();
        change_view_state(view_target_zoom, view_code::set, 20);
        clear_zoom_history();
        v.paint_now();
        state.ResumeTiming();
    }
}

// The 20 steps alone, without the paint they leave.
void BM_ViewZoomIn20StepsOnly(benchmark::State& state) {
    bench_view v(50000);
    change_view_state(view_target_zoom, view_code::set, 20);
    v.paint_now();
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i) v.key(gui::vk::add);
        state.PauseTiming();
        v.paint_now();
        change_view_state(view_target_zoom, view_code::set, 20);
        clear_zoom_history();
        v.paint_now();
        state.ResumeTiming();
    }
}

// A blink tick of 100 Objects scattered over the view and the repaint it asks for, which the
// user waits for, against a full repaint of the same view measured in the same run. The
// refresh that follows every event turns the tick's marks into the areas to paint.
void BM_ViewBlinkTick100(benchmark::State& state) {
    bench_view v(50000);
    int n = 0;
    for (auto h = j_.first(); h != j_.npos && n < 100; h = j_.next(h))
        if (j_[h].ref % 100 == 0) {
            j_.update(h, [](object_row& r) { r.style |= 0x8000u; });
            ++n;
        }
    v.paint_now();
    gui::event tick;
    tick.kind = gui::event_kind::timer;
    tick.timer_id = view_blink_timer;
    auto ms_since = [](std::chrono::steady_clock::time_point t) {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
    };
    std::vector<double> ticks, fulls;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        gui::send_event(v.view, tick);
        refresh_after_event();
        v.paint_now();
        ticks.push_back(ms_since(start));
        state.PauseTiming();
        const auto full = std::chrono::steady_clock::now();
        redraw_view();
        v.paint_now();
        fulls.push_back(ms_since(full));
        state.ResumeTiming();
    }
    std::sort(ticks.begin(), ticks.end());
    std::sort(fulls.begin(), fulls.end());
    const double tick_ms = ticks.empty() ? 0 : ticks[ticks.size() / 2];
    const double full_ms = fulls.empty() ? 0 : fulls[fulls.size() / 2];
    const double ratio = full_ms > 0 ? tick_ms / full_ms : 0;
    state.counters["blinking"] = n;
    state.counters["tick_ms"] = tick_ms;
    state.counters["full_ms"] = full_ms;
    char label[64];
    std::snprintf(label, sizeof label, "ratio=%.3f goal<=0.2x full repaint", ratio);
    state.SetLabel(label);
}

// The generated 60,000-Object document with its 60,000 Links and 6,000 Shapes on nine levels,
// shown from its middle at 100 %: one blinking Object's tick and repaint, and one arrow-key
// step with its repaint, each against a full repaint of the same view measured in the same
// rounds. A paint that walks and draws every Link for a small area misses both goals.
struct generated_view : bench_view {
    generated_view() : bench_view([] {
        bench::generate_document(60000);
        update_level_range();
        reset_view_state();
        rebuild_slot_fonts();
    }) {}
};

template <class F>
void paired_with_full_repaint(benchmark::State& state, double goal, F&& step) {
    auto ms_since = [](std::chrono::steady_clock::time_point t) {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
    };
    std::vector<double> steps, fulls;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if constexpr (std::is_void_v<decltype(step())>) {
            step();
            steps.push_back(ms_since(start));
        } else {
            steps.push_back(std::chrono::duration<double, std::milli>(step()).count());
        }
        state.PauseTiming();
        const auto full = std::chrono::steady_clock::now();
        redraw_view();
        gui::process_pending_events();
        fulls.push_back(ms_since(full));
        state.ResumeTiming();
    }
    const double step_ms = median(steps), full_ms = median(fulls);
    const double ratio = full_ms > 0 ? step_ms / full_ms : 0;
    state.counters["step_ms"] = step_ms;
    state.counters["full_ms"] = full_ms;
    char label[64];
    if (goal > 0)
        std::snprintf(label, sizeof label, "ratio=%.3f goal<=%.1f %s", ratio, goal, ratio <= goal ? "holds" : "MISSED");
    else  // goal 0: the step alone against 100 ms
        std::snprintf(label, sizeof label, "step=%.0fms goal<=100ms %s", step_ms, step_ms <= 100 ? "holds" : "MISSED");
    state.SetLabel(label);
}

void BM_ViewBlinkTickOneGenerated60k(benchmark::State& state) {
    generated_view v;
    // An Object the view shows on its own level, from the middle of those it drew, blinks.
    const int level = get_view_state().level;
    std::vector<std::uint16_t> shown;
    const gui::draw_context dc = gui::draw_context::for_window(v.view);
    for (const object_rect_row& r : objrect_) {
        const gui::point centre = dc.to_device({r.r.left / 2 + r.r.right / 2, r.r.top / 2 + r.r.bottom / 2});
        if (r.level == level && centre.x > 100 && centre.x < image_width - 100 && centre.y > 100 &&
            centre.y < image_height - 100)
            shown.push_back(r.ref);
    }
    auto blinking = shown.empty() ? j_.npos : j_.find_first(by_key, shown[shown.size() / 2]);
    if (blinking != j_.npos) j_.update(blinking, [](object_row& r) { r.style |= 0x8000u; });
    redraw_view();
    v.paint_now();
    gui::event tick;
    tick.kind = gui::event_kind::timer;
    tick.timer_id = view_blink_timer;
    paired_with_full_repaint(state, 0.2, [&] {
        gui::send_event(v.view, tick);
        refresh_after_event();
        v.paint_now();
    });
}

void BM_ViewKeyStepGenerated60k(benchmark::State& state) {
    generated_view v;
    v.paint_now();
    bool down = true;
    paired_with_full_repaint(state, 0.2, [&] {
        v.key(down ? gui::vk::down : gui::vk::up);
        v.paint_now();
        down = !down;
    });
}

// One zoom-out step on the generated document, from the zoom the case names, with the paint
// it leaves, each round at a zoom the view has not shown before (so no label was measured
// at it): the step's time against its goal of 100 ms, and beside it a full repaint at the
// zoom it leaves.
void BM_ViewZoomOutStepGenerated60k(benchmark::State& state) {
    generated_view v;
    const int from = static_cast<int>(state.range(0));
    int round = 0;
    std::vector<double> processor;
    paired_with_full_repaint(state, 0, [&] {
        // A zoom a little off the last round's, so that each step lands on new ground; only
        // the step and its paint count.
        change_view_state(view_target_zoom, view_code::set, from + round % 7);
        clear_zoom_history();
        v.paint_now();
        ++round;
        const auto start = std::chrono::steady_clock::now();
        processor.push_back(bench::seconds_of([&] {
            change_view_state(view_target_zoom, view_code::zoom_out, 0);
            v.paint_now();
        }));
        return std::chrono::steady_clock::now() - start;
    });
    // On a loaded machine the processor time tells the step's own cost.
    state.counters["step_cpu_ms"] = bench::median(processor) * 1e3;
}

// View > Zoom Out on the generated document at a zoom the user works at, with the paint it
// leaves, as the user steps out and back in: each round a Zoom In (outside the measure) and
// then the Zoom Out, which lands on a zoom the view has shown before. Its time against the
// goal of 100 ms, and beside it a full repaint at the zoom it leaves.
void BM_ViewZoomOutStepBackAndForth60k(benchmark::State& state) {
    generated_view v;
    change_view_state(view_target_zoom, view_code::set, static_cast<int>(state.range(0)));
    clear_zoom_history();
    v.paint_now();
    std::vector<double> processor;
    paired_with_full_repaint(state, 0, [&] {
        v.menu(menu_tag::zoom_in);
        v.paint_now();
        const auto start = std::chrono::steady_clock::now();
        processor.push_back(bench::seconds_of([&] {
            v.menu(menu_tag::zoom_out);
            v.paint_now();
        }));
        return std::chrono::steady_clock::now() - start;
    });
    state.counters["step_cpu_ms"] = bench::median(processor) * 1e3;
}

// Marking n Objects' rectangles for the next paint: the cost must grow with n alone.
void BM_ViewInvalidateMarked(benchmark::State& state) {
    bench_view v(50000);
    marked_obj_.clear();
    const int n = static_cast<int>(state.range(0));
    for (const object_row& o : j_) {
        if (static_cast<int>(marked_obj_.size()) >= n) break;
        marked_obj_.push_back({o.ref});
    }
    // No paint between rounds: what is due only grows, and must stay cheap to add to.
    for (auto _ : state) mark_marked_changed();
    state.SetComplexityN(n);
    marked_obj_.clear();
}

BENCHMARK(BM_ViewFullRepaint60k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewKeyStep60k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewFullRepaint60kZoomedOut)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewZoomOutStep60k)->Arg(40)->Arg(20)->Arg(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewKeyStep60kZoomedOut)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewHeldZoomIn20)->Iterations(3)->Unit(benchmark::kMillisecond);
// Each round waits for a whole paint outside the measure: a few rounds are enough.
BENCHMARK(BM_ViewZoomIn20StepsOnly)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewBlinkTick100)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewBlinkTickOneGenerated60k)->Iterations(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewKeyStepGenerated60k)->Iterations(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewZoomOutStepGenerated60k)->Arg(100)->Arg(40)->Arg(20)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewZoomOutStepBackAndForth60k)->Arg(40)->Arg(20)->Iterations(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewInvalidateMarked)->RangeMultiplier(4)->Range(256, 16384)->Complexity()->Unit(benchmark::kMicrosecond);

}  // namespace
