// The release: its bookkeeping, the locked-level guard, the picks a menu command left
// pending (completed, cancelled, or left alone with keys held), and the context menu a
// right click chooses, the marked entities before what lies under the mouse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/entities.h"
#include "document/geometry_records.h"
#include "document/hooks.h"
#include "document/view_commands.h"
#include "editing/drag/finish_drag.h"
#include "editing/marking/hit_test.h"
#include "editing/popups/context_menus.h"
#include "editing/popups/entity_popup_resources.h"
#include "editing/undo/undo.h"
#include "entities/object_services.h"
#include "platform/tables/text_rows.h"
#include "shell/commands/menu_tags.h"
#include "shell/hooks.h"
#include "shell/seams.h"
#include "shell/settings/settings.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"
#include "support/edit_fixture.h"
#include "support/rows.h"
#include "viewport/drag_state.h"
#include "viewport/slideshow_state.h"

namespace mdr {
namespace {

using testing_support::link_between;
using testing_support::object_at;
using testing_support::shape_on;

// Writes a whole table as one string, so that two states of it can be compared, and a difference
// read, in a single check.
template <class Table>
std::string rows_text(const Table& t) {
    std::string out;
    for (const auto& row : t) put_row(out, "row", row);
    return out;
}

constexpr int left = mouse_button::left, right = mouse_button::right, middle = mouse_button::middle;

// A release at document position (500, 600) with no keys held unless given. What ref and aux mean
// depends on hover: an entity's number, the two ends of a Link, or the x and y of a point.
mouse_input release(int button, int hover, std::int32_t ref = 0, std::int32_t aux = 0, int keys = 0) {
    return {hover, keys, button, ref, aux, 500, 600};
}

// Fixture that lets finish_drag run without a screen. The hooks note which menu was loaded and
// where it was to open, and information boxes are collected as "title: text".
class FinishDrag : public testing_support::edit_fixture {
protected:
    std::vector<std::string> menus;  // "popup at x,y" of each menu shown, x and y in document units
    std::vector<std::string> infos;

