// The document file: a document is read into the tables field by field and written back
// byte for byte, points travel as packed rows with their colours, a faulty file stops at
// its first bad line with the rows before it kept, and a failed write keeps the old file.
#include "document/file_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "document/records.h"
#include "platform/error.h"
#include "support/file_size_limit.h"
#include "support/slurp.h"
#include "support/temp_folder.h"

namespace mdr {
namespace {

using testing_support::slurp;

class DocumentFile : public testing::Test {
protected:
    void SetUp() override { clear_document_tables(); }
    void TearDown() override { clear_document_tables(); }
    const std::string fixture = std::string(MDR_FIXTURES) + "/small.mdr";
    const testing_support::temp_folder dir{"file-format"};
    const std::string out = dir.file("out.mdr");

    void put(const std::string& text) { std::ofstream(out, std::ios::binary) << text; }
    // Saving as the program does: pack, write, unpack.
    void save() {
        pack_points();
        write_document_tables(out);
        unpack_points();
    }
};

TEST_F(DocumentFile, ReadsEveryTableAndField) {
    read_document_file(fixture);
    unpack_points();
    EXPECT_EQ(b_.size(), 2u);
    const link_row* l = b_.find(by_key, link_key(1, 2));
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->shape_style / 256, 14u);  // a Bezier link
    EXPECT_EQ(l->label_pos_color >> 16, 12u);
    EXPECT_EQ(l->end_pos, 513u);
    EXPECT_GE(b_.find(by_key, link_key(2, 1))->shape_style, 4096u);  // the Sequencer's link

    const object_row* o = j_.find(by_key, 1);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->id, "Start \"here\"");
    EXPECT_EQ(o->x, -120);
    EXPECT_EQ(o->style, 2147491841u);  // bit 31 set, read as unsigned
    EXPECT_EQ(o->contents, "line one\nline two\twith tab \\ and \\q");
    EXPECT_EQ(j_.find(by_key, 2)->geometry, 1077952576u);

    EXPECT_EQ(s_.find(by_key, 2)->curve_fill, 1290);
    EXPECT_EQ(p_.find(by_key, code_key(350))->value, 20310);
    EXPECT_EQ(q_.find(by_key, code_key(1))->text, "Title with \"quotes\"\r\nand a second line");
    EXPECT_EQ(f_.find(by_key, 1)->text, "42");
    EXPECT_EQ(c_.find(by_key, 1)->code, 3);

    // Object 2's cluster code and Shape 2's corners share the key 2, told apart by kind.
    EXPECT_EQ(bin_.find(by_key, attachment_key(2, attach::cluster))->data, (binary{0x0C, 0x00}));
    EXPECT_EQ(bin_.find(by_key, attachment_key(2, attach::polygon))->a, 3);
    EXPECT_EQ(bin_.find(by_key, attachment_key(2, attach::polygon))->data.size(), 24u);
    EXPECT_TRUE(bin_.find(by_key, attachment_key(link_key(1, 2), attach::link_curve))->data.empty());

    EXPECT_TRUE(x_.empty());
    std::vector<std::vector<int>> points;
    for (const point_row& p : xy_) points.push_back({p.kind, p.level, p.x, p.y, p.colour});
    EXPECT_EQ(points, (std::vector<std::vector<int>>{
                          {11, 1, 10, 20, 255}, {11, 1, 30, 40, 255}, {3, 0, -5, 5, 16777215}}));
}

TEST_F(DocumentFile, WritesBackByteForByteAndTwiceTheSame) {
    read_document_file(fixture);
    unpack_points();
    save();
    EXPECT_EQ(slurp(out), slurp(fixture));
    save();  // the points kept their order through the first save
    EXPECT_EQ(slurp(out), slurp(fixture));
}

TEST_F(DocumentFile, EmptyDocumentWritesAnEmptyFile) {
    save();
    EXPECT_EQ(slurp(out), "");
    read_document_file(out);
    EXPECT_TRUE(j_.empty());
}

