// The rules of the web requests and the archive, without a server: the Basic padding, the
// proxy's bypass list, the settings list, proxy entries, where credentials may go, routes,
// time-outs, archive names and freshness, content types and redirect targets.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/clock.h"
#include "shell/settings/settings.h"
#include "support/document_fixture.h"
#include "support/temp_folder.h"
#include "web/internet_settings.h"
#include "web/web_archive.h"
#include "web/web_requests.h"
#include "web/web_responses.h"

namespace mdr {
namespace {

namespace fs = std::filesystem;
using testing_support::temp_folder;

// Calls the web rule functions directly and compares their answers with expected values, mostly
// from tables of cases. SetUp gives each test the same start: an archive folder inside a temporary
// folder, no proxy server, an empty bypass list and a full HTTP list. A test then changes the
// settings it is about before it calls. Messages are checked through boxes, and stored credentials
// and pending requests through the tables track_authen_ and track_request_, which the tests share
// with the web code.
class WebRules : public testing_support::document_fixture {
protected:
    temp_folder root{"web"};
    void SetUp() override {
        document_fixture::SetUp();
        regi_set_str("URLlog", root.file("url"));
        regi_set_str("ProxyServer", "");
        regi_set_str("ProxyBypass", "");
        // Single values are read and set counting from 1: value 1 is the port, value 5 turns the
        // proxy on, and value 8 is an index into the time-out table, here 5 for 50 seconds.
        regi_set_list("HTTP", {8080, 1, 0, 1, 0, 30, 0, 5});
    }
    void make(const std::string& path, std::chrono::hours age = std::chrono::hours(0)) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path) << "x";
        // Set last, after the temporary stream has closed the file, since a later write would move
        // the time back to now. The one byte written is the size the list test expects.
        fs::last_write_time(path, fs::file_time_type::clock::now() - age);
    }
};

TEST_F(WebRules, BasicCredentialsArePaddedAsBase64Is) {
    // The lengths cover each padding: one byte over a group of three ends in "==", two in "=",
    // none over has no padding. "f" is 01100110, read as 011001 and 100000, so 25 and 32, "Zg".
    // The last case holds bytes above 0x7F, which must be taken as unsigned.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},           {"f", "Zg=="},       {"fo", "Zm8="},          {"foo", "Zm9v"},
        {"u:p", "dTpw"},    {"ab:c", "YWI6Yw=="}, {"ab:cd", "YWI6Y2Q="}, {"\xff\xfe:", "//46"},
    };
    for (const auto& [text, code] : cases) EXPECT_EQ(base64_encode(text), code) << text;
    EXPECT_EQ(base64_encode("u:p", "Basic "), "Basic dTpw");

    track_authen_.push_back({"host/private", "ab", "c", 1});
    // The stored address must match from the first character and stop at a boundary: the end, "/"
    // or "?". So "host/privateer" gets nothing although it begins with "host/private", and a port
    // makes it another host.
    const std::pair<std::string, bool> urls[] = {
        {"host/private", true},       {"host/private/a.mdr", true}, {"host/private?x=1", true},
        {"host/privateer/a.mdr", false}, {"host/other.mdr", false},  {"host:8080/private/a", false},
        {"host.evil.example/private", false}, {"evil.example/host/private", false},
    };
    for (const auto& [url, sent] : urls) {
        const std::vector<http::header> h = authorization_headers(url);
        EXPECT_EQ(!h.empty(), sent) << url;
        if (sent) { EXPECT_EQ(h[0], (http::header{"Authorization", "Basic YWI6Yw=="})) << url; }
    }
    // Credentials for a host alone cover its whole tree.
    EXPECT_TRUE(credentials_cover("host", "host/a/b.mdr"));
    // A "/" at the end of the stored address changes nothing, while "host" does not cover
    // "hostile", where the name simply goes on.
    EXPECT_TRUE(credentials_cover("host/", "host/a"));
    EXPECT_FALSE(credentials_cover("host", "hostile/a"));
}

TEST_F(WebRules, BypassEntriesAreRawPrefixesAndAnEmptyOneBypassesAll) {
    // Entries are split at ";" and compared as they stand, so case and a leading blank count.
    // "a;;b" and "x;" each hold an empty entry, which is a prefix of every address; a wholly empty
    // list holds no entry and bypasses nothing.
    const std::tuple<std::string, std::string, bool> cases[] = {
        {"", "host/a", false},
        {"intra", "intranet/a.mdr", true},
        {"other;intra", "intranet/a.mdr", true},
        {"Intra", "intranet/a.mdr", false},
        {" intra", "intranet/a.mdr", false},
        {"a;;b", "anything/x", true},
        {"x;", "anything/x", true},
    };
    for (const auto& [bypass, url, bypassed] : cases) EXPECT_EQ(url_bypasses_proxy(url, bypass), bypassed) << bypass;
}

