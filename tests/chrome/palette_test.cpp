// Palette indices become colours through the open document's palette: the built-in
// colours with their names, user colours that are described with a star, the nearest-colour
// match, inverting and resetting, the toolbar's half, the popup's items and commands, and
// the hooks an opening and a save use.
#include "chrome/palette_commands.h"
#include "shell/help/help.h"
#include "viewport/palette.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "document/hooks.h"
#include "document/open_document.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "document/save_document.h"
#include "platform/gui/message_box.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/hooks.h"
#include "shell/settings/settings.h"
#include "shell/ui/dialog_common.h"
#include "support/change_probe.h"
#include "support/document_fixture.h"
#include "support/reset_hooks.h"

namespace mdr {
namespace {

using gui::rgb;

// Checks the palette without opening windows: the tests call its functions directly, then compare
// returned colours, stored parameters, menu marks and the repaint count. The fixture resets
// palette and menu state around each test, because that state lives outside the fixture object and
// a changed colour would otherwise reach the next test. Commands that ask for a colour take their
// answer from a script, which has to be queued before the command runs. Many checks build on the
// current colour left by an earlier step, so the statements within a test can't be reordered
// freely.
class Palette : public testing_support::document_fixture {
protected:
    // Counts view repaints; a test sets it to 0 to leave out those caused by its own preparations.
    testing_support::view_redraw_probe redraws;

    void SetUp() override {
        document_fixture::SetUp();
        reset_palette_state();
        reset_menu_state();
        // An answer left unused by an earlier test would otherwise be taken by the next dialog.
        gui::clear_scripted_answers();
    }
    void TearDown() override {
        testing_support::reset_all_hooks();
        reset_palette_state();
        reset_menu_state();
        document_fixture::TearDown();
    }

