// The help window on the toolkit's rich-text browser: pages are read from local files only,
// links to other pages stay in the window, and every other kind of link leaves it.
#include "platform/help/help_window.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWhatsThis>
#include <QWidget>

#include <optional>

#include "platform/files/desktop_opener.h"
#include "platform/gui/events.h"
#include "platform/gui/windows.h"

namespace mdr::help {

namespace {

QString to_q(const std::string& s) { return QString::fromLocal8Bit(s.data(), static_cast<qsizetype>(s.size())); }
std::string from_q(const QString& s) { return s.toLocal8Bit().toStdString(); }

bool toolkit_running() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

struct help_state {
    QPointer<QWidget> window;
    QPointer<QTextBrowser> browser;
    QPointer<QPushButton> back;
    QPointer<QPushButton> forward;
    std::string contents;
    QUrl base;  // what a relative link of a made page is read against
    window_id owner = no_window;
    std::string note;
    bool made_page = false;  // the page shown was made by the program, not read from a file
};

help_state& state() {
    static help_state s;
    return s;
}

void follow(const QUrl& link);

// Shows the file; the page shown already is read again, so that a made page gives way to it.
void load(QTextBrowser* browser, const QUrl& file) {
    if (browser->source() == file)
        browser->reload();
    else
        browser->setSource(file);
    state().made_page = false;
}

void refresh_buttons() {
    help_state& s = state();
    if (!s.browser) return;
    s.back->setEnabled(s.browser->isBackwardAvailable());
    s.forward->setEnabled(s.browser->isForwardAvailable());
}

QTextBrowser* ensure_window() {
    help_state& s = state();
    if (s.window) return s.browser;
    auto* w = new QWidget(nullptr, Qt::Window);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowTitle("Help");
    w->resize(560, 620);
    auto* contents = new QPushButton("&Contents", w);
    auto* back = new QPushButton("&Back", w);
    auto* forward = new QPushButton("&Forward", w);
    auto* browser = new QTextBrowser(w);
    // Links are followed here, so that a card or an address never reaches the browser's own
    // loading, which would try to read it as a file.
    browser->setOpenLinks(false);
    browser->setOpenExternalLinks(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addStretch(1);
    auto* column = new QVBoxLayout(w);
    column->addLayout(buttons);
    column->addWidget(browser, 1);
    QObject::connect(browser, &QTextBrowser::anchorClicked, browser, [](const QUrl& u) { follow(u); });
    QObject::connect(browser, &QTextBrowser::historyChanged, browser, [] { refresh_buttons(); });
    QObject::connect(browser, &QTextBrowser::sourceChanged, browser, [w, browser] {
        state().made_page = false;
        const QString title = browser->documentTitle();
        w->setWindowTitle(title.isEmpty() ? QString("Help") : "Help - " + title);
    });
    QObject::connect(contents, &QPushButton::clicked, w, [] { press_help_button(help_button::contents); });
    QObject::connect(back, &QPushButton::clicked, w, [] { press_help_button(help_button::back); });
    QObject::connect(forward, &QPushButton::clicked, w, [] { press_help_button(help_button::forward); });
    s.window = w;
    s.browser = browser;
    s.back = back;
    s.forward = forward;
    return browser;
}

void bring_forward() {
    help_state& s = state();
    // A modal dialog blocks every window but its own: opened from one (its Help button, F1),
    // the help becomes the dialog's window, so that it can be scrolled and its links
    // followed, and it closes with the dialog.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == s.window) modal = nullptr;
    if (s.window->parentWidget() != modal) {
        const QRect place = s.window->geometry();
        s.window->setParent(modal, Qt::Window);
        s.window->setGeometry(place);
    }
    refresh_buttons();
    s.window->show();
    s.window->raise();
    s.window->activateWindow();
}

// A card number from "card:N"; none for anything else or a number out of range.
std::optional<long> card_number(const QUrl& link) {
    if (link.scheme() != "card") return std::nullopt;
    bool ok = false;
    const long n = link.path().toLong(&ok);
    if (!ok || n < 0 || n > 0x7FFFFFFF) return std::nullopt;
    return n;
}

void follow(const QUrl& link) {
    help_state& s = state();
    if (!s.browser) return;
    if (link.scheme() == "card") {
        // A sample document does not open under a modal dialog, which may hold the current one.
        if (QApplication::activeModalWidget()) return;
        if (const std::optional<long> card = card_number(link); card && gui::is_window(s.owner))
            gui::post_event(s.owner, gui::native_event(gui::native_message::training_card, 0x10, *card));
        return;
    }
    if (link.scheme() == "http" || link.scheme() == "https" || link.scheme() == "mailto") {
        open_address_in_desktop(link.toEncoded().toStdString());
        return;
    }
    if (link.isRelative() && link.path().isEmpty() && link.hasFragment()) {
        s.browser->scrollToAnchor(link.fragment());
        return;
    }
    const QUrl target = link.isRelative() ? s.base.resolved(link) : link;
    // Pages are the help's own files: nothing outside the contents page's folder is loaded.
    const QString root = QUrl::fromLocalFile(to_q(s.contents)).adjusted(QUrl::RemoveFilename).toLocalFile();
    const QString file = QDir::cleanPath(target.toLocalFile());
    if (!target.isLocalFile() || root.isEmpty() || !file.startsWith(root)) return;
    load(s.browser, target);
    s.base = target;
    refresh_buttons();
}

}  // namespace

bool show_help_file(const std::string& page, const std::string& contents, window_id owner) {
    if (!toolkit_running()) return false;
    QTextBrowser* browser = ensure_window();
    help_state& s = state();
    s.contents = contents;
    s.owner = owner;
    s.base = QUrl::fromLocalFile(to_q(page));
    load(browser, s.base);
    bring_forward();
    return true;
}

bool show_help_html(const std::string& html, const std::string& folder, const std::string& contents, window_id owner) {
    if (!toolkit_running()) return false;
    QTextBrowser* browser = ensure_window();
    help_state& s = state();
    s.contents = contents;
    s.owner = owner;
    QString f = to_q(folder);
    if (!f.endsWith('/')) f += '/';
    s.base = QUrl::fromLocalFile(f);
    browser->setSearchPaths({f});
    browser->setHtml(QString::fromUtf8(html.data(), static_cast<qsizetype>(html.size())));
    s.made_page = true;
    s.window->setWindowTitle("Help");
    bring_forward();
    return true;
}

bool show_help_note(const std::string& text, int x, int y) {
    if (!toolkit_running()) return false;
    state().note = text;
    QWhatsThis::showText(QPoint(x, y), QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    return true;
}

void close_help_window() {
    help_state& s = state();
    if (toolkit_running()) QWhatsThis::hideText();
    s.note.clear();
    if (s.window) delete s.window.data();
    s.contents.clear();
    s.owner = no_window;
}

bool help_window_open() { return !state().window.isNull(); }

std::string shown_help_file() {
    const help_state& s = state();
    if (!s.browser || s.made_page || s.browser->source().isEmpty()) return {};
    return from_q(s.browser->source().toLocalFile());
}

std::string shown_help_text() {
    const help_state& s = state();
    return s.browser ? s.browser->toPlainText().toStdString() : std::string{};
}

std::string last_help_note() { return state().note; }

void follow_help_link(const std::string& href) { follow(QUrl(QString::fromUtf8(href.data(), static_cast<qsizetype>(href.size())))); }

void press_help_button(help_button b) {
    help_state& s = state();
    if (!s.browser) return;
    switch (b) {
        case help_button::contents:
            if (!s.contents.empty()) follow(QUrl::fromLocalFile(to_q(s.contents)));
            break;
        case help_button::back: s.browser->backward(); break;
        case help_button::forward: s.browser->forward(); break;
    }
    if (!s.browser->source().isEmpty()) s.base = s.browser->source();
    refresh_buttons();
}

}  // namespace mdr::help
