// The point dialogs driven as the user would: Plot Points plots the values of two formula
// Objects for J = 1..N inside the range (never on a locked level) and remembers its inputs;
// Point Properties changes one point as an undo step; Clear Points removes by style and colour.
#include "entities/point_dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "compute/formula_eval.h"
#include "document/hooks.h"
#include "document/records.h"
#include "editing/undo/undo.h"
#include "entities/entity_menu_commands.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/list_item_pictures.h"
#include "shell/commands/menu_tags.h"
#include "shell/hooks.h"
#include "shell/seams.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "support/change_probe.h"
#include "support/diagram_support.h"
#include "support/modal_driver.h"
#include "support/plain_view_fixture.h"
#include "support/undo_steps.h"
#include "viewport/palette.h"

namespace mdr {
namespace {

// These numbers tell the modal driver which dialog a test is about to drive. The five-digit
// numbers in the tests are the controls inside it.
constexpr int plot_dialog = 10310;
constexpr int point_dialog = 10334;
constexpr int clear_dialog = 10327;
// The order is list position of X, list position of Y, number of points, X from, X to, Y from, Y
// to. The positions count from 0 in the lists of formula Objects, so {0, 1, ...} picks the first
// for X and the second for Y.
const std::vector<int> plot_default{0, 1, 10, -600, 600, -600, 600};

using place = std::pair<int, int>;

// Opens the real dialogs under the modal driver and then reads the shared tables: xy_ for points,
// s_ for the frame. Each test fills the formulas map and the tables first, passes the clicks as a
// function, and checks tables, settings and boxes once the dialog has closed. Error boxes and
// formula values come from hooks set in SetUp, so a test decides what each J yields and sees each
// message as text.
class PointDialogs : public plain_view_fixture {
protected:
    testing_support::modal_driver driver;
    std::vector<std::string> boxes;
    // Keyed by the complete contents of an Object, such as "=x". A function that returns no value
    // stands for a formula that fails at that J, and a text with no entry fails at every J.
    std::map<std::string, std::function<std::optional<double>(int j)>> formulas;
    // Tests set this to 0 before an action and read it afterwards, so a repeated action must reset
    // it first.
    testing_support::changed_flag_probe modified;
    int lock_messages = 0;

    // The base setup runs first, so the setting and hooks written here are the ones in force when
    // the test starts.
    void SetUp() override {
        plain_view_fixture::SetUp();
        clear_undo_tables();
        regi_set_list("Plot", plot_default);
        seams::user_output.error_box = [this](const std::string& text, const std::string& title) {
            boxes.push_back(title + ": " + text);
        };
        // The value depends on get_plot_index() at the time of the call, so the plot has to set J
        // before it evaluates either formula. With J at 3, "=x" calls its function with 3; if J
        // stood still, all points would fall on one place.
        hooks::shell.evaluate_object_text = [this](const std::string& text, std::uint16_t) -> std::optional<double> {
            auto it = formulas.find(text);
            if (it == formulas.end()) return std::nullopt;
            return it->second(get_plot_index());
        };
    }
    void TearDown() override {
        clear_undo_tables();
        plain_view_fixture::TearDown();
    }

