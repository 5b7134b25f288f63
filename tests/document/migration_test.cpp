// Opening a document of an older format converts it in memory, step by step, to the
// current form; a current one is left alone and a newer one is refused untouched. Each
// conversion changes only the rows its rule names and keeps the order of every table.
#include "document/migration.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "document/file_format.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "shell/seams.h"
#include "support/change_probe.h"
#include "support/reset_hooks.h"
#include "support/slurp.h"

namespace mdr {
namespace {

using testing_support::slurp;

// The document as file text, with LF line ends so that cases can be written as literals.
std::string document_text() {
    std::string text = write_table_text(document_table_set());
    std::string out;
    for (char c : text)
        if (c != '\r') out.push_back(c);
    return out;
}

void load_text(const std::string& text) { read_table_text(text, document_table_set()); }

class MigrationTest : public ::testing::Test {
protected:
    testing_support::changed_flag_probe modified;
    std::vector<std::string> errors;  // "title: text"
    std::vector<std::string> notes;

    void SetUp() override {
        clear_document_tables();
        testing_support::reset_all_hooks();
        seams::user_output.error_box = [this](const std::string& text, const std::string& title) {
            errors.push_back(title + ": " + text);
        };
        seams::user_output.information_box = [this](const std::string& text, const std::string& title) {
            notes.push_back(title + ": " + text);
        };
    }
    void TearDown() override {
        testing_support::reset_all_hooks();
        clear_document_tables();
    }
};

// ---------------------------------------------------------------- [SECTION] The version check

// A small document whose rows show which steps ran: the link's style 6 goes only below
// 20010, its bit 6 moves only below 20110, and the c_ row goes below 20210.
const std::string probe_rows =
    "b_(1,2,64,6,0,0,\"\")\n"
    "c_(1,3)\n";
const std::string converted_params =
    "p_(67,25)\n"
    "p_(23,80)\n"
    "p_(80,1)\n"
    "p_(350,20310)\n";
const std::string cluster_row = "bin_(1,10,\"\",300,100,$[03,00])\n";

struct version_case {
    const char* name;
    std::int32_t version;  // 0: no parameter 350 row
    const char* file;
    version_check outcome;
    bool note;
    std::string after;  // "" = unchanged
};

std::string before_text(const version_case& c) {
    std::string params = c.version ? "p_(350," + std::to_string(c.version) + ")\n" : "";
    // The file order: b_ before p_ before c_.
    return "b_(1,2,64,6,0,0,\"\")\n" + params + "c_(1,3)\n";
}

const std::string after_20110 = "b_(1,2,64,6,0,0,\"\")\n" + converted_params + cluster_row;
const std::string after_20010 = "b_(1,2,2228224,6,0,0,\"\")\n" + converted_params + cluster_row;
// Style 6 became bit 12 (0x1000) with style 0, then bit 6 became bits 17 and 21.
const std::string after_oldest = "b_(1,2,2232320,0,0,0,\"\")\n" + converted_params + cluster_row;

const version_case version_cases[] = {
    {"Newer", 20400, "/d/a.mdr", version_check::refused, false, ""},
    {"MuchNewer", 2147483647, "/d/a.mdr", version_check::refused, false, ""},
    {"HighestAccepted", 20399, "/d/a.mdr", version_check::current, false, ""},
    {"Current", 20310, "/d/a.mdr", version_check::current, false, ""},
    {"OldestCurrent", 20210, "/d/a.mdr", version_check::current, false, ""},
    {"JustOld", 20209, "/d/a.mdr", version_check::converted, true, after_20110},
    {"Format20110", 20110, "/d/a.mdr", version_check::converted, true, after_20110},
    {"Format20109", 20109, "/d/a.mdr", version_check::converted, true, after_20010},
    {"Format20010", 20010, "/d/a.mdr", version_check::converted, true, after_20010},
    {"Format20009", 20009, "/d/a.mdr", version_check::converted, true, after_oldest},
    {"NoFormatNumber", 0, "/d/a.mdr", version_check::converted, true, after_oldest},
    {"NegativeFormatNumber", -5, "/d/a.mdr", version_check::converted, true, after_oldest},
    // The new-document template is converted without a note.
    {"Template", 20000, "/d/untitled.mdr", version_check::converted, false, after_oldest},
    {"TemplateNameInFolder", 20000, "/d/untitled.mdr.old/a.mdr", version_check::converted, false, after_oldest},
    {"CapitalisedIsNotTemplate", 20000, "/d/Untitled.mdr", version_check::converted, true, after_oldest},
};

class MigrationVersionCheck : public MigrationTest, public ::testing::WithParamInterface<version_case> {};

TEST_P(MigrationVersionCheck, ConvertsOnlyOldFormatsAndRefusesNewerOnes) {
    const version_case& c = GetParam();
    const std::string before = before_text(c);
    load_text(before);
    ASSERT_EQ(get_para(para::file_format), c.version);

    EXPECT_EQ(check_file_version(c.version, c.file), c.outcome);

    EXPECT_EQ(document_text(), c.after.empty() ? before : c.after);
    if (c.outcome == version_check::refused)
        EXPECT_EQ(errors, std::vector<std::string>{"Migrating File: Incompatible Mindara file version"});
    else
        EXPECT_TRUE(errors.empty());
    if (c.note)
        EXPECT_EQ(notes, std::vector<std::string>{"Note: File " + std::string(c.file) +
                                                  " will be converted to Mindara2003 format"});
    else
        EXPECT_TRUE(notes.empty());
    EXPECT_EQ(modified > 0, c.outcome == version_check::converted);
}

INSTANTIATE_TEST_SUITE_P(MigrationVersions, MigrationVersionCheck, ::testing::ValuesIn(version_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MigrationTest, NoteIsShownBeforeAnythingChanges) {
    load_text("c_(1,3)\n");
    std::string seen;
    seams::user_output.information_box = [&](const std::string&, const std::string&) { seen = document_text(); };
    EXPECT_EQ(check_file_version(20000, "/d/a.mdr"), version_check::converted);
    EXPECT_EQ(seen, "c_(1,3)\n");
}

// ---------------------------------------------------------------- [SECTION] Whole documents

// Each fixture holds rows for every conversion its format needs and rows none of them
// may touch; its .migrated twin is the document after opening.
class MigrationFixture : public MigrationTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MigrationFixture, OpensConvertedAndReopensUnchanged) {
    const std::string path = std::string(MDR_FIXTURES) + "/" + GetParam() + ".mdr";
    read_document_file(path);
    EXPECT_EQ(check_file_version(get_para(para::file_format), path), version_check::converted);
    const std::string expected = slurp(std::string(MDR_FIXTURES) + "/" + GetParam() + ".migrated.mdr");
    EXPECT_EQ(write_table_text(document_table_set()), expected);
    EXPECT_EQ(notes.size(), 1u);

