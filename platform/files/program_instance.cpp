// Programs started through QProcess with argument lists.
#include "platform/files/program_instance.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace mdr {

namespace {

// Each switch has its own record. start_program_instance tests recording first, so with only
// recording_programs on, an instance start still goes on to start_program and is kept in
// recorded_programs with this executable's path in front.
bool recording = false;
bool recording_programs = false;

// The list is built on the first call and handed out by reference, so the routine that adds, the
// one that clears and the one that reads share one record.
std::vector<std::vector<std::string>>& recorded() {
    static std::vector<std::vector<std::string>> starts;
    return starts;
}

std::vector<std::vector<std::string>>& recorded_programs() {
    static std::vector<std::vector<std::string>> starts;
    return starts;
}

}  // namespace

std::optional<std::string> find_program(std::string_view name) {
    // findExecutable takes an absolute name as it stands instead of searching, so names with a
    // slash are turned away before it.
    if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
    const QString found =
        QStandardPaths::findExecutable(QString::fromLocal8Bit(name.data(), static_cast<qsizetype>(name.size())));
    if (found.isEmpty()) return std::nullopt;
    const QByteArray bytes = found.toLocal8Bit();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

bool start_program(const std::string& program, const std::vector<std::string>& arguments) {
    if (recording_programs) {
        // The program goes in first and its arguments after it: "a" with {"b", "c"} is kept as
        // {"a", "b", "c"}.
        recorded_programs().push_back({program});
        recorded_programs().back().insert(recorded_programs().back().end(), arguments.begin(), arguments.end());
        return true;
    }
    QStringList list;
    list.reserve(static_cast<qsizetype>(arguments.size()));
    for (const std::string& a : arguments) list.push_back(QString::fromLocal8Bit(a.data(), static_cast<qsizetype>(a.size())));
    // True tells only that the program was started; a detached program's exit code never comes
    // back here.
    return QProcess::startDetached(QString::fromLocal8Bit(program.data(), static_cast<qsizetype>(program.size())), list);
}

bool start_program_instance(const std::vector<std::string>& arguments) {
    if (recording) {
        recorded().push_back(arguments);
        return true;
    }
    // Qt gives an empty path while no application object exists, and the start then fails with
    // false.
    const QByteArray self = QCoreApplication::applicationFilePath().toLocal8Bit();
    if (self.isEmpty()) return false;
    return start_program(std::string(self.constData(), static_cast<std::size_t>(self.size())), arguments);
}

void record_program_instances(bool on) {
    recording = on;
    // Only switching on empties the record, so a test can switch recording off and still read what
    // was kept.
    if (on) recorded().clear();
}

const std::vector<std::vector<std::string>>& recorded_program_instances() { return recorded(); }

void record_program_starts(bool on) {
    recording_programs = on;
    if (on) recorded_programs().clear();
}

const std::vector<std::vector<std::string>>& recorded_program_starts() { return recorded_programs(); }

}  // namespace mdr
