// The row text form: what the reader accepts and refuses (with which number), what the
// writer produces, and that every value survives writing and reading back.
#include "platform/tables/text_rows.h"
#include "platform/tables/text_rows_skipping.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/tables/ordered_table.h"
#include "support/slurp.h"
#include "support/temp_folder.h"

namespace mdr {
namespace {

// One field of every kind.
struct sample_row {
    std::uint16_t u16 = 0;
    std::int32_t i32 = 0;
    std::uint32_t u32 = 0;
    std::string str;
    int_list list;
    binary bin;
    MDR_ROW_FIELDS(u16, i32, u32, str, list, bin)
    friend bool operator==(const sample_row&, const sample_row&) = default;
};

struct pair_row {
    std::int32_t code = 0;
    std::int32_t value = 0;
    MDR_ROW_FIELDS(code, value)
};

struct tables {
    ordered_table<sample_row> rows;
    ordered_table<pair_row> pairs;
    text_table_of<ordered_table<sample_row>> rows_text{"r_", rows};
    text_table_of<ordered_table<pair_row>> pairs_text{"p_", pairs};
    std::array<text_table*, 2> set{&rows_text, &pairs_text};
};

int error_of(std::string_view text) {
    tables t;
    try {
        read_table_line(text, t.set);
    } catch (const numbered_error& e) {
        return e.number();
    }
    return 0;
}

sample_row read_one(std::string_view line) {
    tables t;
    read_table_line(line, t.set);
    EXPECT_EQ(t.rows.size(), 1u);
    return t.rows.empty() ? sample_row{} : t.rows[t.rows.first()];
}

TEST(TextRows, ReadsEveryKindInEveryAcceptedSpelling) {
    sample_row r = read_one(R"(r_(65535,-2147483648,4294967295,"a\"b\\c\nd\re",[1, -2 ,3],$[00,0a, FF]))");
    EXPECT_EQ(r.u16, 65535);
    EXPECT_EQ(r.i32, INT32_MIN);
    EXPECT_EQ(r.u32, 4294967295u);
    EXPECT_EQ(r.str, "a\"b\\c\nd\re");
    EXPECT_EQ(r.list, (int_list{1, -2, 3}));
    EXPECT_EQ(r.bin, (binary{0x00, 0x0A, 0xFF}));

