// The Icon Browser driven as the user would: the category filter and its counts, the two
// pages, clicks in the grid, OK and Cancel, Create (and its refusal when every listed user
// number is taken), and dragging an icon out of the grid to place it.
#include "render/icon_browser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/gui/dialogs.h"
#include "platform/gui/draw.h"
#include "platform/gui/host_controls.h"
#include "platform/gui/message_box.h"
#include "platform/gui/windows.h"
#include "platform/pictkit/bmp.h"
#include "shell/hooks.h"
#include "shell/seams.h"
#include "shell/state/state_tables.h"
#include "shell/ui/dialog_common.h"
#include "support/modal_driver.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

namespace mdr {
namespace {

namespace fs = std::filesystem;

// The category boxes have consecutive control numbers, so these offsets must follow the order of
// the boxes in the dialog.
constexpr int information_box = icon_browser_first_category;
constexpr int chart_box = icon_browser_first_category + 1;
constexpr int arrows_box = icon_browser_first_category + 2;
constexpr int user_box = icon_browser_first_category + 6;

// Runs the browser against a temporary data folder and a link to the real standard icons. A test
// passes its clicks to browse or browse_answer, and the driver performs them while browse_icon is
// blocking. Members are initialised in the order declared, so root has to come before the paths
// and environment settings built from it.
class IconBrowser : public testing::Test {
protected:
    testing_support::temp_folder root{"browser"};
    // The folder below XDG_DATA_HOME where the browser looks for user icons. File names are
    // appended directly, so the closing slash is needed.
    std::string user = root.path() + "/xdg/mindara2003/";
    std::string program = root.path() + "/prog/";
    testing_support::scoped_env xdg{"XDG_DATA_HOME", (root.path() + "/xdg").c_str()};
    testing_support::scoped_env data{"MDR_DATA_DIR", program.c_str()};
    testing_support::modal_driver driver;
    std::vector<std::string> errors;

