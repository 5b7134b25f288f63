// The Picture Browser as a user drives it: Insert/OK takes the file of the chosen thumbnail
// counted from the selected file, Cancel and Copy choose nothing, a cell past the last file
// does nothing, an empty extension lists the default file's kind, a single click shows a
// folder's files while a double click opens it, a start folder that has gone leaves the
// lists at its parent; thumbnails are decoded once, icons fill their cell, and a damaged
// picture leaves its cell empty and unframed.
#include "render/picture_browser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/gui/clipboard.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/host_controls.h"
#include "platform/gui/menus.h"
#include "platform/gui/windows.h"
#include "platform/pictkit/bmp.h"
#include "platform/pictkit/pictkit.h"
#include "render/picture_preview.h"
#include "shell/state/state_tables.h"
#include "support/modal_driver.h"
#include "support/private_settings_folder.h"
#include "support/temp_folder.h"

namespace mdr {
namespace {

namespace ctl = picture_browser_control;
using strings = std::vector<std::string>;

constexpr std::uint32_t red_pixel = 0xFFFF0000;
constexpr gui::colour red = gui::rgb(255, 0, 0);
constexpr gui::colour grey = gui::rgb(128, 128, 128);

pictkit::picture plain_picture(int w, int h, std::uint32_t pixel = red_pixel) {
    return {w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h, pixel)};
}

void write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// An icon file of one w x h image: the bitmap at double height, then its all-clear mask.
std::vector<std::uint8_t> icon_file(int w, int h) {
    std::vector<std::uint8_t> dib = pictkit::write_dib(plain_picture(w, h));
    const int doubled = 2 * h;
    for (int k = 0; k < 4; ++k) dib[8 + k] = static_cast<std::uint8_t>(doubled >> (8 * k));
    dib.insert(dib.end(), static_cast<std::size_t>(((w + 31) / 32) * 4 * h), 0);
    std::vector<std::uint8_t> out{0, 0, 1, 0, 1, 0, static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(h), 0, 0, 1, 0, 32, 0};
    const std::uint32_t size = static_cast<std::uint32_t>(dib.size());
    const std::uint32_t offset = 22;
    for (std::uint32_t v : {size, offset})
        for (int k = 0; k < 4; ++k) out.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
    out.insert(out.end(), dib.begin(), dib.end());
    return out;
}

class PictureBrowser : public testing::Test {
protected:
    testing_support::private_settings_folder settings{"picture-browser"};
    testing_support::temp_folder dir{"picture-browser"};
    testing_support::modal_driver driver;

    void SetUp() override {
        register_picture_browser();
        for (const char* name : {"a.png", "B.bmp", "d.png"}) pictkit::save_picture(plain_picture(40, 20), dir.file(name));
        pictkit::save_picture(plain_picture(20, 40), dir.file("c.jpg"));
        std::ofstream(dir.file("readme.txt")) << "not a picture";
        std::filesystem::create_directory(dir.file("sub"));
        pictkit::save_picture(plain_picture(8, 8), dir.file("sub/inner.png"));
    }
    void TearDown() override {
        modaldlg_inst_.clear();
        modelessdlg_inst_.clear();
    }

