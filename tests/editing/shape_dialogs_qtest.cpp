// Shape Properties, Make Copies and Shape Defaults driven as the user would: OK stores every
// field as one "Change Shape" step that Undo takes back, values outside the lists survive,
// Flip swaps two sides, refused fields are named, copies land i steps apart as one step,
// and the line style chosen in Shape Defaults reaches the next Shape drawn.
#include "entities/shape_properties_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "document/entities.h"
#include "document/hooks.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "editing/create/shape_drawing.h"
#include "editing/undo/undo.h"
#include "entities/entity_menu_commands.h"
#include "entities/make_copies_dialog.h"
#include "entities/shape_services.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/message_box.h"
#include "platform/tables/text_rows.h"
#include "render/toolbox_tools.h"
#include "shell/commands/menu_tags.h"
#include "shell/settings/settings.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"
#include "support/change_probe.h"
#include "support/diagram_support.h"
#include "support/edit_fixture.h"
#include "support/modal_driver.h"
#include "support/rows.h"

namespace mdr {
namespace {

using testing_support::shape_on;

using namespace shape_dialogs_ctl;
using namespace make_copies_ctl;

constexpr std::uint16_t ref = 7;
constexpr int level = 1;
// Left 0, top 100, right 50, bottom 0, with y upward: 50 wide and 100 high.
const rect box{0, 100, 50, 0};

// A row as text, to compare whole records.
std::string row_text(const shape_row& s) {
    std::string out;
    put_row(out, "s_", s);
    return out;
}

// The combo position of a kind: the Toolbox's shapes, then the outlines.
int kind_index(std::int32_t kind) {
    // Combos are driven by position and not by kind, so the tests look the position up instead of
    // fixing it.
    const std::vector<std::int32_t> kinds = shape_kind_list();
    for (std::size_t i = 0; i < kinds.size(); ++i)
        if (kinds[i] == kind) return static_cast<int>(i);
    // The test is marked as failed but goes on with the first entry, so the dialog it is driving
    // can still be closed.
    ADD_FAILURE() << "kind " << kind << " not listed";
    return 0;
}

// A choice in a combo as the user makes it: the selection, then the dialog hears of it.
void pick(window_id dlg, int id, int index) {
    // The selection comes before the event, so a handler that reads the combo when it is told of
    // the change finds the new choice.
    gui::set_list_selection(dlg, id, index);
    gui::event e;
    e.kind = gui::event_kind::control;
    e.control_id = id;
    e.notify = gui::notify_code::selection_changed;
    gui::send_event(dlg, e);
}

// Runs the modal dialogs through the driver: a test hands over the actions for the open dialog,
// and the opener returns only once it has closed. The actions must therefore end it themselves, by
// OK, Cancel or a button that closes it. The Shape under test is stored and marked beforehand,
// since the dialogs work on the mark.
class ShapeDialogs : public testing_support::edit_fixture {
protected:
    testing_support::modal_driver driver;
    testing_support::changed_flag_probe modified;

    // Toolbox tools, line defaults, scripted answers and the box log outlive a test, so each one
    // starts by resetting them.
    void SetUp() override {
        edit_fixture::SetUp();
        reset_toolbox_tools();
        line_para_.clear();
        gui::clear_scripted_answers();
        gui::clear_box_log();
    }
    void TearDown() override {
        line_para_.clear();
        gui::clear_scripted_answers();
        edit_fixture::TearDown();
    }

    // Makes the Shape the only one marked. It does not empty s_, so a loop over cases clears the
    // table itself before it places the next Shape.
    static void place(const shape_row& s) {
        s_.push_back(s);
        marked_shape_.clear();
        mark_shape(s.ref);
    }
    // A Shape that is gone comes back as a default row, so the comparison fails in the ordinary
    // way instead of reading a missing value.
    static shape_row stored(std::uint16_t r = ref) { return get_shape(r).value_or(shape_row{}); }

