// The single-instance channel from the outside: the private folder it lives in, the framing
// of its messages, a service that only answers well-formed conversations of its own user
// (garbage, oversized, half and silent clients are dropped), a killed owner's socket taken
// over, and the client's conversations with another process's service.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "platform/dde/dde_channel.h"
#include "platform/dde/dde_client.h"
#include "platform/dde/dde_server.h"
#include "platform/gui/windows.h"
#include "support/raw_dde_client.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

namespace mdr {
namespace {

namespace fs = std::filesystem;
using testing_support::raw_dde_client;
using testing_support::scoped_env;
using testing_support::temp_folder;
using fields = std::vector<std::string>;

// ---------------------------------------------------------------- framing

TEST(DdeFrame, RoundTripsFieldsAcrossPiecemealArrival) {
    // Two frames are joined into one byte string, as a stream socket may deliver them: the reader
    // has to find the boundary itself.
    const std::string bytes = dde_frame({"execute", "[open(\"/a b\")]", ""}) + dde_frame({"ping"});
    dde_frame_reader reader;
    fields got;
    // The first frame's text alone is 21 bytes (7 for the verb, 14 for the command), so ten single
    // bytes can't complete it and the reader must ask for more after each one.
    for (char c : bytes.substr(0, 10)) {
        reader.feed(std::string_view(&c, 1));
        EXPECT_EQ(reader.next(got), dde_frame_reader::status::more);
    }
    // The rest arrives in one piece holding the end of the first message and the whole second one,
    // so next is called twice after a single feed.
    reader.feed(bytes.substr(10));
    ASSERT_EQ(reader.next(got), dde_frame_reader::status::message);
    EXPECT_EQ(got, (fields{"execute", "[open(\"/a b\")]", ""}));
    ASSERT_EQ(reader.next(got), dde_frame_reader::status::message);
    EXPECT_EQ(got, fields{"ping"});
    // Nothing may stay behind once both messages are out, or it would be read as the start of the
    // next frame.
    EXPECT_EQ(reader.pending(), 0u);
}

TEST(DdeFrame, RefusesLengthsOverTheLimit) {
    // A text one byte over the limit gives an empty string rather than a shortened frame. At
    // exactly the limit it still frames, so the bytes the frame adds around the text don't count
    // against it.
    EXPECT_EQ(dde_frame({std::string(dde_max_message + 1, 'x')}), "");
    EXPECT_NE(dde_frame({std::string(dde_max_message, 'x')}), "");
    dde_frame_reader reader;
    // The explicit length 4 is needed because the literal starts with a zero byte, which would
    // otherwise end the string at once. Read high byte first, 00 A0 00 00 is 0x00A00000, or
    // 10485760.
    reader.feed(std::string("\x00\xA0\x00\x00", 4));  // 10 MB announced
    fields got;
    // The four length bytes are enough for the refusal; the reader doesn't wait for a body to
    // arrive.
    EXPECT_EQ(reader.next(got), dde_frame_reader::status::oversized);
}

TEST(DdeServiceName, OnlyPlainNamesNameASocket) {
    for (const char* good : {"Mindara", "a", "x-1_2.3"}) EXPECT_TRUE(is_dde_service_name(good)) << good;
    // The name becomes part of a socket path, so a slash or a leading dot could lead out of the
    // folder or hide the file. Blanks and non-ASCII letters are refused as well.
    for (const char* bad : {"", ".hidden", "..", "a/b", "../Mindara", "a b", "é"}) EXPECT_FALSE(is_dde_service_name(bad)) << bad;
    EXPECT_FALSE(is_dde_service_name(std::string(65, 'a')));
}

// ---------------------------------------------------------------- the folder

class DdeFolder : public testing::Test {
protected:
    // The folders are declared before the variables that point at them: members are initialised in
    // declaration order, and each scoped_env below reads a path from one of these.
    temp_folder runtime{"runtime"};
    temp_folder temp{"tmp"};
    scoped_env env{"XDG_RUNTIME_DIR", runtime.path().c_str()};
    scoped_env tmp{"TMPDIR", temp.path().c_str()};
    std::string ours() const { return runtime.path() + "/mindara2003"; }
    // The temporary folder may be shared by several users, so the name carries the effective user
    // id to keep their folders apart.
    std::string fallback() const { return temp.path() + "/mindara2003-" + std::to_string(::geteuid()); }
};

TEST_F(DdeFolder, IsMadePrivateAndTightenedWhenOpen) {
    ASSERT_EQ(dde_channel_folder(), ours());
    struct stat st {};
    ASSERT_EQ(::stat(ours().c_str(), &st), 0);
    // The mask removes the file type bits that stat reports along with the permissions: a
    // directory's 040700 becomes 0700.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ::chmod(ours().c_str(), 0777);
    // The folder now exists with mode 0777, so this second call has to correct it instead of
    // accepting it as found.
    ASSERT_EQ(dde_channel_folder(), ours());
    ASSERT_EQ(::stat(ours().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(DdeFolder, ALinkInItsPlaceIsRefused) {
    temp_folder elsewhere("elsewhere");
    // The link points to a real directory that this user owns, so a check that followed links
    // would accept it.
    fs::create_directory_symlink(elsewhere.path(), ours());
    std::string why;
    EXPECT_EQ(dde_channel_folder(&why), fallback());
    EXPECT_NE(why.find("not a folder of its own"), std::string::npos) << why;
    // With no runtime folder the temporary folder's is refused in the same way.
    scoped_env no_runtime("XDG_RUNTIME_DIR", nullptr);
    // The call above made the fallback folder, which must go before a link can take its name.
    fs::remove(fallback());
    fs::create_directory_symlink(elsewhere.path(), fallback());
    // With both places ruled out the answer is nullopt, and the service start below reports
    // refused instead of serving from somewhere else.
    EXPECT_EQ(dde_channel_folder(&why), std::nullopt);
    EXPECT_EQ(dde_start_service("Refused", [](const dde_event&, std::string&) { return std::optional<long>(1); }),
              dde_start_result::refused);
    // Refusal has to come before anything is created, otherwise a socket would turn up in the
    // link's target.
    EXPECT_TRUE(fs::is_empty(elsewhere.path()));
    // Removing a symbolic link takes away the link and leaves its target, so the next call finds
    // the name free and makes a real folder.
    fs::remove(fallback());
    EXPECT_EQ(dde_channel_folder(), fallback());
}

TEST_F(DdeFolder, AFolderOfAnotherUserIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the folder away";
    ASSERT_EQ(::mkdir(ours().c_str(), 0700), 0);
    // The test runs as user 0 here, so any other id makes the owner differ while the mode stays a
    // correct 0700. Only ownership can cause the refusal.
    ASSERT_EQ(::chown(ours().c_str(), 65534, 65534), 0);
    std::string why;
    EXPECT_EQ(dde_channel_folder(&why), fallback());
    EXPECT_NE(why.find("belongs to another user"), std::string::npos) << why;
}

// ---------------------------------------------------------------- the service

// A service whose handler keeps every event and answers connects to "System", executes
// with 7 and requests with the item turned round.
class DdeService : public testing::Test {
protected:
    temp_folder runtime{"runtime"};
    scoped_env env{"XDG_RUNTIME_DIR", runtime.path().c_str()};
    std::vector<dde_event> seen;

    void SetUp() override {
        // The handler captures this and writes to seen, so the service must not outlive the
        // fixture. Connect returns 1 to accept a topic and 0 to refuse it; kinds that need no
        // answer, such as connect_confirm and disconnect, return nullopt.
        ASSERT_EQ(dde_start_service("Test", [this](const dde_event& e, std::string& reply) -> std::optional<long> {
                      seen.push_back(e);
                      if (e.kind == dde_event_kind::connect) return e.topic == "System" ? 1 : 0;
                      if (e.kind == dde_event_kind::execute) return 7;
                      if (e.kind == dde_event_kind::request) reply = std::string(e.text.rbegin(), e.text.rend());
                      if (e.kind == dde_event_kind::request) return 1;
                      return std::nullopt;
                  }),
                  dde_start_result::serving);
    }
    void TearDown() override {
        // The service is stopped while the fixture still exists, because its handler points into
        // it. Tests that stopped the service themselves pass through here a second time.
        dde_stop_service();
        gui::process_pending_events();
    }
    // This member hides the system call of the same name inside the fixture, which is why the
    // tests write ::socket for the real one.
    static std::string socket() { return *dde_service_socket("Test"); }
    // Sends fields and runs the service until its answer comes.
    static std::optional<fields> exchange(raw_dde_client& c, const fields& f) {
        if (!c.send(f)) return std::nullopt;
        return wait_answer(c);
    }
    static std::optional<fields> wait_answer(raw_dde_client& c) {
        // Service and client share this thread, so each round first lets the service work and then
        // waits briefly for an answer. One long blocking read would keep the service from ever
        // answering. After 300 rounds the result is nullopt.
        for (int i = 0; i < 300; ++i) {
            gui::process_pending_events();
            if (auto got = c.answer(10)) return got;
        }
        return std::nullopt;
    }
    static bool dropped(raw_dde_client& c, int wait_ms = 3000) {
        // The deadline uses the steady clock, so a change of the system time can neither shorten
        // nor stretch the wait.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
        while (std::chrono::steady_clock::now() < end) {
            gui::process_pending_events();
            if (c.closed_by_server(10)) return true;
        }
        return false;
    }
    std::vector<dde_event_kind> kinds() const {
        std::vector<dde_event_kind> k;
        for (const dde_event& e : seen) k.push_back(e.kind);
        return k;
    }
};

TEST_F(DdeService, CarriesAConversationToTheHandler) {
    EXPECT_TRUE(dde_serves("Test"));
    struct stat st {};
    ASSERT_EQ(::stat(socket().c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    {
        // The block ends the client's life before the events are checked: closing its connection
        // is what produces the disconnect at the end of the list.
        raw_dde_client c(socket());
        ASSERT_TRUE(c.connected());
        EXPECT_EQ(exchange(c, {"connect", "System"}), fields{"1"});
        // The handler's 7 travels as text in the first field, and the second is empty because an
        // execute leaves the reply untouched.
        EXPECT_EQ(exchange(c, {"execute", "/zoomin"}), (fields{"7", ""}));
        EXPECT_EQ(exchange(c, {"request", "abc"}), (fields{"1", "cba"}));
    }
    for (int i = 0; i < 20; ++i) gui::process_pending_events();
    using k = dde_event_kind;
    // A single connect message gives two events, the question and then its confirmation once
    // accepted, so the execute stands at index 2.
    EXPECT_EQ(kinds(), (std::vector<k>{k::connect, k::connect_confirm, k::execute, k::request, k::disconnect}));
    // The execute message doesn't name a topic; the service supplies the one given at connect.
    EXPECT_EQ(seen[2].topic, "System");
    EXPECT_EQ(seen[2].text, "/zoomin");
    dde_stop_service();
    EXPECT_FALSE(fs::exists(socket()));
}

TEST_F(DdeService, DropsClientsThatDoNotSpeakTheChannel) {
    struct bad_client {
        const char* what;
        std::string bytes;
    };
    // The first three cases are properly framed and fail on order, verb or field count, while the
    // last two fail on the length itself: four 0xff bytes announce 4294967295.
    const bad_client cases[] = {
        {"execute before connect", dde_frame({"execute", "/zoomin"})},
        {"unknown verb", dde_frame({"shutdown", ""})},
        {"too many fields", dde_frame({"connect", "System", "x"})},
        {"10 MB announced", std::string("\x00\xA0\x00\x00", 4) + std::string(4096, 'x')},
        {"garbage", std::string("\xff\xff\xff\xff garbage", 13)},
    };
    for (const bad_client& b : cases) {
        raw_dde_client c(socket());
        ASSERT_TRUE(c.send_bytes(b.bytes)) << b.what;
        EXPECT_TRUE(dropped(c)) << b.what;
    }
    for (const dde_event& e : seen) EXPECT_NE(e.kind, dde_event_kind::execute);
    // A refused topic ends the conversation with a 0.
    raw_dde_client c(socket());
    // The client must receive the 0 before the connection closes, so that it can tell a refused
    // topic from a lost service.
    EXPECT_EQ(exchange(c, {"connect", "Other"}), fields{"0"});
    EXPECT_TRUE(dropped(c));
    // The service still serves.
    raw_dde_client good(socket());
    EXPECT_EQ(exchange(good, {"connect", "System"}), fields{"1"});
}

TEST_F(DdeService, DropsAClientThatStopsHalfwayOrSaysNothing) {
    raw_dde_client half(socket());
    const std::string message = dde_frame({"connect", "System"});
    // Half a frame leaves the service's reader waiting for more, so only a time limit can end this
    // connection.
    ASSERT_TRUE(half.send_bytes(message.substr(0, message.size() / 2)));
    raw_dde_client silent(socket());
    // Waiting for the first client also runs the service for the silent one, so their time limits
    // pass side by side.
    EXPECT_TRUE(dropped(half, 5000));
    EXPECT_TRUE(dropped(silent, 5000));
    EXPECT_TRUE(seen.empty());
}

// A start's hand-over sends its execute and leaves at once: the answer finds no one, and
// the service must forget the connection there without tripping over it.
TEST_F(DdeService, ServesAClientThatLeavesRightAfterItsExecute) {
    for (int i = 0; i < 3; ++i) {
        auto c = std::make_unique<raw_dde_client>(socket());
        ASSERT_EQ(exchange(*c, {"connect", "System"}), fields{"1"});
        // No events are processed between this send and the close, so the service first sees the
        // execute when its sender has already gone.
        ASSERT_TRUE(c->send({"execute", "/zoomin"}));
        c.reset();
        for (int j = 0; j < 30; ++j) gui::process_pending_events();
    }
    // Each execute is still carried out although nobody is left to read its answer.
    EXPECT_EQ(std::count_if(seen.begin(), seen.end(), [](const dde_event& e) { return e.kind == dde_event_kind::execute; }), 3);
    raw_dde_client after(socket());
    EXPECT_EQ(exchange(after, {"connect", "System"}), fields{"1"});
}

// A client that sends on without reading fills the socket with answers: the rest wait in the
// service and go out whole and in order once the client reads again.
TEST_F(DdeService, AnswersAClientThatDoesNotReadYetWholeAndInOrder) {
    raw_dde_client c(socket());
    ASSERT_EQ(exchange(c, {"connect", "System"}), fields{"1"});
    constexpr int requests = 8;  // 8 answers of 60 KB are more than a local socket holds
    // Every item has its own letter, and the mark at its end comes first in the reversed answer. A
    // cut, shifted or swapped answer therefore differs from the expected text.
    auto item = [](int i) { return std::string(60000, static_cast<char>('a' + i)) + "!"; };
    for (int i = 0; i < requests; ++i) {
        ASSERT_TRUE(c.send({"request", item(i)}));
        // The service handles each request while the client reads nothing, so about 480 KB of
        // answers build up over the eight rounds.
        for (int j = 0; j < 20; ++j) gui::process_pending_events();
    }
    for (int i = 0; i < requests; ++i) {
        const std::string text = item(i);
        // wait_answer keeps running the service between reads, which lets the waiting answers move
        // on as the socket empties.
        EXPECT_EQ(wait_answer(c), (fields{"1", std::string(text.rbegin(), text.rend())})) << i;
    }
}

TEST_F(DdeService, AnotherLiveOwnerKeepsItsSocketAndAKilledOnesIsTakenOver) {
    // A live owner in another thread answers the ping: this start does not serve.
    dde_stop_service();
    // Stopping the service removed its socket file; bind would fail if the path still existed.
    const std::string path = socket();
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(fd, 4), 0);
    // The owner needs its own thread because the start below waits for the ping's answer on this
    // one. Listening begins before the thread does, so a connection made early waits in the queue.
    std::thread owner([fd] {
        const int c = ::accept(fd, nullptr, nullptr);
        char buffer[256];
        (void)::recv(c, buffer, sizeof buffer, 0);
        const std::string pong = dde_frame({"1"});
        (void)::send(c, pong.data(), pong.size(), MSG_NOSIGNAL);
        ::close(c);
    });
    auto handler = [](const dde_event&, std::string&) { return std::optional<long>(1); };
    EXPECT_EQ(dde_start_service("Test", handler), dde_start_result::served_elsewhere);
    owner.join();
    EXPECT_FALSE(dde_serves("Test"));
    // The owner dies (its socket file stays, nothing listens): the next start serves.
    ::close(fd);
    // Closing a listening local socket doesn't remove its file, so the file alone can't prove that
    // an owner lives.
    ASSERT_TRUE(fs::exists(path));
    EXPECT_EQ(dde_start_service("Test", handler), dde_start_result::serving);
    raw_dde_client c(path);
    EXPECT_EQ(exchange(c, {"connect", "System"}), fields{"1"});
}

// ---------------------------------------------------------------- the client

// Another process's service, played by a thread: it answers connect with 1 unless told to
// stay silent, and each execute with the answer given.
class DdeClient : public testing::Test {
protected:
    temp_folder runtime{"runtime"};
    scoped_env env{"XDG_RUNTIME_DIR", runtime.path().c_str()};
    int listener = -1;
    std::thread server;
    // Written by the server thread without a lock, so a test may read it only after joining that
    // thread.
    std::vector<fields> received;

    void serve(const std::string& execute_answer, bool silent = false) {
        const std::string path = *dde_service_socket("Other");
        listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
        ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        ASSERT_EQ(::listen(listener, 4), 0);
        // The answer and the silent flag are captured by value because the thread runs on after
        // serve has returned. It accepts one connection and ends when that one closes.
        server = std::thread([this, execute_answer, silent] {
            const int c = ::accept(listener, nullptr, nullptr);
            dde_frame_reader reader;
            char buffer[4096];
            for (;;) {
                const ssize_t n = ::recv(c, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                reader.feed(std::string_view(buffer, static_cast<std::size_t>(n)));
                fields f;
                // One recv may bring several messages or only part of one, so the complete ones
                // are drained before reading again.
                while (reader.next(f) == dde_frame_reader::status::message) {
                    received.push_back(f);
                    if (silent) continue;
                    // Requests get the same answer as executes, since only connect is told apart.
                    const std::string out = dde_frame(f[0] == "connect" ? fields{"1"} : fields{execute_answer, "text"});
                    (void)::send(c, out.data(), out.size(), MSG_NOSIGNAL);
                }
            }
            ::close(c);
        });
    }
    void TearDown() override {
        // Disconnecting ends the thread's read loop, and shutting the listener down wakes an
        // accept that no client ever reached. The descriptor is closed only after the join, when
        // the thread no longer uses it.
        dde_disconnect();
        if (listener >= 0) ::shutdown(listener, SHUT_RDWR);
        if (server.joinable()) server.join();
        if (listener >= 0) ::close(listener);
    }
};

TEST_F(DdeClient, HoldsAConversationWithAnotherProcess) {
    serve("1");
    ASSERT_EQ(dde_connect("Other", "Sheet1"), 0);
    // The client's result is an error code, so the service's 1 for done comes back as 0.
    EXPECT_EQ(dde_execute("[SELECT(R1C1)]"), 0);
    std::optional<std::string> text;
    EXPECT_EQ(dde_request("[R1C1]", text), 0);
    EXPECT_EQ(text, "text");
    dde_disconnect();
    // The join makes the received list complete before it is compared.
    server.join();
    EXPECT_EQ(received, (std::vector<fields>{{"connect", "Sheet1"}, {"execute", "[SELECT(R1C1)]"}, {"request", "[R1C1]"}}));
}

TEST_F(DdeClient, ReportsWhatTheServiceDidNotDo) {
    // The 0 applies to executes and requests; connect is still answered with 1, so the
    // conversation itself opens.
    serve("0");
    ASSERT_EQ(dde_connect("Other", "System"), 0);
    EXPECT_EQ(dde_execute("/nothing"), dde_not_processed_error);
    dde_disconnect();
    EXPECT_EQ(dde_execute("/x"), dde_no_conversation_error);
    // No such service, a bad name, and this instance's own service.
    EXPECT_EQ(dde_connect("Nobody", "System"), dde_no_conversation_error);
    EXPECT_EQ(dde_connect("../Other", "System"), dde_no_conversation_error);
    ASSERT_EQ(dde_start_service("Self", [](const dde_event&, std::string&) { return std::optional<long>(1); }),
              dde_start_result::serving);
    // This service accepts every topic, so the refusal comes from the client's side: it holds no
    // conversation with its own instance.
    EXPECT_EQ(dde_connect("Self", "System"), dde_no_conversation_error);
    dde_stop_service();
}

TEST_F(DdeClient, GivesUpOnASilentServiceAfterTheWait) {
    // The thread accepts and reads but sends nothing, so the connection succeeds and only the 300
    // limit on the answer can end the call.
    serve("1", true);
    EXPECT_EQ(dde_connect("Other", "System", 300), dde_no_conversation_error);
}

TEST_F(DdeClient, RecordingModeReachesNoService) {
    serve("1");
    record_dde_calls(true);
    // The error is set for execute alone, so the recorded connect still reports success.
    set_recorded_dde_error("execute", dde_not_processed_error);
    EXPECT_EQ(dde_connect("Other", "System"), 0);
    EXPECT_EQ(dde_execute("/zoomin"), dde_not_processed_error);
    dde_disconnect();
    EXPECT_EQ(recorded_dde_calls(), (std::vector<std::string>{"connect Other|System", "execute /zoomin", "disconnect"}));
    record_dde_calls(false);
    ::shutdown(listener, SHUT_RDWR);
    // No client came, so the shutdown above makes accept fail with -1; recv then fails on that
    // descriptor and the thread ends.
    server.join();
    EXPECT_TRUE(received.empty());
}

}  // namespace
}  // namespace mdr