    picture_choice browse(const std::string& ext, const std::string& start, std::function<void(window_id)> act) {
        return driver.run(picture_browser_dialog_id, std::move(act),
                          [&] { return browse_picture_file(no_window, ext, start); });
    }
};

void select_file(window_id dlg, int index) {
    gui::set_list_selection(dlg, ctl::file, index);
    gui::event e;
    e.kind = gui::event_kind::control;
    e.control_id = ctl::file;
    e.notify = gui::notify_code::selection_changed;
    gui::send_event(dlg, e);
}

int cell_size(window_id dlg) { return gui::client_rect(gui::host_window(dlg, ctl::strip)).height(); }

void mouse(window_id w, gui::event_kind kind, int x, int y) {
    gui::event e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    gui::send_event(w, e);
}

void click_cell(window_id dlg, int cell) {
    const window_id strip = gui::host_window(dlg, ctl::strip);
    const int a = cell_size(dlg);
    mouse(strip, gui::event_kind::mousedown, cell * a + a / 2, a / 2);
    mouse(strip, gui::event_kind::mouseup, cell * a + a / 2, a / 2);
}

TEST_F(PictureBrowser, InsertTakesTheChosenCellCountedFromTheSelectedFile) {
    const picture_choice chosen = browse(".*", dir.path(), [&](window_id dlg) {
        EXPECT_EQ(gui::get_control_text(dlg, ctl::path), dir.path());
        EXPECT_EQ(gui::list_items(dlg, ctl::file), (strings{"a.png", "B.bmp", "c.jpg", "d.png"}));
        EXPECT_EQ(gui::get_control_text(dlg, ctl::extension), "*.*");
        EXPECT_TRUE(gui::is_control_enabled(dlg, gui::ok_id));
        EXPECT_GT(cell_size(dlg), 0);
        // The third thumbnail, from B.bmp on, is d.png.
        select_file(dlg, 1);
        click_cell(dlg, 2);
        gui::click_control(dlg, gui::ok_id);
    });
    EXPECT_TRUE(chosen.ok);
    EXPECT_EQ(chosen.file, dir.file("d.png"));
    EXPECT_EQ(get_default_picture_file(), dir.file("d.png"));

    // An empty extension lists the kind of the default file; selecting a file starts the
    // strip again at its first cell.
    const picture_choice again = browse("", dir.path(), [&](window_id dlg) {
        EXPECT_EQ(gui::get_control_text(dlg, ctl::extension), "*.png");
        EXPECT_EQ(gui::list_items(dlg, ctl::file), (strings{"a.png", "d.png"}));
        select_file(dlg, 0);
        gui::click_control(dlg, gui::ok_id);
    });
    EXPECT_TRUE(again.ok);
    EXPECT_EQ(again.file, dir.file("a.png"));
}

TEST_F(PictureBrowser, CancelAndCopyChooseNothing) {
    const std::string before = get_default_picture_file();
    const picture_choice cancelled = browse(".bmp", dir.path() + "/", [&](window_id dlg) {
        EXPECT_EQ(gui::list_items(dlg, ctl::file), strings{"B.bmp"});
        // A cell past the last file: Insert/OK does nothing and the browser stays.
        click_cell(dlg, 1);
        gui::click_control(dlg, gui::ok_id);
        EXPECT_TRUE(gui::is_window(dlg));
        gui::click_control(dlg, gui::cancel_id);
    });
    EXPECT_FALSE(cancelled.ok);
    EXPECT_EQ(cancelled.file, dir.path());
    EXPECT_EQ(get_default_picture_file(), before);

    // Copy offers every listed kind as a bitmap, here a JPEG.
    const picture_choice copied = browse(".*", dir.path(), [&](window_id dlg) {
        select_file(dlg, 2);
        gui::click_control(dlg, ctl::copy);
    });
    EXPECT_FALSE(copied.ok);
    EXPECT_EQ(copied.file, dir.file("c.jpg"));
    EXPECT_EQ(get_default_picture_file(), before);
    const std::optional<std::vector<std::uint8_t>> dib = gui::clipboard_dib();
    ASSERT_TRUE(dib);
    const pictkit::picture pic = pictkit::read_dib(*dib);
    EXPECT_EQ(pic.width, 20);
    EXPECT_EQ(pic.height, 40);
}

TEST_F(PictureBrowser, OneClickShowsAFolderAndADoubleClickOpensIt) {
    const picture_choice chosen = browse(".*", dir.path(), [&](window_id dlg) {
        const window_id folders = gui::host_window(dlg, ctl::directory);
        EXPECT_NE(folders, no_window);
        const folder_lists lists = build_folder_lists(dir.path());
        const int sub = lists.cur_pos + 1;
        EXPECT_EQ(lists.items.at(static_cast<std::size_t>(sub)), "sub");
        // The list shows the path from its last few folders on.
        const int top = std::max(0, lists.cur_pos - 2);
        const int y = (sub - top) * folder_item_height + folder_item_height / 2;

        mouse(folders, gui::event_kind::mousedown, 30, y);
        EXPECT_EQ(gui::get_control_text(dlg, ctl::path), dir.file("sub"));
        EXPECT_EQ(gui::list_items(dlg, ctl::file), strings{"inner.png"});
        // Still the same Directory list: the same item is "sub" again.
        mouse(folders, gui::event_kind::mousedbl, 30, y);
        EXPECT_EQ(gui::get_control_text(dlg, ctl::path), dir.file("sub"));
        EXPECT_EQ(gui::list_items(dlg, ctl::file), strings{"inner.png"});
        gui::click_control(dlg, gui::ok_id);
    });
    EXPECT_TRUE(chosen.ok);
    EXPECT_FALSE(chosen.dragged_out);
    EXPECT_EQ(chosen.file, dir.file("sub/inner.png"));
}

// Dragging a thumbnail out of the strip takes it as Insert/OK does, telling the opener it
// was dragged out; Enter in the Directory list opens the selected folder as a double click
// does.
TEST_F(PictureBrowser, DraggingAThumbnailOutTakesItAndEnterOpensAFolder) {
    const picture_choice dragged = browse(".*", dir.path(), [&](window_id dlg) {
        const window_id strip = gui::host_window(dlg, ctl::strip);
        const int a = cell_size(dlg);
        mouse(strip, gui::event_kind::mousedown, a + a / 2, a / 2);
        mouse(strip, gui::event_kind::mousemove, a + a / 2, a / 3);  // still inside: nothing
        EXPECT_TRUE(gui::is_window(dlg));
        mouse(strip, gui::event_kind::mousemove, a + a / 2, -5);
    });
    EXPECT_TRUE(dragged.ok);
    EXPECT_TRUE(dragged.dragged_out);
    EXPECT_EQ(dragged.file, dir.file("B.bmp"));

    const picture_choice entered = browse(".*", dir.file("sub"), [&](window_id dlg) {
        const window_id folders = gui::host_window(dlg, ctl::directory);
        // Up one folder with the arrow key, then Enter.
        gui::event key;
        key.kind = gui::event_kind::keydown;
        key.key = gui::vk::up;
        gui::send_event(folders, key);
        EXPECT_EQ(gui::get_control_text(dlg, ctl::path), dir.path());
        gui::event enter;
        enter.kind = gui::event_kind::character;
        enter.key = '\r';
        gui::send_event(folders, enter);
        // Opened: the list now ends at the parent, whose subfolder "sub" follows it.
        const folder_lists parent = build_folder_lists(dir.path());
        const int top = std::max(0, parent.cur_pos - 2);
        mouse(folders, gui::event_kind::mousedown, 30, (parent.cur_pos + 1 - top) * folder_item_height + 3);
        EXPECT_EQ(gui::get_control_text(dlg, ctl::path), dir.file("sub"));
        gui::click_control(dlg, gui::cancel_id);
    });
    EXPECT_FALSE(entered.ok);
}

TEST_F(PictureBrowser, AStartFolderThatHasGoneListsNothing) {
    const std::string gone = dir.file("gone");
    const picture_choice chosen = browse(".*", gone, [&](window_id dlg) {
        EXPECT_EQ(gui::get_control_text(dlg, ctl::path), gone);
        EXPECT_TRUE(gui::list_items(dlg, ctl::file).empty());
        EXPECT_FALSE(gui::is_control_enabled(dlg, gui::ok_id));
        gui::click_control(dlg, gui::cancel_id);
    });
    EXPECT_FALSE(chosen.ok);
    EXPECT_EQ(chosen.file, gone);
}

TEST_F(PictureBrowser, ADamagedPictureLeavesItsCellEmptyAndUnframed) {
    std::ofstream(dir.file("0bad.png")) << "no picture here";
    browse(".png", dir.path(), [&](window_id dlg) {
        const window_id strip = gui::host_window(dlg, ctl::strip);
        const int a = cell_size(dlg);
        select_file(dlg, 0);  // the chosen cell back to the first
        gui::event paint;
        paint.kind = gui::event_kind::update;
        gui::send_event(strip, paint);
        const gui::draw_context dc = gui::draw_context::for_window(strip);
        // Cell 0 (the damaged file) is bare; cell 1 holds a.png, red and framed in grey.
        EXPECT_EQ(dc.device_pixel(0, a / 2), preview_back_colour);
        EXPECT_EQ(dc.device_pixel(a / 2, a / 2), preview_back_colour);
        EXPECT_EQ(dc.device_pixel(a, a / 2), grey);
        EXPECT_EQ(dc.device_pixel(a + a / 2, a / 2), red);
        gui::click_control(dlg, gui::cancel_id);
    });
}

TEST(PicturePreviewDrawing, ThumbnailsAreFittedDecodedOnceAndIconsFillTheCell) {
    testing_support::temp_folder dir("picture-preview");
    pictkit::save_picture(plain_picture(100, 50), dir.file("wide.png"));
    write_bytes(dir.file("small.ico"), icon_file(10, 10));
    std::ofstream(dir.file("bad.jpg")) << "truncated";

    preview_cache cache;
    const gui::draw_context* wide = cache.thumbnail(52, dir.file("wide.png"));
    ASSERT_TRUE(wide);
    EXPECT_EQ(cache.thumbnail(52, dir.file("wide.png")), wide);
    EXPECT_EQ(cache.decodes(), 1);
    // 52 x 26 from row 13 on, centred vertically.
    EXPECT_EQ(wide->device_pixel(0, 13), red);
    EXPECT_EQ(wide->device_pixel(51, 38), red);
    EXPECT_EQ(wide->device_pixel(26, 12), preview_back_colour);
    EXPECT_EQ(wide->device_pixel(26, 39), preview_back_colour);

    const gui::draw_context* icon = cache.thumbnail(52, dir.file("small.ico"));
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->device_pixel(0, 0), red);
    EXPECT_EQ(icon->device_pixel(51, 51), red);

