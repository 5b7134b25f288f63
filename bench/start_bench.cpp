// One start of the program, timed as a whole process by scripts/bench: "program DOC" starts
// the program as its main does with the document, and ends once the view has painted it; "minimal" shows a plain toolkit window with a menu
// bar and ends once it has painted, the yardstick the program's start is measured against.
#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMenuBar>
#include <QPaintEvent>
#include <QWidget>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "frame/command_line.h"
#include "frame/frame.h"
#include "platform/gui/windows.h"
#include "platform/heap_policy.h"
#include "shell/state/state_tables.h"
#include "shell/ui/error_reporter.h"
#include "viewport/invalidation.h"

namespace {

constexpr qint64 give_up_ms = 120000;

class painted_widget : public QWidget {
public:
    bool painted = false;

protected:
    void paintEvent(QPaintEvent*) override { painted = true; }
};

int minimal_window(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    // As many menus and items as a small program's menu bar holds.
    for (int m = 0; m < 10; ++m) {
        QMenu* menu = window.menuBar()->addMenu(QString("Menu &%1").arg(m));
        for (int i = 0; i < 15; ++i) menu->addAction(QString("Item %1").arg(i));
    }
    auto* central = new painted_widget;
    window.setCentralWidget(central);
    window.resize(1280, 900);
    window.show();
    QElapsedTimer waited;
    waited.start();
    while (!central->painted && waited.elapsed() < give_up_ms) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // The time to a usable window is measured, not the tearing down after it.
    std::_Exit(central->painted ? 0 : 1);
}

int program_window(int argc, char** argv, const std::string& document) {
    using namespace mdr;
    keep_freed_heap();
    const start_arguments start = read_start_arguments({document});
    read_start_document_ahead(start);
    gui::start_application(argc, argv);
    if (start_program(start.command_line) == no_window) {
        std::fprintf(stderr, "start: the frame did not come up\n");
        return 1;
    }
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < give_up_ms) {
        gui::process_pending_events();
        const std::optional<window_id> view = only_window(view_inst_);
        // The view has painted the document: what the first paint posted runs, and the
        // window is the user's.
        if (view && !lev_rect_.empty()) {
            gui::process_pending_events();
            std::_Exit(0);
        }
    }
    std::fprintf(stderr, "start: the view did not paint\n");
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    if (argc == 2 && std::strcmp(argv[1], "minimal") == 0) return minimal_window(1, argv);
    if (argc == 3 && std::strcmp(argv[1], "program") == 0) return program_window(1, argv, argv[2]);
    std::fprintf(stderr, "usage: mdr-bench-start minimal | program DOCUMENT\n");
    return 2;
}
