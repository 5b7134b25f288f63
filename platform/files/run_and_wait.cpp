// run_and_wait over QProcess.
#include "platform/files/run_and_wait.h"

#include <QProcess>
#include <QStringList>

namespace mdr {

std::optional<int> run_and_wait(const std::string& program, const std::vector<std::string>& arguments, int wait_ms) {
    QStringList list;
    for (const std::string& a : arguments) list.push_back(QString::fromLocal8Bit(a.data(), static_cast<qsizetype>(a.size())));
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(QString::fromLocal8Bit(program.data(), static_cast<qsizetype>(program.size())), list);
    if (!p.waitForStarted(wait_ms)) return std::nullopt;
    if (!p.waitForFinished(wait_ms)) {
        p.kill();
        p.waitForFinished(1000);
        return std::nullopt;
    }
    if (p.exitStatus() != QProcess::NormalExit) return std::nullopt;
    return p.exitCode();
}

}  // namespace mdr
