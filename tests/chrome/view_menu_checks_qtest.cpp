// The display check marks an opened or cleared document brings: missing rows give the
// built-in defaults, any value but 0 is on, and Invert Colors runs the palette's own command
// only when its mark and the document disagree, so the palette is inverted once and back.
#include "levels/view_menu_checks.h"

#include <gtest/gtest.h>

#include <vector>

#include "chrome/palette_commands.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "platform/gui/windows.h"
#include "shell/menu_state.h"
#include "shell/menu_tags.h"
#include "shell/state_tables.h"
#include "support/program_reset.h"
#include "viewport/palette.h"

namespace mdr {
namespace {

class ViewMenuChecks : public testing::Test {
protected:
    window_id frame = no_window;
    std::vector<int> commands;

    void SetUp() override {
        testing_support::reset_program_state();
        gui::window_spec desc;
        desc.kind = gui::window_kind::frame;
        desc.rect = {0, 0, 400, 300};
        desc.on_event = [this](window_id, const gui::event& e) -> gui::result {
            if (e.kind != gui::event_kind::menu) return std::nullopt;
            commands.push_back(e.tag);
            do_palette_menu_command(e.tag);
            return 0;
        };
        frame = gui::create_window(desc);
        main_inst_.push_back({frame});
        register_view_menu_checks();
    }
    void TearDown() override {
        gui::destroy_window(frame);
        testing_support::reset_program_state();
    }
    // Another document comes in with a colour of its own, in the order opening takes: the
    // checks from its parameters, then its colours.
    static void open_document_with(std::int32_t invert) {
        clear_document_tables();
        if (invert != 0) set_para(para::invert_colours, invert);
        set_para(para::user_colour(0), document_colour);
        sync_view_menu_checks();
        restore_user_colors();
    }
    static constexpr std::int32_t document_colour = 0x102030;
    static bool palette_inverted() {
        EXPECT_EQ(get_palette_color(1), get_default_palette_color(1) ^ (get_palette_color(0) ^ document_colour));
        return get_palette_color(0) != document_colour;
    }
};

// A document without parameter 364 must show no shadows: the painter reads the check.
TEST_F(ViewMenuChecks, DocumentWithoutParametersGetsTheDefaults) {
    set_menu_check(menu_tag::show_coordinates, 1);
    set_menu_check(menu_tag::lock, 1);
    sync_view_menu_checks();
    EXPECT_TRUE(is_menu_checked(menu_tag::hide_shadows));
    EXPECT_FALSE(is_menu_checked(menu_tag::show_coordinates));
    EXPECT_FALSE(is_menu_checked(menu_tag::hide_links));
    EXPECT_FALSE(is_menu_checked(menu_tag::lock));
    EXPECT_FALSE(is_menu_checked(menu_tag::invert_colours));
    EXPECT_TRUE(commands.empty());
}

TEST_F(ViewMenuChecks, ChecksFollowTheParameters) {
    set_para(para::show_coordinates, 1);
    set_para(para::hide_links, 2);  // any value but 0 is on
    set_para(para::file_locked, 1);
    set_para(para::hide_shadows, 0);
    set_menu_check(menu_tag::hide_shadows, 1);
    sync_view_menu_checks();
    EXPECT_TRUE(is_menu_checked(menu_tag::show_coordinates));
    EXPECT_TRUE(is_menu_checked(menu_tag::hide_links));
    EXPECT_TRUE(is_menu_checked(menu_tag::lock));
    EXPECT_FALSE(is_menu_checked(menu_tag::hide_shadows));
    sync_menu_check(para::hide_shadows, menu_tag::hide_shadows, 0);
    EXPECT_TRUE(is_menu_checked(menu_tag::hide_shadows));
}

// Documents opened one after another: each shows its own colours, inverted exactly while
// its parameter is on; the command runs only when the check must change.
TEST_F(ViewMenuChecks, ThePaletteFollowsEachDocumentsInvertColors) {
    struct step {
        std::int32_t invert;
        std::size_t commands;
        bool inverted;
    };
    const step steps[] = {{1, 1, true}, {1, 1, true}, {0, 2, false}, {0, 2, false}, {7, 3, true}, {0, 4, false}};
    for (const step& s : steps) {
        open_document_with(s.invert);
        EXPECT_EQ(commands.size(), s.commands) << s.invert;
        EXPECT_EQ(is_menu_checked(menu_tag::invert_colours), s.inverted) << s.invert;
        EXPECT_EQ(palette_inverted(), s.inverted) << s.invert;
    }
    for (int tag : commands) EXPECT_EQ(tag, menu_tag::invert_colours);
}

// A Clear of the whole document leaves no parameter rows: the defaults come back and an
// inverted palette is inverted back, without a new load of the colours.
TEST_F(ViewMenuChecks, ClearingTheDocumentRestoresTheDefaults) {
    set_para(para::invert_colours, 1);
    set_para(para::hide_shadows, 0);
    set_para(para::hide_links, 1);
    sync_view_menu_checks();
    ASSERT_NE(get_palette_color(3), get_default_palette_color(3));
    clear_document_tables();
    sync_view_menu_checks();
    EXPECT_EQ(get_palette_color(3), get_default_palette_color(3));
    EXPECT_FALSE(is_menu_checked(menu_tag::invert_colours));
    EXPECT_TRUE(is_menu_checked(menu_tag::hide_shadows));
    EXPECT_FALSE(is_menu_checked(menu_tag::hide_links));
}

}  // namespace
}  // namespace mdr
