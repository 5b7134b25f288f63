// The Object services: the rectangle cache keeps the newest drawing first and a paint of the
// view empties it for every window; link ends attach by each end-position rule; new Objects
// take their defaults from the table or the text-window setting; the duplicate-ID check asks
// only when it should; an Object's action runs directly or through a choice menu.
#include "document/action_codes.h"
#include "document/entity_codes.h"
#include "entities/object_services.h"
#include "viewport/drawn_rects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/points.h"
#include "platform/gui/message_box.h"
#include "render/object_action_hooks.h"
#include "shell/settings/settings.h"
#include "shell/state/selection.h"
#include "support/document_fixture.h"
#include "support/list_popups.h"
#include "support/private_settings_folder.h"
#include "support/reset_hooks.h"

namespace mdr {
namespace {

// Works on plain window numbers and global tables, so rectangles are cached and looked up without
// any real window. Tests add rows with add_object_rect, and the rectangle and anchor lookups then
// depend on the window, ref and, for anchors, the level of those rows. ObjectServices clears the
// shared tables, hooks and message logs around each test. ObjectActions builds on it with a hook
// that records runs, so a test can tell an action run directly from one offered in a menu.
constexpr window_id view = 7;
constexpr window_id overview = 8;
constexpr window_id image = no_window;

class ObjectServices : public testing_support::document_fixture {
protected:
    // Being a member, it is constructed before SetUp and destroyed after TearDown, so it covers
    // all settings written with regi_set_int in between.
    testing_support::private_settings_folder settings{"object-services"};

    void SetUp() override {
        document_fixture::SetUp();
        // The rectangle and default tables are global: a row left by an earlier test would answer
        // this test's lookups.
        objrect_.clear();
        obj_defaults_.clear();
        gui::clear_scripted_answers();
        gui::clear_box_log();
    }
    void TearDown() override {
        objrect_.clear();
        obj_defaults_.clear();
        // ObjectActions installs a hook that captures its fixture; left in place, it would point
        // at a destroyed object.
        testing_support::reset_all_hooks();
        gui::clear_scripted_answers();
        gui::clear_box_log();
        document_fixture::TearDown();
    }

