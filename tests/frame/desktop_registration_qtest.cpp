// The desktop registration and the uninstaller, with the data and config folders in a
// folder of the test's own: registration writes the entry, the type, the icon and the
// default line once per executable and records them; "/u" with Yes takes away exactly
// those and the settings file, with No nothing; a changed manifest never widens the removal.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "frame/desktop_registration.h"
#include "frame/frame.h"
#include "platform/gui/message_box.h"
#include "platform/registry/settings_file.h"
#include "support/program_fixture.h"
#include "support/scoped_env.h"
#include "support/slurp.h"
#include "support/temp_folder.h"

namespace mdr {
namespace {

namespace fs = std::filesystem;
using testing_support::scoped_env;
using testing_support::slurp;
using testing_support::temp_folder;

// Every file and folder under root, with the files' contents.
std::map<std::string, std::string> tree(const std::string& root) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root))
        out[e.path().string()] = e.is_regular_file() ? slurp(e.path()) : "<folder>";
    return out;
}

void write(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << text;
}

class DesktopRegistration : public testing_support::program_fixture {
protected:
    temp_folder home{"home"};
    scoped_env data{"XDG_DATA_HOME", (home.path() + "/data").c_str()};
    scoped_env config{"XDG_CONFIG_HOME", (home.path() + "/config").c_str()};
    const std::string program = "/opt/My \"Tools\"/mindara2003";
    registration_paths paths = desktop_registration_paths();

    void TearDown() override {
        // The updates write into the test's folder, which goes with the test.
        wait_for_desktop_databases();
        gui::clear_scripted_answers();
        program_fixture::TearDown();
    }
    // Starts the program with "/u", answering the question.
    void uninstall(int answer) {
        testing_support::reset_program_state();
        gui::script_answer(gui::answer_button(answer));
        start("/u");
        settle();
        EXPECT_FALSE(gui::is_window(frame));
    }
};

TEST_F(DesktopRegistration, WritesEachPieceOnceAndRecordsIt) {
    ASSERT_TRUE(register_desktop_integration(program));
    EXPECT_EQ(paths.desktop_entry, home.path() + "/data/applications/mindara2003.desktop");
    const std::string entry = slurp(paths.desktop_entry);
    EXPECT_NE(entry.find("\nExec=\"/opt/My \\\\\"Tools\\\\\"/mindara2003\" --open %f\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nMimeType=application/x-mindara;\n"), std::string::npos);
    EXPECT_NE(slurp(paths.mime_package).find("<glob pattern=\"*.mdr\"/>"), std::string::npos);
    EXPECT_NE(slurp(paths.icon).find("<svg"), std::string::npos);
    EXPECT_EQ(slurp(paths.mime_apps), "[Default Applications]\napplication/x-mindara=mindara2003.desktop\n");
    const std::optional<registration_manifest> m = read_registration_manifest();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->program, program);
    EXPECT_EQ(m->files, (std::vector<std::string>{paths.desktop_entry, paths.mime_package, paths.icon}));
    EXPECT_EQ(m->lines, std::vector<std::string>{"application/x-mindara=mindara2003.desktop"});
    EXPECT_FALSE(m->folders.empty());
    // The per-user data folder it made is the user's alone.
    EXPECT_EQ(fs::status(home.path() + "/data/mindara2003").permissions() & fs::perms::all, fs::perms::owner_all);
    // A second start of the same executable changes nothing.
    wait_for_desktop_databases();
    const auto before = tree(home.path());
    ASSERT_TRUE(register_desktop_integration(program));
    wait_for_desktop_databases();
    EXPECT_EQ(tree(home.path()), before);
    // A moved executable is registered anew, from where it now stands.
    ASSERT_TRUE(register_desktop_integration("/usr/bin/mindara2003"));
    EXPECT_EQ(read_registration_manifest()->program, "/usr/bin/mindara2003");
    EXPECT_NE(slurp(paths.desktop_entry).find("\nExec=/usr/bin/mindara2003 --open %f\n"), std::string::npos);
    EXPECT_EQ(slurp(paths.mime_apps), "[Default Applications]\napplication/x-mindara=mindara2003.desktop\n");
    // A name no entry can carry registers nothing.
    EXPECT_EQ(desktop_entry_text("/a\nExec=/bin/sh"), std::nullopt);
    EXPECT_EQ(desktop_entry_text("relative/mindara2003"), std::nullopt);
    EXPECT_NE(desktop_entry_text("/a%b\\c$d`e")->find("\nExec=\"/a%%b\\\\\\\\c\\\\$d\\\\`e\" --open %f\n"), std::string::npos);
}

