// Objects, Links and Shapes are read by key, rewritten at their table's end or front,
// carry their attachments along, and are left alone on a locked level or file.
#include "document/entities.h"
#include "document/level_masks.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "document/para_codes.h"
#include "document/params.h"
#include "document/points.h"
#include "document/records.h"
#include "platform/tables/key_index.h"
#include "platform/tables/text_rows.h"
#include "shell/state/change_marks.h"
#include "support/document_fixture.h"
#include "support/rows.h"

namespace mdr {
namespace {

using testing_support::link_between;
using testing_support::shape_on;

using Entities = testing_support::document_fixture;

TEST_F(Entities, GettersAnswerByRefAndRefZeroIsTheEmptyObject) {
    j_.push_back(object(3, "Three", 2));
    EXPECT_EQ(get_object_id(3), "Three");
    EXPECT_EQ(get_object_level(3), 2);
    EXPECT_EQ(get_object(4), std::nullopt);
    // Ref 0 succeeds although j_ holds no such row, while the unused Ref 4 gives nullopt. A caller
    // that needs a real row has to test the Ref for 0 as well as the optional.
    std::optional<object_row> empty = get_object(0);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->style, 1u);
    EXPECT_EQ(empty->id, "");
    // Two rows may carry the same ID. The lookup then returns the earlier one in the table, and it
    // compares letter case exactly.
    j_.push_back(object(5, "Three"));
    EXPECT_EQ(find_object_by_id("Three")->ref, 3);  // the first in table order
    EXPECT_EQ(find_object_by_id("three"), nullptr);
}

// The ID index answers as a walk of j_ would, whatever changed the table: an insert in
// front or at the end, a replacement, a rename in place, a removal, a clear, a load.
TEST_F(Entities, TheIdIndexFollowsEveryChangeOfTheTable) {
    // The plain walk is the yardstick: it lists the Refs in table order, so the index has to
    // reproduce the order as well as the set.
    const auto scan = [](const std::string& id) {
        std::vector<std::uint16_t> refs;
        for (const object_row& o : j_)
            if (o.id == id) refs.push_back(o.ref);
        return refs;
    };
    // Near misses that sloppy matching would merge: other case, the empty ID, a lone space and a
    // trailing space. No row ever gets " ", so that one checks the answer for an absent ID at each
    // step.
    const std::vector<std::string> ids = {"A", "B", "a", "", " ", "A "};
    const auto agree = [&](const char* after) {
        for (const std::string& id : ids) {
            EXPECT_EQ(objects_with_id(id), scan(id)) << after << " '" << id << "'";
            // A missing row is turned into 0 for the comparison. This works because every row
            // stored here has a Ref above 0.
            const object_row* first = find_object_by_id(id);
            EXPECT_EQ(first ? first->ref : 0, scan(id).empty() ? 0 : scan(id).front()) << after << " '" << id << "'";
        }
    };
    j_.push_back(object(1, "A"));
    j_.push_back(object(2, "B"));
    // Ref 3 goes in front of Ref 1, so "A" must answer 3, 1. An index that kept the order of
    // insertion would answer 1, 3.
    j_.push_front(object(3, "A"));
    j_.push_back(object(4, ""));
    j_.push_back(object(5, "A "));
    agree("inserts");
    set_object(object(3, "A"));  // replaced: now after 1
    set_object(object(0, "a"));
    agree("set_object");
    // The rename moves no row, so "B" now belongs to Refs 1 and 2 in that order, although 2 had
    // the ID first.
    j_.update(j_.find_first(by_key, 1), [](object_row& o) { o.id = "B"; });
    agree("rename in place");
    // Ref 2 shared "B" with Ref 1, so the removal may take only one of the two entries under that
    // ID.
    j_.erase(j_.find_first(by_key, 2));
    agree("erase");
    clear_document_tables();
    agree("clear");
    // Ref 4 had the empty ID until the clear, so a leftover index entry would show up here.
    EXPECT_EQ(find_object_by_id(""), nullptr);
}

// Many more IDs than index keys: Objects whose IDs share a key are still told apart by
// their ID, before and after one of them is renamed, in a table read from a file.
TEST_F(Entities, IdsThatShareAKeyAreToldApart) {
    // 40000 stays below 65535, so the 16-bit counter can step past it to 40001 and end the loops
    // instead of wrapping round.
    constexpr std::uint16_t count = 40000;
    const auto id_of = [](std::uint16_t r) { return "Object " + std::to_string(r); };
    std::string text;
    for (std::uint16_t r = 1; r <= count; ++r)
        text += "j_(" + std::to_string(r) + ",\"" + id_of(r) + "\",0,0,0,0,0,160,15,8193,0,0,\"\")\r\n";
    read_table_text(text, document_table_set());
    ASSERT_EQ(j_.size(), count);
    std::map<std::uint64_t, std::uint16_t> first_with_key;
    std::uint16_t sharer = 0, shared = 0;
    for (std::uint16_t r = 1; r <= count; ++r) {
        const std::string id = id_of(r);
        ASSERT_NE(find_object_by_id(id), nullptr) << id;
        EXPECT_EQ(find_object_by_id(id)->ref, r);
        EXPECT_EQ(objects_with_id(id), std::vector<std::uint16_t>{r});
        // emplace leaves an existing entry as it is, so on a repeated key it->second is still the
        // first Ref that had the key. Only the first such pair is kept, with shared the lower Ref
        // and sharer the higher.
        auto [it, fresh] = first_with_key.emplace(key_index::text_key(id), r);
        if (!fresh && sharer == 0) std::tie(shared, sharer) = std::pair{it->second, r};
    }
    // Without a pair that shares a key the checks below would prove nothing about collisions, so
    // the test stops here.
    ASSERT_NE(sharer, 0) << "no two IDs share a key";
    // The old and new IDs of this row have the same key, so a change of key cannot reveal the
    // rename; the IDs themselves must be compared. The changed row goes to the table's end, which
    // puts sharer before shared.
    set_object(object(shared, id_of(sharer)));
    EXPECT_EQ(objects_with_id(id_of(sharer)), (std::vector<std::uint16_t>{sharer, shared}));
    // Rows still exist under this key, but none has this ID, so the lookup must not settle for a
    // row whose key alone matches.
    EXPECT_EQ(find_object_by_id(id_of(shared)), nullptr);
}

TEST_F(Entities, SetObjectCreatesReplacesOrLeavesAlone) {
    j_.push_back(object(1, "a"));
    j_.push_back(object(2, "b"));
    // The cached text stands for the row's old contents, so it has to disappear once Object 1
    // changes.
    drop_text_.push_back({1, "cached"});

    // Ref 0: a new Ref, at the end.
    EXPECT_EQ(set_object(object(0, "new")), 3);
    EXPECT_EQ(refs_of(j_), (std::vector<std::uint16_t>{1, 2, 3}));
    EXPECT_EQ(modified, 1);

    // Identical fields: nothing happens.
    modified = 0;
    EXPECT_EQ(set_object(object(1, "a")), 1);
    EXPECT_EQ(refs_of(j_), (std::vector<std::uint16_t>{1, 2, 3}));
    EXPECT_EQ(modified, 0);

    // A change moves the row to the end and forgets its cached plain text.
    EXPECT_EQ(set_object(object(1, "A")), 1);
    EXPECT_EQ(refs_of(j_), (std::vector<std::uint16_t>{2, 3, 1}));
    EXPECT_EQ(j_.find(by_key, 1)->id, "A");
    EXPECT_EQ(drop_text_.find(by_key, 1), nullptr);
    EXPECT_EQ(modified, 1);

    // Unknown Ref: fails, after marking the document changed.
    modified = 0;
    EXPECT_EQ(set_object(object(9, "x")), std::nullopt);
    EXPECT_EQ(modified, 1);
    // The failed call must not create Ref 9. New rows come only from Ref 0, which takes the next
    // number, as 3 above after 1 and 2.
    EXPECT_EQ(j_.size(), 3u);
}

TEST_F(Entities, SetObjectKeepsTheLevelRangeInStep) {
    set_object(object(0, "a", 1));
    // This row goes straight into the table, past set_object, so the range has to be updated by
    // hand before it is read.
    j_.push_back(object(2, "b", 4));
    update_level_range();
    EXPECT_EQ(get_para(para::lowest_level), 1);
    EXPECT_EQ(get_para(para::highest_level), 4);
    set_object(object(2, "b", 7));  // widens the range
    EXPECT_EQ(get_para(para::highest_level), 7);
    // Object 2 was alone on level 7. With levels -3 and 1 left, the top falls back to 1; merely
    // widening the stored range would leave it at 7.
    set_object(object(2, "b", -3));  // leaves the top level: the range shrinks
    EXPECT_EQ(get_para(para::lowest_level), -3);
    EXPECT_EQ(get_para(para::highest_level), 1);
}

TEST_F(Entities, LevelRangeAlwaysHoldsLevelOne) {
    // The stale range 4 to 9 must be computed afresh from the rows, not extended.
    set_para(para::lowest_level, 4);
    set_para(para::highest_level, 9);
    const level_range empty = update_level_range();  // nothing on any level
    EXPECT_EQ(empty.low, 1);
    EXPECT_EQ(empty.high, 1);
    EXPECT_EQ(get_para(para::highest_level), 1);
    j_.push_back(object(1, "a", 3));
    // Shapes count as well as Objects: an Object on level 3 and a Shape on level 6 give 1 to 6,
    // the low end being held at 1.
    s_.push_back({2, 1, 6});
    const level_range above = update_level_range();
    EXPECT_EQ(above.low, 1);
    EXPECT_EQ(above.high, 6);
    EXPECT_EQ(get_para(para::lowest_level), 1);
    EXPECT_EQ(get_para(para::highest_level), 6);
}

TEST_F(Entities, LockedLevelOrFileChangesNothingAndTellsTheUser) {
    j_.push_back(object(1, "a", 2));
    // Bit n stands for level n, so 1 << 2 locks level 2 alone. The masks are loaded after the
    // parameter is set so that they reflect it.
    set_para(para::locked_levels, 1 << 2);  // level 2 locked
    load_level_masks();
    // A refused change returns the Ref it was given, just as a successful one does, so the result
    // alone does not tell the caller that the row stayed as it was.
    EXPECT_EQ(set_object(object(1, "changed", 2)), 1);
    EXPECT_EQ(j_.find(by_key, 1)->id, "a");
    EXPECT_EQ(boxes, std::vector<std::string>{"Locked Level: Attempting to change entities in a locked Level"});

    boxes.clear();
    file_locked = true;
    // A refused creation likewise hands back the given Ref, here 0, and not the nullopt that an
    // unknown Ref gives.
    EXPECT_EQ(set_object(object(0, "new", 5)), 0);
    EXPECT_EQ(j_.size(), 1u);
    EXPECT_EQ(boxes, std::vector<std::string>{"Locked: File is Locked"});
    EXPECT_TRUE(show_locked_message(0));
    EXPECT_FALSE(show_locked_message(2));
}

TEST_F(Entities, ReplaceLinkCarriesACurvesAttachmentAndDropsOthers) {
    for (std::uint16_t r : {2, 5, 6}) j_.push_back(object(r));
    // The link's form sits in the high byte of its style, so 14 * 256 makes this one a Bezier
    // link; the next link has no such style.
    b_.push_back(link_between(2, 5).with_style(14 * 256).with_label("bezier"));
    b_.push_back(link_between(5, 6).with_label("straight"));
    bin_.push_back({link_key(2, 5), attach::link_curve, "", 0, 0, {1, 2}});
    bin_.push_back({link_key(5, 6), attach::link_curve, "", 0, 0, {3}});
    bin_.push_back({link_key(5, 6), 7, "", 0, 0, {4}});

    // The curve's row is keyed by both ends, so it has to move from link_key(2, 5) to link_key(2,
    // 6) with its bytes unchanged, or the curve would be lost.
    replace_link(2, 5, link_between(2, 6).with_style(14 * 256).with_label("bezier"));
    EXPECT_EQ(find_link(2, 5), nullptr);
    EXPECT_EQ(find_link(2, 6)->label, "bezier");
    EXPECT_EQ(bin_.find(by_key, attachment_key(link_key(2, 6), attach::link_curve))->data, (binary{1, 2}));
    EXPECT_EQ(bin_.find(by_owner, link_key(2, 5)), nullptr);

    // This link is no curve, so both its rows, the curve row and the one of kind 7, go away and
    // neither turns up under the reversed key.
    replace_link(5, 6, link_between(6, 5).with_label("reversed"));
    EXPECT_EQ(bin_.find(by_owner, link_key(5, 6)), nullptr);
    EXPECT_EQ(bin_.find(by_owner, link_key(6, 5)), nullptr);
    // The replacement is written at the end of b_, whatever place the old link had.
    EXPECT_EQ(b_[b_.last()].label, "reversed");
    EXPECT_EQ(modified, 1);
}

TEST_F(Entities, ReplaceLinkTestsTheLockOnlyWhenBothEndsShareALevel) {
    j_.push_back(object(1, "a", 3));
    j_.push_back(object(2, "b", 3));
    // With this Object on level 4, Link 1-3 spans two levels. It can be changed even though its
    // other end lies on the locked level 3.
    j_.push_back(object(3, "c", 4));
    b_.push_back(link_between(1, 2).with_label("same level"));
    b_.push_back(link_between(1, 3).with_label("two levels"));
    set_para(para::locked_levels, 1 << 3);
    load_level_masks();
    replace_link(1, 2, link_between(1, 2).with_label("changed"));
    EXPECT_EQ(find_link(1, 2)->label, "same level");
    replace_link(1, 3, link_between(1, 3).with_label("changed"));
    EXPECT_EQ(find_link(1, 3)->label, "changed");
}

TEST_F(Entities, SetShapeAddsAtTheFrontAndReplacesADuplicate) {
    s_.push_back(shape_on(2, 26, 0, {0, 10, 10, 0}));
    s_.push_back(shape_on(3, 5, 0));
    bin_.push_back({2, attach::polygon, "", 1, 0, {0, 0, 0, 0, 0, 0, 0, 0}});
    // Shape 2 and Object 2 both use key 2 in bin_, so removing the Shape must pick its attachments
    // by kind and not by key alone.
    bin_.push_back({2, attach::cluster, "", 0, 0, {1, 0}});  // an Object 2's record stays
    // Ref 0 asks for a new Shape, which gets 4, one above the highest Ref. Shape 2 with equal
    // fields is then dropped, so the table does not grow.
    EXPECT_EQ(set_shape(shape_on(0, 26, 0, {0, 10, 10, 0})), 4);  // same fields as Shape 2
    EXPECT_EQ(refs_of(s_), (std::vector<std::uint16_t>{4, 3}));
    EXPECT_EQ(bin_.find(by_key, attachment_key(2, attach::polygon)), nullptr);  // no orphan left
    EXPECT_NE(bin_.find(by_key, attachment_key(2, attach::cluster)), nullptr);
    EXPECT_EQ(set_shape(shape_on(3, 6, 0)), 3);
    // Shape 3 comes to the front when it is replaced, whereas a changed Object goes to the end of
    // its table.
    EXPECT_EQ(refs_of(s_), (std::vector<std::uint16_t>{3, 4}));
    EXPECT_EQ(set_shape(shape_on(9, 6, 0)), std::nullopt);
}

TEST_F(Entities, ShapeBoundsComeFromItsCorners) {
    s_.push_back(shape_on(2, 27, 0));
    s_.push_back(shape_on(3, 1, 0));
    // Corners (X 0, Y 0) and (X 100, Y 50), each stored Y first.
    bin_.push_back({2, attach::polygon, "", 2, 0, {0, 0, 0, 0, 0, 0, 0, 0, 50, 0, 0, 0, 100, 0, 0, 0}});
    // The box around the corners is widened by 20 on each side: left 0 - 20, top 50 + 20, right
    // 100 + 20, bottom 0 - 20. Top is the larger Y.
    update_shape_bounds(2);
    // Shape 2 was stored first and is now last, so updating the bounds also moves the row.
    const shape_row& s = s_[s_.last()];
    EXPECT_EQ(s.ref, 2);
    EXPECT_EQ((rect{s.left, s.top, s.right, s.bottom}), (rect{-20, 70, 120, -20}));
    // A count larger than the data holds reads only what is there.
    EXPECT_EQ(get_polygon_bounds({0, 0, 0, 0, 0, 0, 0, 0}, 1000), (rect{-20, 20, 20, -20}));
    // No corner at all leaves an inverted box, left above right and bottom above top. The figures
    // are those of limits at 65000 and -65000 shifted by the same margin of 20.
    EXPECT_EQ(get_polygon_bounds({}, 0), (rect{64980, -64980, -64980, 64980}));
}

TEST_F(Entities, MarkedObjectsAndALinkEndingAtEachComeToTheFront) {
    for (std::uint16_t r : {1, 2, 3}) j_.push_back(object(r));
    b_.push_back(link_between(3, 1).with_label("to 1"));
    b_.push_back(link_between(1, 2).with_label("to 2, first"));
    b_.push_back(link_between(3, 2).with_label("to 2, second"));
    b_.push_back(link_between(2, 3).with_label("to 3"));
    // The order of marking counts: 2 is moved first and 1 after it, so 1 ends up last. The front
    // is therefore the end of the table.
    marked_obj_.push_back({2});
    marked_obj_.push_back({1});
    bring_marked_objects_to_front();
    EXPECT_EQ(refs_of(j_), (std::vector<std::uint16_t>{3, 2, 1}));
    std::vector<std::string> labels;
    for (const link_row& l : b_) labels.push_back(l.label);
    // For each marked Object only the first link ending at it moves. "to 2, first" goes to the
    // end, then "to 1" goes behind it, and "to 2, second" keeps its place.
    EXPECT_EQ(labels, (std::vector<std::string>{"to 2, second", "to 3", "to 2, first", "to 1"}));
}

TEST_F(Entities, ClearMarksEmptiesTheSelectionAndItsDrawingAids) {
    marked_obj_.push_back({1});
    marked_link_.push_back({1, 2});
    marked_para_.push_back({21});
    s_.push_back(shape_on(5, 0, 0));   // the mark region
    s_.push_back(shape_on(6, 25, 0));  // a second region
    s_.push_back(shape_on(0, 7, 0));   // a temporary line
    // An ordinary Shape with its own Ref, on the same level as the drawing aids, has to survive
    // the clearing.
    s_.push_back(shape_on(7, 3, 0));
    clear_marks();
    // What was marked is repainted where it was, though the marks are gone.
    EXPECT_EQ(pending_change_marks().drawn_objects, std::vector<std::uint16_t>{1});
    // Links are noted by their two ends. These must be collected before the mark tables are
    // emptied, as nothing else records what was marked.
    EXPECT_EQ(pending_change_marks().links, (std::vector<std::pair<std::uint16_t, std::uint16_t>>{{1, 2}}));
    EXPECT_TRUE(marked_obj_.empty() && marked_link_.empty() && marked_para_.empty());
    EXPECT_EQ(refs_of(s_), std::vector<std::uint16_t>{7});
}

TEST_F(Entities, BlinkMarksToggle) {
    toggle_blink_mark(7);
    toggle_blink_mark(8);
    // A new mark goes to the front, so 8 stands before 7.
    EXPECT_EQ(refs_of(toggle_blink_), (std::vector<std::uint16_t>{8, 7}));
    toggle_blink_mark(7);
    EXPECT_EQ(refs_of(toggle_blink_), std::vector<std::uint16_t>{8});
    // This value is a command and not a Ref: it empties the table instead of adding or removing
    // one mark.
    toggle_blink_mark(all_blink_marks);
    EXPECT_TRUE(toggle_blink_.empty());
}

}  // namespace
}  // namespace mdr
