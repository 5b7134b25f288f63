// A compact_text keeps the bytes it was given, whichever way it holds them, through copies,
// moves and assignments between short and long texts; a text a reader put in a shared block
// stays sound after the read and after the text it was copied from is gone.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/tables/compact_text.h"

namespace mdr {
namespace {

using held = compact_text::held;

struct text_case {
    std::string text;
    held alone;   // made outside a read
    held packed;  // made by a read
};

const std::vector<text_case>& cases() {
    static const std::vector<text_case> all = {
        {"", held::inside, held::inside},
        {"a", held::inside, held::inside},
        {std::string("n\0l", 3), held::inside, held::inside},
        {std::string(15, 'f'), held::inside, held::inside},
        {std::string(16, 's'), held::own_block, held::shared_block},
        {"a label longer than any inline text", held::own_block, held::shared_block},
        {std::string(20000, 'L'), held::own_block, held::own_block},
    };
    return all;
}

void expect_holds(const compact_text& t, std::string_view want) {
    EXPECT_EQ(t.size(), want.size());
    EXPECT_EQ(t.view(), want);
    EXPECT_EQ(t.c_str()[want.size()], '\0');
    EXPECT_EQ(t.empty(), want.empty());
}

TEST(CompactText, KeepsItsBytesWhereverItHoldsThem) {
    for (const text_case& c : cases()) {
        SCOPED_TRACE(c.text.size());
        compact_text made(c.text);
        expect_holds(made, c.text);
        EXPECT_EQ(made.how_held(), c.alone);
        EXPECT_TRUE(made == c.text);
        EXPECT_EQ(std::string(made), c.text);

        compact_text copy(made);
        expect_holds(copy, c.text);
        compact_text moved(std::move(made));
        expect_holds(moved, c.text);
        expect_holds(made, "");  // NOLINT(bugprone-use-after-move): a moved-from text is empty
    }
}

TEST(CompactText, AssignmentGrowsAndShrinksBetweenEveryForm) {
    for (const text_case& from : cases()) {
        for (const text_case& to : cases()) {
            SCOPED_TRACE(std::to_string(from.text.size()) + " to " + std::to_string(to.text.size()));
            compact_text t(from.text);
            t = to.text;
            expect_holds(t, to.text);
            compact_text other(from.text);
            other = t;
            expect_holds(other, to.text);
            t = compact_text(from.text);
            expect_holds(t, from.text);
            expect_holds(other, to.text);
        }
    }
}

TEST(CompactText, AssignsAPartOfItself) {
    compact_text t("a label longer than any inline text");
    t = t.view().substr(2, 5);
    expect_holds(t, "label");
    t = std::string(40, 'x') + "y";
    t = t.view().substr(1);
    expect_holds(t, std::string(39, 'x') + "y");
}

TEST(CompactText, ReadTextsOutliveTheReadAndTheirCopies) {
    std::vector<compact_text> kept;
    {
        text_block_scope read(100000);
        std::vector<compact_text> read_texts;
        for (const text_case& c : cases()) {
            read_texts.push_back(compact_text::packed(c.text));
            EXPECT_EQ(read_texts.back().how_held(), c.packed);
        }
        for (int i = 0; i < 3000; ++i) read_texts.push_back(compact_text::packed("text number " + std::to_string(i)));
        // Copies share the block; an edit that replaces a text gives it its own.
        kept = read_texts;
        kept[4] = "edited, now longer than before";
        EXPECT_EQ(kept[4].how_held(), held::own_block);
    }
    for (std::size_t i = 0; i < cases().size(); ++i) {
        if (i == 4) continue;
        expect_holds(kept[i], cases()[i].text);
    }
    expect_holds(kept.back(), "text number 2999");
    EXPECT_EQ(kept.back().how_held(), held::shared_block);
    // Keeping one text keeps its block; the others may go in any order.
    compact_text last = kept.back();
    kept.clear();
    expect_holds(last, "text number 2999");
}

TEST(CompactText, MadeOutsideAReadTakesItsOwnBlock) {
    EXPECT_EQ(compact_text::packed("a text longer than fifteen").how_held(), held::own_block);
}

TEST(CompactText, AnswersAsTheStringItStandsFor) {
    const std::string s = "line one\nline two";
    const compact_text t(s);
    EXPECT_EQ(t.find('\n'), s.find('\n'));
    EXPECT_EQ(t.find("two"), s.find("two"));
    EXPECT_EQ(t.find("three"), compact_text::npos);
    EXPECT_EQ(t.substr(5, 3), s.substr(5, 3));
    EXPECT_TRUE(t.starts_with("line") && !t.starts_with('x'));
    EXPECT_EQ("<" + t + ">", "<" + s + ">");
    EXPECT_TRUE(t < compact_text("m") && compact_text("a") < t);
    EXPECT_EQ(compact_text("Object").append(" 12 and more"), "Object 12 and more");
}

}  // namespace
}  // namespace mdr