// A first start does not wait for the desktop's database updates: registration returns
// while they still run, and they finish beside the program.
TEST_F(DesktopRegistration, TheDatabaseUpdatesRunBesideTheStart) {
    temp_folder tools{"tools"};
    const std::string go = tools.path() + "/go";
    // The entries' update waits until the test lets it go; each leaves the folder it was given.
    write(tools.path() + "/update-desktop-database",
          "#!/bin/sh\nwhile [ ! -e '" + go + "' ]; do /bin/sleep 0.01; done\necho \"$1\" > '" + tools.path() +
              "/desktop-done'\n");
    write(tools.path() + "/update-mime-database", "#!/bin/sh\necho \"$1\" > '" + tools.path() + "/mime-done'\n");
    for (const char* tool : {"/update-desktop-database", "/update-mime-database"})
        fs::permissions(tools.path() + tool, fs::perms::owner_all);
    scoped_env path{"PATH", (tools.path() + ":" + std::getenv("PATH")).c_str()};
    ASSERT_TRUE(register_desktop_integration(program));
    EXPECT_FALSE(fs::exists(tools.path() + "/desktop-done"));
    write(go, "");
    wait_for_desktop_databases();
    EXPECT_EQ(slurp(tools.path() + "/desktop-done"), home.path() + "/data/applications\n");
    EXPECT_EQ(slurp(tools.path() + "/mime-done"), home.path() + "/data/mime\n");
}

TEST_F(DesktopRegistration, YesRemovesExactlyWhatWasWrittenAndTheSettings) {
    // The user's own files beside ours, written before and after registering.
    write(paths.mime_apps, "[Added Associations]\ntext/plain=editor.desktop\n");
    write(home.path() + "/data/applications/editor.desktop", "[Desktop Entry]\n");
    const auto before = tree(home.path());
    ASSERT_TRUE(register_desktop_integration(program));
    write(home.path() + "/data/icons/hicolor/scalable/apps/other.svg", "<svg/>");
    write_setting("Window", "[1,2,3,4]");
    ASSERT_TRUE(fs::exists(settings_file_path()));
    gui::clear_box_log();
    uninstall(gui::box_answer::no);
    ASSERT_EQ(gui::box_log().size(), 1u);
    EXPECT_EQ(gui::box_log()[0].text, "Uninstall Mindara Zizi Zadiruvez?");
    EXPECT_EQ(gui::box_log()[0].title, "Mindara2003");
    EXPECT_EQ(gui::box_log()[0].preset, gui::box_answer::no);
    EXPECT_TRUE(fs::exists(paths.desktop_entry));
    EXPECT_TRUE(fs::exists(settings_file_path()));
    uninstall(gui::box_answer::yes);
    EXPECT_FALSE(fs::exists(settings_file_path()));
    std::map<std::string, std::string> after = tree(home.path());
    // The entries' cache that the database update made for the user's own entry may stay.
    after.erase(home.path() + "/data/applications/mimeinfo.cache");
    std::map<std::string, std::string> expected = before;
    for (const char* kept : {"/data/icons", "/data/icons/hicolor", "/data/icons/hicolor/scalable",
                             "/data/icons/hicolor/scalable/apps"})
        expected[home.path() + kept] = "<folder>";
    expected[home.path() + "/data/icons/hicolor/scalable/apps/other.svg"] = "<svg/>";
    EXPECT_EQ(after, expected);
}

TEST_F(DesktopRegistration, AFreshHomeIsLeftEmpty) {
    ASSERT_TRUE(register_desktop_integration(program));
    uninstall(gui::box_answer::yes);
    EXPECT_TRUE(fs::is_empty(home.path())) << tree(home.path()).begin()->first;
}

// Folders under root that hold nothing.
std::vector<std::string> empty_folders(const std::string& root) {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_directory() && fs::is_empty(e.path())) out.push_back(e.path().string());
    return out;
}

