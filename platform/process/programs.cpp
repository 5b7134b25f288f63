// Finding and starting other programs through the toolkit's process class.
#include "platform/process/programs.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace mdr {

// Looks up bare program names on the search path and starts programs detached, turning UTF-8 text
// into the toolkit's strings on the way in and back on the way out.
std::optional<std::string> find_program(std::string_view name) {
    if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
    const QString found =
        QStandardPaths::findExecutable(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    if (found.isEmpty()) return std::nullopt;
    return found.toStdString();
}

bool start_program_detached(const std::string& program, const std::vector<std::string>& args) {
    QStringList list;
    // Each argument stays one list entry, so spaces in it need no quoting.
    for (const std::string& a : args) list << QString::fromStdString(a);
    return QProcess::startDetached(QString::fromStdString(program), list);
}

}  // namespace mdr
