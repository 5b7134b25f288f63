// Display values come from the cache, a formula or the first line, keep their full
// precision, and never mark the document changed; plain texts are cached per Object.
#include "document/derived.h"

#include "document/entity_codes.h"
#include "document/points.h"
#include "document/sequence_table.h"
#include "shell/hooks.h"
#include "shell/state/undo_queue.h"
#include "support/document_fixture.h"

namespace mdr {
namespace {

class Derived : public testing_support::document_fixture {
protected:
    // The action decides how the contents are read later: the same text can be a number under one
    // action and no value under another.
    void add(std::uint16_t ref, std::int32_t action, std::string contents) {
        j_.push_back(object(ref).with_action(action).with_contents(std::move(contents)));
    }
};

// Value and cached text are checked apart because the cache holds text: "7  " has the value 7 but
// is cached with both blanks.
struct value_case {
    std::int32_t action;
    const char* contents;
    std::optional<double> value;
    const char* cached;  // f_ text afterwards, or null for no row
};

class DerivedValue : public Derived, public testing::WithParamInterface<value_case> {};

TEST_P(DerivedValue, FromFirstLineOrFormula) {
    // The stub stands for the formula evaluator and knows three formulas; "=bad" gets no result,
    // which must leave both the value and the cache empty.
    hooks::shell.evaluate_object_text = [](const std::string& f, std::uint16_t) -> std::optional<double> {
        if (f == "=2*3") return 6.0;
        if (f == "=1/3") return 1.0 / 3.0;
        if (f == "=1234567") return 1234567.0;
        return std::nullopt;
    };
    const value_case& c = GetParam();
    add(1, c.action, c.contents);
    EXPECT_EQ(get_object_value(1), c.value) << c.contents;
    const ref_text_row* cached = f_.find(by_key, 1);
    if (c.cached)
        EXPECT_EQ(cached ? cached->text : "<none>", c.cached) << c.contents;
    else
        EXPECT_EQ(cached, nullptr) << c.contents;
    // Filling the cache is not an edit, so the document must not count as changed.
    EXPECT_EQ(modified, 0);
}

// A formula caches its result as text, "=1/3" with 16 decimals, and a plain number caches its
// first line. Splitting happens at the line feed alone, so "12.5\r\nnext" leaves "12.5\r", which
// is refused. Action 5 gives no value although its contents are numeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, DerivedValue,
    testing::Values(value_case{0, "=2*3", 6.0, "6"},
                    value_case{34, "=1/3", 1.0 / 3.0, "0.3333333333333333"},  // full precision
                    value_case{0, "=1234567", 1234567.0, "1234567"},
                    value_case{0, "=bad", std::nullopt, nullptr},
                    value_case{0, "12.5\nmore lines", 12.5, "12.5"},
                    value_case{0, "7  ", 7.0, "7  "},
                    value_case{0, "12.5\r\nnext", std::nullopt, nullptr},  // a carriage return is not a number
                    value_case{0, "words", std::nullopt, nullptr},
                    value_case{5, "42", std::nullopt, nullptr}));

TEST_F(Derived, CachedValueWinsUntilCleared) {
    add(1, 0, "5");
    add(2, 0, "6");
    // The planted row hides the contents "5": a cached text that is no number gives no value and
    // does not lead to a second look at the contents.
    f_.push_back({1, "not a number"});
    EXPECT_EQ(get_object_value(1), std::nullopt);
    EXPECT_EQ(get_object_value(2), 6.0);
    clear_value_cache(1);
    EXPECT_EQ(get_object_value(1), 5.0);
    // Ref 0 clears the whole cache; the reads above had filled it again for both refs.
    clear_value_cache(0);
    EXPECT_TRUE(f_.empty());
}

// The counter shows when the rich text hook really runs: once for ref 1, whose second read comes
// from the cache, and not at all for the empty contents of ref 2.
TEST_F(Derived, PlainTextIsCachedForTextWindowsOnly) {
    int rich_reads = 0;
    hooks::shell.get_rich_object_text = [&](std::uint16_t) {
        ++rich_reads;
        return std::string("rich plain");
    };
    hooks::shell.hypertext_to_plain_text = [](const std::string& s) { return "plain:" + s; };
    add(1, 42, "{\\rtf1 x}");
    add(2, 42, "");
    add(3, 0, "hyper");
    add(4, 7, "raw");
    EXPECT_EQ(get_plain_text(1), "rich plain");
    EXPECT_EQ(get_plain_text(1), "rich plain");
    EXPECT_EQ(rich_reads, 1);
    EXPECT_EQ(get_plain_text(2), "");
    EXPECT_EQ(rich_reads, 1);
    EXPECT_EQ(get_plain_text(3), "plain:hyper");
    EXPECT_EQ(get_plain_text(4), "raw");
    EXPECT_EQ(get_plain_text(9), std::nullopt);
    // The empty text of ref 2 is cached too. Ref 4 is missing because the contents of action 7 are
    // returned as they are, and ref 9 has no Object.
    EXPECT_EQ(refs_of(drop_text_), (std::vector<std::uint16_t>{1, 2, 3}));
}

TEST_F(Derived, UndoNamesAndSequenceLookups) {
    // 9 asks for the step to undo and 10 for the one to redo; another code, such as 11, has no
    // name even while both queues are filled.
    EXPECT_EQ(get_undo_redo_name(9), std::nullopt) << "nothing to undo";
    undoq_.push_back({undo_kind::named_step, "Align", {}, {}});
    redoq_.push_back({undo_kind::named_step, "Move Object", {}, {}});
    EXPECT_EQ(get_undo_redo_name(9), "Align");
    EXPECT_EQ(get_undo_redo_name(10), "Move Object");
    EXPECT_EQ(get_undo_redo_name(11), std::nullopt);
    clear_undo_tables();
    obj_seq_.push_back({4, 1, 7, "", ""});
    obj_seq_.push_back({5, 2, 8, "", ""});
    // The lookup matches the second value of a row, its position, so 2 finds ref 5.
    EXPECT_EQ(get_sequence_object(2)->ref, 5);
    EXPECT_EQ(get_sequence_object(3), std::nullopt);
    obj_seq_.clear();
}

TEST_F(Derived, LinesBecomeChildrenThenATreeWithTheParentsClusterKept) {
    std::vector<std::string> heads;
    // The hook gets one line as text and the lines after it, and returns those still to be done.
    // "ab" is shorter than three characters and swallows "joined", so the next head is "third
    // line".
    hooks::shell.create_objects_from_words = [&](std::uint16_t parent, const std::string& text,
                                           const std::vector<std::string>& lines, int) {
        EXPECT_EQ(parent, 1);
        heads.push_back(text);
        // A short line takes the next one along.
        std::vector<std::string> rest = lines;
        if (text.size() < 3 && !rest.empty()) rest.erase(rest.begin());
        return std::optional<std::vector<std::string>>(rest);
    };
    std::vector<int> layouts;
    hooks::shell.layout_cluster_tree = [&](std::uint16_t, int code, std::uint16_t) {
        layouts.push_back(code);
        // This runs inside the layout call, where the cluster's a is 300 for the moment; the
        // parent's own 5 and 6 must be back once the call has returned.
        EXPECT_EQ(get_object_cluster(1).a, 300);
    };
    add(1, 0, "");
    set_object_cluster(1, {cluster_code::tree_left, 5, 6});
    EXPECT_TRUE(create_objects_from_lines(1, {"ab", "joined", "third line", "fourth"}));
    EXPECT_EQ(heads, (std::vector<std::string>{"ab", "third line", "fourth"}));
    EXPECT_EQ(layouts, std::vector<int>{12});
    cluster_record c = get_object_cluster(1);
    EXPECT_EQ((std::vector<int>{c.code, c.a, c.b}), (std::vector<int>{12, 5, 6}));

    // A hook that returns no list at all, as opposed to an empty one, makes the whole call fail.
    hooks::shell.create_objects_from_words = [](std::uint16_t, const std::string&, const std::vector<std::string>&, int) {
        return std::optional<std::vector<std::string>>();
    };
    EXPECT_FALSE(create_objects_from_lines(1, {"x"}));
}

// One row in view_inst_ is enough for the focus to succeed.
TEST_F(Derived, FocusNeedsAViewWindow) {
    EXPECT_FALSE(focus_view_window());
    view_inst_.push_back({42});
    EXPECT_TRUE(focus_view_window());
}

TEST_F(Derived, SequenceEntriesTakePlacesUnlessSkipped) {
    obj_seq_.push_back({9, 3, 0, " 3 ", "old"});
    // The last argument is the next free place and the result is the one after this entry. Mode 1
    // adds no row and hands 7 back; mode 0 takes place 7 and returns 8.
    EXPECT_EQ(add_obj_seq_entry(1, 4, "skipped", 7), 7);
    EXPECT_EQ(obj_seq_.size(), 1u);
    EXPECT_EQ(add_obj_seq_entry(0, 5, "five", 7), 8);
    ASSERT_EQ(obj_seq_.size(), 2u);
    // first() gives the index of the leading row, which is now the new entry and not the older one
    // with ref 9.
    const sequence_row& first = obj_seq_[obj_seq_.first()];  // the newest entry leads
    EXPECT_EQ(first.ref, 5);
    EXPECT_EQ(first.position, 7);
    EXPECT_EQ(first.n, 0);
    EXPECT_EQ(first.label, " 7 ");
    EXPECT_EQ(first.text, "five");
    // A mode other than 0 or 1, here 2, gives no place and must leave the table as it was.
    EXPECT_EQ(add_obj_seq_entry(2, 6, "bad", 8), std::nullopt);
    EXPECT_EQ(obj_seq_.size(), 2u);
    obj_seq_.clear();
}

}  // namespace
}  // namespace mdr
