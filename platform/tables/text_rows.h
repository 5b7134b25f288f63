// The text form of tables of rows: one row per line, written as name(value,value,...).
// Documents, error.txt, favourites, dictionaries and checklists all use it, each with its
// own set of tables. A row type lists its fields with MDR_ROW_FIELDS; the field's C++ type
// picks its text kind:
//   std::uint16_t   unsigned 16-bit     decimal
//   std::int32_t    signed 32-bit       decimal, "-" before negative values
//   std::uint32_t   unsigned 32-bit     decimal
//   std::string     string              "..." with \n \r \" \\ escaped
//   compact_text    string              the same
//   int_list        list of signed      [1,-2,3]
//   binary          bytes               $[00,0A,FF]
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <tuple>
#include <vector>

#include "platform/tables/compact_text.h"

namespace mdr {

using int_list = std::vector<std::int32_t>;
using binary = std::vector<std::uint8_t>;

// Declares a row's fields, in file order, for the reader and the writer.
#define MDR_ROW_FIELDS(...)                                   \
    auto fields() { return std::tie(__VA_ARGS__); }           \
    auto fields() const { return std::tie(__VA_ARGS__); }

// Numbers the reader raises for a faulty line.
namespace row_error {
constexpr int out_of_range = 1031;     // an integer above or below its field's range
constexpr int bad_number = 1401;       // no digits, "-" before an unsigned, a non-hex digit in a binary
constexpr int no_quote = 1403;         // a string that does not begin with a double quote
constexpr int no_bracket = 1405;       // "[" missing before a list or binary, "]" after a binary
constexpr int bad_list = 1406;         // a list element not followed by "," or "]"
constexpr int unknown_table = 1407;    // a name that is not one of the set's tables
constexpr int no_paren = 1408;         // "(" missing after the name
constexpr int bad_separator = 1409;    // "," or ")" missing after a field
constexpr int no_dollar = 1410;        // "$" missing before a binary
}  // namespace row_error

// Reads the values of one line, left to right. Every read raises numbered_error with a
// row_error number when the text is not what it expects. The steps taken for every field
// (blanks, separators, decimal numbers) are inline: a document has millions of them.
class row_cursor {
public:
    explicit row_cursor(std::string_view line) : p_(line.data()), end_(line.data() + line.size()) {}

    void skip_blanks() {
        while (p_ != end_ && *p_ == ' ') ++p_;
    }
    // Takes c when it comes next; leaves the cursor unchanged otherwise.
    bool take(char c) {
        if (p_ == end_ || *p_ != c) return false;
        ++p_;
        return true;
    }
    void expect(char c, int error) {
        if (!take(c)) fail(error);
    }
    // The same after any blanks.
    void expect_after_blanks(char c, int error) {
        if (p_ != end_ && *p_ == c) {
            ++p_;
            return;
        }
        skip_blanks();
        expect(c, error);
    }
    std::string_view read_name();

    void read(std::uint16_t& v) {
        skip_blanks();
        if (p_ != end_ && *p_ == '-') fail(row_error::bad_number);
        v = static_cast<std::uint16_t>(read_magnitude(0xFFFF));
    }
    void read(std::int32_t& v) {
        skip_blanks();
        bool negative = take('-');
        std::uint64_t m = read_magnitude(negative ? 0x80000000u : 0x7FFFFFFFu);
        v = negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(m)) : static_cast<std::int32_t>(m);
    }
    void read(std::uint32_t& v) {
        skip_blanks();
        if (p_ != end_ && *p_ == '-') fail(row_error::bad_number);
        v = static_cast<std::uint32_t>(read_magnitude(0xFFFFFFFFu));
    }
    void read(std::string& v);
    void read(compact_text& v);
    void read(int_list& v);
    void read(binary& v);

private:
    [[noreturn]] static void fail(int error);

    // Digits after an optional sign: 0x/0X hexadecimal, 0o/0O octal, else decimal. Raises
    // out_of_range as soon as the value passes limit (at most 32 bits, so value * 10 cannot
    // wrap first), so any number of digits is safe.
    std::uint64_t read_magnitude(std::uint64_t limit) {
        const char* p = p_;  // a local, which the loop keeps in a register
        if (end_ - p >= 2 && p[0] == '0' && ((p[1] | 0x20) == 'x' || (p[1] | 0x20) == 'o'))
            return read_prefixed_magnitude(limit);
        std::uint64_t value = 0;
        for (unsigned d; p != end_ && (d = static_cast<unsigned char>(*p) - unsigned{'0'}) < 10; ++p) {
            value = value * 10 + d;
            if (value > limit) fail(row_error::out_of_range);
        }
        if (p == p_) fail(row_error::bad_number);
        p_ = p;
        return value;
    }
    std::uint64_t read_prefixed_magnitude(std::uint64_t limit);
    // The text between the next pair of quotes, unescaped into scratch when it holds an
    // escape.
    std::string_view read_quoted(std::string& scratch);

