// Link Properties and Link Defaults driven as the user would: OK rewrites every field of the
// Link as one "Change Link" step that Undo takes back; what the user did not touch keeps its
// stored value; a Link to itself or onto a pair that has one is refused with the dialog kept
// open; the label suggestions file is read defensively.
#include "entities/link_properties_dialog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "document/para_codes.h"
#include "document/params.h"
#include "editing/undo/undo_commands.h"
#include "entities/entity_menu_commands.h"
#include "entities/link_defaults_dialog.h"
#include "entities/link_services.h"
#include "platform/gui/dialogs.h"
#include "shell/commands/menu_tags.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"
#include "shell/util/strings.h"
#include "support/edit_fixture.h"
#include "support/modal_driver.h"
#include "support/temp_folder.h"

namespace mdr {
namespace {

using namespace link_properties_ctl;

// Fixture for tests that act inside a running modal dialog. The test body prepares the rows,
// open_on marks a Link and hands the driver the user's actions, and the stored rows are checked
// after the dialog has closed. Expectations about controls therefore sit in the lambdas, and those
// about data after them.
class LinkDialogs : public testing_support::edit_fixture {
protected:
    testing_support::modal_driver driver;

    void SetUp() override {
        edit_fixture::SetUp();
        // The Link defaults are reset on both sides of a test, since one test changes the default
        // label position and would otherwise pass it on to the next.
        reset_link_defaults();
        // Placed for round numbers: 1 to 2 is 300 by 400, so 500 long, and 1 to 3 is 30 by 40, so
        // 50 long. Object 3 is on level 2, which gives a pair that spans two levels.
        j_.push_back(testing_support::object_at(1, 1, 0, 0).with_id("Alpha"));
        j_.push_back(testing_support::object_at(2, 1, 300, 400).with_id("Beta"));
        j_.push_back(testing_support::object_at(3, 2, 30, 40).with_id("Gamma"));
    }
    void TearDown() override {
        reset_link_defaults();
        edit_fixture::TearDown();
    }

