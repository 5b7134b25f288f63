// The Analyzer's structure analyses and its dispatch: the colour and level tables to the
// column, Links with and without labels, causes and effects of one Object or all, the
// Sequencer's temporary Links and Links to missing Objects left out, the list of analyses,
// the source of the whole document or one Object, and what the dispatcher writes for its own
// codes.
#include "tools/structure_analyses.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "document/entities.h"
#include "document/level_masks.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "levels/sequencing.h"
#include "support/document_fixture.h"
#include "tools/analysis_dispatch.h"
#include "viewport/palette.h"

namespace mdr {
namespace {

using testing_support::link_between;
using testing_support::object_at;

// The helpers append rows straight to the shared document tables: Objects to j_, Links to b_,
// shapes to s_. Nothing is sorted or checked on the way in, so a test can set the table order
// apart from the ref order and can point a Link at an Object that does not exist. The tests rely
// on the fixture to start them with empty tables.
class StructureAnalyses : public testing_support::document_fixture {
protected:
    static void add_object(std::uint16_t ref, const std::string& id, std::int32_t level = 1, std::int32_t colour = 0) {
        j_.push_back(object(ref, id, level).with_colour(colour));
    }
    // The last argument fills the whole label_pos_color field, which packs the label's position
    // above a 16-bit colour, so a test can put bits in both halves.
    static void add_link(std::uint16_t from, std::uint16_t to, std::string label = "", std::uint32_t colour = 0) {
        link_row l = link_between(from, to).with_label(std::move(label));
        l.label_pos_color = colour;
        b_.push_back(l);
    }
    static void add_shape(std::uint16_t ref, std::int32_t level, std::uint16_t curve_fill) {
        shape_row s;
        s.ref = ref;
        s.level = level;
        s.curve_fill = curve_fill;
        s_.push_back(s);
    }
    // The row differs from a plain Link in its style, which is what the analyses must go by to
    // leave it out. Its colour 2 is a countable one, so a temporary Link let through would show up
    // in the colour table.
    static void add_temporary_link(std::uint16_t from, std::uint16_t to) {
        link_row l = link_between(from, to);
        l.shape_style = temporary_link_style;
        l.label_pos_color = 2;
        b_.push_back(l);
    }
    // A new pane for each call keeps the text of one analysis out of the next comparison.
    template <class Run>
    static std::string output(Run run) {
        memory_pane pane;
        run(pane);
        return pane.text();
    }
};

// The tables are compared character by character, so these headers fix the column widths too. The
// rule here is as long as its heading, 38 characters; the level table's rule is 66, one more than
// its heading, so neither length should be worked out from the text.
const std::string colour_header = "#  Color   Objects Links Shapes  Total\n" + std::string(38, '=') + "\n";
const std::string level_header =
    "Lev#   Objects Links XLnkFr XLnkTo Shapes  Total  H/L  Level Name\n" + std::string(66, '=') + "\n";

// With no rows to report, the two tables still print their headings, while the Link lists print
// nothing at all.
TEST_F(StructureAnalyses, EmptyDocumentShowsOnlyTheHeaders) {
    EXPECT_EQ(output([](analysis_pane& p) { color_table(p); }), colour_header);
    EXPECT_EQ(output([](analysis_pane& p) { level_table(p); }), level_header);
    EXPECT_EQ(output([](analysis_pane& p) { list_links(analysis_code::links, 0, p); }), "");
    EXPECT_EQ(output([](analysis_pane& p) { causes_and_effects(link_direction::outward, 0, p); }), "");
}

// Colour 2 gets two Objects and one Link, total 3: 0x00070002 has 2 in its low 16 bits, and the
// temporary Link of the same colour is not added. 0x20 is 32, one past the last row, so that Link
// is dropped like the Object of colour 32. Colours with no count get no row.
TEST_F(StructureAnalyses, ColourTableCountsEachKindByPaletteIndex) {
    add_object(1, "a", 1, 2);
    add_object(2, "b", 1, 2);
    add_object(3, "c", 1, 31);
    add_object(4, "d", 1, 32);  // outside the palette: counted nowhere
    add_object(5, "e", 1, -1);
    add_link(1, 2, "", 0x00070002);  // the label position above the low 16 bits is no colour
    add_link(2, 3, "", 0x00000020);
    add_temporary_link(1, 3);
    add_shape(1, 1, 0x0304);  // curvature 3, fill 4
    add_shape(2, 1, 0x01FF);  // fill 255: no row
    // Entry 31 is given a new value before the run, and its row is expected with an asterisk
    // inside the seven-character name.
    set_palette_color(31, gui::rgb(1, 2, 3));
    EXPECT_EQ(output([](analysis_pane& p) { color_table(p); }),
              colour_header +
                  // Num, name cut to 7, then Objects, Links, Shapes and Total in 4 columns each.
                  "02 " "Blue   " "    " "   2" "  " "   1" "  " "   0" "    " "   3" "\n"
                  "04 " "Red    " "    " "   0" "  " "   0" "  " "   1" "    " "   1" "\n"
                  "31 " "LtYell*" "    " "   1" "  " "   0" "  " "   0" "    " "   1" "\n");
}

// A Link between levels counts twice, under XLnkFr at its source's level and under XLnkTo at its
// target's. Level 2 thus totals 4: one Object, the Link to level -250, the Link from level 1 and
// one shape. Level 1 also totals 4, which holds only if the temporary Link and the one to the
// missing Object 99 add nothing.
TEST_F(StructureAnalyses, LevelTableSplitsLinksWithinAndBetweenLevels) {
    add_object(1, "a", 1);
    add_object(2, "b", 1);
    add_object(3, "c", 2);
    add_object(4, "d", -250);
    add_object(5, "e", 300);  // outside the levels: counted nowhere
    add_link(1, 2);
    add_link(2, 3);
    add_link(3, 4);
    add_temporary_link(1, 3);
    add_link(1, 99);  // its Object is gone
    add_shape(1, 2, 0);
    // Levels 5 and 7 hold nothing, yet both get a row of zeros: a lock alone is enough to list
    // level 7.
    toggle_hidden_level(5);
    set_string_para(para::level_name(5), "Notes");
    toggle_locked_level(7);
    EXPECT_EQ(output([](analysis_pane& p) { level_table(p); }),
              level_header +
                  // Level, Objects, Links, XLnkFr, XLnkTo, Shapes, Total, H/L and the name.
                  "-250" "    " "   1" "   " "   0" "   " "   0" "   " "   1" "   " "   0" "   " "   2" "   " "0/0  " "\n"
                  "   1" "    " "   2" "   " "   1" "   " "   1" "   " "   0" "   " "   0" "   " "   4" "   " "0/0  " "\n"
                  "   2" "    " "   1" "   " "   0" "   " "   1" "   " "   1" "   " "   1" "   " "   4" "   " "0/0  " "\n"
                  "   5" "    " "   0" "   " "   0" "   " "   0" "   " "   0" "   " "   0" "   " "   0" "   " "1/0  " "Notes\n"
                  "   7" "    " "   0" "   " "   0" "   " "   0" "   " "   0" "   " "   0" "   " "   0" "   " "0/1  " "\n");
}

// A ref picks the Links that touch the Object at either end: 3 finds the one coming in, 1 the one
// going out. Ref 0 lists the whole document. The Link from 3 to 77 stays out even when Object 3 is
// asked for, and an empty label still prints its brackets.
TEST_F(StructureAnalyses, LinksListWithAndWithoutLabelsForOneObjectOrAll) {
    add_object(1, "Rain");
    add_object(2, "Wet road");
    add_object(3, "Slow traffic");
    add_link(1, 2, "makes");
    add_link(2, 3);
    add_temporary_link(1, 3);
    add_link(3, 77, "dangling");
    struct row {
        int code;
        std::uint16_t ref;
        std::string expected;
    };
    const row rows[] = {
        {analysis_code::links, 0, "Rain ---> Wet road\nWet road ---> Slow traffic\n"},
        {analysis_code::links_with_labels, 0, "Rain ---(makes)---> Wet road\nWet road ---()---> Slow traffic\n"},
        {analysis_code::links, 3, "Wet road ---> Slow traffic\n"},
        {analysis_code::links_with_labels, 1, "Rain ---(makes)---> Wet road\n"},
    };
    for (const row& r : rows)
        EXPECT_EQ(output([&](analysis_pane& p) { list_links(r.code, r.ref, p); }), r.expected) << r.code << " " << r.ref;
}

// The Objects are added as 3, 1, 2 because the output follows table order, not refs: "Effect"
// comes before "Both" in the second half. Outgoing Links are written first, then incoming ones,
// each line naming one end. The temporary Link would have added a line for "Effect" at the very
// top.
TEST_F(StructureAnalyses, CausesAndEffectsInObjectOrderOneLinePerLink) {
    add_object(3, "Effect");
    add_object(1, "Cause");
    add_object(2, "Both");
    add_link(1, 2);
    add_link(1, 3);
    add_link(2, 3);
    add_temporary_link(3, 1);
    memory_pane all;
    // The last member of the source is the ref that limits the run, 0 for the whole document; the
    // Links come from the tables, so the text can stay empty.
    run_analysis(analysis_code::causes_and_effects, all, {"", {}, 0}, "");
    EXPECT_EQ(all.text(), "Cause ---> \nCause ---> \nBoth ---> \n ---> Effect\n ---> Effect\n ---> Both\n");
    memory_pane one;
    run_analysis(analysis_code::causes_and_effects, one, {"", {}, 2}, "");
    EXPECT_EQ(one.text(), "Both ---> \n ---> Both\n");
}

TEST_F(StructureAnalyses, ListHoldsTheTwentyThreeAnalysesInOrder) {
    const std::span<const analysis_row> rows = analysis_rows();
    // This must stop the test on failure, since fixed rows up to 22 are read below.
    ASSERT_EQ(rows.size(), 23u);
    std::set<int> codes;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].index, static_cast<int>(i));
        if (i > 0) {
            // Strictly rising names also rule out two analyses with the same name; the set of
            // codes does the same for the codes.
            EXPECT_LT(rows[i - 1].name, rows[i].name);
        }
        codes.insert(rows[i].code);
        const bool search = rows[i].code == analysis_code::chklist_freq || rows[i].code == analysis_code::chklist_words ||
                            rows[i].code == analysis_code::sent_search;
        EXPECT_EQ(rows[i].kind, search ? analysis_kind::search : analysis_kind::no_search) << rows[i].name;
    }
    EXPECT_EQ(codes.size(), 23u);
    EXPECT_EQ(rows[18].name, "Statistics");
    EXPECT_EQ(rows[18].code, analysis_code::statistics);
    EXPECT_EQ(rows[18].description, "Word count, readability index...");
    EXPECT_EQ(rows[5].name, "Colors");
    EXPECT_EQ(rows[5].code, analysis_code::colors);
    EXPECT_EQ(rows[22].description, "No. of chars in word");
}

