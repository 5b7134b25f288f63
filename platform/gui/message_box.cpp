// Message boxes and common dialogs on the toolkit's own dialogs, with the queue of
// scripted answers and the log of boxes shown.
#include "platform/gui/message_box.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QListView>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QScrollBar>
#include <QSplitter>
#include <QTreeView>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>

#include "platform/gui/common_dialog_detail.h"
#include "platform/gui/text_codec.h"
#include "platform/gui/widget_registry.h"
#include "platform/gui/windows.h"

namespace mdr::gui {

namespace {

// Asks the user modal questions through Qt dialogs, or answers them from a queue. A request fills
// in a box_record, then takes the front of script_ if there is one, else opens a Qt dialog when a
// display is attached, else settles for a cautious or empty result. The record goes to log_ with
// the answer, so the log covers scripted, shown and unattended boxes alike. Queue and log are
// shared by the whole program, so answers must be queued in the order in which the boxes will ask.
// progress_box spreads the same path over many calls of step and asks at most once.
std::deque<scripted_answer> script_;
// Records are appended once answered, except for progress boxes, whose record is written when the
// window is due and corrected if the user cancels later.
std::vector<box_record> log_;

QString to_q(const std::string& s) { return detail::to_display_text(s); }
std::string from_q(const QString& s) { return s.toUtf8().toStdString(); }

// Boxes need the widgets toolkit; without it (non-GUI tests) they only log and print.
bool toolkit_running() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

// Climbs from the owner to its top-level window, so a dialog asked for by a child control belongs
// to the whole frame. A null result gives a dialog without parent.
QWidget* owner_widget(window_id owner) {
    if (owner == no_window || !toolkit_running()) return nullptr;
    QWidget* w = detail::widget_of(owner);
    return w ? w->window() : nullptr;
}

// Moves the front answer out and removes it, so one answer serves one box. None means that nothing
// is scripted and the caller has to ask or fall back.
std::optional<scripted_answer> next_answer() {
    if (script_.empty()) return std::nullopt;
    scripted_answer a = std::move(script_.front());
    script_.pop_front();
    return a;
}

const char* icon_word(box_icon icon) {
    switch (icon) {
    case box_icon::stop: return "Error";
    case box_icon::warning: return "Warning";
    case box_icon::information: return "Information";
    case box_icon::question: return "Question";
    }
    return "";
}

// The answer nobody can regret when nobody is there to choose.
int cautious_answer(box_buttons buttons) {
    switch (buttons) {
    case box_buttons::ok: return box_answer::ok;
    case box_buttons::yes_no: return box_answer::no;
    case box_buttons::ok_cancel:
    case box_buttons::yes_no_cancel: return box_answer::cancel;
    }
    return box_answer::cancel;
}

// Tells whether the box has button b. 0 fits no box, which message_box uses to reject answers that
// are not buttons.
bool button_fits(box_buttons buttons, int b) {
    switch (buttons) {
    case box_buttons::ok: return b == box_answer::ok;
    case box_buttons::ok_cancel: return b == box_answer::ok || b == box_answer::cancel;
    case box_buttons::yes_no: return b == box_answer::yes || b == box_answer::no;
    case box_buttons::yes_no_cancel: return b == box_answer::yes || b == box_answer::no || b == box_answer::cancel;
    }
    return false;
}

int show_message_box(const std::string& text, const std::string& title, box_icon icon, box_buttons buttons,
                     window_id owner, int preset) {
    QMessageBox box(owner_widget(owner));
    box.setWindowTitle(to_q(title));
    box.setText(to_q(text));
    // Without this Qt guesses the format, and a text containing something like <b> would be shown
    // as markup instead of as written.
    box.setTextFormat(Qt::PlainText);
    switch (icon) {
    case box_icon::stop: box.setIcon(QMessageBox::Critical); break;
    case box_icon::warning: box.setIcon(QMessageBox::Warning); break;
    case box_icon::information: box.setIcon(QMessageBox::Information); break;
    case box_icon::question: box.setIcon(QMessageBox::Question); break;
    }
    QMessageBox::StandardButtons set = QMessageBox::Ok;
    QMessageBox::StandardButton first = QMessageBox::Ok;
    switch (buttons) {
    case box_buttons::ok: break;
    case box_buttons::ok_cancel: set = QMessageBox::Ok | QMessageBox::Cancel; break;
    case box_buttons::yes_no: set = QMessageBox::Yes | QMessageBox::No; first = QMessageBox::Yes; break;
    case box_buttons::yes_no_cancel:
        set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        first = QMessageBox::Yes;
        break;
    }
    box.setStandardButtons(set);
    // A preset of No counts only if the box has a No button: for yes_no it moves Enter from Yes to
    // No, for ok_cancel Enter stays on OK.
    if (preset == box_answer::no && (set & QMessageBox::No)) first = QMessageBox::No;
    box.setDefaultButton(first);
    box.setWindowModality(Qt::ApplicationModal);
    release_mouse();  // else a window holding the mouse takes the box's clicks
    detail::run_before_paint();
    switch (box.exec()) {
    case QMessageBox::Ok: return box_answer::ok;
    case QMessageBox::Yes: return box_answer::yes;
    case QMessageBox::No: return box_answer::no;
    // Cancel arrives here along with any other way of closing the box. The result is translated to
    // a button the box really has, so a caller of a yes_no box need not handle cancel.
    default: return buttons == box_buttons::ok ? box_answer::ok : buttons == box_buttons::yes_no ? box_answer::no
                                                                                                  : box_answer::cancel;
    }
}

}  // namespace

// The toolkit's own file dialog gives its size, type and date columns fixed widths, too
// narrow for their texts in a wide font: they take their contents' width, the name the rest.
void detail::show_file_columns_whole(QFileDialog& d) {
    for (QTreeView* view : d.findChildren<QTreeView*>()) {
        QHeaderView* h = view->header();
        h->setStretchLastSection(false);
        // The order matters: this call sets the mode of all columns, and the next one then makes
        // an exception of column 0. Swapped, the name column would lose its stretch.
        h->setSectionResizeMode(QHeaderView::ResizeToContents);
        h->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    // Only ever widens: with an average character of 8 pixels the dialog gets at least 880 pixels,
    // and a wider one keeps its width.
    d.resize(std::max(d.width(), d.fontMetrics().averageCharWidth() * 110), d.height());
    // The list of places beside them shows its names whole, the folder list taking the rest.
    auto* places = d.findChild<QListView*>(QStringLiteral("sidebar"));
    auto* split = d.findChild<QSplitter*>(QStringLiteral("splitter"));
    // Both views are looked up by object names internal to Qt's dialog, so they may be absent; the
    // layout is then left alone. Exactly two panes are needed because two sizes are set below.
    if (!places || !split || split->count() != 2 || !places->model()) return;
    int widest = 0;
    for (int row = 0; row < places->model()->rowCount(); ++row)
        widest = std::max(widest, places->sizeHintForIndex(places->model()->index(row, 0)).width());
    // Room for the widest row, the frame on both sides and a vertical scroll bar, so that names
    // stay whole even when the bar appears.
    const int side = widest + 2 * places->frameWidth() + places->verticalScrollBar()->sizeHint().width();
    const QList<int> sizes = split->sizes();
    // The sum of both panes is kept: sizes 100 and 500 with a side of 160 become 160 and 440. The
    // lower limit of 1 keeps the folder list from getting a zero or negative size, and a places
    // pane already wide enough is not touched.
    if (sizes[0] < side) split->setSizes({side, std::max(1, sizes[0] + sizes[1] - side)});
}

namespace {

// Serves both the open and the save dialog. A cancelled dialog, a wrong scripted answer and a
// missing display all return none and are logged as answer 2; the wrong_answer flag marks the
// scripted mismatch.
std::optional<file_choice> run_file_dialog(const file_dialog_spec& desc, window_id owner, bool save) {
    box_record rec{save ? box_kind::save_file : box_kind::open_file, box_icon::information, desc.title};
    rec.folder = desc.folder;
    std::optional<file_choice> chosen;
    if (auto a = next_answer()) {
        rec.scripted = true;
        // The scripted read-only tick counts only when the spec offers that box, as a user could
        // not tick it otherwise.
        if (a->what == scripted_answer::kind::path)
            chosen = file_choice{a->path, a->filter_index, desc.read_only_box && a->read_only};
        else
            rec.wrong_answer = a->what != scripted_answer::kind::cancel;
    } else if (display_attached()) {
        QFileDialog d(owner_widget(owner), to_q(desc.title));
        d.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        d.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        if (!desc.folder.empty()) d.setDirectory(to_q(desc.folder));
        if (!desc.file_name.empty()) d.selectFile(to_q(desc.file_name));
        if (!desc.default_extension.empty()) d.setDefaultSuffix(to_q(desc.default_extension));
        // Holds the filter texts in the order of desc.filters, so a position here is also the
        // filter's index. Equal texts resolve to the first of them.
        QStringList names;
        for (const auto& f : desc.filters) names << to_q(file_filter_text(f));
        if (!names.isEmpty()) {
            d.setNameFilters(names);
            if (desc.filter_index >= 0 && desc.filter_index < names.size())
                d.selectNameFilter(names[desc.filter_index]);
            // A name typed without an extension takes the selected file type's, when that
            // type has exactly one: a second type is chosen for its extension.
            if (!desc.default_extension.empty())
                QObject::connect(&d, &QFileDialog::filterSelected, &d, [&d, &desc, names](const QString& picked) {
                    // The handler refers to d and desc directly, which is sound because it is tied
                    // to d and both outlive the exec call below.
                    const qsizetype at = names.indexOf(picked);
                    if (at < 0) return;
                    const std::string& pattern = desc.filters[static_cast<std::size_t>(at)].patterns;
                    // "*.mdr" sets the suffix "mdr". "*.mdr *.bk2" has a blank and "*.*" a second
                    // star after position 2, so both leave the suffix as it was.
                    if (pattern.starts_with("*.") && pattern.find_first_of(" ;*?", 2) == std::string::npos)
                        d.setDefaultSuffix(to_q(pattern.substr(2)));
                });
        }
        // The toolkit's own dialog, whose layout can take the read-only box below its fields.
        QCheckBox* read_only = nullptr;
        if (desc.read_only_box && !save) {
            // Has to be set before the layout is asked for, since a native dialog has no Qt layout
            // to extend. If the layout is not a grid, read_only stays null and the choice reports
            // false.
            d.setOption(QFileDialog::DontUseNativeDialog);
            if (auto* grid = qobject_cast<QGridLayout*>(d.layout())) {
                read_only = new QCheckBox(QStringLiteral("Open as &read-only"), &d);
                // Uses the first row after the existing ones and spans all columns. The dialog is
                // the parent of the check box and deletes it.
                grid->addWidget(read_only, grid->rowCount(), 0, 1, grid->columnCount());
            }
        }
        detail::show_file_columns_whole(d);
        d.setWindowModality(Qt::ApplicationModal);
        release_mouse();
        // An accepted dialog without a file counts as cancelled. A filter text not found in names,
        // as when there are no filters, gives index 0 instead of -1.
        if (d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty())
            chosen = file_choice{from_q(d.selectedFiles().front()),
                                 static_cast<int>(std::max<qsizetype>(0, names.indexOf(d.selectedNameFilter()))),
                                 read_only && read_only->isChecked()};
    } else {
        std::fprintf(stderr, "%s: no display to choose a file\n", desc.title.c_str());
    }
    rec.answer = chosen ? 1 : 2;
    log_.push_back(std::move(rec));
    return chosen;
}

}  // namespace

// Builds the text in Qt's filter form: name "Mindara files" with patterns "*.mdr;*.bk2" gives
// "Mindara files (*.mdr *.bk2)".
std::string file_filter_text(const file_filter& f) {
    std::string name = f.name + " (", patterns = f.patterns;
    // A name that shows its own pattern list: the dialog reads the patterns from there.
    if (const std::size_t open = f.name.rfind('('); f.name.ends_with(')') && open != std::string::npos) {
        // For "Textfiles(*.txt)" the parenthesis is at 9 and the size is 16, so name becomes
        // "Textfiles(" and patterns the 5 characters "*.txt". f.patterns is then ignored, and the
        // closing parenthesis is added back at the end.
        name = f.name.substr(0, open + 1);
        patterns = f.name.substr(open + 1, f.name.size() - open - 2);
    }
    std::string list;
    for (std::size_t at = 0; at < patterns.size();) {
        // With no separator left, end is the size of the text and the loop stops after this piece.
        // In "*.a; *.b" the piece between ";" and the blank is empty and is skipped.
        const std::size_t end = std::min(patterns.find_first_of("; ", at), patterns.size());
        std::string one = patterns.substr(at, end - at);
        // As a wildcard "*.*" demands a dot and would hide files such as "Makefile".
        if (one == "*.*") one = "*";
        if (!one.empty()) list += (list.empty() ? "" : " ") + one;
        at = end + 1;
    }
    return name + list + ")";
}

bool display_attached() {
    if (!toolkit_running()) return false;
    const QString platform = QGuiApplication::platformName();
    if (platform == "offscreen" || platform == "minimal") return false;
    // Either variable is enough, but one set to an empty text counts as not set.
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wl && *wl);
}

int message_box(const std::string& text, const std::string& title, box_icon icon, box_buttons buttons,
                window_id owner, int preset) {
    box_record rec{box_kind::message, icon, title, text};
    rec.preset = preset;
    const bool shown = display_attached();
    if (!shown) std::fprintf(stderr, "%s [%s]: %s\n", title.c_str(), icon_word(icon), text.c_str());
    int answer = 0;
    if (auto a = next_answer()) {
        rec.scripted = true;
        // Answers of another kind, such as a path, become 0 and so fail button_fits. Cancel can
        // fail too: on a yes_no box it is marked wrong and the box answers No.
        int b = a->what == scripted_answer::kind::button   ? a->button
                : a->what == scripted_answer::kind::cancel ? box_answer::cancel
                                                           : 0;
        rec.wrong_answer = !button_fits(buttons, b);
        answer = rec.wrong_answer ? cautious_answer(buttons) : b;
    } else if (shown) {
        answer = show_message_box(text, title, icon, buttons, owner, preset);
    } else {
        answer = cautious_answer(buttons);
    }
    rec.answer = answer;
    // Logged only after the answer, so a box opened and answered while this one is up comes
    // earlier in the log.
    log_.push_back(std::move(rec));
    return answer;
}

std::optional<file_choice> open_file_dialog(const file_dialog_spec& desc, window_id owner) {
    return run_file_dialog(desc, owner, false);
}

std::optional<file_choice> save_file_dialog(const file_dialog_spec& desc, window_id owner) {
    return run_file_dialog(desc, owner, true);
}

std::optional<std::string> choose_folder(const std::string& title, const std::string& start, window_id owner) {
    box_record rec{box_kind::folder, box_icon::information, title};
    std::optional<std::string> chosen;
    if (auto a = next_answer()) {
        rec.scripted = true;
        if (a->what == scripted_answer::kind::path)
            chosen = a->path;
        else
            rec.wrong_answer = a->what != scripted_answer::kind::cancel;
    } else if (display_attached()) {
        QString dir = QFileDialog::getExistingDirectory(owner_widget(owner), to_q(title), to_q(start));
        // Qt returns an empty path when the user cancels.
        if (!dir.isEmpty()) chosen = from_q(dir);
    }
    rec.answer = chosen ? 1 : 2;
    log_.push_back(std::move(rec));
    return chosen;
}

std::optional<std::int32_t> choose_color(std::int32_t initial, window_id owner) {
    box_record rec{box_kind::color, box_icon::information, "Color"};
    std::optional<std::int32_t> chosen;
    if (auto a = next_answer()) {
        rec.scripted = true;
        if (a->what == scripted_answer::kind::color)
            chosen = a->color;
        else
            rec.wrong_answer = a->what != scripted_answer::kind::cancel;
    } else if (display_attached()) {
        // Red is in the lowest byte: 0x000080FF gives red 255, green 128, blue 0. The top byte is
        // ignored, and the chosen colour is packed the same way below.
        QColor start(initial & 0xFF, (initial >> 8) & 0xFF, (initial >> 16) & 0xFF);
        QColor c = QColorDialog::getColor(start, owner_widget(owner));
        // Qt reports a cancelled colour dialog as an invalid colour.
        if (c.isValid()) chosen = c.red() | (c.green() << 8) | (c.blue() << 16);
    }
    rec.answer = chosen ? 1 : 2;
    log_.push_back(std::move(rec));
    return chosen;
}

std::optional<font_spec> choose_font(const font_spec& initial, window_id owner) {
    box_record rec{box_kind::font, box_icon::information, "Font"};
    std::optional<font_spec> chosen;
    if (auto a = next_answer()) {
        rec.scripted = true;
        if (a->what == scripted_answer::kind::font)
            chosen = a->font;
        else
            rec.wrong_answer = a->what != scripted_answer::kind::cancel;
    } else if (display_attached()) {
        // On cancel getFont still returns a font, the initial one, so this flag is the only sign
        // that the user chose.
        bool ok = false;
        QFont f = QFontDialog::getFont(&ok, detail::to_display_font(initial), owner_widget(owner));
        if (ok)
            chosen = font_spec{from_q(f.family()), f.pointSize(), f.bold(), f.italic(), f.underline(), f.strikeOut(),
                               f.fixedPitch()};
    }
    rec.answer = chosen ? 1 : 2;
    log_.push_back(std::move(rec));
    return chosen;
}

scripted_answer answer_button(int button) {
    scripted_answer a;
    a.what = scripted_answer::kind::button;
    a.button = button;
    return a;
}

scripted_answer answer_path(std::string path, int filter_index, bool read_only) {
    scripted_answer a;
    a.what = scripted_answer::kind::path;
    a.path = std::move(path);
    a.filter_index = filter_index;
    a.read_only = read_only;
    return a;
}

scripted_answer answer_color(std::int32_t color) {
    scripted_answer a;
    a.what = scripted_answer::kind::color;
    a.color = color;
    return a;
}

scripted_answer answer_font(font_spec font) {
    scripted_answer a;
    a.what = scripted_answer::kind::font;
    a.font = std::move(font);
    return a;
}

// Relies on the default kind of scripted_answer being cancel.
scripted_answer answer_cancel() { return scripted_answer{}; }

scripted_answer answer_printer(std::string pdf_path, int orientation) {
    scripted_answer a;
    a.what = scripted_answer::kind::printer;
    a.path = std::move(pdf_path);
    // The orientation travels in the button field, so whoever takes a printer answer must read it
    // from there.
    a.button = orientation;
    return a;
}

// Lets dialogs implemented elsewhere draw on the same queue, so their answers keep one order with
// those of the boxes here.
std::optional<scripted_answer> detail::take_scripted_answer() { return next_answer(); }

void detail::log_box(box_record record) { log_.push_back(std::move(record)); }

void script_answer(scripted_answer a) { script_.push_back(std::move(a)); }
std::size_t scripted_answers_left() { return script_.size(); }
void clear_scripted_answers() { script_.clear(); }

// Gives the live log, not a copy: the next box logged may move the entries, so references to
// single records do not last beyond it.
const std::vector<box_record>& box_log() { return log_; }
void clear_box_log() { log_.clear(); }

// ---------------------------------------------------------------- [SECTION] Progress

namespace {
int progress_delay_ms = 1000;
}  // namespace

void set_progress_delay_ms(int ms) { progress_delay_ms = ms; }

struct progress_box::state {
    std::string title;
    std::string text;
    window_id owner = no_window;
    QElapsedTimer clock;
    bool decided = false;  // whether the window (or a scripted answer) has been asked for
    // Once set it stays set, and each later step returns false at once.
    bool cancelled = false;
    // Set when hold_handlers was called, so that the destructor releases exactly once and only if
    // needed.
    bool holding = false;
    // Becomes null by itself if the dialog is destroyed together with its owner window, which
    // keeps step and the destructor from using or deleting it again.
    QPointer<QProgressDialog> dialog;
};

progress_box::progress_box(std::string title, std::string text, window_id owner) : s_(new state) {
    s_->title = std::move(title);
    s_->text = std::move(text);
    s_->owner = owner;
    s_->clock.start();
}

// The window goes first, then the handlers are released, so they are not let go while it still
// stands. Deleting a null dialog does nothing.
progress_box::~progress_box() {
    delete s_->dialog.data();
    if (s_->holding) detail::release_handlers();
    delete s_;
}

bool progress_box::step(std::uint64_t done, std::uint64_t total) {
    if (s_->cancelled) return false;
    if (!s_->decided) {
        // A task that ends before the delay takes no scripted answer and leaves no log entry. The
        // clock has run since construction, not since the first step.
        if (s_->clock.elapsed() < progress_delay_ms) return true;
        s_->decided = true;
        box_record rec{box_kind::progress, box_icon::information, s_->title, s_->text};
        if (auto a = next_answer()) {
            rec.scripted = true;
            // Any answer other than a cancel lets the task run on without a window, and the later
            // steps end at the null dialog check.
            s_->cancelled = a->what == scripted_answer::kind::cancel ||
                            (a->what == scripted_answer::kind::button && a->button == box_answer::cancel);
            rec.answer = s_->cancelled ? 2 : 1;
            log_.push_back(std::move(rec));
            return !s_->cancelled;
        }
        // Logged as carried on for now; a later Cancel changes this entry to 2.
        rec.answer = 1;
        log_.push_back(std::move(rec));
        if (!display_attached()) return true;
        auto* d = new QProgressDialog(to_q(s_->text), QObject::tr("Cancel"), 0, 1000, owner_widget(s_->owner));
        d->setWindowTitle(to_q(s_->title));
        d->setWindowModality(Qt::ApplicationModal);
        // The delay has already been waited out here, so Qt must not add its own. Closing and
        // resetting are turned off because reaching the maximum would otherwise hide the window
        // while the task may still be taking steps.
        d->setMinimumDuration(0);
        d->setAutoClose(false);
        d->setAutoReset(false);
        s_->dialog = d;
        // Handlers are held before the window shows, because from then on step processes events in
        // the middle of the task.
        detail::hold_handlers();
        s_->holding = true;
        d->show();
    }
    if (!s_->dialog) return true;
    // Progress in thousandths: 250 of 2000 gives 125. A total of 0 shows 0 instead of dividing by
    // it, and done beyond total stays at 1000.
    const int value = total == 0 ? 0 : static_cast<int>(std::min<std::uint64_t>(1000, done * 1000 / total));
    s_->dialog->setValue(value);
    // The task keeps the thread busy, so a click on Cancel is delivered here. The dialog is tested
    // again afterwards, as an event may have destroyed it.
    QApplication::processEvents();
    if (s_->dialog && s_->dialog->wasCanceled()) s_->cancelled = true;
    if (s_->cancelled) {
        // The log says how the user answered.
        for (auto it = log_.rbegin(); it != log_.rend(); ++it)
            if (it->kind == box_kind::progress) {
                // The search starts at the newest entry because other boxes may have been logged
                // since; stopping at the first match leaves earlier progress entries as they were.
                it->answer = 2;
                break;
            }
    }
    return !s_->cancelled;
}

}  // namespace mdr::gui