    // The saved form is current: reading it again converts nothing.
    clear_document_tables();
    modified = 0;
    notes.clear();
    read_table_text(expected, document_table_set());
    EXPECT_EQ(check_file_version(get_para(para::file_format), path), version_check::current);
    EXPECT_EQ(write_table_text(document_table_set()), expected);
    EXPECT_TRUE(notes.empty());
    EXPECT_EQ(modified, 0);
}

INSTANTIATE_TEST_SUITE_P(MigrationFormats, MigrationFixture, ::testing::Values("old_20000", "old_20100", "old_20200"),
                         [](const auto& info) { return std::string(info.param); });

// ---------------------------------------------------------------- [SECTION] Each conversion

struct conversion_case {
    const char* name;
    void (*convert)();
    const char* before;
    const char* after;
};

const conversion_case conversion_cases[] = {
    {"LinkStyles", convert_link_styles,
     // style 6; Curve 1; Curve 2; style 6 of form 3 with the upper half set; Curve 1 with
     // style 6; a Bezier link, untouched
     "b_(1,2,74565,6,7,0,\"a\")\n"
     "b_(2,1,16384,1281,0,0,\"\")\n"
     "b_(3,1,16384,1537,0,0,\"\")\n"
     "b_(1,3,65536,774,0,0,\"\")\n"
     "b_(2,3,16384,1286,0,0,\"\")\n"
     "b_(3,2,5,3584,9,0,\"b\")\n",
     "b_(1,2,13125,0,7,0,\"a\")\n"
     "b_(2,1,8192,1281,0,0,\"\")\n"
     "b_(3,1,8192,1537,0,0,\"\")\n"
     "b_(1,3,4096,768,0,0,\"\")\n"
     "b_(2,3,12288,1280,0,0,\"\")\n"
     "b_(3,2,5,3584,9,0,\"b\")\n"},
    {"ShapeCurvatures", convert_shape_curvatures,
     // 218 from its default (30), 219 from its row (40); the curvature byte wraps
     "s_(2,23,0,1027,0,0,0,0,0)\n"
     "s_(3,9,0,5,0,0,0,0,0)\n"
     "s_(4,7,0,1,2,0,0,5,5)\n"
     "s_(5,23,0,65000,0,0,0,0,0)\n"
     "p_(219,40)\n",
     "s_(2,23,0,8707,0,0,0,0,0)\n"
     "s_(3,9,0,10245,0,0,0,0,0)\n"
     "s_(4,7,0,1,2,0,0,5,5)\n"
     "s_(5,23,0,7144,0,0,0,0,0)\n"
     "p_(219,40)\n"},
    {"PictureFileObjects", convert_picture_file_objects,
     "j_(1,\"p\",1,0,0,4,0,169,15,1,0,7,\"photo.bmp\")\n"
     "j_(2,\"b\",1,0,0,4,0,161,15,1,0,0,\"not a picture\")\n"
     "j_(3,\"q\",1,0,0,4,0,169,15,1,0,0,\"\")\n"
     "bin_(2,1,\".bmp\",0,0,$[42])\n",
     "j_(1,\"p\",1,0,0,4,0,169,15,1,0,7,\"\")\n"
     "j_(2,\"b\",1,0,0,4,0,161,15,1,0,0,\"not a picture\")\n"
     "j_(3,\"q\",1,0,0,4,0,169,15,1,0,0,\"\")\n"
     "bin_(2,1,\".bmp\",0,0,$[42])\n"
     "bin_(1,2,\"photo.bmp\",0,0,$[00])\n"
     "bin_(3,2,\"\",0,0,$[00])\n"},
    // A stale row of the same key and kind is replaced, not shadowed by a second one.
    {"PictureFileReplacesStaleRow", convert_picture_file_objects,
     "j_(1,\"p\",1,0,0,4,0,169,15,1,0,0,\"new.bmp\")\n"
     "bin_(1,2,\"old.bmp\",0,0,$[00])\n"
     "bin_(1,1,\".bmp\",0,0,$[42])\n",
     "j_(1,\"p\",1,0,0,4,0,169,15,1,0,0,\"\")\n"
     "bin_(1,1,\".bmp\",0,0,$[42])\n"
     "bin_(1,2,\"new.bmp\",0,0,$[00])\n"},
    {"LinkArrowBits", convert_link_arrow_bits,
     "b_(1,2,64,0,0,0,\"\")\n"
     "b_(2,1,1024,0,0,0,\"\")\n"
     "b_(1,3,1088,0,0,0,\"\")\n"
     "b_(3,1,2147483713,0,0,0,\"\")\n"
     "b_(2,3,1,0,0,0,\"\")\n",
     "b_(1,2,2228224,0,0,0,\"\")\n"
     "b_(2,1,4456448,0,0,0,\"\")\n"
     "b_(1,3,6684672,0,0,0,\"\")\n"
     "b_(3,1,2149711873,0,0,0,\"\")\n"
     "b_(2,3,1,0,0,0,\"\")\n"},
    {"LowerLevelsFromParameter65", convert_lower_level_parameters,
     "p_(65,2)\np_(21,150)\n",
     "p_(21,150)\np_(366,3)\np_(65,0)\n"},
    {"LowerLevelsFromLevelRange", convert_lower_level_parameters,
     "p_(65,0)\np_(50,1)\np_(51,3)\np_(366,0)\n",
     "p_(65,0)\np_(50,1)\np_(51,3)\np_(366,1)\n"},
    {"LowerLevelsNegative65", convert_lower_level_parameters,
     "p_(65,-1)\np_(366,4)\np_(51,3)\n",
     "p_(366,4)\np_(51,3)\np_(65,0)\n"},
    {"LowerLevelsLargest65", convert_lower_level_parameters,
     "p_(65,2147483647)\n",
     "p_(366,-2147483648)\np_(65,0)\n"},
    {"LowerLevelsNothingStored", convert_lower_level_parameters, "", ""},
    {"ClusterCodes", convert_cluster_codes,
     // Spacings from the defaults; code 0 becomes a row too; a code is cut to 16 bits;
     // styles lose bit 15 and above
     "j_(5,\"a\",1,0,0,4,0,161,15,4294967295,0,0,\"\")\n"
     "j_(6,\"b\",1,0,0,4,0,161,15,8193,0,0,\"\")\n"
     "j_(7,\"c\",1,0,0,4,0,161,15,98305,0,0,\"\")\n"
     "bin_(5,1,\".bmp\",0,0,$[42])\n"
     "c_(5,3)\n"
     "c_(6,0)\n"
     "c_(7,70000)\n",
     "j_(5,\"a\",1,0,0,4,0,161,15,32767,0,0,\"\")\n"
     "j_(6,\"b\",1,0,0,4,0,161,15,8193,0,0,\"\")\n"
     "j_(7,\"c\",1,0,0,4,0,161,15,1,0,0,\"\")\n"
     "bin_(5,1,\".bmp\",0,0,$[42])\n"
     "bin_(5,10,\"\",300,100,$[03,00])\n"
     "bin_(6,10,\"\",300,100,$[00,00])\n"
     "bin_(7,10,\"\",300,100,$[70,11])\n"},
    {"ClusterSpacingsFromParameters", convert_cluster_codes,
     "p_(213,2)\np_(214,1)\nbin_(5,10,\"\",1,1,$[09,00])\nc_(5,3)\n",
     "p_(213,2)\np_(214,1)\nbin_(5,10,\"\",310,110,$[03,00])\n"},
    {"LinkBitsAndLabelPositions", convert_link_bits_and_label_positions,
     // bit 7; old bit 15 is lost; bits 13 and 14; bits 7 and 13 with the upper half kept;
     // then label positions 0, 1, 2, 10, 11, 55, 100 and a junk 65535, colours kept
     "b_(1,2,128,0,7,0,\"\")\n"
     "b_(2,1,32768,0,65541,0,\"\")\n"
     "b_(1,3,24576,0,131072,0,\"\")\n"
     "b_(3,1,73856,0,655363,0,\"\")\n"
     "b_(2,3,0,0,720901,0,\"\")\n"
     "b_(3,2,0,0,3604485,0,\"\")\n"
     "b_(1,4,0,0,6553605,0,\"\")\n"
     "b_(4,1,0,0,4294901763,0,\"\")\n",
     "b_(1,2,8192,0,7,0,\"\")\n"
     "b_(2,1,0,0,5111813,0,\"\")\n"
     "b_(1,3,49152,0,5242880,0,\"\")\n"
     "b_(3,1,90112,0,6160387,0,\"\")\n"
     "b_(2,3,0,0,8388613,0,\"\")\n"
     "b_(3,2,0,0,20316165,0,\"\")\n"
     "b_(1,4,0,0,32374789,0,\"\")\n"
     "b_(4,1,0,0,2150629379,0,\"\")\n"},
    {"ShapeKinds", convert_shape_kinds,
     // moved rows go to the end in the order met, the last row among them
     "s_(2,23,1,0,0,0,0,0,0)\n"
     "s_(3,9,1,0,0,0,0,0,0)\n"
     "s_(4,23,2,7,0,0,0,0,0)\n"
     "s_(5,1,1,0,0,0,0,0,0)\n"
     "s_(6,23,3,0,0,0,0,0,0)\n",
     "s_(3,9,1,0,0,0,0,0,0)\n"
     "s_(5,1,1,0,0,0,0,0,0)\n"
     "s_(2,9,1,0,0,0,0,0,0)\n"
     "s_(4,9,2,7,0,0,0,0,0)\n"
     "s_(6,9,3,0,0,0,0,0,0)\n"},
    {"ShapeKindsAllMoved", convert_shape_kinds,
     "s_(1,23,0,0,0,0,0,0,0)\ns_(2,23,0,0,0,0,0,0,0)\n",
     "s_(1,9,0,0,0,0,0,0,0)\ns_(2,9,0,0,0,0,0,0,0)\n"},
    {"ShapeKindsEmpty", convert_shape_kinds, "", ""},
    {"Parameters", convert_parameters,
     "p_(67,10)\np_(66,4)\np_(23,3)\np_(21,150)\n",
     "p_(21,150)\np_(67,45)\np_(23,50)\np_(80,1)\n"},
    {"ParametersAbsent", convert_parameters, "", "p_(67,25)\np_(23,80)\np_(80,1)\n"},
    {"ParametersKept80", convert_parameters,
     "p_(23,8)\np_(80,5)\np_(66,-5)\n",
     "p_(80,5)\np_(67,0)\np_(23,0)\n"},
};

class MigrationConversion : public MigrationTest, public ::testing::WithParamInterface<conversion_case> {};

TEST_P(MigrationConversion, RewritesOnlyMatchingRowsInOrder) {
    load_text(GetParam().before);
    GetParam().convert();
    EXPECT_EQ(document_text(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(MigrationSteps, MigrationConversion, ::testing::ValuesIn(conversion_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MigrationLabelGrid, MapsTheTenWideGridOntoTheTwentyFiveWideOne) {
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {0, 0}, {1, 78}, {2, 80}, {10, 94}, {11, 128}, {55, 310}, {91, 478}, {100, 494},
    };
    for (auto [old_position, position] : cases)
        EXPECT_EQ(regrid_label_position(old_position), position) << old_position;
}

}  // namespace
}  // namespace mdr
