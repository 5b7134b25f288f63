// Reader and writer of the row text form. Each line is read in one pass without look-ahead;
// files are read in large blocks and written through a temporary file.
#include "platform/tables/text_rows.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>

#include "platform/error.h"
#include "platform/files/atomic_file.h"

namespace mdr {

namespace {

[[noreturn]] void fail(int number) { throw numbered_error(number); }

// Value of a hexadecimal digit, or -1.
constexpr std::array<std::int8_t, 256> hex_values = [] {
    std::array<std::int8_t, 256> t{};
    for (auto& v : t) v = -1;
    for (int i = 0; i < 10; ++i) t['0' + i] = static_cast<std::int8_t>(i);
    for (int i = 0; i < 6; ++i) {
        t['a' + i] = static_cast<std::int8_t>(10 + i);
        t['A' + i] = static_cast<std::int8_t>(10 + i);
    }
    return t;
}();

int hex_value(char c) { return hex_values[static_cast<unsigned char>(c)]; }

}  // namespace

// ---------------------------------------------------------------- [SECTION] Reading values

void row_cursor::skip_blanks() {
    while (p_ != end_ && *p_ == ' ') ++p_;
}

bool row_cursor::take(char c) {
    if (p_ == end_ || *p_ != c) return false;
    ++p_;
    return true;
}

void row_cursor::expect(char c, int error) {
    if (!take(c)) fail(error);
}

std::string_view row_cursor::read_name() {
    const char* start = p_;
    while (p_ != end_ && *p_ != '(' && *p_ != ',' && *p_ != ')' && *p_ != ']') ++p_;
    return {start, static_cast<std::size_t>(p_ - start)};
}

// Digits after an optional sign: 0x/0X hexadecimal, 0o/0O octal, else decimal. Raises
// out_of_range as soon as the value passes limit, so any number of digits is safe.
std::uint64_t row_cursor::read_magnitude(std::uint64_t limit) {
    unsigned base = 10;
    if (end_ - p_ >= 2 && p_[0] == '0') {
        if (p_[1] == 'x' || p_[1] == 'X') base = 16;
        if (p_[1] == 'o' || p_[1] == 'O') base = 8;
        if (base != 10) p_ += 2;
    }
    std::uint64_t value = 0;
    const char* start = p_;
    while (p_ != end_) {
        int d = hex_value(*p_);
        if (d < 0 || static_cast<unsigned>(d) >= base) break;
        value = value * base + static_cast<unsigned>(d);
        if (value > limit) fail(row_error::out_of_range);
        ++p_;
    }
    if (p_ == start) fail(row_error::bad_number);
    return value;
}

void row_cursor::read(std::uint16_t& v) {
    skip_blanks();
    if (p_ != end_ && *p_ == '-') fail(row_error::bad_number);
    v = static_cast<std::uint16_t>(read_magnitude(0xFFFF));
}

void row_cursor::read(std::uint32_t& v) {
    skip_blanks();
    if (p_ != end_ && *p_ == '-') fail(row_error::bad_number);
    v = static_cast<std::uint32_t>(read_magnitude(0xFFFFFFFFu));
}

void row_cursor::read(std::int32_t& v) {
    skip_blanks();
    bool negative = take('-');
    std::uint64_t m = read_magnitude(negative ? 0x80000000u : 0x7FFFFFFFu);
    v = negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(m)) : static_cast<std::int32_t>(m);
}

void row_cursor::read(std::string& v) {
    v.clear();
    skip_blanks();
    if (!take('"')) fail(row_error::no_quote);
    while (true) {
        const char* stop = p_;
        while (stop != end_ && *stop != '"' && *stop != '\\') ++stop;
        v.append(p_, stop);
        p_ = stop;
        if (p_ == end_) fail(row_error::bad_separator);  // unterminated string
        if (*p_ == '"') {
            ++p_;
            return;
        }
        // A backslash: four escapes; before anything else it stays a backslash.
        ++p_;
        if (p_ == end_) fail(row_error::bad_separator);
        switch (*p_) {
            case 'n': v.push_back('\n'); ++p_; break;
            case 'r': v.push_back('\r'); ++p_; break;
            case '"': v.push_back('"'); ++p_; break;
            case '\\': v.push_back('\\'); ++p_; break;
            default: v.push_back('\\'); break;
        }
    }
}

void row_cursor::read(int_list& v) {
    v.clear();
    skip_blanks();
    if (!take('[')) fail(row_error::no_bracket);
    skip_blanks();
    if (take(']')) return;
    while (true) {
        std::int32_t e;
        read(e);
        v.push_back(e);
        skip_blanks();
        if (take(']')) return;
        if (!take(',')) fail(row_error::bad_list);
        skip_blanks();
    }
}

