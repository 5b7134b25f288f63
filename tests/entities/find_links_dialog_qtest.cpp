// Find Links driven as the user would: the table lists the Links sorted by From with their
// count, the filter narrows it (also key by key), header clicks sort From descending first
// and the other columns ascending, Change Link opens Link Properties on the selected row and the table
// shows the edit, Copy (reached with ">>", the table widening too) copies every row, and
// without a row Change Link says so.
#include "entities/find_links_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "controls/list_view.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/host_controls.h"
#include "platform/gui/list_control.h"
#include "platform/gui/menus.h"
#include "shell/seams.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"
#include "support/edit_fixture.h"
#include "support/modal_driver.h"

namespace mdr {
namespace {

namespace ctl = find_links_ctl;
using testing_support::link_between;
using testing_support::object_at;

constexpr int link_properties_dialog = 10531;
constexpr int link_label_box = 10554;

class FindLinksDialog : public testing_support::edit_fixture {
protected:
    testing_support::modal_driver driver;
    std::vector<std::string> clipboard;

    void SetUp() override {
        edit_fixture::SetUp();
        seams::user_output.put_clipboard_text = [this](const std::string& text) { clipboard.push_back(text); };
        j_.push_back(object_at(1, 1, 0, 0).with_id("Cause"));
        j_.push_back(object_at(2, 1, 3, 4).with_id("effect"));
        j_.push_back(object_at(3, 2, 0, 0).with_id("Beta"));
        b_.push_back(link_between(1, 2).with_label("leads"));
        b_.push_back(link_between(2, 3));
        b_.push_back(link_between(3, 1).with_label("Loop").with_style(8 * 256 + 1));
    }