    // Returns the opener's own result: true when OK was accepted, false after Cancel or when the
    // dialog refused to open. Locals the actions capture by reference are still alive, because the
    // modal run ends before this returns.
    bool open_on(std::uint16_t ref1, std::uint16_t ref2, std::function<void(window_id)> actions) {
        // open_link_properties is given no refs and finds its Link by the mark, so exactly one may
        // be marked.
        marked_link_.clear();
        mark_link(ref1, ref2);
        return driver.run(link_dialog_id, std::move(actions), [] { return open_link_properties(no_window); });
    }
    // A choice in a list as the user makes it: the item, then the notify.
    static void pick(window_id dlg, int id, std::optional<int> index) {
        gui::set_list_selection(dlg, id, index);
        // The dialog reacts to the notify, for instance by refilling curve_list after a new form.
        // It is sent rather than queued, so callers can check the result on the next line.
        gui::event e;
        e.kind = gui::event_kind::control;
        e.control_id = id;
        e.notify = gui::notify_code::selection_changed;
        gui::send_event(dlg, e);
    }
    // Finds an Object's position in a From or To list by the ref parsed from the item text,
    // because the position need not equal the ref. Gives -1 if the ref is not listed.
    static int item_of(window_id dlg, int id, std::uint16_t ref) {
        const std::vector<std::string> items = gui::list_items(dlg, id);
        for (int i = 0; i < static_cast<int>(items.size()); ++i)
            if (parse_object_list_item(items[static_cast<std::size_t>(i)]) == ref) return i;
        return -1;
    }
};

TEST_F(LinkDialogs, OkWritesEveryControlIntoTheLinkAsOneUndoableStep) {
    // Bits 2, 6, 10, 16 and 25-31 mean nothing here and must survive.
    const std::uint32_t spare = 0xFE010444u;
    link_row old = testing_support::link_between(1, 2);
    // Bit 0x1 is head arrow mode 1. It is absent from the expected bits below because the actions
    // choose head mode 0.
    old.bits = spare | 0x1;
    old.shape_style = 0 * 256 + 0;
    // The position is in the high word and the colour in the low one: position 17, colour 2.
    old.label_pos_color = (17u << 16) + 2;
    b_.push_back(old);

    const bool applied = open_on(1, 2, [](window_id dlg) {
        EXPECT_EQ(gui::list_count(dlg, form_list), 16);
        EXPECT_EQ(gui::list_selection(dlg, form_list), 0);
        EXPECT_EQ(gui::list_items(dlg, curve_list), std::vector<std::string>{"St"});
        EXPECT_FALSE(gui::is_control_enabled(dlg, curve_list));
        EXPECT_EQ(gui::get_check(dlg, 10543), 1);  // head arrow mode 1
        // List positions are not the stored codes: form item 8 is stored as 5, and style item 7 as
        // 8.
        pick(dlg, form_list, 8);                   // Curve 1: options "1".."16"
        EXPECT_TRUE(gui::is_control_enabled(dlg, curve_list));
        EXPECT_EQ(gui::list_count(dlg, curve_list), 16);
        pick(dlg, curve_list, 15);
        pick(dlg, style_list, 7);  // Thin, code 8
        pick(dlg, colour_list, 31);
        pick(dlg, tail_kind_list, 11);
        pick(dlg, head_kind_list, 4);
        gui::click_control(dlg, 10541);  // tail mode 2
        gui::click_control(dlg, 10542);  // head mode 0
        gui::click_control(dlg, 10545);  // Tilt
        gui::click_control(dlg, 10553);  // Multiline
        gui::click_control(dlg, 10547);  // Bkgrd line Color
        gui::click_control(dlg, 10556);  // Thick
        gui::click_control(dlg, 10560);  // No Sequence
        pick(dlg, from_end_list, 16);         // "L or R", code 53
        pick(dlg, to_end_list, 3);            // Top
        gui::set_control_text(dlg, label_box, "causes");
        gui::click_control(dlg, gui::ok_id);
    });
    ASSERT_TRUE(applied);
    const link_row* now = find_link(1, 2);
    ASSERT_TRUE(now);
    // Curvature is split over four separate bits, 0x80 for 1 up to 0x8000 for 8. Item 15 sets all
    // four.
    const std::uint32_t curve_bits = 0x80 | 0x2000 | 0x4000 | 0x8000;
    // The arrow kinds take four bits each, the tail's from bit 17 and the head's from bit 21,
    // which ends just below the spare bits at 25.
    EXPECT_EQ(now->bits, spare | 0x20 | 0x8 | 0x100 | 0x200 | 0x800 | 0x1000 | curve_bits | (11u << 17) | (4u << 21));
    EXPECT_EQ(now->shape_style, 5u * 256 + 8);
    // The label was empty: its position becomes the default's, 238.
    EXPECT_EQ(now->label_pos_color, (238u << 16) + 31);
    // The To end is in the high byte and the From end in the low one: 3 * 256 + 53 = 821.
    EXPECT_EQ(now->end_pos, 3u * 256 + 53);
    EXPECT_EQ(now->label, "causes");
    EXPECT_EQ(step_names(), std::vector<std::string>{"Change Link"});
    EXPECT_TRUE(marked_link_.empty());

    undo_menu_command();
    ASSERT_TRUE(find_link(1, 2));
    // A single Undo must restore the whole row, including the spare bits and the old label
    // position 17.
    EXPECT_EQ(find_link(1, 2)->fields(), old.fields());
}

TEST_F(LinkDialogs, LabelPositionIsTheDefaultOnlyForALinkThatHadNoLabel) {
    const struct {
        const char* name;
        std::string old_label;
        int default_pos;
        std::uint32_t expected;
    } cases[] = {
        {"empty label takes 238", "", 238, 238},
        {"empty label takes a changed default", "", 100, 100},
        {"a label keeps its place", "has one", 100, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        b_.clear();
        link_row l = testing_support::link_between(1, 2);
        l.label = c.old_label;
        l.label_pos_color = (5u << 16) + 3;
        b_.push_back(l);
        // The list is copied whole and only entry 3, the label position, is replaced, so the other
        // defaults stay as they were.
        std::vector<int> list = get_link_defaults().list;
        list[3] = c.default_pos;
        ASSERT_TRUE(set_link_defaults("", list));
        ASSERT_TRUE(open_on(1, 2, [](window_id dlg) { gui::click_control(dlg, gui::ok_id); }));
        // In the last case the default is 100 but the Link had a label, so position 5 stays. The
        // colour in the low word remains 3 in each case.
        EXPECT_EQ(find_link(1, 2)->label_pos_color, (c.expected << 16) + 3);
    }
}

// A list without a matching item shows no selection, and OK must read that as "keep what is
// stored", not as item 0. The next test covers the exception, where the user changed the form.
TEST_F(LinkDialogs, UntouchedListsKeepStoredValuesTheyHaveNoItemFor) {
    link_row old = testing_support::link_between(1, 2).with_label("kept");
    old.bits = 0x80 | 0x8000 | (14u << 17) | (15u << 21);  // curvature 9 on a straight Link, kinds 14, 15
    old.shape_style = 0 * 256 + 6;                          // style 6 has no item
    old.label_pos_color = (4u << 16) + 40;                  // colour 40 beyond the palette
    old.end_pos = 77u * 256 + 60;                           // end codes without items
    b_.push_back(old);
    ASSERT_TRUE(open_on(1, 2, [](window_id dlg) {
        EXPECT_EQ(gui::list_selection(dlg, colour_list), std::nullopt);
        EXPECT_EQ(gui::list_selection(dlg, style_list), std::nullopt);
        EXPECT_EQ(gui::list_selection(dlg, tail_kind_list), std::nullopt);
        EXPECT_EQ(gui::list_selection(dlg, from_end_list), std::nullopt);
        gui::click_control(dlg, gui::ok_id);
    }));
    // Comparing whole rows also covers the head kind, the To end and the curvature, which the
    // actions do not look at.
    EXPECT_EQ(find_link(1, 2)->fields(), old.fields());
}

TEST_F(LinkDialogs, AFormWithFewerCurveOptionsLeavesNoneChosenAndStoresCurvatureZero) {
    link_row old = testing_support::link_between(1, 2).with_label("x").with_style(3 * 256);
    old.bits = 0x80;  // V-H-V with "Rnd"
    b_.push_back(old);
    ASSERT_TRUE(open_on(1, 2, [](window_id dlg) {
        EXPECT_EQ(gui::list_items(dlg, curve_list), (std::vector<std::string>{"St", "Rnd"}));
        EXPECT_EQ(gui::list_selection(dlg, curve_list), 1);
        pick(dlg, form_list, 0);  // Straight
        EXPECT_EQ(gui::list_items(dlg, curve_list), std::vector<std::string>{"St"});
        // Item 1 was chosen, but the list for Straight has only item 0. The choice is dropped
        // instead of being moved to "St".
        EXPECT_EQ(gui::list_selection(dlg, curve_list), std::nullopt);
        gui::click_control(dlg, gui::ok_id);
    }));
    // Here no selection means 0, not the stored 1: the old curvature belonged to a form that has
    // been replaced.
    EXPECT_EQ(get_link_curvature(find_link(1, 2)->bits), 0);
    EXPECT_EQ(find_link(1, 2)->shape_style, 0u);
}

TEST_F(LinkDialogs, LabelsTheBoxCannotShowComeBackByteForByte) {
    // Quotes, a line break and bytes that are not valid UTF-8 (0xFF never occurs in it), so a
    // label read back from the text box could differ from the stored one.
    const std::string odd = "say \"hi\"\nnext line \xE9\xFF";
    b_.push_back(testing_support::link_between(1, 2).with_label(odd));
    ASSERT_TRUE(open_on(1, 2, [](window_id dlg) { gui::click_control(dlg, gui::ok_id); }));
    EXPECT_EQ(find_link(1, 2)->label, odd);
    // Once the box is edited its text replaces the stored label, quotes included.
    ASSERT_TRUE(open_on(1, 2, [](window_id dlg) {
        gui::set_control_text(dlg, label_box, "new \"text\"");
        gui::click_control(dlg, gui::ok_id);
    }));
    EXPECT_EQ(find_link(1, 2)->label, "new \"text\"");
}

// Three attempts in one dialog: 1 -> 1 is refused as a Link to itself, 3 -> 2 because that pair
// has a Link, and 2 -> 1 is accepted. The choices build on each other, so the order of the picks
// matters.
TEST_F(LinkDialogs, RefusedEndsKeepTheDialogOpenWithWhatWasChosen) {
    b_.push_back(testing_support::link_between(1, 2).with_label("a"));
    b_.push_back(testing_support::link_between(3, 2).with_label("b"));
    bool still_open_after_self = false, still_open_after_duplicate = false;
    const bool applied = open_on(1, 2, [&](window_id dlg) {
        gui::click_control(dlg, 10545);  // a change that must not be lost
        pick(dlg, to_list, item_of(dlg, to_list, 1));
        gui::click_control(dlg, gui::ok_id);
        // Read inside the actions, since after the run the dialog is gone whatever happened.
        still_open_after_self = gui::is_dialog(dlg);
        pick(dlg, from_list, item_of(dlg, from_list, 3));
        pick(dlg, to_list, item_of(dlg, to_list, 2));
        gui::click_control(dlg, gui::ok_id);
        still_open_after_duplicate = gui::is_dialog(dlg);
        EXPECT_EQ(gui::get_check(dlg, 10545), 1);
        // Reversing the Link is allowed: 2 -> 1 has no Link yet.
        pick(dlg, from_list, item_of(dlg, from_list, 2));
        pick(dlg, to_list, item_of(dlg, to_list, 1));
        gui::click_control(dlg, gui::ok_id);
    });
    EXPECT_TRUE(still_open_after_self);
    EXPECT_TRUE(still_open_after_duplicate);
    // Exactly one message for each refusal, in order, and none for the accepted attempt.
    EXPECT_EQ(boxes, (std::vector<std::string>{"Link Properties: From and To must be different Objects",
                                               "Link Properties: A Link already exists"}));
    ASSERT_TRUE(applied);
    EXPECT_FALSE(find_link(1, 2));
    ASSERT_TRUE(find_link(2, 1));
    // The Tilt click came before both refusals and must still reach the stored Link.
    EXPECT_EQ(find_link(2, 1)->bits & 0x8, 0x8u);
    EXPECT_EQ(find_link(3, 2)->label, "b");
    // Changing the ends changes which pair finds the Link, so Undo has to bring back 1 -> 2 and
    // also remove 2 -> 1.
    undo_menu_command();
    EXPECT_TRUE(find_link(1, 2));
    EXPECT_FALSE(find_link(2, 1));
}

TEST_F(LinkDialogs, LevelAndLengthFollowTheChosenObjects) {
    b_.push_back(testing_support::link_between(1, 2));
    ASSERT_FALSE(open_on(1, 2, [](window_id dlg) {
        // One number when both ends share a level, "from x to" when they differ.
        EXPECT_EQ(gui::get_control_text(dlg, 10571), "Level  =  1");
        EXPECT_EQ(gui::get_control_text(dlg, 10570), "Length = 500");
        pick(dlg, to_list, item_of(dlg, to_list, 3));
        EXPECT_EQ(gui::get_control_text(dlg, 10571), "Level  =  1 x 2");
        EXPECT_EQ(gui::get_control_text(dlg, 10570), "Length = 50");
        gui::click_control(dlg, gui::cancel_id);
    }));
    EXPECT_TRUE(find_link(1, 2));
    // Cancel removes the mark too, just as OK does, but records no step.
    EXPECT_TRUE(marked_link_.empty());
    EXPECT_TRUE(step_names().empty());
}

TEST_F(LinkDialogs, TheDialogDoesNotOpenForATemporaryLinkOrWithoutAMarkedLink) {
    // 0x1000 in the shape and style value is what makes the Link temporary.
    b_.push_back(testing_support::link_between(1, 2).with_style(0x1000));
    EXPECT_FALSE(open_on(1, 2, [](window_id dlg) { gui::end_dialog(dlg, gui::cancel_id); }));
    // The message is the real proof of refusal: a dialog that opened and was cancelled by the
    // action above would return false as well.
    EXPECT_EQ(boxes, std::vector<std::string>{"Link Properties: Cannot change Temporary Link"});
    marked_link_.clear();
    EXPECT_FALSE(open_link_properties(no_window));
}

TEST_F(LinkDialogs, OnALockedLevelOkIsDisabled) {
    b_.push_back(testing_support::link_between(1, 2));
    // Both ends are on level 1, so the lock applies to the Link, and Cancel is the way out that
    // remains.
    lock_level(1);
    ASSERT_FALSE(open_on(1, 2, [](window_id dlg) {
        EXPECT_FALSE(gui::is_control_enabled(dlg, gui::ok_id));
        gui::click_control(dlg, gui::cancel_id);
    }));
    EXPECT_TRUE(step_names().empty());
}

TEST_F(LinkDialogs, LinkDefaultsStoresItsThreeParametersAndCancelNone) {
    // The Tilt box shows the opposite of its parameter, so starting from 1 gives three unchecked
    // boxes over the values 0, 1, 0. A box wired without the inversion would show up at once.
    set_para(para::untilted_labels, 1);
    driver.run(link_defaults_dialog_id,
               [](window_id dlg) {
                   EXPECT_EQ(gui::get_check(dlg, 10466), 0);
                   EXPECT_EQ(gui::get_check(dlg, 10467), 0);  // parameter 74 = 1: not tilted
                   EXPECT_EQ(gui::get_check(dlg, 10468), 0);
                   gui::click_control(dlg, 10466);
                   gui::click_control(dlg, 10467);
                   gui::click_control(dlg, 10468);
                   gui::click_control(dlg, gui::cancel_id);
               },
               [] { return run_link_menu_command(menu_tag::link_defaults); });
    // The three boxes were toggled before Cancel, so unchanged values show that nothing is stored
    // until OK.
    EXPECT_EQ(get_para(para::opaque_labels), 0);
    EXPECT_EQ(get_para(para::untilted_labels), 1);
    EXPECT_EQ(get_para(para::show_link_length), 0);

    const bool ok = driver.run(
        link_defaults_dialog_id,
        [](window_id dlg) {
            gui::click_control(dlg, 10466);
            gui::click_control(dlg, 10467);
            gui::click_control(dlg, 10468);
            gui::click_control(dlg, gui::ok_id);
        },
        [] { return open_link_defaults(no_window); });
    EXPECT_TRUE(ok);
    EXPECT_EQ(get_para(para::opaque_labels), 1);
    // The same clicks now end in OK: the Tilt box goes from unchecked to checked, and its
    // parameter from 1 to 0, while the other two go from 0 to 1.
    EXPECT_EQ(get_para(para::untilted_labels), 0);
    EXPECT_EQ(get_para(para::show_link_length), 1);
}

TEST(LabelSuggestions, ReadOneALineSortedAndNeverTooMuch) {
    testing_support::temp_folder folder("relate");
    auto write = [&folder](const std::string& name, const std::string& text) {
        // Binary mode keeps the line ends exactly as given, and the unnamed stream closes at the
        // end of the statement, so the file is complete before it is loaded.
        std::ofstream(folder.file(name), std::ios::binary) << text;
        return folder.file(name);
    };
    EXPECT_TRUE(load_label_suggestions(folder.file("missing.l")).empty());
    EXPECT_TRUE(load_label_suggestions(folder.path()).empty());  // a folder
    // The blank line stays as an empty suggestion, while the final line end adds none. Sorting
    // ignores case: by byte value "Causes" would come before "blocks".
    EXPECT_EQ(load_label_suggestions(write("crlf.l", "leads to\r\nCauses\r\n\r\nblocks\n")),
              (std::vector<std::string>{"", "blocks", "Causes", "leads to"}));
    // A last line without a line end still counts.
    EXPECT_EQ(load_label_suggestions(write("nolf.l", "b\na")), (std::vector<std::string>{"a", "b"}));
    // One byte over the limit drops the whole file instead of cutting it short.
    EXPECT_TRUE(load_label_suggestions(write("huge.l", std::string(label_suggestions_max_bytes + 1, 'x'))).empty());
    std::string many;
    // Too many lines are handled differently from too many bytes: the list is cut at the limit and
    // the rest ignored. The lines are identical, so the count also shows that duplicates are not
    // merged.
    for (int i = 0; i < 3000; ++i) many += "s\n";
    EXPECT_EQ(load_label_suggestions(write("many.l", many)).size(), label_suggestions_max_lines);
}

}  // namespace
}  // namespace mdr
