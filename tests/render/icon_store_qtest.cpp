// The icon store: the standard icons' categories and pictures, where a user icon's picture
// comes from (per-user folder, program folder, document folder, then icon 201), renewal when
// a file changes, the scan of user icons, the next free number, and creating and deleting
// user icons in the per-user folder only.
#include "render/icon_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "files/file_state.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/message_box.h"
#include "platform/pictkit/bmp.h"
#include "platform/pictkit/pictkit.h"
#include "render/current_icon.h"
#include "shell/hooks.h"
#include "shell/seams.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

namespace mdr {
namespace {

namespace fs = std::filesystem;

// Fills a w by h picture with one colour. The cast widens the product before it is formed, so w *
// h is not computed in int. Giving each picture its own size or colour lets a test tell by ==
// which file was read.
pictkit::picture solid(int w, int h, std::uint32_t argb) {
    pictkit::picture p;
    p.width = w;
    p.height = h;
    p.pixels.assign(static_cast<std::size_t>(w) * h, argb);
    return p;
}

// Binary mode keeps the bytes as given, and an existing file is replaced. The folder must exist
// already, because a failed open is not reported here. The stream closes on return, so the file is
// complete for the next read.
void write_file(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void write_icon(const std::string& path, const pictkit::picture& p) { write_file(path, pictkit::write_bmp(p)); }

// The standard rows in listing order, as the browser reads them.
std::vector<icon_row> standard_rows() {
    // User rows go first, so that icon_ holds the standard icons alone. The result of the lookup
    // of 201 is dropped: the call is made only for its effect, before icon_ is read.
    forget_user_icons();
    (void)standard_icon(201);
    // The rows are copied out, so later changes to icon_ do not reach the caller's list.
    std::vector<icon_row> rows;
    for (const icon_row& r : icon_) rows.push_back(r);
    return rows;
}

TEST(IconTable, CategoriesGiveTheListingsTheBrowserShows) {
    const std::vector<icon_row> rows = standard_rows();
    // Must stop the test on failure, since the checks below index rows and call back() on it.
    ASSERT_EQ(rows.size(), standard_icon_count);
    // The listing order is not numeric: 212 and 216 come before 214, and 205 follows 225.
    const std::vector<std::int32_t> head{201, 202, 203, 204, 212, 216, 214, 223, 225, 205};
    for (std::size_t k = 0; k < head.size(); ++k) EXPECT_EQ(rows[k].n, head[k]) << k;
    EXPECT_EQ(rows.back().n, 931);

    // A row counts when it carries every bit of the mask, so adding a bit can only narrow the
    // list: information gives 92, information with chart 28. Mask 0 asks for nothing and therefore
    // lists all 136 rows.
    struct filter_case {
        int mask;
        int listed;
    } const cases[] = {
        {0, 136},
        {icon_category::information, 92},
        {icon_category::information | icon_category::chart, 28},
        {icon_category::chart | icon_category::arrows, 0},
        {icon_category::smart_icons, 9},  // 203, 205, 224, 229, 929, 932, 313, 314, 225
        {icon_category::user_defined, 0},
    };
    for (const filter_case& c : cases) {
        int listed = 0;
        for (const icon_row& r : rows)
            if ((r.categories & c.mask) == c.mask) ++listed;
        EXPECT_EQ(listed, c.listed) << "mask " << c.mask;
    }

    // A set drops duplicates, so a size equal to the row count proves that no number and no
    // resource is used twice.
    std::set<std::int32_t> numbers, resources;
    for (const icon_row& r : rows) {
        numbers.insert(r.n);
        resources.insert(r.resource);
    }
    EXPECT_EQ(numbers.size(), standard_icon_count);
    EXPECT_EQ(resources.size(), standard_icon_count);
    EXPECT_EQ(standard_icon(201)->resource, fallback_icon_resource);
    EXPECT_EQ(standard_icon(273)->resource, placeholder_icon_resource);
    // 231 lies between the first and last standard numbers, 201 and 931, yet has no row: the range
    // has gaps.
    EXPECT_FALSE(standard_icon(231));
    EXPECT_FALSE(standard_icon(1001));
}

TEST(IconTable, EveryStandardIconHasADistinctPictureOfItsSize) {
    // Holds the pixels of each picture met so far; insert reports false in second when an equal
    // pixel list is already there.
    std::set<std::vector<std::uint32_t>> seen;
    for (const icon_row& r : standard_rows()) {
        const shared_picture p = load_icon_picture(r.n);
        ASSERT_TRUE(p);
        const int side = r.n == 276 ? 32 : 28;
        EXPECT_EQ(p->width, side) << r.n;
        EXPECT_EQ(p->height, side) << r.n;
        EXPECT_TRUE(seen.insert(p->pixels).second) << r.n << " repeats another icon's picture";
        // Decoded once: the same picture is handed out again.
        EXPECT_EQ(load_icon_picture(r.n), p);
    }
    // Compares the pictures by value: the way by resource and the way by icon number must end at
    // the same pixels.
    EXPECT_EQ(*icon_resource_picture(placeholder_icon_resource), *load_icon_picture(273));
    EXPECT_EQ(*icon_resource_picture(fallback_icon_resource), *load_icon_picture(201));
}

// A per-user folder, a program folder (holding the real standard icons) and a document
// folder of the test's own.
class IconFolders : public testing::Test {
protected:
    // Must stay the first member: the paths and environment values below are built from it, and
    // members are destroyed in reverse order, so the folder outlives them.
    testing_support::temp_folder root{"icons"};
    // Only the path is formed here. The folder does not exist until user_file or the store makes
    // it, so tests also start from a missing per-user folder.
    std::string user = root.path() + "/xdg/mindara2003/";
    std::string program = root.path() + "/prog/";
    std::string doc = root.path() + "/doc/";
    testing_support::scoped_env xdg{"XDG_DATA_HOME", (root.path() + "/xdg").c_str()};
    testing_support::scoped_env data{"MDR_DATA_DIR", program.c_str()};
    std::vector<std::string> errors, infos;

    void SetUp() override {
        fs::create_directories(program);
        fs::create_directories(doc);
        // The target is made absolute because a relative one would be resolved from the folder
        // that holds the link, not from the working directory.
        fs::create_symlink(fs::absolute(MDR_FIXTURES "/../../data/icons"), program + "icons");
        currentmdr_.clear();
        // Makes doc the document folder through the path's folder part; test.mdr itself is never
        // written.
        currentmdr_.push_back({1, doc + "test.mdr"});
        // Messages are recorded as "title: text" instead of being shown, and the tests compare
        // that joined form.
        seams::user_output.error_box = [this](const std::string& text, const std::string& title) {
            errors.push_back(title + ": " + text);
        };
        seams::user_output.information_box = [this](const std::string& text, const std::string& title) {
            infos.push_back(title + ": " + text);
        };
        // Scripted answers, pictures, user rows and the current icon are global and outlast a
        // test, while the folders are new each time, so all are reset before the body runs.
        gui::clear_scripted_answers();
        clear_icon_pictures();
        forget_user_icons();
        set_current_icon(first_icon_number);
    }
    void TearDown() override {
        currentmdr_.clear();
        forget_user_icons();
        clear_icon_pictures();
        hooks::shell = {};
        set_current_icon(first_icon_number);
    }
    // Creates the folder on first use and overwrites an earlier file of the same number, which is
    // how a test changes an icon.
    void user_file(std::int32_t n, const pictkit::picture& p) {
        fs::create_directories(user);
        write_icon(user + user_icon_name(n), p);
    }
};

TEST_F(IconFolders, PictureComesFromTheUserFolderFirstThenProgramThenDocumentThenIcon201) {
    // Three sizes as well as three colours, so a picture taken from the wrong folder cannot
    // compare equal.
    const auto red = solid(20, 20, 0xFFFF0000u), green = solid(21, 21, 0xFF00FF00u), blue = solid(22, 22, 0xFF0000FFu);
    user_file(1001, red);
    write_icon(program + "icon1001.bmp", green);
    write_icon(program + "icon1129.bmp", green);  // drawn although the browser never lists it
    write_icon(doc + "icon1002.bmp", blue);
    write_icon(doc + "icon231.bmp", blue);  // a number below 1000 that is no standard icon
    // Starts like a bitmap but ends after five bytes. The store must pass over it and go on to the
    // document folder's 1003, not stop at the first file found.
    write_file(user + "icon1003.bmp", {'B', 'M', 1, 2, 3});  // damaged
    write_icon(doc + "icon1003.bmp", blue);

    // 1004 and 232 have no file in any folder, one above and one below 1000, and both end at icon
    // 201.
    struct load_case {
        std::int32_t n;
        pictkit::picture expected;
    } const cases[] = {
        {1001, red}, {1129, green}, {1002, blue}, {231, blue}, {1003, blue}, {1004, *load_icon_picture(201)},
        {232, *load_icon_picture(201)},
    };
    for (const load_case& c : cases) {
        const shared_picture p = load_icon_picture(c.n);
        ASSERT_TRUE(p) << c.n;
        EXPECT_EQ(*p, c.expected) << c.n;
    }
}

TEST_F(IconFolders, AChangedUserFileIsReadAgain) {
    user_file(1001, solid(20, 20, 0xFFFF0000u));
    const shared_picture first = load_icon_picture(1001);
    EXPECT_EQ(load_icon_picture(1001), first);  // unchanged: not decoded again
    // The new picture differs in size too, so the file's length changes along with its content.
    user_file(1001, solid(24, 24, 0xFF00FF00u));
    EXPECT_EQ(*load_icon_picture(1001), solid(24, 24, 0xFF00FF00u));
    // With the file gone the store must not keep serving the picture it decoded earlier; the
    // number falls back to 201.
    fs::remove(user + "icon1001.bmp");
    EXPECT_EQ(*load_icon_picture(1001), *load_icon_picture(201));
}

TEST_F(IconFolders, ScanListsUserIconsOfBothFoldersWithinTheListedNumbers) {
    const auto p = solid(4, 4, 0xFF123456u);
    user_file(1001, p);
    // The name matches whatever its case, and the row keeps the spelling found on disk, as the
    // expected list shows.
    write_icon(user + "ICON1002.BMP", p);
    write_icon(program + "icon1001.bmp", p);  // the per-user file of 1001 wins
    write_icon(program + "icon1128.bmp", p);
    // Each name fails for its own reason: 1000 and 1129 lie just outside 1001 to 1128, then come a
    // missing number, a further extension and a sign before the digits.
    for (const char* other : {"icon1000.bmp", "icon1129.bmp", "iconx.bmp", "icon1005.bmp.txt", "icon+1006.bmp"})
        write_icon(program + other, p);
    fs::create_directories(program + "icon1007.bmp");  // a folder is no icon

    scan_user_icons();
    std::vector<std::pair<std::int32_t, std::string>> found;
    for (const user_bmp_row& r : user_bmp_) found.emplace_back(r.n, r.file_name);
    const std::vector<std::pair<std::int32_t, std::string>> expected{
        {1001, user + "icon1001.bmp"}, {1002, user + "ICON1002.BMP"}, {1128, program + "icon1128.bmp"}};
    // Sorted because the order in which a folder yields its entries is not fixed.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, expected);
    // The table grows by one row for each number from 1001 to 1128, not by the three files found.
    EXPECT_EQ(icon_.size(), standard_icon_count + 128);

    // Below 1000 a number counts as available even without a standard row, such as 231. From 1001
    // to 1128 it needs a file, so 1003 fails and 1128 passes.
    struct available_case {
        std::int32_t n;
        bool available;
    } const cases[] = {{201, true}, {231, true}, {999, true}, {1000, false}, {1001, true},
                       {1003, false}, {1128, true}, {1129, false}};
    for (const available_case& c : cases) EXPECT_EQ(is_available_icon(c.n), c.available) << c.n;

    forget_user_icons();
    EXPECT_TRUE(user_bmp_.empty());
    EXPECT_EQ(icon_.size(), standard_icon_count);
}

TEST_F(IconFolders, NextFreeNumberSkipsFilesOfEitherFolder) {
    const auto p = solid(2, 2, 0xFF000000u);
    EXPECT_EQ(next_free_user_icon(1001), 1001);
    // Only 1002 is taken, so a search from 1001 still stops at once. After 1001 is written too,
    // the search passes one file in each folder and gives 1003.
    write_icon(program + "icon1002.bmp", p);
    EXPECT_EQ(next_free_user_icon(1001), 1001);
    user_file(1001, p);
    EXPECT_EQ(next_free_user_icon(1001), 1003);
    EXPECT_EQ(next_free_user_icon(1002), 1003);
}

TEST_F(IconFolders, CreateWritesIntoTheUserFolderFromTheCurrentIconOrTheClipboard) {
    set_current_icon(205);
    // First argument 0 copies the current icon, here 205; 1 takes the clipboard picture.
    ASSERT_TRUE(create_user_icon(0, 1001));
    EXPECT_EQ(pictkit::load_picture(user + "icon1001.bmp"), *load_icon_picture(205));
    EXPECT_FALSE(fs::exists(program + "icon1001.bmp"));
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0], "Creating Icon: " + user + "icon1001.bmp created successfully");
    // The new icon is listed although the test itself never calls the scan.
    ASSERT_EQ(user_bmp_.size(), 1u);
    EXPECT_EQ(user_bmp_[user_bmp_.first()].n, 1001);

