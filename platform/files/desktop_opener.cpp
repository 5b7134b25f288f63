// The desktop's opener through QDesktopServices, which hands the name to the desktop's
// launcher service or to xdg-open with an argument list.
#include "platform/files/desktop_opener.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace mdr {

namespace {

bool recording = false;

std::vector<std::string>& recorded() {
    static std::vector<std::string> opens;
    return opens;
}

QString to_qstring(const std::string& s) { return QString::fromLocal8Bit(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

bool open_address_in_desktop(const std::string& address) {
    if (recording) {
        recorded().push_back(address);
        return true;
    }
    // Tolerant: a blank or other character a page address may not hold is percent-encoded.
    const QUrl url(QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size())), QUrl::TolerantMode);
    if (!url.isValid() || url.scheme().isEmpty()) return false;
    return QDesktopServices::openUrl(url);
}

bool open_file_in_desktop(const std::string& path) {
    if (recording) {
        recorded().push_back(path);
        return true;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(to_qstring(path)));
}

void record_desktop_opens(bool on) {
    recording = on;
    if (on) recorded().clear();
}

const std::vector<std::string>& recorded_desktop_opens() { return recorded(); }

}  // namespace mdr
