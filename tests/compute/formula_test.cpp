// Formulas as Objects hold them: operator precedence and functions, names of other Objects,
// the functions over input Links with their label weights, and the error paths: one box per
// reset, later formulas still computed, no crash or deep stack on cycles, long chains or
// deep nesting.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "compute/formula_eval.h"
#include "compute/formula_parser.h"
#include "compute/input_link_functions.h"
#include "compute/recompute.h"
#include "document/derived.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "support/document_fixture.h"
#include "support/reset_hooks.h"

namespace mdr {
namespace {

// Checks formula evaluation on Objects and Links placed straight into the document tables. A
// formula is evaluated alone, through evaluate_object_text or the shell hook behind value_of, or
// with the whole document through recompute_document; the tests then compare value, status and the
// messages collected in boxes. Once an error has been told, later ones stay silent until
// reset_formula_errors, so a test that expects another message must reset first. A Recompute
// starts with a fresh error state of its own.
class Formulas : public testing_support::document_fixture {
protected:
    void SetUp() override {
        document_fixture::SetUp();
        register_formula_evaluator();
        reset_formula_errors();
    }
    void TearDown() override {
        reset_formula_errors();
        document_fixture::TearDown();
    }
    // The row is appended without looking for an existing one, so the caller must give each Object
    // its own number.
    static void add(std::uint16_t ref, const std::string& id, const std::string& contents) {
        object_row o;
        o.ref = ref;
        o.id = id;
        o.contents = contents;
        j_.push_back(o);
    }
    // The direction matters: functions such as sum() in Object `to` read the value of Object
    // `from`, not the other way round.
    static void link(std::uint16_t from, std::uint16_t to, const std::string& label = "") {
        link_row l;
        l.ref1 = from;
        l.ref2 = to;
        l.label = label;
        b_.push_back(l);
    }
    // The value of Object ref's own formula, evaluated afresh.
    static std::optional<double> value_of(std::uint16_t ref) {
        // A missing Object is evaluated as an empty text. The hook returns the value alone; tests
        // that need the status call evaluate_object_text directly.
        return hooks::shell.evaluate_object_text(get_object_contents(ref).value_or(""), ref);
    }
};

struct formula_case {
    const char* formula;
    double value;
};

struct value_case {
    const char* formula;
    std::optional<double> value;  // none: the formula has no value
    // 0 when tokens are left over after the part that could be read, otherwise 1. A failed
    // operation does not lower it: "=10/0+1" has status 1.
    int status;
    const char* box;  // the one box expected, "" for none
};

TEST_F(Formulas, ValuesPrecedenceAndErrorsAsTheTableGivesThem) {
    // A failed operation mostly counts as 0 and the rest goes on: 10/0+1 gives 1, log(-1)+2 gives
    // 2; exp above its limit counts as 1 instead. A minus belongs to a number, so "-(3)" cannot be
    // read. div works within 32-bit integers: -2147483648 div -1 would be 2147483648, one more
    // than fits. A formula without any complete part has no value and shows no box.
    const value_case cases[] = {
        {"=2^3^2", 64, 1, ""},
        {"=2*3^2", 18, 1, ""},
        {"=1+2*3", 7, 1, ""},
        {"=1+2>2", 1, 1, ""},
        {"=8-3-2", 3, 1, ""},
        {"=-2+5", 3, 1, ""},
        {"=-7 mod 2", -1, 1, ""},
        {"=7 div 2", 3, 1, ""},
        {"=7.5 div 2", 4, 1, ""},
        {"=-7 div 2", -3, 1, ""},
        {"==3", 3, 1, ""},
        {"=1+1\n+5", 2, 1, ""},
        {"12.5", 12.5, 1, ""},
        {"=(1+2)*3", 9, 1, ""},
        {"=fact(0)", 1, 1, ""},
        {"=fact(5)", 120, 1, ""},
        {"=int(-2.7)", -2, 1, ""},
        {"=round(-2.5)", -2, 1, ""},
        {"=round(2.5)", 3, 1, ""},
        {"=2>1", 1, 1, ""},
        {"=1=1.0000001", 0, 1, ""},
        {"=not(0.5)", 0, 1, ""},
        {"=0.5&2", 1, 1, ""},
        {"=0|0", 0, 1, ""},
        {"=3#4", 1, 1, ""},
        {"=Pi", 3.14159265, 1, ""},
        {"=sign(-3)+abs(-4)+sqrt(16)+log(1000)", 10, 1, ""},
        {"=1e-3*1000+2.5E4", 25001, 1, ""},
        {"=exp(0)+ln(1)", 1, 1, ""},
        {"=(-2)^2", 4, 1, ""},
        // Tokens left over: the complete front part counts, and the line is reported.
        {"=3 4", 3, 0, "In Variable A, cannot evaluate 3 4"},
        {"=3 +", 3, 0, "In Variable A, cannot evaluate 3 +"},
        {"=-(3)", 0, 0, "In Variable A, cannot evaluate -(3)"},
        {"=abs(2", 0, 0, "In Variable A, cannot evaluate abs(2"},
        {"=SUM", 0, 1, "In Variable A, variable SUM not numeric or not exist"},
        {"=0x10", 0, 1, "In Variable A, variable 0x10 not numeric or not exist"},
        {"=", std::nullopt, 1, ""},
        {"=max(", std::nullopt, 1, ""},
        // One box, and the operation's own value.
        {"=10/0+1", 1, 1, "In Variable A, div by zero"},
        {"=7 mod 0", 0, 1, "In Variable A, integer div by zero"},
        {"=sqrt(-1)", 0, 1, "In Variable A, sqrt of neg number"},
        {"=fact(171)", 0, 1, "In Variable A, factorial exceeded"},
        {"=fact(2.5)", 0, 1, "In Variable A, factorial exceeded"},
        {"=exp(700)", 1, 1, "In Variable A, cannot compute exp(A) when A>700"},
        {"=ln(0)", 0, 1, "In Variable A, log of zero or neg number"},
        {"=log(-1)+2", 2, 1, "In Variable A, log of zero or neg number"},
        {"=(-8)^0.5", 0, 1, "In Variable A, power without real value"},
        {"=0^(-1)", 0, 1, "In Variable A, value out of range"},
        {"=1e308*10", 0, 1, "In Variable A, value out of range"},
        {"=nan+1", 1, 1, "In Variable A, value out of range"},
        {"=1e999", 0, 1, "In Variable A, value out of range"},
        {"=3000000000 div 1", 0, 1, "In Variable A, integer overflow"},
        {"=-2147483648 div -1", 0, 1, "In Variable A, integer overflow"},
        // Two errors in one formula: the second is silent.
        {"=1/0+sqrt(-1)", 0, 1, "In Variable A, div by zero"},
    };
    for (const value_case& c : cases) {
        // Each row needs empty tables and a fresh error state; otherwise the first error would
        // silence the messages expected from all later rows.
        clear_document_tables();
        boxes.clear();
        reset_formula_errors();
        add(1, "A", c.formula);
        const std::optional<formula_value> v = evaluate_object_text(c.formula, 1);
        // This must be an ASSERT, since the lines below dereference both optionals once v has a
        // value.
        ASSERT_EQ(v.has_value(), c.value.has_value()) << c.formula;
        if (v) {
            EXPECT_DOUBLE_EQ(v->value, *c.value) << c.formula;
            EXPECT_EQ(v->status, c.status) << c.formula;
        }
        const std::vector<std::string> expected =
            *c.box ? std::vector<std::string>{std::string("Error: ") + c.box} : std::vector<std::string>{};
        EXPECT_EQ(boxes, expected) << c.formula;
    }
}

TEST_F(Formulas, ExactResultsAtTheLimits) {
    add(1, "A", "");
    // The quotient is compared with 1 because an absolute tolerance would say nothing at a size of
    // 1e306. 170 is the last argument accepted; the table above has 171 refused.
    EXPECT_NEAR(evaluate_object_text("=fact(170)", 1)->value / 7.257415615307994e306, 1.0, 1e-12);
    EXPECT_DOUBLE_EQ(evaluate_object_text("=exp(699)", 1)->value, std::exp(699.0));
    EXPECT_TRUE(boxes.empty());
    // "Reset~" of an Object is a formula like any other: the name Reset with "~" left over.
    const std::optional<formula_value> reset = evaluate_object_text("Reset~", 1);
    ASSERT_TRUE(reset);
    EXPECT_EQ(reset->status, 0);
}

TEST_F(Formulas, TokensAndTheirKinds) {
    using tokens = std::vector<std::string>;
    // An exponent may have a minus or no sign. A plus ends the number, so "1e+3" falls apart into
    // four tokens.
    EXPECT_EQ(tokenize_formula("1e-3 2.5E4 1e+3"), (tokens{"1e-3", "2.5E4", "1", "e", "+", "3"}));
    // There are no operators of two characters: "<=" and "**" come out as single ones. "0x1F"
    // stays in one piece and is later taken for a name, not a number. The control character 0x1A
    // is skipped like a blank.
    EXPECT_EQ(tokenize_formula("a<=b**-5 0x1F x_2\t\x1A"), (tokens{"a", "<", "=", "b", "*", "*", "-", "5", "0x1F", "x_2"}));
    EXPECT_EQ(tokenize_formula("Größe+1"), (tokens{"Größe", "+", "1"}));
    EXPECT_TRUE(tokenize_formula(" \r\n").empty());
    const std::optional<parsed_formula> max = parse_expression(tokenize_formula("max(x)"));
    ASSERT_TRUE(max);
    // The outermost function is the last node, behind its argument. Three of the four tokens are
    // used: "max", "(" and "x".
    EXPECT_EQ(max->term.nodes.back().kind, functor::max);
    EXPECT_EQ(max->used, 3u);  // ")" left over
}

TEST_F(Formulas, NamesReadOtherObjectsAndBuiltinsComeFirst) {
    // B gives 3 * 2 = 6, the empty C counts as 0 without a message, and D gives 5 despite its line
    // break: 11 in all.
    add(1, "A", "=B*2+C+D");
    add(2, "B", "=3");
    add(3, "C", "");
    add(4, "D", "5\n");
    add(5, "Size", "=100");
    // The name Size means the size of the Object that holds the formula, so E reads its own 15 and
    // not the 100 of this Object.
    add(6, "E", "=Size");
    add(7, "F", "=G");
    add(8, "G", "some text");
    j_.update(j_.find_first(by_key, 6), [](object_row& o) { o.size = 15; });
    EXPECT_EQ(value_of(1), 11.0);
    EXPECT_EQ(value_of(6), 15.0);
    EXPECT_TRUE(boxes.empty());
    // Text that is no number also counts as 0, but unlike empty contents it is reported.
    EXPECT_EQ(value_of(7), 0.0);
    EXPECT_EQ(boxes, std::vector<std::string>{"Error: In Variable F, variable G not numeric or not exist"});
}

TEST_F(Formulas, ACycleGivesOneBoxAndNoValueWithoutDeepStack) {
    add(1, "A", "=B+1");
    add(2, "B", "=A+1");
    add(3, "C", "=C");
    add(4, "D", "=2");
    recompute_document(compute_mode::objects);
    // Evaluating A leads to B, which asks for A again, so the message names B as the place and A
    // as the reference. C, which refers to itself, is silent because the one message has been
    // used.
    EXPECT_EQ(boxes, std::vector<std::string>{"Error: In Variable B, circular reference A"});
    EXPECT_FALSE(get_object_value(1));
    EXPECT_FALSE(get_object_value(2));
    EXPECT_FALSE(get_object_value(3));
    EXPECT_EQ(get_object_value(4), 2.0);  // later formulas still get their values
    recompute_document(compute_mode::objects);
    EXPECT_EQ(boxes.size(), 2u);  // each Recompute may tell it once again
}

TEST_F(Formulas, AChainOfTenThousandReferencesIsEvaluatedWithoutRecursion) {
    constexpr int n = 10000;
    // The value shows the depth: the last Object gives 1 and each one before it adds 1, so N1
    // gives 10000. Object numbers are 16 bits wide, which limits how far n can be raised.
    for (int i = 1; i <= n; ++i)
        add(static_cast<std::uint16_t>(i), "N" + std::to_string(i), i == n ? "=1" : "=N" + std::to_string(i + 1) + "+1");
    EXPECT_EQ(value_of(1), double{n});
    // Through input Links as well: each Object sums the one after it.
    clear_document_tables();
    for (int i = 1; i <= n; ++i) add(static_cast<std::uint16_t>(i), "L" + std::to_string(i), i == n ? "=1" : "=sum()+1");
    // Object 1 stands first in the table and depends on all the others, so Recompute meets the
    // full chain at its very first formula.
    for (int i = 1; i < n; ++i) link(static_cast<std::uint16_t>(i + 1), static_cast<std::uint16_t>(i));
    recompute_document(compute_mode::objects);
    EXPECT_EQ(get_object_value(1), double{n});
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Formulas, DeepNestingIsRefusedPromptlyWithOneMessage) {
    add(1, "A", "");
    const std::string deep = "=" + std::string(100000, '(');
    EXPECT_FALSE(evaluate_object_text(deep, 1));
    EXPECT_EQ(boxes.size(), 1u);
    // Searching backwards from position 0 can only match at the start, so this tests the beginning
    // of the message and leaves open how the long formula ends.
    EXPECT_EQ(boxes.front().rfind("Error: In Variable A, cannot evaluate (((", 0), 0u);
    reset_formula_errors();
    boxes.clear();
    // The limit is exact, for parentheses and for function calls alike: 256 levels are
    // computed, 257 refused.
    const auto nested = [](const std::string& open, int depth) {
        std::string f = "=";
        for (int i = 0; i < depth; ++i) f += open;
        return f + "1" + std::string(static_cast<std::size_t>(depth), ')');
    };
    for (const std::string open : {"(", "abs("}) {
        // The reset is needed in each round: the 257 levels of the round before have used up the
        // one message.
        reset_formula_errors();
        boxes.clear();
        const std::optional<formula_value> at_limit = evaluate_object_text(nested(open, 256), 1);
        ASSERT_TRUE(at_limit) << open;
        EXPECT_EQ(at_limit->value, 1.0) << open;
        EXPECT_EQ(at_limit->status, 1) << open;
        EXPECT_TRUE(boxes.empty()) << open;
        EXPECT_FALSE(evaluate_object_text(nested(open, 257), 1)) << open;
        EXPECT_EQ(boxes.size(), 1u) << open;
    }
    // A long flat chain is no nesting at all.
    std::string flat = "=1";
    // 1 and a hundred thousand times "+1" make 100001.
    for (int i = 0; i < 100000; ++i) flat += "+1";
    EXPECT_EQ(evaluate_object_text(flat, 1)->value, 100001.0);
}

TEST_F(Formulas, AnErrorSilencesLaterMessagesButNotLaterFormulas) {
    add(1, "A", "=10/0+1");
    add(2, "B", "=2+3");
    add(3, "C", "=sqrt(-1)");
    // Cleared so that the flag checked below can only come from this Recompute. The second run
    // sets it again although the values come out the same.
    modified = 0;
    recompute_document(compute_mode::objects);
    EXPECT_EQ(boxes, std::vector<std::string>{"Error: In Variable A, div by zero"});
    EXPECT_EQ(get_object_value(1), 1.0);
    EXPECT_EQ(get_object_value(2), 5.0);
    EXPECT_EQ(get_object_value(3), 0.0);
    EXPECT_EQ(modified, 1);
    modified = 0;
    recompute_document(compute_mode::objects);
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(modified, 1);
    // Mode 0 does nothing at all.
    modified = 0;
    recompute_document(compute_mode::none);
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(modified, 0);
}

TEST_F(Formulas, FunctionsOverInputLinks) {
    add(1, "R", "");
    add(2, "two", "2");
    add(3, "four", "4");
    add(4, "words", "some text");
    add(5, "out", "9");
    link(2, 1);
    link(3, 1);
    link(4, 1);
    // Were this Link or the temporary one below counted, the 9 of "out" would show in the sum and
    // the maximum.
    link(1, 5);  // leaves R: does not count
    link_row temporary;
    temporary.ref1 = 5;
    temporary.ref2 = 1;
    temporary.shape_style = temporary_link_style;
    b_.push_back(temporary);
    // Text counts as 0 in most of these: the average is (2 + 4 + 0) / 3 = 2, the variance (0 + 4 +
    // 4) / 3, and and() is false. min() passes over it, or its result would be 0 instead of 2.
    const formula_case cases[] = {{"=sum()", 6}, {"=count()", 3}, {"=ave()", 2}, {"=max()", 4}, {"=min()", 2},
                 {"=var()", 8.0 / 3}, {"=and()", 0}, {"=or()", 1}, {"=sum()*2+1", 13}};
    for (const auto& c : cases) {
        const std::optional<formula_value> v = evaluate_object_text(c.formula, 1);
        ASSERT_TRUE(v) << c.formula;
        EXPECT_DOUBLE_EQ(v->value, c.value) << c.formula;
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Formulas, LinkLabelsWeighTheirSources) {
    add(1, "R", "");
    add(2, "five", "5");
    add(3, "seven", "7");
    link(2, 1, "2");
    link(3, 1, "");
    // An empty label weighs 1 here: 2 * 5 + 1 * 7 = 17. In sumwt() it adds nothing, so the sum of
    // the weights is 2 and not 3.
    EXPECT_EQ(evaluate_object_text("=wtsum()", 1)->value, 17.0);
    EXPECT_EQ(evaluate_object_text("=sumwt()", 1)->value, 2.0);
    b_.clear();
    // A label may itself be a formula; this one weighs 2. "abc" is reported and then weighs 1, so
    // the result is 17 again.
    link(2, 1, "=1+1");
    link(3, 1, "abc");
    EXPECT_EQ(evaluate_object_text("=wtsum()", 1)->value, 17.0);
    EXPECT_EQ(evaluate_object_text("=wtsum()", 1)->value, 17.0);
    EXPECT_EQ(boxes, std::vector<std::string>{"Error: Label (abc) not numeric"});  // once until the reset
    // Labels beyond the reals: "nan" is no number, 1e308 makes the sum overflow.
    b_.clear();
    boxes.clear();
    reset_formula_errors();
    link(2, 1, "1e308");
    link(3, 1, "nan");
    EXPECT_EQ(evaluate_object_text("=wtsum()", 1)->value, 0.0);
    // The message about a label does not use up the one for an error in the formula: both appear
    // after a single reset.
    EXPECT_EQ(boxes, (std::vector<std::string>{"Error: Label (nan) not numeric", "Error: In Variable R, value out of range"}));
}

TEST_F(Formulas, NoInputLinkShowsItsBoxOncePerReset) {
    add(1, "lonely", "");
    // Without Links a function returns the value it starts from: -1e300 for max, so that any real
    // input would exceed it, 1e300 for min, 1 for and, 0 for or and sum.
    const formula_case cases[] = {{"=max()", -1e300}, {"=min()", 1e300}, {"=and()", 1}, {"=or()", 0}, {"=sum()", 0}, {"=inv()", 0}};
    for (const auto& c : cases) EXPECT_EQ(evaluate_object_text(c.formula, 1)->value, c.value) << c.formula;
    // The functions over any number of Links share one message; inv(), which needs exactly one,
    // has its own.
    EXPECT_EQ(boxes, (std::vector<std::string>{"Computing Object: No links to object \"lonely\"",
                                               "Error: In Variable lonely, must have exactly one input link"}));
    add(2, "one", "0.25");
    link(2, 1);
    reset_formula_errors();
    // inv() gives 1 minus its only input: 1 - 0.25 = 0.75.
    EXPECT_EQ(evaluate_object_text("=inv()", 1)->value, 0.75);
}

}  // namespace
}  // namespace mdr