    // Neither square nor of a standard size, to show that the clipboard picture is stored without
    // being scaled.
    const auto png = pictkit::encode_picture(solid(30, 12, 0xFF00FF00u), pictkit::png_format);
    ASSERT_TRUE(gui::put_clipboard_data("image/png", png));
    ASSERT_TRUE(create_user_icon(1, 1002));
    EXPECT_EQ(*load_icon_picture(1002), solid(30, 12, 0xFF00FF00u));

    // Text or a damaged image on the clipboard: nothing is written.
    const std::vector<std::uint8_t> text{'h', 'i'};
    // Begins like a PNG but is cut short, so the type is accepted and the decoding fails.
    const std::vector<std::uint8_t> bad{0x89, 'P', 'N', 'G', 0, 0};
    for (const auto& [type, bytes] : {std::pair{"text/plain", text}, std::pair{"image/png", bad}}) {
        errors.clear();
        ASSERT_TRUE(gui::put_clipboard_data(type, bytes));
        EXPECT_FALSE(create_user_icon(1, 1003)) << type;
        EXPECT_FALSE(fs::exists(user + "icon1003.bmp")) << type;
        EXPECT_EQ(errors, std::vector<std::string>{"Creating Icon: First Copy a small bitmap to the Windows Clipboard"});
    }
}

TEST_F(IconFolders, EditAndDeleteNeedAUserIconAndDeleteAsksFirst) {
    // 1000 is neither a standard icon nor within the user numbers. Both calls refuse and report,
    // hence two equal messages a round.
    for (std::int32_t standard : {201, 1000}) {
        errors.clear();
        set_current_icon(standard);
        EXPECT_FALSE(current_user_icon_file()) << standard;
        EXPECT_FALSE(delete_current_user_icon()) << standard;
        EXPECT_EQ(errors, (std::vector<std::string>{"Icon: Not a User Defined Icon", "Icon: Not a User Defined Icon"}));
    }
    user_file(1001, solid(3, 3, 0xFFFFFFFFu));
    // The file was written behind the store's back, so the scan has to list it before it can be
    // the current user icon.
    scan_user_icons();
    set_current_icon(1001);
    EXPECT_EQ(current_user_icon_file(), (std::pair<std::int32_t, std::string>{1001, user + "icon1001.bmp"}));

    gui::clear_box_log();
    // The answer must be queued before the call that asks. With "no" the file stays and the call
    // returns false.
    gui::script_answer(gui::answer_button(gui::box_answer::no));
    EXPECT_FALSE(delete_current_user_icon());
    EXPECT_TRUE(fs::exists(user + "icon1001.bmp"));
    ASSERT_FALSE(gui::box_log().empty());
    EXPECT_EQ(gui::box_log().back().text, "Delete icon1001.bmp?");
    EXPECT_EQ(gui::box_log().back().title, "Delete Icon");

    gui::script_answer(gui::answer_button(gui::box_answer::yes));
    EXPECT_TRUE(delete_current_user_icon());
    EXPECT_FALSE(fs::exists(user + "icon1001.bmp"));
    // Deleting also takes the number off the list, with no new scan by the test.
    EXPECT_FALSE(is_available_icon(1001));
    EXPECT_EQ(get_current_icon(), 1001);  // stays, drawn as the fallback
    EXPECT_EQ(*load_icon_picture(1001), *load_icon_picture(201));
}

}  // namespace
}  // namespace mdr
