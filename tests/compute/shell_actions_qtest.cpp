// The actions that reach outside the diagram: Open File and Open URL hand only web, ftp and
// mail addresses and ordinary files beside the document to the desktop's opener; Run Program
// starts a program with its argument list only after the user's Yes to the activated Object
// itself; help keywords, sounds, DDE, Send to Server, web documents, checklists and the
// second program window each get what the extension names, and their errors are reported.
#include "compute/shell_actions.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "compute/object_actions.h"
#include "document/action_codes.h"
#include "files/files_fixture.h"
#include "files/paths.h"
#include "platform/dde/dde_client.h"
#include "platform/files/desktop_opener.h"
#include "platform/files/program_instance.h"
#include "platform/gui/message_box.h"
#include "platform/sound/sound_player.h"
#include "render/object_action_hooks.h"
#include "shell/help/help.h"
#include "shell/settings/settings.h"
#include "shell/ui/sound.h"
#include "tools/tools_subsystem.h"
#include "web/web_requests.h"
#include "web/web_subsystem.h"

namespace mdr {
namespace {

namespace ac = action_code;
using lines = std::vector<std::string>;

// Sends actions through the same hook as a user's activation and checks what reaches the outside.
// The real services are registered, but desktop opens, program starts, program instances and DDE
// calls go to recorders, so the tests compare lists and nothing is launched. Files live under the
// fixture's root, with Plan.mdr as the current document; questions are answered by scripted
// buttons, and error texts are collected in boxes.
class ShellActions : public FilesTest {
protected:
    std::string docs;  // the document's folder, ending in "/"

