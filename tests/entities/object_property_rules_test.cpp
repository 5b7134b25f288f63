// The rules behind Object Properties: the Size list maps positions and sizes both ways with
// the named sizes first; shapes and actions have their list positions, an icon selecting
// "Icon(#)..." and becoming current; a cluster's spacings follow the transition table; the
// Style keeps every bit the dialog does not own; contents follow a change of action, asking before
// they are replaced, and a text file is only planned here, never written.
#include "entities/object_property_rules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "document/action_codes.h"
#include "document/record_bits.h"
#include "document/rich_text.h"
#include "files/file_state.h"
#include "platform/gui/message_box.h"
#include "render/current_icon.h"
#include "shell/hooks.h"
#include "shell/seams.h"
#include "support/document_fixture.h"
#include "support/slurp.h"
#include "support/temp_folder.h"

namespace mdr {
namespace {

// Pure lookups and bit packing run as plain TEST cases, while rules that read or change program
// state run on fixtures derived from document_fixture. Several tests feed table rows through one
// loop, and SCOPED_TRACE or a streamed name tells which row failed. The contents tests queue a
// scripted answer before calling convert_object_contents and read the box log afterwards. That
// call returns no value when the change is stopped or refused, and otherwise the new contents,
// with a file plan if a text file is involved.
TEST(ObjectSizeList, NamedSizesComeFirstAndEveryOtherSizeIsItsNumber) {
    const struct {
        int position;
        int size;
        const char* item;
    } cases[] = {
        {0, 5, "Small 5"}, {1, 15, "Normal 15"}, {2, 25, "Large 25"}, {3, 35, "V large 35"}, {4, 45, "E large 45"},
        {5, 0, "0"},       {6, 1, "1"},          {15, 10, "10"},      {505, 500, "500"},
    };
    // Number n stands at position n + 5, after the five named sizes: position 505 gives 500, and
    // size 500 gives 505 back.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(size_of_position(c.position), c.size);
        EXPECT_EQ(size_list_item(c.position), c.item);
        EXPECT_EQ(position_of_size(c.size), c.position);
    }
    // The plain numbers 5 and 25 also store 5 and 25, but the named items show them.
    EXPECT_EQ(size_of_position(10), 5);
    // Two positions can hold one size, so the mapping is not its own inverse: 30 gives 25, yet
    // position_of_size(25) answers 2, the named item.
    EXPECT_EQ(size_of_position(30), 25);
    // Five named items plus the numbers 0 to 500 make 506 positions, so the last one is 505.
    EXPECT_EQ(size_list_item(size_list_count - 1), "500");
    // Sizes the list lacks select nothing, so that the stored value stays.
    EXPECT_EQ(position_of_size(501), std::nullopt);
    EXPECT_EQ(position_of_size(-1), std::nullopt);
}

// A fresh program state resets the hooks and the current icon after each test.
class ObjectDialogLists : public testing_support::document_fixture {};

TEST_F(ObjectDialogLists, ShapeListPositionsAndIconsBecomingCurrent) {
    EXPECT_EQ(get_shape_list_index(160), 0);
    EXPECT_EQ(get_shape_list_index(173), 10);
    EXPECT_EQ(get_shape_list_index(188), 17);
    EXPECT_EQ(get_shape_list_index(170), 19);
    EXPECT_EQ(get_shape_list_index(165), std::nullopt);
    // Starts from a different icon, so that the check after the lookup proves that 229 was made
    // current by the lookup itself. Asking for the position of an icon code therefore has a side
    // effect.
    set_current_icon(201);
    EXPECT_EQ(get_shape_list_index(229), 7);
    EXPECT_EQ(get_current_icon(), 229);
}

TEST_F(ObjectDialogLists, ActionCodeByListPosition) {
    EXPECT_EQ(get_action_code_by_position(0), action_code::open_hypertext);
    EXPECT_EQ(get_action_code_by_position(29), action_code::open_file);
    // A position without an entry gives no value rather than some default code, so callers must
    // test the result before using it.
    EXPECT_EQ(get_action_code_by_position(51), std::nullopt);
    EXPECT_EQ(get_action_code_by_position(-1), std::nullopt);
}

TEST(ObjectClusterSpacing, EachTransitionGivesItsSpacings) {
    // The two numbers differ and both lie below the 300 and 100 used further down, so a kept pair
    // {120, 40}, a swapped pair {40, 120} and a raised pair {300, 100} cannot be mistaken for one
    // another.
    const cluster_spacing s{120, 40};
    const struct {
        const char* name;
        int from, to;
        // Where a branch becomes a tree, a change of axis swaps the pair first and the minimum is
        // applied after: {50, 400} from bottom to left becomes {400, 50}, then {400, 100}. Without
        // a change of axis only the minimum acts, so {500, 200} stays. Towards a star or a
        // non-cluster each number is raised to at least 100: {20, 30} gives {100, 100}.
        cluster_spacing old, expected;
    } cases[] = {
        {"unchanged", 3, 3, s, s},
        {"tree right to left keeps", 11, 12, s, s},
        {"tree circular to elliptical keeps", 13, 14, s, s},
        {"tree right to bottom swaps", 11, 15, s, {40, 120}},
        {"tree left to top swaps", 12, 16, s, {40, 120}},
        {"tree right to circular keeps", 11, 13, s, s},
        {"tree elliptical to left keeps", 14, 12, s, s},
        {"tree bottom to circular swaps", 15, 13, s, {40, 120}},
        {"tree circular to top swaps", 13, 16, s, {40, 120}},
        {"branch right to left keeps", 3, 4, s, s},
        {"branch bottom to top keeps", 5, 6, s, s},
        {"branch right to bottom swaps", 3, 5, s, {40, 120}},
        {"branch top to left swaps", 6, 4, s, {40, 120}},
        {"non-cluster to branch right", 0, 3, s, {300, 100}},
        {"tree right to branch left", 11, 4, s, {300, 100}},
        {"star to branch bottom", 7, 5, s, {100, 300}},
        {"branch right to tree right, small", 3, 11, s, {300, 100}},
        {"branch right to tree right, large", 3, 11, {500, 200}, {500, 200}},
        {"branch bottom to tree left", 5, 12, {50, 400}, {400, 100}},
        {"branch left to tree bottom", 4, 15, {700, 20}, {100, 700}},
        {"branch top to tree top", 6, 16, {20, 700}, {100, 700}},
        {"non-cluster to tree circular", 0, 13, s, {300, 100}},
        {"collapsed to tree elliptical, wide", 9, 14, {10, 250}, {300, 250}},
        {"tree bottom to tree right", 15, 11, s, {300, 100}},
        {"star to tree bottom", 7, 15, s, {100, 300}},
        {"branch right to star", 3, 7, {20, 30}, {100, 100}},
        {"tree right to non-cluster", 11, 0, {150, 30}, {150, 100}},
    };
    // Direction matters: 11 to 15 swaps {120, 40} into {40, 120}, but 15 to 11 gives {300, 100},
    // so a pair of opposite transitions needs a row for each way.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(new_cluster_spacing(c.from, c.to, c.old), c.expected);
    }
}

