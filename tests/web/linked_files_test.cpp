// A name written in a document finds its file: beside the document before the data files,
// under the document's own address in the web archive, and asking the web for the rest.
// Names keep their case and split only at "/"; "../" names and archive names never reach
// outside the folders they belong to, and the process's current folder plays no part.
#include "files/linked_files.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "document/entities.h"
#include "document/open_document.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "files/files_fixture.h"
#include "files/paths.h"
#include "shell/settings/settings.h"
#include "web/web_requests.h"
#include "web/web_subsystem.h"

namespace mdr {
namespace {

namespace fs = std::filesystem;

class LinkedFiles : public FilesTest {
protected:
    std::string docs;     // the local document's folder, ending in "/"
    std::string archive;  // the web archive folder, ending in "/"

    void SetUp() override {
        FilesTest::SetUp();
        register_web();
        clear_document_tables();
        docs = (root / "docs").string() + "/";
        archive = (root / "archive").string() + "/";
        fs::create_directories(docs);
        fs::create_directories(archive);
        regi_set_str("URLlog", (root / "archive").string());
        clear_web_requests();
        make_current(docs + "Plan.mdr");
    }
    void TearDown() override {
        clear_web_requests();
        clear_document_tables();
        FilesTest::TearDown();
    }
    // An archived document, fresh (just downloaded) or written an hour ago.
    void open_archived(const std::string& file, bool fresh) {
        const std::string path = make_file(archive + file);
        if (!fresh) fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1));
        make_current(path);
    }
    // The addresses asked of the web, oldest first; each for mode: a linked file is only kept,
    // a document the user opens is opened.
    static std::vector<std::string> fetched(int mode = fetch_mode::linked_file) {
        std::vector<std::string> out;
        for (const track_request_row& r : track_request_) {
            EXPECT_EQ(r.extra, "");
            EXPECT_EQ(r.flag, 1);
            EXPECT_EQ(r.mode, mode);
            out.insert(out.begin(), r.url);
        }
        return out;
    }
};

TEST_F(LinkedFiles, LocalDocumentsLookBesideThemselvesThenInTheDataFiles) {
    const std::string beside = make_file(docs + "Pics/A.bmp");
    make_file(program + "Pics/A.bmp");
    const std::string data_only = make_file(program + "hint.bmp");
    const std::string absolute = make_file((root / "elsewhere/B.bmp").string());
    const std::string flat = make_file(docs + "img a.gif");  // the archive-style name
    struct lookup {
        const char* name;
        std::optional<std::string> mode1;
        std::optional<std::string> mode2;
    };
    const lookup cases[] = {
        {"Pics/A.bmp", beside, beside},  // beside the document wins over the program folder
        {"hint.bmp", data_only, data_only},
        {absolute.c_str(), absolute, absolute},
        {"pics/a.bmp", std::nullopt, std::nullopt},   // case kept: no such file
        {"Pics\\A.bmp", std::nullopt, std::nullopt},  // "\" is no separator
        {"C:\\Pics\\A.bmp", std::nullopt, std::nullopt},
        {"img/a.gif", std::nullopt, flat},  // mode 2 adds the archive-style candidate
    };
    for (int search_first : {0, 1}) {
        set_para(para::search_folder_first, search_first);
        clear_file_state();
        make_current(docs + "Plan.mdr");
        for (const lookup& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " in mode " + std::to_string(search_first + 1));
            EXPECT_EQ(resolve_linked_file(c.name), search_first ? c.mode2 : c.mode1);
        }
    }
    EXPECT_TRUE(fetched().empty());
}

TEST_F(LinkedFiles, MissingNamesAreToldOnceAndNewDocumentNamesStandAsTheyAre) {
    EXPECT_FALSE(resolve_linked_file("gone.bmp"));
    EXPECT_FALSE(resolve_linked_file("gone.bmp"));
    EXPECT_EQ(boxes, std::vector<std::string>{"Error: Finding gone.bmp ErrNo=102"});
    boxes.clear();
    EXPECT_FALSE(resolve_linked_file(""));
    EXPECT_EQ(boxes, std::vector<std::string>{"Error: Filename is empty"});

    const std::string name = (root / "new/untitled.mdr").string();
    EXPECT_EQ(resolve_linked_file(name), name);  // a new document's name, not looked for
}

TEST_F(LinkedFiles, DotDotNamesAreReadAgainstTheDocumentsFolderNeverTheCurrentOne) {
    const std::string shared = make_file((root / "Shared.bmp").string());
    EXPECT_EQ(resolve_linked_file("../Shared.bmp"), docs + "../Shared.bmp");
    EXPECT_EQ(fs::canonical(*resolve_linked_file("../Shared.bmp")), fs::canonical(shared));

    // The process's current folder holds the file one level up; the document's does not.
    make_file((root / "cwd/Other.bmp").string());
    fs::create_directories(root / "cwd/sub");
    const fs::path before = fs::current_path();
    fs::current_path(root / "cwd/sub");
    const std::optional<std::string> found = resolve_linked_file("../Other.bmp");
    fs::current_path(before);
    EXPECT_FALSE(found);
    EXPECT_EQ(boxes, std::vector<std::string>{"Error: Finding ../Other.bmp ErrNo=102"});

    currentmdr_.clear();  // no document: nothing to read it against
    EXPECT_FALSE(resolve_linked_file("../Shared.bmp"));
}

