// Compressor and expander of the compressed binary form.
//
// [SECTION] Stream rules   [SECTION] Expander   [SECTION] Compressor
#include "document/compressed.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <vector>

#include "platform/error.h"

namespace mdr {

namespace {

// ---------------------------------------------------------------- [SECTION] Stream rules
//
// The stream is a sequence of bit fields, least significant bit first. A field is 8 bits
// wide in byte mode and `width` bits (9 up to the header's top width) in code mode; the
// stream starts in byte mode. A field of 0xBD switches mode, and the field after it, read
// in the new mode, is a symbol whatever its value. Symbols: a value below 256 is that byte,
// 256 is the byte 0xBD, 257 and up a dictionary code. Every symbol but the first of a
// block defines the next code: (previous symbol's string, first byte of this one's). After
// a definition, when the next free code reaches 2^width - 1 the width grows; at the top
// width the block ends instead, and the next symbol starts a new block with width 9. The
// bytes the symbols spell go through the runs stage.

constexpr std::uint8_t current_magic = 0x58;
constexpr std::uint8_t older_magic = 0;
constexpr std::uint8_t exact_24_flag = 0x80;  // method byte: the stored value is 24 bytes
constexpr std::size_t current_header = 6;
constexpr std::size_t older_header = 4;
constexpr std::size_t older_max_stored = 65520;

constexpr std::uint8_t run_mark = 0xA9;
constexpr std::size_t max_run = 256;

constexpr std::uint32_t switch_value = 0xBD;
constexpr std::uint32_t switch_byte_code = 256;  // the byte 0xBD as a symbol
constexpr std::uint32_t first_code = 257;
constexpr unsigned byte_width = 8;
constexpr unsigned start_width = 9;
constexpr unsigned top_width = 14;
constexpr std::size_t max_string = 200;

// Most bytes one stream byte can expand to: a symbol takes at least 8 bits and spells at
// most 200 bytes, and every 3 of those give at most 256 bytes out of the runs stage.
constexpr std::size_t max_gain_per_byte = max_string * (max_run / 3 + 1);

[[noreturn]] void fail(int number, const char* what) {
    throw numbered_error(number, std::string("corrupt compressed data: ") + what);
}
[[noreturn]] void corrupt(const char* what) { fail(compressed_error::corrupt, what); }

std::uint8_t byte_of(std::uint32_t symbol) {
    return symbol == switch_byte_code ? std::uint8_t{switch_value} : static_cast<std::uint8_t>(symbol);
}

// ---------------------------------------------------------------- [SECTION] Expander

class bit_reader {
public:
    explicit bit_reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint32_t read(unsigned width) {
        if (width > std::uint64_t{bytes_.size()} * 8 - pos_) corrupt("the stream ends early");
        std::uint32_t v = 0;
        for (unsigned got = 0; got < width;) {
            unsigned bit = pos_ & 7;
            unsigned take = std::min(8 - bit, width - got);
            v |= ((std::uint32_t{bytes_[pos_ >> 3]} >> bit) & ((1u << take) - 1)) << got;
            got += take;
            pos_ += take;
        }
        return v;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::uint64_t pos_ = 0;
};

// The runs stage in reverse, writing at most `length` bytes.
class run_expander {
public:
    run_expander(binary& out, std::size_t length) : out_(out), length_(length) {}

    bool full() const { return out_.size() == length_; }

    void put(std::uint8_t b) {
        if (full()) corrupt("more data than its length");
        switch (state_) {
        case state::plain:
            if (b == run_mark)
                state_ = state::count;
            else
                emit(b, 1);
            return;
        case state::count:
            if (b == 0) {
                state_ = state::plain;
                emit(run_mark, 1);
            } else {
                count_ = b;
                state_ = state::value;
            }
            return;
        case state::value:
            state_ = state::plain;
            emit(b, std::size_t{count_} + 1);
            return;
        }
    }

private:
    enum class state { plain, count, value };

    void emit(std::uint8_t b, std::size_t n) {
        if (n > length_ - out_.size()) corrupt("a run passes the length");
        out_.insert(out_.end(), n, b);
    }

