// The running program's service "Mindara" as a later start or the desktop reaches it: the
// table's switches run on topic "System" as sent, the open command opens a full name once,
// nothing else runs; and a start's hand-over to another instance, which gives up in time.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "files/file_state.h"
#include "frame/single_instance.h"
#include "platform/dde/dde_channel.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/message_box.h"
#include "shell/commands/command_bus.h"
#include "shell/commands/menu_tags.h"
#include "shell/seams.h"
#include "support/modal_driver.h"
#include "support/program_fixture.h"
#include "support/raw_dde_client.h"
#include "support/temp_folder.h"
#include "tools/generate_ideas.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

namespace fs = std::filesystem;
using testing_support::raw_dde_client;
using testing_support::temp_folder;
using fields = std::vector<std::string>;

class RunningInstance : public testing_support::program_fixture {
protected:
    temp_folder dir{"instance"};

    void SetUp() override {
        program_fixture::SetUp();
        ASSERT_NE(start(), no_window);
        settle();
    }
    void TearDown() override {
        gui::script_answer(gui::answer_button(gui::box_answer::no));
        program_fixture::TearDown();
        set_hand_over_document("");
    }
    static std::string socket() { return *dde_service_socket(dde_service_name); }
    static std::optional<fields> exchange(raw_dde_client& c, const fields& f) {
        if (!c.send(f)) return std::nullopt;
        for (int i = 0; i < 300; ++i) {
            gui::process_pending_events();
            if (auto got = c.answer(10)) return got;
        }
        return std::nullopt;
    }
    // A conversation on topic with its one execute; the execute's answer.
    static std::string execute(const std::string& topic, const std::string& text) {
        raw_dde_client c(socket());
        if (exchange(c, {"connect", topic}) != fields{"1"}) return "refused";
        std::optional<fields> got = exchange(c, {"execute", text});
        return got ? (*got)[0] : "none";
    }
    std::string plan(const std::string& name) {
        const fs::path p = fs::path(dir.path()) / name;
        fs::copy_file(fs::path(MDR_FIXTURES) / "small.mdr", p);
        return p.string();
    }
    static std::string current() {
        std::optional<current_file> c = current_file_name();
        return c ? c->full_name : "";
    }
};

TEST_F(RunningInstance, RunsTheTableSwitchesAsSentOnTopicSystem) {
    const int zoom = get_view_state().zoom;
    EXPECT_EQ(execute("System", "/zoomin"), "1");
    const int zoomed = get_view_state().zoom;
    EXPECT_GT(zoomed, zoom);
    // Capitals are not lowered by the service; other topics and texts run nothing.
    for (auto [topic, text] : std::vector<std::pair<std::string, std::string>>{
             {"System", "/ZoomIn"}, {"Open", "/zoomin"}, {"System", "/zoomin "}, {"System", "/u"},
             {"System", "/zoomin\n/zoomin"}, {"System", "[FileOpen .Name=\"x\"]"}}) {
        EXPECT_EQ(execute(topic, text), "0") << topic << " " << text;
    }
    EXPECT_EQ(get_view_state().zoom, zoomed);
    EXPECT_EQ(execute("Other", "/zoomin"), "refused");
    EXPECT_EQ(get_view_state().zoom, zoomed);
}

TEST_F(RunningInstance, OpensAFullNameOnceOnEitherTopic) {
    const std::string a = plan("Big Plan.mdr");
    const std::string b = plan("other.mdr");
    gui::script_answer(gui::answer_button(gui::box_answer::no));  // should it ask to save
    EXPECT_EQ(execute("System", open_command(a)), std::to_string(dde_acknowledged));
    EXPECT_EQ(current(), a);
    // The same document again does nothing.
    EXPECT_EQ(execute("System", open_command(a)), "0");
    gui::script_answer(gui::answer_button(gui::box_answer::no));
    EXPECT_EQ(execute("Open", "[OPEN(\"" + b + "\")]"), std::to_string(dde_acknowledged));
    EXPECT_EQ(current(), b);
    // A relative name, or one that breaks the line, is not opened.
    fs::current_path(dir.path());
    EXPECT_EQ(execute("System", open_command("Big Plan.mdr")), "0");
    EXPECT_EQ(execute("System", open_command(a + "\n")), "0");
    EXPECT_EQ(current(), b);
}

// Documents handed over while the user answers a question wait for the answer: opened inside
// it, each would ask its own save question over the first, whose answer would then act on
// the wrong document. Once the dialog is closed they open in the order they came.
TEST_F(RunningInstance, AHandOverWaitsUntilTheOpenQuestionIsAnswered) {
    const std::string b = plan("b.mdr");
    const std::string c = plan("c.mdr");
    const std::string before = current();
    std::vector<std::string> during;
    // Should a document ask to be saved before the next one opens.
    gui::script_answer(gui::answer_button(gui::box_answer::no));
    gui::script_answer(gui::answer_button(gui::box_answer::no));
    testing_support::modal_driver driver;
    driver.run(generate_ideas_dialog_id,
               [&](window_id dlg) {
                   EXPECT_EQ(execute("System", open_command(b)), std::to_string(dde_acknowledged));
                   EXPECT_EQ(execute("Open", open_command(c)), std::to_string(dde_acknowledged));
                   gui::process_pending_events();
                   during.push_back(current());
                   gui::click_control(dlg, gui::cancel_id);
               },
               [] { return give_command(menu_tag::generator); });
    EXPECT_EQ(during, std::vector<std::string>{before});
    settle();
    EXPECT_EQ(current(), c);
    // b opened first: the opened files list the newest first.
    std::vector<std::string> opened;
    for (const opened_file_row& r : openedmdr_) opened.push_back(r.name);
    ASSERT_GE(opened.size(), 2u);
    EXPECT_EQ(opened[0], c);
    EXPECT_EQ(opened[1], b);
}

