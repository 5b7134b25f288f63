// Record utilities: undo retraction, paste renumbering and placement, cluster marks, the
// sequencer's numbering and ordering, link reversal of curve records, and export texts.
#include "document/record_utils.h"

#include <gtest/gtest.h>

#include "shell/hooks.h"
#include "shell/seams.h"

#include <string>
#include <tuple>
#include <vector>

#include "document/records.h"
#include "document/sequence_table.h"
#include "shell/util/strings.h"
#include "support/rows.h"

namespace mdr {
namespace {

using testing_support::shape_on;

// Runs the record helpers against the program's global tables: a test fills the tables it needs,
// calls a helper, then reads the rows back, often in table order because order is part of the
// result. Since the tables outlive a test, the fixture empties them before and after it. The small
// builders below make object rows, sort keys, curve data and order snapshots, so that expected
// values can be written as plain lists. Export texts need no rows; the clipboard test replaces two
// global callbacks instead.
class RecordUtils : public testing::Test {
protected:
    void SetUp() override { clear_all(); }
    // The clipboard test installs callbacks that capture a local vector by reference. Putting
    // do-nothing ones in their place keeps a later test from calling into a vector that is gone.
    void TearDown() override {
        clear_all();
        hooks::shell.copy_object_rich_text = [](std::uint16_t) {};
        seams::user_output.put_clipboard_text = [](const std::string&) {};
    }
    static void clear_all() {
        clear_document_tables();
        // Leftovers here would leak between tests: an old paste mapping would redirect a ref, and
        // an old traversed_ row would give an object a cluster mark.
        obj_seq_.clear();
        transform_obj_ref_.clear();
        transform_shape_ref_.clear();
        traversed_.clear();
    }
};

object_row object(std::uint16_t ref, std::string id = "") {
    object_row o;
    o.ref = ref;
    o.id = std::move(id);
    return o;
}

// A sort key as the sequencer builds it: a 10-wide right-aligned prefix, then the ref.
std::string sort_key(int prefix, std::uint16_t ref) {
    // sort_key(5, 3) is nine spaces followed by "53". The fixed width marks where the ref starts,
    // and the padding makes 9 sort before 10 as text.
    return right_align(10, std::to_string(prefix)) + std::to_string(ref);
}

std::vector<std::uint16_t> object_order() {
    std::vector<std::uint16_t> refs;
    for (const object_row& o : j_) refs.push_back(o.ref);
    return refs;
}

// ---------------------------------------------------------------- Undo and paste

TEST_F(RecordUtils, RetractingAnObjectRemovesEveryRowOfItsRefOnly) {
    j_.push_back(object(4, "old"));
    j_.push_back(object(5));
    j_.push_back(object(4, "changed copy"));
    // Only the ref of the passed record counts: its id matches neither stored row, yet both rows
    // of 4 go.
    retract_document_record(object(4, "something else"));
    EXPECT_EQ(object_order(), (std::vector<std::uint16_t>{5}));
    EXPECT_EQ(j_.find(by_key, 4), nullptr);
}

TEST_F(RecordUtils, RetractingOtherRecordsChangesNothing) {
    j_.push_back(object(4));
    b_.push_back({4, 4});
    s_.push_back({4});
    p_.push_back({4, 1});
    // Each record passed here equals a stored row, so the unchanged sizes show that these kinds
    // are left alone, not merely that nothing matched.
    retract_document_record(link_row{4, 4});
    retract_document_record(shape_row{4});
    retract_document_record(num_param_row{4, 1});
    EXPECT_EQ(j_.size(), 1u);
    EXPECT_EQ(b_.size(), 1u);
    EXPECT_EQ(s_.size(), 1u);
    EXPECT_EQ(p_.size(), 1u);
}

TEST_F(RecordUtils, PastedRefsMapThroughTheFirstMappingOrStay) {
    transform_obj_ref_.push_back({3, 30});
    transform_obj_ref_.push_back({3, 31});  // a later mapping of the same ref is not used
    transform_shape_ref_.push_back({3, 40});
    // Objects and shapes map separately: the same old ref 3 becomes 30 as an object and 40 as a
    // shape. A ref without a mapping comes back unchanged.
    EXPECT_EQ(map_pasted_object_ref(3), 30);
    EXPECT_EQ(map_pasted_object_ref(4), 4);
    EXPECT_EQ(map_pasted_shape_ref(3), 40);
    EXPECT_EQ(map_pasted_shape_ref(30), 30);
}

TEST_F(RecordUtils, FreeShapePositionStepsDownRightPastTakenRectangles) {
    s_.push_back(shape_on(2, 1, 1, {0, 10, 20, 0}));
    s_.push_back(shape_on(3, 9, 1, {40, -30, 60, -40}));  // the kind is not compared
    s_.push_back(shape_on(4, 1, 2, {80, -70, 100, -80}));  // another level does not block
    // Each step here adds 40 to x and takes 40 from y. The start is taken by shape 2 and {40, -30,
    // 60, -40} by shape 3, so the third place is the first one free on level 1.
    EXPECT_EQ(find_free_shape_position(1, {0, 10, 20, 0}), (rect{80, -70, 100, -80}));
    EXPECT_EQ(find_free_shape_position(2, {0, 10, 20, 0}), (rect{0, 10, 20, 0}));
    EXPECT_EQ(find_free_shape_position(1, {1, 10, 20, 0}), (rect{1, 10, 20, 0}));  // not exactly equal
}

TEST_F(RecordUtils, ClusterMarkComesFromTheClusterCodeOrTheGraphWalk) {
    // Objects 7 and 8 both have a cluster record, but the zero one of 8 gives no mark, so the
    // presence of a record is not enough. Object 9 has no record and is marked through traversed_
    // alone.
    bin_.push_back({7, attach::cluster, "", 300, 100, {12, 0}});
    bin_.push_back({8, attach::cluster, "", 0, 0, {0, 0}});
    traversed_.push_back({9});
    EXPECT_TRUE(has_cluster_mark(7));
    EXPECT_FALSE(has_cluster_mark(8));
    EXPECT_TRUE(has_cluster_mark(9));
    EXPECT_FALSE(has_cluster_mark(10));
}

// ---------------------------------------------------------------- Sequencer

TEST_F(RecordUtils, SequenceKeysFollowTableOrder) {
    EXPECT_TRUE(sequence_key().empty());
    obj_seq_.push_back({7, 1, 2, "", ""});
    obj_seq_.push_back({65535, 0, 9, "", ""});
    // A key is ref * 10 + n: 7 * 10 + 2 = 72 and 65535 * 10 + 9 = 655359, which no longer fits 16
    // bits. The position, 1 in the first row, does not enter it.
    EXPECT_EQ(sequence_key(), (std::vector<std::int64_t>{72, 655359}));
}

using seq_values = std::tuple<std::uint16_t, std::int32_t, std::int32_t, std::string, std::string>;

std::vector<seq_values> sequence() {
    std::vector<seq_values> out;
    // Copies whole rows in table order, so one comparison checks both the order and every field.
    for (const sequence_row& e : obj_seq_) out.emplace_back(e.ref, e.position, e.n, e.label, e.text);
    return out;
}

TEST_F(RecordUtils, NumberingLabelsEntriesAndPutsThemInFront) {
    obj_seq_.push_back({3, 0, 0, sort_key(5, 3), "three"});
    obj_seq_.push_back({9, 0, 0, sort_key(6, 9), "nine"});
    obj_seq_.push_back({7, 0, 0, sort_key(8, 7), "seven"});
    // Numbers are given in key order, 7 getting 1 and 3 getting 2, and each numbered entry goes to
    // the front, so the last one numbered ends up first. The number replaces the sort key as
    // label; the unlisted 9 keeps its own.
    ASSERT_TRUE(number_sequence_entries({sort_key(8, 7), sort_key(5, 3)}, 1));
    EXPECT_EQ(sequence(), (std::vector<seq_values>{
                              {3, 2, 0, " 2 ", "three"}, {7, 1, 0, " 1 ", "seven"}, {9, 0, 0, sort_key(6, 9), "nine"}}));
}

TEST_F(RecordUtils, NumberingSkipsNumberedEntriesAndStopsAtAnUnknownRef) {
    obj_seq_.push_back({3, 4, 0, "x", "numbered"});
    obj_seq_.push_back({3, 0, 1, "x", "second number set"});
    obj_seq_.push_back({3, 0, 0, "x", "free"});
    obj_seq_.push_back({5, 0, 0, "x", "five"});
    // An entry is free only while position and n are both 0. The failure at the second key ends
    // the run, so 5 is never numbered, while the work done for the first key stays.
    EXPECT_FALSE(number_sequence_entries({sort_key(1, 3), sort_key(2, 3), sort_key(3, 5)}, 10));
    // The first key numbered the only free entry of 3; the second key found none left.
    EXPECT_EQ(sequence(), (std::vector<seq_values>{{3, 10, 0, " 10 ", "free"},
                                                   {3, 4, 0, "x", "numbered"},
                                                   {3, 0, 1, "x", "second number set"},
                                                   {5, 0, 0, "x", "five"}}));
    EXPECT_TRUE(number_sequence_entries({}, 1));
}

TEST_F(RecordUtils, KeysThatAreNotSortKeysFail) {
    j_.push_back(object(5));
    obj_seq_.push_back({5, 0, 0, "", ""});
    // Besides keys too short to hold a ref, these have a trailing letter, a sign, a value above
    // 65535 or a space before the ref. Ref 5 exists in both tables, so a lenient parse that read 5
    // would succeed and be noticed.
    const std::string bad_keys[] = {"", "5", "         5", std::string(10, ' ') + "5x",
                                    std::string(10, ' ') + "-5", std::string(10, ' ') + "70000",
                                    std::string(10, ' ') + " 5"};
    for (const std::string& key : bad_keys) {
        EXPECT_FALSE(number_sequence_entries({key}, 1)) << '"' << key << '"';
        EXPECT_FALSE(move_listed_objects_to_front({key})) << '"' << key << '"';
    }
    EXPECT_EQ(obj_seq_.begin()->label, "");
}

TEST_F(RecordUtils, ListedObjectsMoveToTheFrontLastListedFirst) {
    for (std::uint16_t r : {1, 2, 3, 4, 5}) j_.push_back(object(r));
    ASSERT_TRUE(move_listed_objects_to_front({sort_key(0, 2), sort_key(0, 4), sort_key(0, 1)}));
    // Step by step: 2 in front gives 2 1 3 4 5, then 4 gives 4 2 1 3 5, then 1 gives 1 4 2 3 5.
    EXPECT_EQ(object_order(), (std::vector<std::uint16_t>{1, 4, 2, 3, 5}));
    EXPECT_EQ(j_.find(by_key, 4)->ref, 4);  // still found by ref

    // No object has ref 99, so the call stops there and 5 keeps its place.
    EXPECT_FALSE(move_listed_objects_to_front({sort_key(0, 3), sort_key(0, 99), sort_key(0, 5)}));
    EXPECT_EQ(object_order(), (std::vector<std::uint16_t>{3, 1, 4, 2, 5}));  // moves before the failure stay
}

// ---------------------------------------------------------------- Link reversal

binary i32s(std::initializer_list<std::int32_t> values) {
    binary out;
    // Writes each value as four bytes, lowest first: 10 becomes 0A 00 00 00.
    for (std::int32_t v : values)
        for (int b = 0; b < 4; ++b) out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * b)));
    return out;
}