    binary& out_;
    std::size_t length_;
    state state_ = state::plain;
    std::uint8_t count_ = 0;
};

// The dictionary-code stage in reverse, until runs is full. Each symbol costs O(its string).
void expand_codes(std::span<const std::uint8_t> stream, unsigned max_width, run_expander& runs) {
    const std::size_t codes = std::size_t{1} << max_width;
    std::vector<std::uint16_t> prefix(codes), length(codes);
    std::vector<std::uint8_t> last(codes);
    auto length_of = [&](std::uint32_t code) -> std::size_t { return code < first_code ? 1 : length[code]; };

    std::array<std::uint8_t, max_string> text{};
    // Spells code into text; returns its length.
    auto spell = [&](std::uint32_t code) -> std::size_t {
        std::size_t len = length_of(code);
        if (len > max_string) corrupt("a string longer than 200 bytes");
        std::size_t i = len;
        // Lengths are set with the entries, so the chain ends exactly at text[0]; checked
        // all the same, as a wrong chain would write outside text.
        while (code >= first_code) {
            if (i <= 1) corrupt("a broken code chain");
            text[--i] = last[code];
            code = prefix[code];
        }
        if (i != 1) corrupt("a broken code chain");
        text[0] = byte_of(code);
        return len;
    };

    bit_reader in(stream);
    bool code_mode = false;
    unsigned width = start_width;
    std::uint32_t next = first_code;
    bool block_start = true;
    std::uint32_t prev = 0;
    while (!runs.full()) {
        std::uint32_t v = in.read(code_mode ? width : byte_width);
        if (v == switch_value) {
            code_mode = !code_mode;
            v = in.read(code_mode ? width : byte_width);
        }
        if (block_start) {
            if (v >= first_code) corrupt("a block starts with a code");
            runs.put(byte_of(v));
            prev = v;
            block_start = false;
            continue;
        }
        std::size_t len;
        if (v < next) {
            len = spell(v);
        } else if (v == next) {
            // The code being defined by this very symbol: previous string plus its first byte.
            len = length_of(prev) + 1;
            if (len > max_string) corrupt("a string longer than 200 bytes");
            spell(prev);
            text[len - 1] = text[0];
        } else {
            corrupt("a code not yet defined");
        }
        for (std::size_t i = 0; i < len; ++i) runs.put(text[i]);

        prefix[next] = static_cast<std::uint16_t>(prev);
        last[next] = text[0];
        length[next] = static_cast<std::uint16_t>(length_of(prev) + 1);
        ++next;
        prev = v;
        if (next == (1u << width) - 1) {
            if (width < max_width) {
                ++width;
            } else if (!runs.full()) {
                width = start_width;
                next = first_code;
                block_start = true;
            }
        }
    }
}

std::uint32_t read_u32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

binary stored_copy(std::span<const std::uint8_t> body, std::size_t length) {
    if (body.size() < length) corrupt("the stored bytes end early");
    return binary(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(length));
}

binary expand_stream(std::span<const std::uint8_t> body, std::size_t length, unsigned max_width) {
    if (length / max_gain_per_byte > body.size()) corrupt("a length the stream cannot hold");
    binary out;
    out.reserve(std::min<std::size_t>(length, std::size_t{1} << 16));
    run_expander runs(out, length);
    expand_codes(body, max_width, runs);
    return out;
}

binary expand_current(std::span<const std::uint8_t> stored) {
    unsigned method = stored[1];
    if (method & exact_24_flag) {
        if (stored.size() != raw_length_limit) corrupt("the 24-byte flag on a longer value");
        method &= ~unsigned{exact_24_flag};
    }
    std::size_t length = read_u32(&stored[2]);
    if (length < raw_length_limit) corrupt("a length below 24");
    if (length > max_expanded_length) corrupt("a length above the limit");
    auto body = stored.subspan(current_header);
    if (method == 0) return stored_copy(body, length);
    if (method % 2 == 0 || method / 2 + start_width > top_width) corrupt("an unknown method");
    return expand_stream(body, length, method / 2 + start_width);
}

binary expand_older(std::span<const std::uint8_t> stored) {
    if (stored.size() > older_max_stored) fail(compressed_error::bad_header, "an older-form value too long");
    unsigned flags = stored[1];
    std::size_t end = stored.size();
    if (flags & exact_24_flag) {
        if (stored.size() != raw_length_limit) corrupt("the 24-byte flag on a longer value");
    } else if (stored.size() == raw_length_limit) {
        // A padded value: its last byte counts the padding bytes at its end.
        std::size_t padding = stored.back();
        if (padding > raw_length_limit - older_header)
            fail(compressed_error::bad_header, "nothing left after the padding");
        end -= padding;
    }
    unsigned method = flags & 7;
    unsigned max_width = ((flags >> 4) & 7) + start_width;
    if (method > 2) fail(compressed_error::bad_method, "an unknown older-form method");
    if (max_width > top_width) fail(compressed_error::bad_method, "an older-form width above 14");
    std::size_t length = std::size_t{stored[2]} | std::size_t{stored[3]} << 8;
    auto body = stored.subspan(older_header, end - older_header);
    if (method == 0) return stored_copy(body, length);
    if (method == 2) return expand_stream(body, length, max_width);
    binary out;
    out.reserve(length);
    run_expander runs(out, length);
    for (std::uint8_t b : body) {
        if (runs.full()) break;
        runs.put(b);
    }
    if (!runs.full()) corrupt("the stream ends early");
    return out;
}

// ---------------------------------------------------------------- [SECTION] Compressor

class bit_writer {
public:
    explicit bit_writer(binary& out) : out_(out) {}
    void write(std::uint32_t value, unsigned width) {
        acc_ |= std::uint64_t{value} << fill_;
        fill_ += width;
        while (fill_ >= 8) {
            out_.push_back(static_cast<std::uint8_t>(acc_));
            acc_ >>= 8;
            fill_ -= 8;
        }
    }
    void finish() {
        if (fill_ > 0) out_.push_back(static_cast<std::uint8_t>(acc_));
        acc_ = 0;
        fill_ = 0;
    }

private:
    binary& out_;
    std::uint64_t acc_ = 0;
    unsigned fill_ = 0;
};

// Writes symbols in byte mode or code mode, whichever makes the stream shortest. The
// choice is exact within each batch of symbols (a two-state shortest path over the
// batch); batches keep the memory small.
class symbol_writer {
public:
    explicit symbol_writer(binary& out) : bits_(out) {}