// A document opened by a name without a folder is the one beside the open document.
// Regression: nothing registered the name resolution, so such a name was read against the
// process's current folder.
TEST_F(LinkedFiles, ADocumentNamedWithoutAFolderOpensFromTheOpenDocumentsFolder) {
    register_path_services();
    auto document = [](const char* id) { return "j_(1,\"" + std::string(id) + "\",1,0,0,0,0,161,15,8193,0,0,\"\")\np_(350,20310)\n"; };
    make_file(docs + "Next.mdr", document("Next"));
    make_file((root / "Up.mdr").string(), document("Up"));
    make_file((root / "cwd/Next.mdr").string(), document("Wrong"));
    const fs::path before = fs::current_path();
    fs::current_path(root / "cwd");
    const bool next = open_document("Next.mdr");
    const std::optional<std::string> next_id = get_object_id(1);
    const bool up = open_document("../Up.mdr");
    const std::optional<std::string> up_id = get_object_id(1);
    const bool gone = open_document("Gone.mdr");
    fs::current_path(before);
    EXPECT_TRUE(next);
    EXPECT_EQ(next_id, "Next");
    EXPECT_TRUE(up);
    EXPECT_EQ(up_id, "Up");
    EXPECT_FALSE(gone);  // told, and the open document stays
    EXPECT_EQ(get_object_id(1), "Up");
    EXPECT_EQ(boxes, std::vector<std::string>{"Error: Finding Gone.mdr ErrNo=102"});
}

TEST_F(LinkedFiles, WebAddressesGoToTheWebWithoutAMessage) {
    EXPECT_FALSE(resolve_linked_file("http://host/docs/a.gif"));
    EXPECT_FALSE(resolve_linked_file("HTTP://host/b.gif"));
    EXPECT_EQ(fetched(), (std::vector<std::string>{"host/docs/a.gif", "host/b.gif"}));
    EXPECT_TRUE(boxes.empty());
    // An address that would climb out of the archive is not asked for.
    clear_web_requests();
    EXPECT_FALSE(resolve_linked_file("http://host/../../etc/passwd"));
    EXPECT_TRUE(fetched().empty());
    // A document the user opens is asked for to be opened.
    EXPECT_FALSE(resolve_document_name("http://host/docs/c.mdr"));
    EXPECT_EQ(fetched(fetch_mode::workflow), (std::vector<std::string>{"host/docs/c.mdr"}));
}

TEST_F(LinkedFiles, AFreshDownloadLooksUnderItsOwnAddressThenAsksTheWeb) {
    open_archived("host docs page.mdr", true);
    const std::string stored = make_file(archive + "host docs img a.gif");
    const std::string other = make_file(archive + "other.mdr");
    const std::string by_address = make_file(archive + "host2 x y.gif");

    EXPECT_EQ(resolve_linked_file("img/a.gif"), stored);
    EXPECT_EQ(resolve_linked_file("sub/other.mdr"), other);  // documents by their file part
    EXPECT_EQ(resolve_linked_file("http://host2/x/y.gif"), by_address);
    EXPECT_TRUE(fetched().empty());

    EXPECT_FALSE(resolve_linked_file("img/missing.gif"));
    EXPECT_FALSE(resolve_linked_file("http://host3/z.gif"));
    EXPECT_FALSE(resolve_linked_file("img/../../../etc/passwd"));  // neither looked for nor asked
    EXPECT_FALSE(resolve_linked_file("img\\b.gif"));
    EXPECT_EQ(fetched(), (std::vector<std::string>{"host/docs/img/missing.gif", "host3/z.gif"}));
    EXPECT_TRUE(boxes.empty());  // a fresh download says nothing
}

TEST_F(LinkedFiles, AnOlderArchivedDocumentSearchesInMode2) {
    open_archived("host docs page.mdr", false);
    const std::string stored = make_file(archive + "host docs img a.gif");
    EXPECT_EQ(resolve_linked_file("img/a.gif"), stored);
    EXPECT_FALSE(resolve_linked_file("img/missing.gif"));
    EXPECT_EQ(boxes, std::vector<std::string>{"Error: Finding img/missing.gif ErrNo=102"});
    EXPECT_TRUE(fetched().empty());
    // A picture's address fetched before is taken from the archive, not fetched at every paint;
    // a document the user opens by its address is fetched anew.
    const std::string picture = make_file(archive + "host2 x y.gif");
    EXPECT_EQ(resolve_linked_file("http://host2/x/y.gif"), picture);
    EXPECT_TRUE(fetched().empty());
    make_file(archive + "host2 x d.mdr");
    EXPECT_FALSE(resolve_document_name("http://host2/x/d.mdr"));
    EXPECT_EQ(fetched(fetch_mode::workflow), (std::vector<std::string>{"host2/x/d.mdr"}));
}

TEST_F(LinkedFiles, ArchiveNamesAreOneFileNameInsideTheArchive) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"host/docs/a.gif", "host docs a.gif"},
        {"host/v1.2/a.gif", "host v1.2 a.gif"},
        {"host/../a.gif", std::nullopt},
        {"host/./a.gif", std::nullopt},
        {"..", std::nullopt},
        {"host\\..\\a.gif", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [address, name] : cases) EXPECT_EQ(archive_file_name(address), name) << address;

    const encoded_path page = document_encoded_path("host docs page.mdr");
    EXPECT_EQ(page.blanks, "host docs ");
    EXPECT_EQ(page.slashes, "host/docs/");
    EXPECT_EQ(document_encoded_path("page.mdr").slashes, "");
}

}  // namespace
}  // namespace mdr