    void SetUp() override {
        edit_fixture::SetUp();
        clear_drag_state();
        // A frame that names no window: a menu is loaded and placed, and nothing is shown.
        main_inst_.push_back({window_id{4}});
        // Adds the menu's number as a new entry and then returns the menu itself, so the code that
        // goes on to fill and place it works with real content.
        hooks::shell.load_menu_resource = [this](int popup) {
            menus.push_back(std::to_string(popup));
            return entity_popup_menu(popup);
        };
        // Called when the menu is placed, after it was loaded, so the position is added to the
        // newest entry: "11038" becomes "11038 at 500,600". A conversion with no menu loaded yet
        // adds nothing, and the empty result means no device position.
        hooks::document.view_document_to_device = [this](view_point p) {
            if (!menus.empty()) menus.back() += " at " + std::to_string(p.x) + "," + std::to_string(p.y);
            return std::optional<view_point>{};
        };
        seams::user_output.information_box = [this](const std::string& text, const std::string& title) {
            infos.push_back(title + ": " + text);
        };
    }
    void TearDown() override {
        clear_drag_state();
        edit_fixture::TearDown();
    }
    // A drag of ref from the rectangle (0, 10)-(10, 0) to (0, 10)-(50, 0).
    static void start(std::int32_t mode, std::int32_t sub, std::uint16_t ref) {
        // Just the right edge moves, from 10 to 50; fields not set here keep their defaults. A
        // Shape whose right edge is still 10 after the release was therefore not resized.
        drag_row d;
        d.mode = mode;
        d.sub = sub;
        d.ref = ref;
        d.start2 = d.cur2 = 10;
        d.start3 = 10;
        d.cur3 = 50;
        begin_drag(d);
    }
};

// ---------------------------------------------------------------- [SECTION] Bookkeeping and order

TEST_F(FinishDrag, EveryReleaseEndsInTheLastRuleWithoutAChange) {
    for (int button : {left, right, middle}) {
        SCOPED_TRACE(button);
        start(drag_mode::scroll_view, hover::void_area, 0);
        // Stands for a running margin loop. A right or middle release leaves the row, so it is
        // cleared by hand before the next button.
        lbuttondown_.push_back({});
        // Over the margin a right release has no menu to open, so it too reaches the last rule and
        // ends the drag.
        EXPECT_TRUE(finish_drag(release(button, hover::margin)));
        EXPECT_TRUE(drag_.empty());
        EXPECT_EQ(lbuttondown_.empty(), button == left);  // only the left release ends the margin loop
        lbuttondown_.clear();
    }
    EXPECT_TRUE(menus.empty());
}

// A right release that opens a menu, or that the open Print dialog swallows, leaves the
// drag to the next left release.
TEST_F(FinishDrag, RightReleasesThatARuleTakesKeepTheDrag) {
    start(drag_mode::link_label, hover::label, 3);
    EXPECT_TRUE(finish_drag(release(right, hover::void_area)));
    EXPECT_EQ(menus, (std::vector<std::string>{"11038 at 500,600"}));
    EXPECT_EQ(drag_.size(), 1u);

    // With the Print dialog open the same release opens nothing, so the menu count stays at 1. It
    // still returns true and leaves the drag alone.
    modelessdlg_inst_.push_back({window_id{9}, print_dialog});
    EXPECT_TRUE(finish_drag(release(right, hover::void_area)));
    EXPECT_EQ(menus.size(), 1u);
    EXPECT_EQ(drag_.size(), 1u);
}

// The guard looks at the current level and at the dragged entity's own; a Link drag and a
// drag of nothing pass.
TEST_F(FinishDrag, ALockedLevelEndsTheDragOfAnEntity) {
    // Object 4 lies on level 3 and Shape 5 on level 1, so locking one level or the other separates
    // the two checks of the guard.
    j_.push_back(object_at(4, 3, 0, 0));
    s_.push_back(shape_on(5, 1, 1, {0, 10, 10, 0}));
    struct guard_case {
        int locked_level;
        std::int32_t mode, sub;
        std::uint16_t ref;
        bool refused;
    };
    // The refused cases come first. A resize that passes may change Shape 5, whose right edge the
    // refused cases expect to be 10.
    const guard_case cases[] = {
        {1, drag_mode::resize, 5, 5, true},            // the current level
        {3, drag_mode::move_objects, 12, 4, true},      // the Object's own level
        {3, drag_mode::resize, 101, 4, true},           // its resize handle
        {2, drag_mode::resize, 5, 5, false},
        {1, drag_mode::link, 15, 4, false},             // Links have rules of their own
    };
    for (const guard_case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + "/" + std::to_string(c.sub) + " on level " + std::to_string(c.locked_level));
        lock_level(c.locked_level);
        start(c.mode, c.sub, c.ref);
        EXPECT_TRUE(finish_drag(release(left, hover::void_area)));
        EXPECT_TRUE(drag_.empty());
        // Whether refused or not, the drag is over. What a passing drag does to the entity depends
        // on its mode and is not checked here.
        if (!c.refused) continue;
        EXPECT_EQ(get_shape(5)->right, 10);
        EXPECT_TRUE(undoq_.empty());
    }
}

// Which rule takes a release when several could: the locked-level guard before a pick, the
// open Print dialog before a pick, a pick before the menus, keys held past every pick.
TEST_F(FinishDrag, TheEarlierRuleTakesTheRelease) {
    s_.push_back(shape_on(5, 1, 1, {0, 10, 10, 0}));
    // The three counts are what is left after the release: pending picks, drags, and menus opened.
    // Together they tell which rule took it.
    struct order_case {
        const char* name;
        bool locked, print_dialog;
        mouse_input at;
        std::size_t picks_left, drags_left, menus_shown;
    };
    // The guard ends the drag but leaves the pick. The Print dialog leaves both. A right release
    // cancels the pick and keeps the drag. With keys held the pick stays armed and the drag ends,
    // without a menu even for the right button.
    const order_case cases[] = {
        {"guard before the pick", true, false, release(left, hover::shape, 5), 1, 0, 0},
        {"print dialog before the pick", false, true, release(right, hover::void_area), 1, 1, 0},
        {"pick before the menu", false, false, release(right, hover::void_area), 0, 1, 0},
        {"keys pass the pick to the drag", false, false, release(left, hover::void_area, 0, 0, 1), 1, 0, 0},
        {"keys pass the pick by the menus", false, false, release(right, hover::void_area, 0, 0, 1), 1, 0, 0},
    };
    for (const order_case& c : cases) {
        SCOPED_TRACE(c.name);
        same_as_.clear();
        modelessdlg_inst_.clear();
        menus.clear();
        // Kind 3 with value 2 is the Same Width pick, which needs a Shape under the mouse to copy
        // from.
        same_as_.push_back({3, 2});
        if (c.print_dialog) modelessdlg_inst_.push_back({window_id{9}, print_dialog});
        // Nothing in this test lies on level 20, so locking it lets the other cases past the
        // guard.
        lock_level(c.locked ? 1 : 20);
        start(drag_mode::scroll_view, hover::void_area, 0);
        // The guard lets a drag of nothing pass, so the locked case needs a drag of a real entity:
        // Shape 5 on the locked level 1.
        if (c.locked) start(drag_mode::resize, 5, 5);
        finish_drag(c.at);
        EXPECT_EQ(same_as_.size(), c.picks_left);
        EXPECT_EQ(drag_.size(), c.drags_left);
        EXPECT_EQ(menus.size(), c.menus_shown);
        // A right release that a rule takes keeps its drag, which must not run on into the next
        // case.
        clear_drag_state();
    }
    // Neither the refused resize nor a pick has touched the Shape in any of the cases.
    EXPECT_EQ(get_shape(5)->right, 10);
}

// ---------------------------------------------------------------- [SECTION] Picks

TEST_F(FinishDrag, SameWidthTakesThePickedShapesWidthOnly) {
    // Shape 5, under the mouse, is 300 wide and 100 high. Shape 6, the marked one, is 50 wide and
    // 80 high. It must end 300 wide and still 80 high.
    s_.push_back(shape_on(5, 1, 1, {0, 100, 300, 0}));
    s_.push_back(shape_on(6, 1, 1, {1000, 80, 1050, 0}));
    mark_shape(6);
    same_as_.push_back({3, 2});
    EXPECT_TRUE(finish_drag(release(left, hover::shape, 5)));
    EXPECT_TRUE(same_as_.empty());
    const shape_row s = *get_shape(6);
    // The size is taken without its sign, so the check does not depend on which edge has the
    // larger coordinate.
    EXPECT_EQ(std::abs(s.right - s.left), 300);
    EXPECT_EQ(std::abs(s.top - s.bottom), 80);
    EXPECT_EQ(step_names(), (std::vector<std::string>{"Same Width"}));
    edit_command(edit_code::undo);
    // Compares all fields with a newly built Shape 6, so an undo that brought back just the width
    // but left another field changed would fail.
    EXPECT_EQ(get_shape(6)->fields(), static_cast<shape_row>(shape_on(6, 1, 1, {1000, 80, 1050, 0})).fields());
}

// A pick acts only on an entity of its own sort under the mouse; elsewhere it ends without
// a change. With keys held it stays armed and the release goes on as any other.
TEST_F(FinishDrag, PicksEndWithoutChangeAwayFromTheirSortAndStayWithKeys) {
    j_.push_back(object_at(5, 1, 0, 0).with_id("five"));
    j_.push_back(object_at(6, 1, 0, 0).with_id("six"));
    // Shape 5 has the same number as Object 5 on purpose of the check below: the number alone
    // cannot tell a pick what is under the mouse, the hover must.
    s_.push_back(shape_on(5, 1, 1, {0, 100, 300, 0}));
    // Object 6 is marked so that a pick that wrongly went ahead would have something to change.
    mark_object(6);
    struct pick_case {
        same_as_row pick;
        mouse_input at;
        bool result;
    };
    // Each release is over the wrong sort of thing for its pick. The Same ID pick is the one that
    // returns false when it ends over nothing; the others return true.
    const pick_case cases[] = {
        {{3, 2}, release(left, hover::void_area), true},
        {{1, menu_tag::same_object_size}, release(left, hover::shape, 5), true},  // Shape 5, not Object 5
        {{1, menu_tag::same_object_level}, release(left, hover::link, 5, 6), true},
        {{1, menu_tag::same_id}, release(left, hover::void_area), false},
        {{2, 0}, release(left, hover::object_band, 5), true},
    };
    // Taken once before the loop, since no case may change an Object.
    const std::string objects = rows_text(j_);
    for (const pick_case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pick.kind) + "/" + std::to_string(c.pick.value));
        same_as_.push_back(c.pick);
        mouse_input shifted = c.at;
        shifted.keys = 1;
        // With keys held the release passes the pick and ends as an ordinary one, so the result is
        // true even for the case that gives false without keys.
        EXPECT_TRUE(finish_drag(shifted));
        EXPECT_EQ(same_as_.size(), 1u);
        // The same release without keys now ends the pick that was still armed.
        EXPECT_EQ(finish_drag(c.at), c.result);
        EXPECT_TRUE(same_as_.empty());
        EXPECT_EQ(rows_text(j_), objects);
        EXPECT_TRUE(undoq_.empty());
    }
}

