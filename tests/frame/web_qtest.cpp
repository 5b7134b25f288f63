// The web subsystem in the running program against loopback servers: Open from Web fetches a
// document into the archive and opens it, then opens it again from the archive; a protected
// address asks for a password that is sent back and never written; a 404 shows its body; a
// redirect elsewhere than http:// is named; Send to Server sends the marked Objects'
// contents, percent-encoded, and keeps a harmless answer. The pictures of a web document are
// fetched for the picture alone: one password question per server after the paint, their
// failures told once in one message, nothing fetched again at every repaint, no document
// opened by itself.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "controls/list_view.h"
#include "controls/ticker_messages.h"
#include "document/entities.h"
#include "document/pictures.h"
#include "document/points.h"
#include "document/records.h"
#include "files/file_state.h"
#include "files/paths.h"
#include "files/workflow.h"
#include "platform/files/desktop_opener.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/host_controls.h"
#include "platform/gui/list_control.h"
#include "platform/gui/menus.h"
#include "platform/gui/message_box.h"
#include "platform/gui/user_input.h"
#include "platform/gui/windows.h"
#include "platform/registry/settings_file.h"
#include "shell/commands/command_bus.h"
#include "shell/commands/menu_tags.h"
#include "shell/settings/settings.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"
#include "shell/ui/error_reporter.h"
#include "support/canned_http_server.h"
#include "support/diagram_support.h"
#include "support/picture_files.h"
#include "support/program_fixture.h"
#include "support/rows.h"
#include "support/slurp.h"
#include "support/temp_folder.h"
#include "viewport/invalidation.h"
#include "viewport/view_state.h"
#include "web/internet_settings.h"
#include "web/open_from_web.h"
#include "web/web_archive.h"
#include "web/web_requests.h"

