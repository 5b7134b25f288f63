// The sequence as text: which lines each mode gives, the prefixes each method gets through
// a whole run, entries whose Object is gone, and a chain as deep as a document can be.
#include "levels/outline_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "document/para_codes.h"
#include "document/params.h"
#include "document/record_utils.h"
#include "document/sequence_table.h"
#include "levels/outline_helpers.h"
#include "levels/outline_numbering.h"
#include "levels/sequencing.h"
#include "shell/settings/settings.h"
#include "support/document_fixture.h"
#include "support/private_settings_folder.h"
#include "viewport/sequencer_flags.h"

namespace mdr {
namespace {

using lines = std::vector<std::string>;
using testing_support::link_between;
using testing_support::link_builder;

using sequence_method::alphabetic;
using sequence_method::manual_1;
constexpr std::int32_t size_seq = sequence_method::size;

class OutlineText : public testing_support::document_fixture {
protected:
    testing_support::private_settings_folder settings{"outline_text"};

    void SetUp() override {
        document_fixture::SetUp();
        obj_seq_.clear();
        temp_str_.clear();
        traversed_.clear();
        set_show_seqno(1);
    }
    void TearDown() override {
        obj_seq_.clear();
        temp_str_.clear();
        traversed_.clear();
        set_show_seqno(0);
        document_fixture::TearDown();
    }
    // Objects 1, 2, ... with IDs "A", "B", ...
    void objects(int count) {
        for (int i = 1; i <= count; ++i) j_.push_back(object(static_cast<std::uint16_t>(i), std::string(1, char('A' + i - 1))));
    }
    // The sequence as the methods leave it: the entry numbered 1 is refs[0], newest first.
    void sequence(const std::vector<std::uint16_t>& refs, const std::vector<std::int32_t>& indents = {}) {
        for (std::size_t i = 0; i < refs.size(); ++i) {
            const auto n = static_cast<std::int32_t>(i + 1);
            const object_row* o = find_object(refs[i]);
            obj_seq_.push_front({refs[i], n, i < indents.size() ? indents[i] : 0, make_seq_token(n), o ? o->id : "gone"});
        }
    }
};

TEST_F(OutlineText, EmptySequenceGivesNoLines) {
    objects(2);
    for (int mode : {0, 1, 5, 9, 2, -1}) EXPECT_EQ(get_sequence_text(mode), lines{}) << mode;
    EXPECT_TRUE(temp_str_.empty());
}

TEST_F(OutlineText, ModesGiveTheirLinesInSequenceOrder) {
    objects(3);
    set_para(para::sequence_method, alphabetic);
    sequence({3, 1, 2});
    EXPECT_EQ(get_sequence_text(0), (lines{"C", "A", "B"}));
    EXPECT_EQ(get_sequence_text(9), (lines{"1 C", "2 A", "3 B"}));
    EXPECT_EQ(get_sequence_text(1), (lines{"1 [C]", "", "2 [A]", "", "3 [B]", ""}));
    EXPECT_EQ(get_sequence_text(7), lines{});
    EXPECT_TRUE(temp_str_.empty());

    set_show_seqno(0);
    EXPECT_EQ(get_sequence_text(9), (lines{"C", "A", "B"}));
}

TEST_F(OutlineText, BodiesAndHeadings) {
    j_.push_back(object(1, "Plan").with_contents("word\n\n\n"));
    j_.push_back(object(2, "Empty"));
    set_show_seqno(0);
    sequence({1, 2});
    EXPECT_EQ(get_sequence_text(1), (lines{"[Plan]", "word\n", "[Empty]", ""}));
    EXPECT_EQ(get_sequence_text(5), (lines{"[Plan]", "word\n\n\n", "[Empty]", ""}));
    const struct {
        std::int32_t form;
        std::string heading;
    } forms[] = {{1, "PLAN"}, {2, "Plan"}, {3, ""}, {77, "[Plan]"}};  // a form that names none reads as 0
    for (const auto& f : forms) {
        set_para(para::outline_id_form, f.form);
        EXPECT_EQ(get_sequence_text(1).front(), f.heading) << f.form;
    }
    EXPECT_FALSE(emit_outline_entry(10, "", "x", "", 0));
    EXPECT_FALSE(get_outline_object_text(5, 99));
}

TEST_F(OutlineText, AnEntryWhoseObjectIsGoneIsLeftOut) {
    objects(3);
    set_para(para::sequence_method, alphabetic);
    sequence({1, 4, 2, 5});  // 4 and 5, the last, name no Object
    EXPECT_EQ(get_sequence_text(9), (lines{"1 A", "3 B"}));
    EXPECT_EQ(get_sequence_text(5), (lines{"1 [A]", "", "3 [B]", ""}));
    EXPECT_EQ(get_sequence_text(0), (lines{"A", "gone", "B", "gone"}));

    // An outline number is not used up by a missing entry.
    obj_seq_.clear();
    set_para(para::sequence_method, manual_1);
    sequence({1, 4, 2}, {0, 0, 1});
    EXPECT_EQ(get_sequence_text(9), (lines{"1 A", "  1.1 B"}));
}

TEST_F(OutlineText, ManualIndentsAndTheirJumps) {
    objects(6);
    regi_set_int("Text", 6, 3);
    set_para(para::sequence_method, manual_1);
    sequence({1, 2, 3, 4}, {0, 1, 1, 0});
    EXPECT_EQ(get_sequence_text(9), (lines{"1 A", "   1.1 B", "   1.2 C", "2 D"}));

    obj_seq_.clear();
    sequence({1, 2, 3, 4, 5, 6}, {0, 3, 1, 2, 9, 0});
    set_string_para(para::sequence_style, "A.a.1.i");
    EXPECT_EQ(get_sequence_text(9), (lines{"A A", "         A.a.1.i B", "   A.b C", "      A.b.1 D",
                                           std::string(27, ' ') + "A.b.1.i E", "B F"}));
}

TEST_F(OutlineText, SizeSeqAndRandomNumberWithoutIndent) {
    objects(3);
    set_para(para::sequence_method, size_seq);
    sequence({2, 3, 1});
    EXPECT_EQ(get_sequence_text(9), (lines{"1 B", "2 C", "3 A"}));
}

TEST_F(OutlineText, SmartSequenceIndentsAlongLinks) {
    objects(5);
    regi_set_int("Text", 6, 3);
    set_para(para::sequence_method, 0);
    set_para(para::indent_basis, 1);
    b_.push_back(link_between(1, 2));
    b_.push_back(link_between(1, 3));
    sequence({1, 2, 3, 4});
    EXPECT_EQ(get_sequence_text(9), (lines{"1 A", "   1.1 B", "   1.2 C", "2 D"}));

    // A Link the layouts skip and a Temporary Link still make parents; E, two levels
    // below the root D follows, opens both levels.
    b_.clear();
    link_builder skipped = link_between(1, 2);
    skipped.bits = 0x200;
    b_.push_back(skipped);
    b_.push_back(link_between(1, 3));
    b_.push_back(link_between(3, 5).with_style(0x1000));
    obj_seq_.clear();
    sequence({1, 2, 3, 4, 5});
    EXPECT_EQ(get_sequence_text(9), (lines{"1 A", "   1.1 B", "   1.2 C", "2 D", "      2.1.1 E"}));

    // Based on Clusters: only parents with a cluster mark count.
    set_para(para::indent_basis, 0);
    traversed_.push_back({1});
    EXPECT_EQ(get_sequence_text(9), (lines{"1 A", "   1.1 B", "   1.2 C", "2 D", "   2.1 E"}));

    set_para(para::indent_basis, 2);
    EXPECT_EQ(get_sequence_text(9), (lines{"1 A", "2 B", "3 C", "4 D", "5 E"}));
}

TEST_F(OutlineText, ChainAsDeepAsADocumentCanBe) {
    // Every Object the child of the one before: the climb must neither recurse nor go
    // quadratic.
    constexpr int count = 65535;
    std::vector<std::uint16_t> refs;
    for (int i = 1; i <= count; ++i) {
        const auto ref = static_cast<std::uint16_t>(i);
        j_.push_back(object(ref, "o"));
        if (i > 1) b_.push_back(link_between(static_cast<std::uint16_t>(i - 1), ref));
        refs.push_back(ref);
    }
    regi_set_int("Text", 6, 0);
    set_para(para::sequence_method, 0);
    set_para(para::indent_basis, 1);
    sequence(refs);
    const lines got = get_sequence_text(9);
    ASSERT_EQ(got.size(), std::size_t(count));
    EXPECT_EQ(got[0], "1 o");
    EXPECT_EQ(got[3], "1.1.1.1 o");
    EXPECT_EQ(got.back(), "1.1.1.1.1 o");
    ASSERT_EQ(numbering_.size(), 1u);
    EXPECT_EQ(numbering_[numbering_.first()].depth, count - 1);
}

// The lines of a run, each written once into a scratch buffer and copied out, are the lines
// the outline gave when each was put together from its pieces: over a chain deep enough for
// the indent to reach its cap, in the three modes with text, with a style of every code and
// with Objects' texts, the lines' bytes hash to the figures recorded before that change.
TEST_F(OutlineText, DeepChainLinesAreAsBefore) {
    constexpr int count = 260;
    std::vector<std::uint16_t> refs;
    for (int i = 1; i <= count; ++i) {
        const auto ref = static_cast<std::uint16_t>(i);
        const std::string id = "Obj" + std::to_string(i) + (i % 7 == 0 ? " caf\xC3\xA9" : "");
        j_.push_back(object(ref, id).with_contents(i % 3 == 0 ? "" : "text of " + id + std::string(i % 4, '\n')));
        // Every fifth Object starts a new branch from the one three before it.
        const int parent = i % 5 == 0 && i > 3 ? i - 3 : i - 1;
        if (i > 1) b_.push_back(link_between(static_cast<std::uint16_t>(parent), ref));
        refs.push_back(ref);
    }
    regi_set_int("Text", 6, 7);
    set_para(para::sequence_method, 0);
    set_para(para::indent_basis, 1);
    set_string_para(para::sequence_style, "(1).a-I)i>A}o*~x");
    sequence(refs);
    struct expected {
        int mode;
        std::size_t lines, bytes;
        std::uint64_t hash;
    };
    const expected cases[] = {{9, 260, 147405, 15171660681143094006ull},
                              {1, 520, 150613, 6937938764596182469ull},
                              {5, 520, 150698, 80025497546654835ull}};
    for (const expected& c : cases) {
        const lines got = get_sequence_text(c.mode);
        std::uint64_t hash = 14695981039346656037ull;  // FNV-1a over every line and its end
        std::size_t bytes = 0;
        for (const std::string& line : got) {
            for (unsigned char b : line + '\x01') hash = (hash ^ b) * 1099511628211ull;
            bytes += line.size();
        }
        EXPECT_EQ(got.size(), c.lines) << c.mode;
        EXPECT_EQ(bytes, c.bytes) << c.mode;
        EXPECT_EQ(hash, c.hash) << c.mode;
    }
    EXPECT_EQ(get_sequence_text(9).back().find_first_not_of(' '), 1000u);
}

}  // namespace
}  // namespace mdr