    // The rectangle is left, top, right, bottom with Y growing upwards, so the default is 200 wide
    // and 100 high round (0, 0). Slide factors of 1 let a rectangle anchor move along a side.
    static object_rect_row drawn(window_id w, std::int32_t ref, std::int32_t level = 1, rect r = {-100, 50, 100, -50},
                                 std::int32_t slide_v = 1, std::int32_t slide_h = 1) {
        return {w, ref, level, r, slide_v, slide_h, {}, 1};
    }
    // Keeps the order of enum_object_rects, so a test can check order and repeats as well as
    // presence.
    static std::vector<std::int32_t> refs_drawn_on(window_id w) {
        std::vector<std::int32_t> out;
        for (const object_rect_row* row : enum_object_rects(w)) out.push_back(row->ref);
        return out;
    }
};

// ---------------------------------------------------------------- object rectangles

TEST_F(ObjectServices, RectanglesAreListedNewestFirstAndTheNewestRowAnswers) {
    add_object_rect(drawn(view, 1));
    add_object_rect(drawn(view, 2));
    add_object_rect(drawn(overview, 1));
    add_object_rect(drawn(view, 1, 1, {0, 10, 10, 0}));  // drawn again without a clear

    // Drawing an Object again adds a row and leaves the older one in place, so ref 1 is listed
    // twice. Lookups rely on the newest coming first.
    EXPECT_EQ(refs_drawn_on(view), (std::vector<std::int32_t>{1, 2, 1}));
    EXPECT_EQ(refs_drawn_on(overview), (std::vector<std::int32_t>{1}));
    ASSERT_NE(get_cached_object_rect(view, 1), nullptr);
    EXPECT_EQ(get_cached_object_rect(view, 1)->r, (rect{0, 10, 10, 0}));
    // Ref 2 was drawn on the view, but rows are matched by window as well as by ref.
    EXPECT_EQ(get_cached_object_rect(overview, 2), nullptr);
    EXPECT_EQ(get_cached_object_rect(view, 3), nullptr);
}

TEST_F(ObjectServices, ClearingAnotherWindowKeepsTheRestAndClearingTheViewEmptiesAll) {
    // Makes window 7 the view. Clearing it is special only because of this row; clearing any other
    // window removes just that window's own rows.
    view_inst_.push_back({view});
    add_object_rect(drawn(view, 1));
    add_object_rect(drawn(overview, 1));
    add_object_rect(drawn(image, 2));

    clear_object_rects(overview);
    EXPECT_TRUE(refs_drawn_on(overview).empty());
    EXPECT_EQ(refs_drawn_on(view), (std::vector<std::int32_t>{1}));
    EXPECT_EQ(refs_drawn_on(image), (std::vector<std::int32_t>{2}));

    // Puts an Overview row back, so that emptying the table through the view has to remove rows of
    // other windows too, including the one drawn without a window.
    add_object_rect(drawn(overview, 1));
    clear_object_rects(view);
    EXPECT_TRUE(objrect_.empty());
    EXPECT_EQ(get_cached_object_rect(overview, 1), nullptr);
}

TEST_F(ObjectServices, ObjectRectOfTheViewNeedsAViewAndARow) {
    add_object_rect(drawn(view, 1));
    // The row exists already, so the refusal comes from the lack of a view alone.
    EXPECT_FALSE(get_object_rect(1));  // no view
    view_inst_.push_back({view});
    EXPECT_EQ(get_object_rect(1), (rect{-100, 50, 100, -50}));
    EXPECT_FALSE(get_object_rect(2));
    add_object_rect(drawn(overview, 2));
    EXPECT_FALSE(get_object_rect(2));  // drawn on the Overview only
}

// ---------------------------------------------------------------- anchor points

struct anchor_case {
    const char* what;
    int code;
    int shape;
    // Positions are passed Y first, while anchor_point holds X first: other_y 500 with other_x 0
    // means straight above and gives {0, 50}.
    std::int32_t own_y, own_x, other_y, other_x;
    // Empty when the code has no rule, as with 0, 16 and 56, so a caller must handle a Link end
    // without a point.
    std::optional<anchor_point> expected;
};

// The Object's rectangle is (-100, 50, 100, -50) with both slide factors 1 and its place at
// (0, 0): cx = 0, cy = 0, a half-width of 100 and a half-height of 50.
const anchor_case anchor_cases[] = {
    {"centre", 1, 161, 0, 0, 0, 0, anchor_point{0, 0}},
    {"left", 2, 161, 0, 0, 0, 0, anchor_point{-100, 0}},
    {"top", 3, 161, 0, 0, 0, 0, anchor_point{0, 50}},
    {"right", 4, 161, 0, 0, 0, 0, anchor_point{100, 0}},
    {"bottom", 5, 161, 0, 0, 0, 0, anchor_point{0, -50}},
    {"left top", 6, 161, 0, 0, 0, 0, anchor_point{-100, 50}},
    {"right top", 7, 161, 0, 0, 0, 0, anchor_point{100, 50}},
    {"right bottom", 8, 161, 0, 0, 0, 0, anchor_point{100, -50}},
    {"left bottom", 9, 161, 0, 0, 0, 0, anchor_point{-100, -50}},
    {"rectangle: level and to the left", 10, 161, 0, 0, 0, -500, anchor_point{-100, 0}},
    {"rectangle: straight above", 10, 161, 0, 0, 500, 0, anchor_point{0, 50}},
    {"rectangle: same point", 10, 161, 0, 0, 0, 0, anchor_point{0, -50}},
    {"rectangle: to the right, slid up", 10, 161, 0, 0, 100, 1000, anchor_point{100, 10}},
    {"rectangle: slid no further than the top", 10, 161, 0, 0, 900, 2000, anchor_point{100, 50}},
    {"rectangle: below, slid left", 10, 161, 0, 0, -1000, -300, anchor_point{-30, -50}},
    {"rectangle: slid no further than the left", 10, 161, 0, 0, -5000, -2400, anchor_point{-100, -50}},
    {"ellipse, wide: height squeezed", 11, 162, 0, 0, 400, 300, anchor_point{60, 40}},
    {"circle", 12, 164, 0, 0, 400, 300, anchor_point{60, 80}},
    {"diamond: other end well above", 13, 163, 0, 0, 201, 50, anchor_point{0, 50}},
    {"diamond: other end well below", 13, 163, 0, 0, -201, 50, anchor_point{0, -50}},
    {"diamond: near level, to the left", 13, 163, 0, 0, 200, -50, anchor_point{-100, 0}},
    {"line1 to the left", 14, 172, 0, 10, 0, 0, anchor_point{-100, -50}},
    {"line1 to the right", 14, 172, 0, 0, 0, 10, anchor_point{100, -50}},
    {"top or bottom: above", 15, 167, 0, 0, 1, 0, anchor_point{0, 50}},
    {"top or bottom: equal Y gives the bottom", 15, 167, 0, 0, 0, 0, anchor_point{0, -50}},
    {"left or right", 53, 161, 0, 10, 0, 0, anchor_point{-100, 0}},
    {"triangle: tip", 54, 183, 0, 0, 201, 0, anchor_point{0, 50}},
    {"triangle: low on the right side", 54, 183, 0, 0, 200, 10, anchor_point{100, -25}},
    {"by shape: an ellipse's rule", 52, 162, 0, 0, 400, 300, anchor_point{60, 40}},
    {"by shape: a polygon4 as a diamond", 52, 184, 0, 0, 201, 0, anchor_point{0, 50}},
    {"automatic: a box as a rectangle", 51, 161, 0, 0, 0, -500, anchor_point{-100, 0}},
    {"automatic: an unrotated symbol as a rectangle", 51, 170, 0, 0, 500, 0, anchor_point{0, 50}},
    {"Auto is replaced before it gets here", 0, 161, 0, 0, 0, 0, std::nullopt},
    {"no rule", 16, 161, 0, 0, 0, 0, std::nullopt},
    {"no rule above 55", 56, 161, 0, 0, 0, 0, std::nullopt},
};

TEST_F(ObjectServices, AnchorRules) {
    // The level and ref here must match the 5 and 2 passed below, or every row would come back
    // empty.
    add_object_rect(drawn(view, 5, 2));
    // Rectangle ends slide by a tenth of the other end's offset: 100 up gives 10, while 900 up
    // would give 90 and is held at the corner, 50. Round ends lie on the line to the other end:
    // for (300, 400) at distance 500 the circle gives (60, 80) from the half-width 100, and the
    // wide ellipse halves the height to 40. Diamonds and triangles switch at 200: 201 above takes
    // the top, 200 a side.
    for (const anchor_case& c : anchor_cases)
        EXPECT_EQ(get_anchor_point(view, c.code, c.shape, 5, 2, c.own_y, c.own_x, c.other_y, c.other_x), c.expected)
            << c.what;
}

TEST_F(ObjectServices, AnchorNeedsTheRowOfThatLevelAndWindow) {
    add_object_rect(drawn(view, 5, 2, {0, 10, 10, 0}));
    // Added last, so it is the newest row of ref 5. The anchor must still use level 2, whose
    // centre is (5, 5); taking the newest row would give (0, 0).
    add_object_rect(drawn(view, 5, 3));
    EXPECT_EQ(get_anchor_point(view, 1, 161, 5, 2, 0, 0, 0, 0), (anchor_point{5, 5}));
    EXPECT_FALSE(get_anchor_point(view, 1, 161, 5, 4, 0, 0, 0, 0));
    EXPECT_FALSE(get_anchor_point(overview, 1, 161, 5, 2, 0, 0, 0, 0));
}

TEST_F(ObjectServices, RectangleAnchorSlidesOnlyWhereTheShapeLetsIt) {
    // With both slide factors 0 the ends stay at the middle of their side. The same other ends
    // give {100, 10} and {-30, -50} in the table above, where the factors are 1.
    add_object_rect(drawn(view, 5, 1, {-100, 50, 100, -50}, 0, 0));
    EXPECT_EQ(get_anchor_point(view, 10, 161, 5, 1, 0, 0, 100, 1000), (anchor_point{100, 0}));
    EXPECT_EQ(get_anchor_point(view, 10, 161, 5, 1, 0, 0, -1000, -300), (anchor_point{0, -50}));
}

TEST_F(ObjectServices, RoundAnchorsOfARectangleWithoutWidthAreItsCentre) {
    add_object_rect(drawn(view, 5, 1, {40, 50, 40, -50}));
    // The rectangle has a half-width of 0, so there is no radius to place the end with and no
    // height-to-width ratio to scale by; the centre is the answer.
    EXPECT_EQ(get_anchor_point(view, 11, 162, 5, 1, 0, 40, 300, 400), (anchor_point{40, 0}));
    EXPECT_EQ(get_anchor_point(view, 12, 164, 5, 1, 0, 40, 300, 400), (anchor_point{40, 0}));
    // The other end at the centre itself.
    EXPECT_EQ(get_anchor_point(view, 12, 164, 5, 1, 0, 40, 0, 40), (anchor_point{40, 0}));
}

TEST_F(ObjectServices, TallEllipseStretchesTheHeight) {
    add_object_rect(drawn(view, 5, 1, {-50, 100, 50, -100}));
    // Half-width 50 towards (300, 400): (30, 40); the height doubled: 80.
    EXPECT_EQ(get_anchor_point(view, 11, 162, 5, 1, 0, 0, 400, 300), (anchor_point{30, 80}));
}

TEST_F(ObjectServices, SymbolEndsAtTheCornerOfItsAngle) {
    add_object_rect(drawn(view, 5, 1));
    // The angle is kept as text in the Object's record, so the rule has to parse it at lookup.
    set_binary_record({5, 2, "90", 0, 0, {}});
    // 90 degrees: the left top corner of the rectangle shrunk by 10 at top and bottom.
    EXPECT_EQ(get_anchor_point(view, 55, 170, 5, 1, 0, 0, 0, 0), (anchor_point{-100, 40}));
    EXPECT_EQ(get_anchor_point(view, 52, 170, 5, 1, 0, 0, 0, 0), (anchor_point{-100, 40}));
    // The first end of an automatic Link starts at the opposite corner.
    EXPECT_EQ(get_anchor_point(view, 51, 170, 5, 1, 0, 0, 0, 0), (anchor_point{100, -40}));

    // A trailing space does not spoil the number: -180 picks the right top corner, again 10 below
    // the real top.
    set_binary_record({5, 2, "-180 ", 0, 0, {}});
    EXPECT_EQ(get_anchor_point(view, 55, 170, 5, 1, 0, 0, 0, 0), (anchor_point{100, 40}));

    // No angle, or one that is not a number: the rectangle rule.
    for (const char* angle : {"0", "abc", ""}) {
        // Replaces the angle for the same Object. The other end is 500 above, so falling back to
        // the rectangle rule shows as the middle of the top, {0, 50}.
        set_binary_record({5, 2, angle, 0, 0, {}});
        EXPECT_EQ(get_anchor_point(view, 55, 170, 5, 1, 0, 0, 500, 0), (anchor_point{0, 50})) << angle;
        EXPECT_EQ(get_anchor_point(view, 51, 170, 5, 1, 0, 0, 500, 0), (anchor_point{0, 50})) << angle;
    }
}

TEST_F(ObjectServices, AutomaticFirstEndFollowsTheBranchOfItsCluster) {
    add_object_rect(drawn(view, 5, 1));
    set_object_cluster(5, {cluster_code::branch_right, 300, 100});  // Branch - Right
    // The other end is straight above, which by the rectangle rule would give {0, 50}; the
    // cluster's direction wins and the Link leaves on the right.
    EXPECT_EQ(get_anchor_point(view, 51, 161, 5, 1, 0, 0, 500, 0), (anchor_point{100, 0}));
    // For shape 172 the cluster does not count: the other end lies to the left of X 10, so its own
    // rule gives the left bottom corner.
    EXPECT_EQ(get_anchor_point(view, 51, 172, 5, 1, 0, 10, 500, 0), (anchor_point{-100, -50}));  // Line1
    // The second end is not led by the cluster.
    EXPECT_EQ(get_anchor_point(view, 52, 161, 5, 1, 0, 0, 500, 0), (anchor_point{0, 50}));
}

TEST(PickCornerByAngle, RangesIncludeTheirEnds) {
    // All four sides differ, so a mixed-up side cannot pass as the right corner.
    const rect r{-10, 20, 30, -40};
    const anchor_point lt{-10, 20}, rt{30, 20}, rb{30, -40}, lb{-10, -40};
    struct corner_case {
        int angle;
        anchor_point corner;
    };
    // Angles are not wrapped to one turn. Negative ranges include their ends in their own way:
    // -180 gives the right top although 180 gives the right bottom, and -90 the right bottom
    // although 270 gives the left bottom. Beyond the ranges the left bottom is the answer, so 360
    // and -360 differ.
    const corner_case cases[] = {
        {0, lt},    {90, lt},    {-360, lt},  {-270, lt},  {91, rt},   {179, rt},  {-269, rt}, {-180, rt},
        {180, rb},  {269, rb},   {-179, rb},  {-90, rb},   {270, lb},  {359, lb},  {-89, lb},  {-1, lb},
        {-361, lb}, {360, lb},
    };
    for (const corner_case& c : cases) EXPECT_EQ(pick_corner_by_angle(c.angle, r), c.corner) << c.angle;
}

// ---------------------------------------------------------------- defaults and selection

TEST_F(ObjectServices, DefaultsFollowTheTextWindowTypeUntilSet) {
    struct text_case {
        int type;
        std::int32_t action;
    };
    // Only type 1 changes the default action, to 42; other values, even -1, fall back to 0.
    for (const text_case c : {text_case{0, 0}, text_case{1, 42}, text_case{7, 0}, text_case{-1, 0}}) {
        regi_set_int("Text", 1, c.type);
        // With no row set, the defaults are worked out again at each call, so a changed setting
        // shows at once.
        EXPECT_EQ(object_defaults(), (object_defaults_row{"Rovo", c.action, 15, 0x2001})) << c.type;
    }

    set_object_defaults({"Idea", 5, 20, 0x1});
    set_object_defaults({"Note", 42, 25, 0x100});
    // Setting replaces the row rather than adding one, so the table never holds two competing
    // defaults.
    EXPECT_EQ(obj_defaults_.size(), 1u);
    EXPECT_EQ(object_defaults(), (object_defaults_row{"Note", 42, 25, 0x100}));
    EXPECT_EQ(modified, 0);  // the defaults are not part of the document
}

TEST_F(ObjectServices, MarkSingleObjectLeavesOneRow) {
    EXPECT_EQ(count_marked_objects(), 0);
    mark_object(3);
    mark_object(4);
    EXPECT_EQ(count_marked_objects(), 2);
    // Drops the earlier marks before adding its own, so 3 and 4 are gone and only 9 remains.
    mark_single_object(9);
    EXPECT_EQ(count_marked_objects(), 1);
    EXPECT_TRUE(is_object_marked(9));
    EXPECT_FALSE(is_object_marked(3));
}

// ---------------------------------------------------------------- duplicate IDs

TEST_F(ObjectServices, DuplicateIdWarningAsksOnlyAboutAnExistingId) {
    ASSERT_TRUE(set_object(object(0, "Alpha")));
    // An Object really named by the default prefix must exist, or the check of "Rovo" below would
    // pass simply because the ID is not found.
    ASSERT_TRUE(set_object(object(0, "Rovo")));
    const std::string text = "ID=\"Alpha\" already exists.\n(You can disable this warning from Preferences).";

    // The preference is off by default.
    EXPECT_FALSE(duplicate_id_warning("Beta", "Alpha"));
    EXPECT_TRUE(gui::box_log().empty());
    regi_set_int("Pref", 3, 1);

    // Nothing to ask: the default prefix, an unchanged ID, an ID no Object has, a
    // comparison that is exact.
    EXPECT_FALSE(duplicate_id_warning("Beta", "Rovo"));
    EXPECT_FALSE(duplicate_id_warning("Alpha", "Alpha"));
    EXPECT_FALSE(duplicate_id_warning("Beta", "Gamma"));
    EXPECT_FALSE(duplicate_id_warning("Beta", "alpha"));
    EXPECT_FALSE(duplicate_id_warning("Beta", "Alpha "));
    EXPECT_TRUE(gui::box_log().empty());
    EXPECT_TRUE(boxes.empty());

    // A new Object, still named by the prefix, is only warned.
    EXPECT_FALSE(duplicate_id_warning("Rovo", "Alpha"));
    // Plain warnings land in boxes, while questions land in the box log, so the two lists show
    // which kind was raised.
    EXPECT_EQ(boxes, std::vector<std::string>{"Warning: " + text});
    EXPECT_TRUE(gui::box_log().empty());

    // Renaming another Object asks, and Cancel stops it.
    gui::script_answer(gui::answer_button(gui::box_answer::ok));
    // Each call that asks uses up one scripted answer, so the next one is queued just before its
    // call.
    EXPECT_FALSE(duplicate_id_warning("Beta", "Alpha"));
    gui::script_answer(gui::answer_cancel());
    EXPECT_TRUE(duplicate_id_warning("Beta", "Alpha"));
    ASSERT_EQ(gui::box_log().size(), 2u);
    for (const gui::box_record& b : gui::box_log()) {
        EXPECT_EQ(b.title, "Duplicate ID");
        EXPECT_EQ(b.text, text);
        EXPECT_EQ(b.icon, gui::box_icon::question);
    }
    // Still the single warning from before: a rename asks and does not warn as well.
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(ObjectServices, DuplicateIdWarningFollowsAChangedPrefix) {
    ASSERT_TRUE(set_object(object(0, "Rovo")));
    regi_set_int("Pref", 3, 1);
    // From here "Idea" is the prefix of new Objects and "Rovo" an ordinary ID, which is why an
    // existing "Rovo" now raises a warning.
    set_object_defaults({"Idea", 0, 15, 0x2001});
    EXPECT_FALSE(duplicate_id_warning("Idea", "Rovo"));  // only warned
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_FALSE(duplicate_id_warning("Beta", "Idea"));  // the prefix itself is never checked
    EXPECT_TRUE(gui::box_log().empty());
}

// ---------------------------------------------------------------- actions

class ObjectActions : public ObjectServices {
protected:
    struct run {
        int code;
        std::uint16_t ref;
        std::string extension;
        // Lets whole vectors of runs be compared, so order, ref and contents are checked in one
        // step.
        friend bool operator==(const run&, const run&) = default;
    };
    using popup = testing_support::list_popup;
    std::vector<run> runs;

    void SetUp() override {
        // The base set-up goes first because it clears shared state; the hook and the frame row
        // below are then added to a clean start.
        ObjectServices::SetUp();
        hooks::object_actions.run_object_action = [this](int code, std::uint16_t ref, const std::string& ext) {
            runs.push_back({code, ref, ext});
        };
        // A frame that names no window: the choice is recorded, and nothing is shown.
        main_inst_.push_back({window_id{4}});
    }
    static std::vector<popup> popups() { return testing_support::recorded_list_popups(); }
    // Stores a new Object and returns the ref it was given. value() throws if storing failed, so a
    // test cannot go on with a ref that does not exist.
    std::uint16_t object_with(std::int32_t action, std::string contents) {
        object_row o = object(0);
        o.action = action;
        o.contents = std::move(contents);
        return set_object(o).value();
    }
};

TEST_F(ObjectActions, SeveralItemsOfAnExtensionGiveAChoiceMenu) {
    const std::uint16_t ref = object_with(action_code::open_file, "a.txt;b.txt");
    // True means the action was dealt with, not that it ran: here only a menu was offered, and
    // runs stays empty until something is chosen.
    EXPECT_TRUE(object_action_descriptor(ref));
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(popups(), (std::vector<popup>{{ref, action_code::open_file, {"[Open File*]", "a.txt", "b.txt"}, 20200}}));
}

// Three ways to miss the menu: a single item, an action that takes no extension, and a code
// without a name. In the last two the semicolon is left alone and the contents reach the hook in
// one piece.
TEST_F(ObjectActions, OtherwiseTheActionRunsWithTheContents) {
    const std::uint16_t single = object_with(action_code::open_file, "a.txt");
    const std::uint16_t no_extension = object_with(0, "x;y");
    const std::uint16_t unnamed = object_with(77, "p;q");
    for (std::uint16_t ref : {single, no_extension, unnamed}) EXPECT_TRUE(object_action_descriptor(ref));
    EXPECT_EQ(runs, (std::vector<run>{
                        {action_code::open_file, single, "a.txt"}, {0, no_extension, "x;y"}, {77, unnamed, "p;q"}}));
    EXPECT_TRUE(popups().empty());
}

TEST_F(ObjectActions, NoObjectNoAction) {
    // No Object has been stored in this test, so 40 is as unknown as 0, and neither the hook nor
    // the menu may be reached.
    EXPECT_FALSE(object_action_descriptor(0));
    EXPECT_FALSE(object_action_descriptor(40));
    EXPECT_TRUE(runs.empty());
    EXPECT_TRUE(popups().empty());
}

// ---------------------------------------------------------------- shapes

TEST(ShapeDisplayName, NamesIconsAndUnknownCodes) {
    EXPECT_EQ(shape_display_name(160), "Bar");
    EXPECT_EQ(shape_display_name(170), "Symbol(angle*)");
    // Code 168 is the list entry that stands for choosing an icon, while 189 and 400 are icons
    // themselves and share one name.
    EXPECT_EQ(shape_display_name(168), "Icon(#)...");
    EXPECT_EQ(shape_display_name(189), "Icon");
    EXPECT_EQ(shape_display_name(400), "Icon");
    // Code 165 has no name, just as it has no position in the shape list.
    EXPECT_FALSE(shape_display_name(165));
    EXPECT_FALSE(shape_display_name(0));
}

}  // namespace
}  // namespace mdr