    bool run(std::function<void(window_id)> actions) {
        return driver.run(find_links_dialog_id, std::move(actions), [] { return open_find_links(no_window); });
    }
    static window_id host(window_id dlg) { return gui::host_window(dlg, ctl::list); }
    static window_id list(window_id dlg) { return lv_get_control_window(host(dlg)).value_or(no_window); }
    // The texts of one column (0 = From) from the top row down.
    static std::vector<std::string> column(window_id dlg, int c) {
        std::vector<std::string> out;
        for (int r = 0; r < gui::list_row_count(list(dlg)); ++r) out.push_back(*gui::list_text_at(list(dlg), r, c));
        return out;
    }
    static int row_of(window_id dlg, const std::string& from) {
        const std::vector<std::string> froms = column(dlg, 0);
        return static_cast<int>(std::find(froms.begin(), froms.end(), from) - froms.begin());
    }
    // Change Link on the row of from: Link Properties shows the Link's label, which becomes
    // label with OK. False when Link Properties did not open.
    static bool relabel_row(window_id dlg, const std::string& from, const std::string& shown, const std::string& label) {
        gui::click_list_row(list(dlg), row_of(dlg, from), 0, 0);
        bool opened = false;
        testing_support::modal_driver properties;
        properties.run(
            link_properties_dialog,
            [&](window_id props) {
                opened = true;
                EXPECT_EQ(gui::get_control_text(props, link_label_box), shown);
                gui::set_control_text(props, link_label_box, label);
                gui::click_control(props, gui::ok_id);
            },
            [&] {
                gui::click_control(dlg, ctl::change_link);
                return 0;
            });
        return opened;
    }
};

TEST_F(FindLinksDialog, TableListsTheLinksByFromAndTheFilterNarrowsIt) {
    const bool ended_ok = run([&](window_id dlg) {
        EXPECT_EQ(column(dlg, 0), (std::vector<std::string>{"Beta", "Cause", "effect"}));
        EXPECT_EQ(gui::get_control_text(dlg, ctl::count), "Total items = 3");
        gui::set_control_text(dlg, ctl::filter, "LOOP");
        EXPECT_EQ(column(dlg, 0), std::vector<std::string>{"Beta"});
        EXPECT_EQ(gui::get_control_text(dlg, ctl::count), "Total items = 1");
        gui::set_control_text(dlg, ctl::filter, "cause and effect");
        EXPECT_EQ(column(dlg, 0), std::vector<std::string>{"Cause"});
        gui::set_control_text(dlg, ctl::filter, "nothing");
        EXPECT_EQ(gui::list_row_count(list(dlg)), 0);
        EXPECT_EQ(gui::get_control_text(dlg, ctl::count), "Total items = 0");
        gui::click_control(dlg, ctl::change_link);
        EXPECT_EQ(boxes, std::vector<std::string>{"Change Link: No link selected"});
        EXPECT_TRUE(gui::is_dialog(dlg));
        gui::click_control(dlg, gui::cancel_id);
    });
    EXPECT_FALSE(ended_ok);
    // The next opening shows an empty filter box, and the whole table with it.
    run([&](window_id dlg) {
        EXPECT_EQ(gui::get_control_text(dlg, ctl::filter), "");
        EXPECT_EQ(gui::get_control_text(dlg, ctl::count), "Total items = 3");
        gui::click_control(dlg, gui::cancel_id);
    });
}

// Keys typed into the filter box one by one: after each the table lists what the filter
// passes, sorted by From as a new table is, with no row selected, and a row picked after the
// keys still answers for its own Link, also once an edit changed the Links.
TEST_F(FindLinksDialog, KeysTypedIntoTheFilterRefillTheTableAsANewOne) {
    struct key_case {
        int key;
        const char* text;
        std::vector<std::string> from_order;
    };
    const std::vector<std::string> all{"Beta", "Cause", "effect"};
    // "dash" and "double" are Beta's Link's, "solid" the other two's.
    const key_case keys[] = {
        {'D', "d", all}, {'O', "o", {"Beta"}}, {gui::vk::back, "", all}, {gui::vk::back, "", all},
        {'S', "s", all}, {'O', "o", {"Cause", "effect"}},
    };
    bool properties_opened = false;
    run([&](window_id dlg) {
        gui::click_list_header(list(dlg), 0);
        gui::click_list_row(list(dlg), row_of(dlg, "Cause"), 0, 0);
        ASSERT_EQ(lv_get_selected_items(host(dlg)).size(), 1u);
        for (const key_case& k : keys) {
            gui::type_control_key(dlg, ctl::filter, k.key, 0, k.text);
            const std::string filter = gui::get_control_text(dlg, ctl::filter);
            EXPECT_EQ(column(dlg, 0), k.from_order) << filter;
            EXPECT_EQ(gui::get_control_text(dlg, ctl::count), "Total items = " + std::to_string(k.from_order.size()));
            EXPECT_TRUE(lv_get_selected_items(host(dlg)).empty()) << filter;
        }
        EXPECT_EQ(gui::get_control_text(dlg, ctl::filter), "so");
        properties_opened = relabel_row(dlg, "effect", "", "sorted");
        // The next key filters the Links as they are now.
        gui::type_control_key(dlg, ctl::filter, 'R', 0, "r");
        EXPECT_EQ(column(dlg, 0), std::vector<std::string>{"effect"});
        EXPECT_EQ(column(dlg, 2), std::vector<std::string>{"sorted"});
        gui::click_control(dlg, gui::cancel_id);
    });
    EXPECT_TRUE(properties_opened);
    EXPECT_EQ(find_link(2, 3)->label, "sorted");
}

TEST_F(FindLinksDialog, FromSortsDescendingOnTheFirstClickOtherColumnsAscending) {
    struct click_case {
        int column;
        std::vector<std::string> from_order;
    };
    // To: effect (Cause's link), Beta (effect's), Cause (Beta's).
    const click_case clicks[] = {
        {0, {"effect", "Cause", "Beta"}},
        {0, {"Beta", "Cause", "effect"}},
        {1, {"effect", "Beta", "Cause"}},
        {1, {"Cause", "Beta", "effect"}},
        {0, {"effect", "Cause", "Beta"}},
    };
    for (int opening = 0; opening < 2; ++opening)
        run([&](window_id dlg) {
            for (const click_case& c : clicks) {
                gui::click_list_header(list(dlg), c.column);
                EXPECT_EQ(column(dlg, 0), c.from_order) << "opening " << opening << ", column " << c.column;
            }
            gui::click_control(dlg, gui::cancel_id);
        });
}

TEST_F(FindLinksDialog, ChangeLinkEditsTheSelectedLinkAndTheTableShowsIt) {
    bool properties_opened = false;
    run([&](window_id dlg) {
        properties_opened = relabel_row(dlg, "effect", "", "causes");
        ASSERT_TRUE(properties_opened);
        // Rebuilt at once: the label shows in its column.
        EXPECT_EQ(column(dlg, 2)[static_cast<std::size_t>(row_of(dlg, "effect"))], "causes");
        EXPECT_EQ(gui::get_control_text(dlg, ctl::count), "Total items = 3");
        gui::click_control(dlg, gui::cancel_id);
    });
    ASSERT_TRUE(find_link(2, 3));
    EXPECT_EQ(find_link(2, 3)->label, "causes");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FindLinksDialog, DoubleClickOpensLinkPropertiesOnTheRow) {
    bool properties_opened = false;
    mark_link(1, 2);
    run([&](window_id dlg) {
        testing_support::modal_driver properties;
        properties.run(
            link_properties_dialog,
            [&](window_id props) {
                properties_opened = true;
                // The row's Link alone is marked, whatever was marked before.
                ASSERT_EQ(marked_link_.size(), 1u);
                EXPECT_EQ(marked_link_[marked_link_.first()].ref1, 3);
                EXPECT_EQ(marked_link_[marked_link_.first()].ref2, 1);
                EXPECT_EQ(gui::get_control_text(props, link_label_box), "Loop");
                gui::click_control(props, gui::cancel_id);
            },
            [&] {
                gui::click_list_row(list(dlg), row_of(dlg, "Beta"), 0, 0, true);
                return 0;
            });
        gui::click_control(dlg, gui::cancel_id);
    });
    EXPECT_TRUE(properties_opened);
    EXPECT_EQ(find_link(3, 1)->label, "Loop");
}

TEST_F(FindLinksDialog, CopyBeyondTheNarrowEdgePutsEveryRowOnTheClipboard) {
    run([&](window_id dlg) {
        const auto copy_shows = [dlg] {
            return gui::control_rect(dlg, ctl::copy).right <= gui::client_rect(dlg).width();
        };
        EXPECT_FALSE(copy_shows());
        const int narrow_table = gui::control_rect(dlg, ctl::list).right;
        gui::click_control(dlg, ctl::widen);
        EXPECT_EQ(gui::get_control_text(dlg, ctl::widen), "<<");
        EXPECT_TRUE(copy_shows());
        // The table follows the dialog's new width.
        EXPECT_GT(gui::control_rect(dlg, ctl::list).right, narrow_table);
        gui::set_control_text(dlg, ctl::filter, "e not loop");
        gui::click_control(dlg, ctl::copy);
        gui::click_control(dlg, ctl::widen);
        EXPECT_EQ(gui::get_control_text(dlg, ctl::widen), ">>");
        EXPECT_FALSE(copy_shows());
        gui::click_control(dlg, gui::cancel_id);
    });
    EXPECT_EQ(clipboard, std::vector<std::string>{
                             "Cause\teffect\tleads\t 0\tStraight\tSolid\t   1\t      5\t    1\t    2\r\n"
                             "effect\tBeta\t\t 0\tStraight\tSolid\t   1 x 2\t      5\t    2\t    3\r\n"});
}

TEST_F(FindLinksDialog, ColumnWidthsLastFromOneOpeningToTheNext) {
    const auto width_of_label = [](window_id dlg) { return lv_get_column(host(dlg), 3).width; };
    run([&](window_id dlg) {
        EXPECT_EQ(width_of_label(dlg), 80);
        lv_set_column(host(dlg), 3, {"Link Label", 130, lv_alignment::left});
        gui::click_control(dlg, gui::cancel_id);
    });
    run([&](window_id dlg) {
        EXPECT_EQ(width_of_label(dlg), 130);
        lv_set_column(host(dlg), 3, {"Link Label", 80, lv_alignment::left});
        gui::click_control(dlg, gui::cancel_id);
    });
}

}  // namespace
}  // namespace mdr