TEST_F(RecordUtils, ReversingACurveLinkMovesItsRecordWithPairsExchanged) {
    b_.push_back({2, 5});
    bin_.push_back({link_key(2, 5), attach::link_curve, "c", 6, 7, i32s({10, 11, 12, 13, 99})});
    bin_.push_back({link_key(2, 5), attach::bezier, "", 0, 0, {1}});  // another kind stays
    // The first two values change places with the next two, while anything after the fourth, here
    // 99, stays where it is.
    ASSERT_TRUE(reverse_link_binary(14, 2, 5));
    EXPECT_EQ(bin_.find(by_key, attachment_key(link_key(2, 5), attach::link_curve)), nullptr);
    const attachment_row* moved = bin_.find(by_key, attachment_key(link_key(5, 2), attach::link_curve));
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->name, "c");
    EXPECT_EQ(moved->a, 6);
    EXPECT_EQ(moved->b, 7);
    EXPECT_EQ(moved->data, i32s({12, 13, 10, 11, 99}));
    EXPECT_NE(bin_.find(by_key, attachment_key(link_key(2, 5), attach::bezier)), nullptr);
}

TEST_F(RecordUtils, ReversingLeavesOtherFormsAndMissingRecordsAlone) {
    bin_.push_back({link_key(2, 5), attach::link_curve, "", 0, 0, i32s({1, 2, 3, 4})});
    ASSERT_TRUE(reverse_link_binary(5, 2, 5));  // a Curve 1 Link keeps its record where it is
    EXPECT_EQ(bin_.begin()->key, link_key(2, 5));
    // Having nothing to move counts as success, not failure.
    ASSERT_TRUE(reverse_link_binary(15, 3, 5));  // no record
    EXPECT_EQ(bin_.size(), 1u);
}