    void SetUp() override {
        fs::create_directories(program);
        fs::create_directories(user);
        fs::create_symlink(fs::absolute(MDR_FIXTURES "/../../data/icons"), program + "icons");
        // Errors are collected as "title: text" in place of a box, so tests can count them and
        // compare their wording.
        seams::user_output.error_box = [this](const std::string& text, const std::string& title) {
            errors.push_back(title + ": " + text);
        };
        seams::user_output.information_box = [](const std::string&, const std::string&) {};
        gui::clear_scripted_answers();
        gui::clear_box_log();
        // The filter and the current icon outlive the browser, so both are reset here and again in
        // TearDown; a test would otherwise start with the last one's choice.
        set_icon_browser_mask(0);
        set_current_icon(first_icon_number);
        create_obj_later_.clear();
    }
    void TearDown() override {
        hooks::shell = {};
        create_obj_later_.clear();
        // The drag test adds a row of its own that no dialog removes.
        modaldlg_inst_.clear();
        set_current_icon(first_icon_number);
        set_icon_browser_mask(0);
    }
    // How the browser ended.
    int browse_answer(std::function<void(window_id)> actions) {
        return driver.run(icon_browser_dialog_id, std::move(actions), [] { return browse_icon(no_window); });
    }
    // True for OK alone: Cancel and an icon dragged out both give false, and tests that must tell
    // those apart use browse_answer.
    bool browse(std::function<void(window_id)> actions) { return browse_answer(std::move(actions)) == gui::ok_id; }
    // Writes a 4 × 4 opaque bitmap whose colour is the icon number itself, so two numbers never
    // give the same picture.
    void user_icon(std::int32_t n) {
        pictkit::picture p;
        p.width = p.height = 4;
        p.pixels.assign(16, 0xFF000000u | static_cast<std::uint32_t>(n));
        const auto bytes = pictkit::write_bmp(p);
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before the browser lists it.
        std::ofstream(user + user_icon_name(n), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static gui::event mouse(gui::event_kind kind, int x, int y) {
        gui::event e;
        e.kind = kind;
        e.x = x;
        e.y = y;
        return e;
    }
    // A click in the grid on the cell of column c and row r.
    static void click_cell(window_id dlg, int c, int r) {
        const window_id grid = gui::host_window(dlg, icon_browser_grid);
        gui::send_event(grid, mouse(gui::event_kind::mousedown, c * icon_cell + 3, r * icon_cell + 3));
        gui::send_event(grid, mouse(gui::event_kind::mouseup, c * icon_cell + 3, r * icon_cell + 3));
    }
    static std::string total(window_id dlg) { return gui::get_control_text(dlg, icon_browser_total); }
};

TEST_F(IconBrowser, CategoryFilterCountsAndPages) {
    user_icon(1001);
    // The gap after 1001 shows that user numbers need not be consecutive to be listed.
    user_icon(1050);
    EXPECT_FALSE(browse([](window_id b) {
        EXPECT_EQ(gui::window_title(b), "Icon Browser");
        EXPECT_EQ(total(b), "Total: 138");  // every standard icon and the two user icons
        EXPECT_FALSE(gui::is_control_enabled(b, icon_browser_reset));

        // Checked categories narrow the listing, since an icon must belong to all of them: 92
        // icons are in Information, 28 of those also in Chart, and none is in both Chart and
        // Arrows. Page 2 is enabled only above the 72 icons a page holds.
        struct filter_case {
            std::vector<int> boxes;
            std::string total;
            bool page2;
        } const cases[] = {
            {{information_box}, "Total: 92", true},
            {{information_box, chart_box}, "Total: 28", false},
            {{chart_box, arrows_box}, "Total: 0", false},
            {{user_box}, "Total: 2", false},
        };
        for (const filter_case& c : cases) {
            // A click toggles a box, so without the reset the boxes of the previous case would
            // stay in the filter.
            gui::click_control(b, icon_browser_reset);
            for (int box : c.boxes) gui::click_control(b, box);
            EXPECT_EQ(total(b), c.total);
            EXPECT_EQ(gui::is_control_enabled(b, icon_browser_page2), c.page2) << c.total;
            EXPECT_TRUE(gui::is_control_enabled(b, icon_browser_reset));
            EXPECT_EQ(icon_browser_count(), static_cast<std::int32_t>(iconsel_.size()));
        }

        // "Information" alone: the second page holds the last 20; a click past them does nothing.
        gui::click_control(b, icon_browser_reset);
        gui::click_control(b, information_box);
        // Page 2 holds 92 - 72 = 20 icons: columns 0 and 1 are full and column 2 ends at row 3.
        gui::click_control(b, icon_browser_page2);
        EXPECT_EQ(icon_browser_page(), 1);
        click_cell(b, 2, 3);  // position 72 + 19, the last one
        EXPECT_EQ(get_current_icon(), iconsel_[iconsel_.last()].n);
        const std::int32_t last = get_current_icon();
        // This cell would be position 72 + 20 = 92, one past the last index, 91.
        click_cell(b, 2, 4);
        EXPECT_EQ(get_current_icon(), last);

        // A filter of at most 72 icons brings page 1 back.
        gui::click_control(b, chart_box);
        // Adding Chart leaves 28 icons, so staying on page 2 would show an empty grid.
        EXPECT_EQ(icon_browser_page(), 0);
        EXPECT_EQ(gui::get_check(b, icon_browser_page1), 1);
        EXPECT_EQ(gui::get_check(b, icon_browser_page2), 0);
        gui::click_control(b, gui::cancel_id);
    }));
    EXPECT_EQ(get_current_icon(), first_icon_number);  // Cancel undid the clicks
    // Cancel restores the icon but not the filter, which still holds both boxes.
    EXPECT_EQ(icon_browser_mask(), icon_category::information | icon_category::chart);
    // The user icons loaded for the browser are gone after it closes, and the icon table is back
    // to the standard ones.
    EXPECT_TRUE(user_bmp_.empty());
    EXPECT_EQ(icon_.size(), standard_icon_count);

    // The filter stays for the next opening.
    EXPECT_FALSE(browse([](window_id b) {
        EXPECT_EQ(gui::get_check(b, information_box), 1);
        EXPECT_EQ(gui::get_check(b, chart_box), 1);
        EXPECT_EQ(total(b), "Total: 28");
        gui::click_control(b, gui::cancel_id);
    }));
}

TEST_F(IconBrowser, OkKeepsTheClickedIconAndTheCaptionNamesIt) {
    EXPECT_TRUE(browse([](window_id b) {
        // The caption and the number are brought up to date by painting; until then the title is
        // still "Icon Browser".
        gui::process_paint_events();
        EXPECT_EQ(gui::window_title(b), "Icon - Standard Icon #201");
        EXPECT_EQ(gui::get_control_text(b, icon_browser_current_number), " #201");
        click_cell(b, 1, 1);  // position 9
        // The listing is not in number order: position 8 is icon 225 and position 9 is 205, so a
        // number cannot be worked out from a position.
        EXPECT_EQ(get_current_icon(), 205);
        gui::process_paint_events();
        EXPECT_EQ(gui::window_title(b), "Icon - Standard Icon #205");
        gui::click_control(b, gui::ok_id);
    }));
    EXPECT_EQ(get_current_icon(), 205);
}

// The grid window keeps what it showed: page 2 of "Information" must not show page 1's
// icons in its empty columns, and the current icon carries the red frame.
TEST_F(IconBrowser, GridShowsOnlyThePageShownAndFramesTheCurrentIcon) {
    EXPECT_FALSE(browse([](window_id b) {
        const window_id grid = gui::host_window(b, icon_browser_grid);
        gui::process_paint_events();
        // Reads the window's own surface, which keeps earlier drawing; the added 1 steps over the
        // cell's edge.
        const auto pixel = [grid](int c, int r, int dx, int dy) {
            return gui::draw_context::for_window(grid).device_pixel(c * icon_cell + 1 + dx, r * icon_cell + 1 + dy);
        };
        // Samples both diagonals at every third pixel, starting 2 pixels in so that the frame is
        // not taken for an icon.
        const auto cell_is_blank = [&](int c, int r) {
            for (int d = 2; d < icon_cell - 2; d += 3)
                if (pixel(c, r, d, d) != gui::white || pixel(c, r, icon_cell - 1 - d, d) != gui::white) return false;
            return true;
        };
        // Column 5, row 0 is position 40: filled on page 1, but beyond the 20 icons of page 2, so
        // anything left there would be page 1's.
        EXPECT_FALSE(cell_is_blank(5, 0));
        EXPECT_EQ(pixel(0, 0, 1, 1), gui::rgb(255, 0, 0));  // icon 201 is current

        gui::click_control(b, information_box);
        gui::click_control(b, icon_browser_page2);
        // Position 10 of page 2 becomes current, so the frame has to appear there and be gone from
        // the first cell, where page 1 showed it.
        click_cell(b, 1, 2);
        gui::process_paint_events();
        EXPECT_FALSE(cell_is_blank(0, 0));
        EXPECT_TRUE(cell_is_blank(5, 0));
        EXPECT_TRUE(cell_is_blank(2, 4));  // just past the last of the 92
        EXPECT_EQ(pixel(1, 2, 1, 1), gui::rgb(255, 0, 0));
        EXPECT_NE(pixel(0, 0, 1, 1), gui::rgb(255, 0, 0));
        gui::click_control(b, gui::cancel_id);
    }));
}

// A user icon file that cannot be read is shown as the placeholder and told once per
// opening, after the paint, however often the grid is drawn again.
TEST_F(IconBrowser, AnUnreadableUserIconIsToldOnceAndShownAsThePlaceholder) {
    // Starts with a bitmap's signature but has no valid header after it, so the file is listed and
    // then fails to load.
    std::ofstream(user + "icon1001.bmp") << "BM not a bitmap";
    set_current_icon(1001);
    EXPECT_FALSE(browse([](window_id b) {
        gui::click_control(b, user_box);
        for (int k = 0; k < 3; ++k) {
            gui::invalidate(gui::host_window(b, icon_browser_grid));
            // Handles all waiting events, not just paints, because the error is told after the
            // paint.
            gui::process_pending_events();
        }
        // The unreadable icon still counts in the total.
        EXPECT_EQ(total(b), "Total: 1");
        EXPECT_EQ(*load_browser_icon(1001).first, *icon_resource_picture(placeholder_icon_resource));
        gui::click_control(b, gui::cancel_id);
    }));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Cannot open " + user + "icon1001.bmp"), std::string::npos) << errors[0];
}

TEST_F(IconBrowser, CancelKeepsTheClickWhileAnObjectIsWaitingToBePlaced) {
    // One waiting row is enough to change what Cancel does: the clicked icon, position 2 and
    // number 203, stays current.
    create_obj_later_.push_back({"pending"});
    EXPECT_FALSE(browse([](window_id b) {
        click_cell(b, 0, 2);
        gui::click_control(b, gui::cancel_id);
    }));
    EXPECT_EQ(get_current_icon(), 203);
}

TEST_F(IconBrowser, RandomPicksFromTheListingAndNothingFromAnEmptyOne) {
    EXPECT_FALSE(browse([](window_id b) {
        gui::click_control(b, chart_box);
        gui::click_control(b, arrows_box);
        gui::click_control(b, icon_browser_random);
        // Chart and Arrows together list nothing, so Random has nothing to pick and leaves the
        // current icon alone.
        EXPECT_EQ(get_current_icon(), first_icon_number);
        gui::click_control(b, icon_browser_reset);
        gui::click_control(b, arrows_box);
        EXPECT_EQ(total(b), "Total: 15");
        std::set<std::int32_t> listed, picked;
        for (const iconsel_row& r : iconsel_) listed.insert(r.n);
        for (int k = 0; k < 40; ++k) {
            gui::click_control(b, icon_browser_random);
            picked.insert(get_current_icon());
        }
        // std::includes needs sorted ranges, which the sets supply; it holds when no pick came
        // from outside the listing.
        EXPECT_TRUE(std::includes(listed.begin(), listed.end(), picked.begin(), picked.end()));
        // With 15 icons listed, 40 even picks that all hit the same one are practically
        // impossible, so a single value means Random is stuck.
        EXPECT_GT(picked.size(), 1u);
        gui::click_control(b, gui::cancel_id);
    }));
}

TEST_F(IconBrowser, CreateMakesTheNextUserIconAndShowsOnlyUserIcons) {
    user_icon(1001);
    set_current_icon(229);
    EXPECT_TRUE(browse([this](window_id b) {
        gui::click_control(b, icon_browser_from_current);
        // The question is asked during the click on Create, so its answer has to be queued first.
        gui::script_answer(gui::answer_button(gui::box_answer::yes));
        gui::click_control(b, icon_browser_create);
        EXPECT_EQ(gui::box_log().back().text, "Create new icon as icon1002.bmp?");
        EXPECT_TRUE(fs::exists(user + "icon1002.bmp"));
        // Create replaces the filter with the user category, so the total counts the old icon and
        // the new one.
        EXPECT_EQ(icon_browser_mask(), icon_category::user_defined);
        EXPECT_EQ(gui::get_check(b, user_box), 1);
        EXPECT_EQ(total(b), "Total: 2");

        // Declined: nothing written, the listing still shows the user icons alone.
        gui::click_control(b, icon_browser_reset);
        gui::script_answer(gui::answer_button(gui::box_answer::no));
        gui::click_control(b, icon_browser_create);
        EXPECT_FALSE(fs::exists(user + "icon1003.bmp"));
        EXPECT_EQ(total(b), "Total: 2");
        gui::click_control(b, gui::ok_id);
    }));
    EXPECT_TRUE(errors.empty());
}

TEST_F(IconBrowser, CreateRefusesWhenEveryListedUserNumberIsTaken) {
    // Fills the whole range from 1001 to 1128, leaving no free number for Create.
    for (std::int32_t n = first_user_icon; n <= last_listed_user_icon; ++n) user_icon(n);
    EXPECT_FALSE(browse([](window_id b) {
        gui::click_control(b, icon_browser_create);
        // The refusal leaves the browser open, so it still has to be closed.
        gui::click_control(b, gui::cancel_id);
    }));
    EXPECT_TRUE(gui::box_log().empty());  // no question asked
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Create Icon: All user icon numbers from 1001 to 1128 are taken: delete one first");
    EXPECT_FALSE(fs::exists(user + "icon1129.bmp"));
}

TEST_F(IconBrowser, DraggingAnIconOutClosesTheBrowserForItsOpenerToPlaceIt) {
    EXPECT_EQ(browse_answer([](window_id b) {
                  const window_id grid = gui::host_window(b, icon_browser_grid);
                  gui::send_event(grid, mouse(gui::event_kind::mousedown, icon_cell + 3, 3));  // position 8
                  gui::send_event(grid, mouse(gui::event_kind::mousemove, 10, 10));  // still inside
                  // The press captures the mouse, so the grid goes on receiving moves once the
                  // pointer has left it.
                  EXPECT_EQ(gui::mouse_capture(), grid);
                  // A negative x lies outside the grid, and this move alone ends the browser; no
                  // button is clicked.
                  gui::send_event(grid, mouse(gui::event_kind::mousemove, -5, 10));
              }),
              icon_browser_dragged_out);
    EXPECT_EQ(get_current_icon(), 225);  // kept, not undone as a Cancel would

    // Opened from the Object dialog, the browser stays where it is.
    modaldlg_inst_.push_back({no_window, 10572});
    EXPECT_EQ(browse_answer([](window_id b) {
                  const window_id grid = gui::host_window(b, icon_browser_grid);
                  gui::send_event(grid, mouse(gui::event_kind::mousedown, 3, 28 + 3));
                  gui::send_event(grid, mouse(gui::event_kind::mousemove, -5, 10));
                  EXPECT_TRUE(gui::is_window(b));
                  // The drag did not close the browser this time, so the actions must.
                  gui::click_control(b, gui::cancel_id);
              }),
              gui::cancel_id);
    // Cancel goes back to the icon that was current at this opening, the 225 kept from the first
    // drag, whatever the press selected.
    EXPECT_EQ(get_current_icon(), 225);
}

}  // namespace
}  // namespace mdr
