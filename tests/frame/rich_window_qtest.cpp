// Picks through the frame's dispatch reach the focused rich-text window, and Save and Save As
// refuse the Richtext Editor's scratch file, which the frame names.
#include <gtest/gtest.h>

#include "frame/menu_commands.h"
#include "support/menu_pick.h"
#include "support/rich_window_fixture.h"

namespace mdr {
namespace {

using namespace rich_window_test;

// The main menu's picks reach the focused rich-text window through the frame's dispatch and
// run its commands: the editor's own calls, a style and an alignment, the locked document's
// refusal; the keys run the window's conversions, New starts the Richtext Editor and a
// command the window has no row for stays with the frame.
TEST_F(RichWindow, PicksThroughTheFrameRunTheFocusedWindowsCommands) {
    j_.push_back(object(7, "A").with_action(42).with_contents(plain_text_to_rtf("pear apple")));
    const window_id w = open_object(7);
    ASSERT_TRUE(re::is_rich_editor(w));
    focused_wind_.clear();
    focused_wind_.push_back({w, text_kind::rich});
    const auto pick = [this](int tag) { return testing_support::pick_menu_item(frame, tag); };
    EXPECT_EQ(pick(menu_tag::select_texts), 0);
    EXPECT_EQ(re::rich_selected_text(w), "pear apple");
    EXPECT_EQ(pick(menu_tag::open_from_web), 0);  // Ctrl+B
    EXPECT_EQ(re::selection_char_format(w).effects & re::char_effect::bold, re::char_effect::bold);
    EXPECT_EQ(pick(menu_tag::align_centre), 0);
    EXPECT_EQ(re::selection_para_format(w).alignment, re::para_align::center);

    re::set_rich_selection(w, 0, 4);
    EXPECT_EQ(key(w, event_kind::keyup, gui::vk::up, gui::alt_key), std::nullopt);
    EXPECT_EQ(re::rich_plain_text(w), "PEAR apple");

    set_menu_check(menu_tag::lock, 1);
    re::set_rich_selection(w, 0, 4);
    EXPECT_EQ(pick(menu_tag::cut), 0);
    EXPECT_EQ(pick(menu_tag::copy), 0);
    EXPECT_EQ(boxes_titled("Changing Richtext"), std::vector<std::string>{"Changing Richtext: File is Locked"});
    EXPECT_EQ(re::rich_plain_text(w), "PEAR apple");
    set_menu_check(menu_tag::lock, 0);
    EXPECT_EQ(pick(menu_tag::cut), 0);
    EXPECT_EQ(re::rich_plain_text(w), " apple");

    tags.clear();
    EXPECT_EQ(pick(menu_tag::new_file), 0);
    EXPECT_EQ(tags, std::vector<int>{menu_tag::richtext_editor});
    EXPECT_EQ(pass_menu_to_rich_window(w, menu_tag::open_all), 1);
}

TEST_F(RichWindow, SaveAndSaveAsRefuseTheScratchFileAndKeepTheNamesCase) {
    const std::optional<std::string> untitled = richtext_scratch_file();
    ASSERT_TRUE(untitled);
    const window_id w = open_rich_text_window(0, *untitled, rich_open::normal, 0);
    ASSERT_TRUE(re::is_rich_editor(w));
    EXPECT_EQ(re::rich_plain_text(w), "");
    type_at_end(w, "hello");
    EXPECT_EQ(pass_menu_to_rich_window(w, menu_tag::save), 1);  // the frame's Save

    gui::script_answer(gui::answer_path(folder.file("sub/../untitled.rtf")));
    EXPECT_EQ(pass_menu_to_rich_window(w, menu_tag::save_as), 0);
    EXPECT_EQ(boxes_titled("Saving File"), std::vector<std::string>{"Saving File: Cannot save as untitled.rtf"});
    EXPECT_TRUE(re::rich_modified(w));

    const std::string mixed = folder.file("Notes.RTF");
    gui::script_answer(gui::answer_path(mixed));
    EXPECT_EQ(pass_menu_to_rich_window(w, menu_tag::save_as), 0);
    EXPECT_EQ(gui::window_title(w), mixed);
    EXPECT_TRUE(std::filesystem::exists(mixed));
    EXPECT_FALSE(re::rich_modified(w));
    type_at_end(w, "!");
    EXPECT_EQ(pass_menu_to_rich_window(w, menu_tag::save), 0);
    EXPECT_EQ(re::rtf_plain_text(re::read_rtf(slurp(mixed)).document), "hello!");
    EXPECT_FALSE(close(w));

    // An Object window saves nothing itself.
    j_.push_back(object(7, "A").with_action(42));
    const window_id o = open_object(7);
    EXPECT_EQ(pass_menu_to_rich_window(o, menu_tag::save), 1);
    EXPECT_EQ(pass_menu_to_rich_window(o, menu_tag::save_as), 1);
    EXPECT_FALSE(save_rich_file(o, folder.file("o.rtf")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("o.rtf")));
}

}  // namespace
}  // namespace mdr
