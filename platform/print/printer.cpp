// The program's printer settings, the print dialog and print jobs, on QPrinter and QPdfWriter.
#include "platform/print/printer.h"

#include <algorithm>

#include <QApplication>
#include <QBuffer>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>

#include "platform/files/atomic_file.h"
#include "platform/gui/common_dialog_detail.h"
#include "platform/gui/message_box.h"
#include "platform/gui/text_codec.h"
#include "platform/gui/widget_registry.h"
#include "platform/richedit/rich_document.h"
#include "platform/richedit/rtf.h"

namespace mdr::print {

namespace {

// The dots an inch that the diagram's painter sizes its figures for on paper.
constexpr int printer_resolution = 300;

struct settings {
    std::unique_ptr<QPrinter> printer;
    bool pdf = false;          // the PDF file printer is chosen
    std::string pdf_path;      // the file named for it in the print dialog; empty: default_pdf
    std::string default_pdf;   // the caller's file for the jobs that follow
    bool started = false;      // the choice kept from an earlier run was looked at
};
settings settings_;

bool printer_present(QPrinter& p) {
    return p.outputFormat() == QPrinter::NativeFormat && !p.printerName().isEmpty() &&
           !QPrinterInfo::printerInfo(p.printerName()).isNull();
}

QPageSize locale_page_size() {
    return QPageSize(QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4);
}

// The printer named name from the list; the default printer for a name not in it. The
// orientation stays as it is.
void choose(QPrinter& p, const std::string& name) {
    const std::vector<std::string> names = printer_names();
    const std::string pick = std::find(names.begin(), names.end(), name) != names.end() ? name : default_printer_name();
    if (pick == pdf_printer_name) {
        const QPageLayout::Orientation o = p.pageLayout().orientation();
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setPageSize(locale_page_size());
        p.setPageOrientation(o);
        settings_.pdf = true;
        return;
    }
    p.setOutputFormat(QPrinter::NativeFormat);
    p.setPrinterName(QString::fromStdString(pick));
    settings_.pdf = false;
    settings_.pdf_path.clear();
}

QPrinter& printer() {
    if (!settings_.printer) {
        settings_.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        settings_.printer->setResolution(printer_resolution);
        settings_.printer->setPageOrientation(QPageLayout::Landscape);
        choose(*settings_.printer, default_printer_name());
    }
    return *settings_.printer;
}

QPageLayout::Orientation to_layout(orientation o) {
    return o == orientation::portrait ? QPageLayout::Portrait : QPageLayout::Landscape;
}

// Takes what the dialog left in the toolkit's settings: a PDF file is printed by our own
// writer, so that it is written whole or not at all. The caller's own file is not held as
// a name of its own: the next document's jobs go to that document's file.
void adopt_dialog_choice(QPrinter& p) {
    if (p.outputFormat() == QPrinter::PdfFormat) {
        settings_.pdf = true;
        const std::string named = p.outputFileName().toStdString();
        settings_.pdf_path = named == settings_.default_pdf ? std::string() : named;
    } else {
        settings_.pdf = false;
        settings_.pdf_path.clear();
    }
    p.setCopyCount(1);
}

}  // namespace

std::vector<std::string> printer_names() {
    std::vector<std::string> names;
    for (const QString& n : QPrinterInfo::availablePrinterNames()) names.push_back(n.toStdString());
    names.emplace_back(pdf_printer_name);
    return names;
}

std::string default_printer_name() {
    const QString system = QPrinterInfo::defaultPrinterName();
    if (!system.isEmpty()) return system.toStdString();
    const QStringList all = QPrinterInfo::availablePrinterNames();
    return all.isEmpty() ? std::string(pdf_printer_name) : all.front().toStdString();
}

void start_printer_settings(const std::string& choice) {
    if (settings_.started) return;
    settings_.started = true;
    if (!choice.empty()) choose(printer(), choice);
}

std::string printer_choice() {
    QPrinter& p = printer();
    return settings_.pdf ? std::string(pdf_printer_name) : p.printerName().toStdString();
}

std::string locale_paper_name() { return locale_page_size().key().toStdString(); }

void set_orientation(orientation o) { printer().setPageOrientation(to_layout(o)); }

orientation current_orientation() {
    return printer().pageLayout().orientation() == QPageLayout::Portrait ? orientation::portrait
                                                                         : orientation::landscape;
}

std::optional<gui::point> page_pixels() {
    QPrinter& p = printer();
    if (!settings_.pdf && !printer_present(p)) return std::nullopt;
    const QRect r = p.pageLayout().paintRectPixels(printer_resolution);
    if (r.width() <= 0 || r.height() <= 0) return std::nullopt;
    return gui::point{r.width(), r.height()};
}

void print_to_file(const std::string& path) {
    QPrinter& p = printer();
    if (path.empty()) {
        settings_.pdf_path.clear();
        choose(p, default_printer_name());
        return;
    }
    choose(p, pdf_printer_name);
    settings_.pdf_path = path;
}

void set_default_output_file(const std::string& path) { settings_.default_pdf = path; }

std::string output_file() {
    if (!settings_.pdf) return {};
    return settings_.pdf_path.empty() ? settings_.default_pdf : settings_.pdf_path;
}

bool print_dialog(window_id owner) {
    QPrinter& p = printer();
    gui::box_record rec;
    rec.kind = gui::box_kind::print;
    rec.title = "Print";
    if (std::optional<gui::scripted_answer> a = gui::detail::take_scripted_answer()) {
        rec.scripted = true;
        const bool fits = a->what == gui::scripted_answer::kind::printer;
        rec.wrong_answer = !fits && a->what != gui::scripted_answer::kind::cancel;
        rec.answer = fits ? 1 : 2;
        gui::detail::log_box(rec);
        if (!fits) return false;
        print_to_file(a->path);
        set_orientation(a->button == 1 ? orientation::portrait : orientation::landscape);
        return true;
    }
    if (!gui::display_attached()) {
        rec.answer = 2;
        gui::detail::log_box(rec);
        return false;
    }
    QWidget* parent = nullptr;
    if (owner != no_window)
        if (QWidget* w = gui::detail::widget_of(owner)) parent = w->window();
    if (settings_.pdf) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(QString::fromStdString(output_file()));
    }
    QPrintDialog dlg(&p, parent);
    dlg.setMinMax(1, 1);
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, false);
    const bool chosen = dlg.exec() == QDialog::Accepted;
    rec.answer = chosen ? 1 : 2;
    gui::detail::log_box(rec);
    if (chosen) adopt_dialog_choice(p);
    return chosen;
}

