// The main of the benchmarks that draw: starts our GUI layer (offscreen unless a platform is
// named) before the benchmarks run.
#include <QByteArray>
#include <QtGlobal>

#include <benchmark/benchmark.h>

#include "frame/after_event.h"
#include "platform/gui/windows.h"

int main(int argc, char** argv) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    mdr::gui::start_application(argc, argv);
    // What the measured routines mark is refreshed as after an event: before each paint.
    mdr::register_after_event();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
