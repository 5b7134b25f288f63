// File Information's numbers and listing: the format line, local file times, the CRC-32 of a
// file (0 for an empty or unreadable one), and the parameter listing that format.txt's
// entries give, with its colour, level and malformed-line rules.
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <string>

#include "document/para_codes.h"
#include "document/params.h"
#include "support/document_fixture.h"
#include "support/temp_folder.h"
#include "web/file_information.h"

namespace mdr {
namespace {

using testing_support::document_fixture;
using testing_support::temp_folder;

// Checks the format line and the file time with fixed inputs, the checksum with files written into
// a temporary folder, and the parameter listing with small format texts run against the test
// document. parameter_listing_of takes the format entries as a string; an entry names a parameter,
// and the listing joins its label with the value the document holds at that moment. Parameters
// therefore have to be set before the call.
TEST(FileInformation, FormatLine) {
    // The last two digits are the release, 10 as 1.0 and 99 as 9.9, and the digit before them ends
    // the year: 20310 gives 2003. 0 gets the line for 98 or 99.
    const struct {
        std::int32_t format;
        const char* line;
    } cases[] = {{20310, "Format = Mindara2003 Rel 1.0"},
                 {20210, "Format = Mindara2002 Rel 1.0"},
                 {20399, "Format = Mindara2003 Rel 9.9"},
                 {0, "Format = Mindara98 or 99"}};
    for (const auto& c : cases) EXPECT_EQ(format_version_line(c.format), c.line);
}

TEST(FileInformation, LocalTimeWithTwoBlanks) {
    std::tm t{};
    t.tm_year = 2004 - 1900;
    // Months count from 0, so 2 is March.
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 7;
    t.tm_min = 8;
    t.tm_sec = 9;
    // -1 lets mktime decide whether summer time applies. It reads the fields as local time and
    // format_file_time writes local time, so the expected text does not depend on the machine's
    // time zone.
    t.tm_isdst = -1;
    EXPECT_EQ(format_file_time(std::mktime(&t)), "2004-03-05  07:08:09");
}

TEST(FileInformation, Crc32OfFiles) {
    temp_folder dir{"info"};
    const auto write = [&](const std::string& name, const std::string& bytes) {
        // The stream is a temporary and closes at the end of this statement, so the bytes are in
        // the file before file_checksum opens it.
        std::ofstream(dir.file(name), std::ios::binary) << bytes;
        return dir.file(name);
    };
    // The well-known CRC-32 check value for these nine digits.
    EXPECT_EQ(file_checksum(write("check.txt", "123456789")), 0xCBF43926u);
    EXPECT_EQ(file_checksum(write("empty.txt", "")), 0u);
    EXPECT_EQ(file_checksum(dir.file("missing.txt")), 0u);
    // Across the reading blocks the sum goes on as over one buffer.
    std::string big(200000, '\0');
    // Since 7 is odd, i * 7 cut to a byte runs through all 256 values.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
    const std::uint32_t whole = crc32_update(0, {reinterpret_cast<const std::uint8_t*>(big.data()), big.size()});
    EXPECT_EQ(file_checksum(write("big.bin", big)), whole);
}

class ParameterListing : public document_fixture {};

TEST_F(ParameterListing, EntriesFromFirstParaOne) {
    set_para(para::file_format, 20310);
    set_string_para(para::title, "My <plan>");
    const std::string format =
        "heading, ignored: Para  350  Not this\n"
        "Para 1     Background colour\n"
        "Para  350  File format\n"
        "QPara  22  Title\n"
        "QPara  31  Version\n"
        "Para  xx   Not a number\n"
        "Para 35\n"
        "Other line\n"
        "Para10001  ignored\n"
        "Para  351  Last line without line feed";
    // Nothing before the Para 1 entry counts. Para entries put the value before the label, QPara
    // entries the label before the text, and the empty version leaves only the blank after the
    // equals sign.
    EXPECT_EQ(parameter_listing_of(format),
              "Para1=" + std::to_string(get_para(para::background_colour)) +
                  "   Background colour\n"
                  "Para350=20310   File format\n"
                  "P22:Title= My <plan>\n"
                  "P31:Version= \n");
    // Well formed, but without a Para 1 entry the listing never begins.
    EXPECT_EQ(parameter_listing_of("Para  350  File format\n"), "");
}

TEST_F(ParameterListing, LevelBlocksListOnlyWhatIsSet) {
    set_para(para::level_pattern(-3), 7);
    set_string_para(para::level_name(2), "Ideas");
    // A block entry covers one parameter per level, numbered base plus level: 10000 - 3 = 9997 and
    // 1000 + 2 = 1002.
    EXPECT_EQ(parameter_listing_of("Para 1     x\nPara1000n  levels\nQPara100n  names\n"),
              "Para1=" + std::to_string(get_para(para::background_colour)) +
                  "   x\nPara9997=7   Level -3 Background Pattern\nP1002:Level 2 Name= Ideas\n");
}

}  // namespace
}  // namespace mdr