TEST(ObjectClusterList, HoldsTheSixteenCodesInListOrder) {
    EXPECT_EQ(cluster_position(0), 0);
    EXPECT_EQ(cluster_position(3), 7);
    // Reads the table directly at the position found for code 3, which ties the order of
    // cluster_shape_ to what cluster_position returns.
    EXPECT_STREQ(cluster_shape_[7].name, "Branch - Right");
    EXPECT_EQ(cluster_position(9), 15);
    // Code 10 is a gap: the spacing cases use codes on both sides of it, such as 9 and 11, so a
    // position cannot be worked out by counting codes.
    EXPECT_EQ(cluster_position(10), std::nullopt);
}

TEST(ObjectStylePacking, TheDialogsBitsChangeAndEveryOtherBitStays) {
    namespace st = object_style;
    // Blink, underline, no-seq and annotation are not the dialog's: they survive any choices.
    const std::uint32_t foreign = st::blink | st::underline | st::no_seq | st::annotated | 0x80000000u;
    const std::uint32_t old = foreign | st::word_wrap | st::no_protrude | (5u << 16);
    // Three choices are stored inverted: no_protrude is set, so protrude reads false, while
    // id_hidden and id_not_centred are clear, so display_id and center_id read true. The offset
    // sits from bit 16 upwards.
    const style_choices shown = style_to_choices(old);
    EXPECT_TRUE(shown.word_wrap);
    EXPECT_FALSE(shown.protrude);
    EXPECT_TRUE(shown.display_id);
    EXPECT_TRUE(shown.center_id);
    EXPECT_EQ(shown.id_offset, 5);
    // Unpacking and packing again without a change must return the identical word; otherwise
    // merely reading the choices and storing them would alter an Object.
    EXPECT_EQ(pack_style(old, shown), old);

    style_choices all = shown;
    // Turns every choice the other way from what was shown, so packing has to clear bits
    // (word_wrap, no_protrude) as well as set them.
    all.read_only = all.hide_links = all.drop_text = all.alt_font = all.alt_shape = all.transparent = all.rotated = true;
    all.word_wrap = false;
    all.display_id = all.center_id = false;
    all.protrude = true;
    all.id_offset = 7;
    const std::uint32_t packed = pack_style(old, all);
    EXPECT_EQ(packed, foreign | st::read_only | st::hide_links | st::drop_text | st::alt_font | st::alt_shape |
                          st::transparent | st::rotated | st::id_hidden | st::id_not_centred | (7u << 16));
    EXPECT_EQ(style_to_choices(packed), all);
}

