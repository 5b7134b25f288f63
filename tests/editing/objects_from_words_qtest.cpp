// Lines of text (given last line first) become child Objects of a parent: short lines are
// headings, long and empty lines go into the contents of the heading above them, each child
// is linked from the parent and is its own undo step, and the parent's cluster record is the
// same afterwards. Without a parent, loose Objects near the mouse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/derived.h"
#include "document/entity_codes.h"
#include "document/hooks.h"
#include "document/level_masks.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/points.h"
#include "editing/create/create_object.h"
#include "editing/create/objects_from_words.h"
#include "editing/undo/undo.h"
#include "entities/entities_subsystem.h"
#include "entities/object_services.h"
#include "shell/hooks.h"
#include "shell/seams.h"
#include "shell/settings/settings.h"
#include "support/plain_view_fixture.h"
#include "support/private_settings_folder.h"
#include "viewport/drawn_rects.h"

namespace mdr {
namespace {

constexpr std::uint16_t parent = 1;

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}
std::string chars(int n, char c = 'x') { return std::string(static_cast<std::size_t>(n), c); }

struct child {
    std::string id;
    std::string contents;
    bool operator==(const child&) const = default;
};
void PrintTo(const child& c, std::ostream* os) { *os << "{" << c.id << " | " << c.contents << "}"; }

class ObjectsFromWords : public plain_view_fixture {
protected:
    testing_support::private_settings_folder settings{"objects-from-words", {.settings = "settings"}};
    std::vector<cluster_record> layouts;  // the parent's record while each layout ran

