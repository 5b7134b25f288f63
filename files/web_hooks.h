// The web transfers (web/), reached from the linked files, the view's status line, the text
// windows and the Object actions below them. The web subsystem registers them at start-up;
// until then the members' defaults answer, and `hooks::web = {}` puts them back.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace mdr {

// Why an address is fetched, which decides what its answer does: 0 a document the workflow
// opens (its name begins with "http://", or a link the user followed), 1 a document an
// Object's action or Open from Web opens, 2 a file a document names (a picture, a sound):
// kept in the archive and never opened, its failure reported once per document, 7 Send to
// Server.
namespace fetch_mode {
constexpr int workflow = 0;
constexpr int document = 1;
constexpr int linked_file = 2;
constexpr int server = 7;
}  // namespace fetch_mode

}  // namespace mdr

namespace mdr::hooks {

struct web_hooks {
    // Asks for url (without "http://") for mode: from the web archive when its copy is fresh
    // enough, else from the web, handling the answer by the mode when it arrives; false when
    // nothing was asked. Answered by web/web_requests; until then nothing.
    std::function<bool(const std::string& url, const std::string& extra, int flag, int mode)> fetch_url =
        [](const std::string&, const std::string&, int, int) { return false; };
    // Opens the search engine's page for text. Answered by web/web_requests.
    std::function<void(const std::string& text)> search_web = [](const std::string&) {};
    // Drops every pending request; false when none was pending. Answered by web/web_requests.
    std::function<bool()> stop_download = [] { return false; };
    // The address of the newest request pending, after the requests whose time ran out are
    // dropped and reported; none when none is. Answered by web/web_requests.
    std::function<std::optional<std::string>()> check_http_timeout = [] { return std::optional<std::string>{}; };
};

// The one instance, defined in files/web_hooks.cpp.
extern web_hooks web;

}  // namespace mdr::hooks
