// The Picture Browser's lists without a dialog: which masks it selects, which files it lists
// (every picture kind whatever the case of its extension, nothing else), how the Directory
// list follows a path that has partly gone, that a folder linking back to itself is listed
// and never walked into, that a huge folder is cut, and how thumbnails are fitted into cells.
#include "render/picture_browser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "render/picture_preview.h"
#include "support/temp_folder.h"

namespace mdr {
namespace {

namespace fs = std::filesystem;
using strings = std::vector<std::string>;

void touch(const std::string& path) { std::ofstream(path) << "x"; }

TEST(PictureBrowserLists, MaskPositionFollowsTheExtensionElseTheDefaultFile) {
    // Until a picture is chosen the default file is "hint.bmp".
    ASSERT_EQ(get_default_picture_file(), "hint.bmp");
    struct row {
        const char* ext;
        int position;
    };
    const row rows[] = {
        {".*", 0}, {".bmp", 1}, {".GIF", 2}, {".jpeg", 5}, {".tiff", 10}, {".emf", 12},
        {"", 1},       // the default file's kind
        {".txt", 1},   // unknown: the default file's kind again
    };
    for (const row& r : rows) EXPECT_EQ(mask_position(r.ext), r.position) << r.ext;
    const strings masks = extension_masks();
    ASSERT_EQ(masks.size(), 13u);
    EXPECT_EQ(masks[0], "*.*");
    EXPECT_EQ(masks[4], "*.jpe");
    EXPECT_EQ(masks[12], "*.emf");
}

TEST(PictureBrowserLists, FilesOfEveryPictureKindAreListedWithTheirOwnCase) {
    testing_support::temp_folder dir("pb-files");
    for (const char* name : {"b.png", "A.JPG", "c.Tiff", "d.emf", "e.wmf", "f.ico", "g.pcx", "h.jpe", "notes.txt",
                             "png", "i.gif.bak", "k.bmp"})
        touch(dir.file(name));
    fs::create_directory(dir.file("folder.png"));
    fs::create_symlink(dir.file("b.png"), dir.file("link.png"));
    fs::create_symlink(dir.file("missing.png"), dir.file("dangling.png"));

    struct row {
        const char* mask;
        strings names;
    };
    const row rows[] = {
        {"*.*", {"A.JPG", "b.png", "c.Tiff", "d.emf", "e.wmf", "f.ico", "g.pcx", "h.jpe", "k.bmp", "link.png"}},
        {"*.png", {"b.png", "link.png"}},
        {"*.JPG", {"A.JPG"}},
        {"*.tif", {}},  // *.tif is not *.tiff
        {"*.tiff", {"c.Tiff"}},
    };
    for (const row& r : rows) {
        const file_listing got = list_browser_files(dir.path(), r.mask);
        EXPECT_EQ(got.names, r.names) << r.mask;
        EXPECT_FALSE(got.cut);
    }
    EXPECT_TRUE(list_browser_files(dir.file("no-such-folder"), "*.*").names.empty());
}

TEST(PictureBrowserLists, AHugeFolderIsCutAndSaysSo) {
    testing_support::temp_folder dir("pb-huge");
    for (int k = 0; k <= max_listed_entries; ++k) touch(dir.file("p" + std::to_string(k) + ".png"));
    const file_listing got = list_browser_files(dir.path(), "*.*");
    EXPECT_EQ(got.names.size(), static_cast<std::size_t>(max_listed_entries));
    EXPECT_TRUE(got.cut);
}

TEST(PictureBrowserLists, TheDirectoryListShowsThePathThenTheSubfolders) {
    testing_support::temp_folder dir("pb-dirs");
    fs::create_directories(dir.file("top/Beta"));
    fs::create_directories(dir.file("top/alpha"));
    touch(dir.file("top/file.png"));
    // A link back to the folder is one more subfolder, listed but never walked into.
    fs::create_directory_symlink(dir.file("top"), dir.file("top/loop"));

    const fs::path top = fs::path(dir.file("top"));
    strings path_items{"/"};
    for (const fs::path& part : top.relative_path()) path_items.push_back(part.string());
    const int cur = static_cast<int>(path_items.size()) - 1;

    const folder_lists lists = build_folder_lists(top.string());
    strings expected = path_items;
    for (const char* s : {"alpha", "Beta", "loop"}) expected.push_back(s);
    EXPECT_EQ(lists.items, expected);
    EXPECT_EQ(lists.cur_pos, cur);
    EXPECT_FALSE(lists.cut);

    // A folder of the path gives the path cut after it; a subfolder goes one step down.
    EXPECT_EQ(pick_folder(lists, 0), "/");
    EXPECT_EQ(pick_folder(lists, cur), top.string());
    EXPECT_EQ(pick_folder(lists, cur - 1), top.parent_path().string());
    EXPECT_EQ(pick_folder(lists, cur + 3), top.string() + "/loop");

    // Going through the loop still lists the same folders: nothing recurses.
    const folder_lists looped = build_folder_lists(top.string() + "/loop/loop");
    EXPECT_EQ(looped.cur_pos, cur + 2);
    EXPECT_EQ(looped.items.size(), expected.size() + 2);

    // The last folder has gone: the list ends at its parent with the parent's subfolders, and
    // a subfolder picked there lies below the parent, not below the folder that is gone.
    const folder_lists gone = build_folder_lists(top.string() + "/gone");
    EXPECT_EQ(gone.items, expected);
    EXPECT_EQ(gone.cur_pos, cur);
    EXPECT_EQ(pick_folder(gone, cur + 1), top.string() + "/alpha");
}

TEST(PicturePreview, PicturesAreFittedIntoTheirCell) {
    struct row {
        gui::screen_rect picture;
        int cell_size;
        int cell;
        gui::screen_rect fitted;
    };
    const row rows[] = {
        {{0, 0, 100, 50}, 52, 0, {0, 13, 52, 39}},     // 52 x 26, centred vertically
        {{0, 0, 100, 50}, 52, 2, {104, 13, 156, 39}},  // the same in the third cell
        {{0, 0, 10, 10}, 52, 0, {0, 0, 52, 52}},       // small pictures grow
        {{0, 0, 30, 90}, 60, 1, {80, 0, 100, 60}},      // tall ones are centred across
        {{5, 5, 25, 15}, 40, 0, {0, 10, 40, 30}},      // a rectangle away from the origin
    };
    for (const row& r : rows) {
        const std::optional<gui::screen_rect> got = fit_preview_rect(r.picture, r.cell_size, r.cell);
        ASSERT_TRUE(got);
        EXPECT_EQ(*got, r.fitted) << r.picture.right << " x " << r.picture.bottom << " in cell " << r.cell;
    }
    EXPECT_FALSE(fit_preview_rect({0, 0, 0, 0}, 52, 0));
    EXPECT_FALSE(fit_preview_rect({10, 10, 5, 5}, 52, 0));
}

}  // namespace
}  // namespace mdr