TEST_F(StructureAnalyses, SourceIsTheObjectsTextOrTheSequencedDocument) {
    j_.push_back(object(1, "First").with_contents("One text."));
    j_.push_back(object(2, "Second").with_contents("Two texts."));
    const analysis_source one = build_analysis_source(2);
    EXPECT_EQ(one.text, "Two texts.");
    EXPECT_EQ(one.items, std::vector<std::string>{"Two texts."});
    EXPECT_EQ(one.ref, 2);

    // A form out of range reads as the first, and an Object that is gone as the whole document.
    set_para(para::outline_id_form, 7);
    for (std::uint16_t ref : {std::uint16_t{0}, std::uint16_t{9}}) {
        const analysis_source all = build_analysis_source(ref);
        EXPECT_EQ(all.ref, 0);
        // Two Objects give four items, a heading and then the contents for each. The contents item
        // ends in its own line feed and the join adds another, so a blank line follows it in the
        // text.
        ASSERT_EQ(all.items.size(), 4u) << ref;
        EXPECT_NE(all.items[0].find("[First]"), std::string::npos) << all.items[0];
        EXPECT_EQ(all.items[1], "One text.\n");
        EXPECT_EQ(all.text, all.items[0] + "\n" + all.items[1] + "\n" + all.items[2] + "\n" + all.items[3]);
    }
    // Form 2 keeps the title in the heading but drops the square brackets, so the two searches
    // together tell it from the first form.
    set_para(para::outline_id_form, 2);
    EXPECT_NE(build_analysis_source(0).items[0].find("First"), std::string::npos);
    EXPECT_EQ(build_analysis_source(0).items[0].find("[First]"), std::string::npos);
}