// A damaged file can hold a curve record shorter than four values.
TEST_F(RecordUtils, ReversingAShortCurveRecordMovesItUnread) {
    // These are 1, 12 and 15 bytes long, the last just one short of the 16 that four values take.
    // The record still changes its key, but its bytes are not exchanged.
    const binary short_data[] = {{0xAB}, i32s({1, 2, 3}), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}};
    for (const binary& data : short_data) {
        // The round before leaves its record under the opposite key; without this the count of one
        // below would fail.
        bin_.clear();
        bin_.push_back({link_key(2, 5), attach::link_curve, "n", 1, 0, data});
        ASSERT_TRUE(reverse_link_binary(15, 2, 5));
        const attachment_row* moved = bin_.find(by_key, attachment_key(link_key(5, 2), attach::link_curve));
        ASSERT_NE(moved, nullptr);
        EXPECT_EQ(moved->data, data);
        EXPECT_EQ(bin_.size(), 1u);
    }
}

TEST_F(RecordUtils, ReversingOntoAnExistingOppositeLinkKeepsBothCurves) {
    b_.push_back({2, 5});
    b_.push_back({5, 2});
    bin_.push_back({link_key(2, 5), attach::link_curve, "", 0, 0, i32s({1, 2, 3, 4})});
    bin_.push_back({link_key(5, 2), attach::link_curve, "", 0, 0, i32s({5, 6, 7, 8})});
    // The opposite link already has a curve under the key the record would move to, so the call
    // reports failure and changes neither.
    EXPECT_FALSE(reverse_link_binary(14, 2, 5));
    EXPECT_EQ(bin_.find(by_key, attachment_key(link_key(2, 5), attach::link_curve))->data, i32s({1, 2, 3, 4}));
    EXPECT_EQ(bin_.find(by_key, attachment_key(link_key(5, 2), attach::link_curve))->data, i32s({5, 6, 7, 8}));
}

