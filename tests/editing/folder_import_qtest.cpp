// A folder becomes a "Tree - Bottom" cluster of Objects that open its entries: after a Yes,
// in name order, depth first, dot names skipped, links listed but never walked, unreadable
// folders childless, odd names kept as bytes, one undo step, and a stop at the Object limit
// that says how much was left out. Refresh follows Yes or No; a plain file gets nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "document/action_codes.h"
#include "document/level_masks.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/points.h"
#include "editing/arrange/free_position.h"
#include "editing/create/create_object.h"
#include "editing/create/folder_import.h"
#include "editing/undo/undo.h"
#include "entities/object_services.h"
#include "platform/gui/message_box.h"
#include "shell/seams.h"
#include "shell/util/geometry.h"
#include "support/plain_view_fixture.h"
#include "support/private_settings_folder.h"
#include "support/temp_folder.h"

namespace mdr {
namespace {

namespace fs = std::filesystem;

constexpr std::uint16_t root = 1;

struct entry {
    std::string id;
    std::int32_t shape = 0;
    std::string contents;
    std::uint16_t parent_ref = 0;  // the Object the Link into it comes from
    bool operator==(const entry&) const = default;
};
void PrintTo(const entry& e, std::ostream* os) { *os << "{" << e.id << " " << e.shape << " " << e.contents << " <- " << e.parent_ref << "}"; }

class FolderImport : public plain_view_fixture {
protected:
    testing_support::private_settings_folder settings{"folder-import", {.settings = "settings"}};
    testing_support::temp_folder tmp{"folder-import"};

    void SetUp() override {
        plain_view_fixture::SetUp();
        clear_undo_tables();
        load_level_masks();
        register_create_object();
        gui::clear_scripted_answers();
        gui::clear_box_log();
        seams::user_output.error_box = [](const std::string&, const std::string&) {};
        set_para(para::snap_objects, 0);
        j_.push_back(testing_support::object_at(root, 1, 0, 0).with_id("Dropped"));
        update_level_range();
    }
    void TearDown() override {
        settle();  // a Refresh still waiting runs on this test's view
        gui::clear_scripted_answers();
        clear_undo_tables();
        plain_view_fixture::TearDown();
        load_level_masks();
    }
    std::string file(const std::string& name) {
        const std::string path = tmp.file(name);
        std::ofstream(path) << "x";
        return path;
    }
    std::string folder(const std::string& name) {
        const std::string path = tmp.file(name);
        fs::create_directories(path);
        return path;
    }
    void answer(int button) { gui::script_answer(gui::answer_button(button)); }
    // Runs what was posted.
    void settle() { gui::process_pending_events(); }