    void put(std::uint32_t symbol, unsigned width) {
        batch_.push_back(symbol | width << 16);
        if (batch_.size() == batch_size) flush();
    }

    void finish() {
        flush();
        bits_.finish();
    }

private:
    static constexpr std::size_t batch_size = 1 << 16;

    void flush() {
        if (batch_.empty()) return;
        constexpr std::uint64_t never = std::numeric_limits<std::uint64_t>::max() / 2;
        // cost[m]: fewest bits for the batch so far, ending in mode m (0 byte, 1 code);
        // from_[i] bit m: the mode before symbol i on that best path.
        std::array<std::uint64_t, 2> cost{code_mode_ ? never : 0, code_mode_ ? 0 : never};
        from_.assign(batch_.size(), 0);
        for (std::size_t i = 0; i < batch_.size(); ++i) {
            std::uint32_t symbol = batch_[i] & 0xFFFF;
            std::uint64_t width = batch_[i] >> 16;
            std::array<std::uint64_t, 2> now{never, never};
            if (symbol < 256) {  // never 0xBD: that byte is always the symbol 256
                std::uint64_t stay = cost[0] + byte_width, enter = cost[1] + width + byte_width;
                now[0] = std::min(stay, enter);
                if (enter < stay) from_[i] |= 1;
            }
            std::uint64_t stay = cost[1] + width, enter = cost[0] + byte_width + width;
            now[1] = std::min(stay, enter);
            if (stay <= enter) from_[i] |= 2;
            cost = now;
        }
        // Walk back, leaving in from_[i] the mode symbol i is written in.
        unsigned mode = cost[1] < cost[0] ? 1 : 0;
        for (std::size_t i = batch_.size(); i-- > 0;) {
            unsigned before = (from_[i] >> mode) & 1;
            from_[i] = static_cast<std::uint8_t>(mode);
            mode = before;
        }
        for (std::size_t i = 0; i < batch_.size(); ++i) {
            bool code = from_[i] != 0;
            unsigned width = batch_[i] >> 16;
            if (code != code_mode_) bits_.write(switch_value, code_mode_ ? width : byte_width);
            code_mode_ = code;
            bits_.write(batch_[i] & 0xFFFF, code ? width : byte_width);
        }
        batch_.clear();
    }

    bit_writer bits_;
    std::vector<std::uint32_t> batch_;
    std::vector<std::uint8_t> from_;
    bool code_mode_ = false;
};

// The compressor's dictionary: (prefix code, byte) -> code, open addressing, at most half
// full. Emptied in O(1) by a generation stamp.
class code_dictionary {
public:
    // Room for the codes of at most `entries` additions (the codes of one block at most).
    explicit code_dictionary(std::size_t entries) {
        entries = std::min(entries, std::size_t{1} << top_width);
        while (mask_ + 1 < 2 * entries) {
            mask_ = mask_ * 2 + 1;
            --shift_;
        }
        slots_.resize(mask_ + 1);
    }

    std::uint32_t find(std::uint32_t prefix, std::uint8_t b) const {
        std::uint32_t key = prefix << 8 | b;
        for (std::size_t i = hash(key);; i = (i + 1) & mask_) {
            const slot& s = slots_[i];
            if (s.generation != generation_) return 0;
            if (s.key == key) return s.code;
        }
    }

    void add(std::uint32_t prefix, std::uint8_t b, std::uint32_t code) {
        std::uint32_t key = prefix << 8 | b;
        for (std::size_t i = hash(key);; i = (i + 1) & mask_) {
            slot& s = slots_[i];
            if (s.generation != generation_) {
                s = {key, code, generation_};
                return;
            }
            if (s.key == key) return;  // keep the shorter, older code
        }
    }

