// Which items of an entity's context menu are grayed and checked: the Object's style bits,
// its cluster and outgoing Links, its shape, the locks and open text windows; the Link's
// two ends; and how the built-in Object menu reads with those lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "document/points.h"
#include "editing/popups/entity_popup_menus.h"
#include "editing/popups/entity_popup_resources.h"
#include "shell/commands/menu_support.h"
#include "shell/commands/menu_tags.h"
#include "shell/state/state_tables.h"
#include "support/edit_fixture.h"

namespace mdr {
namespace {

using testing_support::link_between;
using testing_support::object_at;
using testing_support::shape_on;
using strings = std::vector<std::string>;

// Used where only the items matter and not the order in which they are listed.
std::set<std::string> as_set(const strings& v) { return {v.begin(), v.end()}; }

// The items that a locked level and a locked file both add to whatever the Object itself grays.
// object_cases copies this list while it is being initialised, so the list must stay above it in
// the file.
const strings nine_locked = {"Rename ID",   "Re-color Object",       "Cut",
                             "Delete",      "Down 1 Level",          "Up 1 Level",
                             "In Front (same Level)", "Behind (same Level)", "Create Subwindow"};

// One Object and the menu state expected for it. The defaults describe an ordinary Object with one
// outgoing Link, no cluster and no lock, so a case names only what differs. Designated
// initialisers must follow the order of these fields, so a new field has to be placed with the
// existing cases in mind.
struct object_case {
    const char* name;
    std::uint32_t style = 0;
    std::int32_t shape = 162;
    // 0 means that the test sets no cluster at all.
    std::uint16_t cluster = 0;
    int outgoing = 1;            // real Links leaving the Object
    // Such a case sets outgoing to 0, so that the temporary Link is the only one leaving the
    // Object.
    bool temporary_only = false;  // its one Link leaving it is the Sequencer's
    bool level_locked = false;
    bool file_locked = false;
    bool text_window = false;
    // Compared in order, unlike grayed, so a case must list the items as the function returns
    // them.
    strings checked;
    strings grayed;
};

// The first list is taken by value, so the second is appended to a copy.
strings with(strings a, const strings& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Collapse and Expand exclude each other: an open Object with a real outgoing Link grays Expand,
// and one in cluster 9 grays Collapse. Both are grayed in clusters 11 and 14 and where no real
// Link leaves the Object. Copy Picture is available only in the cases with shapes 169 and 173.
const object_case object_cases[] = {
    {.name = "blink_and_underline", .style = 0x8000 | 0x4000, .checked = {"Blink", "Underline"},
     .grayed = {"Expand", "Copy Picture"}},
    {.name = "all_toggles", .style = 0x100000 | 0x8000 | 0x400 | 0x200 | 0x4000,
     .checked = {"Annotate", "Blink", "Drop Text", "No Seq", "Underline"}, .grayed = {"Expand", "Copy Picture"}},
    {.name = "collapsed_with_two_links", .cluster = 9, .outgoing = 2, .grayed = {"Collapse", "Copy Picture"}},
    {.name = "tree_cluster_11", .cluster = 11, .grayed = {"Collapse", "Expand", "Copy Picture"}},
    {.name = "tree_cluster_14", .cluster = 14, .grayed = {"Collapse", "Expand", "Copy Picture"}},
    {.name = "collapsed_without_links", .cluster = 9, .outgoing = 0, .grayed = {"Collapse", "Expand", "Copy Picture"}},
    {.name = "no_outgoing_link", .outgoing = 0, .grayed = {"Collapse", "Expand", "Copy Picture"}},
    {.name = "only_a_sequencer_link", .outgoing = 0, .temporary_only = true,
     .grayed = {"Collapse", "Expand", "Copy Picture"}},
    {.name = "picture_file_shape", .shape = 169, .grayed = {"Expand"}},
    {.name = "picture_shape", .shape = 173, .grayed = {"Expand"}},
    {.name = "locked_level", .level_locked = true, .grayed = with({"Expand", "Copy Picture"}, nine_locked)},
    {.name = "locked_file", .file_locked = true, .grayed = with({"Expand", "Copy Picture"}, nine_locked)},
    {.name = "text_window_open", .text_window = true,
     .grayed = {"Expand", "Copy Picture", "Rename ID", "Cut", "Copy", "Delete"}},
};

// Each case runs as a test of its own on a fresh fixture, so a lock or Link set for one does not
// reach the next.
class object_popup_states : public testing_support::edit_fixture,
                            public testing::WithParamInterface<object_case> {};

TEST_P(object_popup_states, follow_the_object_and_the_locks) {
    const object_case& c = GetParam();
    j_.push_back(object_at(1, 3, 0, 0).with_style(c.style).with_shape(c.shape));
    // Objects 2 to 4 share level 3 with Object 1 and serve as the other ends of its Links.
    for (std::uint16_t r = 2; r <= 4; ++r) j_.push_back(object_at(r, 3, r * 100, 0));
    b_.push_back(link_between(4, 1));  // an incoming Link never counts
    // The targets count up from Object 2, so a case with two Links leads to Objects 2 and 3.
    for (int k = 0; k < c.outgoing; ++k) b_.push_back(link_between(1, static_cast<std::uint16_t>(2 + k)));
    if (c.temporary_only) b_.push_back(link_between(1, 3).with_style(0x1000));
    if (c.cluster != 0) set_object_cluster(1, {c.cluster, 0, 0});
    if (c.level_locked) lock_level(3);
    file_locked = c.file_locked;
    // One empty row is enough to count as an open text window.
    if (c.text_window) wind_inst_.push_back({});

    popup_states s;
    ASSERT_TRUE(entity_popup_states(menu_tag::object_popup, 1, 0, s));
    EXPECT_EQ(s.checked, c.checked);
    // The rows of the table join the Object's own items and those of a lock in no particular
    // order, hence the comparison as sets.
    EXPECT_EQ(as_set(s.grayed), as_set(c.grayed));
}

// The case's name becomes part of the test's name, so it must be unique and made of letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(cases, object_popup_states, testing::ValuesIn(object_cases),
                         [](const testing::TestParamInfo<object_case>& i) { return std::string(i.param.name); });

using other_popup_states = testing_support::edit_fixture;

// Either end's level locks the Link, so a Link across levels is grayed from both sides.
TEST_F(other_popup_states, link_is_locked_by_either_end) {
    // The two ends lie on levels 2 and 5, so either level can be locked without the other.
    j_.push_back(object_at(1, 2, 0, 0));
    j_.push_back(object_at(2, 5, 100, 0));
    b_.push_back(link_between(1, 2));
    const strings six = {"Change Label", "Cut Label", "Paste Label", "Re-color", "Reverse", "Delete"};
    struct lock_case {
        // 0 stands for no locked level.
        int locked_level;
        bool file;
        strings grayed;
    };
    for (const lock_case& c : {lock_case{0, false, {}}, lock_case{2, false, six}, lock_case{5, false, six},
                               lock_case{0, true, six}}) {
        // The parameter is a mask with one bit for each level: level 2 is 4 and level 5 is 32.
        // Writing the whole value also drops the lock of the previous case, and load_level_masks
        // must follow for the new mask to take effect.
        set_para(para::locked_levels, c.locked_level ? 1 << c.locked_level : 0);
        load_level_masks();
        file_locked = c.file;
        popup_states s;
        ASSERT_TRUE(entity_popup_states(menu_tag::link_popup, 1, 2, s));
        // Here the order of the items counts too. The locks of either end and of the file must
        // give the same six.
        EXPECT_EQ(s.grayed, c.grayed) << "level " << c.locked_level << " file " << c.file;
        EXPECT_TRUE(s.checked.empty());
    }
}

TEST_F(other_popup_states, shape_point_and_background_gray_what_a_lock_forbids) {
    s_.push_back(shape_on(5, 1, 4));
    // The same variable serves all the calls below. The lists are compared whole, so each call
    // must replace what the previous one left and not add to it.
    popup_states s;
    ASSERT_TRUE(entity_popup_states(menu_tag::shape_popup, 5, 0, s));
    EXPECT_TRUE(s.grayed.empty());
    ASSERT_TRUE(entity_popup_states(menu_tag::point_popup, 0, 0, s));
    EXPECT_TRUE(s.grayed.empty());
    ASSERT_TRUE(entity_popup_states(menu_tag::background_popup, 0, 0, s));
    EXPECT_TRUE(s.grayed.empty());

    // The Shape lies on level 4, so this lock is the one that grays its items.
    lock_level(4);
    ASSERT_TRUE(entity_popup_states(menu_tag::shape_popup, 5, 0, s));
    EXPECT_EQ(s.grayed, (strings{"Re-color Shape", "Cut", "Delete", "In Front (same Level)", "Behind (same Level)"}));
    lock_level(get_view_state().level);  // the point menu looks at the level shown
    ASSERT_TRUE(entity_popup_states(menu_tag::point_popup, 0, 0, s));
    EXPECT_EQ(s.grayed, (strings{"Re-color Point", "Delete"}));
    // The background's list is checked with the whole file locked, which leaves only recolouring
    // and pasting to be grayed.
    file_locked = true;
    ASSERT_TRUE(entity_popup_states(menu_tag::background_popup, 0, 0, s));
    EXPECT_EQ(s.grayed, (strings{"Re-color", "Paste Entities"}));
}

// The tables hold neither entity 9 nor a Link from 1 to 2, as after a deletion while the menu was
// being opened. The marked objects' menu is refused even though nothing has to be looked up for
// it.
TEST_F(other_popup_states, a_deleted_entity_or_another_popup_shows_nothing) {
    popup_states s;
    EXPECT_FALSE(entity_popup_states(menu_tag::object_popup, 9, 0, s));
    EXPECT_FALSE(entity_popup_states(menu_tag::shape_popup, 9, 0, s));
    EXPECT_FALSE(entity_popup_states(menu_tag::link_popup, 1, 2, s));
    EXPECT_FALSE(entity_popup_states(menu_tag::marked_objects_popup, 0, 0, s));
}

// The built-in Object menu with an Object's lists: the toggles read " (On)" with a mark
// while set and " (Off)" without, accelerators stay, grayed items are disabled.
TEST_F(other_popup_states, object_menu_reads_on_and_off_from_the_object) {
    // No Link leaves this Object and its shape is not a picture, which is why Collapse and Copy
    // Picture are expected to be disabled below.
    j_.push_back(object_at(1, 1, 0, 0).with_style(0x8000 | 0x4000).with_shape(162));
    popup_states s;
    ASSERT_TRUE(entity_popup_states(menu_tag::object_popup, 1, 0, s));
    const std::optional<menu_items> resource = entity_popup_menu(menu_tag::object_popup);
    ASSERT_TRUE(resource);
    menu_items items = rebuild_popup_items(*resource, s.checked, s.grayed, {});
    std::reverse(items.begin(), items.end());
    // Finds an item by its id. A missing one is reported and a blank item returned, so the checks
    // that follow fail cleanly and the end iterator is not dereferenced.
    auto item = [&](int id) {
        auto it = std::find_if(items.begin(), items.end(), [id](const menu_item& m) { return m.id == id; });
        EXPECT_NE(it, items.end()) << id;
        return it == items.end() ? menu_item{} : *it;
    };
    struct shown {
        int id;
        std::string caption;
        bool checked;
        bool enabled;
    };
    // Only the toggles gain an ending. Object Properties keeps its caption with the accelerator
    // after the tab, and the grayed items keep theirs and merely lose enabled.
    for (const shown& e : {shown{menu_tag::blink, "Blink (On)", true, true},
                           shown{menu_tag::object_underline, "Underline (On)", true, true},
                           shown{menu_tag::object_annotate, "Annotate (Off)", false, true},
                           shown{menu_tag::drop_text, "Drop Text (Off)", false, true},
                           shown{menu_tag::object_properties, "Object Properties...\tCtr+Click", false, true},
                           shown{menu_tag::copy_picture, "Copy Picture", false, false},
                           shown{menu_tag::collapse, "Collapse", false, false}}) {
        const menu_item m = item(e.id);
        EXPECT_EQ(m.caption, e.caption);
        EXPECT_EQ(m.checked, e.checked) << e.caption;
        EXPECT_EQ(m.enabled, e.enabled) << e.caption;
    }
}

}  // namespace
}  // namespace mdr
