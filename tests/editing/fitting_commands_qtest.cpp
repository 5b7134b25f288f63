// The fit commands on a view window: Fit Region and Fit Window take the marked region
// first (and take it away), Fit Region without one only says so, the level fits zoom to
// the level's entities, and To Previous walks back once and then changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/records.h"
#include "editing/arrange/fitting_commands.h"
#include "platform/gui/windows.h"
#include "shell/commands/menu_tags.h"
#include "shell/seams.h"
#include "shell/state/state_tables.h"
#include "support/diagram_support.h"
#include "support/print_dialog.h"
#include "support/private_settings_folder.h"
#include "support/reset_hooks.h"
#include "support/rows.h"
#include "viewport/printer.h"
#include "viewport/view_mapping.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

using testing_support::shape_on;

class fit_commands : public testing::Test {
protected:
    testing_support::private_settings_folder settings{"fit-commands"};
    window_id frame = no_window;
    std::vector<std::string> boxes;

    void SetUp() override {
        reset();
        seams::user_output.information_box = [this](const std::string& text, const std::string& title) {
            boxes.push_back(title + ": " + text);
        };
        frame = testing_support::frame_window(1200, 900);
        view_inst_.push_back({testing_support::child_window(frame, 400, 300)});
        gui::process_pending_events();
    }
    void TearDown() override {
        if (gui::is_window(frame)) gui::destroy_window(frame);
        gui::process_pending_events();
        reset();
    }
    static void reset() {
        clear_state_tables();
        clear_document_tables();
        testing_support::reset_all_hooks();
        reset_view_state();
        clear_zoom_history();
    }
    static zoom_history_row now() {
        const view_pos_row v = get_view_state();
        return {v.scroll_x, v.scroll_y, v.zoom};
    }
};

TEST_F(fit_commands, fit_region_fits_the_region_drawn_either_way_and_takes_it_away) {
    for (std::int32_t tag : {menu_tag::fit_region, menu_tag::fit_window}) {
        reset_view_state();
        s_.push_back(shape_on(9, 1, 1, {-20000, 20000, 20000, -20000}));  // the level is far larger
        s_.push_back(shape_on(0, 0, 1, {1067, -800, -1067, 800}));
        fit_view(tag);
        EXPECT_EQ(get_view_state().zoom, 96) << tag;
        EXPECT_EQ(s_.find(by_key, 0), nullptr);
        s_.clear();
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(fit_commands, fit_region_without_a_region_only_says_so) {
    s_.push_back(shape_on(9, 1, 1, {-10667, 100, 10667, -100}));
    const zoom_history_row before = now();
    fit_view(menu_tag::fit_region);
    EXPECT_EQ(boxes, std::vector<std::string>{"Fit Region: First mark out a region"});
    EXPECT_EQ(now(), before);
    EXPECT_TRUE(zoomq_.empty());
}

TEST_F(fit_commands, the_level_fits_zoom_to_its_entities_and_an_empty_level_keeps_the_view) {
    s_.push_back(shape_on(9, 1, 1, {-10667, 100, 10667, -100}));
    fit_view(menu_tag::fit_window);
    EXPECT_EQ(get_view_state().zoom, 9);
    EXPECT_TRUE(marked_shape_.empty());

    reset_view_state();
    fit_view(menu_tag::fit_height);  // a band 20 wide, 200 tall
    EXPECT_EQ(get_view_state().zoom, 275);

    reset_view_state();
    clear_zoom_history();
    s_.clear();
    fit_view(menu_tag::fit_width);
    EXPECT_EQ(now(), (zoom_history_row{0, 0, 100}));
    EXPECT_TRUE(zoomq_.empty());
}

TEST_F(fit_commands, to_previous_restores_the_view_before_the_fit_then_changes_nothing) {
    s_.push_back(shape_on(9, 1, 1, {1000, 600, 3000, 200}));
    const zoom_history_row start = now();
    fit_view(menu_tag::fit_window);
    ASSERT_NE(now(), start);
    (void)zoom_to_previous();
    EXPECT_EQ(now(), start);
    (void)zoom_to_previous();
    EXPECT_EQ(now(), start);
}

TEST_F(fit_commands, the_print_fit_zooms_the_level_into_one_page_part_of_the_preview_frame) {
    s_.push_back(shape_on(9, 1, 1, {0, 200, 150, 0}));
    fit_to_print_page();  // no Print dialog, so no frame: only the marks go
    EXPECT_EQ(get_view_state().zoom, 100);
    EXPECT_TRUE(marked_shape_.empty());

    // On a view of one unit a pixel a portrait page's frame is 314 x 454 units, "2x1"
    // doubles its width into two parts. The 150 x 200 level fits a part at 209 %: 97 % of
    // that, less 1.
    const window_id view = view_inst_[view_inst_.first()].win;
    gui::draw_context dc = gui::draw_context::for_window(view);
    dc.set_map_mode(gui::map_mode::anisotropic);
    ASSERT_TRUE(dc.set_mapping({{10, 20}, {500, 500}, {0, 0}, {500, -500}}));
    set_printer_page_pixels(gui::point{2323, 3369});
    const window_id dialog = testing_support::open_print_dialog(frame, 1, true);
    fit_to_print_page();
    EXPECT_EQ(get_view_state().zoom, 202);
    EXPECT_TRUE(marked_shape_.empty());
    gui::destroy_window(dialog);
}

}  // namespace
}  // namespace mdr