    const char* p_;
    const char* end_;
};

// Appends values in their text form.
void put_value(std::string& out, std::uint16_t v);
void put_value(std::string& out, std::int32_t v);
void put_value(std::string& out, std::uint32_t v);
void put_value(std::string& out, std::string_view v);
void put_value(std::string& out, const int_list& v);
void put_value(std::string& out, const binary& v);

// Reads ",value" pairs up to the closing ")" into the fields of row. Each read skips the
// blanks before its value.
template <class Row>
void read_row_fields(row_cursor& c, Row& row) {
    std::apply(
        [&c](auto&... field) {
            constexpr std::size_t count = sizeof...(field);
            std::size_t i = 0;
            ((c.read(field), c.expect_after_blanks(++i < count ? ',' : ')', row_error::bad_separator)), ...);
        },
        row.fields());
}

// Appends name(values) and CR LF.
template <class Row>
void put_row(std::string& out, std::string_view name, const Row& row) {
    out.append(name);
    out.push_back('(');
    bool first = true;
    std::apply(
        [&](const auto&... field) {
            ((first ? void(first = false) : out.push_back(','), put_value(out, field)), ...);
        },
        row.fields());
    out.append(")\r\n");
}

// Where written rows go: the writer fills buffer and calls flush once it holds flush_at
// bytes or more.
struct row_sink {
    explicit row_sink(std::size_t flush_at) : flush_at_(flush_at) {}
    std::string buffer;
    virtual void flush() = 0;
    void row_done() {
        if (buffer.size() >= flush_at_) flush();
    }

private:
    std::size_t flush_at_;

protected:
    ~row_sink() = default;
};

// One table of a set, as the reader and writer see it.
class text_table {
public:
    virtual ~text_table() = default;
    virtual std::string_view name() const = 0;
    // Reads the fields after "(" and adds the row at the end of the table. A table may
    // leave its indexes until finish_rows, which the reader calls when it stops, also after
    // an error.
    virtual void read_row(row_cursor& c) = 0;
    virtual void finish_rows() {}
    virtual void write_rows(row_sink& out) const = 0;
};

// Binds an ordered_table to its name. A file's rows are indexed all at once when the read
// stops: each index then takes its size once, from the rows it must hold.
template <class Table>
class text_table_of final : public text_table {
public:
    text_table_of(std::string_view name, Table& table) : name_(name), table_(table) {}
    std::string_view name() const override { return name_; }
    void read_row(row_cursor& c) override {
        typename Table::row_type row{};
        read_row_fields(c, row);
        table_.push_back_unindexed(std::move(row));
    }
    void finish_rows() override { table_.index_added(); }
    void write_rows(row_sink& out) const override {
        for (const auto& row : table_) {
            put_row(out.buffer, name_, row);
            out.row_done();
        }
    }

private:
    std::string_view name_;
    Table& table_;
};

using table_set = std::span<text_table* const>;

// Reads one line into its table. The line has no line end.
void read_table_line(std::string_view line, table_set tables);

// Reads every line of text (LF, CR LF or a lone CR ends a line). rows_read, when given,
// counts the rows added, so that after an error it tells how many lines were good.
void read_table_text(std::string_view text, table_set tables, std::size_t* rows_read = nullptr);

// Told the bytes read so far and the file's size after each block of a file read; answers
// false to stop the read.
using read_progress = std::function<bool(std::uint64_t done, std::uint64_t total)>;

// Largest table file read unless the caller says otherwise.
constexpr std::size_t max_table_file_size = std::size_t{512} << 20;

// The same from a file. Raises 7000 + errno when it cannot be opened or read,
// not_regular_file_error for anything but a regular file (nothing is read from a pipe or
// a device), file_too_large_error above max_size bytes, and read_cancelled when progress
// answered false; the rows before that stay added.
void read_table_file(const std::string& path, table_set tables, std::size_t* rows_read = nullptr,
                     std::size_t max_size = max_table_file_size, const read_progress& progress = {});

// Every row of every table, tables in the order given, rows in table order.
std::string write_table_text(table_set tables);

// Replaces path whole with the rows of tables (through a temporary file beside it). A new
// file gets no permission bit outside allowed.
void write_table_file(const std::string& path, table_set tables, mode_t allowed = 07777);

}  // namespace mdr
