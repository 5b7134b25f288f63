// Send To > Desktop: the Desktop is the XDG user folder; a missing one is named and nothing is
// written; an existing copy is replaced only after Yes, and then whole by the new copy, so
// that nothing is lost when the copy fails.
#include "files/desktop_copy.h"

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files_fixture.h"
#include "platform/files/desktop_folder.h"
#include "platform/gui/message_box.h"
#include "support/scoped_env.h"

namespace mdr {
namespace {

namespace fs = std::filesystem;

// Gives each test a home folder of its own below root, with an existing Desktop in it, so that
// nothing touches the real one. Questions are answered by script and counted from the box log,
// while the tests read plain messages from boxes.
class DesktopCopy : public FilesTest {
protected:
    std::string home;
    std::string desktop;
    testing_support::scoped_env home_env{"HOME", nullptr};
    testing_support::scoped_env config_env{"XDG_CONFIG_HOME", nullptr};

    void SetUp() override {
        FilesTest::SetUp();
        gui::clear_scripted_answers();
        gui::clear_box_log();
        home = (root / "home").string();
        desktop = home + "/Desktop";
        fs::create_directories(desktop);
        // HOME can only be set here, because the path is not known when home_env is constructed.
        setenv("HOME", home.c_str(), 1);
    }
    void TearDown() override {
        // An answer left unused by one test must not answer a question in the next.
        gui::clear_scripted_answers();
        FilesTest::TearDown();
    }
    // Writes the file in the place used while XDG_CONFIG_HOME is not set.
    void user_dirs(const std::string& text) { make_file(home + "/.config/user-dirs.dirs", text); }
    // Counts by title, so other boxes in the log do not disturb the number. The log is cleared
    // only in SetUp, and the count therefore adds up over a whole test.
    int questions() {
        int n = 0;
        for (const gui::box_record& b : gui::box_log()) n += b.title == "File exists on Desktop";
        return n;
    }
};

TEST_F(DesktopCopy, TheDesktopIsTheUsersXdgFolder) {
    struct folder_case {
        const char* user_dirs;  // null: no file
        std::string expected;
    };
    // The last three rows fall back to Desktop under the home folder: $HOME must end at a slash or
    // at the closing quote, the path must be absolute, and the quote must be closed.
    const std::vector<folder_case> cases = {
        {nullptr, home + "/Desktop"},
        {"# written by the desktop\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n", home + "/Schreibtisch"},
        {"XDG_DOWNLOAD_DIR=\"$HOME/dl\"\nXDG_DESKTOP_DIR=\"/srv/desk top\"\n", "/srv/desk top"},
        {"XDG_DESKTOP_DIR=\"$HOME\"\n", home},
        {"XDG_DESKTOP_DIR=\"$HOMEWORK/x\"\n", home + "/Desktop"},   // not $HOME
        {"XDG_DESKTOP_DIR=\"relative/x\"\n", home + "/Desktop"},  // no absolute folder
        {"XDG_DESKTOP_DIR=\"$HOME/unclosed\n", home + "/Desktop"},
    };
    for (const folder_case& c : cases) {
        // Removes the file of the previous row; without this a row could pass on an old setting.
        fs::remove_all(home + "/.config");
        if (c.user_dirs) user_dirs(c.user_dirs);
        EXPECT_EQ(desktop_folder(), c.expected) << (c.user_dirs ? c.user_dirs : "no file");
    }
    const std::string config = (root / "config").string();
    testing_support::scoped_env elsewhere{"XDG_CONFIG_HOME", config.c_str()};
    make_file(config + "/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n");
    // The file under .config from the last row is still there and would give Desktop, so Bureau
    // shows that the folder in XDG_CONFIG_HOME is the one read.
    EXPECT_EQ(desktop_folder(), home + "/Bureau");
}

TEST_F(DesktopCopy, AMissingDesktopIsNamedAndNothingIsWritten) {
    // The ordinary Desktop folder exists, so the message also shows that a configured but missing
    // folder is not quietly replaced by it.
    user_dirs("XDG_DESKTOP_DIR=\"$HOME/Gone\"\n");
    make_current(make_file((root / "docs/plan.mdr").string(), "p_(350,20310)\n"));
    copy_document_to_desktop();
    EXPECT_EQ(boxes, std::vector<std::string>{"Desktop: The Desktop folder " + home + "/Gone does not exist"});
    // The folder is not created on the user's behalf either.
    EXPECT_FALSE(fs::exists(home + "/Gone"));
    EXPECT_EQ(questions(), 0);
}

TEST_F(DesktopCopy, AnExistingCopyIsReplacedWholeOnlyAfterYes) {
    const std::string doc = make_file((root / "docs/plan.mdr").string(), "p_(350,20310)\nnew\n");
    make_current(doc);
    const std::string target = desktop + "/plan.mdr";

    copy_document_to_desktop();  // nothing there: no question
    EXPECT_EQ(questions(), 0);
    EXPECT_EQ(slurp(target), slurp(doc));

    make_file(target, "older copy");
    for (int answer : {gui::box_answer::no, gui::box_answer::cancel}) {
        // One answer is scripted for each copy, as each copy asks once. No and Cancel must both
        // leave the old text in place.
        gui::script_answer(gui::answer_button(answer));
        copy_document_to_desktop();
        EXPECT_EQ(slurp(target), "older copy");
    }
    // Two in all, one for each refusal; the first copy, onto an empty Desktop, added none.
    EXPECT_EQ(questions(), 2);

    // Yes hands back the target without deleting anything: the caller's write replaces it.
    gui::script_answer(gui::answer_button(gui::box_answer::yes));
    EXPECT_EQ(send_to_desktop("plan.mdr"), target);
    EXPECT_EQ(slurp(target), "older copy");
    gui::script_answer(gui::answer_button(gui::box_answer::yes));
    copy_document_to_desktop();
    EXPECT_EQ(slurp(target), slurp(doc));
    EXPECT_TRUE(boxes.empty());
}

// A read-only copy on the Desktop is told and kept, without the question.
TEST_F(DesktopCopy, AReadOnlyCopyIsNeverReplaced) {
    // No answer is scripted, because the refusal has to come before the question would be asked.
    make_current(make_file((root / "docs/plan.mdr").string(), "p_(350,20310)\nnew\n"));
    const std::string target = make_file(desktop + "/plan.mdr", "older copy");
    ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
    copy_document_to_desktop();
    EXPECT_EQ(questions(), 0);
    const std::string refusal =
        "Saving File: File " + target + " has the Read-only attribute checked, uncheck it or use another filename";
    EXPECT_EQ(boxes, std::vector<std::string>{refusal});
    EXPECT_EQ(slurp(target), "older copy");
}

TEST_F(DesktopCopy, AFailedCopyKeepsWhatWasOnTheDesktop) {
    // The current document has a path but no file behind it, so the copy fails after the Yes, at
    // the moment when the old copy could be lost.
    make_current((root / "docs/never saved.mdr").string());  // no file to copy
    const std::string target = make_file(desktop + "/never saved.mdr", "older copy");
    gui::script_answer(gui::answer_button(gui::box_answer::yes));
    copy_document_to_desktop();
    ASSERT_EQ(boxes.size(), 1u);
    // Only the part naming the source is compared; the rest of the message is left open.
    EXPECT_NE(boxes[0].find("Copying " + (root / "docs/never saved.mdr").string()), std::string::npos) << boxes[0];
    EXPECT_EQ(slurp(target), "older copy");
}

}  // namespace
}  // namespace mdr