TEST_F(FinishDrag, ObjectAndLinkPicksCopyFromTheEntityUnderTheMouse) {
    // Object 5 differs from 6 and 7 in ID, size and level, so each of the three Object picks has a
    // change to show.
    object_row five = object_at(5, 4, 0, 0).with_id("five");
    five.size = 40;
    j_.push_back(five);
    j_.push_back(object_at(6, 1, 0, 0).with_id("six"));
    j_.push_back(object_at(7, 1, 0, 0).with_id("seven"));
    b_.push_back(link_between(5, 6).with_label("causes"));
    b_.push_back(link_between(6, 7).with_label("old"));
    mark_object(6);
    mark_object(7);
    mark_link(6, 7);

    // Each pick is used up by its release, so a new one is armed for every step. The three Object
    // picks use three different hovers, action, no action and band, and each counts as being on
    // the Object.
    same_as_.push_back({1, menu_tag::same_id});
    EXPECT_TRUE(finish_drag(release(left, hover::object_action, 5)));
    same_as_.push_back({1, menu_tag::same_object_size});
    EXPECT_TRUE(finish_drag(release(left, hover::object_no_action, 5)));
    same_as_.push_back({1, menu_tag::same_object_level});
    EXPECT_TRUE(finish_drag(release(left, hover::object_band, 5)));
    same_as_.push_back({2, 0});
    // A Link is named by both its ends, so the release carries 5 and 6. The pick copies the label
    // to the marked Link from 6 to 7.
    EXPECT_TRUE(finish_drag(release(left, hover::label, 5, 6)));

    for (std::uint16_t ref : {6, 7}) {
        const object_row o = *get_object(ref);
        EXPECT_EQ(o.id, "five");
        EXPECT_EQ(o.size, 40);
        EXPECT_EQ(o.level, 4);
    }
    EXPECT_EQ(get_link(6, 7)->label, "causes");
    // Newest step first, the reverse of the order of the picks.
    EXPECT_EQ(step_names(), (std::vector<std::string>{"Same Labels", "Same Level", "Same Size", "Same ID"}));
    // Four picks made four steps, so it takes four undos to get back to the start.
    for (int k = 0; k < 4; ++k) edit_command(edit_code::undo);
    EXPECT_EQ(get_object(7)->id, "seven");
    EXPECT_EQ(get_object(7)->level, 1);
    EXPECT_EQ(get_link(6, 7)->label, "old");
}

