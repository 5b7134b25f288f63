// The connect commands on three Objects: which Links each pattern makes, in which
// direction and order, the junction Object and its Links' ends, the refusals, and Undo and
// Redo of the steps, which take out exactly what the command made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/entities.h"
#include "document/hooks.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/refs.h"
#include "document/undo_records.h"
#include "editing/create/connect_marked.h"
#include "editing/undo/undo.h"
#include "entities/link_services.h"
#include "entities/object_services.h"
#include "levels/level_services.h"
#include "platform/gui/message_box.h"
#include "shell/settings/settings.h"
#include "shell/state/selection.h"
#include "shell/state/status_item_codes.h"
#include "support/change_probe.h"
#include "support/edit_fixture.h"
#include "support/private_settings_folder.h"
#include "support/record_lists.h"

namespace mdr {
namespace {

using testing_support::link_between;
using testing_support::object_at;
using testing_support::same_records;

using pairs = std::vector<std::pair<int, int>>;
constexpr int X = -1;  // the junction Object in an expected pair

class connect_test : public testing_support::edit_fixture {
protected:
    testing_support::private_settings_folder settings{"connect_marked"};
    struct creation {
        std::int32_t x, y;
        object_defaults_row defaults;
    };
    std::vector<creation> created;

    void SetUp() override {
        edit_fixture::SetUp();
        reset_link_defaults();
        obj_defaults_.clear();
        gui::clear_box_log();
        set_para(para::manual_recompute, 1);
        j_.push_back(object_at(1, 1, 0, 0).with_id("A"));
        j_.push_back(object_at(2, 1, 101, -51).with_id("B"));
        j_.push_back(object_at(3, 1, 300, 30).with_id("C"));
        // Object creation as the view does it: refused on a locked level, else the marks
        // cleared, the bracket opened and the row added, left for the caller to record.
        hooks::document.create_object_at = [this](const std::string& id, std::int32_t x, std::int32_t y,
                                                  const std::string& contents, int) -> std::optional<std::uint16_t> {
            created.push_back({x, y, object_defaults()});
            if (check_level_lock(1, true)) return std::nullopt;
            clear_marks();
            edit_command(edit_code::begin_change);
            const object_defaults_row d = object_defaults();
            object_row o = object_at(new_object_ref(), 1, x, y).with_id(id).with_contents(contents);
            o.action = d.action;
            o.size = d.size;
            o.style = d.style;
            j_.push_back(o);
            return o.ref;
        };
    }
    void TearDown() override {
        reset_link_defaults();
        obj_defaults_.clear();
        edit_fixture::TearDown();
    }
    static void mark(std::initializer_list<std::uint16_t> refs) {
        for (std::uint16_t r : refs) mark_object(r);
    }
    static pairs links(std::uint16_t junction) {
        pairs out;
        auto name = [&](std::uint16_t r) { return r == junction && junction != 0 ? X : int{r}; };
        for (const link_row& l : b_) out.emplace_back(name(l.ref1), name(l.ref2));
        return out;
    }
    static std::uint16_t junction() { return j_.size() > 3 ? j_[j_.last()].ref : 0; }
};

struct variant_case {
    const char* what;
    std::int32_t variant;
    std::vector<std::uint16_t> marked;  // in marking order
    pairs links;                        // in table order; X the junction
    std::vector<std::string> steps;     // newest first
};

// Marked C, A, B (refs 3, 1, 2): marking order makes the pattern, except that Join and
// Split take the Objects other than the junction's fixed end in document order.
const variant_case variant_cases[] = {
    {"A-B", 0, {3, 1}, {{3, 1}}, {"Create Link"}},
    {"Multi", 1, {3, 1, 2}, {{3, 1}, {3, 2}}, {"Create Link"}},
    {"Reverse", 2, {3, 1, 2}, {{1, 3}, {2, 3}}, {"Create Link"}},
    {"Chain", 3, {3, 1, 2}, {{3, 1}, {1, 2}}, {"Create Link"}},
    {"Loop", 4, {3, 1}, {{3, 1}, {1, 3}}, {"Create Link"}},
    {"Compound", 5, {3, 1}, {{3, X}, {X, 1}}, {"Create Link", "Create Object"}},
    {"Join", 6, {3, 1, 2}, {{X, 2}, {1, X}, {3, X}}, {"Create Link", "Create Object"}},
    {"Split", 7, {3, 1, 2}, {{3, X}, {X, 1}, {X, 2}}, {"Create Link", "Create Object"}},
};

TEST_F(connect_test, each_variant_links_in_its_pattern_and_undo_redo_walk_its_steps) {
    for (const variant_case& c : variant_cases) {
        SCOPED_TRACE(c.what);
        b_.clear();
        while (j_.size() > 3) j_.erase(j_.last());
        clear_ref_counters();
        clear_undo_tables();
        created.clear();
        for (std::uint16_t r : c.marked) mark_object(r);
        const std::vector<document_record> before = all_document_records();

        connect_marked_objects(c.variant, static_cast<int>(c.marked.size()));
        EXPECT_EQ(links(junction()), c.links);
        EXPECT_EQ(step_names(), c.steps);
        EXPECT_TRUE(marked_obj_.empty() && marked_link_.empty()) << "nothing marked afterwards";
        EXPECT_TRUE(boxes.empty());
        const std::vector<document_record> after = all_document_records();

        for (std::size_t k = 0; k < c.steps.size(); ++k) edit_command(edit_code::undo);
        EXPECT_TRUE(same_records(all_document_records(), before));
        for (std::size_t k = 0; k < c.steps.size(); ++k) edit_command(edit_code::redo);
        EXPECT_TRUE(same_records(all_document_records(), after));
    }
}

// The status window's Objects:Links item stayed at "6:0" while Links were made: every
// recorded step has it counted again, as Undo, Paste and Delete do.
TEST_F(connect_test, each_new_link_is_counted_in_the_status_window) {
    const std::pair<std::uint16_t, std::uint16_t> pairs_made[] = {{1, 2}, {2, 3}, {1, 3}, {2, 1}, {3, 2}};
    for (const auto& [from, to] : pairs_made) {
        mark({from, to});
        (void)take_change_marks();
        connect_marked_objects(0, 2);
        EXPECT_TRUE(testing_support::status_marked(status_item::counts)) << from << "-" << to;
    }
}

TEST_F(connect_test, the_junction_sits_between_its_objects_and_its_links_end_at_its_centre) {
    // Tail mode 1, head mode 2, end positions 3 at Ref1 and 4 at Ref2.
    std::vector<int> list = get_link_defaults().list;
    list[8] = 1;
    list[9] = 2;
    list[11] = 3;
    list[12] = 4;
    ASSERT_TRUE(set_link_defaults("", list));
    const object_defaults_row start = object_defaults();
    struct junction_case {
        std::int32_t variant;
        std::int32_t x, y;  // requested place
    };
    // Compound: the middle of A (0, 0) and B (101, -51), truncated toward zero; Join and
    // Split: a third of the sum of the three positions, (401, -21).
    for (const junction_case c : {junction_case{5, 50, -25}, {6, 133, -7}, {7, 133, -7}}) {
        SCOPED_TRACE(c.variant);
        b_.clear();
        created.clear();
        if (c.variant == 5) mark({1, 2});
        else mark({1, 2, 3});
        connect_marked_objects(c.variant, static_cast<int>(marked_obj_.size()));
        ASSERT_EQ(created.size(), 1u);
        EXPECT_EQ(created[0].x, c.x);
        EXPECT_EQ(created[0].y, c.y);
        EXPECT_EQ(created[0].defaults, (object_defaults_row{start.id_prefix, 12, 0, 1})) << "small, plain, no action";
        EXPECT_EQ(object_defaults(), start) << "the defaults are back";
        EXPECT_TRUE(obj_defaults_.empty());
        const std::uint16_t x = junction();
        ASSERT_EQ(b_.size(), c.variant == 5 ? 2u : 3u);
        for (const link_row& l : b_) {
            SCOPED_TRACE(std::to_string(l.ref1) + " -> " + std::to_string(l.ref2));
            if (l.ref2 == x) {
                EXPECT_EQ(l.end_pos, 1u * 256 + 3) << "into the junction: at its centre";
                EXPECT_EQ(l.bits & 0xF, 0u) << "no head at the junction";
                EXPECT_EQ(l.bits & 0x30, 0x10u) << "the tail as set";
            } else {
                EXPECT_EQ(l.ref1, x);
                EXPECT_EQ(l.end_pos, 4u * 256 + 1) << "out of the junction: from its centre";
                EXPECT_EQ(l.bits & 0x30, 0u) << "no tail at the junction";
                EXPECT_EQ(l.bits & 0xF, 2u) << "the head as set";
            }
        }
        EXPECT_EQ(get_link_defaults().list, list) << "the link defaults are back";
    }
}

TEST_F(connect_test, loop_draws_both_links_curved_and_leaves_the_link_form) {
    const std::vector<int> defaults = get_link_defaults().list;
    mark({1, 2});
    connect_marked_objects(4, 2);
    ASSERT_EQ(b_.size(), 2u);
    for (const link_row& l : b_) EXPECT_EQ(l.shape_style / 256, 5u);
    EXPECT_EQ(get_link_defaults().list, defaults);
}

TEST_F(connect_test, an_existing_link_is_neither_made_again_nor_taken_by_undo) {
    regi_set_int("File", 3, 1);
    b_.push_back(link_between(3, 1));
    mark({3, 1, 2});
    connect_marked_objects(1, 3);
    EXPECT_EQ(links(0), (pairs{{3, 1}, {3, 2}}));
    EXPECT_EQ(gui::box_log().size(), 1u) << "A Link already exists";
    edit_command(edit_code::undo);
    EXPECT_EQ(links(0), (pairs{{3, 1}})) << "the Link that was there stays";

    // Nothing made: no step at all, so Redo is kept.
    b_.clear();
    b_.push_back(link_between(1, 2));
    mark({1, 2});
    connect_marked_objects(0, 2);
    EXPECT_EQ(step_names(), (std::vector<std::string>{}));
    EXPECT_EQ(redoq_.size(), 1u);
}

TEST_F(connect_test, a_locked_level_leaves_its_pairs_unlinked) {
    regi_set_int("File", 3, 1);
    j_.push_back(object_at(4, 2, 500, 0));
    lock_level(2);
    mark({1, 4, 2});
    connect_marked_objects(3, 3);  // Chain: 1 -> 4 refused, 4 -> 2 refused
    EXPECT_TRUE(b_.empty());
    EXPECT_TRUE(undoq_.empty());
    mark({1, 4, 2});
    connect_marked_objects(1, 3);  // Multi: 1 -> 4 refused, 1 -> 2 made
    EXPECT_EQ(links(0), (pairs{{1, 2}}));

    // The junction's level locked: no Object, no Link, no step, defaults as they were.
    set_object_defaults({"Idea", 3, 20, 5});
    lock_level(1);
    clear_undo_tables();
    mark({1, 2});
    connect_marked_objects(5, 2);
    EXPECT_EQ(j_.size(), 4u);
    EXPECT_EQ(b_.size(), 1u);
    EXPECT_TRUE(undoq_.empty());
    EXPECT_EQ(object_defaults(), (object_defaults_row{"Idea", 3, 20, 5}));
    EXPECT_EQ(boxes.back(), "Locked Level: Attempting to change entities in a locked Level");
}

TEST_F(connect_test, a_variant_for_two_objects_refuses_three_and_keeps_them_marked) {
    for (std::int32_t variant : {0, 4, 5}) {
        SCOPED_TRACE(variant);
        boxes.clear();
        mark({1, 2, 3});
        connect_marked_objects(variant, 3);
        EXPECT_EQ(boxes, (std::vector<std::string>{"Creating Link: Mark exactly two Objects to link"}));
        EXPECT_TRUE(b_.empty());
        EXPECT_EQ(j_.size(), 3u);
        EXPECT_TRUE(undoq_.empty());
        EXPECT_EQ(marked_obj_.size(), 3u);
    }
    boxes.clear();
    marked_obj_.clear();
    mark({2});
    connect_marked_objects(1, 1);
    EXPECT_EQ(boxes, (std::vector<std::string>{"Creating Link: Mark two or more Objects to link"}));
}

}  // namespace
}  // namespace mdr
