// The dictionaries accept a word by the digit, length, common-word, section, language-word,
// allowed-word, custom-dictionary and prefix tests; the index covers every section of a word
// list of any size at its exact byte offsets and is rebuilt when it does not fit the list;
// whole lines, never fragments, of the common words and the custom dictionary count; and
// what is learned goes to the user's own file.
#include "files/dictionaries.h"

#include <cstdio>
#include <filesystem>

#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "files_fixture.h"
#include "shell/settings/settings.h"

namespace mdr {
namespace {

namespace fs = std::filesystem;

// Sections AB, JQ (US words), JX (UK words), KI and RE; the language keys begin no word.
const std::string spell_txt =
    "AB ack acus andon \r\n"
    "JQ color realize \r\n"
    "JX colour realise \r\n"
    "KI nd \r\n"
    "RE al \r\n";

const std::string root_kba =
    "b_(\"un\")\r\n"
    "e_(\"\",\"\")\r\n"
    "e_(\"ed\",\"\")\r\n"
    "e_(\"ise\",\"\")\r\n"
    "this line is damaged\r\n"
    "lang_para_(0,\"jq\",\"ize\",\"ized\",\"izes\",\"izing\",\"ization\")\r\n"
    "lang_para_(1,\"jx\",\"ise\",\"ised\",\"ises\",\"ising\",\"isation\")\r\n"
    "msg_(1,\"Repeated word\")\r\n"
    "msg_(3,\"Not in dictionary\")\r\n"
    "prev_word_(\"\")\r\n";

class Dictionaries : public FilesTest {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        clear_document_tables();
        clear_dictionaries();
        put_program_files(spell_txt, root_kba, "where\n");
    }
    void TearDown() override {
        clear_dictionaries();
        FilesTest::TearDown();
    }
    void put_program_files(const std::string& spell, const std::string& root, const std::string& com) {
        make_file(program + "spell.txt", spell);
        make_file(program + "root.kba", root);
        make_file(program + "comwords.txt", com);
    }
    void use_variant(int v) {
        set_para(para::uk_spelling, v);
        spell_dict_load(0);
    }
};

TEST_F(Dictionaries, AcceptsWordsByEachTestInTurn) {
    const struct {
        const char* word;
        bool us, uk;
    } cases[] = {
        {"x1z", true, true},       {"a4", true, true},         {"ab", true, true},      {"i", true, true},
        {"where", true, true},     {"here", false, false},     {"wher", false, false},  // whole lines only
        {"abandoned", true, true}, {"abandone", false, false}, {"aback", true, true},    {"abacus", true, true},
        {"color", true, false},    {"colour", false, true},    {"realize", true, false},
        {"realise", false, true},  // the root's "ise" rule gives way to the US endings
        {"kind", true, true},      {"unkind", true, true},     {"unxy", true, true},    {"zyxq", false, false},
    };
    for (int v : {0, 1}) {
        use_variant(v);
        for (const auto& c : cases) EXPECT_EQ(is_dictionary_word(c.word), v == 0 ? c.us : c.uk) << c.word << " " << v;
    }
    EXPECT_TRUE(boxes.empty());
    // A parameter out of range reads as US.
    use_variant(7);
    EXPECT_TRUE(is_dictionary_word("color"));
}

TEST_F(Dictionaries, LoadingTwiceChangesNothingAndOtherModesNothingAtAll) {
    spell_dict_load(1);
    ASSERT_TRUE(dictionaries_loaded());
    const std::vector<spell_index_row> index = spell_index();
    spell_dict_load(1);
    spell_dict_load(2);
    EXPECT_TRUE(dictionaries_loaded());
    EXPECT_EQ(spell_index().size(), index.size());
    spell_dict_load(0);
    EXPECT_FALSE(dictionaries_loaded());
    EXPECT_TRUE(spell_index().empty());
}

// The offsets of a saved index, read back with dd, give each section's line.
TEST_F(Dictionaries, TheIndexPointsAtEachSectionLineByByteOffset) {
    spell_dict_load(1);
    const std::string kba = user + "spell.kba";
    ASSERT_TRUE(fs::exists(kba));
    const std::vector<spell_index_row> rows = read_spell_index(kba);
    ASSERT_EQ(rows.size(), 5u);
    const char* keys[] = {"ab", "jq", "jx", "ki", "re"};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].key, keys[i]);
        const std::string command = "dd if='" + program + "spell.txt' bs=1 skip=" + std::to_string(rows[i].offset) +
                                    " count=" + std::to_string(rows[i].length) + " status=none";
        std::string slice;
        FILE* dd = ::popen(command.c_str(), "r");
        ASSERT_NE(dd, nullptr);
        for (int c; (c = std::fgetc(dd)) != EOF;) slice.push_back(static_cast<char>(c));
        ::pclose(dd);
        const std::size_t line = spell_txt.find(std::string{char(keys[i][0] - 32), char(keys[i][1] - 32)});
        EXPECT_EQ(slice, spell_txt.substr(line, spell_txt.find('\r', line) - line)) << keys[i];
    }
}