    // The base setup comes first because docs is built from its root. The object actions are
    // registered before the shell actions, and the recorders are on before any test can activate
    // something.
    void SetUp() override {
        FilesTest::SetUp();
        register_web();
        register_tools();
        register_path_services();
        register_media_error_handler();
        register_object_actions();
        register_shell_actions();
        record_desktop_opens(true);
        record_program_starts(true);
        record_program_instances(true);
        record_dde_calls(true);
        clear_sound_requests();
        gui::clear_scripted_answers();
        gui::clear_box_log();
        clear_web_requests();
        docs = (root / "docs").string() + "/";
        // Relative names in an extension are resolved against the folder of the current document,
        // so this makes docs the starting point for names such as "Notes.txt".
        make_current(docs + "Plan.mdr");
        make_file(docs + "Plan.mdr", "");
    }
    void TearDown() override {
        record_program_instances(false);
        record_dde_calls(false);
        // Empties the hooks so that no handler from this test stays in place; SetUp registers them
        // anew for the next one.
        hooks::object_actions = {};
        reset_object_actions();
        reset_tools();
        reset_help();
        clear_web_requests();
        FilesTest::TearDown();
    }
    // Runs the action as the user's activation of Object 5 does, through the Object services.
    void activate(int code, const std::string& extension) {
        // Clears the boxes and restarts the recorders for opens and program starts, so a check
        // afterwards concerns this activation alone. The box log, the sound requests, the web
        // requests and the DDE and instance recorders are not restarted here; tests that activate
        // several times must do that themselves.
        boxes.clear();
        record_desktop_opens(true);
        record_program_starts(true);
        // Goes through the hook and not straight to run_object_action(): Run Program accepts only
        // the outermost call through the hook as the user's own activation.
        hooks::object_actions.run_object_action(code, 5, extension);
    }
    // The execute bits make the difference here: Run Program accepts such a file and Open File
    // refuses it, even when its name has no extension.
    std::string make_program(const std::string& path) {
        make_file(path, "#!/bin/sh\n");
        ::chmod(path.c_str(), 0755);
        return path;
    }
};

// The number is the error code as decimal text. For a file that cannot be found, the name is the
// extension exactly as the Object gave it, not a resolved path.
std::string open_error(const std::string& name, int number) {
    return "Error: Opening File (" + name + ") ErrNo=" + std::to_string(number);
}

TEST_F(ShellActions, OpenFileAndOpenUrlGiveTheOpenerOnlyAddressesAndPlainFiles) {
    // make_file() returns the path written, which is also what the opener should receive for the
    // bare name "Notes.txt".
    const std::string notes = make_file(docs + "Notes.txt");
    std::filesystem::create_directories(docs + "Pictures");
    make_file(docs + "setup.sh");  // a script: a launcher whatever its mode
    make_file(docs + "Tool.desktop");
    make_program(docs + "tool");
    struct opened_case {
        int code;
        std::string extension;
        lines opened;  // what the desktop's opener got
        lines errors;
    };
    // Addresses must arrive unchanged: the blank and the %41 in the first one are neither encoded
    // nor decoded, and the scheme may be in capitals. File names lose trailing line ends and are
    // made absolute. Both action codes accept web addresses, and a scheme outside the accepted
    // ones is reported as refused, not as a missing file.
    const opened_case cases[] = {
        {ac::open_url, "https://example.org/a b?q=1&r=%41#top", {"https://example.org/a b?q=1&r=%41#top"}, {}},
        {ac::open_file, "http://example.org/", {"http://example.org/"}, {}},
        {ac::open_file, "FTP://host/file.zip", {"FTP://host/file.zip"}, {}},
        {ac::open_url, "mailto:someone@example.org", {"mailto:someone@example.org"}, {}},
        {ac::open_url, "mailto:a@example.org?Attach=~/.ssh/id_rsa", {},
         {open_error("mailto:a@example.org?Attach=~/.ssh/id_rsa", open_file_error::refused)}},
        {ac::open_url, "mailto:a@example.org?subject=Hi%20there&body=50%25%3B%20ok",
         {"mailto:a@example.org?subject=Hi%20there&body=50%25%3B%20ok"}, {}},
        {ac::open_file, "Notes.txt\r\n", {notes}, {}},
        {ac::open_file, notes, {notes}, {}},
        {ac::open_file, "Pictures", {docs + "Pictures"}, {}},
        {ac::open_file, "Missing.txt", {}, {open_error("Missing.txt", open_file_error::not_found)}},
        {ac::open_file, "", {}, {open_error("", open_file_error::not_found)}},
        {ac::open_file, "setup.sh", {}, {open_error("setup.sh", open_file_error::refused)}},
        {ac::open_file, "Tool.desktop", {}, {open_error("Tool.desktop", open_file_error::refused)}},
        {ac::open_file, "tool", {}, {open_error("tool", open_file_error::refused)}},
        {ac::open_url, "javascript:alert(1)", {}, {open_error("javascript:alert(1)", open_file_error::refused)}},
        {ac::open_url, "file:///etc/passwd", {}, {open_error("file:///etc/passwd", open_file_error::refused)}},
        {ac::open_file, "smb://host/share", {}, {open_error("smb://host/share", open_file_error::refused)}},
    };
    for (const opened_case& c : cases) {
        activate(c.code, c.extension);
        EXPECT_EQ(recorded_desktop_opens(), c.opened) << c.extension;
        EXPECT_EQ(boxes, c.errors) << c.extension;
    }
    EXPECT_TRUE(recorded_program_starts().empty());
}

// The mail program decodes the address, some of them more than once, and takes any
// parameter holding "attach" as a file to send along: each spelling of it is refused.
TEST_F(ShellActions, OpenUrlRefusesAMailtoThatAttachesAFileHoweverItIsSpelt) {
    // One round of decoding is not enough. %2561ttach becomes %61ttach and then attach;
    // %252561%252574tach needs three rounds, by way of %2561%2574tach and %61%74tach. The other
    // spellings vary the case, separate parameters with ";" or "&amp;", or put a line end inside
    // the word, so the check has to run on the fully decoded text and ignore such characters.
    const std::string spellings[] = {
        "mailto:x@example.org?%61ttach=/home/u/.ssh/id_rsa",
        "mailto:x@example.org?%2561ttach=/home/u/.ssh/id_rsa",
        "mailto:x@example.org?%252561%252574tach=/home/u/.ssh/id_rsa",
        "mailto:x@example.org?subject=a&ATTACHMENT=/etc/shadow",
        "mailto:x@example.org?subject=a;at%74achment=/etc/shadow",
        "mailto:x@example.org?subject=a&amp;%41%54%54%41%43%48=/etc/shadow",
        "mailto:x@example.org?att%0Aach=/etc/shadow",
        "mailto:x@example.org?%25%32%35%36%31ttach=/etc/shadow",
        "MAILTO:x@example.org?body=x&%61ttach=%2Fetc%2Fshadow",
    };
    // The error must quote the address as it was written, not in a decoded form.
    for (const std::string& address : spellings) {
        activate(ac::open_url, address);
        EXPECT_EQ(recorded_desktop_opens(), lines{}) << address;
        EXPECT_EQ(boxes, lines{open_error(address, open_file_error::refused)}) << address;
    }
}

// A document names files anywhere: one outside its folder, reached by a "/" or "../" name or
// through a link, opens only after a Yes to the question naming the file it really is.
TEST_F(ShellActions, OpenFileAsksBeforeOpeningAFileOutsideTheDocumentsFolder) {
    // Resolved with canonical() because the question and the opener are expected to show the real
    // path, and the root itself may be reached through a link.
    const std::string outside = std::filesystem::canonical(make_file((root / "secret.txt").string())).string();
    const std::string inside = make_file(docs + "sub/notes.txt");
    // The two links point opposite ways: link.txt lies in the document's folder but leads out,
    // back.txt lies outside but leads in. The target decides, so only the first one asks.
    std::filesystem::create_symlink(outside, docs + "link.txt");
    std::filesystem::create_symlink(docs + "sub/notes.txt", (root / "back.txt").string());
    // After a question the opener gets the resolved file, the very path the user agreed to.
    // Without one it gets the name joined to the folder as written, which is why
    // "../docs/sub/notes.txt" keeps its "../docs" part.
    const struct {
        std::string extension;
        bool asks;
        std::string opened;
    } cases[] = {
        {outside, true, outside},
        {"../secret.txt", true, outside},
        {"sub/../../secret.txt", true, outside},
        {"link.txt", true, outside},
        {"sub/notes.txt", false, inside},
        {"../docs/sub/notes.txt", false, docs + "../docs/sub/notes.txt"},
        {(root / "back.txt").string(), false, (root / "back.txt").string()},
    };
    for (const auto& c : cases) {
        // No comes before Yes for each name, and four of the names lead to the same file. Each
        // activation must ask again, so neither answer is remembered for the next.
        for (const int answer : {gui::box_answer::no, gui::box_answer::yes}) {
            gui::clear_box_log();
            // Scripted only when a question is expected, since an unused answer would stay queued
            // and answer a later box.
            if (c.asks) gui::script_answer(gui::answer_button(answer));
            activate(ac::open_file, c.extension);
            EXPECT_EQ(boxes, lines{}) << c.extension;
            if (!c.asks) {
                EXPECT_TRUE(gui::box_log().empty()) << c.extension;
                EXPECT_EQ(recorded_desktop_opens(), lines{c.opened}) << c.extension;
                continue;
            }
            ASSERT_EQ(gui::box_log().size(), 1u) << c.extension;
            EXPECT_EQ(gui::box_log()[0].title, "Open File");
            EXPECT_EQ(gui::box_log()[0].text, "Open this file?\n\nFile: " + outside);
            EXPECT_EQ(recorded_desktop_opens(), answer == gui::box_answer::yes ? lines{outside} : lines{})
                << c.extension;
        }
    }
    // A link's name does not hide a launcher behind it.
    make_file((root / "tool.desktop").string());
    // The refusal goes by the link's target, while the error quotes the link's own name as the
    // Object gave it.
    std::filesystem::create_symlink(root / "tool.desktop", docs + "readme.txt");
    activate(ac::open_file, "readme.txt");
    EXPECT_EQ(boxes, lines{open_error("readme.txt", open_file_error::refused)});
    EXPECT_TRUE(recorded_desktop_opens().empty());
}

TEST_F(ShellActions, RunProgramAsksNamingProgramAndArgumentsAndRunsOnlyOnYes) {
    // The file lies in a subfolder and is named by a relative path, so the question has to show
    // the full path it was resolved to.
    const std::string prog = make_program(docs + "bin/prog");
    gui::script_answer(gui::answer_button(gui::box_answer::no));
    activate(ac::run_program, "bin/prog \"two words\" x");
    EXPECT_TRUE(recorded_program_starts().empty());
    ASSERT_EQ(gui::box_log().size(), 1u);
    EXPECT_EQ(gui::box_log()[0].title, "Run Program");
    // The arguments appear as written, quotes included, so the user sees where one ends. The
    // started program gets them split: "two words" becomes one argument without its quotes.
    EXPECT_EQ(gui::box_log()[0].text, "Run this program?\n\nProgram: " + prog + "\nArguments: \"two words\" x");

    gui::script_answer(gui::answer_button(gui::box_answer::yes));
    activate(ac::run_program, "bin/prog \"two words\" x");
    EXPECT_EQ(recorded_program_starts(), (std::vector<lines>{{prog, "two words", "x"}}));
    EXPECT_TRUE(boxes.empty());

    // A bare name is looked up on the search path.
    if (const std::optional<std::string> sh = find_program("sh")) {
        gui::script_answer(gui::answer_button(gui::box_answer::yes));
        activate(ac::run_program, "sh -c 'x; y'");
        // No shell takes part in the start. Single quotes do not group words and ";" separates
        // nothing, so 'x; y' arrives as two plain arguments with the quotes still on them.
        EXPECT_EQ(recorded_program_starts(), (std::vector<lines>{{*sh, "-c", "'x;", "y'"}}));
    }
}

TEST_F(ShellActions, RunProgramNeverRunsAsAStepOfAnotherActionOrForAMissingProgram) {
    make_program(docs + "prog");
    make_file(docs + "data.txt");
    // Another action (as Activate Cluster does) activates an Object whose action is Run Program.
    hooks::object_actions.run_object_action = [](int code, std::uint16_t ref, const std::string& extension) {
        // The call goes back through the hook while the outer action is still running. That makes
        // it a nested step, and Run Program must ignore it although the code and the extension are
        // valid.
        if (code == ac::activate_cluster)
            hooks::object_actions.run_object_action(ac::run_program, 6, "prog");
        else
            run_object_action(code, ref, extension);
    };
    // Registered again after the replacement, so the shell actions are set up with the new hook in
    // place.
    register_shell_actions();
    // With a Yes waiting, a question shown by mistake would start the program at once. The empty
    // box log and the empty list of starts together show that it was never asked.
    gui::script_answer(gui::answer_button(gui::box_answer::yes));
    activate(ac::activate_cluster, "");
    // Nor does a caller that is not the user's activation.
    run_object_action(ac::run_program, 5, "prog");
    EXPECT_TRUE(gui::box_log().empty());
    EXPECT_TRUE(recorded_program_starts().empty());
    // The Yes was never used; it has to go before the activations below, or it would answer a
    // question of theirs.
    gui::clear_scripted_answers();

    // A name that is not found is reported as given, a file that exists but is not executable by
    // its full path. Blanks alone count as not found. All three fail before the question, so the
    // box log stays empty.
    activate(ac::run_program, "nowhere/prog");
    EXPECT_EQ(boxes, lines{open_error("nowhere/prog", open_file_error::not_found)});
    activate(ac::run_program, "data.txt");
    EXPECT_EQ(boxes, lines{open_error(docs + "data.txt", open_file_error::refused)});
    activate(ac::run_program, "  ");
    EXPECT_EQ(boxes, lines{open_error("  ", open_file_error::not_found)});
    EXPECT_TRUE(gui::box_log().empty());
    EXPECT_TRUE(recorded_program_starts().empty());
}

TEST_F(ShellActions, ProgramWordsSplitAtBlanksAndKeepQuotedParts) {
    // Double quotes join on to the text beside them, so x"y z" is the one word "xy z", and an
    // empty pair gives an empty word. Characters that mean something to a shell are ordinary text:
    // "$(rm" and "|" are words like any other.
    const std::pair<std::string, lines> cases[] = {
        {"", {}},
        {"  prog  ", {"prog"}},
        {"prog a  b", {"prog", "a", "b"}},
        {"\"my prog\" \"\" x\"y z\"", {"my prog", "", "xy z"}},
        {"prog $(rm -rf x) ; `y` | z", {"prog", "$(rm", "-rf", "x)", ";", "`y`", "|", "z"}},
    };
    for (const auto& [text, words] : cases) EXPECT_EQ(split_program_words(text), words) << text;
}

TEST_F(ShellActions, HelpFileKeywordsGoToTheHelpPagesOpenAndOldHelpFilesAreRefused) {
    const std::string page = make_file(docs + "guide.html");
    // A single word that names no page goes to the help system as a keyword. When the first word
    // is a page file, that page is opened and the opener gets its path alone, without the "Lists"
    // that follows.
    activate(ac::open_help_file, "Tutorial");
    EXPECT_EQ(last_help_keyword(), "Tutorial");
    activate(ac::open_help_file, "guide.html Lists");
    EXPECT_EQ(recorded_desktop_opens(), lines{page});
    // Forgets "Tutorial"; otherwise the last check could not tell that the refused .hlp call set
    // no keyword.
    reset_help();
    activate(ac::open_help_file, "c:\\x\\tools.hlp Lists");
    EXPECT_EQ(boxes, lines{open_error("c:\\x\\tools.hlp Lists", open_file_error::no_association)});
    EXPECT_FALSE(last_help_keyword());
}

TEST_F(ShellActions, PlayFilePlaysSoundNamesAndOneAudioFileWithoutADevice) {
    const std::string tune = make_file(docs + "tune.mid");
    const std::string blink = make_file(docs + "Blink.wav", std::string(100, 'w'));
    activate(ac::play_file, "Critical Stop");
    activate(ac::play_file, "question");
    // Both names add to one count, because activate() does not clear the sound requests. It also
    // shows that a name is accepted in lower case.
    EXPECT_EQ(sound_requests().tones, 2);
    activate(ac::play_file, "");
    EXPECT_EQ(boxes, lines{"Play File: No file/parameter specified"});
    activate(ac::play_file, "tune.mid");
    EXPECT_EQ(sound_requests().media, tune);
    activate(ac::play_file, "Blink.wav");
    // The small .wav goes to the short-sound player, while the .mid above goes to the media
    // player; each has its own field in the requests.
    EXPECT_EQ(sound_requests().short_sound, blink);
    // Parameters after a file name are not the media player's: the name is refused whole.
    clear_sound_requests();
    activate(ac::play_file, "tune.mid repeat");
    EXPECT_EQ(boxes, lines{"Error: MCI error: not a sound file: tune.mid repeat"});
    EXPECT_TRUE(sound_requests().media.empty());
    // A file that exists nowhere: said by the name search, nothing played.
    activate(ac::play_file, "gone.ogg");
    // Only the number of boxes is checked: one failure, one message, whatever its wording.
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(sound_requests().media.empty());
}

TEST_F(ShellActions, DdeActionsSplitServiceTopicAndCommandAndReportEachFailureOnce) {
    // The first word is the service, the second the topic, and the rest is sent as the command
    // with its brackets.
    activate(ac::dde_execute, "Sheets Sheet1 [SELECT(R1C1)]");
    EXPECT_EQ(recorded_dde_calls(), (lines{"connect Sheets|Sheet1", "execute [SELECT(R1C1)]", "disconnect"}));

    // activate() does not restart the DDE recorder, so each part of this test does so; otherwise
    // the calls of the part before would still be in the list.
    record_dde_calls(true);
    set_recorded_dde_reply("42");
    activate(ac::dde_request, "Sheets Sheet1 [R1C1]");
    EXPECT_EQ(recorded_dde_calls(), (lines{"connect Sheets|Sheet1", "request [R1C1]", "disconnect"}));
    EXPECT_EQ(boxes, lines{"DDE Request String: 42"});

    record_dde_calls(true);
    // Here only the service is split off and the topic is System. The blank after the service
    // stays in front of the file name inside the quotes, and the blank within the name does not
    // split it.
    activate(ac::dde_open_file, "Writer /home/a b.txt");
    EXPECT_EQ(recorded_dde_calls(),
              (lines{"connect Writer|System", "execute [FileOpen .Name=\" /home/a b.txt\"]", "disconnect"}));

    record_dde_calls(true);
    // When the connection fails, neither a command nor a disconnect follows, because there is no
    // conversation to end. The message names the topic and gives the error as a decimal number.
    set_recorded_dde_error("connect", dde_no_conversation_error);
    activate(ac::dde_execute, "Sheets Sheet1 [X]");
    EXPECT_EQ(recorded_dde_calls(), lines{"connect Sheets|Sheet1"});
    EXPECT_EQ(boxes, lines{"Error: Connecting Sheet1 ErrNo=16394"});

    record_dde_calls(true);
    // After a failed command the conversation is open and still has to be closed, so the last call
    // must be the disconnect.
    set_recorded_dde_error("execute", 5);
    activate(ac::dde_open_file, "Writer x.txt");
    EXPECT_EQ(boxes, lines{"Error: Executing command [FileOpen .Name=\" x.txt\"] ErrNo=5"});
    EXPECT_EQ(recorded_dde_calls().back(), "disconnect");

    // A quote in the file name would end the command and start another.
    record_dde_calls(true);
    // Put into the command, this name would read [FileOpen .Name=" x"][Quit()].txt"], which holds
    // a second command. It is turned down before connecting, so the recorder stays empty.
    activate(ac::dde_open_file, "Writer x\"][Quit()].txt");
    EXPECT_TRUE(recorded_dde_calls().empty());
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(ShellActions, SendToServerPercentEncodesTheTextIntoTheServersAddress) {
    regi_set_str("MindaraServer", "http://http://server.example/ask?q=%s&n=1");
    activate(ac::send_to_server, "a b&c=d/e?#%\n");
    ASSERT_EQ(track_request_.size(), 1u);
    const track_request_row& sent = track_request_[track_request_.first()];
    // Only the inserted text is encoded; the "?", "=" and "&" of the server's address keep their
    // meaning. In the text "&" becomes %26, "%" becomes %25 and the line end %0A, so none of them
    // can end the parameter early.
    EXPECT_EQ(sent.url, "server.example/ask?q=a%20b%26c%3Dd%2Fe%3F%23%25%0A&n=1");
    EXPECT_EQ(sent.mode, 7);

    // The second argument is what a blank turns into, and an empty one falls back to %20. Other
    // characters are encoded byte by byte, so a two-byte UTF-8 letter gives two escapes, while
    // "-", ".", "_" and "~" stay as they are.
    EXPECT_EQ(encode_server_text("a b", "+"), "a+b");
    EXPECT_EQ(encode_server_text("a b", ""), "a%20b");
    EXPECT_EQ(encode_server_text("\xC3\xA9-._~", "%20"), "%C3%A9-._~");

    // The successful request above has to go first, since the last check expects that the two bad
    // settings sent nothing.
    clear_web_requests();
    for (const std::string server : {"", "http://server.example/ask"}) {
        regi_set_str("MindaraServer", server);
        activate(ac::send_to_server, "a b");
        EXPECT_EQ(boxes, lines{"Send to Server: Server name empty or does not contain %s. See Option|Internet"});
    }
    EXPECT_TRUE(track_request_.empty());
}

TEST_F(ShellActions, WebDocumentsChecklistsAndSecondWindows) {
    // The extension is an address, a number and a word; they end up in url, flag and extra. The
    // address is stored without its scheme.
    activate(ac::open_mindara_file, "http://host/docs/plan.mdr 2 Start");
    ASSERT_EQ(track_request_.size(), 1u);
    const track_request_row& asked = track_request_[track_request_.first()];
    EXPECT_EQ(asked.url, "host/docs/plan.mdr");
    EXPECT_EQ(asked.extra, "Start");
    EXPECT_EQ(asked.flag, 2);
    EXPECT_EQ(asked.mode, 1);

    // The checklist tools answer: a file in neither index is named.
    activate(ac::open_checklist, "C:\\lists\\nowhere.l");
    EXPECT_EQ(boxes, lines{"Checklist Index: Cannot find nowhere.l in Checklist Index file"});

    // The name starts with "-", so it could be taken for an option. That is why the new instance
    // is expected to get "--" first and then the full path.
    const std::string other = make_file(docs + "-u.mdr");
    // The first four numbers are moved by 50 each, so {10, 20, 610, 420} becomes {60, 70, 660,
    // 470} and the 600 by 400 size is kept. The other four stay as they are. The second window
    // therefore does not cover the first exactly.
    regi_set_list("Window", {10, 20, 610, 420, 130, 100, 0, 0});
    activate(ac::open_2nd_mindara_file, "-u.mdr 3 Intro");
    EXPECT_EQ(recorded_program_instances(), (std::vector<lines>{{"--", other}}));
    EXPECT_EQ(regi_get_list("Window"), (std::vector<int>{60, 70, 660, 470, 130, 100, 0, 0}));

    record_program_instances(true);
    activate(ac::open_2nd_mindara_file, "http://host/a.mdr");
    EXPECT_EQ(boxes, lines{"Open 2nd MindaraFile: File cannot be on Web"});
    // With a Window list that is too short, the action ends silently: no instance is started and
    // no box appears, although the file exists.
    regi_set_list("Window", {1, 2, 3});
    activate(ac::open_2nd_mindara_file, "-u.mdr");
    EXPECT_TRUE(recorded_program_instances().empty());
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
}  // namespace mdr