class ObjectContents : public testing_support::document_fixture {
protected:
    void SetUp() override {
        document_fixture::SetUp();
        // Scripted answers and the box log outlive a single test, so they are emptied here: a
        // leftover answer would reply to the wrong question, and an old entry would spoil the
        // counts.
        gui::clear_scripted_answers();
        gui::clear_box_log();
        // Error boxes are collected as "title: text" instead of being shown. The lambda holds
        // this, so it must not be called once the fixture is gone.
        seams::user_output.error_box = [this](const std::string& text, const std::string& title) {
            errors.push_back(title + ": " + text);
        };
    }
    void TearDown() override {
        gui::clear_scripted_answers();
        // Also covers a test that ends early on a failed ASSERT, which would otherwise leave a
        // document path in a temporary folder behind.
        currentmdr_.clear();
        document_fixture::TearDown();
    }
    std::vector<std::string> errors;
};

TEST_F(ObjectContents, FollowsTheFirstRuleThatApplies) {
    // A fixed answer unlike any old contents in the table, so the expected "plain of rich" can
    // only have come through this hook.
    hooks::shell.get_rich_object_text = [](std::uint16_t) { return std::string("plain of rich"); };
    const struct {
        const char* name;
        int from, to;
        const char* old_contents;
        const char* extension;
        std::string expected;
    } cases[] = {
        {"to rich text, empty", 0, 42, "", "", ""},
        {"to rich text takes the plain text", 0, 42, "a{b}\n", "", plain_text_to_rtf("a{b}\n")},
        {"from the other plain form", 52, 42, "x\ty\\z", "", plain_text_to_rtf("x\ty\\z")},
        {"from rich text", 42, 0, "{\\rtf1 x}", "", "plain of rich"},
        {"from rich text to the other plain form", 42, 52, "{\\rtf1 x}", "ignored", "plain of rich"},
        {"no extension keeps the contents", 6, 6, "keep me", "", "keep me"},
        {"empty contents take the extension", 6, 6, "", "doc.mdr", "doc.mdr"},
        {"one newline counts as empty", 6, 6, "\n", "doc.mdr", "doc.mdr"},
        {"two newlines count as empty", 6, 6, "\n\n", "doc.mdr", "doc.mdr"},
        {"the same extension", 6, 6, "doc.mdr", "doc.mdr", "doc.mdr"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The order of rules shows in the rows: leaving rich text (42) is settled before the
        // extension is looked at, so "ignored" has no effect. Only then do an empty extension,
        // empty contents and equal contents count.
        const std::optional<contents_change> r = convert_object_contents(c.from, c.to, 1, c.old_contents, c.extension);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->contents, c.expected);
        EXPECT_FALSE(r->file.has_value());
    }
    // None of these rows may ask: converting between forms, filling empty contents or keeping the
    // same text loses nothing the user must confirm.
    EXPECT_TRUE(gui::box_log().empty());
}

