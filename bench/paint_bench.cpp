// Painting the diagram into an image at 100 % zoom: 10,000 Objects of mixed shapes, IDs and
// sizes, the same with 50,000 more Objects outside the visible area, and a baseline that
// draws the same rectangles, ellipses and texts with plain toolkit calls (the baseline
// alone uses the toolkit directly, on purpose: it is what the painter is measured against).
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "chrome/view_state.h"
#include "document/entities.h"
#include "document/file_format.h"
#include "document/params.h"
#include "document/records.h"
#include "platform/gui/draw.h"
#include "platform/gui/windows.h"
#include "render/fonts.h"
#include "view/painter.h"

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

void paint_document(benchmark::State& state, int visible, int hidden) {
    make_document(visible, hidden);
    gui::draw_context dc = gui::draw_context::for_image(image_width, image_height);
    for (auto _ : state) {
        paint_diagram(1, dc, 0, 0.0, 0.0);
        benchmark::DoNotOptimize(dc.device_pixel(image_width / 2, image_height / 2));
    }
    state.counters["objects"] = visible + hidden;
}

void BM_PaintDiagram10k(benchmark::State& state) { paint_document(state, 10000, 0); }
void BM_PaintDiagram10kVisibleOf60k(benchmark::State& state) { paint_document(state, 10000, 50000); }

// The same figures as the painter's bodies and labels, drawn with one painter.
void BM_ToolkitBaseline10k(benchmark::State& state) {
    make_document(10000, 0);
    QImage image(image_width, image_height, QImage::Format_RGB32);
    const double k = image_height / 1600.0;
    QFont font("Sans Serif");
    font.setPixelSize(static_cast<int>(52 * k));
    for (auto _ : state) {
        QPainter p(&image);
        p.fillRect(image.rect(), Qt::white);
        p.setFont(font);
        for (const object_row& o : j_) {
            const int cx = static_cast<int>(image_width / 2 + o.x * k);
            const int cy = static_cast<int>(image_height / 2 - o.y * k);
            const int half = static_cast<int>((o.size * 5 + 60) * k);
            const QRect r(cx - half * 2, cy - half, half * 4, half * 2);
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(QColor::fromRgb(o.color * 8, 255 - o.color * 8, 128));
            if (o.shape == 162 || o.shape == 164) p.drawEllipse(r);
            else p.drawRect(r);
            p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, QString::fromStdString(o.id));
        }
        p.end();
        benchmark::DoNotOptimize(image.pixel(image_width / 2, image_height / 2));
    }
    state.counters["objects"] = 10000;
}

BENCHMARK(BM_PaintDiagram10k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintDiagram10kVisibleOf60k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToolkitBaseline10k)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    gui::start_application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
