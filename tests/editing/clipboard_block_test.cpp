// The private clipboard block: the byte layout another instance reads, a round trip of every
// record kind, and blocks from outside that break a rule counting as no block at all.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "editing/clipboard/clipboard_block.h"

namespace mdr {
namespace {

using bytes = std::vector<std::uint8_t>;

void put32(bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

TEST(clipboard_block, one_link_and_the_empty_list_give_the_documented_bytes) {
    const bytes link = write_clipboard_block({make_record<record_table::b>(link_row{1, 2, 0, 0, 0, 0, ""})});
    bytes expected(62, 0);
    put32(expected, 0, 62);
    expected[4 + 0] = 1;  // the list cell
    put32(expected, 4 + 4, 12);
    put32(expected, 4 + 8, 41);
    expected[4 + 12] = 1;  // the record: kind 1, refs 1 and 2, label at 40
    expected[4 + 16] = 1;
    expected[4 + 18] = 2;
    put32(expected, 4 + 36, 40);
    expected[4 + 41] = 2;  // the end marker after the empty label
    put32(expected, 4 + 42, 36);
    put32(expected, 4 + 46, 4);
    put32(expected, 4 + 50, 8);
    put32(expected, 4 + 54, 3);
    EXPECT_EQ(link, expected);

    EXPECT_EQ(write_clipboard_block({}), (bytes{9, 0, 0, 0, 2, 0, 0, 0, 0}));
    const auto empty = read_clipboard_block(bytes{9, 0, 0, 0, 2, 0, 0, 0, 0});
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
    const auto back = read_clipboard_block(link);
    ASSERT_TRUE(back && back->size() == 1u);
    EXPECT_TRUE(records_equal((*back)[0], make_record<record_table::b>(link_row{1, 2, 0, 0, 0, 0, ""})));
}

TEST(clipboard_block, every_record_kind_reads_back_field_for_field) {
    const std::vector<document_record> records = {
        make_record<record_table::b>(link_row{7, 9, 0x80, 5 * 256 + 3, 300u << 16 | 4, 0x0201, "label"}),
        make_record<record_table::j>(
            object_row{65535, "An ID", -250, -10000, 10000, 31, 39, 173, 15, 0x8001, 0xFFFFFFFF, -7, "contents\nline"}),
        make_record<record_table::s>(shape_row{4, 27, 3, 0x1203, 0x30, -5, 10, 20, -15}),
        make_record<record_table::p>(num_param_row{350, 20310}),
        make_record<record_table::q>(str_param_row{12, "text"}),
        make_record<record_table::f>(ref_text_row{3, "shown"}),
        make_record<record_table::x>(packed_points_row{2, 1, 0xFF00, 0, {1, -2, 3, -4}}),
        make_record<record_table::xy>(point_row{3, -1, 100, -200, 0x123456}),
        make_record<record_table::bin>(attachment_row{link_key(1, 2), 25, ".bmp", -1, 2, {0, 1, 2, 255}}),
        make_record<record_table::c>(old_cluster_row{8, 4}),
        make_record<record_table::drop_text>(ref_text_row{5, ""}),
        make_record<record_table::bin>(attachment_row{3, 1, "", 0, 0, {}}),
    };
    const auto back = read_clipboard_block(write_clipboard_block(records));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ((*back)[i].index(), records[i].index()) << i;
        EXPECT_TRUE(records_equal((*back)[i], records[i])) << i;
    }
}

// Damage done to the block of one Link with label "ab" (S = 64; payload offsets: cell 0,
// record 12, label 40, end marker 43, table 44..55, n at 56).
struct damage_case {
    const char* what;
    void (*damage)(bytes&);
};

const damage_case damage_cases[] = {
    {"size word larger than the data", [](bytes& b) { put32(b, 0, 65); }},
    {"size word below the smallest block", [](bytes& b) { put32(b, 0, 8); }},
    {"offset table longer than the payload", [](bytes& b) { put32(b, 4 + 56, 1000); }},
    {"listed field outside the image", [](bytes& b) { put32(b, 4 + 44, 50); }},
    {"record offset past the image", [](bytes& b) { put32(b, 4 + 4, 2000); }},
    {"next cell pointing back to itself", [](bytes& b) { put32(b, 4 + 8, 0); }},
    {"next cell inside the cell", [](bytes& b) { put32(b, 4 + 8, 5); }},
    {"record kind 0", [](bytes& b) { b[4 + 12] = 0; }},
    {"record kind 12", [](bytes& b) { b[4 + 12] = 12; }},
    {"cell byte neither 1 nor 2", [](bytes& b) { b[4] = 7; }},
    {"label without its terminator", [](bytes& b) { b[4 + 42] = 'c'; }},
    {"label offset into the next cell", [](bytes& b) { put32(b, 4 + 36, 43); }},
    {"no end marker", [](bytes& b) { b[4 + 43] = 0; }},
};

TEST(clipboard_block, a_damaged_block_counts_as_none) {
    const bytes good = write_clipboard_block({make_record<record_table::b>(link_row{1, 2, 0, 0, 0, 0, "ab"})});
    ASSERT_EQ(good.size(), 64u);
    ASSERT_TRUE(read_clipboard_block(good));
    for (const damage_case& c : damage_cases) {
        bytes b = good;
        c.damage(b);
        EXPECT_FALSE(read_clipboard_block(b)) << c.what;
    }
    for (std::size_t n = 0; n < good.size(); ++n)
        EXPECT_FALSE(read_clipboard_block(std::span(good).first(n))) << "cut to " << n << " bytes";
}

// A record of a fixed size must fit its cell's room whole: here the end marker is moved onto
// the record's last byte, so the cell ends one byte before the record does.
TEST(clipboard_block, a_record_longer_than_its_cell_is_refused) {
    const struct {
        const char* what;
        document_record record;
        std::size_t size;
    } cases[] = {
        {"Shape", make_record<record_table::s>(shape_row{4, 1, 1, 0, 0, 0, 100, 100, 0}), 40},
        {"number parameter", make_record<record_table::p>(num_param_row{350, 7}), 12},
        {"point", make_record<record_table::xy>(point_row{1, 1, 5, 5, 0}), 24},
        {"old cluster code", make_record<record_table::c>(old_cluster_row{8, 4}), 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bytes b = write_clipboard_block({c.record});
        const std::size_t record = 12, marker = record + c.size;  // payload offsets
        ASSERT_EQ(b[4 + marker], 2);
        ASSERT_TRUE(read_clipboard_block(b));
        put32(b, 4 + 8, static_cast<std::uint32_t>(marker - 1));
        b[4 + marker - 1] = 2;
        EXPECT_FALSE(read_clipboard_block(b));
    }
}

TEST(clipboard_block, a_binary_whose_length_word_overruns_its_cell_is_refused) {
    bytes b = write_clipboard_block({make_record<record_table::bin>(attachment_row{1, 1, "", 0, 0, {1, 2, 3}})});
    // cell 0, record 12..39, name 40, length word 41, data 45..47, end marker 48
    ASSERT_EQ(b[4 + 48], 2);
    put32(b, 4 + 41, 8);
    EXPECT_FALSE(read_clipboard_block(b));
    put32(b, 4 + 41, 3);  // below its own four bytes
    EXPECT_FALSE(read_clipboard_block(b));
}

}  // namespace
}  // namespace mdr