    // Xvar and Yvar get list positions 0 and 1, which is what plot_default selects. The third
    // Object has contents without a leading "=", so it must stay out of both lists. Tests that use
    // the program's own evaluator also rely on the ID Xvar.
    void formula_objects(const std::string& x, const std::string& y) {
        testing_support::place_object(1, 1, -500, 0, 161, 2, 0x2001, "Xvar").contents = x;
        testing_support::place_object(2, 1, -500, 100, 161, 2, 0x2001, "Yvar").contents = y;
        testing_support::place_object(3, 1, -500, 200, 161, 2, 0x2001, "Plain").contents = "text";
    }
    // Returns what the dialog call returned: true after a plot, false after Cancel, on a locked
    // level or when a formula has no value. The actions have to end with OK or Cancel, since the
    // call is modal.
    bool plot(std::function<void(window_id)> actions) {
        return driver.run(plot_dialog, std::move(actions), [] { return open_plot_points(no_window); });
    }
    // Values go in as text, so the dialog's own number parsing and limits are exercised. The list
    // choices and the frame box keep whatever the dialog opened with.
    static void set_fields(window_id dlg, int count, int x_min, int x_max, int y_min, int y_max) {
        gui::set_control_text(dlg, 10313, std::to_string(count));
        gui::set_control_text(dlg, 10321, std::to_string(x_min));
        gui::set_control_text(dlg, 10322, std::to_string(x_max));
        gui::set_control_text(dlg, 10323, std::to_string(y_min));
        gui::set_control_text(dlg, 10324, std::to_string(y_max));
    }
    // Sorting makes the comparison independent of the order of rows in xy_. Duplicates stay in the
    // result, so a point added twice would show.
    static std::vector<place> points() {
        std::vector<place> out;
        for (const point_row& p : xy_) out.emplace_back(p.x, p.y);
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(PointDialogs, PlotAddsThePointsOfBothFormulasInsideTheRange) {
    const double inf = std::numeric_limits<double>::infinity();
    // In the 0..0 case J - 3 runs from -2 to 2 over five points, and only J = 3 gives the 0 that
    // fits. In the case of values that are not finite, J = 2 and J = 3 drop out and leave J = 1
    // and 4; NaN needs its own check because it compares false with both bounds. The rounding case
    // turns -0.5 into -1 and 2.5 into 3.
    const struct {
        const char* name;
        std::function<std::optional<double>(int)> x, y;
        int count, x_min, x_max, y_min, y_max;
        std::vector<place> expected;
    } cases[] = {
        {"ten times J against J squared", [](int j) { return 10.0 * j; }, [](int j) { return 1.0 * j * j; }, 10, -600, 600,
         -600, 600, {{10, 1}, {20, 4}, {30, 9}, {40, 16}, {50, 25}, {60, 36}, {70, 49}, {80, 64}, {90, 81}, {100, 100}}},
        {"a range of 0..0 keeps exact zeros", [](int j) { return j - 3.0; }, [](int) { return 0.0; }, 5, 0, 0, 0, 0, {{0, 0}}},
        {"values that are not finite are skipped", [](int j) { return 10.0 * j; },
         [inf](int j) { return j == 2 ? inf : j == 3 ? std::nan("") : -1.0 * j; }, 4, -1000, 1000, -1000, 1000,
         {{10, -1}, {40, -4}}},
        {"halves round away from zero", [](int) { return -0.5; }, [](int) { return 2.5; }, 1, -10, 10, -10, 10, {{-1, 3}}},
        {"a J without a value is skipped", [](int j) { return j == 2 ? std::optional<double>{} : 5.0 * j; },
         [](int) { return 1.0; }, 3, -100, 100, -100, 100, {{5, 1}, {15, 1}}},
    };
    // The Plot setting is not reset between cases, so from the second one on the dialog opens with
    // the numbers of the case before. That does no harm because set_fields() overwrites all five
    // and the list positions stay 0 and 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        xy_.clear();
        modified = 0;
        formulas = {{"=x", c.x}, {"=y", c.y}};
        j_.clear();
        formula_objects("=x", "=y");
        const bool plotted = plot([&c](window_id dlg) {
            // Only the formula Objects are offered, sorted, the remembered ones chosen.
            EXPECT_EQ(gui::list_count(dlg, 10316), 2);
            EXPECT_EQ(gui::list_selection(dlg, 10316), 0);
            EXPECT_EQ(gui::list_selection(dlg, 10317), 1);
            set_fields(dlg, c.count, c.x_min, c.x_max, c.y_min, c.y_max);
            gui::click_control(dlg, gui::ok_id);
        });
        EXPECT_TRUE(plotted);
        EXPECT_EQ(points(), c.expected);
        // J is left at the last index tried, even when that index gave no point, as in the 0..0
        // case where J = 5 lies outside the range.
        EXPECT_EQ(get_plot_index(), c.count);
        EXPECT_EQ(regi_get_list("Plot"), (std::vector<int>{0, 1, c.count, c.x_min, c.x_max, c.y_min, c.y_max}));
        // A plot counts as one change however many points it adds: ten in the first case, one in
        // the second.
        EXPECT_EQ(modified, 1);
        EXPECT_TRUE(s_.empty());  // no frame unless asked
    }
    // Neither list is cleared inside the loop, so these checks cover all the cases together.
    // Plotting leaves no undo step, unlike Point Properties.
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(testing_support::undo_step_names().empty());
}

// The Point menu's item runs the same plot: of the ten pairs only those inside both
// ranges, bounds included, become points.
TEST_F(PointDialogs, ThePointMenuItemPlotsOnlyTheValuesInsideTheRange) {
    // The program's own evaluator; Y reads X's value by its ID, which must follow J.
    register_formula_evaluator();
    // With X = 10*J the second formula comes to J*J - 20: J = 3 gives 9 - 20 = -11 and J = 7 gives
    // 49 - 20 = 29, exactly the two Y bounds entered below. If Xvar kept an old value while J
    // moved on, the pairs would not match.
    formula_objects("=10*J", "=Xvar*Xvar/100-20");
    const auto row = std::find_if(entity_command_rows().begin(), entity_command_rows().end(),
                                  [](const command_row& r) { return r.tag == menu_tag::plot_points; });
    // An ASSERT, because the menu call below dereferences the row and must not be reached with the
    // end iterator.
    ASSERT_NE(row, entity_command_rows().end());
    driver.run(
        plot_dialog,
        [](window_id dlg) {
            set_fields(dlg, 10, 20, 80, -11, 29);
            gui::click_control(dlg, gui::ok_id);
        },
        [row] { return row->rules[0](row->tag, 0); });
    // J = 3 and 7 sit on the Y bounds; J = 1 is left of X, 2 below Y, 8 to 10 above it.
    EXPECT_EQ(points(), (std::vector<place>{{30, -11}, {40, -4}, {50, 5}, {60, 16}, {70, 29}}));
    EXPECT_EQ(regi_get_list("Plot"), (std::vector<int>{0, 1, 10, 20, 80, -11, 29}));
}

TEST_F(PointDialogs, OnALockedLevelPlotTellsOnceAndPlotsNothing) {
    // Answers "locked" to every call but counts only those that ask for a warning. The plot may
    // therefore test the lock silently as often as it likes, but may show the message just once,
    // even with 200 points requested.
    hooks::shell.check_level_lock = [this](int, bool warn) {
        if (warn) ++lock_messages;
        return true;
    };
    formulas = {{"=x", [](int j) { return 1.0 * j; }}, {"=y", [](int j) { return 1.0 * j; }}};
    formula_objects("=x", "=y");
    const bool plotted = plot([](window_id dlg) {
        set_fields(dlg, 200, -1000, 1000, -1000, 1000);
        gui::click_control(dlg, 10325);  // a frame is not stored either
        gui::click_control(dlg, gui::ok_id);
    });
    EXPECT_FALSE(plotted);
    EXPECT_EQ(lock_messages, 1);
    EXPECT_TRUE(xy_.empty());
    EXPECT_TRUE(s_.empty());
    // A refused plot must not overwrite the remembered inputs, although valid new ones were
    // entered and confirmed with OK.
    EXPECT_EQ(regi_get_list("Plot"), plot_default);
    EXPECT_EQ(modified, 0);
}

TEST_F(PointDialogs, AFormulaWithoutAValueKeepsTheSettingButTheFrameIsStored) {
    // "=none" gets no entry in the formulas map, so it yields no value at any J. It is still
    // offered in the lists, because its contents are a formula.
    formula_objects("=x", "=none");
    formulas = {{"=x", [](int j) { return 1.0 * j; }}};
    const bool plotted = plot([](window_id dlg) {
        set_fields(dlg, 5, -50, 60, -70, 80);
        gui::click_control(dlg, 10325);
        gui::click_control(dlg, gui::ok_id);
    });
    EXPECT_FALSE(plotted);
    EXPECT_TRUE(xy_.empty());
    EXPECT_EQ(regi_get_list("Plot"), plot_default);
    // The frame does not depend on the points: it is stored although no point was plotted and the
    // setting was left alone. The ASSERT guards the read of the first row.
    ASSERT_EQ(s_.size(), 1u);
    const shape_row& frame = s_[s_.first()];
    EXPECT_EQ(frame.kind, 1);
    EXPECT_EQ(frame.level, 1);
    EXPECT_EQ(frame.curve_fill, get_current_color().index);
    // Y grows upwards here, so top takes the larger Y bound, 80, and bottom the smaller, -70.
    EXPECT_EQ((std::vector<int>{frame.left, frame.top, frame.right, frame.bottom}), (std::vector<int>{-50, 80, 60, -70}));
}

TEST_F(PointDialogs, ABadPlotSettingOpensWithTheDefaults) {
    formula_objects("=x", "=y");
    // A bad list is dropped as a whole, not mended value by value. {1, 0, 3} would choose
    // positions 1 and 0 and three points if its usable parts were kept, yet the dialog has to show
    // positions 0 and 1 and ten points.
    const std::vector<int> stored[] = {
        {1, 0, 3},                             // too short
        {0, 1, 10, -600, 600, -600, 600, 9},   // too long
        {0, 1, 500, -600, 600, -600, 600},     // more points than the dialog allows
        {0, 1, 10, -2000, 600, -600, 600},     // a range bound out of limits
        {-1, 1, 10, -600, 600, -600, 600},     // a negative list position
    };
    for (const std::vector<int>& list : stored) {
        regi_set_list("Plot", list);
        plot([](window_id dlg) {
            EXPECT_EQ(gui::get_control_text(dlg, 10313), "10");
            EXPECT_EQ(gui::get_control_text(dlg, 10321), "-600");
            EXPECT_EQ(gui::get_control_text(dlg, 10324), "600");
            EXPECT_EQ(gui::list_selection(dlg, 10316), 0);
            EXPECT_EQ(gui::list_selection(dlg, 10317), 1);
            gui::click_control(dlg, gui::cancel_id);
        });
    }
    // A good list is taken as it stands.
    regi_set_list("Plot", {1, 0, 7, -1, 2, -3, 4});
    // The positions are swapped here, so X may come after Y in the list: no order between the two
    // is required.
    plot([](window_id dlg) {
        EXPECT_EQ(gui::get_control_text(dlg, 10313), "7");
        EXPECT_EQ(gui::get_control_text(dlg, 10323), "-3");
        EXPECT_EQ(gui::list_selection(dlg, 10316), 1);
        EXPECT_EQ(gui::list_selection(dlg, 10317), 0);
        gui::click_control(dlg, gui::cancel_id);
    });
}

TEST_F(PointDialogs, AFieldOutsideItsLimitsIsRefusedAndTheDialogStays) {
    formulas = {{"=x", [](int j) { return 1.0 * j; }}, {"=y", [](int j) { return 1.0 * j; }}};
    formula_objects("=x", "=y");
    // 201 and 1001 each lie one above the limit; the empty text and "abc" are no numbers at all.
    // All four must give the same kind of message, naming the field and its range.
    const struct {
        int field;
        const char* text;
        const char* box;
    } cases[] = {
        {10313, "201", "Plot Points: Number of Points: enter a whole number from 1 to 200"},
        {10313, "", "Plot Points: Number of Points: enter a whole number from 1 to 200"},
        {10322, "1001", "Plot Points: X Range to: enter a whole number from -1000 to 1000"},
        {10323, "abc", "Plot Points: Y Range from: enter a whole number from -1000 to 1000"},
    };
    for (const auto& c : cases) {
        boxes.clear();
        // The other fields still hold the valid defaults, so the one box can only be about the
        // field changed here. The checks sit inside the actions because the dialog no longer
        // exists once the call returns.
        const bool plotted = plot([&c, this](window_id dlg) {
            gui::set_control_text(dlg, c.field, c.text);
            gui::click_control(dlg, gui::ok_id);
            EXPECT_TRUE(gui::is_dialog(dlg));  // still open for the correction
            EXPECT_EQ(boxes, std::vector<std::string>{c.box});
            gui::click_control(dlg, gui::cancel_id);
        });
        EXPECT_FALSE(plotted);
    }
    EXPECT_TRUE(xy_.empty());
    EXPECT_EQ(regi_get_list("Plot"), plot_default);
}

TEST_F(PointDialogs, PointPropertiesChangesStyleColourAndPlaceAsOneUndoStep) {
    const std::int32_t red = static_cast<std::int32_t>(get_palette_color(4));
    // A point row is kind, level, x, y, colour. The colour is the palette's value and not its
    // index, so the dialog has to find the index itself to select entry 4.
    xy_.push_back({1, 1, 100, 50, red});
    // One unit beside the point already counts as a miss. The call is made without the driver, so
    // it has to return before any modal dialog opens.
    EXPECT_FALSE(open_point_properties(no_window, 101, 50));  // no point exactly there: no dialog
    const bool opened = driver.run(point_dialog, [](window_id dlg) {
        EXPECT_EQ(gui::list_count(dlg, 10336), 8);
        EXPECT_TRUE(gui::list_item_has_picture(dlg, 10336, 7));  // the samples beside the names
        EXPECT_TRUE(gui::list_item_has_picture(dlg, 10342, 31));
        EXPECT_EQ(gui::list_selection(dlg, 10336), 0);  // Dots
        EXPECT_EQ(gui::list_selection(dlg, 10342), 4);
        EXPECT_TRUE(gui::is_control_enabled(dlg, 10342));
        EXPECT_EQ(gui::get_control_text(dlg, 10339), "100");
        // List positions and kinds do not differ by a fixed step: kind 1 is shown at position 0
        // and kind 5 at position 4, but position 3 stores kind 3. Do not work out one from the
        // other by adding 1.
        gui::set_list_selection(dlg, 10336, 3);  // the diagonal Cross
        gui::set_list_selection(dlg, 10342, 5);
        gui::set_control_text(dlg, 10339, "120");
        gui::set_control_text(dlg, 10340, "-60");
        gui::click_control(dlg, gui::ok_id);
    }, [] { return open_point_properties(no_window, 100, 50); });
    EXPECT_TRUE(opened);
    ASSERT_EQ(xy_.size(), 1u);
    // A copy, so it keeps the changed values whatever happens to the table afterwards.
    const point_row p = xy_[xy_.first()];
    EXPECT_EQ((std::vector<int>{p.kind, p.level, p.x, p.y}), (std::vector<int>{3, 1, 120, -60}));
    EXPECT_EQ(p.colour, static_cast<std::int32_t>(get_palette_color(5)));
    EXPECT_EQ(testing_support::undo_step_names(), std::vector<std::string>{"Point Properties"});
    EXPECT_GE(modified, 1);

    // One undo must bring back style, colour and place together, which shows that the four edits
    // went into a single step.
    edit_command(edit_code::undo);
    ASSERT_EQ(xy_.size(), 1u);
    const point_row back = xy_[xy_.first()];
    EXPECT_EQ((std::vector<int>{back.kind, back.x, back.y, back.colour}), (std::vector<int>{1, 100, 50, red}));
}

TEST_F(PointDialogs, PointPropertiesKeepsAColourOffThePaletteAndAnEmptyFieldChangesNothing) {
    // This colour matches no palette entry, so the colour list has nothing to select and is
    // disabled. OK must then leave the stored colour alone and not replace it with a list entry.
    const std::int32_t odd = 0x123457;
    xy_.push_back({5, 1, 0, 0, odd});
    driver.run(point_dialog, [](window_id dlg) {
        EXPECT_FALSE(gui::is_control_enabled(dlg, 10342));
        EXPECT_EQ(gui::list_selection(dlg, 10336), 4);  // Square
        gui::set_control_text(dlg, 10339, "30");
        gui::click_control(dlg, gui::ok_id);
    }, [] { return open_point_properties(no_window, 0, 0); });
    ASSERT_EQ(xy_.size(), 1u);
    EXPECT_EQ(xy_[xy_.first()].x, 30);
    EXPECT_EQ(xy_[xy_.first()].colour, odd);

    // The point is now at (30, 0), where the first run moved it. The X of 77 is valid, but the
    // empty Y makes the whole OK void: x stays 30 and the only undo step is the one from the first
    // run.
    driver.run(point_dialog, [](window_id dlg) {
        gui::set_control_text(dlg, 10340, "");
        gui::set_control_text(dlg, 10339, "77");
        gui::click_control(dlg, gui::ok_id);
    }, [] { return open_point_properties(no_window, 30, 0); });
    ASSERT_EQ(xy_.size(), 1u);
    EXPECT_EQ(xy_[xy_.first()].x, 30);
    EXPECT_EQ(testing_support::undo_step_names().size(), 1u);
}

TEST_F(PointDialogs, ClearPointsRemovesByTheCurrentStyleAndColour) {
    const std::int32_t a = 0x0000FF, b = 0x00FF00;
    // Makes kind 2 the current style and, with the next hook, colour a the current colour. Only
    // the point at x = 10 matches both.
    hooks::document.current_tool = [](int group) { return group == 3 ? 2 : 0; };
    hooks::shell.get_current_color = [] { return std::int32_t{0x0000FF}; };
    // 10330 takes points of any style and 10331 only the current one; 10332 takes any colour and
    // 10333 only the current one. Both conditions must hold for a point to go: 10331 with 10333
    // removes just the point of kind 2 and colour a, so three remain.
    const struct {
        int shape_radio, colour_radio;
        std::vector<place> left;  // points named by (kind, colour index)
    } cases[] = {
        {10330, 10332, {}},
        {10331, 10332, {{1, 0}, {1, 1}}},
        {10330, 10333, {{1, 1}, {2, 1}}},
        {10331, 10333, {{1, 0}, {1, 1}, {2, 1}}},
    };
    for (const auto& c : cases) {
        xy_.clear();
        modified = 0;
        // The four rows cover each pair of kind and colour once. They lie on levels 1, 2 and 3,
        // and the first case still empties the table, so the level does not keep a point from
        // being removed.
        xy_.push_back({1, 1, 0, 0, a});
        xy_.push_back({2, 1, 10, 0, a});
        xy_.push_back({1, 2, 20, 0, b});
        xy_.push_back({2, 3, 30, 0, b});
        driver.run(clear_dialog, [&c](window_id dlg) {
            // The two widest choices are checked at every opening, also after a case that picked
            // the narrower ones: the dialog does not remember them.
            EXPECT_EQ(gui::get_check(dlg, 10330), 1);
            EXPECT_EQ(gui::get_check(dlg, 10332), 1);
            gui::click_control(dlg, c.shape_radio);
            gui::click_control(dlg, c.colour_radio);
            gui::click_control(dlg, gui::ok_id);
        }, [] { return open_clear_points(no_window); });
        std::vector<place> left;
        for (const point_row& p : xy_) left.emplace_back(p.kind, p.colour == a ? 0 : 1);
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, c.left) << c.shape_radio << " " << c.colour_radio;
        // One change is reported per run, whether four points went or one.
        EXPECT_EQ(modified, 1);
    }
    EXPECT_TRUE(testing_support::undo_step_names().empty());
    modified = 0;
    // The three points left by the last case are still there, so Cancel is tested on a table that
    // OK with the opening choices would empty.
    driver.run(clear_dialog, [](window_id dlg) { gui::click_control(dlg, gui::cancel_id); },
               [] { return open_clear_points(no_window); });
    EXPECT_EQ(xy_.size(), 3u);
    EXPECT_EQ(modified, 0);
}

}  // namespace
}  // namespace mdr