namespace mdr {
namespace {

namespace fs = std::filesystem;
using namespace testing_support;

// Acts on a modal dialog that opens later, while the program waits for the web: a hidden
// window looks for it on a timer, since its opening comes with an answer from the network.
class later_dialog {
public:
    // The handler captures this, so the object must outlive its helper window and stay where it
    // was made. The timer ticks only while events run, so whoever waits for the dialog has to keep
    // processing them, as wait_until does.
    later_dialog(int dialog_id, std::function<void(window_id)> actions) : id_(dialog_id), actions_(std::move(actions)) {
        gui::window_spec desc;
        desc.visible = false;
        desc.kind = gui::window_kind::frame;
        desc.on_event = [this](window_id self, const gui::event& e) -> gui::result {
            // Other events are left unanswered; this handler has a result for its timer only.
            if (e.kind != gui::event_kind::timer) return std::nullopt;
            const auto h = modaldlg_inst_.find_first_if([this](const dialog_row& d) { return d.dialog_id == id_; });
            // The dialog has not opened yet, so the timer is left running and the next tick looks
            // again.
            if (h == modaldlg_inst_.npos) return 0;
            // The timer stops before the actions run. They may process events themselves, and a
            // tick arriving then would find the same dialog and run them a second time.
            gui::stop_timer(self, 1);
            actions_(modaldlg_inst_[h].win);
            return 0;
        };
        helper_ = gui::create_window(desc);
        // Timer 1 is the one the handler stops once it has found the dialog.
        gui::start_timer(helper_, 1, 20);
    }
    // The window goes with the object, since its handler would otherwise be called with a dangling
    // this.
    ~later_dialog() { gui::destroy_window(helper_); }

private:
    int id_;
    std::function<void(window_id)> actions_;
    window_id helper_ = no_window;
};

// Answers each Password dialog as its user does, a turn of a timer at a time: the keys of the
// user ID, Tab and the password go to whatever has the focus, then Enter; or Escape. Counts
// the dialogs it met and keeps the address each showed and what its fields held at Enter.
class password_answerer {
public:
    enum class act { type_and_enter, escape };
    // The window and its timer are made in the body, after every field has its value, because
    // turn() reads them from the first tick on. Unlike later_dialog, the timer runs until
    // destruction, so a second or third dialog is met and counted too.
    explicit password_answerer(act a, std::string user = {}, std::string password = {})
        : act_(a), user_(std::move(user)), password_(std::move(password)) {
        gui::window_spec desc;
        desc.visible = false;
        desc.kind = gui::window_kind::frame;
        desc.on_event = [this](window_id, const gui::event& e) -> gui::result {
            if (e.kind == gui::event_kind::timer) turn();
            // The explicit gui::result gives both branches one type; a bare 0 beside std::nullopt
            // would not compile.
            return e.kind == gui::event_kind::timer ? gui::result(0) : std::nullopt;
        };
        helper_ = gui::create_window(desc);
        gui::start_timer(helper_, 1, 20);
    }
    ~password_answerer() { gui::destroy_window(helper_); }
    // Counts dialogs, not ticks: the number rises when turn() finds a Password window other than
    // the one it was busy with.
    int seen() const { return seen_; }
    // One entry per dialog met, in the order they opened, in either mode.
    std::vector<std::string> urls;
    // User ID and password as the fields held them just before Enter; stays empty in escape mode.
    std::vector<std::pair<std::string, std::string>> typed;

private:
    // Handles at most one step per tick. Step 0 queues the keys, step 1 reads the fields and
    // queues Enter, and later ticks on the same dialog only raise step_. The spacing gives the
    // queued keys a chance to reach the controls before the fields are read.
    void turn() {
        const auto h = modaldlg_inst_.find_first_if([](const dialog_row& d) { return d.dialog_id == password_ctl::dialog_id; });
        if (h == modaldlg_inst_.npos) {
            // Forgetting the window here means a later dialog is counted as new even if it is
            // given the same window id.
            current_ = no_window;
            return;
        }
        const window_id pw = modaldlg_inst_[h].win;
        // A dialog seen for the first time starts again at step 0, and its address is read before
        // any key is sent to it.
        if (pw != current_) {
            current_ = pw;
            step_ = 0;
            ++seen_;
            urls.push_back(gui::get_control_text(pw, password_ctl::url));
        }
        if (step_ == 0 && act_ == act::escape) {
            gui::user_type_later(gui::vk::escape, 0, "\x1b");
        } else if (step_ == 0) {
            // The keys name no control: they land wherever the focus is, so a wrong starting focus
            // or Tab order shows up in typed.
            gui::user_type_text_later(user_);
            gui::user_type_later(gui::vk::tab, 0, "\t");
            gui::user_type_text_later(password_);
        } else if (step_ == 1 && act_ == act::type_and_enter) {
            // Read before Enter is queued, because Enter closes the dialog and its controls go
            // with it.
            typed.emplace_back(gui::get_control_text(pw, password_ctl::user), gui::get_control_text(pw, password_ctl::password));
            gui::user_type_later(gui::vk::enter, 0, "\r");
        }
        ++step_;
    }
    act act_;
    std::string user_, password_;
    window_id helper_ = no_window;
    window_id current_ = no_window;
    int step_ = 0;
    int seen_ = 0;
};

// A bitmap of one white pixel.
std::string one_pixel_bmp() {
    using testing_support::put16, testing_support::put32;
    testing_support::bytes b{'B', 'M'};
    // The size 58 is the 14 bytes of file header, the 40 of the info header and 4 of pixel data;
    // the pixels therefore begin at 54. Then come the info header's own size, width 1, height 1,
    // one plane and 24 bits per pixel.
    put32(b, 58), put32(b, 0), put32(b, 54), put32(b, 40), put32(b, 1), put32(b, 1), put16(b, 1), put16(b, 24);
    put32(b, 0), put32(b, 4), put32(b, 2835), put32(b, 2835), put32(b, 0), put32(b, 0);
    // A BMP row is padded to a multiple of four bytes, so the three bytes of the one pixel are
    // followed by a zero. This matches the image size of 4 given above.
    b.insert(b.end(), {0xFF, 0xFF, 0xFF, 0});
    return {b.begin(), b.end()};
}

std::string blank_document() { return slurp(fs::path(MDR_FIXTURES) / ".." / ".." / "data" / "blank.mdr"); }

// The running program with its web archive in a folder of the test's own, plus helpers that act as
// the user does and then read the state tables, the log of message boxes and the archive files.
// Server answers arrive as events, so a test has to go through wait_until or settle before it
// looks at their effects.
class WebProgram : public program_fixture {
protected:
    temp_folder root{"webprog"};
    // The settings are written after the program has started and before any request is made. The
    // box log is cleared last, so a test that compares box_texts() sees nothing from the start-up.
    void SetUp() override {
        program_fixture::SetUp();
        ASSERT_NE(start(), no_window);
        regi_set_str("URLlog", root.file("url"));
        regi_set_list("HTTP", {8080, 1, 0, 1, 0, 30, 0, 5});
        gui::clear_box_log();
    }
    void TearDown() override {
        // Switched off whether or not the test switched it on, so that recording does not carry
        // over into the next test.
        record_desktop_opens(false);
        program_fixture::TearDown();
    }
    // Runs the program's events until pred holds; false after 10 s.
    static bool wait_until(const std::function<bool()>& pred,
                           std::chrono::milliseconds limit = std::chrono::milliseconds(10000)) {
        // The predicate is looked at after a settle, so it sees the effects of events already due.
        // The short sleep leaves time for the server to answer. With a limit of zero the loop does
        // not run and the result is false without asking the predicate.
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            settle();
            if (pred()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    // True before a request is made as well as after it has ended. A test that waits on this alone
    // needs its request to be in the table already; the others also wait for a number of requests
    // at the server.
    static bool idle() { return track_request_.empty(); }
    // Looks the dialog up right after the command, with no settle between. If it was open already,
    // the window of the open one comes back; if none is in the table, no_window does.
    static window_id open_web_dialog() {
        give_command(menu_tag::open_from_web);
        const auto h = modelessdlg_inst_.find_first_if([](const dialog_row& d) { return d.dialog_id == openweb_ctl::dialog_id; });
        return h == modelessdlg_inst_.npos ? no_window : modelessdlg_inst_[h].win;
    }
    // The dialog is modeless and stays open after OK, so a test can go on using the same dlg for
    // further addresses and for reading the list.
    static void open_in_dialog(window_id dlg, const std::string& url, bool on_web) {
        gui::set_control_text(dlg, openweb_ctl::url, url);
        gui::set_check(dlg, on_web ? openweb_ctl::on_web : openweb_ctl::archive, 1);
        gui::click_control(dlg, gui::ok_id);
    }
    // Empty when no document file is current.
    static std::string current() {
        const std::optional<current_file> cur = current_file_name();
        return cur ? cur->full_name : "";
    }
    // The text of the first message in the queue, or empty when the queue is empty; messages
    // behind it are not seen.
    static std::string ticker() { return messg_q_.empty() ? "" : messg_q_[messg_q_.first()].text; }
    // Opens a document of the web archive, as it lies there after its download, whose
    // picture Objects name the addresses given; the view paints it.
    std::string open_web_document_with_pictures(const std::string& host, const std::vector<std::string>& addresses) {
        fs::create_directories(root.file("url"));
        // The archive's own naming: the address host/docs/plan.mdr with its slashes turned into
        // spaces. The program thus takes the file for a web document from that host.
        const std::string file = root.file("url/" + host + " docs plan.mdr");
        std::ofstream(file) << blank_document();
        EXPECT_EQ(open_document_file(file), 1);
        std::uint16_t ref = 1;
        for (const std::string& address : addresses) {
            // Objects go on the level the view shows, or they would not be painted and their
            // pictures not wanted. They stand 200 units apart: -100, 100 and 300 for the first
            // three.
            place_object(ref, get_view_state().level, -300 + 200 * ref, 0, object_shape::picture_file);
            set_binary_record({ref, attach::picture_file, address, 0, 0, {}});
            ++ref;
        }
        // This paint is what asks for the pictures. On return their requests may be under way or
        // already answered, so callers wait for the state they need.
        redraw_view();
        settle();
        return file;
    }
    // A few zoom steps, each with its repaint, as a user looking at the diagram makes them.
    static void zoom_about() {
        // Steps 0 to 5 alternate, three in and three out, and the settle after each makes the
        // repaint happen before the next.
        for (int step = 0; step < 6; ++step) {
            give_command(step % 2 == 0 ? menu_tag::zoom_in : menu_tag::zoom_out);
            settle();
        }
        // The predicate never holds, so this simply runs events for 300 ms. A request or dialog
        // that a repaint wrongly caused has that time to show itself before the test counts.
        wait_until([] { return false; }, std::chrono::milliseconds(300));
    }
    static std::vector<std::string> box_texts() {
        std::vector<std::string> out;
        // Title and text are joined with a colon and a space, the form every expected box text in
        // these tests is written in.
        for (const gui::box_record& b : gui::box_log()) out.push_back(b.title + ": " + b.text);
        return out;
    }
};

TEST_F(WebProgram, OpenFromWebFetchesIntoTheArchiveThenOpensTheArchivedCopy) {
    const std::string document = blank_document();
    canned_http_server server([&](const std::string&) { return http_answer(200, "Content-Type: text/mindara\r\n", document); });
    const window_id dlg = open_web_dialog();
    ASSERT_NE(dlg, no_window);
    EXPECT_EQ(open_web_dialog(), dlg);  // a second command finds it open
    EXPECT_EQ(gui::get_check(dlg, openweb_ctl::archive), 1);

    const std::string url = server.address() + "/docs/plan.mdr";
    open_in_dialog(dlg, "http://" + url, true);
    // The request is in the table as soon as the click returns, which is what makes waiting for
    // idle meaningful on the next line.
    ASSERT_EQ(track_request_.size(), 1u);
    ASSERT_TRUE(wait_until(idle));
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_TRUE(server.requests()[0].starts_with("GET /docs/plan.mdr HTTP/1.0\r\nHost: " + server.address() + "\r\n"));
    const std::string archived = root.file("url/" + server.address() + " docs plan.mdr");
    EXPECT_EQ(slurp(archived), document);
    EXPECT_EQ(current(), archived);
    EXPECT_TRUE(box_texts().empty());
    EXPECT_EQ(ticker(), "         Download completed");
    // The list shows what came, and counts it.
    EXPECT_EQ(gui::get_control_text(dlg, openweb_ctl::total), "Total = 1");

    // From the archive: nothing is asked of the server.
    open_in_dialog(dlg, url, false);
    settle();
    EXPECT_EQ(current(), archived);
    EXPECT_EQ(server.requests().size(), 1u);

    // With the rule "if exist" an On Web request is served by the archive too.
    regi_set_int("HTTP", 7, 1);
    // The server's count staying at 1 is the proof: the same On Web choice made a request the
    // first time.
    open_in_dialog(dlg, url, true);
    settle();
    EXPECT_EQ(server.requests().size(), 1u);

    // The list shows the file by its address; Delete removes exactly that file.
    gui::click_control(dlg, openweb_ctl::list_all);
    settle();
    EXPECT_EQ(gui::get_control_text(dlg, openweb_ctl::total), "Total = 1");
    EXPECT_FALSE(gui::is_control_enabled(dlg, openweb_ctl::delete_file));
    // Emptied first, so that the address found in the field after the selection can only have come
    // from the selected item.
    gui::set_control_text(dlg, openweb_ctl::url, "");
    const window_id list = gui::host_window(dlg, openweb_ctl::list);
    lv_select_items(list, {1}, 1);
    EXPECT_EQ(gui::get_control_text(dlg, openweb_ctl::url), url);
    ASSERT_TRUE(gui::is_control_enabled(dlg, openweb_ctl::delete_file));
    gui::click_control(dlg, openweb_ctl::delete_file);
    EXPECT_FALSE(fs::exists(archived));
    EXPECT_EQ(gui::get_control_text(dlg, openweb_ctl::total), "Total = 0");

    gui::set_control_text(dlg, openweb_ctl::url, "");
    // Scripted before the click because the box opens while the click is being handled. The log
    // has not been cleared since SetUp, so finding exactly one entry also shows that none of the
    // steps above raised a box.
    gui::script_answer(gui::answer_button(gui::box_answer::ok));
    gui::click_control(dlg, gui::ok_id);
    EXPECT_EQ(box_texts(), (std::vector<std::string>{"Open from Web: URL cannot be empty"}));
}

TEST_F(WebProgram, SortingIsRefusedAbove500ArchiveFiles) {
    fs::create_directories(root.file("url"));
    // Makes h p0.mdr to h p500.mdr, which is 501 files, one more than can be sorted.
    for (int i = 0; i < 501; ++i) std::ofstream(root.file("url/h p" + std::to_string(i) + ".mdr")) << i;
    // The larger number comes first, so one removal takes the archive to the other side of the
    // limit: 501 is refused and 500 is sorted.
    for (const int files : {501, 500}) {
        if (files == 500) fs::remove(root.file("url/h p0.mdr"));
        // Opened anew in each round and closed at its end, so that the list is built from the
        // files as they are after the removal.
        const window_id dlg = open_web_dialog();
        ASSERT_NE(dlg, no_window);
        const window_id host = gui::host_window(dlg, openweb_ctl::list);
        const window_id list = *lv_get_control_window(host);
        gui::clear_box_log();
        gui::script_answer(gui::answer_button(gui::box_answer::ok));
        gui::click_list_header(list, 2);  // Size(B)
        if (files == 501)
            EXPECT_EQ(box_texts(), (std::vector<std::string>{"Sorting: Reduce number of items to <500 before sorting"}));
        else
            EXPECT_TRUE(box_texts().empty());
        // When sorting goes ahead no box takes the scripted answer; left in place, it would answer
        // some later box instead.
        gui::clear_scripted_answers();
        gui::click_control(dlg, gui::cancel_id);
        settle();
    }
}

TEST_F(WebProgram, StopDropsThePendingRequestAndItsLateAnswer) {
    // The answer has a status line but no empty line to end its headers, so it cannot count as a
    // complete response.
    canned_http_server slow([](const std::string&) { return canned_answer{"HTTP/1.0 200 OK\r\n", 0, true}; });
    const window_id dlg = open_web_dialog();
    open_in_dialog(dlg, slow.address() + "/a.mdr", true);
    // Stop has to meet a request the server has really received; pressed earlier, it would test
    // only the dropping of one that was never sent.
    ASSERT_TRUE(wait_until([&] { return !slow.requests().empty(); }));
    gui::click_control(dlg, openweb_ctl::stop);
    // Checked before any settle: the click itself empties the table and disables Stop.
    EXPECT_TRUE(track_request_.empty());
    EXPECT_FALSE(gui::is_control_enabled(dlg, openweb_ctl::stop));
    // Gives anything still on its way from the server the chance to raise a box or write a file,
    // which the next two checks rule out.
    settle();
    EXPECT_TRUE(box_texts().empty());
    EXPECT_FALSE(fs::exists(root.file("url/" + slow.address() + " a.mdr")));
}

TEST_F(WebProgram, AProtectedAddressAsksForAPasswordThatIsSentAndNeverWritten) {
    // Contains a letter that takes two bytes in UTF-8, so the header check below also covers how a
    // password outside ASCII is encoded.
    const std::string secret = "s3cr\xC3\xABt-pw";
    // Refuses until credentials come along, so a successful fetch takes exactly two requests: one
    // answered 401 and one answered with the text.
    canned_http_server server([&](const std::string& request) {
        if (request.find("Authorization: Basic ") == std::string::npos) return http_answer(401, "", "who?");
        return http_answer(200, "", "plain text");
    });
    const std::string url = server.address() + "/private/notes.txt";
    // Made before the fetch, since the dialog opens from inside wait_until, where the test itself
    // has no turn to act. The actions refer to local variables, which outlive the driver because
    // they are declared before it.
    later_dialog driver(
        password_ctl::dialog_id,
        [&](window_id pw) {
            EXPECT_EQ(gui::get_control_text(pw, password_ctl::url), url);
            EXPECT_EQ(gui::get_check(pw, password_ctl::save), 1);
            gui::set_control_text(pw, password_ctl::user, "me");
            gui::set_control_text(pw, password_ctl::password, secret);
            // Unticking Save keeps the credentials in memory only; the end of the test relies on
            // that when it expects them to go.
            gui::set_check(pw, password_ctl::save, 0);
            gui::click_control(pw, gui::ok_id);
        });
    fetch_url(url, "", 1, fetch_mode::document);
    // Both conditions are needed, because the first answer only leads to the question. The result
    // is not checked here: the count on the next line fails with a clearer message.
    wait_until([&] { return server.requests().size() == 2 && idle(); });
    ASSERT_EQ(server.requests().size(), 2u);
    // Basic authorization is the base64 of user ID, colon and password, built here from the same
    // UTF-8 bytes that were put into the field.
    EXPECT_NE(server.requests()[1].find("Authorization: Basic " + base64_encode("me:" + secret) + "\r\n"),
              std::string::npos);
    EXPECT_EQ(slurp(root.file("url/" + server.address() + " private notes.txt")), "plain text");
    // The password is in no file the program wrote: settings, archive or data files.
    for (const std::string& folder : {root.path(), *user_data_folder(), fs::path(settings_file_path()).parent_path().string()})
        for (const auto& e : fs::recursive_directory_iterator(folder))
            if (e.is_regular_file()) { EXPECT_EQ(slurp(e.path()).find(secret), std::string::npos) << e.path(); }
    // Unsaved credentials go when Open from Web closes.
    const window_id dlg = open_web_dialog();
    // Still held while the dialog is open, so the empty table after the Cancel is the work of
    // closing it.
    EXPECT_EQ(track_authen_.size(), 1u);
    gui::click_control(dlg, gui::cancel_id);
    settle();
    EXPECT_TRUE(track_authen_.empty());
}

TEST_F(WebProgram, RefusedCredentialsAreForgottenAndAskedForAgainNextTime) {
    canned_http_server server([](const std::string&) { return http_answer(401, "", ""); });
    const std::string url = server.address() + "/p/a.txt";
    // With credentials already known for the address, the request carries them and no question
    // comes first. When the server refuses them the row is dropped and a message is shown, so the
    // next fetch starts with none. No driver is needed because no Password dialog opens here.
    track_authen_.push_back({url, "me", "wrong", 1});
    gui::script_answer(gui::answer_button(gui::box_answer::ok));
    fetch_url(url, "", 1, fetch_mode::document);
    ASSERT_TRUE(wait_until(idle));
    EXPECT_EQ(box_texts(), (std::vector<std::string>{"HTTP: Authorization failed"}));
    EXPECT_TRUE(track_authen_.empty());
}

TEST_F(WebProgram, AnErrorStatusShowsItsBodyAndRedirectsElsewhereAreNamed) {
    // Each path gets one kind of answer. The last return serves /loop.mdr and also /loop itself,
    // so that redirection leads back to itself without end.
    canned_http_server server([](const std::string& request) {
        if (request.starts_with("GET /gone")) return http_answer(404, "Content-Type: text/html\r\n", "<h1>Gone</h1>");
        if (request.starts_with("GET /odd")) return http_answer(999, "", "odd");
        if (request.starts_with("GET /secure")) return http_answer(302, "Location: https://elsewhere.example/a.mdr\r\n", "");
        if (request.starts_with("GET /climb")) return http_answer(301, "Location: /../../etc/passwd\r\n", "");
        return http_answer(302, "Location: /loop\r\n", "");
    });
    gui::script_answer(gui::answer_button(gui::box_answer::yes));
    fetch_url(server.address() + "/gone.mdr", "", 1, fetch_mode::document);
    ASSERT_TRUE(wait_until(idle));
    EXPECT_EQ(box_texts(), (std::vector<std::string>{"HTTP Response: OK response with Status 404\nFile not found.\nSee details?"}));
    EXPECT_EQ(slurp(*user_data_file("http_msg.txt")), "<h1>Gone</h1>");
    // Masked with all the permission bits and compared for equality: the owner may read and write
    // the saved body, and group and others may do nothing.
    EXPECT_EQ(fs::status(*user_data_file("http_msg.txt")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ticker(), "         Download failed");  // never "completed" for an error
    EXPECT_FALSE(fs::exists(root.file("url/" + server.address() + " gone.mdr")));

    gui::clear_box_log();
    gui::script_answer(gui::answer_button(gui::box_answer::no));
    fetch_url(server.address() + "/odd.mdr", "", 1, fetch_mode::document);
    ASSERT_TRUE(wait_until(idle));
    // There is no wording for status 999, so the line that read "File not found." for 404 is a
    // lone full stop.
    EXPECT_EQ(box_texts(), (std::vector<std::string>{"HTTP Response: OK response with Status 999\n.\nSee details?"}));

    const std::pair<std::string, std::string> redirects[] = {
        {"/secure.mdr", "HTTP: Redirection to https://elsewhere.example/a.mdr is not followed"},
        {"/climb.mdr", "HTTP: Redirection to /../../etc/passwd is not followed"},
        {"/loop.mdr", "HTTP: Too many redirections from http://" + server.address() + "/loop"},
    };
    for (const auto& [path, box] : redirects) {
        gui::clear_box_log();
        gui::script_answer(gui::answer_button(gui::box_answer::ok));
        fetch_url(server.address() + path, "", 1, fetch_mode::document);
        ASSERT_TRUE(wait_until(idle)) << path;
        EXPECT_EQ(box_texts(), (std::vector<std::string>{box})) << path;
    }
    // One request each for /gone and /odd, one each for /secure and /climb, whose redirections are
    // not followed, then the first request for /loop.mdr and one for each redirection followed up
    // to max_redirects.
    EXPECT_EQ(server.requests().size(), 2u + 2u + 1u + max_redirects);

    // A server that takes the connection and closes it says nothing: that is what is told.
    canned_http_server silent([](const std::string&) { return canned_answer{}; });
    gui::clear_box_log();
    gui::script_answer(gui::answer_button(gui::box_answer::ok));
    fetch_url(silent.address() + "/a.mdr", "", 1, fetch_mode::document);
    ASSERT_TRUE(wait_until(idle));
    settle();
    EXPECT_EQ(box_texts(), (std::vector<std::string>{"Error: HTTP call: " + silent.address() +
                                                     " ErrNo=12010 The web server closed the connection without an answer"}));
}

TEST_F(WebProgram, SendToServerSendsEachMarkedObjectsContentsEncoded) {
    canned_http_server server([](const std::string&) {
        // The length is given because the bytes contain a zero; built from the literal alone, the
        // string would end after MZ.
        return http_answer(200, "Content-Type: application/x-msdownload\r\n", std::string("MZ\0\x90", 4));
    });
    // The contents of each Object take the place of %s in this address.
    regi_set_str("MindaraServer", "http://" + server.address() + "/ask?q=%s");
    record_desktop_opens(true);
    j_.push_back(object_at(901, 1, 0, 0).with_id("A").with_contents("x&y=1 #2"));
    j_.push_back(object_at(902, 1, 100, 0).with_id("B").with_contents("caf\xC3\xA9"));
    j_.push_back(object_at(903, 1, 200, 0).with_id("C"));  // no contents: not sent
    // The Object without contents is marked between the other two, so skipping it must not end the
    // run: A and B are still sent, in that order.
    mark_object(901);
    mark_object(903);
    mark_object(902);
    give_command(menu_tag::send_to_server);
    ASSERT_TRUE(wait_until([&] { return server.requests().size() == 2 && idle(); }));
    // An unencoded & would begin another parameter and # would cut the address off as a fragment,
    // so both arrive as %26 and %23, with = as %3D and the space as %20.
    EXPECT_TRUE(server.requests()[0].starts_with("GET /ask?q=x%26y%3D1%20%232 HTTP/1.0\r\n"));
    EXPECT_TRUE(server.requests()[1].starts_with("GET /ask?q=caf%C3%A9 HTTP/1.0\r\n"));
    // An executable answer is kept as text, byte for byte, and only that is opened.
    const std::optional<std::string> kept = server_archive_file_name(server.address() + "/ask?q=caf%C3%A9", ".txt");
    ASSERT_TRUE(kept);
    EXPECT_EQ(slurp(*kept), std::string("MZ\0\x90", 4));
    // Asserted first because the loop below would pass without checking anything if nothing had
    // been opened.
    ASSERT_FALSE(recorded_desktop_opens().empty());
    for (const std::string& opened : recorded_desktop_opens()) EXPECT_TRUE(opened.ends_with(".txt")) << opened;
}

TEST_F(WebProgram, ThroughTheProxyTheRequestNamesTheWholeAddress) {
    canned_http_server proxy([](const std::string&) { return http_answer(200, "", "via proxy"); });
    regi_set_str("ProxyServer", "127.0.0.1");
    // The list from SetUp with two items changed: the first is now the proxy's port and the fifth
    // is 1 instead of 0.
    regi_set_list("HTTP", {proxy.port(), 1, 0, 1, 1, 30, 0, 5});
    fetch_url("far.example/docs/a.txt", "", 1, fetch_mode::document);
    ASSERT_TRUE(wait_until(idle));
    ASSERT_EQ(proxy.requests().size(), 1u);
    // A proxy needs the absolute address in the request line, and Host names the far server, not
    // the proxy. The host far.example is not contacted; the loopback server answers for it.
    EXPECT_TRUE(proxy.requests()[0].starts_with("GET http://far.example/docs/a.txt HTTP/1.0\r\nHost: far.example\r\n"));
    EXPECT_EQ(slurp(root.file("url/far.example docs a.txt")), "via proxy");
}

TEST_F(WebProgram, ProtectedPicturesAskOnceAfterTheEventAndACancelHoldsForTheDocument) {
    canned_http_server server([](const std::string&) { return http_answer(401, "", "who?"); });
    password_answerer answerer(password_answerer::act::escape);
    const std::string host = server.address();
    open_web_document_with_pictures(host, {"http://" + host + "/pics/a.bmp", "http://" + host + "/pics/b.bmp",
                                           "http://" + host + "/pics/c.bmp"});
    ASSERT_TRUE(wait_until([&] { return answerer.seen() == 1 && modaldlg_inst_.empty() && idle(); }));
    zoom_about();
    // One question for the server, naming the folder that holds every picture it refused.
    EXPECT_EQ(answerer.seen(), 1);
    EXPECT_EQ(answerer.urls, (std::vector<std::string>{host + "/pics/"}));
    // One request per picture. Neither the Escape nor the repaints of zoom_about() led to another
    // attempt.
    EXPECT_EQ(server.requests().size(), 3u);
    EXPECT_TRUE(box_texts().empty());
    EXPECT_TRUE(track_authen_.empty());
}

TEST_F(WebProgram, ThePasswordIsTypedUserIdFirstAndGoesWithEveryPictureOfTheServer) {
    canned_http_server server([](const std::string& request) {
        if (request.find("Authorization: Basic ") == std::string::npos) return http_answer(401, "", "who?");
        return http_answer(200, "Content-Type: image/bmp\r\n", one_pixel_bmp());
    });
    password_answerer answerer(password_answerer::act::type_and_enter, "me", "pw");
    const std::string host = server.address();
    open_web_document_with_pictures(host, {"http://" + host + "/pics/a.bmp", "http://" + host + "/pics/b.bmp"});
    // Two pictures make four requests: each is refused once and then fetched again with the
    // credentials from the single dialog.
    ASSERT_TRUE(wait_until([&] { return server.requests().size() == 4 && idle() && modaldlg_inst_.empty(); }));
    zoom_about();
    EXPECT_EQ(answerer.seen(), 1);
    // The keys went where the user meant them: the focus starts in User ID, Tab leads to Password.
    EXPECT_EQ(answerer.typed, (std::vector<std::pair<std::string, std::string>>{{"me", "pw"}}));
    ASSERT_EQ(server.requests().size(), 4u);
    // Requests 0 and 1 are the ones refused for lack of credentials, so the check starts at the
    // third.
    for (std::size_t i = 2; i < 4; ++i)
        EXPECT_NE(server.requests()[i].find("Authorization: Basic " + base64_encode("me:pw") + "\r\n"), std::string::npos);
    EXPECT_EQ(slurp(root.file("url/" + host + " pics a.bmp")), one_pixel_bmp());
    EXPECT_EQ(slurp(root.file("url/" + host + " pics b.bmp")), one_pixel_bmp());
    EXPECT_TRUE(box_texts().empty());
}

TEST_F(WebProgram, MissingWebPicturesAreToldOnceInOneMessageAndNotFetchedAgain) {
    canned_http_server server([](const std::string& request) {
        if (request.starts_with("GET /pics/gone.bmp")) return http_answer(404, "", "no");
        return http_answer(500, "", "oops");
    });
    int closed_port = 0;
    {
        // This server exists only to obtain a port number. It is gone at the end of the block,
        // which leaves an address where nothing listens.
        canned_http_server gone([](const std::string&) { return canned_answer{}; });
        closed_port = gone.port();
    }
    const std::string host = server.address();
    const std::string down = "127.0.0.1:" + std::to_string(closed_port);
    open_web_document_with_pictures(host, {"http://" + host + "/pics/gone.bmp", "http://" + host + "/pics/broken.bmp",
                                           "http://" + down + "/pics/down.bmp"});
    ASSERT_TRUE(wait_until([&] { return idle() && !box_texts().empty(); }));
    zoom_about();
    ASSERT_EQ(box_texts().size(), 1u);
    const std::string text = box_texts()[0];
    EXPECT_NE(text.find("Loading http://" + host + "/pics/gone.bmp: Status 404, File not found"), std::string::npos) << text;
    EXPECT_NE(text.find("Loading http://" + host + "/pics/broken.bmp: Status 500, Internal server error"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Loading http://" + down + "/pics/down.bmp ErrNo=12002"), std::string::npos) << text;
    // Two line breaks make three lines, one for each picture, with none after the last.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
    // The third picture's address belongs to the closed port, so this server hears of two, each
    // asked for once despite the zooming.
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(WebProgram, APictureThatNamesAWebDocumentIsFetchedButOpensNothing) {
    const std::string document = blank_document();
    canned_http_server server([&](const std::string&) { return http_answer(200, "Content-Type: text/mindara\r\n", document); });
    const std::string host = server.address();
    const std::string file = open_web_document_with_pictures(host, {"http://" + host + "/docs/other.mdr"});
    ASSERT_TRUE(wait_until([&] { return server.requests().size() == 1 && idle(); }));
    zoom_about();
    // The fetched file is a whole document and is stored in the archive, yet the current file is
    // still the one that holds the picture Object.
    EXPECT_EQ(current(), file);
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(slurp(root.file("url/" + host + " docs other.mdr")), document);
}

TEST_F(WebProgram, OpenFromWebSaysWhyAnAddressIsRefused) {
    fs::create_directories(root.file("url"));
    // The archive does hold a file for h/a.mdr, so the refusals below come from the form of the
    // typed address and not from an empty archive.
    std::ofstream(root.file("url/h a.mdr")) << blank_document();
    const window_id dlg = open_web_dialog();
    ASSERT_NE(dlg, no_window);
    settle();
    EXPECT_EQ(gui::get_control_text(dlg, openweb_ctl::total), "Total = 1");
    for (const bool on_web : {true, false})
        for (const std::string typed : {"h/../a.mdr", "h/./a.mdr", "h\\a.mdr"}) {
            // Cleared for each of the six combinations, so that the comparison sees the box of
            // this address alone.
            gui::clear_box_log();
            gui::script_answer(gui::answer_button(gui::box_answer::ok));
            open_in_dialog(dlg, typed, on_web);
            EXPECT_EQ(box_texts(), (std::vector<std::string>{"Open from Web: URL cannot contain \"\\\" or a \".\" or \"..\" part"}))
                << typed;
            // Checked straight after the click: a refused address puts no request in the table,
            // even with On Web chosen.
            EXPECT_TRUE(idle());
        }
}

}  // namespace
}  // namespace mdr