    // Every Object but the root, in table order (the order made), with the Object it hangs from.
    std::vector<entry> entries() const {
        std::vector<entry> out;
        for (const object_row& o : j_) {
            if (o.ref == root) continue;
            EXPECT_EQ(o.action, action_code::open_file) << o.id;
            std::uint16_t from = 0;
            for (const link_row& l : b_)
                if (l.ref2 == o.ref) from = l.ref1;
            out.push_back({o.id, o.shape, o.contents, from});
        }
        return out;
    }
    std::uint16_t ref_of(const std::string& id) const { return find_object_by_id(id) ? find_object_by_id(id)->ref : 0; }
};

TEST(ShapeForExtension, LowerCasedLastExtension) {
    const struct {
        const char* name;
        std::int32_t shape;
    } cases[] = {{"a.TXT", 204}, {"r.doc", 204}, {"Report.PDF", 204}, {"b.jpg", 906}, {"p.JpG", 906}, {"i.ico", 906},
                 {"m.emf", 906},  {"w.WMF", 906}, {"g.gif", 906},      {"bm.bmp", 906}, {"d.html", 164}, {"h.HTM", 164},
                 {"c", 225},      {"x.tar.gz", 161}, {"old.2", 161},   {"trail.", 161}, {"t.text", 161}};
    for (const auto& c : cases) EXPECT_EQ(shape_for_extension(lowercase_extension(c.name)), c.shape) << c.name;
}

TEST_F(FolderImport, YesBuildsTheTreeInNameOrderAsOneUndoStep) {
    const std::string top = folder("Top Folder");
    for (const char* f : {"Top Folder/b.jpg", "Top Folder/a.TXT", "Top Folder/c", "Top Folder/.hidden",
                          "Top Folder/x.tar.gz", "Top Folder/sub/d.html", "Top Folder/old.2/e.pdf"}) {
        fs::create_directories(fs::path(tmp.file(f)).parent_path());
        file(f);
    }
    folder("Top Folder/.git/objects");
    answer(gui::box_answer::yes);
    import_folder_tree(top, root);
    ASSERT_EQ(gui::box_log().size(), 1u);
    EXPECT_EQ(gui::box_log()[0].title, "Mindara Drag/Drop");
    EXPECT_EQ(gui::box_log()[0].text, "Creating a Bottom Tree Cluster from " + top);
    EXPECT_EQ(find_object(root)->id, "Top folder");
    const cluster_record c = get_object_cluster(root);
    EXPECT_EQ((std::vector<int>{c.code, c.a, c.b}), (std::vector<int>{15, 300, 300}));
    const std::vector<entry> made = entries();
    const std::uint16_t old2 = ref_of("old"), sub = ref_of("sub");
    EXPECT_EQ(made, (std::vector<entry>{{"a", 204, top + "/a.TXT", root},
                                         {"b", 906, top + "/b.jpg", root},
                                         {"c", 225, top + "/c", root},
                                         {"old", 161, top + "/old.2", root},
                                         {"e", 204, top + "/old.2/e.pdf", old2},
                                         {"sub", 225, top + "/sub", root},
                                         {"d", 164, top + "/sub/d.html", sub},
                                         {"x.tar", 161, top + "/x.tar.gz", root}}));
    EXPECT_FALSE(is_change_open());
    settle();
    // One Undo takes the whole tree out and gives the root its name back.
    EXPECT_EQ(undoq_.size(), 1u);
    edit_command(edit_code::undo);
    EXPECT_EQ(j_.size(), 1u);
    EXPECT_TRUE(b_.empty());
    EXPECT_EQ(find_object(root)->id, "Dropped");
    EXPECT_EQ(get_object_cluster(root).code, 0);
}

TEST_F(FolderImport, NoStillRefreshesAndAPlainFileIsNotAsked) {
    const std::string top = folder("top");
    file("top/a.txt");
    answer(gui::box_answer::no);
    import_folder_tree(top, root);
    settle();
    EXPECT_EQ(j_.size(), 1u);
    EXPECT_EQ(find_object(root)->id, "Dropped");
    EXPECT_TRUE(bin_.empty());

    gui::clear_box_log();
    import_folder_tree(file("plain.txt"), root);
    import_folder_tree(tmp.file("missing"), root);
    settle();
    EXPECT_TRUE(gui::box_log().empty());
}

TEST_F(FolderImport, EmptyFolderOnlyNamesTheRoot) {
    const std::string top = folder("empty.d");
    answer(gui::box_answer::yes);
    import_folder_tree(top + "/", root);
    EXPECT_EQ(j_.size(), 1u);
    EXPECT_EQ(find_object(root)->id, "empty");
    EXPECT_EQ(get_object_cluster(root).code, 15);
}

// What a file system can hold that a walk must not trip on: a link back up, a folder it
// may not read, and names that a shell would take apart.
TEST_F(FolderImport, LoopsUnreadableFoldersAndOddNames) {
    const std::string top = folder("top");
    fs::create_directory_symlink("..", top + "/loop");
    fs::create_directory_symlink(top, top + "/self");
    const std::vector<std::string> odd = {"-rf", "a b", "q\"uote'", "new\nline", "semi;colon", "\xFF\xFEraw"};
    for (const std::string& name : odd) file("top/" + name);
    const std::string closed = folder("top/closed");
    file("top/closed/secret.txt");
    ::chmod(closed.c_str(), 0);
    answer(gui::box_answer::yes);
    import_folder_tree(top, root);
    ::chmod(closed.c_str(), 0755);
    // Each link and each odd name is one entry; nothing is walked twice.
    for (const std::string& name : odd) {
        const object_row* o = nullptr;
        for (const object_row& r : j_)
            if (r.contents == top + "/" + name) o = &r;
        ASSERT_TRUE(o) << name;
        EXPECT_EQ(o->action, action_code::open_file);
    }
    const std::uint16_t loop = ref_of("loop"), self = ref_of("self"), closed_ref = ref_of("closed");
    ASSERT_TRUE(loop && self && closed_ref);
    EXPECT_FALSE(b_.find_first(by_from, loop) != link_table::npos);
    EXPECT_FALSE(b_.find_first(by_from, self) != link_table::npos);
    if (::geteuid() != 0) {
        EXPECT_EQ(j_.size(), 1u + odd.size() + 3u);
        EXPECT_FALSE(b_.find_first(by_from, closed_ref) != link_table::npos);
    }
}

TEST_F(FolderImport, StopsAtTheObjectLimitAndSaysHowManyWereLeftOut) {
    const std::string top = folder("top");
    for (const char* f : {"top/a", "top/b", "top/c", "top/d"}) file(f);
    // Room for two more Objects.
    for (std::uint32_t r = 2; r <= 65533; ++r) j_.push_back(testing_support::object_at(static_cast<std::uint16_t>(r), 1, 0, 0));
    answer(gui::box_answer::yes);
    import_folder_tree(top, root);
    EXPECT_EQ(j_.size(), 65535u);
    ASSERT_EQ(gui::box_log().size(), 2u);
    EXPECT_NE(gui::box_log()[1].text.find("2 entries"), std::string::npos) << gui::box_log()[1].text;
    EXPECT_EQ(gui::box_log()[1].icon, gui::box_icon::information);

    // The walk itself, with a small room: the entries after it are counted, not made.
    j_.clear();
    j_.push_back(testing_support::object_at(root, 1, 0, 0));
    const folder_import_count count = import_folder_entries(top, root, 3);
    EXPECT_EQ(count.made, 3u);
    EXPECT_EQ(count.left_out, 1u);
}

TEST_F(FolderImport, StartFolderBuildsBelowANewObjectAndSetsTheBackgroundOnYes) {
    const std::string top = folder("start");
    file("start/a.txt");
    j_.clear();
    const std::int32_t background = get_para(para::background_colour);
    ASSERT_NE(background, 15);
    answer(gui::box_answer::no);
    EXPECT_TRUE(import_start_folder(top));
    settle();
    ASSERT_EQ(j_.size(), 1u);
    EXPECT_EQ(j_[j_.first()].id, "start");
    EXPECT_EQ(j_[j_.first()].contents, top);
    EXPECT_EQ(get_para(para::background_colour), background);

    // Object 1 there: the tree hangs from it.
    j_.clear();
    j_.push_back(testing_support::object_at(root, 1, 0, 0).with_id("One"));
    answer(gui::box_answer::yes);
    EXPECT_TRUE(import_start_folder(top));
    EXPECT_EQ(find_object(root)->id, "start");
    EXPECT_EQ(entries(), (std::vector<entry>{{"a", 204, top + "/a.txt", root}}));
    EXPECT_EQ(get_para(para::background_colour), 15);

    gui::clear_box_log();
    EXPECT_TRUE(import_start_folder(""));
    EXPECT_TRUE(gui::box_log().empty());
}

TEST_F(FolderImport, ALockedLevelBuildsNothing) {
    const std::string top = folder("top");
    file("top/a.txt");
    set_para(para::locked_levels, 1 << 1);
    load_level_masks();
    answer(gui::box_answer::yes);
    import_folder_tree(top, root);
    settle();
    EXPECT_EQ(j_.size(), 1u);
    EXPECT_EQ(find_object(root)->id, "Dropped");
}

// Each entry takes the first free place on the diagonal from the origin, given the Objects
// before it and those made before it, up to where the range ends: the places are checked
// against that search run afresh for every entry, with Objects already in the way, with
// and without the grid.
TEST_F(FolderImport, EntriesTakeTheFirstFreePlaceFromTheOriginOneAfterAnother) {
    const std::string top = folder("many");
    for (int i = 0; i < 400; ++i) file("many/f" + std::to_string(1000 + i));
    for (int grid : {0, 20}) {
        j_.clear();
        b_.clear();
        set_para(para::snap_objects, grid);
        j_.push_back(testing_support::object_at(root, 1, 0, 0));
        // In the way: a run of places, a hole, a lone place further on.
        std::uint16_t ref = 2000;
        for (int k : {1, 2, 3, 5, 9}) j_.push_back(testing_support::object_at(ref++, 1, 30 * k, -30 * k));
        free_place_set taken;
        for (const object_row& o : j_) taken.insert(free_place_key(o.x, o.y));
        const std::size_t before = j_.size();
        EXPECT_EQ(import_folder_entries(top, root, 1000).made, 400u);
        std::size_t n = 0;
        for (const object_row& o : j_) {
            if (n++ < before) continue;
            const free_point p = find_free_place(taken, 0, 0, 30);
            const rect snapped = snap_rect_to_grid(grid, {p.x, p.y, p.x, p.y});
            ASSERT_EQ((free_point{o.x, o.y}), (free_point{snapped.left, snapped.top})) << "grid " << grid << ", " << o.id;
            taken.insert(free_place_key(snapped.left, snapped.top));
        }
    }
}

}  // namespace
}  // namespace mdr