    void clear() { ++generation_; }

private:
    struct slot {
        std::uint32_t key = 0;
        std::uint32_t code = 0;
        std::uint32_t generation = 0;
    };
    std::size_t hash(std::uint32_t key) const { return (key * 2654435761u) >> shift_; }

    std::size_t mask_ = 63;
    unsigned shift_ = 26;  // keeps the top bits of the product: log2(mask_ + 1) of them
    std::vector<slot> slots_;
    std::uint32_t generation_ = 1;
};

// Codes runs into out; returns the largest code width the expander reads at, or 0 once out
// has grown to limit bytes (storing the data as it is is then shorter).
unsigned code_runs(std::span<const std::uint8_t> runs, binary& out, std::size_t limit) {
    symbol_writer writer(out);
    code_dictionary dict(runs.size());
    std::uint32_t next = first_code;  // the compressor's next code
    // The expander's state, which decides each symbol's width and when blocks end.
    unsigned width = start_width, widest = start_width;
    std::uint32_t expander_next = first_code;
    bool block_start = true;

    // Writes a symbol; true when the expander starts a new block after it.
    auto emit = [&](std::uint32_t symbol) {
        writer.put(symbol, width);
        widest = std::max(widest, width);
        if (block_start) {
            block_start = false;
            return false;
        }
        if (++expander_next == (1u << width) - 1) {
            if (width < top_width) {
                ++width;
            } else {
                width = start_width;
                expander_next = first_code;
                block_start = true;
                return true;
            }
        }
        return false;
    };
    auto symbol_of = [](std::uint8_t b) -> std::uint32_t { return b == switch_value ? switch_byte_code : b; };

    std::uint32_t current = symbol_of(runs[0]);
    std::size_t current_length = 1;
    for (std::size_t i = 1; i < runs.size(); ++i) {
        if ((i & 0xFFFF) == 0 && out.size() >= limit) return 0;
        std::uint8_t b = runs[i];
        if (current_length < max_string) {
            if (std::uint32_t code = dict.find(current, b)) {
                current = code;
                ++current_length;
                continue;
            }
        }
        if (emit(current)) {
            dict.clear();
            next = first_code;
        } else {
            dict.add(current, b, next++);
        }
        current = symbol_of(b);
        current_length = 1;
    }
    emit(current);
    writer.finish();
    return widest;
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Entry points

binary pack_runs(std::span<const std::uint8_t> data) {
    binary out;
    out.reserve(data.size() + 16);
    for (std::size_t i = 0; i < data.size();) {
        std::uint8_t b = data[i];
        std::size_t run = 1;
        while (run < max_run && i + run < data.size() && data[i + run] == b) ++run;
        auto count = static_cast<std::uint8_t>(run - 1);
        if (b == run_mark) {
            out.push_back(run_mark);
            out.push_back(count);
            if (run > 1) out.push_back(run_mark);
        } else if (run >= 3) {
            out.insert(out.end(), {run_mark, count, b});
        } else {
            out.insert(out.end(), run, b);
        }
        i += run;
    }
    return out;
}

binary compress_binary(std::span<const std::uint8_t> data) {
    if (data.size() < raw_length_limit) return binary(data.begin(), data.end());
    if (data.size() > max_expanded_length)
        throw numbered_error(compressed_error::corrupt, "picture data too long to store");
    const auto length = static_cast<std::uint32_t>(data.size());
    binary out{current_magic,
               0,
               static_cast<std::uint8_t>(length),
               static_cast<std::uint8_t>(length >> 8),
               static_cast<std::uint8_t>(length >> 16),
               static_cast<std::uint8_t>(length >> 24)};
    binary runs = pack_runs(data);
    unsigned widest = code_runs(runs, out, current_header + data.size());
    if (widest == 0 || out.size() >= current_header + data.size()) {
        out.resize(current_header);
        out.insert(out.end(), data.begin(), data.end());
        return out;
    }
    out[1] = static_cast<std::uint8_t>((widest - start_width) * 2 + 1);
    if (out.size() < raw_length_limit) out.resize(raw_length_limit, 0);
    if (out.size() == raw_length_limit) out[1] |= exact_24_flag;
    return out;
}

binary expand_binary(std::span<const std::uint8_t> stored) {
    if (stored.size() < raw_length_limit) return binary(stored.begin(), stored.end());
    if (stored[0] == current_magic) return expand_current(stored);
    if (stored[0] == older_magic) return expand_older(stored);
    fail(compressed_error::bad_header, "an unknown header");
}

}  // namespace mdr
