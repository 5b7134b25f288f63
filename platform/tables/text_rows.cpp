// Reader and writer of the row text form. Each line is read in one pass without look-ahead;
// files are read in blocks through one small buffer and written through a temporary file.
#include "platform/tables/text_rows.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <exception>
#include <limits>
#include <optional>
#include <vector>

#include "platform/error.h"
#include "platform/files/atomic_file.h"
#include "platform/heap_policy.h"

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

void row_cursor::fail(int error) { throw numbered_error(error); }

std::string_view row_cursor::read_name() {
    const char* start = p_;
    while (p_ != end_ && *p_ != '(' && *p_ != ',' && *p_ != ')' && *p_ != ']') ++p_;
    return {start, static_cast<std::size_t>(p_ - start)};
}

// The rarer hexadecimal and octal spellings, after a "0x" or "0o" that the caller has seen.
std::uint64_t row_cursor::read_prefixed_magnitude(std::uint64_t limit) {
    unsigned base = (p_[1] | 0x20) == 'x' ? 16 : 8;
    p_ += 2;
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

// The text is found with fast searches and copied run by run between escapes; only a text
// with an escape is copied twice.
std::string_view row_cursor::read_quoted(std::string& scratch) {
    skip_blanks();
    if (!take('"')) fail(row_error::no_quote);
    // The closing quote is the first one after an even run of backslashes: each pair is
    // an escaped backslash, and an odd one out escapes the quote.
    const char* close = p_;
    while (true) {
        close = static_cast<const char*>(std::memchr(close, '"', static_cast<std::size_t>(end_ - close)));
        if (!close) fail(row_error::bad_separator);  // unterminated string
        const char* run = close;
        while (run != p_ && run[-1] == '\\') --run;
        if ((close - run) % 2 == 0) break;
        ++close;
    }
    const auto raw = static_cast<std::size_t>(close - p_);
    const char* slash = static_cast<const char*>(std::memchr(p_, '\\', raw));
    if (!slash) {
        std::string_view text(p_, raw);
        p_ = close + 1;
        return text;
    }
    scratch.resize(raw);  // escapes only shorten it
    char* out = scratch.data();
    while (true) {
        out = std::copy(p_, slash ? slash : close, out);
        if (!slash) break;
        // Four escapes; before anything else the backslash stays and the next character is
        // read on its own.
        p_ = slash + 2;
        switch (slash[1]) {
            case 'n': *out++ = '\n'; break;
            case 'r': *out++ = '\r'; break;
            case '"': *out++ = '"'; break;
            case '\\': *out++ = '\\'; break;
            default: *out++ = '\\'; p_ = slash + 1; break;
        }
        slash = static_cast<const char*>(std::memchr(p_, '\\', static_cast<std::size_t>(close - p_)));
    }
    p_ = close + 1;
    return {scratch.data(), static_cast<std::size_t>(out - scratch.data())};
}

namespace {

// Where texts with escapes are unescaped, kept from text to text unless one was long.
thread_local std::string unescaped;

void forget_long_scratch() {
    if (unescaped.capacity() > (std::size_t{64} << 10)) std::string().swap(unescaped);
}

}  // namespace

// The string is built at its size, which keeps a loaded table's heap small: grown from
// empty it would take at least twice its inline room (30 bytes).
void row_cursor::read(std::string& v) {
    v = std::string(read_quoted(unescaped));
    forget_long_scratch();
}

void row_cursor::read(compact_text& v) {
    v = compact_text::packed(read_quoted(unescaped));
    forget_long_scratch();
}

void row_cursor::read(int_list& v) {
    v.clear();
    skip_blanks();
    if (!take('[')) fail(row_error::no_bracket);
    skip_blanks();
    if (take(']')) return;
    // One element per comma before the first "]": sized once, and bounded by the line.
    if (const void* close = std::memchr(p_, ']', static_cast<std::size_t>(end_ - p_)))
        v.reserve(static_cast<std::size_t>(std::count(p_, static_cast<const char*>(close), ',')) + 1);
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

void put_value(std::string& out, std::string_view v) {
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

// ---------------------------------------------------------------- [SECTION] Lines

namespace {

// Table names are a few bytes: compared in place, without a library call per line.
bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// The tables of a set by name. A file holds each table's rows together, so the table of
// the previous line is tried first.
class table_finder {
public:
    explicit table_finder(table_set tables) : tables_(tables) {
        names_.reserve(tables.size());
        for (const text_table* t : tables) {
            names_.push_back(t->name());
            longest_ = std::max(longest_, names_.back().size());
        }
    }
    text_table* find(std::string_view name) {
        if (last_ < names_.size() && same_name(names_[last_], name)) return tables_[last_];
        for (std::size_t i = 0; i < names_.size(); ++i) {
            if (same_name(names_[i], name)) {
                last_ = i;
                return tables_[i];
            }
        }
        return nullptr;
    }
    std::size_t longest() const { return longest_; }

private:
    table_set tables_;
    std::vector<std::string_view> names_;
    std::size_t last_ = std::numeric_limits<std::size_t>::max();
    std::size_t longest_ = 0;
};

void read_line(std::string_view line, table_finder& tables) {
    row_cursor c(line);
    c.skip_blanks();
    text_table* table = tables.find(c.read_name());
    if (!table) fail(row_error::unknown_table);
    c.expect('(', row_error::no_paren);
    table->read_row(c);
}

// Has every table finish the rows it added, even when one cannot (out of memory): the
// others must not be left half done. Raises the first table's failure.
void finish_tables(table_set tables) {
    std::exception_ptr failed;
    for (text_table* t : tables) {
        try {
            t->finish_rows();
        } catch (...) {
            if (!failed) failed = std::current_exception();
        }
    }
    if (failed) std::rethrow_exception(failed);
}

// Runs a read, then has every table finish the rows it added, also when the read fails:
// the rows before a faulty line stay added.
template <class Read>
void read_then_finish(table_set tables, Read&& read) {
    try {
        read();
    } catch (...) {
        finish_tables(tables);
        throw;
    }
    finish_tables(tables);
}

}  // namespace

void read_table_line(std::string_view line, table_set tables) {
    read_then_finish(tables, [&] {
        table_finder finder(tables);
        read_line(line, finder);
    });
}

// ---------------------------------------------------------------- [SECTION] Texts and files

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

// Reads each complete line of text into its table; returns where the unfinished last line
// starts. searched: how far the caller knows the first line to hold no line end.
std::size_t read_lines(std::string_view text, table_finder& tables, std::size_t* rows_read, std::size_t searched = 0,
                       bool final = false) {
    std::size_t start = 0;
    while (true) {
        std::optional<line_end> e = find_line_end(text, start == 0 ? searched : start, final);
        if (!e) return start;
        read_line(text.substr(start, e->end - start), tables);
        if (rows_read) ++*rows_read;
        start = e->next;
        if (start >= text.size()) return start;
    }
}

void read_last_line(std::string_view rest, table_finder& tables, std::size_t* rows_read) {
    if (rest.empty()) return;
    read_line(rest, tables);
    if (rows_read) ++*rows_read;
}

// Checks the start of a line that has not ended yet: once its name is complete, the name
// must be a table's and "(" must follow, so a huge file that is no table file fails at its
// first bytes instead of after the whole first "line" has been read.
void check_line_head(std::string_view head, table_finder& tables) {
    row_cursor c(head);
    c.skip_blanks();
    std::string_view name = c.read_name();
    if (name.size() == head.size() - (name.data() - head.data())) {
        // The name runs to the end of what has arrived: no table name is that long.
        if (name.size() > tables.longest()) fail(row_error::unknown_table);
        return;
    }
    if (!tables.find(name)) fail(row_error::unknown_table);
    c.expect('(', row_error::no_paren);
}

struct fd_closer {
    int fd;
    ~fd_closer() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

void read_table_text(std::string_view text, table_set tables, std::size_t* rows_read) {
    text_block_scope texts(text.size());
    read_then_finish(tables, [&] {
        table_finder finder(tables);
        std::size_t rest = read_lines(text, finder, rows_read, 0, true);
        if (rest < text.size()) read_last_line(text.substr(rest), finder, rows_read);
    });
}

namespace {

void read_file(const std::string& path, table_set tables, std::size_t* rows_read, std::size_t max_size,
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
    text_block_scope texts(static_cast<std::size_t>(total));

    // A small file takes a small buffer: it is filled once per read, and most files opened
    // (settings, error texts, small documents) are small. A larger one is read in blocks
    // through one buffer that stays in the processor's cache; each new page of buffer costs
    // a page fault, which is dear beside the few more reads a smaller block takes.
    const std::size_t block = static_cast<std::size_t>(std::clamp<std::uint64_t>(total + 1, 4096, 1u << 14));
    // Past this much of one unfinished line, its start is checked before reading on.
    constexpr std::size_t head_check_after = 4096;
    std::string buf(block, '\0');
    table_finder finder(tables);
    std::size_t filled = 0;
    std::size_t searched = 0;
    std::uint64_t done = 0;
    while (true) {
        // Only a line longer than half a block makes the buffer grow.
        if (buf.size() - filled < block / 2) buf.resize(2 * buf.size());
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
        std::size_t rest = read_lines(std::string_view(buf.data(), filled), finder, rows_read, searched);
        // Keep the unfinished line.
        std::memmove(buf.data(), buf.data() + rest, filled - rest);
        filled -= rest;
        // A CR at the end may start a CR LF: it is looked at again with the next block.
        searched = filled > 0 && buf[filled - 1] == '\r' ? filled - 1 : filled;
        if (filled > head_check_after) check_line_head(std::string_view(buf.data(), filled), finder);
        if (progress && !progress(done, std::max(total, done))) fail(read_cancelled);
    }
    std::string_view text(buf.data(), filled);
    std::size_t rest = read_lines(text, finder, rows_read, searched, true);
    if (rest < filled) read_last_line(text.substr(rest), finder, rows_read);
}

}  // namespace

void read_table_file(const std::string& path, table_set tables, std::size_t* rows_read, std::size_t max_size,
                     const read_progress& progress) {
    read_then_finish(tables, [&] { read_file(path, tables, rows_read, max_size, progress); });
}

namespace {

// Rows of a text stay in the buffer: it is the result.
struct string_sink final : row_sink {
    string_sink() : row_sink(std::numeric_limits<std::size_t>::max()) {}
    void flush() override {}
};

// A file's rows go out in chunks of this size through one buffer, which stays in the
// processor's cache and touches few new pages; a whole file's worth of buffer would cost a
// page fault per 4 KiB written before the kernel copies the bytes again.
constexpr std::size_t file_chunk = std::size_t{64} << 10;

struct file_sink final : row_sink {
    explicit file_sink(atomic_file& f) : row_sink(file_chunk), file(f) {
        // Room for the chunk and the row that passes its end, unless that row is long; the
        // chunk's pages are mapped at once.
        buffer.reserve(2 * file_chunk);
        populate_pages(buffer.data(), file_chunk);
    }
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

void write_table_file(const std::string& path, table_set tables, mode_t allowed) {
    atomic_file file(path);
    file_sink out(file);
    for (const text_table* t : tables) t->write_rows(out);
    out.flush();
    file.commit_within(allowed);
}

}  // namespace mdr