TEST_F(FinishDrag, ARightClickCancelsAPendingPickAndOpensNoMenu) {
    // Both sorts of pending work are tried, a pick from an entity and a creation. The right click
    // is spent on cancelling, so no menu follows either.
    same_as_.push_back({3, 0});
    EXPECT_TRUE(finish_drag(release(right, hover::void_area)));
    EXPECT_TRUE(same_as_.empty());
    create_obj_later_.push_back({"picture.png"});
    EXPECT_TRUE(finish_drag(release(right, hover::void_area)));
    EXPECT_TRUE(create_obj_later_.empty());
    EXPECT_TRUE(menus.empty());
}

// A view window that places new Objects at the cursor the way the program does: marks
// cleared and the change left open for the text box.
class PendingCreation : public FinishDrag {
protected:
    std::vector<std::string> made;
    bool refuse = false;
    void SetUp() override {
        FinishDrag::SetUp();
        view_inst_.push_back({window_id{77}});
        // The cursor is at (1, 2), and the conversion below hands the point back unchanged, so a
        // new Object is expected at 1,2 and not at the release position.
        hooks::document.view_cursor_position = [] { return std::optional<view_point>{{1, 2}}; };
        hooks::document.view_device_to_document = [](view_point p) { return std::optional<view_point>{p}; };
        hooks::document.create_object_at = [this](const std::string& id, std::int32_t x, std::int32_t y,
                                                  const std::string& contents, int) -> std::optional<std::uint16_t> {
            // A refusal comes before any change: no marks are lost and no undo step is begun.
            if (refuse) return std::nullopt;
            made.push_back(id + "@" + std::to_string(x) + "," + std::to_string(y) + ":" + contents);
            // The marks are lost here, so a caller that still needs them has to note them before
            // it creates the Object.
            clear_marks();
            // The change is begun but not ended, so the caller has to complete the step.
            edit_command(edit_code::begin_change);
            j_.push_back(object_at(9, 1, x, y));
            return std::uint16_t{9};
        };
    }
};