TEST_F(DocumentFile, FaultyLineStopsReadingAndKeepsEarlierRows) {
    put("p_(350,20310)\r\nj_(1,\"a\",0,0,0,0,0,161,15,8193,0,0,\"\")\r\nj_(2,\"b\",0,0,0,0,0,161,15,-1,0,0,\"\")\r\n"
        "p_(1,1)\r\n");
    std::size_t rows = 0;
    try {
        read_document_file(out, &rows);
        FAIL() << "no error";
    } catch (const numbered_error& e) {
        EXPECT_EQ(e.number(), 1401);  // "-" before the unsigned style field
    }
    EXPECT_EQ(rows, 2u);
    EXPECT_EQ(j_.size(), 1u);
    EXPECT_EQ(p_.size(), 1u);
}

TEST_F(DocumentFile, OddNumberAtTheEndOfAPointListIsDropped) {
    put("x_(1,2,3,0,[10,20,30])\r\n");
    read_document_file(out);
    unpack_points();
    ASSERT_EQ(xy_.size(), 1u);
    EXPECT_EQ(xy_[xy_.first()].x, 10);
    EXPECT_TRUE(x_.empty());
}

TEST_F(DocumentFile, PointsPackEightyToARowInTheOrderOfTheirFirstPoint) {
    for (int i = 0; i < 170; ++i) {
        xy_.push_back({5, 1, i, -i, 99});
        if (i == 85) xy_.push_back({6, 1, 1000, 1000, 99});  // another group, met after the first row
    }
    pack_points();
    EXPECT_TRUE(xy_.empty());
    std::vector<std::pair<int, std::size_t>> rows;  // kind, points
    for (const packed_points_row& r : x_) rows.push_back({r.kind, r.coords.size() / 2});
    EXPECT_EQ(rows, (std::vector<std::pair<int, std::size_t>>{{5, 80}, {5, 80}, {6, 1}, {5, 10}}));
    const packed_points_row& first = x_[x_.first()];
    EXPECT_EQ(first.zero, 0);
    EXPECT_EQ((int_list{first.coords[0], first.coords[1], first.coords[2]}), (int_list{0, 0, 1}));
    unpack_points();
    ASSERT_EQ(xy_.size(), 171u);
    EXPECT_EQ(xy_[xy_.first()].x, 0);
    EXPECT_EQ(xy_[xy_.last()].x, 169);
}

// Regression: points of one kind and level were packed into one row under the colour of
// the first of them, so a save turned the others to that colour.
TEST_F(DocumentFile, EveryPointKeepsItsColourThroughASave) {
    const std::vector<std::vector<int>> points{
        // kind, level, x, y, colour
        {5, 1, 0, 0, 255}, {5, 1, 10, 10, 0xff00}, {5, 1, 20, 20, 255}, {5, 2, 30, 30, 0xff00}, {6, 1, 40, 40, 0},
    };
    for (const std::vector<int>& p : points) xy_.push_back({p[0], p[1], p[2], p[3], p[4]});
    const auto sorted_points = [] {
        std::vector<std::vector<int>> out;
        for (const point_row& p : xy_) out.push_back({p.kind, p.level, p.x, p.y, p.colour});
        std::sort(out.begin(), out.end());
        return out;
    };
    const std::vector<std::vector<int>> expected = sorted_points();

    save();
    EXPECT_EQ(sorted_points(), expected) << "in memory";
    clear_document_tables();
    read_document_file(out);
    EXPECT_EQ(x_.size(), 4u);  // one row per kind, level and colour
    unpack_points();
    EXPECT_EQ(sorted_points(), expected) << "read back";
}

// Regression: the check read another file than the one the failed write was aimed at.
TEST_F(DocumentFile, FailedWriteLeavesTheOldFile) {
    put("p_(1,1)\r\n");
    for (std::int32_t code = 2; code < 100; ++code) p_.push_back({code, code});
    try {
        const testing_support::file_size_limit full_disk(16);
        write_document_tables(out);
        FAIL() << "no error";
    } catch (const numbered_error& e) {
        EXPECT_EQ(e.number(), 7000 + EFBIG);
    }
    EXPECT_EQ(slurp(out), "p_(1,1)\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "a temporary was left";

    const std::string in_missing_folder = dir.file("no/such.mdr");
    try {
        write_document_tables(in_missing_folder);
        FAIL() << "no error";
    } catch (const numbered_error& e) {
        EXPECT_EQ(e.number(), 7000 + ENOENT);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("no")));
}

}  // namespace
}  // namespace mdr
