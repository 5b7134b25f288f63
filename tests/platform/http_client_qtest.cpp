// The HTTP client against a loopback server that answers well and badly: the request it
// sends, the three body framings kept byte for byte in their file, and a clear error number
// for every malformed, endless, oversized or missing answer, with no partial body left.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <filesystem>

#include "platform/http/http_client.h"
#include "support/canned_http_server.h"
#include "support/temp_folder.h"

namespace mdr {
namespace {

using testing_support::canned_answer;
using testing_support::canned_http_server;
using testing_support::http_answer;
using testing_support::temp_folder;

// Runs the event loop until an answer is ready; none after 10 s.
std::optional<http::answer> wait_for_answer(std::int64_t limit_ms = 10000) {
    // The answer is looked for before events are run, so one that is already waiting is returned
    // at once. Running the event loop here is what lets the client make progress and call its
    // notifier, so a test that only slept would see no answer.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < limit_ms) {
        if (std::optional<http::answer> a = http::take_answer()) return a;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return std::nullopt;
}

// Counts the direct entries of the folder, subfolders included as one each. The tests use it to
// show that no body file was left behind.
std::size_t files_in(const std::string& folder) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++n;
    return n;
}

// Sets the target alone and leaves the rest at the defaults: no extra headers, no host of its own,
// and HTTP/1.0 as the version, as the request texts below show.
http::request get(const std::string& uri) {
    http::request r;
    r.uri = uri;
    return r;
}

TEST(HttpClient, SendsTheRequestLineHostItsHeadersAndConnectionClose) {
    temp_folder folder("http");
    canned_http_server server([](const std::string&) { return http_answer(200, "", "ok"); });
    http::request r = get("/docs/a.mdr");
    r.minor = 1;
    r.headers = {{"Authorization", "Basic dTpw"}};
    bool notified = false;
    http::send({"127.0.0.1", server.port(), folder.path(), 0, [&] { notified = true; }}, r);
    std::optional<http::answer> a = wait_for_answer();
    ASSERT_TRUE(a);
    EXPECT_TRUE(notified);
    EXPECT_EQ(a->error, 0);
    ASSERT_EQ(server.requests().size(), 1u);
    // The whole text is compared, so order counts: Host first, then the caller's headers, then
    // Connection. The port is part of Host because the server's port is not 80.
    EXPECT_EQ(server.requests()[0], "GET /docs/a.mdr HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(server.port()) +
                                        "\r\nAuthorization: Basic dTpw\r\nConnection: close\r\n\r\n");
    // Through a proxy the Host header names the origin, and port 80 is not written.
    http::request proxied = get("http://example.org/a.mdr");
    // The request's own host takes the place of the connection's, so neither "proxy" nor 3128
    // shows up in the text. The next check leaves it unset, and the connection's name is used
    // instead.
    proxied.host = "example.org";
    EXPECT_EQ(http::request_text(proxied, "proxy", 3128),
              "GET http://example.org/a.mdr HTTP/1.0\r\nHost: example.org\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(http::request_text(get("/"), "example.org", 80), "GET / HTTP/1.0\r\nHost: example.org\r\nConnection: close\r\n\r\n");
}

// A name is looked up before connecting; every address it has is tried in turn (localhost
// may give ::1 first, where the server does not listen).
TEST(HttpClient, ConnectsToANamedHost) {
    temp_folder folder("http");
    canned_http_server server([](const std::string&) { return http_answer(200, "", "named"); });
    http::send({"localhost", server.port(), folder.path(), 0, {}}, get("/n"));
    std::optional<http::answer> a = wait_for_answer();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->error, 0);
    ASSERT_TRUE(a->reply);
    EXPECT_EQ(a->reply->body.read(100), "named");
    // Once its answer has been taken, a request no longer counts as running.
    EXPECT_EQ(http::running_requests(), 0u);
}

// A raw server answer and what the client should make of it. An empty content type stands for a
// missing header.
struct good_case {
    const char* what;
    std::string answer;
    int status;
    std::string body;
    std::string content_type;
};

TEST(HttpClient, BodiesByLengthChunksOrCloseAreKeptByteForByte) {
    // The length is given because the text holds a zero byte: without it the string would end
    // after "a". The line breaks inside check that a body is not read as lines.
    const std::string binary("a\0b\r\nc\n", 7);
    // In the chunked case the sizes are hexadecimal and may carry an extension: "3;x=y" takes abc,
    // "0A" takes ten digits, "0" ends the body and the trailer "T: 1" is left out, giving 13
    // bytes. The close case has neither length nor chunks, so its body runs until the server
    // closes.
    const good_case cases[] = {
        {"length", "HTTP/1.1 200 OK\r\nContent-Type: text/mindara\r\nContent-Length: 7\r\n\r\n" + binary, 200, binary,
         "text/mindara"},
        {"chunks", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3;x=y\r\nabc\r\n0A\r\n0123456789\r\n0\r\nT: 1\r\n\r\n",
         200, "abc0123456789", ""},
        {"close", "HTTP/1.0 404 Not Found\r\ncontent-type:  text/html  \r\n\r\n<p>gone</p>", 404, "<p>gone</p>",
         "text/html"},
        {"bare LF lines", "HTTP/1.0 200 OK\nContent-Length: 2\n\nhi", 200, "hi", ""},
        {"interim 100 first", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\nz", 200, "z", ""},
        {"no body", "HTTP/1.1 204 No Content\r\n\r\n", 204, "", ""},
    };
    for (const good_case& c : cases) {
        temp_folder folder("http");
        canned_http_server server([&](const std::string&) { return canned_answer{c.answer}; });
        http::send({"127.0.0.1", server.port(), folder.path(), 0, {}}, get("/"));
        std::optional<http::answer> a = wait_for_answer();
        ASSERT_TRUE(a) << c.what;
        ASSERT_EQ(a->error, 0) << c.what;
        ASSERT_TRUE(a->reply) << c.what;
        EXPECT_EQ(a->reply->status, c.status) << c.what;
        EXPECT_EQ(a->reply->body.read(1 << 20), c.body) << c.what;
        EXPECT_EQ(a->reply->body_size, std::int64_t(c.body.size())) << c.what;
        // The close case sends the name in lower case with blanks around the value, so this also
        // checks that names match in any case and values are trimmed.
        EXPECT_EQ(http::header_value(*a->reply, "Content-Type").value_or(""), c.content_type) << c.what;
        // The body is a private file that goes with the answer unless kept.
        const std::string path = a->reply->body.path();
        // Owner read and write and nothing more, mode 0600; the mask leaves out the set-id and
        // sticky bits.
        EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
            << c.what;
        // Destroying the answer removes its body file. The path was copied beforehand because the
        // body that knew it is gone after this.
        a.reset();
        EXPECT_FALSE(std::filesystem::exists(path)) << c.what;
    }
}

struct bad_case {
    const char* what;
    canned_answer answer;
    int error;
};

TEST(HttpClient, MalformedEndlessHugeOrMissingAnswersGiveTheirErrorAndLeaveNoFile) {
    // Each filler line is 22 bytes, so 5000 of them make about 110000 bytes with no blank line to
    // end the headers. The client has to give up on size, not on a missing end.
    std::string endless = "HTTP/1.1 200 OK\r\n";
    for (int i = 0; i < 5000; ++i) endless += "X-Filler: 0123456789\r\n";
    // The two cases over the cap name the same size, as 10000001 in hexadecimal is 268435457, one
    // more than 2 to the 28th. No body follows either, so they must fail on the announced size.
    // The endless body announces nothing and has to be counted as it arrives.
    const bad_case cases[] = {
        {"not HTTP", {"SSH-2.0-OpenSSH\r\n\r\n"}, http::error::bad_status_line},
        {"status without code", {"HTTP/1.1 OK\r\n\r\n"}, http::error::bad_status_line},
        {"header without colon", {"HTTP/1.1 200 OK\r\nno colon here\r\n\r\n"}, http::error::bad_status_line},
        {"endless headers", {endless}, http::error::headers_too_large},
        {"bad chunk size", {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nab\r\n"}, http::error::bad_body_framing},
        {"chunk without its end", {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nabX\r\n"},
         http::error::bad_body_framing},
        {"negative length", {"HTTP/1.1 200 OK\r\nContent-Length: -5\r\n\r\n"}, http::error::bad_body_framing},
        {"unknown coding", {"HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\n\r\n"}, http::error::bad_body_framing},
        {"length over the cap", {"HTTP/1.1 200 OK\r\nContent-Length: 268435457\r\n\r\n"}, http::error::body_too_large},
        {"chunk over the cap", {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n10000001\r\n"}, http::error::body_too_large},
        {"endless body", {"HTTP/1.0 200 OK\r\n\r\n", http::max_body_bytes + 1}, http::error::body_too_large},
        {"cut short", {"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly this"}, http::error::cut_short},
        {"nothing at all", {""}, http::error::closed_without_answer},
        {"blank before a header's colon", {"HTTP/1.1 200 OK\r\nLocation : /x\r\n\r\n"}, http::error::bad_status_line},
        {"folded line before any header", {"HTTP/1.1 200 OK\r\n Location: /x\r\n\r\n"}, http::error::bad_status_line},
    };
    for (const bad_case& c : cases) {
        temp_folder folder("http");
        canned_http_server server([&](const std::string&) { return c.answer; });
        http::send({"127.0.0.1", server.port(), folder.path(), 0, {}}, get("/"));
        // The endless body has to be received up to the cap before it fails, so this wait is
        // longer than the default.
        std::optional<http::answer> a = wait_for_answer(30000);
        ASSERT_TRUE(a) << c.what;
        EXPECT_EQ(a->error, c.error) << c.what;
        EXPECT_FALSE(a->reply) << c.what;
        // Checked while the folder still exists: a body that was begun and then refused, such as
        // the one cut short after 9 of 100 bytes, must be gone by now.
        EXPECT_EQ(files_in(folder.path()), 0u) << c.what;
    }
}

// A line feed inside a header value would end the line there: what follows would become a
// header of its own. The client never writes one, and a server's is read as the HTTP rules
// say: a line that starts with a blank continues the value before it.
TEST(HttpClient, ABareLineFeedInAHeaderValueNeverMakesAHeaderOfItsOwn) {
    temp_folder folder("http");
    canned_http_server server([](const std::string&) {
        // The first value holds a bare line feed followed by a blank, the second a bare carriage
        // return. Neither may start a new header or end the one it is in.
        return canned_answer{"HTTP/1.1 200 OK\r\nX-Note: a\n Location: http://elsewhere/\r\nX-Odd: b\rc\r\n"
                             "Content-Length: 2\r\n\r\nhi"};
    });
    // A line feed in a value, a carriage return in a value and a line feed in a name are each
    // refused by themselves.
    const http::header refused[] = {{"X-Note", "a\nX-Injected: 1"}, {"X-Note", "a\rb"}, {"X-No\nte", "a"}};
    for (const http::header& h : refused) {
        http::request r = get("/");
        r.headers = {h};
        http::send({"127.0.0.1", server.port(), folder.path(), 0, {}}, r);
        std::optional<http::answer> a = wait_for_answer();
        ASSERT_TRUE(a) << h.name << h.value;
        EXPECT_EQ(a->error, http::error::bad_request) << h.name << h.value;
    }
    // The server was listening all along, so an empty list shows that the refused requests were
    // stopped before anything was sent.
    EXPECT_TRUE(server.requests().empty());

    http::send({"127.0.0.1", server.port(), folder.path(), 0, {}}, get("/"));
    std::optional<http::answer> a = wait_for_answer();
    ASSERT_TRUE(a && a->reply);
    EXPECT_FALSE(http::header_value(*a->reply, "Location"));
    // The line feed and the blank after it become one blank, so "Location:" ends up as plain text
    // inside this value.
    EXPECT_EQ(http::header_value(*a->reply, "X-Note"), "a Location: http://elsewhere/");
    EXPECT_EQ(http::header_value(*a->reply, "X-Odd"), "b c");
    EXPECT_EQ(a->reply->body.read(10), "hi");
}

TEST(HttpClient, RefusedTargetsTimeOutsAndCancelledRequests) {
    temp_folder folder("http");
    // Requests that cannot be written as they are fail after send returns, never inside it.
    const std::pair<std::string, int> targets[] = {{"host", 99999}, {"host", 0}, {"", 80}, {"a b", 80}, {"h\r\nX: y", 80}};
    for (const auto& [host, port] : targets) {
        bool notified = false;
        http::send({host, port, folder.path(), 0, [&] { notified = true; }}, get("/"));
        EXPECT_FALSE(notified);
        std::optional<http::answer> a = wait_for_answer();
        ASSERT_TRUE(a) << host;
        EXPECT_EQ(a->error, http::error::bad_request) << host;
    }
    // The target has the same rule as the host: a line break in it would end the request line and
    // begin a header.
    http::request injected = get("/a\r\nX: y");
    http::send({"127.0.0.1", 80, folder.path(), 0, {}}, injected);
    EXPECT_EQ(wait_for_answer()->error, http::error::bad_request);

    // A port nothing listens on refuses the connection.
    const int closed = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in loopback{};
    loopback.sin_family = AF_INET;
    loopback.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof loopback;
    ASSERT_EQ(::bind(closed, reinterpret_cast<sockaddr*>(&loopback), size), 0);
    ASSERT_EQ(::getsockname(closed, reinterpret_cast<sockaddr*>(&loopback), &size), 0);
    ::close(closed);
    bool refused_notified = false;
    http::send({"127.0.0.1", ntohs(loopback.sin_port), folder.path(), 0, [&] { refused_notified = true; }}, get("/"));
    // Even a refusal that comes at once is reported from the event loop, so a caller can finish
    // its own work after send before the notifier runs.
    EXPECT_FALSE(refused_notified);
    std::optional<http::answer> refused = wait_for_answer();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->error, http::error::connection_failed);
    EXPECT_TRUE(refused_notified);

    // Sends a status line without the blank line that ends the headers and then holds the
    // connection open, so the request can neither finish nor fail by a close.
    canned_http_server silent([](const std::string&) { return canned_answer{"HTTP/1.1 200 OK\r\n", 0, true}; });
    // The 200 is the time limit, well inside what wait_for_answer allows, so the client's own
    // timeout ends this request and not the test's.
    http::send({"127.0.0.1", silent.port(), folder.path(), 200, {}}, get("/"));
    std::optional<http::answer> late = wait_for_answer();
    ASSERT_TRUE(late);
    EXPECT_EQ(late->error, http::error::timed_out);

    // With 0 as the limit this request is still waiting when it is cancelled. The count falls as
    // soon as cancel returns, without a turn of the event loop.
    const std::uint64_t id = http::send({"127.0.0.1", silent.port(), folder.path(), 0, {}}, get("/"));
    EXPECT_EQ(http::running_requests(), 1u);
    http::cancel(id);
    EXPECT_EQ(http::running_requests(), 0u);
    // A cancelled request gives no answer later either; the short wait runs the event loop long
    // enough for a stray one to show.
    EXPECT_FALSE(wait_for_answer(300));
    EXPECT_EQ(files_in(folder.path()), 0u);
}

TEST(HttpClient, AKeptBodyReplacesALinkByNameNeverItsTarget) {
    temp_folder folder("http");
    const std::string outside = folder.file("outside.txt");
    { std::FILE* f = std::fopen(outside.c_str(), "w"); std::fputs("mine", f); std::fclose(f); }
    std::filesystem::create_directory(folder.file("archive"));
    // The link has the very name the body will be kept under. Writing through it would overwrite
    // the file outside the archive.
    std::filesystem::create_symlink(outside, folder.file("archive/host a.mdr"));
    canned_http_server server([](const std::string&) { return http_answer(200, "", "theirs"); });
    // The body is received in the archive folder itself, the same folder in which it is then kept.
    http::send({"127.0.0.1", server.port(), folder.file("archive"), 0, {}}, get("/a.mdr"));
    std::optional<http::answer> a = wait_for_answer();
    ASSERT_TRUE(a && a->reply);
    a->reply->body.keep_as(folder.file("archive/host a.mdr"));
    // The name now belongs to a file of its own; the text read below shows that the link's former
    // target kept its content.
    EXPECT_FALSE(std::filesystem::is_symlink(folder.file("archive/host a.mdr")));
    std::FILE* f = std::fopen(outside.c_str(), "r");
    char text[8] = {};
    // Reads at most 7 bytes into the zeroed buffer of 8, so the text stays terminated for the
    // comparison.
    std::fread(text, 1, sizeof text - 1, f);
    std::fclose(f);
    EXPECT_STREQ(text, "mine");
}

}  // namespace
}  // namespace mdr