TEST_F(PendingCreation, CreateParentMakesTheNewObjectFirstOfTheMarksAsItsOwnStep) {
    j_.push_back(object_at(2, 1, 0, 0));
    j_.push_back(object_at(3, 1, 0, 0));
    mark_object(2);
    mark_object(3);
    // The number after the colon chooses the command. Blanks around it do no harm; the next test
    // writes it without them.
    create_obj_later_.push_back({"Create Parent or Child: 10898 "});
    EXPECT_TRUE(finish_drag(release(left, hover::void_area)));
    EXPECT_EQ(made.size(), 1u);
    EXPECT_TRUE(create_obj_later_.empty());
    std::vector<std::uint16_t> marks;
    for (const marked_ref_row& m : marked_obj_) marks.push_back(m.ref);
    // Creating the Object cleared the marks, so 2 and 3 were put back behind the new Object 9.
    EXPECT_EQ(marks, (std::vector<std::uint16_t>{9, 2, 3}));
    EXPECT_EQ(step_names(), (std::vector<std::string>{"Create Object"}));
    // The undo takes back the creation alone; Object 2, which was there before, stays.
    edit_command(edit_code::undo);
    EXPECT_EQ(get_object(9), std::nullopt);
    EXPECT_NE(get_object(2), std::nullopt);
}

TEST_F(PendingCreation, ARefusedCreationEndsThePick) {
    refuse = true;
    create_obj_later_.push_back({"Create Parent or Child:10899"});
    // A refused creation gives false, yet the pick is gone, so the next click does not try again.
    // The same holds below for a plain file name.
    EXPECT_FALSE(finish_drag(release(left, hover::void_area)));
    EXPECT_TRUE(create_obj_later_.empty());
    create_obj_later_.push_back({"notes.txt"});
    EXPECT_FALSE(finish_drag(release(left, hover::void_area)));
    EXPECT_TRUE(create_obj_later_.empty());
}

TEST_F(PendingCreation, AnyOtherTextBecomesTheNewObjectsFileName) {
    create_obj_later_.push_back({"Create Parent or Child: 11000"});  // no such command: a plain text
    EXPECT_TRUE(finish_drag(release(left, hover::void_area)));
    // The whole text, number included, becomes the contents, and the ID is the default prefix.
    EXPECT_EQ(made, (std::vector<std::string>{object_defaults().id_prefix + "@1,2:Create Parent or Child: 11000"}));
    EXPECT_TRUE(create_obj_later_.empty());
}

