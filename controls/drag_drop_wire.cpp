// Writing and strictly reading the record that carries dragged text between instances.
#include "controls/drag_drop_wire.h"

#include <cstring>

#include "platform/gui/drag_drop.h"
#include "platform/tables/text_rows.h"

namespace mdr {

namespace {

constexpr std::string_view record_start = "dd_payload(";
constexpr std::size_t instance_digits = 16;

bool is_instance(std::string_view s) {
    if (s.size() != instance_digits) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// A reader that only moves forward and answers false at the first byte it does not expect.
struct strict_reader {
    std::string_view rest;

    bool take(char c) {
        if (rest.empty() || rest.front() != c) return false;
        rest.remove_prefix(1);
        return true;
    }
    // Decimal digits after an optional "-", the value within [low, high]; at most ten
    // digits, so the value cannot overflow on the way.
    bool number(std::int64_t low, std::int64_t high, std::int64_t& out) {
        const bool negative = take('-');
        if (negative && low >= 0) return false;
        std::int64_t v = 0;
        std::size_t digits = 0;
        while (!rest.empty() && rest.front() >= '0' && rest.front() <= '9') {
            v = v * 10 + (rest.front() - '0');
            rest.remove_prefix(1);
            if (++digits > 10) return false;
        }
        if (digits == 0) return false;
        out = negative ? -v : v;
        return out >= low && out <= high;
    }
    // A quoted text with the four escapes the writer makes; any other is a fault.
    bool quoted(std::string& out) {
        if (!take('"')) return false;
        out.clear();
        while (!rest.empty()) {
            const char* p = rest.data();
            std::size_t plain = 0;
            while (plain < rest.size() && p[plain] != '"' && p[plain] != '\\') ++plain;
            out.append(p, plain);
            rest.remove_prefix(plain);
            if (rest.empty()) return false;
            if (take('"')) return true;
            rest.remove_prefix(1);  // the backslash
            if (rest.empty()) return false;
            switch (rest.front()) {
                case 'n': out.push_back('\n'); break;
                case 'r': out.push_back('\r'); break;
                case '"': out.push_back('"'); break;
                case '\\': out.push_back('\\'); break;
                default: return false;
            }
            rest.remove_prefix(1);
        }
        return false;
    }
};

}  // namespace

std::string write_dd_payload(const dd_payload& p) {
    std::string out;
    out.reserve(record_start.size() + p.instance.size() + p.text.size() + 40);
    out.append(record_start);
    out.append(p.instance);
    out.push_back(',');
    put_value(out, static_cast<std::uint32_t>(p.source));
    out.push_back(',');
    put_value(out, p.number);
    out.push_back(',');
    put_value(out, p.text);
    out.push_back(')');
    return out;
}

std::size_t dd_payload_size(const dd_payload& p) {
    std::size_t escapes = 0;
    for (char c : p.text) escapes += c == '\n' || c == '\r' || c == '"' || c == '\\';
    std::string numbers;
    put_value(numbers, static_cast<std::uint32_t>(p.source));
    put_value(numbers, p.number);
    // name and "(", the three commas, the quotes and ")"
    return record_start.size() + p.instance.size() + numbers.size() + p.text.size() + escapes + 6;
}

std::optional<dd_payload> read_dd_payload(std::string_view bytes) {
    if (bytes.size() > gui::max_drag_payload || !bytes.starts_with(record_start)) return std::nullopt;
    strict_reader r{bytes.substr(record_start.size())};
    dd_payload p;
    const std::size_t comma = r.rest.find(',');
    if (comma == std::string_view::npos || !is_instance(r.rest.substr(0, comma))) return std::nullopt;
    p.instance.assign(r.rest.substr(0, comma));
    r.rest.remove_prefix(comma + 1);
    std::int64_t source = 0;
    std::int64_t number = 0;
    if (!r.number(0, 0xFFFFFFFFll, source) || !r.take(',')) return std::nullopt;
    if (!r.number(INT32_MIN, INT32_MAX, number) || !r.take(',')) return std::nullopt;
    if (!r.quoted(p.text) || !r.take(')') || !r.rest.empty()) return std::nullopt;
    p.source = static_cast<window_id>(source);
    p.number = static_cast<std::int32_t>(number);
    return p;
}

}  // namespace mdr
