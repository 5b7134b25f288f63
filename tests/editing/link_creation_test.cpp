// Adding one Link: the row made from the link defaults, the refusals that change nothing,
// the temporary Link that gives way, and the Branch, Tree and closed-loop warnings that
// never stop the Link.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/entities.h"
#include "document/points.h"
#include "document/undo_records.h"
#include "editing/create/link_creation.h"
#include "platform/gui/message_box.h"
#include "shell/settings/settings.h"
#include "support/edit_fixture.h"
#include "support/private_settings_folder.h"
#include "support/record_lists.h"

namespace mdr {
namespace {

using testing_support::link_between;
using testing_support::object_at;

// Compared with the whole of shape_style, not tested as a single bit. In the form * 256 + style
// layout checked below it reads as 16 * 256 + 0.
constexpr std::uint32_t temporary = 0x1000;

// Every test starts with Objects 1 to 6 on level 1, spaced 100 apart along X, and with no Links.
class link_creation_test : public testing_support::edit_fixture {
protected:
    testing_support::private_settings_folder settings{"link_creation"};

    void SetUp() override {
        edit_fixture::SetUp();
        // The defaults are reset here and again in TearDown, so a test neither inherits changed
        // defaults nor leaves its own behind.
        reset_link_defaults();
        gui::clear_box_log();
        for (std::uint16_t r = 1; r <= 6; ++r) j_.push_back(object_at(r, 1, r * 100, 0));
    }
    void TearDown() override {
        reset_link_defaults();
        edit_fixture::TearDown();
    }
    // The end pairs come in table order, so comparing them checks where a row sits as well as that
    // it exists.
    static std::vector<std::pair<int, int>> links() {
        std::vector<std::pair<int, int>> out;
        for (const link_row& l : b_) out.emplace_back(l.ref1, l.ref2);
        return out;
    }
    // The error boxes and the message boxes, in one list.
    std::vector<std::string> all_boxes() const {
        // The error boxes come first and the logged message boxes after them, so the list does not
        // show the order in time between the two kinds.
        std::vector<std::string> out = boxes;
        for (const gui::box_record& b : gui::box_log()) out.push_back(b.title + ": " + b.text);
        return out;
    }
};

TEST_F(link_creation_test, the_row_packs_every_default_into_its_field) {
    // D1..D14 with values that land in separate bits of Bits.
    const link_defaults d{"lbl", {1, 1, 1, 238, 6, 3, 2, 5, 1, 2, 7, 4, 9, 1}};
    // The last two arguments are W = 1, which adds the 4096 in Bits, and 12, which fills the low
    // half of label_pos_color.
    const std::optional<link_row> row = new_link_row(3, 4, d, 1, 12);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->ref1, 3);
    EXPECT_EQ(row->ref2, 4);
    // D10 + 8 D1 + 16 D9 + 128 (D11&1) + 256 D3 + 512 D14 + 2048 D2 + 4096 W
    // + 4096 (D11&2) + 4096 (D11&4) + 131072 D7 + 2097152 D8
    EXPECT_EQ(row->bits, 2u + 8 + 16 + 128 + 256 + 512 + 2048 + 4096 + 8192 + 16384 + 262144 + 10485760);
    // D5 = 6 goes above the low byte and D6 = 3 into it; end_pos below does the same with D13 = 9
    // over D12 = 4.
    EXPECT_EQ(row->shape_style, 6u * 256 + 3);
    EXPECT_EQ(row->label_pos_color, 238u * 65536 + 12);
    EXPECT_EQ(row->end_pos, 9u * 256 + 4);
    EXPECT_EQ(row->label, "lbl");