    // Looks for the record itself, which tells a parameter that isn't stored from one stored with
    // value 0.
    static bool para_stored(std::int32_t code) { return p_.find(by_key, code_key(code)) != nullptr; }
};

TEST_F(Palette, BuiltInColoursAndNames) {
    struct row {
        int index;
        const char* name;
        gui::colour value;
    };
    const row rows[] = {
        {0, "Black", rgb(0, 0, 0)},       {1, "DkBlue", rgb(0, 0, 128)},  {4, "Red", rgb(255, 0, 0)},
        {15, "White", rgb(255, 255, 255)}, {22, "Turquoi", rgb(0, 204, 204)}, {31, "LtYell", rgb(255, 255, 155)},
    };
    for (const row& r : rows) {
        EXPECT_EQ(get_palette_color(r.index), r.value) << r.index;
        EXPECT_EQ(get_default_palette_color(r.index), r.value) << r.index;
        EXPECT_EQ(palette_color_name(r.index), r.name) << r.index;
    }
    // The extreme values catch an index check that tests one side only or does arithmetic on the
    // index first.
    for (int outside : {-1, 32, INT_MIN, INT_MAX}) {
        EXPECT_EQ(get_palette_color(outside), gui::black) << outside;
        EXPECT_EQ(get_default_palette_color(outside), gui::black) << outside;
        EXPECT_EQ(palette_color_name(outside), "") << outside;
    }
    EXPECT_EQ(get_current_color(), (current_colour{2, rgb(0, 0, 255)}));
}

TEST_F(Palette, DescribeStarsAChangedColour) {
    // The hex text puts blue first and red last, so pure red reads "0000FF".
    EXPECT_EQ(describe_palette_color(4, rgb(255, 0, 0)), (colour_description{"Red", "0000FF", 0}));
    // A difference of 1 in a single channel is enough for the star; blue 1 then shows as the
    // leading "01".
    set_palette_color(4, rgb(255, 0, 1));
    EXPECT_EQ(describe_palette_color(4, get_palette_color(4)), (colour_description{"Red*", "0100FF", 1}));
    EXPECT_EQ(describe_palette_color(0, 0).hex, "000000");
}

TEST_F(Palette, SettingAColourMakesItCurrentAndRepaints) {
    set_palette_color(7, rgb(1, 2, 3));
    EXPECT_EQ(get_palette_color(7), rgb(1, 2, 3));
    EXPECT_EQ(get_current_color(), (current_colour{7, rgb(1, 2, 3)}));
    EXPECT_EQ(redraws, 1);
    EXPECT_FALSE(para_stored(407));  // callers that keep a user colour store it themselves

    // An index outside the palette must not write past its 32 entries.
    const palette_row before = palette_[palette_.first()];
    // -4 is the first negative value without a meaning of its own: -1 picks under the mouse, -2
    // resets the current colour and -3 resets all.
    for (int outside : {32, -4, INT_MAX}) set_palette_color(outside, rgb(9, 9, 9));
    // Comparing the whole row also shows a stray write to some other entry.
    EXPECT_EQ(palette_[palette_.first()], before);
    EXPECT_EQ(get_current_color().index, 7);
}

TEST_F(Palette, MatchExactMakesCurrentNearestDoesNot) {
    // The distance adds up the channel differences, 5 + 5 + 5; squares would give 75.
    EXPECT_EQ(match_palette_color(rgb(250, 5, 5)), (palette_match{4, rgb(255, 0, 0)}));  // distance 15
    // Still the starting index, since a nearest match only reports its entry.
    EXPECT_EQ(get_current_color().index, 2);
    EXPECT_EQ(match_palette_color(rgb(0, 0, 128)), (palette_match{1, rgb(0, 0, 128)}));
    EXPECT_EQ(get_current_color(), (current_colour{1, rgb(0, 0, 128)}));

    // Two entries at the same distance: the lower index wins.
    set_palette_color(20, rgb(10, 10, 10));
    // The colour matched below has blue 20, which is 10 away from both this entry and entry 20.
    set_palette_color(21, rgb(10, 10, 30));
    // Entries 0 and 16 get the same colour so that the exact match has two candidates.
    set_palette_color(0, rgb(50, 50, 50));
    set_palette_color(16, rgb(50, 50, 50));
    EXPECT_EQ(match_palette_color(rgb(10, 10, 20)).index, 20);
    // An exact match takes the first entry that has it.
    EXPECT_EQ(match_palette_color(rgb(50, 50, 50)).index, 0);
}

TEST_F(Palette, InvertTwiceGivesTheColoursBack) {
    invert_palette_colors();
    EXPECT_EQ(get_palette_color(0), rgb(255, 255, 255));
    EXPECT_EQ(get_palette_color(15), rgb(0, 0, 0));
    // Each channel becomes 255 minus itself: the built-in 128, 38, 0 turns into 127, 217, 255.
    EXPECT_EQ(get_palette_color(5), rgb(127, 217, 255));
    // The current colour is a copy of index and value, so it stays blue although entry 2 has been
    // inverted.
    EXPECT_EQ(get_current_color(), (current_colour{2, rgb(0, 0, 255)}));  // kept until picked again
    invert_palette_colors();
    for (int i = 0; i < palette_size; ++i) EXPECT_EQ(get_palette_color(i), get_default_palette_color(i)) << i;
}

TEST_F(Palette, ContrastColourFollowsThePalette) {
    struct row {
        int index;
        int contrast_of;
    };
    // The indices sit on both sides of each change: 10 and 11, 15 and 16, 25 and 26. Outside the
    // palette the contrast is entry 0.
    const row rows[] = {{0, 15}, {10, 15}, {11, 0}, {15, 0}, {16, 15}, {25, 15}, {26, 0}, {31, 0}, {-1, 0}};
    for (const row& r : rows) {
        EXPECT_EQ(palette_contrast_color(0, r.index), get_palette_color(r.contrast_of)) << r.index;
        // With 1 as first argument the index has no influence and the result is entry 0.
        EXPECT_EQ(palette_contrast_color(1, r.index), get_palette_color(0)) << r.index;
    }
    EXPECT_EQ(palette_contrast_color(0, 25), gui::white);
    EXPECT_TRUE(do_palette_menu_command(menu_tag::invert_colours));  // Invert Colors
    // Index 25 still takes entry 15, but inverting has turned that entry from white to black.
    EXPECT_EQ(palette_contrast_color(0, 25), gui::black);
    EXPECT_EQ(palette_contrast_color(0, 26), gui::white);
}

TEST_F(Palette, ResetsRestoreBuiltInColours) {
    // The stored value has to differ from the built-in colour, or the last check of this part
    // couldn't tell whether the reset had overwritten it.
    set_para(para::user_colour(5), 77);
    set_palette_color(5, 77);
    set_palette_color(6, 88);
    // -3 resets the whole palette and ignores the colour argument.
    set_palette_color(-3, 0);
    for (int i = 0; i < palette_size; ++i) EXPECT_EQ(get_palette_color(i), get_default_palette_color(i)) << i;
    EXPECT_EQ(get_para(para::user_colour(5)), 77);  // reset all leaves the stored user colours alone

    // Also makes 9 the current colour, which the -2 in the next call acts on.
    set_palette_color(9, rgb(1, 1, 1));
    set_palette_color(-2, 0);  // the current colour, 9, back to built-in and stored so
    EXPECT_EQ(get_palette_color(9), rgb(128, 128, 38));
    EXPECT_EQ(get_para(para::user_colour(9)), static_cast<std::int32_t>(rgb(128, 128, 38)));
    EXPECT_EQ(get_current_color(), (current_colour{9, rgb(128, 128, 38)}));
}

TEST_F(Palette, PaletteCommands) {
    EXPECT_TRUE(do_palette_menu_command(menu_tag::second_palette));
    EXPECT_EQ(get_palette_shown(), (palette_shown_row{2, 99}));
    EXPECT_TRUE(is_menu_checked(menu_tag::second_palette));
    // The choice is written to the settings as well, not just to the palette state.
    EXPECT_EQ(regi_get_int("Menu", 10), 2);
    select_palette(menu_tag::both_palettes);
    EXPECT_EQ(get_palette_shown().shown, 3);
    // The Palette items exclude each other: choosing one removes the mark from the one before.
    EXPECT_FALSE(is_menu_checked(menu_tag::second_palette));
    EXPECT_TRUE(is_menu_checked(menu_tag::both_palettes));
    select_palette(menu_tag::richtext_editor);  // not a Palette item
    EXPECT_EQ(get_palette_shown().shown, 3);

    // One command switches three things together, the menu mark, the stored parameter and the
    // colours; running it again switches all of them back.
    EXPECT_TRUE(do_palette_menu_command(menu_tag::invert_colours));
    EXPECT_TRUE(is_menu_checked(menu_tag::invert_colours));
    EXPECT_EQ(get_para(para::invert_colours), 1);
    EXPECT_EQ(get_palette_color(0), gui::white);
    EXPECT_TRUE(do_palette_menu_command(menu_tag::invert_colours));
    EXPECT_EQ(get_para(para::invert_colours), 0);
    EXPECT_EQ(get_palette_color(0), gui::black);

    set_palette_color(3, 5);
    // set_palette_color has just repainted, so the counter restarts to measure the reset command
    // alone.
    redraws = 0;
    EXPECT_TRUE(do_palette_menu_command(menu_tag::reset_colours));
    EXPECT_EQ(get_palette_color(3), rgb(0, 128, 0));
    // Resetting all colours costs a single repaint, not one for each entry.
    EXPECT_EQ(redraws, 1);
    EXPECT_FALSE(do_palette_menu_command(menu_tag::pick_colour));  // Pick Color arms the mouse machine
}

TEST_F(Palette, PopupItemsShowHiddenBitsLockAndChange) {
    // Each hide parameter is a set of bits, one per colour index, so 1 << 4 hides the objects of
    // colour 4.
    set_para(para::hidden_object_colours, 1 << 4);
    // Bit 31 is the sign bit, so the parameter is negative; a test for values above 0 would miss
    // colour 31.
    set_para(para::hidden_shape_colours, INT_MIN);  // bit 31
    std::vector<colour_popup_item> items = color_popup_items(4);
    // Stops the test on a wrong count, because the lines below index the vector up to 7.
    ASSERT_EQ(items.size(), 8u);
    EXPECT_EQ(items[0], (colour_popup_item{20600, "[Color#4 Red]", false, false}));
    EXPECT_TRUE(items[1].checked);
    EXPECT_FALSE(items[2].checked);
    EXPECT_EQ(items[3].caption, "Hide Shapes");
    // The shapes parameter isn't 0, yet only bit 31 is set and colour 4 stays unmarked.
    EXPECT_FALSE(items[3].checked);
    EXPECT_EQ(items[4].id, 20604);
    EXPECT_TRUE(items[6].disabled);  // Reset Color of an unchanged colour
    EXPECT_TRUE(color_popup_items(31)[3].checked);

    // Changing the colour adds the star and enables Reset Color, which was disabled above.
    set_palette_color(4, rgb(255, 0, 1));
    file_locked = true;
    items = color_popup_items(4);
    EXPECT_EQ(items[0].caption, "[Color#4 Red*]");
    // The lock disables the three hide switches and Change Color; Reset Color and the last item
    // stay available.
    for (int i : {1, 2, 3, 5}) EXPECT_TRUE(items[i].disabled) << items[i].caption;
    EXPECT_FALSE(items[6].disabled);
    EXPECT_FALSE(items[7].disabled);
}

TEST_F(Palette, PopupItemsCarryOutTheirCommand) {
    redraws = 0;
    run_color_popup_item(31, 20603);
    EXPECT_EQ(get_para(para::hidden_shape_colours), INT_MIN);
    EXPECT_EQ(redraws, 1);
    // The same item toggles: the first run set bit 31, this one clears it and leaves 0.
    run_color_popup_item(31, 20603);
    EXPECT_EQ(get_para(para::hidden_shape_colours), 0);
    run_color_popup_item(2, 20601);
    // Colour 2 owns bit 2, hence the value 4.
    EXPECT_EQ(get_para(para::hidden_object_colours), 4);

    // Change Color stores the chosen colour as the user colour of the current index.
    set_palette_color(12, get_palette_color(12));
    gui::script_answer(gui::answer_color(static_cast<std::int32_t>(rgb(1, 2, 3))));
    run_color_popup_item(12, 20605);
    EXPECT_EQ(get_palette_color(12), rgb(1, 2, 3));
    EXPECT_EQ(get_para(para::user_colour(12)), static_cast<std::int32_t>(rgb(1, 2, 3)));
    // A cancelled dialog must leave the colour chosen before it.
    gui::script_answer(gui::answer_cancel());
    run_color_popup_item(12, 20605);
    EXPECT_EQ(get_palette_color(12), rgb(1, 2, 3));

    run_color_popup_item(12, 20606);  // Reset Color
    EXPECT_EQ(get_palette_color(12), rgb(0, 255, 0));
    run_color_popup_item(12, 20607);
    EXPECT_EQ(last_help_topic(), 23);

    // Disabled items do nothing: a locked document keeps its hide switches.
    file_locked = true;
    run_color_popup_item(2, 20601);
    // The bit set earlier is still there; had the toggle run, the value would be 0.
    EXPECT_EQ(get_para(para::hidden_object_colours), 4);
    run_color_popup_item(40, 20601);
    EXPECT_EQ(get_para(para::hidden_object_colours), 4);
}

TEST_F(Palette, HooksOfOpeningAndSaving) {
    // Installs the functions behind the hooks, so it has to come before the first call through
    // them.
    register_palette();
    EXPECT_EQ(hooks::document.get_default_palette_color(4), static_cast<std::int32_t>(rgb(255, 0, 0)));
    // The hook reports an index outside the palette as empty, whereas get_default_palette_color
    // returns black for it.
    EXPECT_EQ(hooks::document.get_default_palette_color(32), std::nullopt);
    EXPECT_EQ(hooks::document.current_palette_index(), 2);
    EXPECT_EQ(hooks::shell.get_current_color(), static_cast<std::int32_t>(rgb(0, 0, 255)));

    // Opening: built-in colours, then the stored user colours; then the stored index.
    set_palette_color(8, 1234);
    set_para(para::user_colour(0), static_cast<std::int32_t>(rgb(9, 9, 9)));
    // Together with index 0 this covers both ends of the palette.
    set_para(para::user_colour(31), static_cast<std::int32_t>(rgb(8, 8, 8)));
    restore_user_colors();
    EXPECT_EQ(get_palette_color(8), get_default_palette_color(8));
    EXPECT_EQ(get_palette_color(0), rgb(9, 9, 9));
    EXPECT_EQ(get_palette_color(31), rgb(8, 8, 8));
    select_toolbar_color(31);
    // Selecting takes the value from the palette as it is now, so the restored user colour becomes
    // current and not the built-in one.
    EXPECT_EQ(get_current_color(), (current_colour{31, rgb(8, 8, 8)}));
    select_toolbar_color(99);  // a stored index outside the palette changes nothing
    EXPECT_EQ(get_current_color().index, 31);
    // The hook reads the index at the time of the call: it gave 2 before the selection and gives
    // 31 now.
    EXPECT_EQ(hooks::document.current_palette_index(), 31);
}

}  // namespace
}  // namespace mdr
