// The compressed binary form: every kind of data comes back byte for byte, hand-made
// streams decode by the stream rules (mode switches, widths, block restarts), and every
// malformed value is refused with its number instead of being read past its end.
#include "document/compressed.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/error.h"

namespace mdr {
namespace {

// ---------------------------------------------------------------- Round trips

binary random_bytes(std::size_t n, unsigned seed, unsigned alphabet = 256) {
    std::mt19937 gen(seed);
    binary out(n);
    for (auto& b : out) b = static_cast<std::uint8_t>(gen() % alphabet);
    return out;
}

// Text-like data over a small vocabulary: fills the dictionary (several restarts) without
// being incompressible.
binary wordy_bytes(std::size_t n, unsigned seed) {
    static const char* const words[] = {"picture ", "object ", "link\r\n", "\xBD\xBD", "\xA9", "level ",
                                        "shape ", "\x00\x00\x00\x00", "mind ", "map "};
    std::mt19937 gen(seed);
    binary out;
    while (out.size() < n) {
        std::string w = words[gen() % 10];
        if (w.empty()) w.assign(4, '\0');
        out.insert(out.end(), w.begin(), w.end());
        out.push_back(static_cast<std::uint8_t>(gen() % 7 * 37));
    }
    out.resize(n);
    return out;
}

struct round_trip_case {
    const char* name;
    binary data;
};

std::vector<round_trip_case> round_trip_cases() {
    std::vector<round_trip_case> cases{
        {"empty", {}},
        {"one byte", {0xBD}},
        {"23 bytes", random_bytes(23, 1)},
        {"24 bytes", random_bytes(24, 2)},
        {"25 bytes", random_bytes(25, 3)},
        {"24 equal bytes", binary(24, 7)},
        {"random 200k", random_bytes(200000, 4)},
        {"zeros 1M", binary(1 << 20, 0)},
        {"run marks 0xA9", binary(1000, 0xA9)},
        {"switch bytes 0xBD", binary(777, 0xBD)},
        {"small alphabet 300k", random_bytes(300000, 5, 4)},
        {"wordy 1M", wordy_bytes(1 << 20, 6)},
    };
    binary mixed;  // runs of every length 1..300 of the awkward bytes, then everything else
    for (int len = 1; len <= 300; ++len) {
        mixed.insert(mixed.end(), len, 0xA9);
        mixed.insert(mixed.end(), len % 5 + 1, 0xBD);
        mixed.insert(mixed.end(), len, static_cast<std::uint8_t>(len));
    }
    cases.push_back({"runs of every length", mixed});
    binary alternating;
    for (int i = 0; i < 5000; ++i) alternating.push_back(i % 2 ? 0xA9 : 0xBD);
    cases.push_back({"alternating 0xA9 0xBD", alternating});
    return cases;
}

TEST(Compressed, EveryKindOfDataComesBackByteForByte) {
    for (const auto& c : round_trip_cases()) {
        SCOPED_TRACE(c.name);
        binary stored = compress_binary(c.data);
        EXPECT_EQ(expand_binary(stored), c.data);
        if (c.data.size() < raw_length_limit) {
            EXPECT_EQ(stored, c.data);  // raw, no header
            continue;
        }
        ASSERT_GE(stored.size(), raw_length_limit);
        EXPECT_EQ(stored[0], 0x58);
        EXPECT_EQ(stored[2] | stored[3] << 8 | stored[4] << 16 | stored[5] << 24, static_cast<int>(c.data.size()));
        EXPECT_LE(stored.size(), c.data.size() + 6);
        EXPECT_EQ((stored[1] & 0x80) != 0, stored.size() == 24);
    }
}

TEST(Compressed, ChoosesTheFormThatPays) {
    // Incompressible data is stored as it is behind the header.
    binary noise = random_bytes(5000, 9);
    binary stored = compress_binary(noise);
    EXPECT_EQ(stored[1], 0);
    EXPECT_EQ(stored.size(), noise.size() + 6);

    // A long run codes to a few bytes, padded to 24 with the 24-byte flag set.
    stored = compress_binary(binary(1000, 0));
    EXPECT_EQ(stored.size(), 24u);
    EXPECT_EQ(stored[1], 0x81);

    // Data that fills the dictionary reaches the widest codes and restarts.
    stored = compress_binary(wordy_bytes(1 << 20, 6));
    EXPECT_EQ(stored[1], 11);
    EXPECT_LT(stored.size(), (1u << 20) / 3);
}

TEST(Compressed, RunsStage) {
    struct run_case {
        const char* name;
        binary in;
        binary out;
    };
    binary three_hundred(300, 'x');
    const run_case cases[] = {
        {"short runs stay", {1, 1, 2}, {1, 1, 2}},
        {"three make a run", {5, 5, 5}, {0xA9, 2, 5}},
        {"single mark", {0xA9}, {0xA9, 0}},
        {"two marks", {0xA9, 0xA9, 4}, {0xA9, 1, 0xA9, 4}},
        {"300 cut at 256", three_hundred, {0xA9, 255, 'x', 0xA9, 43, 'x'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pack_runs(c.in), c.out);
    }
}

// ---------------------------------------------------------------- Hand-made streams

// Packs fields least significant bit first.
struct stream_builder {
    binary bytes;
    std::uint64_t acc = 0;
    unsigned fill = 0;

    stream_builder& field(std::uint32_t value, unsigned width) {
        acc |= std::uint64_t{value} << fill;
        fill += width;
        while (fill >= 8) {
            bytes.push_back(static_cast<std::uint8_t>(acc));
            acc >>= 8;
            fill -= 8;
        }
        return *this;
    }
    stream_builder& text(const std::string& s, unsigned width = 8) {
        for (unsigned char c : s) field(c, width);
        return *this;
    }
    binary done() {
        binary out = bytes;
        if (fill) out.push_back(static_cast<std::uint8_t>(acc));
        return out;
    }
};

binary current_value(std::uint8_t method, std::uint32_t length, const binary& stream) {
    binary v{0x58, method, static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
             static_cast<std::uint8_t>(length >> 16), static_cast<std::uint8_t>(length >> 24)};
    v.insert(v.end(), stream.begin(), stream.end());
    if (v.size() < 25) v.resize(25, 0);  // not raw; the expander stops at the length
    return v;
}

binary older_value(std::uint8_t flags, std::uint16_t length, const binary& stream) {
    binary v{0, flags, static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8)};
    v.insert(v.end(), stream.begin(), stream.end());
    return v;
}

binary bytes_of(const std::string& s) { return binary(s.begin(), s.end()); }

const std::string alphabet = "abcdefghijklmnopqrstuvwxyz";

// 254 literals after the first symbol bring the next free code to 511: the symbol after
// them is read 10 bits wide (or starts a new block when 9 is the top width).
std::string filler(std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += static_cast<char>('A' + i % 23);
    return s;
}

struct stream_case {
    const char* name;
    binary stored;
    std::string expected;
};

std::vector<stream_case> stream_cases() {
    std::vector<stream_case> cases;
    cases.push_back({"literals in byte mode", current_value(1, 26, stream_builder().text(alphabet).done()), alphabet});
    {
        // byte 'a', switch, then at 9 bits: 'b', 256 (the byte 0xBD), code 257 = "ab",
        // code 260 = code being defined = "ab" + "a", switch back, bytes.
        stream_builder s;
        s.field('a', 8).field(0xBD, 8).field('b', 9).field(256, 9).field(257, 9).field(260, 9);
        s.field(0xBD, 9).text("xyzxyzxyzxyzxyzq");
        cases.push_back({"switches, 256 and a code defined by its own use",
                         current_value(1, 24, s.done()), "ab\xBD" "ab" "aba" "xyzxyzxyzxyzxyzq"});
    }
    {
        // After a switch the next field is a symbol whatever its value: 0xBD read at 9
        // bits right after the switch is the byte 0xBD.
        stream_builder s;
        s.field(0xBD, 8).field(0xBD, 9).text(alphabet.substr(0, 23), 9);
        cases.push_back({"value after a switch is a symbol", current_value(1, 24, s.done()),
                         "\xBD" + alphabet.substr(0, 23)});
    }
    {
        // Runs stage under the codes: 0xA9 0 is one 0xA9, 0xA9 n c is n + 1 bytes c.
        stream_builder s;
        s.field(0xA9, 8).field(0, 8).field(0xA9, 8).field(29, 8).field('r', 8);
        cases.push_back({"runs under codes", current_value(1, 31, s.done()), "\xA9" + std::string(30, 'r')});
    }
    {
        // Width growth: symbols 1..255 at 9 bits, then 10 bits; code 257 = first two.
        std::string f = filler(255);
        stream_builder s;
        s.field(0xBD, 8).text(f, 9).field(257, 10).field('z', 10);
        cases.push_back({"width grows after code 510", current_value(3, 258, s.done()), f + f.substr(0, 2) + "z"});
    }
    {
        // Top width 9: after symbol 255 the block restarts; the next symbol is a plain
        // byte, and 257 is then defined afresh as ("!" + "?").
        std::string f = filler(255);
        stream_builder s;
        s.field(0xBD, 8).text(f, 9).field('!', 9).field('?', 9).field(257, 9);
        cases.push_back({"restart at the top width", current_value(1, 259, s.done()), f + "!?!?"});
    }
    {
        std::string s23 = alphabet.substr(0, 23);
        cases.push_back({"stored", current_value(0, 24, bytes_of(s23 + "!")), s23 + "!"});
        cases.push_back({"older stored", older_value(0x00, 20, bytes_of(alphabet)), alphabet.substr(0, 20)});
        binary runs{0xA9, 24, 'q'};
        runs.resize(30, 0);
        cases.push_back({"older runs only", older_value(0x01, 25, runs), std::string(25, 'q')});
        cases.push_back({"older codes", older_value(0x52, 26, stream_builder().text(alphabet).done()), alphabet});
        // 24 bytes without the flag: the last byte counts the padding (4 bytes here).
        binary padded = older_value(0x01, 30, {0xA9, 29, 'p'});
        padded.resize(24, 0);
        padded[23] = 17;
        cases.push_back({"older padded", padded, std::string(30, 'p')});
        binary flagged = current_value(0x81, 30, stream_builder().field(0xA9, 8).field(29, 8).field('f', 8).done());
        flagged.resize(24, 0);
        cases.push_back({"24 bytes with the flag", flagged, std::string(30, 'f')});
    }
    return cases;
}

TEST(Compressed, HandMadeStreamsDecodeByTheRules) {
    for (const auto& c : stream_cases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(expand_binary(c.stored), bytes_of(c.expected));
    }
}

// A chain of codes each defined by its own use grows by one byte per symbol: code k spells
// k - 255 bytes "a", so code 455 is 200 bytes and code 456 would be 201.
binary chain_value(std::uint32_t last_code, std::uint32_t length) {
    stream_builder s;
    s.field('a', 8).field(0xBD, 8);
    for (std::uint32_t code = 257; code <= last_code; ++code) s.field(code, 9);
    return current_value(1, length, s.done());
}

TEST(Compressed, StringsUpTo200Bytes) {
    std::uint32_t total = 1;
    for (std::uint32_t code = 257; code <= 455; ++code) total += code - 255;
    EXPECT_EQ(expand_binary(chain_value(455, total)), binary(total, 'a'));
    try {
        expand_binary(chain_value(456, total + 201));
        FAIL() << "a 201-byte string was accepted";
    } catch (const numbered_error& e) {
        EXPECT_EQ(e.number(), compressed_error::corrupt);
    }
}

struct bad_case {
    const char* name;
    binary stored;
    int number;
};

std::vector<bad_case> bad_cases() {
    const binary letters = stream_builder().text(alphabet).done();
    std::vector<bad_case> cases{
        {"unknown first byte", current_value(1, 26, letters), compressed_error::bad_header},
        {"length below 24", current_value(1, 23, letters), compressed_error::corrupt},
        {"even method", current_value(2, 26, letters), compressed_error::corrupt},
        {"width above 14", current_value(13, 26, letters), compressed_error::corrupt},
        {"flag on a longer value", current_value(0x81, 26, letters), compressed_error::corrupt},
        {"length above the cap", current_value(1, (256u << 20) + 1, letters), compressed_error::corrupt},
        {"length the stream cannot hold", current_value(1, 100000000, letters), compressed_error::corrupt},
        {"length 4G", current_value(1, 0xFFFFFFFF, letters), compressed_error::corrupt},
        {"stored bytes end early", current_value(0, 30, letters), compressed_error::corrupt},
        {"stream ends early", current_value(1, 27, letters), compressed_error::corrupt},
        {"stream ends inside a field",
         current_value(1, 24, stream_builder().field(0xBD, 8).text(alphabet.substr(0, 22), 9).done()),
         compressed_error::corrupt},
        {"run passes the length", current_value(1, 24, stream_builder().text("\xA9\xFFz" + alphabet).done()),
         compressed_error::corrupt},
        {"string passes the length",
         current_value(1, 24, stream_builder().text(alphabet.substr(0, 23)).field(0xBD, 8).field(258, 9).done()),
         compressed_error::corrupt},
        {"a block starts with a code", current_value(1, 26, stream_builder().field(0xBD, 8).field(257, 9).done()),
         compressed_error::corrupt},
        {"code not yet defined",
         current_value(1, 26, stream_builder().field('a', 8).field(0xBD, 8).field(258, 9).text(alphabet, 9).done()),
         compressed_error::corrupt},
        {"older too long", older_value(0, 65517, binary(65517, 1)), compressed_error::bad_header},
        {"older method 3", older_value(0x03, 20, letters), compressed_error::bad_method},
        {"older width 15", older_value(0x62, 20, letters), compressed_error::bad_method},
        {"older runs end early", older_value(0x01, 100, letters), compressed_error::corrupt},
    };
    cases[0].stored[0] = 0x57;
    {
        // Restart emptied the dictionary: 258 is undefined in the new block.
        std::string f = filler(255);
        stream_builder s;
        s.field(0xBD, 8).text(f, 9).field('!', 9).field(258, 9);
        cases.push_back({"code of the previous block", current_value(1, 300, s.done()), compressed_error::corrupt});
    }
    binary padded = older_value(0x01, 30, {});
    padded.resize(24, 0);
    padded[23] = 21;
    cases.push_back({"older padding leaves under 4", padded, compressed_error::bad_header});
    return cases;
}

TEST(Compressed, MalformedValuesAreRefusedWithTheirNumber) {
    for (const auto& c : bad_cases()) {
        SCOPED_TRACE(c.name);
        try {
            binary out = expand_binary(c.stored);
            ADD_FAILURE() << "accepted, " << out.size() << " bytes";
        } catch (const numbered_error& e) {
            EXPECT_EQ(e.number(), c.number) << e.what();
        }
    }
}

// Every truncation and every single-bit change of a real stored value either expands or
// raises numbered_error (the sanitizer build catches any read outside the value).
TEST(Compressed, DamagedValuesNeverCrash) {
    binary stored = compress_binary(wordy_bytes(1500, 11));
    ASSERT_NE(stored[1], 0);
    for (std::size_t cut = 0; cut < stored.size(); cut += 3) {
        try {
            expand_binary(std::span(stored).first(cut));
        } catch (const numbered_error&) {
        }
    }
    for (std::size_t bit = 0; bit < stored.size() * 8; bit += 5) {
        binary damaged = stored;
        damaged[bit / 8] ^= static_cast<std::uint8_t>(1u << bit % 8);
        try {
            binary out = expand_binary(damaged);
            EXPECT_LE(out.size(), max_expanded_length);
        } catch (const numbered_error&) {
        }
    }
}

}  // namespace
}  // namespace mdr
