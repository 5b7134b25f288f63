// The recent-file items of the File menu show each document under its display name, a "&"
// in it doubled so it stays visible; items that stand for no document show their number only.
#include "files/history.h"

#include <chrono>
#include <filesystem>

#include "files_fixture.h"
#include "platform/gui/menus.h"
#include "platform/gui/windows.h"
#include "shell/commands/menu_tags.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"

namespace mdr {
namespace {

// Runs load_recent_files against a real frame window whose File menu has four recent-file items,
// then reads the captions back from that menu. SetUp builds the frame and enters it in main_inst_;
// the test fills the settings before loading, since the load reads them.
class RecentItems : public FilesTest {
protected:
    window_id frame = no_window;

    void SetUp() override {
        FilesTest::SetUp();
        clear_state_tables();
        // The items start as bare numbers, so a file name found in a caption later was put there
        // by the load.
        static constexpr gui::menu_row rows[] = {
            {0, 0, "&File"},
            {1, menu_tag::first_recent_file, "&1"},
            {1, menu_tag::first_recent_file + 1, "&2"},
            {1, menu_tag::first_recent_file + 2, "&3"},
            {1, menu_tag::last_recent_file, "&4"},
        };
        gui::window_spec desc;
        desc.kind = gui::window_kind::frame;
        desc.rect = {0, 0, 400, 300};
        frame = gui::create_window(desc);
        gui::set_window_menu(frame, rows);
        // load_recent_files takes no window argument; the frame is entered in this shared table
        // instead, once its menu is attached.
        main_inst_.push_back({frame});
    }
    void TearDown() override {
        // The frame goes before the tables are cleared, and its pending events are handled while
        // they still stand.
        if (gui::is_window(frame)) gui::destroy_window(frame);
        gui::process_pending_events();
        clear_state_tables();
        FilesTest::TearDown();
    }
    // Hidden items are skipped, so an index in the result is not an offset from the first tag.
    std::vector<std::string> captions() {
        std::vector<std::string> out;
        for (int tag = menu_tag::first_recent_file; tag <= menu_tag::last_recent_file; ++tag)
            if (gui::menu_item_visible(frame, tag)) out.push_back(gui::menu_item_caption(frame, tag));
        return out;
    }
};

TEST_F(RecentItems, ShowDisplayNamesAndNothingForFoldersOrEmptyNames) {
    const std::string archive = user + "url";
    regi_set_str("URLlog", archive);
    const std::string page = make_file(archive + "/host dir page.mdr");
    std::filesystem::last_write_time(page, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    const std::string plan = make_file((root / "docs").string() + "/R&D.mdr");
    // A folder with a document's extension: its name alone does not tell it from a file.
    std::filesystem::create_directories(root / "Maps.mdr");
    regi_set_str("File1", plan);
    regi_set_str("File2", (root / "Maps.mdr").string());
    regi_set_str("File3", "");
    regi_set_str("File4", page);

    load_recent_files();

    // Items without a file are hidden: a bare number opens nothing.
    const std::vector<std::string> expected = {"&1 " + (root / "docs").string() + "/R&&D.mdr", "&2 host/dir/page.mdr"};
    // File2 and File3 yield no item, so the page stored as File4 moves up to number 2.
    EXPECT_EQ(captions(), expected);
}

}  // namespace
}  // namespace mdr
