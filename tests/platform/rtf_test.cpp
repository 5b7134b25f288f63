// The RTF reader turns RTF from any program into the text windows' model, and never faults
// on RTF from outside; the writer's RTF reads back to the same model and never lets text
// act as RTF.
#include "platform/richedit/rtf.h"

#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace mdr::richedit {
namespace {

// The model in one line: paragraphs split by " | ", each with its non-default properties
// and its runs, a run as its non-default formatting and its quoted text.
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
        for (const rtf_run& r : p.runs) {
            if (r.is_picture) {
                out += std::string(r.format == rtf_picture_format::png ? "png" : "jpeg") + '(' +
                       std::to_string(r.picture.size()) + ' ' + std::to_string(r.width) + 'x' +
                       std::to_string(r.height) + ") ";
                continue;
            }
            if (r.bold) out += 'b';
            if (r.italic) out += 'i';
            if (r.underline) out += 'u';
            if (r.strike) out += 's';
            if (r.font != 0) out += 'f' + std::to_string(r.font);
            if (r.size != 24) out += "fs" + std::to_string(r.size);
            if (r.colour != 0) out += "cf" + std::to_string(r.colour);
            out += '\'' + r.text + "' ";
        }
        if (!out.empty() && out.back() == ' ') out.pop_back();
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
    {"unknown_destinations_skipped",
     R"({\rtf1{\*\unknownthing secret{nested}}{\info{\title t}}{\stylesheet{\s0 Normal;}})"
     R"({\field{\*\fldinst HYPERLINK x}{\fldrslt link}} text\unknownword 1\par})",
     "'link text1'"},
    {"symbols", R"({\rtf1 \emdash\endash\lquote\rquote\ldblquote\rdblquote\bullet\tab\line\~\\\{\}})",
     "'\xE2\x80\x94\xE2\x80\x93\xE2\x80\x98\xE2\x80\x99\xE2\x80\x9C\xE2\x80\x9D\xE2\x80\xA2\t\n\xC2\xA0\\{}'"},
    {"pictures_png_hex_jpeg_bin_others_skipped",
     "{\\rtf1{\\*\\shppict{\\pict\\pngblip\\picw2\\pich3 89 50\n4e47}}{\\nonshppict{\\pict\\wmetafile8 11}}"
     "{\\pict\\jpegblip\\bin4 \xFF\xD8\xFF\xE0}{\\pict\\emfblip 00}x}",
     "png(4 2x3) jpeg(4 0x0) 'x'"},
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

TEST(RtfWrite, EmptyDocumentIsAWholeRtf) {
    EXPECT_EQ(write_rtf({}), "{\\rtf1\\ansi\\ansicpg1252\\deff0\n}");
    EXPECT_EQ(read_rtf(write_rtf({})).document, rtf_document{});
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
        if (c.kept) EXPECT_EQ(dump(r.document), c.kept) << c.name;
    }
}

TEST(RtfRead, TextCapKeepsTheTextUpToIt) {
    const rtf_result r = read_rtf("{\\rtf1 " + std::string(rtf_max_characters - 2, 'a') + "\\par bcd}");
    ASSERT_EQ(r.document.paragraphs.size(), 2u);
    EXPECT_EQ(r.document.paragraphs[1].runs.at(0).text, "b");
}

}  // namespace
}  // namespace mdr::richedit
