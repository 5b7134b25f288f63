// The RTF reader turns RTF from any program into the text windows' model, and never faults
// on RTF from outside; the writer's RTF reads back to the same model and never lets text
// act as RTF. What the model does not show (pictures of other formats, bookmarks, footnotes,
// the header's groups) is kept as read, and tables, fields and super- and subscript are the
// model's own: a text written elsewhere and changed here keeps them.
#include "platform/richedit/rtf.h"

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace mdr::richedit {
namespace {

const char* const format_names[] = {"png", "jpeg", "emf", "wmf", "dib", "other"};

// The model in one line: paragraphs split by " | ", each with its non-default properties
// and its runs, a run as its non-default formatting and its quoted text; a table paragraph
// starts with "tbl" and ends with "/cell" or "/row"; a carried group is its format (pictures)
// or "kept", with its size, then "*"; a field's result runs start with "F" and its number.
std::string dump(const rtf_document& d) {
    std::string all;
    for (const rtf_paragraph& p : d.paragraphs) {
        if (&p != &d.paragraphs.front()) all += " | ";
        std::string out;
        if (p.alignment == rtf_alignment::center) out += "C ";
        if (p.alignment == rtf_alignment::right) out += "R ";
        if (p.left_indent != 0) out += "li" + std::to_string(p.left_indent) + ' ';
        if (p.right_indent != 0) out += "ri" + std::to_string(p.right_indent) + ' ';
        if (p.first_indent != 0) out += "fi" + std::to_string(p.first_indent) + ' ';
        if (p.bullet) out += "* ";
        if (p.in_table) out += "tbl ";
        for (const rtf_run& r : p.runs) {
            if (r.field >= 0) out += 'F' + std::to_string(r.field);
            if (!r.carried.empty()) {
                out += std::string(r.is_picture ? format_names[static_cast<int>(r.format)] : "kept") + '(' +
                       std::to_string(r.carried.size()) + ")* ";
                continue;
            }
            if (r.is_picture) {
                out += std::string(format_names[static_cast<int>(r.format)]) + '(' +
                       std::to_string(r.picture.size()) + ' ' + std::to_string(r.width) + 'x' +
                       std::to_string(r.height) + ") ";
                continue;
            }
            if (r.bold) out += 'b';
            if (r.italic) out += 'i';
            if (r.underline) out += 'u';
            if (r.strike) out += 's';
            if (r.script == rtf_script::super) out += '^';
            if (r.script == rtf_script::sub) out += '_';
            if (r.font != 0) out += 'f' + std::to_string(r.font);
            if (r.size != 24) out += "fs" + std::to_string(r.size);
            if (r.colour != 0) out += "cf" + std::to_string(r.colour);
            out += '\'' + r.text + "' ";
        }
        if (!out.empty() && out.back() == ' ') out.pop_back();
        if (p.row_end) out += "/row";
        else if (p.cell_end) out += "/cell";
        all += out;
    }
    return all;
}

struct read_case {
    const char* name;
    std::string_view rtf;
    const char* model;
};

const read_case read_cases[] = {
    {"styles_toggle_and_groups_restore", R"({\rtf1\ansi a{\b b}\i c\i0 d\par})", "'a' b'b' i'c' 'd'"},
    {"plain_ulnone_strike", R"({\rtf1 \ul u\ulnone n\strike s\plain p\uldb w})", "u'u' 'n' s's' 'p' u'w'"},
    {"font_size_colour", R"({\rtf1{\fonttbl{\f3\fswiss Arial;}{\f1 Times;}}{\colortbl;\red255\green0\blue0;})"
                         R"(\f1\fs28\cf1 x\f3 y\par})",
     "f1fs28cf1'x' fs28cf1'y'"},
    {"default_font_is_deff", R"({\rtf1\deff1{\fonttbl{\f0 A;}{\f1 B;}}x\plain y\f0 z})", "f1'xy' 'z'"},
    {"unicode_with_uc_skips", R"({\rtf1 caf\u233?\uc2\u8364\'80\'80x{\uc0\u246}\uc1\u-10179?\u-8704?})",
     "'caf\xC3\xA9\xE2\x82\xAC" "x\xC3\xB6\xF0\x9F\x98\x80'"},
    {"lone_surrogate_is_replaced", R"({\rtf1 \u-10179?x})", "'\xEF\xBF\xBDx'"},
    {"hex_through_1252", R"({\rtf1\ansi\ansicpg1252 \'e9\'80\'93\'8d})", "'\xC3\xA9\xE2\x82\xAC\xE2\x80\x9C\xC2\x8D'"},
    {"hex_through_utf8", R"({\rtf1\ansi\ansicpg65001 \'c3\'a9\'ff})", "'\xC3\xA9\xEF\xBF\xBD'"},
    {"bad_hex_tolerated", R"({\rtf1 a\'zzb\'4})", "'azzb\x04'"},
    {"indents_in_twips", R"({\rtf1\pard\qc\li2520\ri1080\fi-360 x\par\pard y\par})", "C li2520 ri1080 fi-360 'x' | 'y'"},
    {"paragraph_props_last_until_pard", R"({\rtf1\qr a\par b\par\pard\ql c})", "R 'a' | R 'b' | 'c'"},
    {"empty_paragraphs_kept", R"({\rtf1 a\par\par\
b})", "'a' |  |  | 'b'"},
    {"bullets_old_and_new_form",
     R"({\rtf1{\pntext\f1\'B7\tab}{\*\pn\pnlvlblt\pnf1{\pntxtb\'B7}}\li360 one\par{\listtext\'B7\tab}two\par\pard three\par})",
     "li360 * 'one' | li360 * 'two' | 'three'"},
    {"header_groups_kept_apart_fields_kept_with_their_result",
     R"({\rtf1{\*\unknownthing secret{nested}}{\info{\title t}}{\stylesheet{\s0 Normal;}})"
     R"({\field{\*\fldinst HYPERLINK x}{\fldrslt link}} text\unknownword 1\par})",
     "F0'link' ' text1'"},
    {"symbols", R"({\rtf1 \emdash\endash\lquote\rquote\ldblquote\rdblquote\bullet\tab\line\~\\\{\}})",
     "'\xE2\x80\x94\xE2\x80\x93\xE2\x80\x98\xE2\x80\x99\xE2\x80\x9C\xE2\x80\x9D\xE2\x80\xA2\t\n\xC2\xA0\\{}'"},
    {"pictures_png_hex_jpeg_bin_others_carried",
     "{\\rtf1{\\*\\shppict{\\pict\\pngblip\\picw2\\pich3 89 50\n4e47}}{\\nonshppict{\\pict\\wmetafile8 11}}"
     "{\\pict\\jpegblip\\bin4 \xFF\xD8\xFF\xE0}{\\pict\\emfblip 00}x}",
     "png(4 2x3) jpeg(4 0x0) emf(18)* 'x'"},
    // A metafile kept in \shppict takes its fallback for other readers along; a fallback
    // alone is kept too, as what shows nothing.
    {"metafile_with_its_fallback_one_group",
     "{\\rtf1{\\*\\shppict{\\pict\\emfblip 00}}\n{\\nonshppict{\\pict\\wmetafile8 11}}a{\\nonshppict{\\pict\\wmetafile8 11}}}",
     "emf(64)* 'a' kept(34)*"},
    // A \shppict holding more than its picture keeps the picture as a group of its own, and a
    // fallback inside it stays with its picture, once.
    {"shppict_with_text_keeps_the_picture_apart", R"({\rtf1{\*\shppict{\pict\emfblip 00}x}})", "emf(18)* 'x'"},
    {"shppict_with_a_table_keeps_the_picture_apart", R"({\rtf1{\*\shppict{\pict\emfblip 00}{\colortbl;\red1\green2\blue3;}}})",
     "emf(18)*"},
    {"fallback_inside_shppict_kept_once", R"({\rtf1{\*\shppict{\pict\emfblip 00}{\nonshppict{\pict\wmetafile8 11}}}})",
     "emf(52)*"},
    {"unicode_word_in_picture_data_is_nothing", R"({\rtf1\uc2{\pict\emfblip\u0 0102}})", "emf(23)*"},
    {"dib_and_object_carried", R"({\rtf1{\pict\dibitmap0\picw1\pich1 2800}{\object\objemb{\*\objdata 0102}{\result{\pict\wmetafile8 00}}}})",
     "dib(34)* other(63)*"},
    {"bookmark_footnote_and_its_mark_kept_in_place", R"({\rtf1 a{\*\bkmkstart m}b{\super\chftn}{\*\footnote \pard x}\par})",
     "'a' kept(16)* 'b' kept(14)* kept(21)*"},
    // A surrogate pair split by a kept group is no pair: the group keeps its half as read.
    {"surrogate_in_kept_group_stays_there", R"({\rtf1 a{\*\bkmkstart \u-10179?}b})", "'a' kept(24)* 'b'"},
    // "\*" and a destination's word count only first in a group, never after text or after
    // a group inside it.
    {"star_after_text_is_no_destination", R"({\rtf1 a{b\*\foo c}d})", "'abcd'"},
    {"word_after_a_group_is_no_destination", R"({\rtf1 x{}\info y{\*}\b z})", "'xy' b'z'"},
    // The header's tables and words count at the top only: a field kept whole keeps them.
    {"header_tables_and_words_inside_a_group", R"({\rtf1{\fonttbl{\f1 A;}{\f7 B;}}{\field{\colortbl;\red1\green2\blue3;}\deff7}x})",
     "kept(45)* 'x'"},
    {"mark_after_superscript_keeps_its_script", R"({\rtf1{\super x}\chftn{\sub\chpgn}})", "^'x' kept(19)* kept(12)*"},
    {"field_without_result_kept_whole", R"({\rtf1 p{\field{\*\fldinst PAGE}{\fldrslt }}q})", "'p' kept(36)* 'q'"},
    {"super_and_subscript", R"({\rtf1 H{\sub 2}O\up6 u\up0 n\dn4 d\nosupersub x\super y\plain z})",
     "'H' _'2' 'O' ^'u' 'n' _'d' 'x' ^'y' 'z'"},
    // Rows as one program writes them (the definition first, a cell of two paragraphs) and as
    // another does (the definition last, in a group of its own).
    {"table_definition_first", R"({\rtf1 a\par\trowd\trgaph108\cellx1000\cellx2000\pard\intbl b\cell c\par d\cell\row\pard e\par})",
     "'a' | tbl 'b'/cell | tbl 'c' | tbl 'd'/row | 'e'"},
    // Rows that no \row ends end with their last cell; without \trowd a row takes equal cells.
    {"space_among_row_definition_words", R"({\rtf1\trowd\trgaph108  \cellx1000 \pard\intbl a\cell\row})", "tbl 'a'/row"},
    {"row_ended_by_the_text_after_it", R"({\rtf1\intbl a\cell\pard b\par})", "tbl 'a'/row | 'b'"},
    {"row_ended_by_the_end", R"({\rtf1\intbl a\cell b})", "tbl 'a'/cell | tbl 'b'/row"},
    {"last_paragraph_without_par_keeps_its_properties", R"({\rtf1\qc a})", "C 'a'"},
    {"row_without_definition", R"({\rtf1\intbl a\cell b\cell\row})", "tbl 'a'/cell | tbl 'b'/row"},
    // A field's result over cells is a field in each cell; a result of no text is no field.
    {"field_over_two_cells", R"({\rtf1\intbl{\field{\*\fldinst X}{\fldrslt a\cell b}}\cell\row})",
     "tbl F0'a'/cell | tbl F1'b'/row"},
    {"field_of_a_paragraph_end_only", R"({\rtf1{\field{\*\fldinst X}{\fldrslt \par}}a})", " | 'a'"},
    {"table_definition_last", R"({\rtf1\pard\intbl a\cell b\cell\pard\intbl{\trowd\trgaph108\cellx1000\cellx2000\row}\pard c\par})",
     "tbl 'a'/cell | tbl 'b'/row | 'c'"},
    // As word processors write it: style sheet, page styles, associated-font words, \u with a
    // one-byte fallback, and the text in groups of their own.
    {"word_processor_output",
     "{\\rtf1\\ansi\\deff4\\adeflang1025\n"
     "{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Times New Roman;}{\\f4\\fswiss\\fprq2\\fcharset0 Sans{\\*\\falt Arial};}}\n"
     "{\\colortbl;\\red0\\green0\\blue0;\\red128\\green128\\blue128;}\n"
     "{\\stylesheet{\\s0\\snext0\\ql\\widctlpar\\cf0\\kerning1\\dbch\\af5\\loch\\f4\\hich\\af3\\fs24 Normal;}}\n"
     "{\\*\\generator a word processor}{\\info{\\creatim\\yr2024\\mo1}}{\\*\\userprops{\\propname x}\\proptype30{\\staticval y}}\n"
     "{\\*\\pgdsctbl{\\pgdsc0\\pgdscuse451\\pgwsxn11906 Default Page Style;}}\\formshade{\\*\\pgdscno0}\\paperh16838\\sectd\\sbknone\n"
     "{\\*\\ftnsep\\chftnsep}\\pgndec\\pard\\plain \\s0\\ql\\widctlpar\\ltrpar\\cf0\\dbch\\af5\\afs24\\loch\\f4\\hich\\af3\\fs24{\\rtlch \\ltrch\\loch\n"
     "Hello }{\\b\\ab\\rtlch \\ltrch\\loch\nbold}{\\rtlch \\ltrch\\loch\n w\\u246\\'f6rld}\n\\par }",
     "f1'Hello ' bf1'bold' f1' w\xC3\xB6rld'"},
    {"text_after_the_document_ignored", R"({\rtf1 a}b)", "'a'"},
    {"plain_text_one_paragraph_a_line", "one\r\ntwo\n\nthr\xE9" "e caf\xC3\xA9\r", "'one' | 'two' |  | 'thr\xC3\xA9" "e caf\xC3\xA9'"},
    {"rtf_word_inside_plain_text_is_text", "x {\\rtf1 \\b y}", "'x {\\rtf1 \\b y}'"},
};

class RtfRead : public testing::TestWithParam<read_case> {};

TEST_P(RtfRead, ReadsTheModel) {
    const read_case& c = GetParam();
    const rtf_result r = read_rtf(c.rtf);
    EXPECT_EQ(dump(r.document), c.model);
    EXPECT_TRUE(r.warnings.empty()) << r.warnings.front();
    // What the writer writes of it reads back to the same document.
    const std::string written = write_rtf(r.document);
    const rtf_document back = read_rtf(written).document;
    EXPECT_EQ(dump(back), dump(r.document)) << written;
    EXPECT_EQ(back, r.document) << written;
}

INSTANTIATE_TEST_SUITE_P(Cases, RtfRead, testing::ValuesIn(read_cases),
                         [](const testing::TestParamInfo<read_case>& i) { return std::string(i.param.name); });

TEST(RtfRead, KeepsFontAndColourTables) {
    const rtf_result r = read_rtf(
        R"({\rtf1{\fonttbl{\f0\fnil\fcharset0 Courier New;}{\f1\fcharset2{\*\panose 0}Symbol;}\f2 Caf\'e9;})"
        R"({\colortbl ;\red1\green2\blue300;\red0\green0\blue0;}})");
    ASSERT_EQ(r.document.fonts.size(), 3u);
    EXPECT_EQ(r.document.fonts[0], (rtf_font{"Courier New", 0}));
    EXPECT_EQ(r.document.fonts[1], (rtf_font{"Symbol", 2}));
    EXPECT_EQ(r.document.fonts[2], (rtf_font{"Caf\xC3\xA9", 0}));
    ASSERT_EQ(r.document.colours.size(), 3u);
    EXPECT_TRUE(r.document.colours[0].automatic);
    EXPECT_EQ(r.document.colours[1], (rtf_colour{false, 1, 2, 255}));
    EXPECT_EQ(r.document.colours[2], (rtf_colour{false, 0, 0, 0}));
}

// Whatever the text holds, it stays text: no brace, backslash or accent acts as RTF.
TEST(RtfWrite, EscapesText) {
    const struct {
        std::string_view text;
        std::string_view rtf;
    } cases[] = {
        {"a\\b{c}", "a\\\\b\\{c\\}"},
        {"caf\xC3\xA9 \xE2\x82\xAC \xE2\x86\x92", "caf\\u233\\'e9 \\u8364\\'80 \\u8594?"},
        {"\xE8\x80\x80", "\\u-32768?"},
        {"\xF0\x9F\x98\x80", "\\u-10179?\\u-8704?"},
        {"a\tb\nc", "a\\tab b\\line c"},
        {std::string_view("\x01\x00", 2), "\\'01\\'00"},
        {"caf\xE9", "caf\\u233\\'e9"},
    };
    for (const auto& c : cases) EXPECT_EQ(rtf_escape(c.text), c.rtf) << c.text;
}

rtf_document every_feature() {
    rtf_document d;
    d.fonts = {{"Arial", 0}, {"Caf{\xC3\xA9};\\x", 238}};
    d.colours = {{true}, {false, 255, 0, 0}, {false, 0, 128, 255}};
    auto text = [](std::string t, auto&& set) {
        rtf_run r;
        r.text = std::move(t);
        set(r);
        return r;
    };
    rtf_paragraph p1;
    p1.alignment = rtf_alignment::center;
    p1.left_indent = 2520;
    p1.right_indent = 1080;
    p1.first_indent = -360;
    p1.runs = {text("plain ", [](rtf_run&) {}),
               text("bold", [](rtf_run& r) { r.bold = true; }),
               text(" all", [](rtf_run& r) { r.italic = r.underline = r.strike = true; r.font = 1; r.size = 36; r.colour = 2; }),
               text("}{\\rtf1 \\b not bold\tcaf\xC3\xA9 \xF0\x9F\x98\x80\nnext line", [](rtf_run& r) { r.colour = 1; })};
    rtf_paragraph p2;
    p2.bullet = true;
    p2.left_indent = 360;
    rtf_run pic;
    pic.is_picture = true;
    pic.format = rtf_picture_format::jpeg;
    pic.picture = std::string("\xFF\xD8\x00}{\\", 6);
    pic.width = 10;
    pic.height = 20;
    pic.width_goal = 150;
    pic.height_goal = 300;
    p2.runs = {text(" item", [](rtf_run&) {}), pic, text("after", [](rtf_run& r) { r.bold = true; })};
    rtf_paragraph p3;  // empty
    rtf_paragraph p4;
    p4.alignment = rtf_alignment::right;
    p4.runs = {text(" x ", [](rtf_run&) {})};
    d.paragraphs = {p1, p2, p3, p4};
    return d;
}

TEST(RtfWrite, ReadsBackToTheSameDocument) {
    const rtf_document d = every_feature();
    const std::string rtf = write_rtf(d);
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1252", 0), 0u);
    EXPECT_NE(rtf.find("\\qc\\li2520\\ri1080\\fi-360"), std::string::npos);
    EXPECT_NE(rtf.find("Caf\\{\\u233\\'e9\\}\\'3b\\\\x;"), std::string::npos);
    for (char c : rtf) EXPECT_LT(static_cast<unsigned char>(c), 0x80) << "written RTF is 7-bit";
    const rtf_result back = read_rtf(rtf);
    EXPECT_TRUE(back.warnings.empty());
    EXPECT_EQ(back.document.fonts, d.fonts);
    EXPECT_EQ(back.document.colours, d.colours);
    EXPECT_EQ(back.document, d) << dump(back.document) << "\n" << rtf;
}

// Mixed runs in many paragraphs: every formatting change, fonts and colours in turn, text with
// escapes, control bytes, Windows-1252 and other characters, bytes that are not UTF-8, fields
// over several runs and paragraphs, a kept group, and one paragraph of 6,000 characters.
rtf_document mixed_runs() {
    rtf_document d = every_feature();
    d.fonts.push_back({"Courier New", 0});
    d.colours.push_back({false, 10, 20, 30});
    d.fields = {"{\\*\\fldinst HYPERLINK \"http://x/\"}", "{\\*\\fldinst PAGE}"};
    d.preamble = "{\\stylesheet{\\s0 Normal;}}";
    const std::string_view pieces[] = {"plain", "a\\b{c}", "caf\xC3\xA9 \xE2\x82\xAC\xE2\x80\x9A\xC6\x92",
                                       "\xE6\xBC\xA2\xE5\xAD\x97", "\xF0\x9F\x98\x80x", "tab\there\nline",
                                       std::string_view("\x01\x1F\x7F\x00", 4), "bad \xE9\xFF\xC3 utf",
                                       "", " spaced  "};
    for (int i = 0; i < 60; ++i) {
        rtf_paragraph p;
        p.alignment = static_cast<rtf_alignment>(i % 3);
        p.left_indent = (i % 4) * 360;
        p.first_indent = i % 6 == 0 ? -180 : 0;
        p.bullet = i % 7 == 3;
        for (int k = 0; k < 5; ++k) {
            const int n = i * 5 + k;
            rtf_run r;
            r.text = std::string(pieces[n % 10]) + std::to_string(n);
            r.bold = n % 2 == 0;
            r.italic = n % 3 == 0;
            r.underline = n % 5 == 0;
            r.strike = n % 11 == 0;
            r.script = static_cast<rtf_script>(n % 13 == 0 ? 1 : n % 17 == 0 ? 2 : 0);
            r.font = n % 3;
            r.size = 20 + 2 * (n % 5);
            r.colour = n % 4;
            r.field = i % 9 == 4 && k < 3 ? 0 : i % 9 == 5 && k < 1 ? 0 : i % 9 == 7 && k == 2 ? 1 : -1;
            p.runs.push_back(std::move(r));
        }
        if (i == 20) {
            rtf_run kept;
            kept.carried = "{\\*\\bkmkstart b1}";
            p.runs.insert(p.runs.begin() + 2, kept);
        }
        if (i == 30) {
            rtf_run longer;
            for (int w = 0; w < 600; ++w) longer.text += w % 50 == 0 ? "{\\} \xC3\xA9 " : "words and ";
            p.runs.push_back(std::move(longer));
        }
        d.paragraphs.push_back(std::move(p));
    }
    return d;
}

std::string read_fixture(const std::string& name) {
    std::ifstream in(std::string(MDR_FIXTURES) + "/rtf/" + name, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// The writer's bytes stay as they were recorded: mixed runs, and the two documents from other
// programs read and written back (tables, fields, pictures, kept groups).
TEST(RtfWrite, BytesAreAsRecorded) {
    const struct {
        rtf_document document;
        const char* expected;
    } cases[] = {
        {mixed_runs(), "mixed_runs.written.rtf"},
        {read_rtf(read_fixture("office_parts.rtf")).document, "office_parts.written.rtf"},
        {read_rtf(read_fixture("pandoc_parts.rtf")).document, "pandoc_parts.written.rtf"},
    };
    for (const auto& c : cases) {
        const std::string expected = read_fixture(c.expected);
        ASSERT_FALSE(expected.empty()) << c.expected;
        EXPECT_EQ(write_rtf(c.document), expected) << c.expected;
    }
}

TEST(RtfWrite, EmptyDocumentIsAWholeRtf) {
    EXPECT_EQ(write_rtf({}), "{\\rtf1\\ansi\\ansicpg1252\\deff0\n}");
    EXPECT_EQ(read_rtf(write_rtf({})).document, rtf_document{});
}

// What the model does not show is kept as it was read: the header's groups apart, a field's
// head, a row's definition; their font numbers become the font table's indexes, which the
// writer numbers by, and the writer's generator line is left out.
TEST(RtfRead, KeepsWhatItDoesNotShowAsRead) {
    const rtf_result r = read_rtf(
        R"({\rtf1\deff9{\fonttbl{\f5 A;}{\f9 B;}}{\*\generator x}{\stylesheet{\s0\f9 Normal;}}{\*\unknownthing{n}})"
        "\n"
        R"(x{\*\bkmkstart{\f5 y}}{\field\fldlock{\*\fldinst {\f9 HYPERLINK} "u"}{\fldrslt link}}\par)"
        R"(\trowd\trgaph108\clbrdrb\brdrs\cellx1000 \pard\intbl c\cell\row})");
    EXPECT_TRUE(r.warnings.empty());
    const rtf_document& d = r.document;
    EXPECT_EQ(d.preamble, R"({\stylesheet{\s0\f1 Normal;}}{\*\unknownthing{n}})");
    EXPECT_EQ(d.default_font, 1);
    ASSERT_EQ(d.fields.size(), 1u);
    EXPECT_EQ(d.fields[0], R"(\fldlock{\*\fldinst {\f1 HYPERLINK} "u"})");
    ASSERT_EQ(d.paragraphs.size(), 2u);
    EXPECT_EQ(d.paragraphs[0].runs.at(1).carried, R"({\*\bkmkstart{\f0 y}})");
    EXPECT_EQ(d.paragraphs[1].row_definition, R"(\trowd\trgaph108\clbrdrb\brdrs\cellx1000)");
    // A font's number of any length is the number the reader takes; one the table lacks stays.
    EXPECT_EQ(read_rtf(R"({\rtf1{\fonttbl{\f0 A;}{\f1 B;}}a{\*\bkmkstart\f000000000001 m}})").document.paragraphs.at(0).runs.at(1).carried,
              R"({\*\bkmkstart\f1 m})");
    EXPECT_EQ(read_rtf(R"({\rtf1{\fonttbl{\f1 A;}}a{\*\bkmkstart\f00 m}})").document.paragraphs.at(0).runs.at(1).carried,
              R"({\*\bkmkstart\f0 m})");
}

// The header's groups at the top go to the header up to the first \pard; from there on, and
// inside another group, a group stands in the text where it was, once (a bookmark at the
// start of the text or of a run, a group inside a field).
TEST(RtfRead, HeaderEndsAtTheFirstPard) {
    const struct {
        std::string_view rtf;
        const char* preamble;
        const char* model;
    } cases[] = {
        {R"({\rtf1{\info x}\pard{\*\bkmkstart m}a})", R"({\info x})", "kept(16)* 'a'"},
        {R"({\rtf1{\b{\*\bkmkstart m}x}})", "", "kept(16)* b'x'"},
        {R"({\rtf1{\field{\*\x}}})", "", "kept(6)*"},
    };
    for (const auto& c : cases) {
        const rtf_result r = read_rtf(c.rtf);
        EXPECT_EQ(r.document.preamble, c.preamble) << c.rtf;
        EXPECT_EQ(dump(r.document), c.model) << c.rtf;
        EXPECT_EQ(read_rtf(write_rtf(r.document)).document, r.document) << c.rtf;
    }
}

// A table in a table and a field in a field are read as text: writing drops their structure,
// and the reader says so.
TEST(RtfRead, SaysWhatItKeepsOnlyInPart) {
    const struct {
        const char* name;
        std::string_view rtf;
        const char* model;
        const char* warning;
    } cases[] = {
        {"nested_table", R"({\rtf1\intbl a\cell\itap2 b\nestcell c\nestcell\nestrow\itap1\cell\row})",
         "tbl 'a'/cell | tbl 'b\tc\t' | tbl/row", "table inside a table"},
        {"nested_field", R"({\rtf1{\field{\*\fldinst A}{\fldrslt x{\field{\*\fldinst B}{\fldrslt y}}}}})", "F0'xy'",
         "field inside a field"},
    };
    for (const auto& c : cases) {
        const rtf_result r = read_rtf(c.rtf);
        EXPECT_EQ(dump(r.document), c.model) << c.name;
        ASSERT_EQ(r.warnings.size(), 1u) << c.name;
        EXPECT_NE(r.warnings[0].find(c.warning), std::string::npos) << c.name << ": " << r.warnings[0];
    }
}

// A text with everything the model keeps apart: the writer gives back each carried group as
// it came, fields with their heads, rows with their definitions, and what it writes reads
// back to the same model and writes again to the same bytes.
TEST(RtfWrite, WritesBackWhatItKeptAsItCame) {
    const std::string in =
        "{\\rtf1\\ansi\\deff1{\\fonttbl{\\f0 Sym;}{\\f1 Sans;}}{\\colortbl;\\red0\\green0\\blue255;}"
        "{\\stylesheet{\\s0 Normal;}}\n"
        "\\pard\\qc H{\\sub 2}O and {\\field{\\*\\fldinst HYPERLINK \"https://example.org\"}{\\fldrslt{\\cf1\\ul a link}}} "
        "{\\*\\bkmkstart m}{\\pict\\wmetafile8\\picw10\\pich10 0100090000}\\par"
        "\\pard\\li720{\\field{\\*\\fldinst TOC}{\\fldrslt one\\par\\pard\\qr two\\par}}"
        "\\trowd\\trgaph108\\cellx1000\\cellx2000\\pard\\intbl x\\super 2\\nosupersub\\cell\\pard\\intbl y\\cell\\row"
        "\\pard{\\*\\shppict{\\pict\\emfblip 0100}}{\\nonshppict{\\pict\\wmetafile8 0200}}\\par}";
    const rtf_result r = read_rtf(in);
    ASSERT_TRUE(r.warnings.empty()) << r.warnings.front();
    const std::string out = write_rtf(r.document);
    for (std::string_view kept : {"{\\stylesheet{\\s0 Normal;}}", "{\\*\\bkmkstart m}", "{\\pict\\wmetafile8\\picw10\\pich10 0100090000}",
                                  "{\\field{\\*\\fldinst HYPERLINK \"https://example.org\"}{\\fldrslt",
                                  "{\\*\\shppict{\\pict\\emfblip 0100}}{\\nonshppict{\\pict\\wmetafile8 0200}}",
                                  "\\trowd\\trgaph108\\cellx1000\\cellx2000", "\\super", "\\sub", "\\deff1"})
        EXPECT_NE(out.find(kept), std::string::npos) << kept << "\n" << out;
    const rtf_result back = read_rtf(out);
    EXPECT_TRUE(back.warnings.empty());
    EXPECT_EQ(dump(back.document), dump(r.document)) << out;
    EXPECT_EQ(back.document, r.document) << out;
    EXPECT_EQ(write_rtf(back.document), out);
    // The field over two paragraphs is one field, each paragraph with its own alignment.
    EXPECT_EQ(dump(r.document),
              "C f1'H' _f1'2' f1'O and ' F0uf1cf1'a link' f1' ' kept(16)* wmf(43)* | li720 F1f1'one' | R F1f1'two' | "
              "tbl f1'x' ^f1'2'/cell | tbl f1'y'/row | emf(68)*");
}

// Each cap ends the reading with a warning; what came before it is kept.
struct cap_case {
    const char* name;
    std::string rtf;
    const char* kept;
    const char* warning;
};

std::string repeated(std::string_view s, std::size_t n) {
    std::string out;
    out.reserve(s.size() * n);
    for (std::size_t i = 0; i < n; ++i) out += s;
    return out;
}

TEST(RtfRead, CapsKeepWhatWasRead) {
    const cap_case cases[] = {
        {"deep_nesting", "{\\rtf1 ok" + repeated("{", 10000) + "lost", "'ok'", "nested deeper than 256"},
        {"many_groups", "{\\rtf1 ok" + repeated("{}", rtf_max_groups) + "lost}", "'ok'", "groups past 2,000,000"},
        {"huge_bin", "{\\rtf1 ok{\\pict\\pngblip\\bin999999999999 ab}}", "'ok'", "past the end of the input"},
        {"negative_bin", "{\\rtf1 ok\\bin-5 more}", "'okmore'", "negative length"},
        {"huge_uc", "{\\rtf1\\uc100\\u233 abc}", "'\xC3\xA9'", "\\uc100 read as \\uc16"},
        {"truncated", "{\\rtf1 {\\b bold", "b'bold'", "ended inside a group"},
        {"truncated_in_shppict", "{\\rtf1 a{\\*\\shppict{\\pict\\emfblip 00}", "'a' emf(18)*", "ended inside a group"},
        {"huge_picture", "{\\rtf1{\\pict\\pngblip\\bin" + std::to_string(rtf_max_picture_bytes + 1) + ' ' +
                             std::string(rtf_max_picture_bytes + 1, 'p') + "}after}",
         "'after'", "picture past"},
        {"too_much_text", "{\\rtf1 " + std::string(rtf_max_characters - 2, 'a') + "\\par bcd}", nullptr,
         "text cut at 9,437,183 characters"},
        {"odd_code_page", "{\\rtf1\\ansicpg1251 \\'e9}", "'\xC3\xA9'", "code page 1251"},
    };
    for (const cap_case& c : cases) {
        const rtf_result r = read_rtf(c.rtf);
        ASSERT_EQ(r.warnings.size(), 1u) << c.name;
        EXPECT_NE(r.warnings[0].find(c.warning), std::string::npos) << c.name << ": " << r.warnings[0];
        if (c.kept) { EXPECT_EQ(dump(r.document), c.kept) << c.name; }
    }
}

TEST(RtfRead, TextCapKeepsTheTextUpToIt) {
    const rtf_result r = read_rtf("{\\rtf1 " + std::string(rtf_max_characters - 2, 'a') + "\\par bcd}");
    ASSERT_EQ(r.document.paragraphs.size(), 2u);
    EXPECT_EQ(r.document.paragraphs[1].runs.at(0).text, "b");
}

}  // namespace
}  // namespace mdr::richedit
