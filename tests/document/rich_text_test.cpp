// Plain text made RTF: the template byte for byte, text that never acts as RTF whatever it
// holds, line feeds as paragraphs; RTF Contents passed on as they are.
#include "document/rich_text.h"

#include <gtest/gtest.h>

#include <string>

#include "document/para_codes.h"
#include "document/params.h"
#include "platform/richedit/rtf.h"
#include "support/document_fixture.h"

namespace mdr {
namespace {

class RichText : public testing_support::document_fixture {};

std::string plain_of(const std::string& rtf) { return richedit::rtf_plain_text(richedit::read_rtf(rtf).document); }

// Every part of the program compares with the empty document: its bytes must not drift.
TEST_F(RichText, TheEmptyDocumentKeepsItsBytes) {
    set_string_para(para::text_window_font_face, "Serif");
    set_para(para::text_window_font, 0);
    EXPECT_EQ(plain_text_to_rtf(""),
              "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Serif;}}\r\n"
              "\\pard\\plain\\f0\\fs20 \r\n"
              "\\par }\r\n");
    set_para(para::text_window_font, 2);
    set_string_para(para::text_window_font_face, "Caf\xC3\xA9 {x};y");
    EXPECT_EQ(plain_text_to_rtf("one\ntwo"),
              "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Caf\\u233\\'e9 \\{x\\}y;}}\r\n"
              "\\pard\\plain\\f0\\fs24 one\\par\r\ntwo\r\n"
              "\\par }\r\n");
    std::string wrapped = plain_text_to_rtf("");
    wrapped.insert(wrapped.find("\\fs24 ") + 6, "\\b x\\b0");
    EXPECT_EQ(rtf_template("\\b x\\b0"), wrapped);
}

// Whatever plain text holds reads back as that text: backslashes, braces, control words,
// non-ASCII and tabs are text, never RTF.
TEST_F(RichText, PlainTextNeverActsAsRtf) {
    const char* texts[] = {
        "a\\b{c}d",
        "{\\rtf1\\ansi\\b bold}",
        "\\par \\u65? \\'41 }}}{{{",
        "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
        "tab\there",
        "one\ntwo\n\nfour",
        "",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const std::string rtf = plain_text_to_rtf(text);
        EXPECT_TRUE(rtf.starts_with(rtf_signature));
        EXPECT_EQ(plain_of(rtf), text);
        EXPECT_TRUE(richedit::read_rtf(rtf).warnings.empty());
    }
    // CR LF ends lines as LF does.
    EXPECT_EQ(plain_text_to_rtf("one\r\ntwo"), plain_text_to_rtf("one\ntwo"));
}

TEST_F(RichText, OnlyRtfWithTheSignaturePassesUnchanged) {
    const std::string rtf = "{\\rtf1\\ansi{\\b x}}";
    EXPECT_EQ(text_to_rtf(rtf), rtf);
    // "{\rtf" without "1\" is plain text: wrapped, and read back as it stands.
    for (const char* plain : {"{\\rtf x}", "{\\rtf1 x}", "plain"}) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(text_to_rtf(plain), plain_text_to_rtf(plain));
        EXPECT_EQ(plain_of(text_to_rtf(plain)), plain);
    }
}

}  // namespace
}  // namespace mdr
