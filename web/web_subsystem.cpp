#include "web/web_subsystem.h"

#include <optional>
#include <string>

#include "files/paths.h"
#include "files/web_hooks.h"
#include "platform/error.h"
#include "platform/files/folders.h"
#include "web/html_export.h"
#include "web/internet_settings.h"
#include "web/open_from_web.h"
#include "web/printing.h"
#include "web/web_requests.h"

namespace mdr {

void prepare_web_archive() {
    // The archive's default, "url" among the data files, is the per-user one once it exists:
    // the program folder is read-only.
    if (std::optional<std::string> folder = user_data_folder()) {
        try {
            make_private_folders(*folder + std::string(web_archive_folder));
        } catch (const numbered_error&) {
            // Reported by the first fetch, which makes the folder again.
        }
    }
}

void register_web() {
    hooks::web.fetch_url = [](const std::string& url, const std::string& extra, int flag, int mode) {
        return fetch_url(url, extra, flag, mode);
    };
    hooks::web.search_web = [](const std::string& text) { search_web(text); };
    hooks::web.stop_download = [] { return stop_download(); };
    hooks::web.check_http_timeout = [] { return check_http_timeout(); };
    register_printing();
}

void reset_web() {
    clear_web_requests();
    track_authen_.clear();
    reset_open_from_web();
    reset_html_export();
}

}  // namespace mdr
