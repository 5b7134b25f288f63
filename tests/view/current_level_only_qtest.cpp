// The Sequencer's Curr Lev box is one option for the whole view: set once, both the painter
// (sequence numbers on the current level only) and the level navigation (re-sequencing on
// a level change) follow it. A second copy of the option would leave one of them behind.
#include "document/para_codes.h"
#include "support/reset_hooks.h"
#include "view/painter.h"
#include "viewport/hooks.h"
#include "viewport/level_navigation.h"
#include "viewport/sequencer_flags.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "document/level_masks.h"
#include "document/params.h"
#include "document/records.h"
#include "platform/gui/draw.h"
#include "shell/commands/menu_state.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "support/diagram_support.h"
#include "viewport/palette.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

namespace fs = std::filesystem;

constexpr int width = 400;
constexpr int height = 320;
constexpr gui::colour white = gui::rgb(255, 255, 255);

class CurrentLevelOnly : public testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "mdr-curr-lev-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        setenv("MDR_SETTINGS_DIR", dir.c_str(), 1);
        reset();
    }
    void TearDown() override {
        if (std::optional<window_id> v = only_window(view_inst_)) gui::destroy_window(*v);
        gui::process_pending_events();
        reset();
        unsetenv("MDR_SETTINGS_DIR");
        fs::remove_all(dir);
    }
    static void reset() {
        clear_state_tables();
        clear_document_tables();
        load_level_masks();
        testing_support::reset_all_hooks();
        reset_menu_state();
        reset_view_state();
        set_palette_color(-3, 0);
        clear_level_history();
    }
    // The picture with sequence numbers shown always ("Pref" #4 = 2) or never (0).
    static gui::draw_context paint_with_numbers(int pref) {
        regi_set_int("Pref", 4, pref);
        gui::draw_context dc = gui::draw_context::for_image(width, height, white, gui::target_kind::picture);
        paint_diagram(1, dc, 0, 0.0, 0.0);
        return dc;
    }
};

TEST_F(CurrentLevelOnly, PainterAndLevelNavigationReadTheSameOption) {
    set_curr_lev_only(1);
    int resequenced = 0;
    hooks::view.recompute_sequence = [&] { ++resequenced; };

    // One Object on the current level at the left, one a level down at the right.
    set_para(para::background_colour, 15);
    set_para(para::lower_levels_shown, 2);
    testing_support::place_object(1, 1, -600, 0);
    testing_support::place_object(2, 2, 600, 0);
    ASSERT_EQ(get_view_state().level, 1);

    // What the numbers add to the picture lies on the current level's side only.
    const gui::draw_context with = paint_with_numbers(2);
    const gui::draw_context without = paint_with_numbers(0);
    int left_changed = 0, right_changed = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (with.device_pixel(x, y) != without.device_pixel(x, y)) ++(x < width / 2 ? left_changed : right_changed);
    EXPECT_GT(left_changed, 0) << "the current level's number is drawn";
    EXPECT_EQ(right_changed, 0) << "the lower level's number is left out";

    // A move to another level re-sequences it while the numbers are shown.
    testing_support::hidden_view_window(width, height);
    set_show_seqno(1);
    go_to_level(0, 0, 2);
    EXPECT_EQ(get_view_state().level, 2);
    EXPECT_EQ(resequenced, 1);
}

}  // namespace
}  // namespace mdr