    EXPECT_FALSE(cache.thumbnail(52, dir.file("bad.jpg")));
    EXPECT_FALSE(cache.thumbnail(52, dir.file("bad.jpg")));
    EXPECT_EQ(cache.decodes(), 3);

    // Drawn into a strip, a thumbnail lands in its cell.
    gui::draw_context strip = gui::draw_context::for_image(200, 52, gui::white);
    EXPECT_TRUE(draw_picture_preview(cache, 52, dir.file("wide.png"), 2, strip));
    EXPECT_EQ(strip.device_pixel(104, 26), red);
    EXPECT_EQ(strip.device_pixel(103, 26), gui::white);
    EXPECT_FALSE(draw_picture_preview(cache, 52, dir.file("bad.jpg"), 0, strip));
}

TEST(PicturePreviewDrawing, TheChosenCellHasARedFrame) {
    gui::draw_context dc = gui::draw_context::for_image(160, 52, gui::white);
    for (int k = 0; k < 3; ++k) draw_cell_frame(dc, 52, k, 1);
    EXPECT_EQ(dc.device_pixel(0, 20), grey);
    EXPECT_EQ(dc.device_pixel(52, 20), red);
    EXPECT_EQ(dc.device_pixel(104, 20), grey);
    EXPECT_EQ(dc.device_pixel(70, 20), gui::white);
}

}  // namespace
}  // namespace mdr