    void SetUp() override {
        plain_view_fixture::SetUp();
        clear_undo_tables();
        load_level_masks();
        register_create_object();
        register_objects_from_words();
        register_entities();  // the Object defaults take the preferred window's action
        seams::user_output.error_box = [](const std::string&, const std::string&) {};
        hooks::document.view_device_to_document = [](view_point) { return std::optional<view_point>({500, 400}); };
        hooks::shell.layout_cluster_tree = [this](std::uint16_t root, int code, std::uint16_t) {
            EXPECT_EQ(root, parent);
            EXPECT_EQ(get_object_cluster(root).code, code);
            layouts.push_back(get_object_cluster(root));
        };
        set_para(para::snap_objects, 0);
        set_object_defaults({"Rovo", 0, 20, 0x2001});
        // The parent is drawn at (100, 600, 300, 500): children go right of 300, down from 500.
        j_.push_back(testing_support::object_at(parent, 1, 200, 550).with_id("Parent"));
        add_object_rect({view, parent, 1, {100, 600, 300, 500}, 0, 0, {}, 1});
        update_level_range();
    }
    void TearDown() override {
        clear_undo_tables();
        obj_defaults_.clear();
        plain_view_fixture::TearDown();
        load_level_masks();
    }
    // The children in the order they were made.
    std::vector<child> children() const {
        std::vector<child> out;
        for (const object_row& o : j_)
            if (o.ref != parent) out.push_back({o.id, o.contents});
        return out;
    }
};

TEST_F(ObjectsFromWords, ThreeShortLinesBecomeLinkedChildrenFirstLineHighest) {
    ASSERT_TRUE(create_objects_from_lines(parent, {"third", "second", "first"}));
    ASSERT_EQ(children(), (std::vector<child>{{"third", ""}, {"second", ""}, {"first", ""}}));
    const object_row* first = find_object_by_id("first");
    const object_row* second = find_object_by_id("second");
    const object_row* third = find_object_by_id("third");
    EXPECT_EQ((std::vector<int>{first->x, first->y, second->x, second->y, third->x, third->y}),
              (std::vector<int>{550, 500, 550, 400, 550, 300}));
    for (const object_row* o : {first, second, third}) EXPECT_TRUE(b_.find(by_key, link_key(parent, o->ref))) << o->id;
    // Laid out once as "Branch - Right" with spacings 300 and 100; no record afterwards.
    ASSERT_EQ(layouts.size(), 1u);
    EXPECT_EQ((std::vector<int>{layouts[0].code, layouts[0].a, layouts[0].b}), (std::vector<int>{3, 300, 100}));
    EXPECT_EQ(get_object_cluster(parent).code, 0);
    EXPECT_EQ(bin_.size(), 0u);
    // One step per child: Undo takes out the last child with its Link, the others stay.
    EXPECT_EQ(undoq_.size(), 3u);
    edit_command(edit_code::undo);
    EXPECT_EQ(children(), (std::vector<child>{{"third", ""}, {"second", ""}}));
    EXPECT_EQ(b_.size(), 2u);
}

// Lines are listed last line first, as the callers pass them.
TEST_F(ObjectsFromWords, HeadingsTakeInTheLongAndEmptyLinesBelowThem) {
    const std::string e40 = repeat("\xC3\xA9", 40);  // "é" 40 times: 80 bytes, 40 characters
    const struct {
        const char* what;
        std::vector<std::string> lines;
        std::vector<child> made;
    } cases[] = {
        {"45 characters: 30 for the ID, the rest contents", {chars(30, 'a') + chars(15, 'b')},
         {{chars(30, 'a'), chars(15, 'b')}}},
        {"a long line goes in front of the next short one", {chars(70), chars(10, 'h')}, {{chars(10, 'h'), chars(70) + "\n"}}},
        {"a long last line is its own Object", {chars(30, 'a') + chars(40, 'b')}, {{chars(30, 'a'), chars(40, 'b')}}},
        {"an empty first line is skipped", {"", "only"}, {{"only", ""}}},
        {"64 characters is a body line", {chars(64), "h"}, {{"h", chars(64) + "\n"}}},
        {"63 characters is a heading", {chars(63), "h"}, {{chars(30), chars(33)}, {"h", ""}}},
        {"heading, empty line, body", {chars(70), "", "head"}, {{"head", "\n" + chars(70) + "\n"}}},
        {"empty lines after the last body line change nothing", {"", "", chars(70), "head"},
         {{"head", chars(70) + "\n"}}},
        {"two body lines, latest first in the list", {chars(70, 'b'), chars(70, 'a'), "head"},
         {{"head", chars(70, 'a') + "\n" + chars(70, 'b') + "\n"}}},
        {"a headless block becomes an Object with an empty ID", {chars(70, 'b'), chars(70, 'a'), ""},
         {{"", chars(70, 'a') + "\n" + chars(70, 'b') + "\n"}}},
        {"characters, not bytes: 40 two-byte characters", {e40}, {{repeat("\xC3\xA9", 30), repeat("\xC3\xA9", 10)}}},
        {"63 two-byte characters are still a heading", {repeat("\xC3\xA9", 63), "h"},
         {{repeat("\xC3\xA9", 30), repeat("\xC3\xA9", 33)}, {"h", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(create_objects_from_lines(parent, c.lines));
        EXPECT_EQ(children(), c.made);
        for (const object_row& o : std::vector<object_row>(j_.begin(), j_.end()))
            if (o.ref != parent) {
                EXPECT_TRUE(b_.find(by_key, link_key(parent, o.ref)));
                j_.erase_key(by_key, o.ref);
            }
        b_.clear();
    }
}

TEST_F(ObjectsFromWords, TheParentIsLaidOutByItsCodeAndKeepsItsRecord) {
    const struct {
        std::uint16_t code;
        std::int32_t a, b;
        int laid_out_as;
    } cases[] = {{0, 0, 0, 3}, {8, 40, 50, 3}, {9, 0, 0, 3}, {11, 70, 80, 11}, {15, 10, 20, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        layouts.clear();
        set_object_cluster(parent, {c.code, c.a, c.b});
        ASSERT_TRUE(create_objects_from_lines(parent, {"x"}));
        ASSERT_EQ(layouts.size(), 1u);
        EXPECT_EQ((std::vector<int>{layouts[0].code, layouts[0].a, layouts[0].b}),
                  (std::vector<int>{c.laid_out_as, 300, 100}));
        const cluster_record after = get_object_cluster(parent);
        EXPECT_EQ((std::vector<int>{after.code, after.a, after.b}), (std::vector<int>{c.code, c.a, c.b}));
        EXPECT_EQ(line_tree_cluster_code(c.code), c.laid_out_as);
    }
    // An empty list lays out the existing children only.
    layouts.clear();
    set_object_cluster(parent, {cluster_code::non_cluster, 0, 0});
    ASSERT_TRUE(create_objects_from_lines(parent, {}));
    EXPECT_EQ(layouts.size(), 1u);
    EXPECT_TRUE(bin_.empty());
}

TEST_F(ObjectsFromWords, WithoutAParentLooseObjectsNearTheMouse) {
    ASSERT_TRUE(create_objects_from_lines(0, {chars(80, 'w')}));
    ASSERT_EQ(children(), (std::vector<child>{{chars(80, 'w'), ""}}));
    const object_row& one = j_[j_.last()];
    EXPECT_EQ((std::vector<int>{one.x, one.y}), (std::vector<int>{515, 150}));
    ASSERT_TRUE(create_objects_from_lines(0, {""}));
    EXPECT_EQ(j_.size(), 2u);
    // Several lines: each non-empty one an Object of its own, moved on to a free place.
    ASSERT_TRUE(create_objects_from_lines(0, {"b", "", "a"}));
    EXPECT_EQ(j_.size(), 4u);
    EXPECT_TRUE(find_object_by_id("a") && find_object_by_id("b"));
    EXPECT_TRUE(b_.empty());
    EXPECT_TRUE(layouts.empty());
    EXPECT_TRUE(bin_.empty());
}

TEST_F(ObjectsFromWords, TheDefaultsTakeTheActionOfThePreferredTextWindow) {
    const struct {
        int window_type;
        int action;
    } cases[] = {{1, 42}, {0, 0}, {2, 0}, {1, 42}, {7, 42}};
    for (const auto& c : cases) {
        regi_set_int("Text", 1, c.window_type);
        ASSERT_TRUE(create_objects_from_lines(parent, {"x" + std::to_string(c.window_type)}));
        EXPECT_EQ(object_defaults(), (object_defaults_row{"Rovo", c.action, 20, 0x2001})) << c.window_type;
        EXPECT_EQ(j_[j_.last()].action, c.action) << c.window_type;
    }
}

TEST_F(ObjectsFromWords, ALockedLevelStopsBeforeAnyObjectAndAnyLayout) {
    set_para(para::locked_levels, 1 << 1);
    load_level_masks();
    EXPECT_FALSE(create_objects_from_lines(parent, {"b", "a"}));
    EXPECT_EQ(j_.size(), 1u);
    EXPECT_TRUE(layouts.empty());
    EXPECT_TRUE(bin_.empty());
    // A parent that is gone gives nothing to hang children on.
    set_para(para::locked_levels, 0);
    load_level_masks();
    EXPECT_FALSE(create_objects_from_lines(77, {"a"}));
    EXPECT_EQ(j_.size(), 1u);
}

TEST(Utf8Counting, NoCountEndsInsideASequence) {
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x99\x82z";  // a é € 🙂 z
    EXPECT_EQ(utf8_char_count(text), 5u);
    const std::size_t prefixes[] = {0, 1, 3, 6, 10, 11, 11};
    for (std::size_t n = 0; n < 7; ++n) EXPECT_EQ(utf8_prefix_bytes(text, n), prefixes[n]) << n;
    // A stray continuation byte rides with the character before it.
    EXPECT_EQ(utf8_char_count("a\x80" "b"), 2u);
    EXPECT_EQ(utf8_prefix_bytes("a\x80" "b", 1), 2u);
}

}  // namespace
}  // namespace mdr