    EXPECT_EQ(new_link_row(3, 4, {"", {1, 2, 3}}, 0, 0), std::nullopt) << "a short list makes no row";
}

TEST_F(link_creation_test, a_link_is_added_at_the_end_from_the_current_defaults) {
    // A row already in the table shows that the new one goes behind it.
    b_.push_back(link_between(5, 6));
    EXPECT_TRUE(create_link(1, 2, 0));
    EXPECT_EQ(links(), (std::vector<std::pair<int, int>>{{5, 6}, {1, 2}}));
    const link_row& l = b_[b_.last()];
    EXPECT_EQ(l.label_pos_color >> 16, 238u) << "the default label position";
    // The mask also takes in the 8 that D1 adds, so exactly 1 means D10 is 1 and D1 adds nothing.
    EXPECT_EQ(l.bits & 0xF, 1u) << "head arrow mode: parameter 316 + 1";
    EXPECT_GT(modified, 0);
    EXPECT_TRUE(all_boxes().empty());
    EXPECT_TRUE(undoq_.empty()) << "the callers record the step";
}

// One refused call: the two ends passed to create_link, the locks in force, and the exact boxes
// expected, where an empty list means a silent refusal.
struct refusal_case {
    const char* what;
    std::uint16_t ref1, ref2;
    int locked_level;  // -1: none
    bool file_locked;
    std::vector<std::string> boxes;
};

TEST_F(link_creation_test, a_refusal_says_why_and_changes_nothing) {
    regi_set_int("File", 3, 1);  // "Warn locked File or Level"
    const refusal_case cases[] = {
        {"an existing Link", 1, 2, -1, false, {"Creating Link: A Link already exists"}},
        {"the same Object", 3, 3, -1, false, {}},
        {"a missing Object", 1, 77, -1, false, {}},
        {"the first end on a locked level", 6, 1, 2, false,
         {"Locked Level: Attempting to change entities in a locked Level"}},
        {"the second end on a locked level", 1, 6, 2, false,
         {"Locked Level: Attempting to change entities in a locked Level"}},
        {"a locked file", 3, 4, -1, true, {"Locked: File is Locked"}},
    };
    for (const refusal_case& c : cases) {
        SCOPED_TRACE(c.what);
        clear_document_tables();
        for (std::uint16_t r = 1; r <= 5; ++r) j_.push_back(object_at(r, 1, r * 100, 0));
        // Object 6 is alone on level 2, so locking that level touches just the cases that have 6
        // as an end.
        j_.push_back(object_at(6, 2, 600, 0));
        b_.push_back(link_between(1, 2));
        // Outside the first case a temporary Link already joins the same ends, so a refusal that
        // came after its removal would show up as a lost row. The first case has a lasting Link 1
        // -> 2 there instead.
        if (c.ref1 != 1 || c.ref2 != 2) b_.push_back(link_between(c.ref1, c.ref2).with_style(temporary));
        if (c.locked_level >= 0) lock_level(c.locked_level);
        file_locked = c.file_locked;
        // Taken after the tables and the lock are set up, and followed by clearing the boxes and
        // the modified count, so what is compared afterwards comes from create_link alone.
        const std::vector<document_record> before = all_document_records();
        boxes.clear();
        gui::clear_box_log();
        modified = 0;

        EXPECT_FALSE(create_link(c.ref1, c.ref2, 0));
        EXPECT_TRUE(testing_support::same_records(all_document_records(), before)) << "a temporary Link stays too";
        EXPECT_EQ(all_boxes(), c.boxes);
        EXPECT_EQ(modified, 0);
        set_para(para::locked_levels, 0);
        // Setting the parameter is followed by reloading the masks, so that the lock does not
        // carry into the next case.
        load_level_masks();
        file_locked = false;
    }
}

TEST_F(link_creation_test, a_temporary_link_gives_way_and_the_other_direction_is_free) {
    b_.push_back(link_between(1, 2).with_style(temporary));
    b_.push_back(link_between(2, 1).with_style(temporary));
    b_.push_back(link_between(4, 3));
    EXPECT_TRUE(create_link(1, 2, 0));
    EXPECT_TRUE(create_link(3, 4, 0)) << "a Link 4 -> 3 does not stop 3 -> 4";
    // The temporary 1 -> 2 leaves the front of the table and its replacement goes to the end,
    // followed by 3 -> 4; the rows between keep their order.
    EXPECT_EQ(links(), (std::vector<std::pair<int, int>>{{2, 1}, {4, 3}, {1, 2}, {3, 4}}));
    EXPECT_EQ(b_[b_.first()].shape_style, temporary) << "the temporary Link 2 -> 1 stays";
    EXPECT_NE(get_link(1, 2)->shape_style, temporary);
    EXPECT_TRUE(all_boxes().empty());
}

// Starting Links as parent and child pairs, cluster codes for some of the parents, and the exact
// boxes expected in order.
struct warning_case {
    const char* what;
    std::vector<std::pair<std::uint16_t, std::uint16_t>> links;
    std::vector<std::pair<std::uint16_t, std::uint16_t>> codes;  // Object, cluster code
    int warn_loops;                                               // "Pref" #1
    std::vector<std::string> boxes;
};

// The Branch box needs one parent with a branch code over both ends, while the Tree box needs a
// different tree parent over each. In "all three, in order" the tree parent 4 is over Object 2
// alone, so no Tree box is expected. The loop box needs a path from 2 back to 1, such as 2 -> 3 ->
// 1 or the direct Link 2 -> 1.
TEST_F(link_creation_test, the_structure_warnings_are_shown_and_the_link_is_made) {
    // The new Link is always 1 -> 2; Objects 3..6 are their parents.
    const warning_case cases[] = {
        {"one branch parent of both", {{3, 1}, {3, 2}}, {{3, 4}}, 0,
         {"Warning: Do not create a link between nodes in a Branch"}},
        {"a branch parent of one end only", {{3, 1}, {4, 2}}, {{3, 4}}, 0, {}},
        {"one tree parent of both", {{3, 1}, {3, 2}}, {{3, 12}}, 0, {}},
        {"two tree parents", {{3, 1}, {4, 2}}, {{3, 12}, {4, 9}}, 0,
         {"Warning: Do not create a link between nodes in a Tree"}},
        {"a tree grandparent is not looked at", {{5, 3}, {3, 1}, {4, 2}}, {{5, 12}, {4, 9}}, 0, {}},
        {"a path back with the warning off", {{2, 3}, {3, 1}}, {}, 0, {}},
        {"a path back with the warning on", {{2, 3}, {3, 1}}, {}, 1, {"Warning: Closed loop created"}},
        {"all three, in order", {{3, 1}, {3, 2}, {4, 2}, {2, 1}}, {{3, 2}, {4, 13}}, 1,
         {"Warning: Do not create a link between nodes in a Branch",
          "Warning: Closed loop created"}},
        {"branch, tree and loop", {{3, 1}, {3, 2}, {4, 1}, {5, 2}, {2, 6}, {6, 1}}, {{3, 1}, {4, 11}, {5, 14}}, 1,
         {"Warning: Do not create a link between nodes in a Branch",
          "Warning: Do not create a link between nodes in a Tree", "Warning: Closed loop created"}},
    };
    for (const warning_case& c : cases) {
        SCOPED_TRACE(c.what);
        b_.clear();
        bin_.clear();
        boxes.clear();
        // Rows go straight into the table, not through create_link, so building a case raises no
        // warnings of its own.
        for (auto [a, b] : c.links) b_.push_back(link_between(a, b));
        for (auto [ref, code] : c.codes) set_object_cluster(ref, {code, 0, 0});
        // Written in each pass, even when 0, so a case with the loop warning on does not affect
        // the next.
        regi_set_int("Pref", 1, c.warn_loops);
        EXPECT_TRUE(create_link(1, 2, 0));
        EXPECT_TRUE(get_link(1, 2));
        EXPECT_EQ(boxes, c.boxes);
    }
}

}  // namespace
}  // namespace mdr