// $[] is read as the empty binary, since the writer produces it for one.
void row_cursor::read(binary& v) {
    v.clear();
    skip_blanks();
    if (!take('$')) fail(row_error::no_dollar);
    if (!take('[')) fail(row_error::no_bracket);
    skip_blanks();
    if (take(']')) return;
    // Three characters a byte in the tidy form; reserving from that keeps big pictures
    // from reallocating, and is bounded by the line that holds them.
    v.reserve(static_cast<std::size_t>(end_ - p_) / 3 + 1);
    while (true) {
        if (end_ - p_ < 2) fail(row_error::bad_number);
        int hi = hex_value(p_[0]);
        int lo = hex_value(p_[1]);
        if (hi < 0 || lo < 0) fail(row_error::bad_number);
        v.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
        p_ += 2;
        if (p_ != end_ && *p_ == ',') {  // the tidy form, without blanks
            ++p_;
            skip_blanks();
            continue;
        }
        skip_blanks();
        if (take(']')) return;
        if (!take(',')) fail(row_error::no_bracket);
        skip_blanks();
    }
}

// ---------------------------------------------------------------- [SECTION] Writing values

namespace {

template <class Int>
void put_int(std::string& out, Int v) {
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

// "XX," for every byte value.
constexpr std::array<std::array<char, 3>, 256> hex_bytes = [] {
    constexpr char digits[] = "0123456789ABCDEF";
    std::array<std::array<char, 3>, 256> t{};
    for (int i = 0; i < 256; ++i) t[i] = {digits[i >> 4], digits[i & 15], ','};
    return t;
}();

}  // namespace

void put_value(std::string& out, std::uint16_t v) { put_int(out, v); }
void put_value(std::string& out, std::int32_t v) { put_int(out, v); }
void put_value(std::string& out, std::uint32_t v) { put_int(out, v); }

void put_value(std::string& out, const std::string& v) {
    out.push_back('"');
    const char* p = v.data();
    const char* end = p + v.size();
    while (p != end) {
        const char* stop = p;
        while (stop != end && *stop != '\n' && *stop != '\r' && *stop != '"' && *stop != '\\') ++stop;
        out.append(p, stop);
        if (stop == end) break;
        out.push_back('\\');
        out.push_back(*stop == '\n' ? 'n' : *stop == '\r' ? 'r' : *stop);
        p = stop + 1;
    }
    out.push_back('"');
}

void put_value(std::string& out, const int_list& v) {
    out.push_back('[');
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (i) out.push_back(',');
        put_int(out, v[i]);
    }
    out.push_back(']');
}

void put_value(std::string& out, const binary& v) {
    out.append("$[");
    if (!v.empty()) {
        std::size_t at = out.size();
        out.resize(at + v.size() * 3);
        char* d = out.data() + at;
        for (std::uint8_t b : v) {
            std::memcpy(d, hex_bytes[b].data(), 3);
            d += 3;
        }
        out.pop_back();  // the last byte's ","
    }
    out.push_back(']');
}

// ---------------------------------------------------------------- [SECTION] Lines and files

void read_table_line(std::string_view line, table_set tables) {
    row_cursor c(line);
    c.skip_blanks();
    std::string_view name = c.read_name();
    text_table* table = nullptr;
    for (text_table* t : tables) {
        if (t->name() == name) {
            table = t;
            break;
        }
    }
    if (!table) fail(row_error::unknown_table);
    c.expect('(', row_error::no_paren);
    table->read_row(c);
}

namespace {

// Where the line that starts at or before from ends, and where the next one begins; none while the
// line is not complete in text. A line ends at LF, CR LF or a lone CR, so files written with
// any of the three conventions read alike. A CR that is the last byte of text may be the
// first half of CR LF: unless final, the line waits for more bytes. The bytes before from
// hold no line end (the caller has searched them), so a long line is scanned once.
struct line_end {
    std::size_t end;
    std::size_t next;
};
std::optional<line_end> find_line_end(std::string_view text, std::size_t from, bool final) {
    const char* base = text.data();
    std::size_t size = text.size();
    const void* lf = from < size ? std::memchr(base + from, '\n', size - from) : nullptr;
    std::size_t nl = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - base) : size;
    const void* cr = from < nl ? std::memchr(base + from, '\r', nl - from) : nullptr;
    if (cr) {
        std::size_t at = static_cast<std::size_t>(static_cast<const char*>(cr) - base);
        if (lf && at + 1 == nl) return line_end{at, nl + 1};
        if (at + 1 < size) return line_end{at, at + 1};
        if (final) return line_end{at, size};
        return std::nullopt;
    }
    if (lf) return line_end{nl, nl + 1};
    return std::nullopt;
}