TEST_F(RunningInstance, AKilledInstancesSocketServesTheNextStart) {
    // What kill -9 leaves: the socket file with nothing listening.
    gui::destroy_window(frame);
    settle();
    testing_support::reset_program_state();
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, socket().c_str(), sizeof addr.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::close(fd);
    ASSERT_NE(start(), no_window);
    settle();
    EXPECT_EQ(execute("System", "/zoomout"), "1");
}

// A start's hand-over, with the running instance played by a thread.
class HandOver : public testing::Test {
protected:
    int listener = -1;
    std::thread server;
    std::vector<fields> received;

    void serve(bool silent) {
        listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::strncpy(addr.sun_path, dde_service_socket(dde_service_name)->c_str(), sizeof addr.sun_path - 1);
        ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        ASSERT_EQ(::listen(listener, 4), 0);
        server = std::thread([this, silent] {
            const int c = ::accept(listener, nullptr, nullptr);
            dde_frame_reader reader;
            char buffer[4096];
            for (ssize_t n; (n = ::recv(c, buffer, sizeof buffer, 0)) > 0;) {
                reader.feed(std::string_view(buffer, static_cast<std::size_t>(n)));
                for (fields f; reader.next(f) == dde_frame_reader::status::message;) {
                    received.push_back(f);
                    const std::string out = dde_frame({"1"});
                    if (!silent) (void)::send(c, out.data(), out.size(), MSG_NOSIGNAL);
                }
            }
            ::close(c);
        });
    }
    void stop() {
        if (listener >= 0) ::shutdown(listener, SHUT_RDWR);
        if (server.joinable()) server.join();
        if (listener >= 0) ::close(listener);
        listener = -1;
        ::unlink(dde_service_socket(dde_service_name)->c_str());
    }
    void TearDown() override {
        set_hand_over_document("");
        stop();
    }
};

TEST_F(HandOver, GivesTheLoweredSwitchOrTheMarkedDocument) {
    serve(false);
    EXPECT_TRUE(hand_over_start("/ZoomIn"));
    stop();
    EXPECT_EQ(received, (std::vector<fields>{{"connect", "System"}, {"execute", "/zoomin"}}));
    received.clear();
    serve(false);
    set_hand_over_document("/d/My Plan.mdr");
    EXPECT_TRUE(hand_over_start("\"/d/My Plan.mdr\""));
    server.join();
    EXPECT_EQ(received, (std::vector<fields>{{"connect", "System"}, {"execute", "[open(\"/d/My Plan.mdr\")]"}}));
}

// A name the running instance refuses is not sent: the user is told why, and the start ends.
TEST_F(HandOver, ANameWithALineBreakIsRefusedWithAMessage) {
    std::vector<std::string> errors;
    const auto shown_before = seams::user_output.error_box;
    seams::user_output.error_box = [&errors](const std::string& text, const std::string& title) {
        errors.push_back(title + ": " + text);
    };
    serve(false);
    set_hand_over_document("/d/a\nb.mdr");
    EXPECT_TRUE(hand_over_start("\"/d/a\nb.mdr\""));
    stop();
    seams::user_output.error_box = shown_before;
    EXPECT_EQ(received, (std::vector<fields>{{"connect", "System"}}));
    EXPECT_EQ(errors, std::vector<std::string>{"Error: /d/a\nb.mdr cannot be handed to the running Mindara2003: its "
                                               "name holds a line break or another control character."});
}

TEST_F(HandOver, StartsNormallyWhenNothingTakesIt) {
    // No switch, no instance, an instance that never answers.
    EXPECT_FALSE(hand_over_start("/zoom"));
    EXPECT_FALSE(hand_over_start("\"/zoomin\""));
    EXPECT_FALSE(hand_over_start("/zoomin"));
    serve(true);
    EXPECT_FALSE(hand_over_start("/zoomin"));
    ::shutdown(listener, SHUT_RDWR);
    server.join();
    EXPECT_EQ(received, (std::vector<fields>{{"connect", "System"}}));
}

// A marked document that no instance takes is opened by the start itself.
TEST_F(RunningInstance, OpensTheMarkedDocumentWhenNoInstanceTakesIt) {
    gui::destroy_window(frame);
    settle();
    testing_support::reset_program_state();
    const std::string a = plan("Marked.mdr");
    set_hand_over_document(a);
    ASSERT_NE(start("\"" + a + "\""), no_window);
    settle();
    EXPECT_EQ(current(), a);
}

}  // namespace
}  // namespace mdr
