// The record that carries dragged text between instances: every text comes back byte for
// byte, the size is known before writing, and anything but one well-formed record is refused.
#include <gtest/gtest.h>

#include <string>

#include "controls/drag_drop_wire.h"
#include "platform/gui/drag_drop.h"

namespace mdr {
namespace {

std::string bytes(std::initializer_list<unsigned char> b) { return std::string(b.begin(), b.end()); }

TEST(DragDropWire, TextsComeBackByteForByte) {
    const std::string texts[] = {
        "",
        std::string(255, 'a'),
        std::string(600, 'Z'),
        "say \"hi\" \\ back\\",
        "two\nlines\r\nand\rmore",
        std::string("nul\0inside", 10),
        bytes({0xFF, 0xFE, 0x80, 'x', 0xC3}),  // not UTF-8
        "\\n is not a line break",
        "ends with a backslash\\",
        "MiXeD CaSe",
    };
    for (const std::string& text : texts) {
        const dd_payload p{"0123456789abcdef", 4000000000u, -7, text};
        const std::string w = write_dd_payload(p);
        EXPECT_EQ(w.size(), dd_payload_size(p));
        const auto back = read_dd_payload(w);
        ASSERT_TRUE(back) << w;
        EXPECT_EQ(back->text, text);
        EXPECT_EQ(back->instance, p.instance);
        EXPECT_EQ(back->source, p.source);
        EXPECT_EQ(back->number, p.number);
    }
}

TEST(DragDropWire, RefusesAnythingElse) {
    const std::string good = R"(dd_payload(0123456789abcdef,12,-3,"t"))";
    ASSERT_TRUE(read_dd_payload(good));
    const std::string bad[] = {
        "",
        "dd_payload(",
        R"(dd_mess(0123456789abcdef,12,-3,"t"))",           // another record
        R"(dd_payload(0123456789abcdef,12,-3,"t")x)",        // something after it
        good + "\r\n",                                     // a line end after it
        R"(dd_payload(0123456789ABCDEF,12,-3,"t"))",         // instance not lowercase hex
        R"(dd_payload(0123456789abcde,12,-3,"t"))",          // instance too short
        R"(dd_payload(0123456789abcdef0,12,-3,"t"))",        // too long
        R"(dd_payload(0123456789abcdef,-12,-3,"t"))",        // negative window
        R"(dd_payload(0123456789abcdef,4294967296,-3,"t"))", // window beyond 32 bits
        R"(dd_payload(0123456789abcdef,12,2147483648,"t"))", // number beyond 32 bits
        R"(dd_payload(0123456789abcdef,12,-2147483649,"t"))",
        R"(dd_payload(0123456789abcdef,12,99999999999999999999,"t"))",
        R"(dd_payload(0123456789abcdef,12,,"t"))",
        R"(dd_payload(0123456789abcdef,12, 3,"t"))",         // blank
        R"(dd_payload(0123456789abcdef,12,-,"t"))",
        R"(dd_payload(0123456789abcdef,12,3,t))",            // unquoted
        R"(dd_payload(0123456789abcdef,12,3,"t)",            // unterminated
        R"(dd_payload(0123456789abcdef,12,3,"t\"))",         // the quote escaped
        R"(dd_payload(0123456789abcdef,12,3,"a\tb"))",       // an escape the writer never makes
        R"(dd_payload(0123456789abcdef,12,3,"a\)",
        R"(dd_payload(0123456789abcdef,12,3,"t","u"))",      // a field too many
        R"(dd_payload(0123456789abcdef,12,"t"))",            // a field too few
    };
    for (const std::string& b : bad) EXPECT_FALSE(read_dd_payload(b)) << b;
}

TEST(DragDropWire, RefusesRecordsOverTheCap) {
    const dd_payload fits{"0123456789abcdef", 1, 0, ""};
    dd_payload p = fits;
    p.text.assign(gui::max_drag_payload - dd_payload_size(fits), 'x');
    ASSERT_EQ(dd_payload_size(p), gui::max_drag_payload);
    EXPECT_TRUE(read_dd_payload(write_dd_payload(p)));
    p.text.push_back('x');
    EXPECT_FALSE(read_dd_payload(write_dd_payload(p)));
    p.text.assign(2u << 20, '"');
    EXPECT_FALSE(read_dd_payload(write_dd_payload(p)));
}

}  // namespace
}  // namespace mdr