// Hands each complete line of text to read_table_line; returns where the unfinished last
// line starts. searched: how far the caller knows the first line to hold no line end.
std::size_t read_lines(std::string_view text, table_set tables, std::size_t* rows_read, std::size_t searched = 0,
                       bool final = false) {
    std::size_t start = 0;
    while (true) {
        std::optional<line_end> e = find_line_end(text, start == 0 ? searched : start, final);
        if (!e) return start;
        read_table_line(text.substr(start, e->end - start), tables);
        if (rows_read) ++*rows_read;
        start = e->next;
        if (start >= text.size()) return start;
    }
}

void read_last_line(std::string_view rest, table_set tables, std::size_t* rows_read) {
    if (rest.empty()) return;
    read_table_line(rest, tables);
    if (rows_read) ++*rows_read;
}

// Checks the start of a line that has not ended yet: once its name is complete, the name
// must be a table's and "(" must follow, so a huge file that is no table file fails at its
// first bytes instead of after the whole first "line" has been read.
void check_line_head(std::string_view head, table_set tables) {
    row_cursor c(head);
    c.skip_blanks();
    std::string_view name = c.read_name();
    if (name.size() == head.size() - (name.data() - head.data())) {
        // The name runs to the end of what has arrived: no table name is that long.
        std::size_t longest = 0;
        for (const text_table* t : tables) longest = std::max(longest, t->name().size());
        if (name.size() > longest) fail(row_error::unknown_table);
        return;
    }
    for (const text_table* t : tables)
        if (t->name() == name) {
            c.expect('(', row_error::no_paren);
            return;
        }
    fail(row_error::unknown_table);
}

struct fd_closer {
    int fd;
    ~fd_closer() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

void read_table_text(std::string_view text, table_set tables, std::size_t* rows_read) {
    std::size_t rest = read_lines(text, tables, rows_read, 0, true);
    if (rest < text.size()) read_last_line(text.substr(rest), tables, rows_read);
}

void read_table_file(const std::string& path, table_set tables, std::size_t* rows_read, std::size_t max_size,
                     const read_progress& progress) {
    // O_NONBLOCK keeps the open of a pipe from waiting for a writer; only regular files are
    // read, so nothing can block or stream without end.
    fd_closer f{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (f.fd < 0) fail(file_error_base + errno);
    struct stat st;
    if (::fstat(f.fd, &st) != 0) fail(file_error_base + errno);
    if (!S_ISREG(st.st_mode)) fail(not_regular_file_error);
    const std::uint64_t total = static_cast<std::uint64_t>(st.st_size);
    if (total > max_size) fail(file_too_large_error);

    // A small file takes a small buffer: it is filled once per read, and most files opened
    // (settings, error texts, small documents) are small.
    const std::size_t block = static_cast<std::size_t>(std::clamp<std::uint64_t>(total + 1, 4096, 1u << 20));
    // Past this much of one unfinished line, its start is checked before reading on.
    constexpr std::size_t head_check_after = 4096;
    std::string buf;
    std::size_t filled = 0;
    std::size_t searched = 0;
    std::uint64_t done = 0;
    while (true) {
        if (buf.size() - filled < block) buf.resize(filled + block);
        ssize_t n = ::read(f.fd, buf.data() + filled, buf.size() - filled);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(file_error_base + errno);
        }
        if (n == 0) break;
        done += static_cast<std::uint64_t>(n);
        // The file may have grown since fstat: the cap holds for what is read.
        if (done > max_size) fail(file_too_large_error);
        filled += static_cast<std::size_t>(n);
        std::size_t rest = read_lines(std::string_view(buf.data(), filled), tables, rows_read, searched);
        // Keep the unfinished line; a line longer than a block makes the buffer grow.
        std::memmove(buf.data(), buf.data() + rest, filled - rest);
        filled -= rest;
        // A CR at the end may start a CR LF: it is looked at again with the next block.
        searched = filled > 0 && buf[filled - 1] == '\r' ? filled - 1 : filled;
        if (filled > head_check_after) check_line_head(std::string_view(buf.data(), filled), tables);
        if (progress && !progress(done, std::max(total, done))) fail(read_cancelled);
    }
    std::string_view text(buf.data(), filled);
    std::size_t rest = read_lines(text, tables, rows_read, searched, true);
    if (rest < filled) read_last_line(text.substr(rest), tables, rows_read);
}

namespace {

struct string_sink final : row_sink {
    void flush() override {}
};

struct file_sink final : row_sink {
    explicit file_sink(atomic_file& f) : file(f) {}
    void flush() override {
        file.write(buffer);
        buffer.clear();
    }
    atomic_file& file;
};

}  // namespace

std::string write_table_text(table_set tables) {
    string_sink out;
    for (const text_table* t : tables) t->write_rows(out);
    return std::move(out.buffer);
}

void write_table_file(const std::string& path, table_set tables) {
    atomic_file file(path);
    file_sink out(file);
    out.buffer.reserve(1u << 21);
    for (const text_table* t : tables) t->write_rows(out);
    out.flush();
    file.commit();
}

}  // namespace mdr