    bool properties(std::function<void(window_id)> actions) {
        return driver.run(shape_dialog_id, std::move(actions), [] { return open_shape_properties(no_window); });
    }
    bool copies(std::function<void(window_id)> actions) {
        return driver.run(clone_dialog_id, std::move(actions), [] { return open_make_copies(no_window); });
    }
};

// ---------------------------------------------------------------- Shape Properties

TEST_F(ShapeDialogs, OkStoresEveryFieldAsOneChangeShapeStepThatUndoTakesBack) {
    const shape_row before = shape_on(ref, 1, level, box).with_curve_fill(3);
    place(before);
    EXPECT_TRUE(properties([](window_id dlg) {
        // The dialog opens on the stored values.
        EXPECT_EQ(gui::list_selection(dlg, kind_combo), kind_index(1));
        // The level list starts at -250, so level 1 stands at position 251.
        EXPECT_EQ(gui::list_selection(dlg, level_combo), level + 250);
        EXPECT_EQ(gui::list_selection(dlg, fill_colour_combo), 3);
        EXPECT_EQ(gui::get_check(dlg, thin_radio), 1);
        EXPECT_EQ(gui::get_check(dlg, as_above_radio), 1);
        EXPECT_EQ(gui::get_control_text(dlg, top_edit), "100");
        EXPECT_EQ(gui::get_control_text(dlg, ref_label), "Ref# = 7");
        // ">>" opens the part with the position fields.
        const int narrow = gui::client_rect(dlg).width();
        // The width is taken before this click, so the growth can be measured against it.
        gui::click_control(dlg, extension_button);
        EXPECT_EQ(gui::get_control_text(dlg, extension_button), "<<");
        EXPECT_GT(gui::client_rect(dlg).width(), narrow + 100);
        pick(dlg, kind_combo, kind_index(3));
        pick(dlg, level_combo, 5 + 250);
        pick(dlg, fill_style_combo, 2);
        pick(dlg, fill_colour_combo, 12);
        gui::click_control(dlg, global_line_radio);
        gui::click_control(dlg, thick_radio);
        gui::set_control_text(dlg, top_edit, "300");
        gui::set_control_text(dlg, left_edit, "-20");
        // Blanks around the number are accepted, and it is stored as 80.
        gui::set_control_text(dlg, right_edit, " 80 ");
        gui::set_control_text(dlg, bottom_edit, "10");
        gui::click_control(dlg, gui::ok_id);
    }));
    const shape_row after = stored();
    EXPECT_EQ(after.kind, 3);
    EXPECT_EQ(after.level, 5);
    EXPECT_EQ(after.curve_fill, 12);
    // Fill style 2 goes in the second byte, 512, together with the filled bit 0x1. The global line
    // and Thick add 0x40 and 0x2, 579 in all.
    EXPECT_EQ(after.style, 2 * 256 + 0x40 + 0x2 + 0x1);
    EXPECT_EQ((rect{after.left, after.top, after.right, after.bottom}), (rect{-20, 300, 80, 10}));
    // However many fields were changed, one Undo has to take all of them back, so there may be
    // only one step.
    EXPECT_EQ(step_names(), std::vector<std::string>{"Change Shape"});
    // At least one report of a change is needed; the exact number is left open.
    EXPECT_GE(modified, 1);

    edit_command(edit_code::undo);
    EXPECT_EQ(row_text(stored()), row_text(before));
    // Undo puts the old record in place of the new one and does not leave both in the table.
    EXPECT_EQ(s_.size(), 1u);
}

TEST_F(ShapeDialogs, OkPacksStyleAndCurvatureAndKeepsWhatTheListsCannotShow) {
    // Bits above the fill style, the sign bit among them, as a file may hold them.
    const std::int32_t high_bits = static_cast<std::int32_t>(0x80010000u);
    // A stored Shape, what the user does before OK, and the style and curve_fill expected
    // afterwards.
    struct packing_case {
        const char* name;
        shape_row shape;
        std::function<void(window_id)> edit;
        std::int32_t style;
        std::uint16_t curve_fill;
    };
    // curve_fill holds the curvature times 256 plus the colour, so 64 and 4 give 16388. The
    // curvature combo shows one more than it stores: its entry 64 reads 65. In the style, 0x4 is
    // dashed and 0x10 is rotated. Outline turns 0x301 into 0, dropping both fill style 3 and the
    // filled bit.
    const packing_case cases[] = {
        {"Curvature 0 shows 1, and 65 stores 64", shape_on(ref, 9, level, box).with_curve_fill(4),
         [](window_id dlg) {
             EXPECT_EQ(gui::get_control_text(dlg, curvature_combo), "1");
             pick(dlg, curvature_combo, 64);
         },
         0, 64 * 256 + 4},
        {"Outline clears the filled bit", shape_on(ref, 1, level, box).with_style(0x301),
         [](window_id dlg) { pick(dlg, fill_style_combo, 0); }, 0, 0},
        {"any other fill style sets it", shape_on(ref, 1, level, box),
         [](window_id dlg) { pick(dlg, fill_style_combo, 5); }, 0x501, 0},
        {"a grouped Shape stays grouped", shape_on(ref, 1, level, box).with_style(0x20), [](window_id) {}, 0x20, 0},
        {"dashed and rotated", shape_on(ref, 5, level, box),
         [](window_id dlg) {
             pick(dlg, line_style_combo, 1);
             gui::click_control(dlg, rotate_check);
         },
         0x4 | 0x10, 0},
        {"curvature, colour, fill and line style outside the lists, and unshown bits, stay",
         shape_on(ref, 9, level, box).with_curve_fill(200 * 256 + 40).with_style(high_bits | 9 * 256 | 0x80 | 0xC | 0x1),
         [](window_id dlg) {
             // Curvature 200 and colour 40 have no entry, so nothing is selected. OK takes an
             // empty selection as "leave the stored value", which keeps 200 * 256 + 40 = 51240.
             EXPECT_EQ(gui::list_selection(dlg, curvature_combo), std::nullopt);
             EXPECT_EQ(gui::list_selection(dlg, fill_colour_combo), std::nullopt);
         },
         high_bits | 9 * 256 | 0x80 | 0xC | 0x1, 200 * 256 + 40},
    };
    for (const packing_case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case uses the same ref, so the Shape of the case before must go first.
        s_.clear();
        place(c.shape);
        EXPECT_TRUE(properties([&c](window_id dlg) {
            c.edit(dlg);
            gui::click_control(dlg, gui::ok_id);
        }));
        EXPECT_EQ(stored().style, c.style);
        EXPECT_EQ(stored().curve_fill, c.curve_fill);
        EXPECT_EQ(stored().level, level);
    }
}

TEST_F(ShapeDialogs, ALevelOutsideTheListStaysUnlessAnotherIsPicked) {
    // Level 300 would need position 550, which the list does not have. If the empty selection
    // counted as a level, pressing OK would move the Shape without the user asking for it.
    place(shape_on(ref, 1, 300, box));
    EXPECT_TRUE(properties([](window_id dlg) {
        EXPECT_EQ(gui::list_selection(dlg, level_combo), std::nullopt);
        gui::click_control(dlg, gui::ok_id);
    }));
    EXPECT_EQ(stored().level, 300);
}

TEST_F(ShapeDialogs, ControlsAreEnabledByKindWidthAndLineStyle) {
    struct kind_case {
        std::int32_t kind;
        bool curvature, rotate, flips;
    };
    // The columns tell whether curvature, rotation and the two flips are offered. Only 9 has
    // curvature here, only 5 and 35 rotate, and 26 and 27 cannot be flipped.
    const kind_case cases[] = {
        {1, false, false, true}, {9, true, false, true}, {5, false, true, true},
        {35, false, true, true}, {26, false, false, false}, {27, false, false, false},
    };
    place(shape_on(ref, 1, level, box));
    properties([&cases](window_id dlg) {
        // All kinds are picked in one open dialog, so a row also checks that the row before leaves
        // nothing behind: after kind 9 the curvature has to be disabled again for kind 5.
        for (const kind_case& c : cases) {
            SCOPED_TRACE(c.kind);
            pick(dlg, kind_combo, kind_index(c.kind));
            EXPECT_EQ(gui::is_control_enabled(dlg, curvature_combo), c.curvature);
            EXPECT_EQ(gui::is_control_enabled(dlg, rotate_check), c.rotate);
            EXPECT_EQ(gui::is_control_enabled(dlg, flip_lr_button), c.flips);
            EXPECT_EQ(gui::is_control_enabled(dlg, flip_ud_button), c.flips);
        }
        EXPECT_FALSE(gui::is_control_enabled(dlg, group_check));
        // Thick and a broken line never go together.
        gui::click_control(dlg, thick_radio);
        EXPECT_FALSE(gui::is_control_enabled(dlg, line_style_combo));
        // Back to Thin first, since the line style can be picked again only when Thick is off. The
        // reverse holds below, where a broken line disables Thick until entry 0 is chosen.
        gui::click_control(dlg, thin_radio);
        EXPECT_TRUE(gui::is_control_enabled(dlg, line_style_combo));
        pick(dlg, line_style_combo, 2);
        EXPECT_FALSE(gui::is_control_enabled(dlg, thick_radio));
        pick(dlg, line_style_combo, 0);
        EXPECT_TRUE(gui::is_control_enabled(dlg, thick_radio));
        gui::click_control(dlg, gui::cancel_id);
    });
}

TEST_F(ShapeDialogs, OnALockedLevelOkIsDisabledAndFlipChangesNothing) {
    // The level is locked before the dialog opens, because the state of OK is checked as soon as
    // it is up.
    lock_level(level);
    place(shape_on(ref, 1, level, box));
    properties([](window_id dlg) {
        EXPECT_FALSE(gui::is_control_enabled(dlg, gui::ok_id));
        // Flip acts at once and does not pass through OK, so the disabled OK button does not cover
        // it and it has to refuse by itself.
        gui::click_control(dlg, flip_lr_button);
        // Refused: the dialog stays open.
        EXPECT_TRUE(gui::is_dialog(dlg));
        gui::click_control(dlg, gui::cancel_id);
    });
    EXPECT_EQ(row_text(stored()), row_text(shape_on(ref, 1, level, box)));
    EXPECT_TRUE(step_names().empty());
}

TEST_F(ShapeDialogs, FlipSwapsTwoSidesAsItsOwnStepAndLeavesTheEditsUnapplied) {
    struct flip_case {
        int button;
        rect after;
        const char* step;
    };
    // L-R exchanges left and right, so 0 and 50 become 50 and 0; U-D exchanges top and bottom, so
    // 100 and 0 become 0 and 100. The sides stay in that inverted order, which is how the record
    // remembers the flip.
    for (const flip_case& c : {flip_case{flip_lr_button, {50, 100, 0, 0}, "Flip L-R"}, flip_case{flip_ud_button, {0, 0, 50, 100}, "Flip U-D"}}) {
        SCOPED_TRACE(c.step);
        s_.clear();
        // Leaves only this round's step to be counted below.
        clear_undo_tables();
        place(shape_on(ref, 1, level, box));
        properties([&c](window_id dlg) {
            // An edit that must be lost: Flip works on the stored record, which is still kind 1
            // afterwards. The Flip button also closes the dialog, so no OK or Cancel follows.
            pick(dlg, kind_combo, kind_index(3));
            gui::click_control(dlg, c.button);
        });
        const shape_row s = stored();
        EXPECT_EQ(s.kind, 1);
        EXPECT_EQ((rect{s.left, s.top, s.right, s.bottom}), c.after);
        EXPECT_EQ(step_names(), std::vector<std::string>{c.step});
        // The mark goes when the dialog closes, which is why the Shape is marked again before the
        // second flip.
        EXPECT_TRUE(marked_shape_.empty());
        // The same flip again restores the record.
        mark_shape(ref);
        properties([&c](window_id dlg) { gui::click_control(dlg, c.button); });
        EXPECT_EQ(row_text(stored()), row_text(shape_on(ref, 1, level, box)));
    }
}

// The openers are called without the driver, so nobody would answer a dialog that did open. They
// have to return false before they create one.
TEST_F(ShapeDialogs, DoesNotOpenWithoutAMarkedShapeOfAListedKind) {
    // Nothing marked; a Diamond; the marked region; a mark on a Shape that is gone.
    EXPECT_FALSE(open_shape_properties(no_window));
    place(shape_on(ref, 4, level, box));
    EXPECT_FALSE(open_shape_properties(no_window));
    s_.clear();
    // Ref 0 is the marked region, which is no Shape to edit even though it is stored in the same
    // table.
    place(shape_on(0, 25, level, box));
    EXPECT_FALSE(open_shape_properties(no_window));
    s_.clear();
    marked_shape_.clear();
    // The table is empty by now, so the mark points to a ref without a row.
    mark_shape(ref);
    EXPECT_FALSE(open_shape_properties(no_window));
    EXPECT_FALSE(open_make_copies(no_window));
    EXPECT_TRUE(modaldlg_inst_.empty());
}

TEST_F(ShapeDialogs, APositionFieldEmptyOrOutOfRangeIsNamedAndCancelChangesNothing) {
    place(shape_on(ref, 1, level, box));
    properties([](window_id dlg) {
        const struct {
            int id;
            const char* text;
            const char* name;
        } refused[] = {{top_edit, "", "Top"}, {left_edit, "10001", "Left"}, {right_edit, "abc", "Right"},
                       {bottom_edit, "99999999999", "Bottom"}};
        // Each field is tried alone: it gets a bad value, is refused, and is then set to 5, so the
        // next box can only be about the next field. 10001 is one past the limit, and 99999999999
        // does not even fit 32 bits.
        for (const auto& r : refused) {
            gui::set_control_text(dlg, r.id, r.text);
            gui::clear_box_log();
            // The answer must be waiting before the click, because the box is shown and answered
            // while OK is being handled.
            gui::script_answer(gui::answer_button(gui::box_answer::ok));
            gui::click_control(dlg, gui::ok_id);
            ASSERT_EQ(gui::box_log().size(), 1u) << r.name;
            EXPECT_EQ(gui::box_log()[0].text, std::string(r.name) + ": enter a whole number from -10000 to 10000");
            EXPECT_TRUE(gui::is_dialog(dlg));
            gui::set_control_text(dlg, r.id, "5");
        }
        gui::click_control(dlg, gui::cancel_id);
    });
    EXPECT_EQ(row_text(stored()), row_text(shape_on(ref, 1, level, box)));
    EXPECT_TRUE(step_names().empty());
    // Cancel drops the mark as well, though the record and the undo steps stay as they were.
    EXPECT_TRUE(marked_shape_.empty());
}

TEST_F(ShapeDialogs, OpenedWhileTheViewHoldsTheMouseTheDialogGetsTheClicks) {
    place(shape_on(ref, 1, level, box));
    // A Ctrl+click opens it while the view holds the mouse from the press; the dialog must
    // get the clicks.
    const window_id view = testing_support::frame_window(200, 200);
    // Sets up the state a press in the view leaves behind: mouse events go to that window until
    // the capture is released.
    gui::capture_mouse(view);
    // Without this flag the test would pass when the dialog never opened, as the checks inside the
    // actions would not run.
    bool seen = false;
    driver.run(shape_dialog_id, [&seen](window_id dlg) {
        seen = true;
        // Opening the dialog has to release the view's capture, or clicks on its buttons would
        // still go to the view.
        EXPECT_EQ(gui::mouse_capture(), no_window);
        gui::click_control(dlg, gui::cancel_id);
    }, [] {
        open_shape_properties(only_window(main_inst_).value_or(no_window));
        return true;
    });
    EXPECT_TRUE(seen);
    gui::destroy_window(view);
}

// ---------------------------------------------------------------- Make Copies

TEST_F(ShapeDialogs, CopyIIsShiftedIStepsAndGrownIStepsOnEachSide) {
    // The steps are given as X-shift, Y-shift, X-expand, Y-expand, and copies holds the rectangles
    // for i = 1, 2 and 3.
    struct placement_case {
        const char* name;
        rect from;
        copy_steps steps;
        std::vector<rect> copies;
    };
    // Copy i adds i shifts to every side and moves each side outward by i expansions. With Y-shift
    // 30 and Y-expand 5, copy 3 has its top at 100 + 90 + 15 = 205 and its bottom at 0 + 90 - 15 =
    // 75. In the last case the right side 9900 + 600 = 10500 is held at 10000.
    const placement_case cases[] = {
        {"X-shift 100", {0, 100, 50, 0}, {100, 0, 0, 0}, {{100, 100, 150, 0}, {200, 100, 250, 0}, {300, 100, 350, 0}}},
        {"X-expand 10 nests, each 20 wider", {0, 100, 50, 0}, {0, 0, 10, 0}, {{-10, 100, 60, 0}, {-20, 100, 70, 0}, {-30, 100, 80, 0}}},
        {"Y up, Y-expand grows both ways", {0, 100, 50, 0}, {0, 30, 0, 5}, {{0, 135, 50, 25}, {0, 170, 50, 50}, {0, 205, 50, 75}}},
        {"held at the edge of the diagram", {9000, 100, 9900, 0}, {600, -9000, 0, 0}, {{9600, -8900, 10000, -9000}, {10000, -10000, 10000, -10000}, {10000, -10000, 10000, -10000}}},
    };
    for (const placement_case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counting starts at 1, since i = 0 would be the Shape itself. The limit applies only to
        // the finished sum: in the check after this loop the left side is 1000000 - 1000000 = 0,
        // whereas holding the shift at 10000 first would give -10000.
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(copy_rect(c.from, i, c.steps), c.copies[static_cast<std::size_t>(i - 1)]) << i;
    }
    // The hundredth copy with every step at its limit.
    EXPECT_EQ(copy_rect({0, 0, 0, 0}, 100, {10000, -10000, 10000, 10000}), (rect{0, 0, 10000, -10000}));
}

TEST_F(ShapeDialogs, ThreeCopiesAHundredApartAreOneStepAndNotMarked) {
    // The colour and style are deliberately not the defaults, so a copy that failed to take them
    // over would be noticed.
    place(shape_on(ref, 1, level, box).with_curve_fill(6).with_style(0x102));
    EXPECT_TRUE(copies([](window_id dlg) {
        EXPECT_EQ(gui::list_count(dlg, copies_combo), 100);
        EXPECT_EQ(gui::list_selection(dlg, copies_combo), 0);
        // Position 0 stands for one copy, so position 2 makes three.
        pick(dlg, copies_combo, 2);
        gui::set_control_text(dlg, x_shift, "100");
        gui::click_control(dlg, gui::ok_id);
    }));
    std::vector<int> lefts;
    for (const shape_row& s : s_) {
        EXPECT_EQ(s.kind, 1);
        EXPECT_EQ(s.curve_fill, 6);
        EXPECT_EQ(s.style, 0x102);
        EXPECT_EQ(s.right - s.left, 50);
        lefts.push_back(s.left);
    }
    // Sorted because the order of the original and its copies in the table does not matter here.
    std::sort(lefts.begin(), lefts.end());
    EXPECT_EQ(lefts, (std::vector<int>{0, 100, 200, 300}));
    EXPECT_EQ(step_names(), std::vector<std::string>{"Make Copies"});
    ASSERT_EQ(marked_shape_.size(), 1u);
    // The mark stays on the original, so the same command can be given again from it.
    EXPECT_EQ(marked_shape_[marked_shape_.first()].ref, ref);
    EXPECT_GE(modified, 1);

    // A single Undo removes all three copies and leaves the original with every field unchanged.
    edit_command(edit_code::undo);
    ASSERT_EQ(s_.size(), 1u);
    EXPECT_EQ(row_text(stored()), row_text(shape_on(ref, 1, level, box).with_curve_fill(6).with_style(0x102)));
}

TEST_F(ShapeDialogs, AFieldThatIsNoWholeNumberWithinTenThousandIsNamedAndNothingIsMade) {
    place(shape_on(ref, 1, level, box));
    copies([](window_id dlg) {
        const struct {
            int id;
            const char* text;
            const char* name;
        } refused[] = {{x_shift, "abc", "X-shift"}, {y_shift, "10001", "Y-shift"}, {x_expand, "1.5", "X-expand"},
                       {y_expand, "-4294967397", "Y-expand"}};
        // 1.5 is refused and not cut to 1. The last text is a trap for 32-bit reading: -4294967397
        // would wrap to -101, which lies within the limits, so the range has to be checked on the
        // full number.
        for (const auto& r : refused) {
            gui::set_control_text(dlg, r.id, r.text);
            gui::clear_box_log();
            gui::script_answer(gui::answer_button(gui::box_answer::ok));
            gui::click_control(dlg, gui::ok_id);
            ASSERT_EQ(gui::box_log().size(), 1u) << r.name;
            EXPECT_EQ(gui::box_log()[0].text, std::string(r.name) + ": enter a whole number from -10000 to 10000");
            EXPECT_TRUE(gui::is_dialog(dlg));
            // An empty field counts as 0 here, so it raises no box in the next round. The position
            // fields of Shape Properties refuse an empty text.
            gui::set_control_text(dlg, r.id, "");
        }
        gui::click_control(dlg, gui::cancel_id);
    });
    EXPECT_EQ(s_.size(), 1u);
    EXPECT_TRUE(step_names().empty());
}

TEST_F(ShapeDialogs, CopiesThatWouldCoincideWithTheShapeAreLeftOutSoItKeepsItsCorners) {
    // Empty fields count as 0: every copy would be the Polygon itself, and storing one
    // would drop the original with its corner list.
    place(shape_on(ref, 26, level, box));
    // Three corners of eight bytes make the 24 bytes. Their values do not matter, only that the
    // attachment is still there at the end.
    bin_.push_back({ref, attach::polygon, "", 3, 0, binary(24, '\1')});
    // Two copies are asked for, but with every step 0 both would equal the original, so nothing is
    // made and the dialog reports false.
    EXPECT_FALSE(copies([](window_id dlg) {
        pick(dlg, copies_combo, 1);
        gui::click_control(dlg, gui::ok_id);
    }));
    EXPECT_EQ(s_.size(), 1u);
    EXPECT_EQ(stored().kind, 26);
    EXPECT_EQ(bin_.size(), 1u);
    EXPECT_TRUE(step_names().empty());
}

TEST_F(ShapeDialogs, OnALockedLevelMakeCopiesMakesNothing) {
    // The copies would be on the level of their original, so its lock has to stop them too.
    lock_level(level);
    place(shape_on(ref, 1, level, box));
    EXPECT_FALSE(copies([](window_id dlg) {
        gui::set_control_text(dlg, x_shift, "100");
        gui::click_control(dlg, gui::ok_id);
    }));
    EXPECT_EQ(s_.size(), 1u);
    EXPECT_TRUE(step_names().empty());
}

TEST_F(ShapeDialogs, TheMakeCopiesButtonLeavesPropertiesUnappliedAndOpensMakeCopies) {
    place(shape_on(ref, 1, level, box));
    // Make Copies opens only after Shape Properties has closed, so its turn comes by a timer:
    // a posted turn would be taken again and again before the first dialog could close.
    bool copies_seen = false;
    gui::window_spec desc;
    desc.visible = false;
    desc.kind = gui::window_kind::frame;
    // On each tick the handler looks for the Make Copies dialog. Until its row appears it returns
    // 0 and waits for the next tick; events other than the timer get nullopt and so their usual
    // handling.
    desc.on_event = [&copies_seen](window_id self, const gui::event& e) -> gui::result {
        if (e.kind != gui::event_kind::timer) return std::nullopt;
        const auto h = modaldlg_inst_.find_first_if([](const dialog_row& d) { return d.dialog_id == clone_dialog_id; });
        if (h == modaldlg_inst_.npos) return 0;
        // Stopped before the click on OK, so no later tick can act on the dialog a second time.
        gui::stop_timer(self, 1);
        copies_seen = true;
        // The window is taken from the row once and kept, so both calls below reach the same
        // dialog.
        const window_id copies_dlg = modaldlg_inst_[h].win;
        gui::set_control_text(copies_dlg, y_shift, "-200");
        gui::click_control(copies_dlg, gui::ok_id);
        return 0;
    };
    // The hidden window exists only to receive the timer, and it must be running before the first
    // dialog opens, since that call does not return until the dialog is closed.
    const window_id waiter = gui::create_window(desc);
    gui::start_timer(waiter, 1, 10);
    EXPECT_TRUE(properties([](window_id dlg) {
        // This choice must not be stored: the button leaves Shape Properties without applying it,
        // as the kind 1 and the single step below show.
        pick(dlg, kind_combo, kind_index(3));
        gui::click_control(dlg, make_copies_button);
    }));
    // The handler holds a reference to copies_seen, so the window goes before the test function
    // ends.
    gui::destroy_window(waiter);
    EXPECT_TRUE(copies_seen);
    // The original and one copy, 200 lower; the number of copies was left at its first entry.
    ASSERT_EQ(s_.size(), 2u);
    EXPECT_EQ(stored().kind, 1);
    EXPECT_EQ(step_names(), std::vector<std::string>{"Make Copies"});
}

// ---------------------------------------------------------------- Shape Defaults

TEST_F(ShapeDialogs, DefaultsDotMakesTheNextShapeDrawnDotted) {
    // Values other than the ones picked later, so the dialog is shown to read the stored settings
    // as well as to write them.
    set_line_para(1);
    set_para(para::shape_line_colour, 3);
    bool shown = false;
    driver.run(defaults_dialog_id, [&shown](window_id dlg) {
        shown = true;
        EXPECT_EQ(gui::list_selection(dlg, default_line_combo), 1);
        EXPECT_EQ(gui::list_selection(dlg, global_colour_combo), 3);
        pick(dlg, default_line_combo, 2);
        pick(dlg, global_colour_combo, 5);
        gui::click_control(dlg, gui::ok_id);
    }, [] { return run_shape_menu_command(menu_tag::shape_defaults); });
    EXPECT_TRUE(shown);
    EXPECT_EQ(get_para(para::shape_line_colour), 5);
    // Entry 2 is stored as the pair (0, 1), where entry 1 is (1, 0).
    EXPECT_EQ(get_default_line_style(), (default_line_style{0, 1}));
    EXPECT_GE(modified, 1);

    // Stands in for the Toolbox: groups 1 and 2 both answer tool 1, and every other group answers
    // 0.
    hooks::document.current_tool = [](int group) { return group == 1 ? 1 : group == 2 ? 1 : 0; };
    EXPECT_TRUE(create_shape_by_drag(0, 500, {0, 250, 250, 0}));
    ASSERT_EQ(s_.size(), 1u);
    // Only the two line bits are compared: 0x8 is dotted, 0x4 would be dashed, and the other style
    // bits are not this test's concern.
    EXPECT_EQ(s_[s_.first()].style & 0xC, 0x8);
}

TEST_F(ShapeDialogs, DefaultsCancelAndValuesOutsideTheListsChangeNothing) {
    set_line_para(1);
    // Colour 40 has no entry in the list, which the second half of the test relies on.
    set_para(para::shape_line_colour, 40);
    driver.run(defaults_dialog_id, [](window_id dlg) {
        pick(dlg, default_line_combo, 2);
        gui::click_control(dlg, gui::cancel_id);
    }, [] { return open_shape_defaults(no_window); });
    // The dotted choice was made but cancelled, so the pair for entry 1 is still in force.
    EXPECT_EQ(get_default_line_style(), (default_line_style{1, 0}));
    driver.run(defaults_dialog_id, [](window_id dlg) {
        EXPECT_EQ(gui::list_selection(dlg, global_colour_combo), std::nullopt);
        gui::click_control(dlg, gui::ok_id);
    }, [] { return open_shape_defaults(no_window); });
    // OK with nothing selected must not write a colour, so the 40 stays, and the untouched line
    // style is stored as it was.
    EXPECT_EQ(get_para(para::shape_line_colour), 40);
    EXPECT_EQ(get_default_line_style(), (default_line_style{1, 0}));
}

}  // namespace
}  // namespace mdr