// Above 64 KB and 251 keys every section is found, and a last line without its line break
// keeps its last entry.
TEST_F(Dictionaries, AWordListOfEveryKeyAndAnySizeIsIndexedWhole) {
    std::string big;
    for (char a = 'A'; a <= 'Z'; ++a)
        for (char b = 'A'; b <= 'Z'; ++b) {
            big += std::string{a, b} + " " + std::string(200, 'q') + " xyz ";
            if (a != 'Z' || b != 'Z') big += "\r\n";
        }
    ASSERT_GT(big.size(), 65536u);
    put_program_files(big, "e_(\"\",\"\")\r\n", "");
    const std::vector<spell_index_row> rows = build_spell_index(big);
    ASSERT_EQ(rows.size(), 676u);
    for (const spell_index_row& r : rows) {
        ASSERT_LE(std::uint64_t{r.offset} + r.length, big.size());
        EXPECT_EQ(big.substr(r.offset, 2), (std::string{char(r.key[0] - 32), char(r.key[1] - 32)}));
    }
    EXPECT_EQ(rows.back().offset + rows.back().length, big.size());
    for (const char* w : {"aaxyz", "mnxyz", "zyxyz", "zzxyz"}) EXPECT_TRUE(is_dictionary_word(w)) << w;
    EXPECT_FALSE(is_dictionary_word("zzxy"));
}

// A saved index that does not fit the word list, or is damaged, is made again.
TEST_F(Dictionaries, AnIndexPointingBeyondTheWordListIsRebuilt) {
    make_file(user + "spell.kba", "i_(\"ab\",99999,40)\r\nnot a row\r\ni_(\"re\",0,3)\r\n");
    fs::last_write_time(user + "spell.kba", fs::last_write_time(program + "spell.txt") + std::chrono::hours(1));
    EXPECT_TRUE(is_dictionary_word("abandon"));
    EXPECT_TRUE(is_dictionary_word("real"));
    const std::vector<spell_index_row> rows = read_spell_index(user + "spell.kba");
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].offset, 0u);

    // An older index than the list is rebuilt as well; a fresh one is read as it stands.
    clear_dictionaries();
    make_file(user + "spell.kba", "i_(\"ab\",0,10)\r\n");
    fs::last_write_time(user + "spell.kba", fs::last_write_time(program + "spell.txt") + std::chrono::hours(1));
    spell_dict_load(1);
    EXPECT_EQ(spell_index().size(), 1u);
}

TEST_F(Dictionaries, DamagedFilesGiveNoWordsButNoCrash) {
    put_program_files(std::string("AB \0\xff ack", 9) + "\n\n\nZZ", "e_(\"\n b_(\"\")\r\nlang_para_(1)\r\n", "");
    set_para(para::uk_spelling, 1);
    EXPECT_FALSE(is_dictionary_word("aback"));
    EXPECT_TRUE(is_dictionary_word("ab1"));
    EXPECT_EQ(read_dictionary_section(1u << 31, 10), "");
    EXPECT_EQ(read_dictionary_section(0, std::uint64_t{1} << 40), "");
}

TEST_F(Dictionaries, AnUnreadableCommonWordListIsReportedOncePerRun) {
    fs::remove(program + "comwords.txt");
    fs::remove(program + "spell.txt");
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(is_dictionary_word("where"));
        spell_dict_load(0);
    }
    ASSERT_EQ(boxes.size(), 2u);  // comwords.txt and spell.txt, once each
    EXPECT_NE(boxes[0].find("comwords.txt"), std::string::npos);
    EXPECT_NE(boxes[1].find("spell.txt"), std::string::npos);
}

TEST_F(Dictionaries, LearnedWordsGoToTheUsersOwnDictionaryAsWholeLines) {
    regi_set_str("CustDictionary", program + "custdict.kba");
    EXPECT_FALSE(is_dictionary_word("zyxq"));
    learn_word("Zyxq");
    EXPECT_TRUE(is_dictionary_word("zyxq"));
    EXPECT_FALSE(is_dictionary_word("zyx"));
    EXPECT_FALSE(is_dictionary_word("yxq"));
    EXPECT_FALSE(fs::exists(program + "custdict.kba"));
    EXPECT_EQ(slurp(user + "custdict.kba"), "\nZyxq\n");
    learn_word("");  // an empty correction learns nothing
    learn_word("plover");
    EXPECT_EQ(slurp(user + "custdict.kba"), "\nZyxq\nplover\n");
    // Read back in a later load.
    clear_dictionaries();
    EXPECT_TRUE(is_dictionary_word("plover"));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Dictionaries, ARelativeCustomDictionaryIsRefusedAndTheWordKeptForTheRun) {
    regi_set_str("CustDictionary", "custom.dic");
    learn_word("zyxq");
    EXPECT_TRUE(is_dictionary_word("zyxq"));
    EXPECT_FALSE(fs::exists("custom.dic"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Saving custom.dic"), std::string::npos);
}

}  // namespace
}  // namespace mdr