void reset_printer_settings() { settings_ = settings{}; }

// ---------------------------------------------------------------- [SECTION] Jobs

struct print_job::state {
    std::optional<atomic_file> file;  // a PDF job's file, written at the end
    mode_t allowed = 07777;           // the permission bits it may have
    QBuffer bytes;
    std::unique_ptr<QPdfWriter> pdf;
    QPagedPaintDevice* device = nullptr;
    QPainter painter;
    std::optional<gui::draw_context> page;
};

print_job::print_job(std::unique_ptr<state> s) : s_(std::move(s)) {}

print_job::~print_job() {
    if (s_ && s_->painter.isActive()) {
        s_->page.reset();
        // A printer's job is abandoned; a PDF file is never written.
        if (s_->device == settings_.printer.get()) settings_.printer->abort();
        s_->painter.end();
    }
}

namespace {

// Opens the job's device: the PDF writer over a buffer (its file checked now, written at the
// end), or the printer. False when the device refuses.
bool open_device(print_job::state& s, const std::string& title) {
    QPrinter& p = printer();
    if (settings_.pdf) {
        const std::string path = output_file();
        if (path.empty()) return false;
        s.file.emplace(path);
        s.bytes.open(QIODevice::WriteOnly);
        s.pdf = std::make_unique<QPdfWriter>(&s.bytes);
        s.pdf->setResolution(printer_resolution);
        s.pdf->setPageLayout(p.pageLayout());
        s.pdf->setTitle(QString::fromStdString(title));
        s.pdf->setCreator(QStringLiteral("mindara2003"));
        s.device = s.pdf.get();
    } else {
        if (!printer_present(p)) return false;
        p.setDocName(QString::fromStdString(title));
        p.setCopyCount(1);
        s.device = &p;
    }
    return true;
}

bool close_device(print_job::state& s, std::string& problem) {
    if (!s.pdf) {
        if (settings_.printer && settings_.printer->printerState() == QPrinter::Error) {
            problem = "The printer did not take the job";
            return false;
        }
        return true;
    }
    s.bytes.close();
    const QByteArray& data = s.bytes.data();
    s.file->write(std::string_view(data.constData(), static_cast<std::size_t>(data.size())));
    s.file->commit_within(s.allowed);
    s.file.reset();
    return true;
}

}  // namespace

std::unique_ptr<print_job> print_job::start(const std::string& title, std::string& problem, mode_t allowed) {
    auto s = std::make_unique<state>();
    s->allowed = allowed;
    if (!open_device(*s, title) || !s->painter.begin(s->device)) {
        problem = "No printer is ready to print";
        return nullptr;
    }
    s->page.emplace(gui::draw_context::for_printer_page(s->painter));
    return std::unique_ptr<print_job>(new print_job(std::move(s)));
}

gui::draw_context& print_job::page() { return *s_->page; }

void print_job::new_page() {
    // The old context's tools are not trusted to hold on the new page.
    s_->page.reset();
    s_->device->newPage();
    s_->page.emplace(gui::draw_context::for_printer_page(s_->painter));
}

bool print_job::finish(std::string& problem) {
    s_->page.reset();
    if (!s_->painter.end()) {
        problem = "The printer did not take the job";
        return false;
    }
    return close_device(*s_, problem);
}

bool print_text_job(const std::string& title, const std::string& text, std::string& problem) {
    QTextDocument doc;
    if (text.rfind("{\\rtf", 0) == 0) {
        const richedit::rtf_result read = richedit::read_rtf(text);
        richedit::detail::build_document(doc, read.document, {}, doc);
    } else {
        doc.setPlainText(gui::detail::to_display_text(text));
    }
    print_job::state s;
    if (!open_device(s, title)) {
        problem = "No printer is ready to print";
        return false;
    }
    // The toolkit lays the text out over the pages of the job's device and ends the job.
    doc.print(s.device);
    if (s.device == settings_.printer.get() && settings_.printer->printerState() == QPrinter::Error) {
        problem = "The printer did not take the job";
        return false;
    }
    return close_device(s, problem);
}

}  // namespace mdr::print
