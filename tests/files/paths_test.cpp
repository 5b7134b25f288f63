// The path services find data files in the per-user folder before the program folder,
// keep every name's case, search in the documented order, report each failure once, and
// never write outside the file they were asked to write.
#include "files/paths.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <ctime>
#include <optional>

#include "document/hooks.h"
#include "files_fixture.h"
#include "platform/registry/settings_file.h"
#include "shell/settings/settings.h"
#include "shell/util/file_utils.h"
#include "support/scoped_env.h"

namespace mdr {
namespace {

using PathsTest = FilesTest;

TEST_F(PathsTest, ProgramFolderFilesKeepTheirCaseAndThePerUserCopyWins) {
    EXPECT_EQ(program_folder_file("", ""), program);
    EXPECT_EQ(program_folder_file("Sub/", "Error.TXT"), program + "Sub/Error.TXT");
    EXPECT_EQ(program_folder("Error.txt"), program + "Error.txt");
    make_file(user + "clist.kba");
    EXPECT_EQ(program_folder("clist.kba"), user + "clist.kba");
    EXPECT_EQ(program_folder("Clist.kba"), program + "Clist.kba");  // another name on Linux
    EXPECT_EQ(user_data_file("fav.txt"), user + "fav.txt");
}

TEST_F(PathsTest, ReadDataFileKeepsAbsoluteNamesAndNeverTestsTheFile) {
    EXPECT_EQ(read_data_file("/srv/share/Clist.kba"), "/srv/share/Clist.kba");
    EXPECT_EQ(read_data_file("clist.kba"), program + "clist.kba");
    // A Windows-style name is just a relative name here, kept inside the data folders.
    EXPECT_EQ(read_data_file("d:clist.kba"), program + "d:clist.kba");
}

TEST_F(PathsTest, FindExistingFileSearchesByFilePartAndReportsEachMissingNameOnce) {
    make_file(program + "Notes.txt");
    EXPECT_EQ(find_existing_file((root / "gone/Notes.txt").string()), program + "Notes.txt");
    const std::string here = make_file((root / "docs/Here.txt").string());
    EXPECT_EQ(find_existing_file(here), here);
    make_current((root / "docs/Plan.mdr").string());
    EXPECT_EQ(find_existing_file("/elsewhere/Here.txt"), here);
    EXPECT_TRUE(boxes.empty());

    EXPECT_FALSE(find_existing_file("nowhere.txt"));
    EXPECT_FALSE(find_existing_file("nowhere.txt"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Finding nowhere.txt"), std::string::npos);
    EXPECT_FALSE(find_existing_file("here.txt"));  // case counts
    EXPECT_EQ(boxes.size(), 2u);
}

TEST_F(PathsTest, ExistenceAndFolderTests) {
    const std::string file = make_file(program + "a.txt");
    EXPECT_TRUE(require_existing_file(file));
    EXPECT_TRUE(require_existing_file(program));
    EXPECT_FALSE(require_existing_file(program + "missing.txt"));
    EXPECT_FALSE(require_existing_file(file + "/below"));  // a file is no folder: still just absent
    EXPECT_TRUE(is_folder(program));
    EXPECT_FALSE(is_folder(file));
    EXPECT_FALSE(is_folder(program + "missing"));
    EXPECT_TRUE(boxes.empty());
}

// An account without ~/.local/share once got "Cannot create directory ... ErrNo=7002" from
// Message History: every missing folder of the path is made, each private to the user.
TEST_F(PathsTest, EnsureFolderCreatesTheWholePathPrivatelyWithoutMovingTheCurrentDirectory) {
    const auto before = std::filesystem::current_path();
    ::chmod(program.c_str(), 0755);
    EXPECT_TRUE(ensure_folder(program));
    EXPECT_TRUE(ensure_folder(program + "a/b/c/"));
    EXPECT_EQ(std::filesystem::current_path(), before);
    EXPECT_TRUE(boxes.empty());
    for (const char* made : {"a", "a/b", "a/b/c"}) {
        struct stat st {};
        ASSERT_EQ(::stat((program + made).c_str(), &st), 0) << made;
        EXPECT_EQ(st.st_mode & 0777, 0700u) << made;
    }
    struct stat kept {};
    ASSERT_EQ(::stat(program.c_str(), &kept), 0);
    EXPECT_EQ(kept.st_mode & 0777, 0755u);  // what existed keeps its mode

    make_file(program + "plain");
    EXPECT_FALSE(ensure_folder(program + "plain/sub/deeper"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Cannot create directory " + program + "plain/sub/deeper"), std::string::npos);
    EXPECT_NE(boxes[0].find("ErrNo=7020"), std::string::npos);  // ENOTDIR
}

// The installed Home File once opened as it stood, and Ctrl+N, Enter, Ctrl+S then wrote into
// the program folder: its documents open as per-user copies, and new documents start in the
// user's documents folder.
TEST_F(PathsTest, ProgramFolderDocumentsOpenAsPerUserCopiesAndNewOnesStartInTheDocuments) {
    const std::string home = (root / "home").string();
    const std::string documents = home + "/Papers";
    std::filesystem::create_directories(documents);
    make_file((root / "config/user-dirs.dirs").string(), "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
    testing_support::scoped_env h("HOME", home.c_str());
    testing_support::scoped_env c("XDG_CONFIG_HOME", (root / "config").c_str());

    struct new_case {
        std::string folder;
        std::string name;
    };
    const new_case new_cases[] = {
        {"", documents + "/untitled.mdr"},
        {program, documents + "/untitled.mdr"},
        {program + "sub/", documents + "/untitled.mdr"},
        {user, documents + "/untitled.mdr"},
        {(root / "work").string(), (root / "work/untitled.mdr").string()},
    };
    for (const new_case& n : new_cases) EXPECT_EQ(new_document_name(n.folder), n.name) << n.folder;

    make_file(program + "index.mdr", "installed home");
    make_file(program + "sub/todo.mdr", "installed to do");
    ::chmod((program + "sub/todo.mdr").c_str(), 0444);
    struct editable_case {
        std::string asked;
        std::string opened;
        const char* copied;  // what the copy holds; null: no copy
    };
    const editable_case cases[] = {
        {program + "index.mdr", user + "index.mdr", "installed home"},
        {program + "sub/../index.mdr", user + "index.mdr", "installed home"},
        {program + "sub/todo.mdr", user + "sub/todo.mdr", "installed to do"},
        {program + "missing.mdr", user + "missing.mdr", nullptr},
        {program + "untitled.mdr", program + "untitled.mdr", nullptr},
        {program + "../outside.mdr", program + "../outside.mdr", nullptr},
        {(root / "work/plan.mdr").string(), (root / "work/plan.mdr").string(), nullptr},
    };
    for (const editable_case& e : cases) {
        SCOPED_TRACE(e.asked);
        EXPECT_EQ(editable_document_name(e.asked), e.opened);
        if (!e.copied) continue;
        EXPECT_EQ(slurp(e.opened), e.copied);
        EXPECT_FALSE(is_read_only_file(e.opened));  // the user's own, whatever the installed file's mode
    }
    EXPECT_FALSE(std::filesystem::exists(user + "missing.mdr"));
    EXPECT_FALSE(std::filesystem::exists(user + "untitled.mdr"));

    // The copy is made once: the user's edits stay, the installed file is never written.
    make_file(user + "index.mdr", "my edits");
    EXPECT_EQ(editable_document_name(program + "index.mdr"), user + "index.mdr");
    EXPECT_EQ(slurp(user + "index.mdr"), "my edits");
    EXPECT_EQ(slurp(program + "index.mdr"), "installed home");
    EXPECT_TRUE(boxes.empty());

    // A program folder at the root would take in every file: it counts as none.
    testing_support::scoped_env at_root("MDR_DATA_DIR", "/");
    const std::string plan = make_file((root / "work/plan.mdr").string());
    EXPECT_EQ(editable_document_name(plan), plan);
    EXPECT_EQ(new_document_name((root / "work").string()), (root / "work/untitled.mdr").string());
}

// The Home copy among the program's data, a new document and no document at all give the
// user's documents folder (the home without one), as Open and Save As start there too.
TEST_F(PathsTest, StartFolderIsTheChosenFilesFolderElseTheDocuments) {
    const std::string chosen = make_file((root / "Pics/Cat.PNG").string());
    EXPECT_EQ(get_start_folder(chosen), (root / "Pics").string() + "/");
    make_current((root / "Docs/Plan.mdr").string());
    EXPECT_EQ(get_start_folder("/missing/x.mdr"), (root / "Docs").string() + "/");
    EXPECT_EQ(document_dialog_folder(), (root / "Docs").string() + "/");

    std::filesystem::create_directories(root / "home");
    testing_support::scoped_env home("HOME", (root / "home").c_str());
    testing_support::scoped_env config("XDG_CONFIG_HOME", (root / "settings").c_str());
    const std::string documents = (root / "home").string() + "/";
    for (const std::string& current : {user + "index.mdr", program + "index.mdr", (root / "Docs/untitled.mdr").string()}) {
        make_current(current);
        EXPECT_EQ(document_dialog_folder(), documents) << current;
        EXPECT_EQ(get_start_folder("/missing/x.mdr"), documents) << current;
    }
    clear_file_state();
    EXPECT_EQ(get_start_folder("/missing/x.mdr"), documents);
}

TEST_F(PathsTest, CreateTextFileNeverReplacesAndLoadSkipsUntitled) {
    const std::string f = make_file(program + "keep.txt", "old");
    EXPECT_TRUE(create_text_file(f, "new"));
    EXPECT_EQ(slurp(f), "old");
    EXPECT_TRUE(create_text_file(program + "fresh.txt", "new"));
    EXPECT_EQ(load_text_file(program + "fresh.txt"), "new");

    make_file(program + "untitled.txt", "something");
    EXPECT_EQ(load_text_file(program + "untitled.txt"), "");
    EXPECT_TRUE(boxes.empty());

    EXPECT_FALSE(load_text_file(program + "missing.txt"));
    EXPECT_FALSE(create_text_file(program + "no/such/folder.txt", "x"));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[0].find("Loading " + program + "missing.txt"), std::string::npos);
    EXPECT_NE(boxes[1].find("Saving " + program + "no/such/folder.txt"), std::string::npos);
}

TEST_F(PathsTest, ReportOutputAppearsWholeWhenClosedOrRebound) {
    const std::string first = make_file(program + "report.txt", "previous report");
    ASSERT_TRUE(open_output_file(first));
    EXPECT_TRUE(write_output("line 1\n"));
    EXPECT_EQ(slurp(first), "previous report");  // not truncated while the report is written
    ASSERT_TRUE(open_output_file(program + "second.txt"));
    EXPECT_EQ(slurp(first), "line 1\n");
    EXPECT_TRUE(write_output("other\n"));
    EXPECT_TRUE(close_output_file());
    EXPECT_TRUE(close_output_file());
    EXPECT_EQ(slurp(program + "second.txt"), "other\n");
    EXPECT_FALSE(write_output("lost"));

    EXPECT_FALSE(open_output_file(program + "no/such/r.txt"));
    EXPECT_FALSE(write_output("lost"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Opening "), std::string::npos);
}

TEST_F(PathsTest, ExchangeFileIsPrivateAndUniqueUnlessTheUserNamedOne) {
    std::optional<std::string> t = get_temp_file_name();
    ASSERT_TRUE(t);
    struct stat st {};
    ASSERT_EQ(::stat(t->c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_uid, ::getuid());
    EXPECT_EQ(st.st_size, 0);
    make_file(*t, "favourites");
    EXPECT_EQ(get_temp_file_name(), t);  // the same file for the whole run, content kept
    EXPECT_EQ(slurp(*t), "favourites");

    regi_set_str("TempFile", program + "Mine.tmp");
    EXPECT_EQ(get_temp_file_name(), program + "Mine.tmp");
    EXPECT_TRUE(is_existing_file(program + "Mine.tmp"));
}

TEST_F(PathsTest, FileTimeIsInMinutesFromDayNumberOne) {
    const std::string f = make_file(program + "old.txt");
    std::tm local{};
    local.tm_year = 80;
    local.tm_mon = 0;
    local.tm_mday = 2;
    local.tm_hour = 10;
    local.tm_min = 30;
    local.tm_sec = 45;
    local.tm_isdst = -1;
    const std::time_t t = std::mktime(&local);
    const struct timespec times[2] = {{t, 0}, {t, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, f.c_str(), times, 0), 0);
    EXPECT_EQ(get_file_time(f), 2 * 1440 + 630);
    EXPECT_TRUE(boxes.empty());

    EXPECT_EQ(get_file_time(program + "gone.txt"), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Error: Cannot find " + program + "gone.txt");
}

struct chosen_case {
    const char* returned;
    int filter;
    const char* name;
    const char* ext;
};

TEST_F(PathsTest, ChosenFileNameTakesTheTypedExtensionElseTheFileTypes) {
    static constexpr std::array<std::string_view, 8> save_as = {".mdr", ".encrypted.mdr", ".emf", ".htm",
                                                                ".html", ".rtf", ".txt", ".xml"};
    static constexpr chosen_case cases[] = {
        {"/Docs/Report", 2, "/Docs/Report.encrypted.mdr", ".encrypted.mdr"},
        {"/Docs/Report.MDR", 3, "/Docs/Report.MDR", ".mdr"},
        {"/Docs/v1.2/Report", 7, "/Docs/v1.2/Report.txt", ".txt"},  // a dot in a folder is no extension
        {"/Docs/Report..mdr", 1, "/Docs/Report..mdr.mdr", ".mdr"},  // a dot after a dot is none either
        {"/Docs/Report", 9, "/Docs/Report", ""},                     // no such file type
    };
    for (const chosen_case& c : cases) {
        SCOPED_TRACE(c.returned);
        chosen_file got = get_chosen_file_name({c.returned, c.filter, true}, save_as);
        EXPECT_EQ(got.name, c.name);
        EXPECT_EQ(got.ext, c.ext);
        EXPECT_EQ(got.chosen_name, c.returned);
        EXPECT_EQ(got.read_only, 1);
    }
}

TEST_F(PathsTest, NamesBesideTheDocumentBecomeBareNames) {
    EXPECT_EQ(make_relative_to_document("/Docs/A.mdr"), "/Docs/A.mdr");  // no document
    make_current("/Docs/Plan.mdr");
    EXPECT_EQ(make_relative_to_document("/Docs/A.mdr"), "A.mdr");
    EXPECT_EQ(make_relative_to_document("/docs/A.mdr"), "/docs/A.mdr");
    EXPECT_EQ(make_relative_to_document("/Docs/Sub/A.mdr"), "/Docs/Sub/A.mdr");
}

TEST_F(PathsTest, PictureNamesByExtensionIgnoringCase) {
    for (const char* yes : {"Photo.JPEG", "a.bmp", "b.Wmf", "c.ico", "d.gif", "e.jpg", "f.png", "g.PCX", "h.tif", "i.tiff"})
        EXPECT_TRUE(is_picture_name(yes)) << yes;
    for (const char* no : {"a.tif.txt", "png", "a.emf", ""}) EXPECT_FALSE(is_picture_name(no)) << no;
}

TEST_F(PathsTest, LinkedFilesAreFoundBesideTheDocumentThenAmongTheDataFiles) {
    register_path_services();
    make_current((root / "docs/Plan.mdr").string());
    const std::string beside = make_file((root / "docs/Pic.bmp").string());
    const std::string up = make_file((root / "Shared.bmp").string());
    const std::string data = make_file(program + "hint.bmp");
    EXPECT_EQ(hooks::document.resolve_linked_file("Pic.bmp"), beside);
    EXPECT_EQ(hooks::document.resolve_linked_file("../Shared.bmp"), (root / "docs/../Shared.bmp").string());
    EXPECT_EQ(hooks::document.resolve_linked_file(up), up);
    EXPECT_EQ(hooks::document.resolve_linked_file("hint.bmp"), data);
    EXPECT_EQ(hooks::document.program_folder_file("x.txt"), program + "x.txt");
    EXPECT_EQ(resolve_picture_path("nowhere.bmp"), data);
    ASSERT_EQ(boxes.size(), 1u);  // "Finding nowhere.bmp"

    EXPECT_FALSE(hooks::document.resolve_linked_file(""));
    EXPECT_EQ(boxes.back(), "Error: Filename is empty");
    EXPECT_FALSE(hooks::document.resolve_linked_file("http://host/a.gif"));
    EXPECT_EQ(boxes.size(), 2u);
}

// ---------------------------------------------------------------- Without a home

using testing_support::scoped_env;

std::string temp_folder_name(const std::filesystem::path& temp, uid_t uid) {
    return (temp / ("mindara2003-" + std::to_string(uid))).string();
}

// HOME unset once sent the data files to a shared temp folder; the account's home from the
// password database comes first, for the data and the settings alike.
TEST_F(PathsTest, WithoutHomeVariableTheAccountsHomeServes) {
    const passwd* pw = ::getpwuid(::getuid());
    if (!pw || !pw->pw_dir || pw->pw_dir[0] != '/') GTEST_SKIP() << "this account has no home";
    std::string home = pw->pw_dir;
    if (home.back() != '/') home += '/';
    scoped_env x("XDG_DATA_HOME", nullptr), c("XDG_CONFIG_HOME", nullptr), s("MDR_SETTINGS_DIR", nullptr);
    for (const char* value : {static_cast<const char*>(nullptr), "", "relative/home"}) {
        scoped_env h("HOME", value);
        EXPECT_EQ(user_data_folder(), home + ".local/share/mindara2003/") << (value ? value : "unset");
        EXPECT_EQ(settings_folder(), std::string(pw->pw_dir) + "/.config/mindara2003");
    }
    EXPECT_TRUE(boxes.empty());
}

// Anyone can make the temp folder's name first: only a real folder of this user that no
// one else may write to serves, and a missing one is made private.
TEST_F(PathsTest, TempDataFolderServesOnlyWhenPrivate) {
    struct temp_case {
        const char* what;
        void (*make)(const std::string& folder);
        bool used;
        bool needs_root;  // only root can give a folder to another user
    };
    const temp_case cases[] = {
        {"missing", nullptr, true, false},
        {"private already", [](const std::string& f) { ::mkdir(f.c_str(), 0700); }, true, false},
        {"open to all",
         [](const std::string& f) {
             ::mkdir(f.c_str(), 0777);
             ::chmod(f.c_str(), 0777);
         },
         false, false},
        {"writable by the group",
         [](const std::string& f) {
             ::mkdir(f.c_str(), 0770);
             ::chmod(f.c_str(), 0770);
         },
         false, false},
        {"a link to a private folder",
         [](const std::string& f) {
             ::mkdir((f + "-real").c_str(), 0700);
             ::symlink((f + "-real").c_str(), f.c_str());
         },
         false, false},
        {"a file", [](const std::string& f) { std::ofstream(f) << "x"; }, false, false},
        {"another user's",
         [](const std::string& f) {
             ::mkdir(f.c_str(), 0700);
             ASSERT_EQ(::chown(f.c_str(), 65534, 65534), 0);
         },
         false, true},
    };
    int n = 0;
    for (const temp_case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needs_root && ::getuid() != 0) continue;
        const std::filesystem::path temp = root / ("temp" + std::to_string(n++));
        std::filesystem::create_directories(temp);
        scoped_env t("TMPDIR", temp.c_str());
        const std::string folder = temp_folder_name(temp, ::getuid());
        if (c.make) c.make(folder);
        boxes.clear();
        const std::optional<std::string> first = temp_user_data_folder();
        EXPECT_EQ(temp_user_data_folder(), first);
        if (c.used) {
            EXPECT_EQ(first, folder + "/");
            struct stat st {};
            ASSERT_EQ(::lstat(folder.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0700u);
            EXPECT_TRUE(boxes.empty());
        } else {
            EXPECT_EQ(first, std::nullopt);
            ASSERT_EQ(boxes.size(), 1u);  // said once, however often asked
            EXPECT_NE(boxes[0].find(folder), std::string::npos) << boxes[0];
        }
    }
}

// An account with no home at all (root can become one): a planted temp folder and the
// planted home document in it are never used, and the data files come from the program
// folder alone until the folder is a private one.
TEST_F(PathsTest, AccountWithoutAnyHomeNeverUsesAPlantedFolder) {
    if (::getuid() != 0) GTEST_SKIP() << "only root can become an account without a home";
    uid_t uid = 54321;
    while (::getpwuid(uid)) ++uid;
    const std::filesystem::path temp = root / "temp";
    std::filesystem::create_directories(temp);
    ASSERT_EQ(::chmod(root.c_str(), 0755), 0);
    ASSERT_EQ(::chown(temp.c_str(), uid, uid), 0);
    const std::string planted = temp_folder_name(temp, uid);
    ASSERT_EQ(::mkdir(planted.c_str(), 0777), 0);
    ASSERT_EQ(::chmod(planted.c_str(), 0777), 0);
    make_file(planted + "/index.mdr");
    const std::string home_document = make_file(program + "index.mdr");

    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        ::unsetenv("HOME");
        ::unsetenv("XDG_DATA_HOME");
        ::setenv("TMPDIR", temp.c_str(), 1);
        if (::setgid(uid) != 0 || ::setuid(uid) != 0) ::_exit(100);
        int faults = 0;
        if (user_data_folder()) faults |= 1;
        if (user_data_file("index.mdr")) faults |= 2;
        if (program_folder_file("index.mdr", "") != home_document) faults |= 4;
        if (boxes.size() != 1) faults |= 8;
        if (::rename(planted.c_str(), (planted + "-gone").c_str()) != 0) ::_exit(101);
        if (user_data_folder() != planted + "/") faults |= 16;
        struct stat st {};
        if (::lstat(planted.c_str(), &st) != 0 || st.st_uid != uid || (st.st_mode & 0777) != 0700) faults |= 32;
        ::_exit(faults);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace mdr