// A first start on an account that has no ~/.local yet: every missing folder of the path is
// made, the per-user data folder for the user alone, so that the type is known from this
// start on; "/u" takes all of it away again.
TEST_F(DesktopRegistration, AFirstStartWithoutLocalMakesTheWholePath) {
    temp_folder bare{"bare-home"};
    scoped_env bare_home{"HOME", bare.path().c_str()};
    scoped_env no_data{"XDG_DATA_HOME", nullptr};
    scoped_env no_config{"XDG_CONFIG_HOME", nullptr};
    const registration_paths p = desktop_registration_paths();
    EXPECT_EQ(p.manifest, bare.path() + "/.local/share/mindara2003/registration");
    ASSERT_TRUE(register_desktop_integration(program));
    for (const std::string& f : {p.desktop_entry, p.mime_package, p.icon, p.manifest})
        EXPECT_TRUE(fs::is_regular_file(f)) << f;
    for (const char* own : {"/.local", "/.local/share", "/.local/share/mindara2003", "/.config"})
        EXPECT_EQ(fs::status(bare.path() + own).permissions() & fs::perms::all, fs::perms::owner_all) << own;
    uninstall(gui::box_answer::yes);
    EXPECT_TRUE(fs::is_empty(bare.path())) << tree(bare.path()).begin()->first;
}

// The type database's folder that registration made may since hold other programs' files:
// only our type's files go, and the folder stays for theirs.
TEST_F(DesktopRegistration, YesKeepsWhatOthersPutInTheTypeDatabaseFolder) {
    ASSERT_TRUE(register_desktop_integration(program));
    // The others come after the first start's database update has finished.
    wait_for_desktop_databases();
    const std::string mime = home.path() + "/data/mime";
    write(mime + "/text/x-other.xml", "other");
    write(mime + "/notes", "kept");
    uninstall(gui::box_answer::yes);
    EXPECT_EQ(slurp(mime + "/text/x-other.xml"), "other");
    EXPECT_EQ(slurp(mime + "/notes"), "kept");
    EXPECT_FALSE(fs::exists(mime + "/packages"));
    EXPECT_FALSE(fs::exists(mime + "/application/x-mindara.xml"));
}

// After the program ran once (its settings, its archive folder), Yes leaves no folder of
// it standing empty.
TEST_F(DesktopRegistration, YesAfterARunLeavesNoEmptyFolder) {
    scoped_env settings{"MDR_SETTINGS_DIR", (home.path() + "/config/mindara2003").c_str()};
    ASSERT_TRUE(register_desktop_integration(program));
    ASSERT_NE(start(), no_window);
    settle();
    write_setting("Window", "[1,2,3,4]");
    gui::destroy_window(frame);
    settle();
    ASSERT_TRUE(fs::is_directory(home.path() + "/data/mindara2003/url"));
    uninstall(gui::box_answer::yes);
    EXPECT_EQ(empty_folders(home.path()), std::vector<std::string>{});
}

TEST_F(DesktopRegistration, KeepsTheUsersOwnDefaultForTheType) {
    write(paths.mime_apps, "[Default Applications]\napplication/x-mindara=viewer.desktop\n");
    ASSERT_TRUE(register_desktop_integration(program));
    EXPECT_TRUE(read_registration_manifest()->lines.empty());
    uninstall(gui::box_answer::yes);
    EXPECT_EQ(slurp(paths.mime_apps), "[Default Applications]\napplication/x-mindara=viewer.desktop\n");
}

TEST_F(DesktopRegistration, AChangedManifestNeverWidensTheRemoval) {
    const std::string precious = home.path() + "/precious.txt";
    write(precious, "keep");
    write(paths.manifest, "program\t/x\nfile\t" + precious + "\nfolder\t" + home.path() + "\nline\t[Default Applications]\n"
                          "garbage without a tab\n\xff\xfe\n");
    const std::optional<registration_manifest> m = read_registration_manifest();
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->files.empty());
    EXPECT_TRUE(m->folders.empty());
    EXPECT_TRUE(m->lines.empty());
    uninstall(gui::box_answer::yes);
    EXPECT_EQ(slurp(precious), "keep");
    // A manifest that is no manifest: nothing is read from it and registration starts over.
    write(paths.manifest, std::string(4096, '\0'));
    EXPECT_EQ(read_registration_manifest(), std::nullopt);
    EXPECT_TRUE(register_desktop_integration(program));
    EXPECT_EQ(read_registration_manifest()->program, program);
}

}  // namespace
}  // namespace mdr
