// The palette follows the Invert Colors switch of each document that opens, is cleared or
// undone: the Palette's own command runs only when the check mark and the document
// disagree, so the palette is inverted once and back, never twice.
#include "editing/display_checks.h"

#include <gtest/gtest.h>

#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "files/hooks.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/state/state_tables.h"
#include "support/program_reset.h"
#include "viewport/palette.h"

namespace mdr {
namespace {

class DisplayChecks : public testing::Test {
protected:
    void SetUp() override {
        testing_support::reset_program_state();
        register_display_checks();
    }
    void TearDown() override { testing_support::reset_program_state(); }
    // Another document comes in with a colour of its own, in the order opening takes: the
    // checks from its parameters (through the file services' hook), then its colours.
    static void open_document_with(std::int32_t invert) {
        clear_document_tables();
        if (invert != 0) set_para(para::invert_colours, invert);
        set_para(para::user_colour(0), document_colour);
        hooks::files.sync_view_menu_checks();
        restore_user_colors();
    }
    static constexpr std::int32_t document_colour = 0x102030;
    // Inverted exactly once: colour 1 moved by what colour 0 moved.
    static bool palette_inverted() {
        EXPECT_EQ(get_palette_color(1), get_default_palette_color(1) ^ (get_palette_color(0) ^ document_colour));
        return get_palette_color(0) != document_colour;
    }
};

// Documents opened one after another: each shows its own colours, inverted exactly while
// its parameter is on (any value but 0), and Repeat is never given Invert Colors.
TEST_F(DisplayChecks, ThePaletteFollowsEachDocumentsInvertColors) {
    for (const std::int32_t invert : {1, 1, 0, 0, 7, 0}) {
        open_document_with(invert);
        EXPECT_EQ(is_menu_checked(menu_tag::invert_colours), invert != 0) << invert;
        EXPECT_EQ(get_para(para::invert_colours) != 0, invert != 0) << invert;
        EXPECT_EQ(palette_inverted(), invert != 0) << invert;
    }
    EXPECT_TRUE(prev_menu_cmd_.empty());
}

// A Clear of the whole document leaves no parameter rows: the defaults come back and an
// inverted palette is inverted back, without a new load of the colours.
TEST_F(DisplayChecks, ClearingTheDocumentRestoresTheDefaults) {
    set_para(para::invert_colours, 1);
    set_para(para::hide_shadows, 0);
    set_para(para::hide_links, 1);
    sync_display_checks();
    ASSERT_NE(get_palette_color(3), get_default_palette_color(3));
    clear_document_tables();
    sync_display_checks();
    EXPECT_EQ(get_palette_color(3), get_default_palette_color(3));
    EXPECT_FALSE(is_menu_checked(menu_tag::invert_colours));
    EXPECT_TRUE(is_menu_checked(menu_tag::hide_shadows));
    EXPECT_FALSE(is_menu_checked(menu_tag::hide_links));
}

}  // namespace
}  // namespace mdr
