// Opening a file by its kind: an enciphered document opens with the right password only and
// a wrong one or a damaged file leaves the plain document beside it untouched; an older
// enciphered file still opens; the read-only choice and the document's own lock set the Lock
// mark; text files go to the text windows and other kinds open nothing.
#include "files/open_by_kind.h"

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "document/entities.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "files/document_cipher.h"
#include "files/encrypt_dialog.h"
#include "files/hooks.h"
#include "files/workflow.h"
#include "files_fixture.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/message_box.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/settings/settings.h"
#include "shell/state/change_marks.h"
#include "shell/state/state_tables.h"
#include "support/modal_driver.h"

namespace mdr {
namespace {

namespace fs = std::filesystem;

using namespace encrypt_ctl;
constexpr const char* plan_text = "p_(1,1)\np_(350,20310)\nj_(1,\"Idea\",1,0,0,0,0,161,15,8193,0,0,\"\")\n";
constexpr const char* old_text = "p_(1,1)\np_(350,20310)\nj_(1,\"Kept\",1,0,0,0,0,161,15,8193,0,0,\"\")\n";

class OpenByKind : public FilesTest {
protected:
    testing_support::modal_driver driver;
    std::string docs;

    void SetUp() override {
        FilesTest::SetUp();
        start_workflow();
        docs = (root / "docs").string() + "/";
        fs::create_directories(docs);
    }
    void TearDown() override {
        gui::clear_scripted_answers();
        mindarafile_changed_.clear();
        reset_menu_state();
        clear_document_tables();
        FilesTest::TearDown();
    }
    std::string current() { return currentmdr_.empty() ? "" : currentmdr_[currentmdr_.first()].name; }
    // Opens name, typing password into the dialog when it comes (none: Cancel).
    bool open_with(const std::string& name, const char* password, int read_only = 0) {
        return driver.run(encrypt_dialog_id, [password](window_id dlg) {
            if (!password) {
                gui::click_control(dlg, gui::cancel_id);
                return;
            }
            gui::set_control_text(dlg, password_field, password);
            gui::click_control(dlg, gui::ok_id);
        }, [&] { return open_file_by_extension(name, ".mdr", read_only); });
    }
    // plan.encrypted.mdr sealed under "seven77", and plan.mdr holding an older plain text.
    std::string sealed_plan() {
        const std::string plain = make_file(docs + "plan.mdr", plan_text);
        const std::string sealed = docs + "plan.encrypted.mdr";
        EXPECT_EQ(convert_document_file(plain, sealed, "seven77", 0), cipher_outcome::enciphered);
        make_file(plain, old_text);
        return sealed;
    }
};

// The plain document beside it holds other text: it is replaced only after Yes.
TEST_F(OpenByKind, TheRightPasswordOpensTheDecipheredDocument) {
    const std::string sealed = sealed_plan();
    const std::string plain = docs + "plan.mdr";
    gui::clear_box_log();
    gui::script_answer(gui::answer_button(gui::box_answer::yes));
    ASSERT_TRUE(open_with(sealed, "seven77"));
    EXPECT_TRUE(boxes.empty());
    ASSERT_EQ(gui::box_log().size(), 1u);
    EXPECT_EQ(gui::box_log()[0].text, plain + " already exists and differs from the deciphered document. Replace it?");
    EXPECT_EQ(current(), plain);
    EXPECT_EQ(get_object_id(1), "Idea");
    EXPECT_EQ(slurp(plain), plan_text);
    struct stat st {};
    ASSERT_EQ(stat(plain.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);  // the deciphered text is its owner's only
    EXPECT_TRUE(is_sealed_document(slurp(sealed)));
}

TEST_F(OpenByKind, AWrongPasswordOrADamagedFileLeavesThePlainDocumentUntouched) {
    const std::string sealed = sealed_plan();
    const std::string plain = docs + "plan.mdr";
    const std::string good = slurp(sealed);
    std::string tampered = good;
    tampered[tampered.size() / 2] ^= 1;
    std::string forged = good;
    forged[24] = '\x7f';  // a memory limit far past any the program writes
    struct attempt {
        const char* what;
        std::string bytes;
        const char* password;
    };
    const std::vector<attempt> attempts = {
        {"wrong password", good, "seven78"},
        {"cut short", good.substr(0, good.size() - 5), "seven77"},
        {"tampered", tampered, "seven77"},
        {"forged header", forged, "seven77"},
    };
    for (const attempt& a : attempts) {
        SCOPED_TRACE(a.what);
        make_file(sealed, a.bytes);
        boxes.clear();
        EXPECT_TRUE(open_with(sealed, a.password));  // ended: told, nothing opened
        EXPECT_EQ(boxes, std::vector<std::string>{"Decryption: Incorrect Password"});
        EXPECT_EQ(slurp(plain), old_text);
        EXPECT_EQ(current(), "");
    }
    boxes.clear();
    make_file(sealed, good);
    EXPECT_TRUE(open_with(sealed, nullptr));  // Cancel ends it quietly
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(slurp(plain), old_text);
}

TEST_F(OpenByKind, AnOlderEncipheredFileOpensUnderItsStartValue) {
    regi_set_int("CipherStart", 1, 7);
    const std::string sealed = make_file(
        docs + "old.encrypted.mdr", transform_file_words(plan_text, derive_cipher_key("seven77", 7)));
    ASSERT_TRUE(open_with(sealed, "seven77"));
    EXPECT_EQ(current(), docs + "old.mdr");
    EXPECT_EQ(get_object_id(1), "Idea");

    const std::string other = make_file(
        docs + "other.encrypted.mdr", transform_file_words(plan_text, derive_cipher_key("seven77", 8)));
    boxes.clear();
    EXPECT_TRUE(open_with(other, "seven77"));  // another start value reads as a wrong password
    EXPECT_EQ(boxes, std::vector<std::string>{"Decryption: Incorrect Password"});
    EXPECT_FALSE(fs::exists(docs + "other.mdr"));
}

TEST_F(OpenByKind, TheLockMarkFollowsTheReadOnlyChoiceAndTheDocumentsLock) {
    const std::string free = make_file(docs + "free.mdr", plan_text);
    const std::string locked = make_file(docs + "locked.mdr", std::string(plan_text) + "p_(87,1)\n");
    struct opening {
        const std::string& name;
        int read_only;
        bool mark;
    };
    const opening cases[] = {{free, 1, true}, {free, 0, false}, {locked, 0, true}, {locked, 1, true}};
    for (const opening& c : cases) {
        set_menu_check(menu_tag::lock, c.mark ? 0 : 1);
        EXPECT_TRUE(open_file_by_extension(c.name, ".mdr", c.read_only));
        EXPECT_EQ(is_menu_checked(menu_tag::lock), c.mark) << c.name << " read-only " << c.read_only;
    }

    // Cancel at the save question keeps the document open, its mark set from the choice.
    mark_document_changed();
    gui::script_answer(gui::answer_button(gui::box_answer::cancel));
    EXPECT_TRUE(open_file_by_extension(free, ".mdr", 1));
    EXPECT_EQ(current(), locked);
    EXPECT_TRUE(is_menu_checked(menu_tag::lock));

    // A missing file the user does not create: the open fails and the mark stays.
    mindarafile_changed_.clear();
    set_menu_check(menu_tag::lock, 0);
    gui::script_answer(gui::answer_button(gui::box_answer::no));
    EXPECT_FALSE(open_file_by_extension(docs + "missing.mdr", ".mdr", 1));
    EXPECT_FALSE(is_menu_checked(menu_tag::lock));
}

TEST_F(OpenByKind, TextFilesGoToTheTextWindowsAndOtherKindsOpenNothing) {
    std::vector<std::string> windows;
    hooks::files.open_hypertext_window = [&](const std::string& f, int ro) {
        windows.push_back("text " + f + " " + std::to_string(ro));
    };
    hooks::files.open_rich_text_window = [&](const std::string& f, int ro) {
        windows.push_back("rich " + f + " " + std::to_string(ro));
    };
    EXPECT_TRUE(open_file_by_extension("/d/Notes.txt", ".txt", 1));
    EXPECT_TRUE(open_file_by_extension("/d/Letter.rtf", ".rtf", 0));
    EXPECT_FALSE(open_file_by_extension("/d/page.htm", ".htm", 0));
    EXPECT_FALSE(open_file_by_extension("/d/page.TXT", ".TXT", 0));  // the kind comes lower-cased
    EXPECT_EQ(windows, (std::vector<std::string>{"text /d/Notes.txt 1", "rich /d/Letter.rtf 0"}));
    EXPECT_EQ(current(), "");
}

}  // namespace
}  // namespace mdr
