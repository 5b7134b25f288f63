// The Internet and Password dialogs and the settings and credentials behind them.
#include "web/internet_settings.h"

#include <charconv>

#include "platform/gui/dialogs.h"
#include "shell/help/help.h"
#include "shell/help/help_topics.h"
#include "shell/seams.h"
#include "shell/settings/settings.h"
#include "shell/ui/dialog_common.h"
#include "shell/ui/dialog_geometry.h"
#include "shell/util/lists.h"
#include "shell/util/strings.h"
#include "web/setting_positions.h"

namespace mdr {

// Reads and edits the stored web settings, and keeps typed credentials in a table in memory. The
// Internet dialog fills its controls from the stored values; its OK sends the proxy entry through
// parse_proxy_setting, which writes only a well-formed one, then stores the other fields. For a
// password, ask_url_password sets asked_url_, the dialog's handler fills typed_, and that answer
// becomes a row of track_authen_. credentials_cover works from two address texts alone and does
// not read the table.
ordered_table<track_authen_row> track_authen_;

// ---------------------------------------------------------------- [SECTION] Settings

std::vector<int> http_settings() {
    std::vector<int> list = regi_get_list("HTTP");
    // Each of the three returns gives 8 numbers, so callers may index 0 to 7 without a check;
    // dlg_proxy_eh relies on this for l[0] and l[4].
    if (list.size() == 8) return list;
    if (list.size() == 5) {
        list.insert(list.end(), {0, 0, 5});
        return list;
    }
    return {80, 1, 0, 1, 0, 0, 0, 5};
}

namespace {

// A port number as typed: digits only, 1 to 65535.
std::optional<int> port_number(std::string_view text) {
    int port = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
    // from_chars accepts a minus sign and stops at the first character it cannot use, so success
    // alone is not enough: "80x" leaves p short of the end, "-5" and "70000" miss the range, and a
    // number too large for int sets ec.
    if (text.empty() || ec != std::errc() || p != text.data() + text.size() || port < 1 || port > 65535)
        return std::nullopt;
    return port;
}

}  // namespace

void parse_proxy_setting(const std::string& text) {
    if (text.empty()) return;
    const std::size_t colon = text.find(':');
    std::string host;
    std::string port_text;
    if (colon != std::string::npos) {
        host = text.substr(0, colon);
        port_text = text.substr(colon + 1);
        // "host::81": the colons before the port go with the host's end.
        while (!port_text.empty() && port_text.front() == ':') port_text.erase(0, 1);
    }
    const std::optional<int> port = port_number(port_text);
    // All checks come before the first write, so a refused entry leaves the old host, port and
    // history as they were.
    if (colon == std::string::npos || host.empty() || !port) {
        seams::user_output.error_box("Incorrect Proxy:Port format", "HTTP Proxy");
        return;
    }
    regi_set_str("ProxyServer", host);
    regi_set_int("HTTP", http_pref::port, *port);
    add_proxy_history(host, port_text);
}

void add_proxy_history(const std::string& host, const std::string& port_text) {
    // The separator goes on before the new entry: "a:80" becomes "a:80;b:81", and a first entry is
    // stored as ";a:80". The dialog skips the empty part this leaves when it splits the list.
    const std::string log = regi_get_str("ServerLog") + ";";
    const std::string entry = host + ":" + port_text;
    if (log.find(entry) != std::string::npos) return;
    regi_set_str("ServerLog", log + entry);
}

// ---------------------------------------------------------------- [SECTION] Internet dialog

namespace {

using gui::control_kind;
using namespace internet_ctl;
const gui::control_template internet_controls[] = {
    gui::fixed_control(10104, control_kind::group_box, "Proxy Server", 4, 2, 232, 70),
    gui::fixed_control(use_proxy, control_kind::check_box, "Use Proxy", 10, 14, 80, 10),
    gui::fixed_control(proxy, control_kind::combo_box, "", 10, 26, 220, 12, gui::control_style::editable),
    gui::fixed_control(10098, control_kind::static_text, "Use colon(:) to separate Proxy and Port", 10, 40, 220, 8),
    gui::fixed_control(10100, control_kind::static_text, "Bypass Proxy if URL begins with:", 10, 50, 120, 8),
    gui::fixed_control(bypass, control_kind::edit, "", 130, 48, 100, 12),
    gui::fixed_control(10102, control_kind::static_text, "Use semicolon (;) to separate entries", 10, 62, 220, 8),
    gui::fixed_control(10105, control_kind::group_box, "Sending to Server", 4, 76, 232, 64),
    gui::fixed_control(10108, control_kind::static_text, "Server URL", 10, 90, 60, 8),
    gui::fixed_control(server, control_kind::edit, "", 74, 88, 156, 12),
    gui::fixed_control(10106, control_kind::static_text, "Replace blank (space) by", 10, 106, 90, 8),
    gui::fixed_control(send_space, control_kind::edit, "", 104, 104, 40, 12),
    gui::fixed_control(10110, control_kind::static_text, "Search Engine URL", 10, 122, 62, 8),
    gui::fixed_control(search_engine, control_kind::edit, "", 74, 120, 156, 12),
    gui::fixed_control(gui::ok_id, control_kind::default_button, "&OK", 70, 146, 50, 14),
    gui::fixed_control(gui::cancel_id, control_kind::button, "&Cancel", 126, 146, 50, 14),
    gui::fixed_control(help, control_kind::button, "Help", 182, 146, 50, 14),
};
const gui::dialog_template internet_dialog{dialog_id, "Internet", 240, 166, gui::dialog_layout::fixed, false,
                                           internet_controls};

// Changes only whether the two fields can be used; OK stores both of them either way.
void enable_proxy_fields(window_id dlg) {
    const bool on = gui::get_check(dlg, use_proxy) == 1;
    gui::enable_control(dlg, proxy, on);
    gui::enable_control(dlg, bypass, on);
}

// Returning 0 ends the event here; nullopt passes a control event on, which is how OK still closes
// the dialog after its fields are stored.
gui::result dlg_proxy_eh(window_id dlg, const gui::event& e) {
    switch (e.kind) {
        case gui::event_kind::create: {
            dialog_open_hook(dlg, dialog_id, 0);
            const std::vector<int> l = http_settings();
            gui::set_check(dlg, use_proxy, l[4] == 1 ? 1 : 0);
            // add_proxy_history appends, so splitting in reverse puts the latest entry first in
            // the drop-down.
            for (const std::string& entry : split_string_reversed(regi_get_str("ServerLog"), ';'))
                if (!entry.empty()) gui::add_list_item(dlg, proxy, entry);
            const std::string host = regi_get_str("ProxyServer");
            // Without a host the box stays empty rather than showing a bare ":80". If it is left
            // like that, OK passes "" to parse_proxy_setting, which changes nothing.
            gui::set_control_text(dlg, proxy, host.empty() ? std::string() : host + ":" + std::to_string(l[0]));
            gui::set_control_text(dlg, bypass, regi_get_str("ProxyBypass"));
            gui::set_control_text(dlg, server, regi_get_str("MindaraServer"));
            gui::set_control_text(dlg, send_space, regi_get_str("SendSpace"));
            gui::set_control_text(dlg, search_engine, regi_get_str("SearchEngine"));
            // Has to follow set_check above, because it reads the box rather than the stored
            // value.
            enable_proxy_fields(dlg);
            return 0;
        }
        case gui::event_kind::control:
            if (e.control_id == use_proxy) {
                enable_proxy_fields(dlg);
                return 0;
            }
            if (e.control_id == help) {
                show_help(help_topic::internet);
                return 0;
            }
            if (e.control_id == gui::ok_id && e.notify == gui::notify_code::clicked) {
                // Every field is stored, even when the proxy entry was refused.
                parse_proxy_setting(gui::get_control_text(dlg, proxy));
                regi_set_str("MindaraServer", gui::get_control_text(dlg, server));
                regi_set_str("SendSpace", gui::get_control_text(dlg, send_space));
                regi_set_str("SearchEngine", gui::get_control_text(dlg, search_engine));
                regi_set_str("ProxyBypass", gui::get_control_text(dlg, bypass));
                regi_set_int("HTTP", http_pref::use_proxy, gui::get_check(dlg, use_proxy));
            }
            return std::nullopt;
        default: break;
    }
    return common_dialog_steps(dlg, e);
}

}  // namespace

void open_internet_settings(window_id parent) { gui::run_modal_dialog(internet_dialog, parent, dlg_proxy_eh); }

// ---------------------------------------------------------------- [SECTION] Credentials

namespace {

// The host and port part of an address, and the rest from its first "/".
std::pair<std::string_view, std::string_view> split_address(std::string_view url) {
    const std::size_t slash = url.find('/');
    // An address without a path counts as the root, so "host" and "host/" are equal to
    // credentials_cover. The views taken from url must not outlive the caller's text.
    if (slash == std::string_view::npos) return {url, "/"};
    return {url.substr(0, slash), url.substr(slash)};
}

}  // namespace

bool credentials_cover(const std::string& prefix, const std::string& url) {
    const auto [host, path] = split_address(prefix);
    const auto [url_host, url_path] = split_address(url);
    if (host != url_host || !url_path.starts_with(path)) return false;
    // A prefix path ending in "/" already stops at a boundary: a bare "host" has the path "/" and
    // covers every path on that host.
    if (url_path.size() == path.size() || path.ends_with('/')) return true;
    // The tests above leave url_path longer than path, so this index is in range. With the prefix
    // "host/docs", "host/docs/a" and "host/docs?x=1" are covered and "host/docs2" is not.
    const char next = url_path[path.size()];
    return next == '/' || next == '?';
}

// Matches the exact address text, unlike credentials_cover: a row for "host/docs" stays when
// "host" is forgotten.
void forget_credentials(const std::string& url) {
    track_authen_.erase_if([&](const track_authen_row& r) { return r.url == url; });
}

void forget_unsaved_credentials() {
    track_authen_.erase_if([](const track_authen_row& r) { return r.save == 0; });
}

namespace {

// In the order Tab goes: what the user types first, the read-only address last.
const gui::control_template password_controls[] = {
    gui::fixed_control(10114, control_kind::static_text, "User ID", 6, 26, 40, 8),
    gui::fixed_control(password_ctl::user, control_kind::edit, "", 50, 24, 120, 12),
    gui::fixed_control(10116, control_kind::static_text, "Password", 6, 44, 40, 8),
    gui::fixed_control(password_ctl::password, control_kind::edit, "", 50, 42, 120, 12, gui::control_style::password),
    gui::fixed_control(password_ctl::save, control_kind::check_box, "Save ID and Password", 50, 60, 120, 10),
    gui::fixed_control(gui::ok_id, control_kind::default_button, "&OK", 114, 78, 50, 14),
    gui::fixed_control(gui::cancel_id, control_kind::button, "&Cancel", 170, 78, 50, 14),
    gui::fixed_control(10118, control_kind::static_text, "URL", 6, 8, 40, 8),
    gui::fixed_control(password_ctl::url, control_kind::edit, "", 50, 6, 170, 12, gui::control_style::read_only),
};
const gui::dialog_template password_dialog{password_ctl::dialog_id, "Password needed to access URL", 226, 98,
                                           gui::dialog_layout::fixed, false, password_controls};

// What OK read, taken before the dialog's controls go.
std::optional<track_authen_row> typed_;
// The dialog call takes no data for its handler, so the address goes in through this variable and
// the answer comes out through typed_. The one pair serves one Password dialog at a time.
std::string asked_url_;

gui::result dlg_authentication_eh(window_id dlg, const gui::event& e) {
    switch (e.kind) {
        case gui::event_kind::create:
            dialog_open_hook(dlg, password_ctl::dialog_id, 0);
            gui::set_control_text(dlg, password_ctl::url, asked_url_);
            gui::set_check(dlg, password_ctl::save, 1);
            gui::set_control_focus(dlg, password_ctl::user);
            return 0;
        case gui::event_kind::control:
            if (e.control_id == gui::ok_id && e.notify == gui::notify_code::clicked)
                typed_ = track_authen_row{asked_url_, gui::get_control_text(dlg, password_ctl::user),
                                          gui::get_control_text(dlg, password_ctl::password),
                                          gui::get_check(dlg, password_ctl::save)};
            return std::nullopt;
        default: break;
    }
    return common_dialog_steps(dlg, e);
}

}  // namespace

bool ask_url_password(const std::string& url, window_id parent) {
    // Clears an earlier answer, so a row found after the dialog can only come from this one.
    typed_.reset();
    asked_url_ = url;
    const int button = gui::run_modal_dialog(password_dialog, parent, dlg_authentication_eh);
    std::optional<track_authen_row> row = std::move(typed_);
    // A moved-from optional still holds a value, so the reset is needed to leave typed_ empty.
    typed_.reset();
    // Cancel returns before the table is touched, so credentials already held for url stay.
    if (button != gui::ok_id || !row) return false;
    // Removing first keeps one row per address text, with the latest at the end of the table.
    forget_credentials(url);
    track_authen_.push_back(std::move(*row));
    return true;
}

}  // namespace mdr