TEST_F(ObjectContents, AsksBeforeReplacingTextAndStopsUnlessYes) {
    const std::string old = "line one\nline two is long\nthree";
    for (const int answer : {gui::box_answer::yes, gui::box_answer::no, gui::box_answer::cancel}) {
        SCOPED_TRACE(answer);
        gui::clear_box_log();
        gui::script_answer(gui::answer_button(answer));
        const std::optional<contents_change> r = convert_object_contents(6, 6, 1, old, "other.mdr");
        // Stops the test if no question was asked, since the checks below index the first entry of
        // the log.
        ASSERT_EQ(gui::box_log().size(), 1u);
        EXPECT_EQ(gui::box_log()[0].title, "Contents Changed");
        EXPECT_EQ(gui::box_log()[0].icon, gui::box_icon::question);
        // The quotation is the first twenty characters with line breaks shown as spaces: "line
        // one" is 8, the space 1 and "line two is" 11.
        EXPECT_EQ(gui::box_log()[0].text, "line one line two is... to be changed?");
        EXPECT_EQ(r.has_value(), answer == gui::box_answer::yes);
        if (r) { EXPECT_EQ(r->contents, "other.mdr"); }
    }
    // Twenty characters, not bytes: a letter of two bytes is never cut in half.
    gui::clear_box_log();
    gui::script_answer(gui::answer_button(gui::box_answer::no));
    // Nineteen letters and one of two bytes make 20 characters in 21 bytes; a cut at 20 bytes
    // would leave a lone \xC3.
    convert_object_contents(6, 6, 1, std::string(19, 'a') + "\xC3\xA9" + "tail", "x");
    EXPECT_EQ(gui::box_log()[0].text, std::string(19, 'a') + "\xC3\xA9... to be changed?");
}

TEST_F(ObjectContents, TextFileIsPlannedBesideTheDocumentAndNeverWrittenHere) {
    testing_support::temp_folder dir("object-contents");
    // Relative file names are resolved against the folder of this document's path.
    currentmdr_.push_back({1, dir.file("doc.mdr")});

    // A new file gets the old contents, quotes and odd bytes as they are.
    const std::string text = "say \"hi\"\r\n\xFF\xFE end";
    std::optional<contents_change> r = convert_object_contents(0, 1, 1, text, "notes.txt");
    ASSERT_TRUE(r && r->file);
    // The contents keep the name as it was typed, while the plan carries the full path.
    EXPECT_EQ(r->contents, "notes.txt");
    EXPECT_EQ(r->file->path, dir.file("notes.txt"));
    EXPECT_EQ(r->file->text, text);
    EXPECT_FALSE(std::filesystem::exists(dir.file("notes.txt")));

    // An existing file keeps its text ahead of the contents.
    { std::ofstream(dir.file("old.txt"), std::ios::binary) << "before\n"; }
    r = convert_object_contents(0, 1, 1, "added", dir.file("old.txt"));
    ASSERT_TRUE(r && r->file);
    EXPECT_EQ(r->file->path, dir.file("old.txt"));
    // The plan holds the whole new text, old part included and with no separator added, so it has
    // to replace the file rather than be appended to it.
    EXPECT_EQ(r->file->text, "before\nadded");
    EXPECT_EQ(testing_support::slurp(dir.file("old.txt")), "before\n");

    // Without a document a relative name has no folder to go to: refused, nothing planned.
    currentmdr_.clear();
    EXPECT_FALSE(convert_object_contents(0, 1, 1, "text", "notes.txt").has_value());
}

}  // namespace
}  // namespace mdr