TEST_F(StructureAnalyses, DispatcherClearsThePaneAndRunsItsOwnCodes) {
    j_.push_back(object(1, "A"));
    j_.push_back(object(2, "B"));
    const analysis_source whole{"The cat sat.\nA table.", {"The cat sat.", "A table."}, 0};
    const auto run = [&](int code, const analysis_source& source) {
        memory_pane pane;
        // Text already in the pane shows that it is cleared first, even for codes 0 and 99, which
        // write nothing.
        pane.append("left over");
        run_analysis(code, pane, source, "");
        return pane.text();
    };
    EXPECT_EQ(run(analysis_code::all_text, whole), whole.text);
    EXPECT_EQ(run(analysis_code::syllables, whole), "The cat sat.\nA ta-ble.\n");
    EXPECT_EQ(run(99, whole), "");
    EXPECT_EQ(run(0, whole), "");
    // Over the whole document the Objects are the document's; over one Object, one.
    EXPECT_EQ(run(analysis_code::statistics, whole).substr(0, 23), "Number of Objects = 2\nN");
    // The table still holds two Objects, so the 1 comes from the ref in the source.
    EXPECT_EQ(run(analysis_code::statistics, {"The cat sat.", {"The cat sat."}, 1}).substr(0, 22),
              "Number of Objects = 1\n");
    // The colour table counts the Objects in the document, both of colour 0, and not the sentences
    // of the source.
    EXPECT_EQ(run(analysis_code::colors, whole),
              colour_header + "00 " "Black  " "    " "   2" "  " "   0" "  " "   0" "    " "   2" "\n");
}

}  // namespace
}  // namespace mdr