// ---------------------------------------------------------------- [SECTION] Context menus

TEST_F(FinishDrag, TheMarkedEntitiesChooseTheMenuBeforeTheHover) {
    j_.push_back(object_at(2, 1, 0, 0));
    j_.push_back(object_at(3, 1, 0, 0));
    j_.push_back(object_at(4, 1, 0, 0));
    s_.push_back(shape_on(20, 1, 1, {0, 10, 10, 0}));
    s_.push_back(shape_on(21, 1, 1, {0, 10, 10, 0}));
    s_.push_back(shape_on(22, 26, 1, {0, 10, 10, 0}));
    // The polygon's second point is (500, 600), just where release() puts the mouse. The vertex
    // case therefore expects 2, the number of the point counted from 1.
    bin_.push_back({22, attach::polygon, "", 2, 0, encode_polygon_points({{0, 0}, {500, 600}})});
    b_.push_back(link_between(2, 3));
    // Style 0x1000 makes the Link from 3 to 4 a temporary one, which gets a different answer from
    // the plain Link from 2 to 3.
    b_.push_back(link_between(3, 4).with_style(0x1000));

    using how = context_menu::how;
    // Entries added to menu 10897 when exactly two Objects and no Shapes are marked are those in
    // more; this longer list is the one for the other count, as the cases below pair them.
    const std::vector<std::string> two{"Connect A-B A-C (Multi)", "Connect B-A C-A (Reverse)", "Connect A-B-C (Chain)",
                                       "Connect AB-x-C (Join)", "Connect A-x-BC (Split)"};
    const std::vector<std::string> more{"Connect A-B", "Connect A-B B-A (Loop)", "Connect A-x-B (Compound)"};
    struct menu_case {
        const char* name;
        std::vector<std::uint16_t> objects, shapes;
        bool link_marked, file_locked;
        mouse_input at;
        std::optional<context_menu> want;
    };
    // With marks of one sort the hover hardly matters: one marked Object wins over a Link under
    // the mouse. With an Object and a Shape both marked the hover decides, so Object 4 gets the
    // menu. A locked file drops the connecting menu and leaves 11038. The point case takes its
    // position from ref and aux, 70 and 80.
    const menu_case cases[] = {
        {"one Object, on the void", {2}, {}, false, false, release(right, hover::void_area),
         context_menu{how::entity, 10992, 2, 0, 500, 600, {}, false}},
        {"one Object, on a temporary Link", {2}, {}, false, false, release(right, hover::link, 3, 4),
         context_menu{how::entity, 10992, 2, 0, 500, 600, {}, false}},
        {"two Objects", {2, 3}, {}, false, false, release(right, hover::void_area),
         context_menu{how::plain, 10897, 0, 0, 500, 600, two, true}},
        {"three Objects", {2, 3, 4}, {}, false, false, release(right, hover::void_area),
         context_menu{how::plain, 10897, 0, 0, 500, 600, more, true}},
        {"two Objects, file locked", {2, 3}, {}, false, true, release(right, hover::void_area),
         context_menu{how::entity, 11038, 0, 0, 500, 600, {}, false}},
        {"an Object with a Shape marked", {2}, {20}, false, false, release(right, hover::object_band, 4),
         context_menu{how::entity, 10992, 4, 0, 500, 600, {}, false}},
        {"a vertex", {}, {}, false, false, release(right, hover::vertex, 22),
         context_menu{how::plain, 10885, 22, 2, 500, 600, {}, false}},
        {"two Shapes", {}, {20, 21}, false, false, release(right, hover::void_area),
         context_menu{how::plain, 10888, 0, 0, 500, 600, {}, true}},
        {"one Shape", {}, {21}, false, false, release(right, hover::void_area),
         context_menu{how::entity, 11017, 21, 0, 500, 600, {}, false}},
        {"a Shape", {}, {}, false, false, release(right, hover::shape, 20),
         context_menu{how::entity, 11017, 20, 0, 500, 600, {}, false}},
        {"a point", {}, {}, false, false, release(right, hover::point, 70, 80),
         context_menu{how::entity, 10988, 0, 0, 70, 80, {}, false}},
        {"a temporary Link", {}, {}, false, false, release(right, hover::link, 3, 4),
         context_menu{how::temporary_link, 0, 3, 4, 500, 600, {}, false}},
        {"a temporary Link's label", {}, {}, false, false, release(right, hover::label, 3, 4),
         context_menu{how::entity, 11026, 3, 4, 500, 600, {}, false}},
        {"a marked Link", {}, {}, true, false, release(right, hover::void_area),
         context_menu{how::entity, 11026, 2, 3, 500, 600, {}, false}},
        {"a Link", {}, {}, false, false, release(right, hover::link, 2, 3),
         context_menu{how::entity, 11026, 2, 3, 500, 600, {}, false}},
        {"the margin", {}, {}, false, false, release(right, hover::margin), std::nullopt},
        {"with Ctrl", {}, {}, false, false, release(right, hover::void_area, 0, 0, 2), std::nullopt},
    };
    for (const menu_case& c : cases) {
        SCOPED_TRACE(c.name);
        // The mark tables are filled directly, so each case has exactly the marks it lists and
        // nothing from the one before.
        marked_obj_.clear();
        marked_shape_.clear();
        marked_link_.clear();
        for (std::uint16_t r : c.objects) marked_obj_.push_back({r});
        for (std::uint16_t r : c.shapes) marked_shape_.push_back({r});
        if (c.link_marked) mark_link(2, 3);
        file_locked = c.file_locked;
        // Asks for the choice alone; no menu is loaded and no entity changes, so the cases can
        // share one set of entities.
        EXPECT_EQ(choose_context_menu(c.at), c.want);
    }
}

