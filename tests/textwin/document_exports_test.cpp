// The XML, text and RTF exports as texts: the XML keeps the numbers readers rely on and stays
// well-formed whatever the texts hold; the reports have their layout with CR LF line ends;
// the RTF report keeps a rich Object's formatting and escapes plain texts.
#include "textwin/document_exports.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "document/action_codes.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/record_utils.h"
#include "document/sequence_table.h"
#include "files/file_state.h"
#include "platform/richedit/rtf.h"
#include "shell/util/dates.h"
#include "support/document_fixture.h"
#include "support/private_settings_folder.h"
#include "viewport/sequencer_flags.h"

namespace mdr {
namespace {

using testing_support::link_between;

// Builds small documents in the global tables, exports them and checks the returned texts. Most
// checks look for fragments with their surrounding line ends, so a value has to stand in its place
// and be complete; the RTF is read back and compared as a document. The two reports need a
// sequence, which the sequence method writes from Objects already in the document, so rows are
// added first. The sequence and the number flag outlive a test, which is why SetUp sets them and
// TearDown undoes them.
class DocumentExports : public testing_support::document_fixture {
protected:
    testing_support::private_settings_folder settings{"document_exports"};

    void SetUp() override {
        document_fixture::SetUp();
        obj_seq_.clear();
        set_show_seqno(1);
    }
    void TearDown() override {
        obj_seq_.clear();
        set_show_seqno(0);
        document_fixture::TearDown();
    }
    // The sequence as the methods leave it: the entry numbered 1 is refs[0], newest first.
    void sequence(const std::vector<std::uint16_t>& refs) {
        // Each entry goes to the front, so {1, 2} leaves number 2 first and number 1 last. The ID
        // is read through an unchecked lookup: every ref must already have its Object.
        for (std::size_t i = 0; i < refs.size(); ++i) {
            const auto n = static_cast<std::int32_t>(i + 1);
            obj_seq_.push_front({refs[i], n, 0, make_seq_token(n), find_object(refs[i])->id});
        }
    }
    static std::size_t count(const std::string& text, const std::string& part) {
        std::size_t n = 0;
        // The search goes on one character after each hit, so overlapping matches count too. A
        // separator line one sign too long would therefore count twice, and a count of 2 also pins
        // the length of both lines.
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }
    static bool has_bare_line_feed(const std::string& text) {
        // A line feed at the very start has nothing before it and counts as bare; testing i == 0
        // first also keeps the index from going below zero. A carriage return on its own is not
        // reported.
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return true;
        return false;
    }
};

// ---------------------------------------------------------------- XML

TEST_F(DocumentExports, AnEmptyDocumentGivesTheThreeBlocksEachWithOneEmptyLine) {
    // The blank line is the place where the rows would stand: with rows, the first one follows the
    // opening tag's line end directly.
    EXPECT_EQ(xml_export_text(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
              "<!DOCTYPE MindaraFile SYSTEM \"mindara.dtd\">\r\n"
              "<MindaraFile>\r\n"
              "  <Parameters>\r\n\r\n  </Parameters>\r\n"
              "  <Objects>\r\n\r\n  </Objects>\r\n"
              "  <Links>\r\n\r\n  </Links>\r\n"
              "</MindaraFile>");
}

TEST_F(DocumentExports, RowsKeepTheirNumbersAndOrder) {
    // 350 goes in before 7 and must come out before it, so an export that sorted by number would
    // fail.
    p_.push_back({350, 20310});
    p_.push_back({7, -3});
    // The top bit of the style is set to show that it is written unsigned: 0x80000001 has to read
    // 2147483649, where a signed number would give -2147483647.
    object_row a = testing_support::object_at(1, -2, 15, -40)
                       .with_id("A")
                       .with_contents("one\ntwo")
                       .with_colour(4)
                       .with_action(42)
                       .with_shape(203)
                       .with_style(0x80000001u);
    a.size = -1;
    j_.push_back(a);
    object_row bare;
    bare.ref = 2;
    bare.id = "B";
    bare.level = 1;
    j_.push_back(bare);
    link_row b = link_between(1, 2);
    // Style is written as the one packed number, 14 * 256 + 2 = 3586, while the next field is
    // split: 5 * 65536 + 7 gives LabelPos 5 from the high part and Color 7 from the low 16 bits.
    // Bits is written in hexadecimal, so 255 becomes FF.
    b.shape_style = 14 * 256 + 2;
    b.label_pos_color = 5 * 65536 + 7;
    b.bits = 255;
    b.label = "x";
    b_.push_back(b);
    const std::string xml = xml_export_text();
    EXPECT_NE(xml.find("  <Parameters>\r\n    <Para Num=\"350\" Value=\"20310\"/>\r\n    <Para Num=\"7\" Value=\"-3\"/>\r\n"
                       "  </Parameters>"),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find("    <Object Ref=\"1\" ID=\"A\" Level=\"-2\" X=\"15\" Y=\"-40\" Color=\"4\" Action=\"42\" "
                       "Shape=\"203\" Size=\"-1\" Style=\"2147483649\">\r\none\r\ntwo\r\n    </Object>\r\n"
                       "    <Object Ref=\"2\" ID=\"B\""),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find("    <Link Ref1=\"1\" Ref2=\"2\" Shape=\"0\" Style=\"3586\" Color=\"7\" Bits=\"FF\" LabelPos=\"5\" "
                       "Label=\"x\"/>\r\n  </Links>"),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find("    <Object Ref=\"2\" ID=\"B\" Level=\"1\" X=\"0\" Y=\"0\" Color=\"0\" Action=\"0\" Shape=\"0\" "
                       "Size=\"0\" Style=\"0\">\r\n    </Object>"),
              std::string::npos)
        << "empty contents add no line";
    EXPECT_FALSE(xml.ends_with("\n"));
}

// One text with its two expected forms. They differ for tabs and line ends: an XML reader turns a
// literal tab or line feed in an attribute into a space, so there they become character
// references, while contents keep them and write each line feed as CR LF.
struct xml_text_case {
    const char* name;
    std::string text;
    std::string as_attribute;
    std::string as_contents;
};

TEST_F(DocumentExports, TextsAreEscapedAndCharactersXmlCannotHoldBecomeTheReplacementCharacter) {
    // A carriage return without a line feed is a reference in both forms, because a reader would
    // otherwise take it for a line feed. Bytes that are not valid UTF-8 are read one by one as
    // Windows-1252, so a sequence cut short, E2 82, gives two characters; 81 has no character
    // there and becomes U+FFFD. The NUL is appended separately because a string literal would end
    // at it.
    const xml_text_case cases[] = {
        {"markup", "a<b>&\"c'", "a&lt;b&gt;&amp;&quot;c&apos;", "a&lt;b&gt;&amp;&quot;c&apos;"},
        {"line ends and tab", "a\tb\nc\r\nd\re", "a&#9;b&#10;c&#13;&#10;d&#13;e", "a\tb\r\nc\r\nd&#13;e"},
        {"control bytes", std::string("x\x01y\x1f\x7f", 5) + std::string(1, '\0'),
         "x\xEF\xBF\xBDy\xEF\xBF\xBD\x7F\xEF\xBF\xBD", "x\xEF\xBF\xBDy\xEF\xBF\xBD\x7F\xEF\xBF\xBD"},
        {"UTF-8 kept", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
         "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"stray bytes read as Windows-1252", "\xE9t\x80\x81", "\xC3\xA9t\xE2\x82\xAC\xEF\xBF\xBD",
         "\xC3\xA9t\xE2\x82\xAC\xEF\xBF\xBD"},
        {"overlong and surrogate forms", "\xC0\xAF\xED\xA0\x80", "\xC3\x80\xC2\xAF\xC3\xAD\xC2\xA0\xE2\x82\xAC",
         "\xC3\x80\xC2\xAF\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
        {"a lead byte at the end", "ab\xE2\x82", "ab\xC3\xA2\xE2\x80\x9A", "ab\xC3\xA2\xE2\x80\x9A"},
        {"U+FFFF", "\xEF\xBF\xBF", "\xEF\xBF\xBD", "\xEF\xBF\xBD"},
    };
    // Each text serves as ID, contents and label at once, so one export checks both forms. The
    // rows are cleared first, or the fragments of an earlier case could still be found.
    for (const xml_text_case& c : cases) {
        j_.clear();
        b_.clear();
        j_.push_back(object(1, c.text).with_contents(c.text));
        j_.push_back(object(2, "B"));
        link_row b = link_between(1, 2);
        b.label = c.text;
        b_.push_back(b);
        const std::string xml = xml_export_text();
        EXPECT_NE(xml.find("ID=\"" + c.as_attribute + "\""), std::string::npos) << c.name << "\n" << xml;
        EXPECT_NE(xml.find("Label=\"" + c.as_attribute + "\""), std::string::npos) << c.name << "\n" << xml;
        EXPECT_NE(xml.find(">\r\n" + c.as_contents + "\r\n    </Object>"), std::string::npos) << c.name << "\n" << xml;
    }
}

// ---------------------------------------------------------------- Text report

TEST_F(DocumentExports, TheTextReportHasItsLayoutWithCrLfAndTwoSeparators) {
    set_string_para(para::title, "Plan & \"more\"");
    j_.push_back(object(1, "A").with_contents("first\nsecond"));
    j_.push_back(object(2, "B"));
    sequence({1, 2});
    const std::optional<std::string> text = text_export_text();
    ASSERT_TRUE(text);
    const std::string rule = "===========================================";
    const std::string expected_start = "TITLE: Plan & \"more\"\r\nCONTENTS:\r\n1 A\r\n2 B\r\n" + rule + "\r\n\r\n";
    EXPECT_TRUE(text->starts_with(expected_start)) << *text;
    EXPECT_NE(text->find("first\r\nsecond"), std::string::npos) << *text;
    EXPECT_EQ(count(*text, rule), 2u) << *text;
    EXPECT_FALSE(has_bare_line_feed(*text));
    // The document may have no file yet; the footer is then expected with an empty name.
    const std::string file = current_file_name() ? current_file_name()->full_name : "";
    const std::string footer = "\r\n" + rule + "\r\n\r\nMindara File: " + file + "\r\nLast modified: ";
    // The search text stops before the date, which changes from run to run; only the line end
    // after it is checked.
    const std::size_t at = text->rfind(footer);
    ASSERT_NE(at, std::string::npos) << *text;
    EXPECT_TRUE(text->ends_with("\r\n"));
}

TEST_F(DocumentExports, AnEmptyTitleStillOpensTheReportAndNoSequenceGivesNone) {
    j_.push_back(object(1, "A"));
    // An Object alone is not enough: without a sequence both reports return no value rather than
    // an empty text.
    EXPECT_FALSE(text_export_text());
    EXPECT_FALSE(rtf_export_text());
    sequence({1});
    EXPECT_TRUE(text_export_text()->starts_with("TITLE: \r\nCONTENTS:\r\n"));
}

// ---------------------------------------------------------------- RTF report

TEST_F(DocumentExports, TheRtfReportKeepsARichObjectsFormattingAndEscapesPlainTexts) {
    // Braces open and close groups in RTF, so an unescaped title would lose them when the report
    // is read back.
    set_string_para(para::title, "T{1}");
    const std::string rich =
        "{\\rtf1\\ansi{\\fonttbl{\\f0\\froman Serif Face;}}{\\colortbl;\\red200\\green10\\blue20;}"
        "\\pard\\plain\\f0\\fs28 plain {\\b\\cf1 Bold red}\\par second\\par}";
    j_.push_back(object(1, "Rich").with_contents(rich).with_action(action_code::open_rich_text));
    const std::string tricky = std::string("{braces} back\\slash <&> \"q\" ctl\x01 bad\xFF\nnext");
    j_.push_back(object(2, "Plain").with_contents(tricky));
    sequence({1, 2});
    const std::optional<std::string> rtf = rtf_export_text();
    ASSERT_TRUE(rtf);
    ASSERT_TRUE(rtf->starts_with("{\\rtf1"));
    // Reading the report back leaves the writer free in its choice of control words; the test
    // depends only on what a reader gets.
    const richedit::rtf_result back = richedit::read_rtf(*rtf);
    EXPECT_TRUE(back.warnings.empty());
    const std::string plain = richedit::rtf_plain_text(back.document);
    EXPECT_TRUE(plain.starts_with("TITLE: T{1}\n\nCONTENTS:\n\n1 Rich\n2 Plain\n\n===")) << plain;
    EXPECT_NE(plain.find("1 [Rich]\n\nplain Bold red\nsecond"), std::string::npos) << plain;
    EXPECT_NE(plain.find("{braces} back\\slash <&> \"q\" ctl\xEF\xBF\xBD bad\xC3\xBF\nnext"), std::string::npos) << plain;
    EXPECT_NE(plain.find("Mindara File: "), std::string::npos);

    // Points into back.document, which must stay alive and unchanged while it is used. The text
    // has to match the whole run, so bold text merged with its neighbours would not be found.
    const richedit::rtf_run* bold = nullptr;
    for (const richedit::rtf_paragraph& p : back.document.paragraphs)
        for (const richedit::rtf_run& r : p.runs)
            if (r.text == "Bold red") bold = &r;
    ASSERT_NE(bold, nullptr);
    EXPECT_TRUE(bold->bold);
    // The report has tables of its own, so the run's numbers need not be the 1 and 0 of the
    // source. The test follows each index to its entry, after checking that it lies inside the
    // table.
    ASSERT_LT(static_cast<std::size_t>(bold->colour), back.document.colours.size());
    EXPECT_EQ(back.document.colours[static_cast<std::size_t>(bold->colour)], (richedit::rtf_colour{false, 200, 10, 20}));
    ASSERT_LT(static_cast<std::size_t>(bold->font), back.document.fonts.size());
    EXPECT_EQ(back.document.fonts[static_cast<std::size_t>(bold->font)].name, "Serif Face");
    // RTF counts font sizes in half points: \fs28 is 14 points, and the run keeps the 28.
    EXPECT_EQ(bold->size, 28);
}

}  // namespace
}  // namespace mdr