TEST_F(WebRules, SettingsListsOfOtherLengthsAreNormalised) {
    // Five values are kept and filled up to eight with 0, 0 and 5; seven are dropped whole for the
    // defaults, port 80 among them; eight are taken as they are.
    regi_set_list("HTTP", {1, 2, 3, 4, 5});
    EXPECT_EQ(http_settings(), (std::vector<int>{1, 2, 3, 4, 5, 0, 0, 5}));
    regi_set_list("HTTP", {1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(http_settings(), (std::vector<int>{80, 1, 0, 1, 0, 0, 0, 5}));
    regi_set_list("HTTP", {3128, 1, 1, 1, 1, 30, 2, 7});
    EXPECT_EQ(http_settings(), (std::vector<int>{3128, 1, 1, 1, 1, 30, 2, 7}));
    // The time-out table, and an index only an edited file can hold.
    const std::pair<int, int> timeouts[] = {{0, 5}, {5, 50}, {7, 200}, {8, 50}, {-1, 50}};
    for (const auto& [index, seconds] : timeouts) EXPECT_EQ(http_timeout_seconds(index), seconds) << index;
}

TEST_F(WebRules, ProxyEntriesNeedAHostAndAPortFrom1To65535) {
    struct entry_case {
        std::string text;
        std::string host;  // stored, "" when refused
        int port;
    };
    // The port must be digits only and in range, and the host must not be empty. A doubled colon
    // is still accepted, so "p::81" gives host p and port 81.
    const entry_case cases[] = {
        {"proxy.local:8080", "proxy.local", 8080}, {"p::81", "p", 81},  {"host:", "", 0},
        {"host:99999", "", 0},                     {"host:0", "", 0},   {"host:8o", "", 0},
        {"host", "", 0},                           {":3128", "", 0},    {"host:-1", "", 0},
    };
    for (const entry_case& c : cases) {
        // Marker values, so that a refused entry can be seen to leave both the server and the port
        // untouched.
        regi_set_str("ProxyServer", "before");
        regi_set_int("HTTP", 1, 1234);
        boxes.clear();
        parse_proxy_setting(c.text);
        if (c.host.empty()) {
            EXPECT_EQ(boxes, (std::vector<std::string>{"HTTP Proxy: Incorrect Proxy:Port format"})) << c.text;
            EXPECT_EQ(regi_get_str("ProxyServer"), "before") << c.text;
            EXPECT_EQ(regi_get_int("HTTP", 1), 1234) << c.text;
        } else {
            EXPECT_TRUE(boxes.empty()) << c.text;
            EXPECT_EQ(regi_get_str("ProxyServer"), c.host) << c.text;
            EXPECT_EQ(regi_get_int("HTTP", 1), c.port) << c.text;
        }
    }
    parse_proxy_setting("");
    EXPECT_EQ(regi_get_str("ProxyServer"), "before");
    // An accepted entry is appended with ";" before it, so the three calls leave a single one: the
    // second repeats it, and the third is found inside it.
    regi_set_str("ServerLog", "");
    parse_proxy_setting("proxy.local:8080");
    parse_proxy_setting("proxy.local:8080");
    parse_proxy_setting("proxy.local:80");  // a part of a stored entry is not added again
    EXPECT_EQ(regi_get_str("ServerLog"), ";proxy.local:8080");
}

TEST_F(WebRules, RoutesGoToTheProxyOrTheAddressesOwnHostAndPort) {
    const std::optional<request_route> plain = route_for("example.org/docs/a.mdr");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->server, "example.org");
    EXPECT_EQ(plain->port, 80);  // not the proxy's 8080
    EXPECT_EQ(plain->uri, "/docs/a.mdr");
    const std::optional<request_route> ported = route_for("example.org:8081/a.mdr");
    EXPECT_EQ(ported->server, "example.org");
    EXPECT_EQ(ported->port, 8081);
    EXPECT_EQ(ported->host_header, "example.org:8081");
    EXPECT_EQ(route_for("example.org:99999/a")->port, 0);  // refused by the client
    // Sent directly, an address without "/" has no path to ask for, hence no route.
    EXPECT_FALSE(route_for("example.org"));

    regi_set_int("HTTP", 5, 1);
    regi_set_str("ProxyServer", "proxy.local");
    regi_set_str("ProxyBypass", "intranet");
    // The same address has a route now, because the proxy is given the whole address as the uri
    // and needs no path; the host header still names the target, not the proxy.
    const std::optional<request_route> proxied = route_for("example.org");
    ASSERT_TRUE(proxied);
    EXPECT_EQ(proxied->server, "proxy.local");
    EXPECT_EQ(proxied->port, 8080);
    EXPECT_EQ(proxied->uri, "http://example.org");
    EXPECT_EQ(proxied->host_header, "example.org");
    // Matches the bypass prefix, so it goes to its own host although the proxy is on.
    EXPECT_EQ(route_for("intranet/a.mdr")->server, "intranet");
}

TEST_F(WebRules, ArchiveNamesStayOneFileInsideTheArchive) {
    const std::string folder = root.file("url") + "/";
    EXPECT_EQ(archive_folder(), folder);
    EXPECT_EQ(archive_file_path("host/a/b.mdr"), folder + "host a b.mdr");
    EXPECT_EQ(archive_file_path("Host/A.MDR"), folder + "Host A.MDR");
    for (const char* climbing : {"host/../x.mdr", "host/./x", "..", "host\\x", ""})
        EXPECT_FALSE(archive_file_path(climbing)) << climbing;
    // As a plain name this would be 309 characters, too long for one file name, so the name
    // becomes 32 characters and the extension. The address below differs only near its end and
    // must still get another name.
    const std::string long_url = "host/" + std::string(300, 'a') + ".mdr";
    const std::optional<std::string> hashed = archive_file_path(long_url);
    ASSERT_TRUE(hashed);
    EXPECT_EQ(hashed->size(), folder.size() + 32 + 4);
    EXPECT_TRUE(hashed->ends_with(".mdr"));
    EXPECT_NE(archive_file_path("host/" + std::string(300, 'a') + "b.mdr"), hashed);

    // Server answers: the query after "=" in lower-case hexadecimal, hashed when too long.
    EXPECT_EQ(server_archive_file_name("srv/ask?q=Ab/", ".txt"), folder + "server/61622f.txt");
    // A byte under 16 gives one digit, so a line feed is "a" and not "0a". The query is also
    // lowered before it is converted: "Ab/" above gives 61 62 2f, not 41 62 2f.
    EXPECT_EQ(server_archive_file_name("srv/ask?q=\n", ".txt"), folder + "server/a.txt");
    EXPECT_TRUE(fs::is_directory(folder + "server"));
    EXPECT_FALSE(server_archive_file_name("srv/ask", ".txt"));
    // 201 bytes make 402 hexadecimal digits, over the 255 a file name may have, so both names are
    // hashed.
    const std::string a = *server_archive_file_name("s?q=" + std::string(200, 'x') + "1", ".htm");
    const std::string b = *server_archive_file_name("s?q=" + std::string(200, 'x') + "2", ".htm");
    EXPECT_NE(a, b);  // not cut to a shared start
    EXPECT_LE(fs::path(a).filename().string().size(), 255u);
}

TEST_F(WebRules, FreshnessFollowsTheRulesDaysFromTheLastWrite) {
    const std::string today = root.file("url/today.mdr");
    const std::string three_days = root.file("url/old.mdr");
    make(today);
    // 72 hours back counts as day 4, since today is day 1: past the 2 days of rule 3, within the 5
    // of rule 4.
    make(three_days, std::chrono::hours(24 * 3));
    // Rule 1 any copy; rules 2 to 7: at most 1, 2, 5, 10, 30, 50 days (today counts as 1).
    const std::tuple<int, bool, bool> cases[] = {
        {1, true, true}, {2, true, false}, {3, true, false}, {4, true, true}, {7, true, true},
    };
    for (const auto& [rule, fresh_today, fresh_old] : cases) {
        EXPECT_EQ(archive_copy_is_fresh(rule, today), fresh_today) << rule;
        EXPECT_EQ(archive_copy_is_fresh(rule, three_days), fresh_old) << rule;
    }
    // Rule 0 accepts no copy, not even one just written; rule 1 still needs a file, so a missing
    // one and a folder both fail.
    EXPECT_FALSE(archive_copy_is_fresh(0, today));
    EXPECT_FALSE(archive_copy_is_fresh(1, root.file("url/missing.mdr")));
    EXPECT_FALSE(archive_copy_is_fresh(1, root.file("url")));
}

TEST_F(WebRules, TheListShowsAddressesAgeSizeAndDateAndCountsBakFiles) {
    make(root.file("url/host a b.mdr"), std::chrono::hours(24 * 3));
    make(root.file("url/host c.txt"));
    make(root.file("url/x.BAK"));
    // Neither listed nor counted: the total of 3 below is the .mdr, the .txt and the .BAK file.
    make(root.file("url/.download-abc123"));
    fs::create_directories(root.file("url/server"));
    int matched = 0;
    std::vector<archive_entry> mdr = list_archive_entries(false, matched);
    ASSERT_EQ(mdr.size(), 1u);
    EXPECT_EQ(matched, 1);
    EXPECT_EQ(mdr[0].label, "host/a/b.mdr");
    // Age and size are padded on the left to 5 and 7 characters.
    EXPECT_EQ(mdr[0].age, "    4");
    EXPECT_EQ(mdr[0].size, "      1");
    EXPECT_EQ(mdr[0].date.size(), 10u);
    std::vector<archive_entry> all = list_archive_entries(true, matched);
    EXPECT_EQ(all.size(), 2u);
    EXPECT_EQ(matched, 3);  // x.BAK counts, unlisted

    delete_all_archive_files();
    EXPECT_TRUE(fs::is_directory(root.file("url/server")));
    EXPECT_TRUE(list_archive_entries(true, matched).empty());
}

TEST_F(WebRules, ContentTypesMapToAFixedListAndRedirectsOnlyToHttp) {
    const std::tuple<std::string, std::string, int, std::string> types[] = {
        {"text", "mindara", 1, ".mdr"},     {"text", "html", 7, ".htm"},  {"text", "plain", 7, ".txt"},
        {"text", "richtext", 7, ".rtf"},    {"application", "pdf", 7, ".pdf"}, {"image", "gif", 7, ".gif"},
        {"image", "jpeg", 7, ".jpg"},       {"image", "../../x", 7, ".txt"}, {"application", "x-msdownload", 7, ".txt"},
        {"application", "x-sh", 7, ".txt"}, {"audio", "mpeg", 7, ".txt"},  {"", "", 7, ".txt"},
    };
    for (const auto& [type, subtype, mode, ext] : types)
        EXPECT_EQ(content_type_extension(type, subtype, mode), ext) << type << "/" << subtype;

    // Targets come back without their scheme. "//" brings its own host, a single "/" keeps the
    // current host and port, and a name relative to the current folder is not followed.
    const std::tuple<std::string, std::optional<std::string>> locations[] = {
        {"http://other.example/b.mdr", "other.example/b.mdr"},
        {"HTTP://other.example/b.mdr", "other.example/b.mdr"},
        {"//other.example/c", "other.example/c"},
        {"/moved/a.mdr", "host:81/moved/a.mdr"},
        {"https://other.example/b.mdr", std::nullopt},
        {"file:///etc/passwd", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {"http://", std::nullopt},
        {"b.mdr", std::nullopt},
    };
    for (const auto& [location, target] : locations)
        EXPECT_EQ(redirect_target(location, "host:81/docs/a.mdr"), target) << location;

    const std::pair<int, std::string> reasons[] = {{404, "File not found"}, {412, "Preconditon failed"}, {999, ""}, {200, ""}};
    for (const auto& [code, text] : reasons) EXPECT_EQ(error_reason_text(code), text) << code;
}

TEST_F(WebRules, ATimeOutDropsOnlyItsOwnRequest) {
    // No event loop here: the client refuses at once, but the requests stay pending.
    const auto start = std::chrono::system_clock::now();
    set_clock([&] { return start; });
    // Each request keeps the time-out in force when it was sent: 5 seconds for a, 200 for b,
    // whatever the setting says later.
    regi_set_list("HTTP", {8080, 1, 0, 1, 0, 30, 0, 0});  // 5 s
    EXPECT_TRUE(fetch_url("host/a.mdr", "", 1, fetch_mode::document));
    set_clock([&] { return start + std::chrono::seconds(3); });
    regi_set_list("HTTP", {8080, 1, 0, 1, 0, 30, 0, 7});  // 200 s
    EXPECT_TRUE(fetch_url("host/b.mdr", "", 1, fetch_mode::document));
    EXPECT_TRUE(fetch_url("host/b.mdr", "", 1, fetch_mode::document));  // equal: not sent again
    EXPECT_EQ(track_request_.size(), 2u);
    EXPECT_EQ(check_http_timeout(), "host/b.mdr");  // nothing timed out: the newest
    // Now a is 6 seconds old, past its 5, and b only 3 of its 200. Judged by the current setting,
    // a would stay too.
    set_clock([&] { return start + std::chrono::seconds(6); });
    EXPECT_EQ(check_http_timeout(), "host/a.mdr");
    ASSERT_EQ(track_request_.size(), 1u);
    EXPECT_EQ(track_request_[track_request_.first()].url, "host/b.mdr");
    EXPECT_TRUE(stop_download());
    EXPECT_FALSE(stop_download());
    EXPECT_FALSE(check_http_timeout());
    // A direct address without "/" and one the archive cannot name are not asked for.
    EXPECT_FALSE(fetch_url("host", "", 1, fetch_mode::document));
    EXPECT_FALSE(fetch_url("host/../etc/passwd", "", 1, fetch_mode::workflow));
    EXPECT_TRUE(track_request_.empty());
    // The clock function refers to start, a local of this test, so it must not outlive it.
    set_clock({});
}

}  // namespace
}  // namespace mdr