    r = read_one(R"(  r_( 0x1F , -0o17 , 0X10 , "x\ty\q" , [ ] , $[] ) trailing text)");
    EXPECT_EQ(r.u16, 31);
    EXPECT_EQ(r.i32, -15);
    EXPECT_EQ(r.u32, 16u);
    EXPECT_EQ(r.str, "x\\ty\\q");  // an unknown escape keeps its backslash
    EXPECT_TRUE(r.list.empty());
    EXPECT_TRUE(r.bin.empty());  // the writer's form of an empty binary reads back
}

struct bad_line {
    const char* text;
    int error;
};

class TextRowsRefuses : public testing::TestWithParam<bad_line> {};

TEST_P(TextRowsRefuses, LineWithItsNumber) { EXPECT_EQ(error_of(GetParam().text), GetParam().error) << GetParam().text; }

INSTANTIATE_TEST_SUITE_P(
    Lines, TextRowsRefuses,
    testing::Values(bad_line{"p_(1,2147483648)", 1031},     // above a signed field
                    bad_line{"p_(1,-2147483649)", 1031},    // below a signed field
                    bad_line{"r_(65536,0,0,\"\",[],$[])", 1031},
                    bad_line{"r_(0,0,4294967296,\"\",[],$[])", 1031},
                    bad_line{"r_(0,0,99999999999999999999999,\"\",[],$[])", 1031},
                    bad_line{"p_(1,- 5)", 1401},             // "-" not followed by digits
                    bad_line{"p_(1,+5)", 1401},              // no "+" sign
                    bad_line{"p_(1,)", 1401},
                    bad_line{"r_(-1,0,0,\"\",[],$[])", 1401},  // "-" before an unsigned
                    bad_line{"r_(0,0,0,\"\",[],$[0G])", 1401},
                    bad_line{"r_(0,0,0,\"\",[],$[0])", 1401},
                    bad_line{"r_(0,0,0,x,[],$[])", 1403},
                    bad_line{"r_(0,0,0,\"\",1,$[])", 1405},
                    bad_line{"r_(0,0,0,\"\",[],$00)", 1405},
                    bad_line{"r_(0,0,0,\"\",[],$[00 01])", 1405},
                    bad_line{"r_(0,0,0,\"\",[1 2],$[])", 1406},
                    bad_line{"p_ (1,5)", 1407},  // a blank before "(" makes the name unknown
                    bad_line{"P_(1,5)", 1407},
                    bad_line{"", 1407},
                    bad_line{"p_", 1408},
                    bad_line{"p_(1,2,3)", 1409},
                    bad_line{"p_(1)", 1409},
                    bad_line{"p_(1 2)", 1409},
                    bad_line{"r_(0,0,0,\"open,[],$[])", 1409},  // unterminated string
                    bad_line{"r_(0,0,0,\"\",[],[])", 1410}));

TEST(TextRows, TheSkippingReaderLosesOnlyTheFaultyLines) {
    tables t;
    EXPECT_EQ(read_table_text_skipping_faults("p_(1,2)\r\np_(1\r\n\r\nq_(3,4)\np_(5,6)", t.set), 2u);
    ASSERT_EQ(t.pairs.size(), 2u);
    EXPECT_EQ(t.pairs[t.pairs.last()].value, 6);
}

TEST(TextRows, WriterUsesTheTidyFormWithEscapesAndCrLf) {
    tables t;
    t.rows.push_back({7, -5, 0x80000001u, "q\"\\\n\r\tend", {1, -2}, {0x00, 0x0A, 0xFF}});
    t.rows.push_back({});
    t.pairs.push_back({350, 20310});
    EXPECT_EQ(write_table_text(t.set),
              "r_(7,-5,2147483649,\"q\\\"\\\\\\n\\r\tend\",[1,-2],$[00,0A,FF])\r\n"
              "r_(0,0,0,\"\",[],$[])\r\n"
              "p_(350,20310)\r\n");
}

TEST(TextRows, RandomRowsSurviveWriteAndRead) {
    std::mt19937 rng(11);
    auto any = [&](auto lo, auto hi) { return std::uniform_int_distribution<decltype(lo + hi)>(lo, hi)(rng); };
    tables t;
    std::vector<sample_row> made;
    for (int i = 0; i < 300; ++i) {
        sample_row r;
        r.u16 = static_cast<std::uint16_t>(any(0, 65535));
        r.i32 = static_cast<std::int32_t>(any(std::int64_t{INT32_MIN}, std::int64_t{INT32_MAX}));
        r.u32 = static_cast<std::uint32_t>(any(std::int64_t{0}, std::int64_t{UINT32_MAX}));
        for (int n = any(0, 30); n > 0; --n) r.str.push_back(static_cast<char>(any(1, 255)));
        for (int n = any(0, 5); n > 0; --n) r.list.push_back(any(-100000, 100000));
        for (int n = any(0, 20); n > 0; --n) r.bin.push_back(static_cast<std::uint8_t>(any(0, 255)));
        t.rows.push_back(r);
        made.push_back(r);
    }
    std::string text = write_table_text(t.set);
    tables back;
    read_table_text(text, back.set);
    ASSERT_EQ(back.rows.size(), made.size());
    std::size_t i = 0;
    for (const sample_row& r : back.rows) EXPECT_EQ(r, made[i++]);
    EXPECT_EQ(write_table_text(back.set), text);
}

int error_of_text(std::string_view text) {
    tables t;
    try {
        read_table_text(text, t.set);
    } catch (const numbered_error& e) {
        return e.number();
    }
    return 0;
}

class TextRowsFile : public testing::Test {
protected:
    const testing_support::temp_folder temp{"text-rows"};
    std::string path = temp.file("rows.txt");
    void put(const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
};

// Every line convention reads every row, from a text and from a file alike: a lone CR ends
// a line too, and a CR LF pair is one line end wherever the reader's blocks split it.
TEST_F(TextRowsFile, LfCrLfAndLoneCrEndLinesAlike) {
    const std::string pad(1u << 20, 'x');
    struct line_case {
        const char* name;
        std::string text;
        std::vector<int> values;
    } cases[] = {
        {"lone CR", "p_(1,2)\rp_(3,4)\rp_(5,6)", {2, 4, 6}},
        {"lone CR at the end", "p_(1,2)\rp_(3,4)\r", {2, 4}},
        {"mixed", "p_(1,2)\r\np_(3,4)\rp_(5,6)\np_(7,8)", {2, 4, 6, 8}},
        // A block ends between the CR and the LF of the first line.
        {"CR LF across blocks", "r_(1,1,1,\"" + pad.substr(0, (1u << 20) - 20) + "\",[],$[])\r\np_(3,4)\r\n", {4}},
    };
    for (const line_case& c : cases) {
        SCOPED_TRACE(c.name);
        tables from_text;
        std::size_t rows = 0;
        read_table_text(c.text, from_text.set, &rows);
        put(c.text);
        tables from_file;
        std::size_t file_rows = 0;
        read_table_file(path, from_file.set, &file_rows);
        EXPECT_EQ(rows, file_rows);
        for (const tables* t : {&from_text, &from_file}) {
            std::vector<int> values;
            for (const pair_row& r : t->pairs) values.push_back(r.value);
            EXPECT_EQ(values, c.values);
        }
    }
    // A blank line is still a faulty line, whatever ends it.
    EXPECT_EQ(error_of_text("p_(1,2)\r\rp_(3,4)"), 1407);
    EXPECT_EQ(error_of_text("p_(1,2)\r\n\r\n"), 1407);
}

// Rows read join their table's index when the read stops, from a text or a file, also
// when a faulty line stops it, and after the rows the table held before: every key's
// chain then runs in table order, and the index takes the rows added one by one later.
TEST_F(TextRowsFile, RowsReadAreFoundByKeyInTableOrder) {
    struct key_case {
        const char* name;
        std::string text;
        std::vector<int> values;  // of the rows of key 3, first to last
        int error;
    } cases[] = {
        {"keys repeated apart", "p_(3,1)\np_(5,2)\np_(3,3)\np_(70000,4)\np_(3,5)\n", {0, 1, 3, 5}, 0},
        {"a faulty line", "p_(3,1)\np_(3,2)\nzz_(1)\np_(3,3)\n", {0, 1, 2}, row_error::unknown_table},
        {"dense small keys", "p_(1,1)\np_(2,2)\np_(3,3)\np_(4,4)\np_(3,5)\n", {0, 3, 5}, 0},
    };
    const auto code_of = [](const pair_row& r) { return static_cast<std::uint64_t>(r.code); };
    for (const key_case& c : cases) {
        SCOPED_TRACE(c.name);
        put(c.text);
        for (bool from_file : {false, true}) {
            SCOPED_TRACE(from_file ? "file" : "text");
            ordered_table<pair_row, 1> pairs({code_of});
            pairs.push_back({3, 0});
            text_table_of<ordered_table<pair_row, 1>> pairs_text("p_", pairs);
            std::array<text_table*, 1> set{&pairs_text};
            int error = 0;
            try {
                if (from_file)
                    read_table_file(path, set);
                else
                    read_table_text(c.text, set);
            } catch (const numbered_error& e) {
                error = e.number();
            }
            EXPECT_EQ(error, c.error);
            pairs.push_back({3, 9});
            std::vector<int> values;
            for (auto h = pairs.find_first(0, 3); h != pairs.npos; h = pairs.next_same(0, h))
                values.push_back(pairs[h].value);
            std::vector<int> expected = c.values;
            expected.push_back(9);
            EXPECT_EQ(values, expected);
            EXPECT_EQ(pairs.count_key(0, 70000), c.text.find("70000") == std::string::npos ? 0u : 1u);
        }
    }
}

TEST_F(TextRowsFile, ReadsLfAndCrLfLinesAndALastLineWithoutEnd) {
    put("p_(1,2)\r\np_(3,4)\np_(5,6)");
    tables t;
    std::size_t rows = 0;
    read_table_file(path, t.set, &rows);
    EXPECT_EQ(rows, 3u);
    std::vector<int> values;
    for (const pair_row& r : t.pairs) values.push_back(r.value);
    EXPECT_EQ(values, (std::vector<int>{2, 4, 6}));
}

TEST_F(TextRowsFile, StopsAtTheFirstFaultyLineKeepingEarlierRows) {
    put("p_(1,2)\r\np_(3,4)\r\nzz_(5)\r\np_(7,8)\r\n");
    tables t;
    std::size_t rows = 0;
    try {
        read_table_file(path, t.set, &rows);
        FAIL() << "no error";
    } catch (const numbered_error& e) {
        EXPECT_EQ(e.number(), 1407);
    }
    EXPECT_EQ(rows, 2u);
    EXPECT_EQ(t.pairs.size(), 2u);
}

TEST_F(TextRowsFile, EmptyFileAddsNothingAndMissingFileIsAFileError) {
    put("");
    tables t;
    read_table_file(path, t.set);
    EXPECT_TRUE(t.pairs.empty());
    try {
        read_table_file(path + ".missing", t.set);
        FAIL() << "no error";
    } catch (const numbered_error& e) {
        EXPECT_EQ(e.number(), 7002);  // 7000 + ENOENT
    }
}

// A picture of a few megabytes is one line, longer than the reader's block.
TEST_F(TextRowsFile, LineLongerThanTheReadBlockRoundTrips) {
    tables t;
    sample_row big;
    big.bin.resize(3u << 20);
    for (std::size_t i = 0; i < big.bin.size(); ++i) big.bin[i] = static_cast<std::uint8_t>(i * 7);
    t.pairs.push_back({1, 1});
    t.rows.push_back(big);
    t.pairs.push_back({2, 2});
    write_table_file(path, t.set);
    tables back;
    std::size_t rows = 0;
    read_table_file(path, back.set, &rows);
    EXPECT_EQ(rows, 3u);
    ASSERT_EQ(back.rows.size(), 1u);
    EXPECT_EQ(back.rows[back.rows.first()].bin, big.bin);
}

// A file goes out in pieces as its rows are written: whatever the lengths of its rows, it
// holds exactly the bytes of the same tables written as a text, none lost or repeated at
// the seams.
TEST_F(TextRowsFile, FileHoldsTheBytesOfTheTextWrittenInPieces) {
    struct size_case {
        const char* name;
        std::size_t short_rows;  // p_ rows of about 12 bytes
        std::size_t long_row;    // bytes of one r_ row's binary among them (0: none)
    } cases[] = {
        {"no rows", 0, 0},
        {"one short row", 1, 0},
        {"a megabyte of short rows", 90000, 0},
        {"a row longer than many pieces between short rows", 30000, 700000},
    };
    for (const size_case& c : cases) {
        SCOPED_TRACE(c.name);
        tables t;
        for (std::size_t i = 0; i < c.short_rows; ++i)
            t.pairs.push_back({static_cast<std::int32_t>(i), -static_cast<std::int32_t>(i)});
        if (c.long_row > 0) {
            sample_row big;
            big.bin.assign(c.long_row, 0xA5);
            t.rows.push_back(sample_row{});
            t.rows.push_back(big);
            t.rows.push_back(sample_row{});
        }
        write_table_file(path, t.set);
        const std::string text = write_table_text(t.set);
        const std::string file = testing_support::slurp(path);
        EXPECT_EQ(file.size(), text.size());
        EXPECT_TRUE(file == text);
    }
}

// What is no table file is refused before it is read: pipes and devices (which would block
// or never end), and files above the cap, which is checked on the size before any byte is
// read and again on the bytes read.
TEST_F(TextRowsFile, RefusesWhatIsNotARegularFileOrIsTooLarge) {
    char dir_template[] = "/tmp/mdr-hostile-XXXXXX";
    ASSERT_NE(mkdtemp(dir_template), nullptr);
    const std::string dir = dir_template;
    const std::string fifo = dir + "/pipe.mdr";
    const std::string zero_link = dir + "/zero.mdr";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", zero_link.c_str()), 0);
    put(std::string(2000, 'p'));
    struct hostile {
        const char* name;
        std::string path;
        std::size_t cap;
        int error;
    } cases[] = {
        {"FIFO", fifo, max_table_file_size, not_regular_file_error},
        {"link to /dev/zero", zero_link, max_table_file_size, not_regular_file_error},
        {"folder", dir, max_table_file_size, not_regular_file_error},
        {"above the cap", path, 1999, file_too_large_error},
    };
    for (const hostile& c : cases) {
        SCOPED_TRACE(c.name);
        tables t;
        try {
            read_table_file(c.path, t.set, nullptr, c.cap);
            ADD_FAILURE() << "no error";
        } catch (const numbered_error& e) {
            EXPECT_EQ(e.number(), c.error);
        }
    }
    std::remove(fifo.c_str());
    std::remove(zero_link.c_str());
    rmdir(dir.c_str());
}

// A file of a gigabyte that holds no table row fails at its first block, not after the
// reader has gathered the whole first "line"; a sparse file costs no disk.
TEST_F(TextRowsFile, HugeFileOfNoRowsFailsAtItsFirstBlock) {
    put("");
    ASSERT_EQ(truncate(path.c_str(), off_t{1} << 30), 0);
    std::uint64_t read_so_far = 0;
    tables t;
    try {
        read_table_file(path, t.set, nullptr, std::size_t{2} << 30, [&](std::uint64_t done, std::uint64_t total) {
            read_so_far = done;
            EXPECT_EQ(total, std::uint64_t{1} << 30);
            return true;
        });
        FAIL() << "no error";
    } catch (const numbered_error& e) {
        EXPECT_EQ(e.number(), 1407);
    }
    EXPECT_LE(read_so_far, std::uint64_t{1} << 20);
    // With the default cap it is not even opened for reading.
    try {
        read_table_file(path, t.set);
        FAIL() << "no error";
    } catch (const numbered_error& e) {
        EXPECT_EQ(e.number(), file_too_large_error);
    }
}

// Stopping a long read raises its own number, after the rows of the blocks already read.
TEST_F(TextRowsFile, ProgressCanStopTheRead) {
    std::string text;
    for (int i = 0; i < 200000; ++i) text += "p_(" + std::to_string(i) + ",1)\r\n";
    put(text);
    tables t;
    int calls = 0;
    try {
        read_table_file(path, t.set, nullptr, max_table_file_size, [&](std::uint64_t, std::uint64_t) {
            return ++calls < 2;
        });
        FAIL() << "no error";
    } catch (const numbered_error& e) {
        EXPECT_EQ(e.number(), read_cancelled);
    }
    EXPECT_EQ(calls, 2);
    EXPECT_GT(t.pairs.size(), 0u);
    EXPECT_LT(t.pairs.size(), 200000u);
}

}  // namespace
}  // namespace mdr