TEST_F(FinishDrag, ATemporaryLinkRefusesItsMenu) {
    j_.push_back(object_at(3, 1, 0, 0));
    j_.push_back(object_at(4, 1, 0, 0));
    b_.push_back(link_between(3, 4).with_style(0x1000));
    // The choice for this Link is a menu of the kind temporary_link, which finish_drag answers
    // with an information box in place of a menu.
    EXPECT_TRUE(finish_drag(release(right, hover::link, 3, 4)));
    EXPECT_EQ(infos, (std::vector<std::string>{"Temporary Link: This is created by the Sequencer and cannot be changed"}));
    EXPECT_TRUE(menus.empty());
}

// A right click takes a marked region off the view first, then opens the menu the rest of
// the state chooses.
TEST_F(FinishDrag, ARightClickRemovesTheMarkedRegionAndStillOpensAMenu) {
    // The region is the Shape with number 0. Shape 5 lies inside it and must survive its removal.
    s_.push_back(shape_on(0, 0, 1, {0, 100, 100, 0}));
    s_.push_back(shape_on(5, 1, 1, {10, 20, 20, 10}));
    mark_shape(0);
    EXPECT_TRUE(finish_drag(release(right, hover::void_area)));
    EXPECT_EQ(get_shape(0), std::nullopt);
    EXPECT_FALSE(is_shape_marked(0));
    EXPECT_NE(get_shape(5), std::nullopt);
    // With the region gone nothing is marked and nothing lies under the mouse, so the menu is
    // 11038, as on any empty place.
    EXPECT_EQ(menus, (std::vector<std::string>{"11038 at 500,600"}));
}

TEST_F(FinishDrag, TheSlideshowHasAMenuOfItsOwn) {
    set_slideshow_running(true);
    j_.push_back(object_at(2, 1, 0, 0));
    // Without the slideshow this marked Object would bring menu 10992; the running slideshow is
    // asked about first.
    mark_object(2);
    EXPECT_EQ(choose_context_menu(release(right, hover::void_area)),
              (context_menu{context_menu::how::plain, 11057, 0, 0, 500, 600, {}, false}));
}

}  // namespace
}  // namespace mdr