// ---------------------------------------------------------------- Export texts

TEST_F(RecordUtils, ExportTextsTreatNewlinesExactly) {
    // Only a text that is exactly one newline becomes empty; CR LF does not count. As a line, any
    // non-empty text gains a newline even if it ends in one, and empty text stays empty.
    struct test_case {
        std::string text, without_lone_newline, as_line;
    };
    const test_case cases[] = {
        {"", "", ""},
        {"\n", "", "\n\n"},
        {"\n\n", "\n\n", "\n\n\n"},
        {"a\n", "a\n", "a\n\n"},
        {"ab", "ab", "ab\n"},
        {"\r\n", "\r\n", "\r\n\n"},
    };
    for (const test_case& c : cases) {
        EXPECT_EQ(newline_to_empty(c.text), c.without_lone_newline);
        EXPECT_EQ(contents_line(c.text), c.as_line);
    }
}

TEST_F(RecordUtils, ObjectContentsGoToTheClipboardByAction) {
    std::vector<std::string> calls;
    hooks::shell.copy_object_rich_text = [&](std::uint16_t ref) { calls.push_back("rich " + std::to_string(ref)); };
    seams::user_output.put_clipboard_text = [&](const std::string& text) { calls.push_back("text " + text); };
    // Action 42 copies rich text by ref and ignores the text argument. The other two actions put
    // the text itself, even when it is empty.
    copy_object_contents(42, 7, "ignored");
    copy_object_contents(0, 7, "plain");
    copy_object_contents(34, 8, "");
    EXPECT_EQ(calls, (std::vector<std::string>{"rich 7", "text plain", "text "}));
}

}  // namespace
}  // namespace mdr
