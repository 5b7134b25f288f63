// The program's bytes reach the toolkit as UTF-8 when they are valid UTF-8, and as
// Windows-1252 otherwise, so that texts of old documents keep their accents and quotes.
#include "platform/gui/text_codec.h"

#include <QString>

#include <gtest/gtest.h>

namespace mdr::gui::detail {
namespace {

struct codec_case {
    const char* name;
    std::string_view bytes;
    const char16_t* shown;
};

const codec_case codec_cases[] = {
    {"ascii", "Mind map", u"Mind map"},
    {"utf8_accent", "caf\xC3\xA9", u"caf\u00E9"},
    {"utf8_euro", "\xE2\x82\xAC 5", u"\u20AC 5"},
    {"cp1252_accent", "caf\xE9", u"caf\u00E9"},
    {"cp1252_euro_and_quotes", "\x80 \x93q\x94", u"\u20AC \u201Cq\u201D"},
    {"cp1252_unassigned_keeps_c1", "\x81", u"\u0081"},
    {"truncated_utf8_reads_as_cp1252", "\xC3", u"\u00C3"},
    {"embedded_nul_kept", std::string_view("a\0b", 3), u"a\u0000b"},
    {"empty", "", u""},
};

class TextCodec : public testing::TestWithParam<codec_case> {};

TEST_P(TextCodec, ShowsTheBytes) {
    const codec_case& c = GetParam();
    const std::u16string_view expected(c.shown, c.name == std::string_view("embedded_nul_kept") ? 3
                                                   : std::char_traits<char16_t>::length(c.shown));
    EXPECT_EQ(to_display_text(c.bytes), QString(reinterpret_cast<const QChar*>(expected.data()),
                                                static_cast<qsizetype>(expected.size())));
}

INSTANTIATE_TEST_SUITE_P(Cases, TextCodec, testing::ValuesIn(codec_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mdr::gui::detail
