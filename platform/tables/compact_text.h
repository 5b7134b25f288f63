// A text of a row held in 16 bytes: up to 15 bytes inside, a longer one in a heap block of
// its size, or, when a file reader made it, in a block of texts shared with that read's
// others. A document holds a hundred thousand texts, mostly short, so rows stay small and
// a read allocates once per block instead of once per text.
//
// The bytes of a value never change once made: every change assigns a new value. So a copy
// of a text in a shared block shares it, and the block goes when its last text goes.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

namespace mdr {

class compact_text {
public:
    compact_text() noexcept { reset_empty(); }
    compact_text(std::string_view s) { make(s); }
    compact_text(const std::string& s) : compact_text(std::string_view(s)) {}
    compact_text(const char* s) : compact_text(std::string_view(s)) {}
    compact_text(const compact_text& o) { copy_from(o); }
    compact_text(compact_text&& o) noexcept {
        std::memcpy(bytes_, o.bytes_, sizeof bytes_);
        o.reset_empty();
    }
    ~compact_text() { release(); }

    compact_text& operator=(const compact_text& o) {
        if (this != &o) {
            compact_text t(o);
            swap(t);
        }
        return *this;
    }
    compact_text& operator=(compact_text&& o) noexcept {
        if (this != &o) {
            release();
            std::memcpy(bytes_, o.bytes_, sizeof bytes_);
            o.reset_empty();
        }
        return *this;
    }
    // The new value is made before the old one goes: s may be a part of it.
    compact_text& operator=(std::string_view s) {
        compact_text t(s);
        swap(t);
        return *this;
    }
    compact_text& operator=(const std::string& s) { return *this = std::string_view(s); }
    compact_text& operator=(const char* s) { return *this = std::string_view(s); }

    void swap(compact_text& o) noexcept {
        unsigned char t[sizeof bytes_];
        std::memcpy(t, bytes_, sizeof t);
        std::memcpy(bytes_, o.bytes_, sizeof t);
        std::memcpy(o.bytes_, t, sizeof t);
    }
    void clear() noexcept {
        release();
        reset_empty();
    }

    std::size_t size() const noexcept { return is_inline() ? inline_room - bytes_[tag_at] : far_size(); }
    bool empty() const noexcept { return size() == 0; }
    // Always followed by a NUL.
    const char* data() const noexcept { return is_inline() ? reinterpret_cast<const char*>(bytes_) : far_data(); }
    const char* c_str() const noexcept { return data(); }
    std::string_view view() const noexcept { return {data(), size()}; }
    std::string str() const { return std::string(view()); }
    operator std::string_view() const noexcept { return view(); }
    operator std::string() const { return str(); }
    const char* begin() const noexcept { return data(); }
    const char* end() const noexcept { return data() + size(); }
    char operator[](std::size_t i) const noexcept { return data()[i]; }
    char front() const noexcept { return data()[0]; }
    char back() const noexcept { return data()[size() - 1]; }

    // The reading members of std::string that callers use, with its answers.
    static constexpr std::size_t npos = std::string::npos;
    std::size_t find(std::string_view s, std::size_t pos = 0) const noexcept { return view().find(s, pos); }
    std::size_t find(char c, std::size_t pos = 0) const noexcept { return view().find(c, pos); }
    std::string substr(std::size_t pos, std::size_t n = npos) const { return std::string(view().substr(pos, n)); }
    bool starts_with(std::string_view s) const noexcept { return view().starts_with(s); }
    bool starts_with(char c) const noexcept { return view().starts_with(c); }
    bool ends_with(std::string_view s) const noexcept { return view().ends_with(s); }
    bool ends_with(char c) const noexcept { return view().ends_with(c); }
    std::size_t rfind(std::string_view s, std::size_t pos = npos) const noexcept { return view().rfind(s, pos); }
    std::size_t rfind(char c, std::size_t pos = npos) const noexcept { return view().rfind(c, pos); }
    std::size_t find_first_of(std::string_view s, std::size_t pos = 0) const noexcept {
        return view().find_first_of(s, pos);
    }
    std::size_t length() const noexcept { return size(); }
    compact_text& append(std::string_view s) { return *this = str().append(s); }

    friend std::string operator+(const compact_text& a, std::string_view b) { return a.str().append(b); }
    friend std::string operator+(std::string_view a, const compact_text& b) { return std::string(a).append(b.view()); }
    friend std::string operator+(const compact_text& a, const char* b) { return a.str().append(b); }
    friend std::string operator+(const char* a, const compact_text& b) { return std::string(a).append(b.view()); }
    friend std::string operator+(const compact_text& a, const std::string& b) { return a.str().append(b); }
    friend std::string operator+(const std::string& a, const compact_text& b) { return std::string(a).append(b.view()); }

    friend bool operator==(const compact_text& a, const compact_text& b) noexcept { return a.view() == b.view(); }
    friend bool operator==(const compact_text& a, std::string_view b) noexcept { return a.view() == b; }
    friend bool operator==(const compact_text& a, const std::string& b) noexcept { return a.view() == b; }
    friend bool operator==(const compact_text& a, const char* b) noexcept { return a.view() == b; }
    friend std::strong_ordering operator<=>(const compact_text& a, const compact_text& b) noexcept {
        return a.view() <=> b.view();
    }
    friend std::strong_ordering operator<=>(const compact_text& a, std::string_view b) noexcept {
        return a.view() <=> b;
    }
    friend std::strong_ordering operator<=>(const compact_text& a, const std::string& b) noexcept {
        return a.view() <=> std::string_view(b);
    }
    friend std::strong_ordering operator<=>(const compact_text& a, const char* b) noexcept {
        return a.view() <=> std::string_view(b);
    }

    friend std::ostream& operator<<(std::ostream& os, const compact_text& t);

    // The text as a file reader makes it: in the shared block of the read under way on this
    // thread (see text_block_scope), else as any other.
    static compact_text packed(std::string_view s);

    // How the text is held, for tests of the room it takes.
    enum class held { inside, own_block, shared_block };
    held how_held() const noexcept;

private:
    // Inside: the bytes, then a NUL, and in the last byte 15 minus the size, which is the
    // NUL when the text fills all 15. Elsewhere: the pointer, the 32-bit size, 24 bits of
    // the text's offset in its shared block, and a tag that no size inside gives.
    static constexpr std::size_t inline_room = 15;
    static constexpr std::size_t tag_at = 15;
    static constexpr unsigned char own_tag = 0x80;
    static constexpr unsigned char shared_tag = 0x81;

    bool is_inline() const noexcept { return bytes_[tag_at] <= inline_room; }
    void reset_empty() noexcept {
        std::memset(bytes_, 0, sizeof bytes_);
        bytes_[tag_at] = inline_room;
    }
    const char* far_data() const noexcept {
        const char* p;
        std::memcpy(&p, bytes_, sizeof p);
        return p;
    }
    std::size_t far_size() const noexcept {
        std::uint32_t n;
        std::memcpy(&n, bytes_ + 8, sizeof n);
        return n;
    }
    void make(std::string_view s);
    void copy_from(const compact_text& o);
    void release() noexcept {
        if (!is_inline()) release_far();
    }
    void release_far() noexcept;
    // The header of the shared block the text lies in.
    void* shared_block() const noexcept;
    friend class text_block_scope;

    // Four-byte alignment: in a row of 32-bit fields the text leaves no padding.
    alignas(4) unsigned char bytes_[16];
};

static_assert(sizeof(compact_text) == 16 && alignof(compact_text) == 4);

// While one lives on a thread, compact_text::packed puts texts longer than 15 bytes into
// blocks shared by the texts of this read, of at most 64 KiB and never larger than the
// input still to read, so that a small read takes little. Scopes may nest.
class text_block_scope {
public:
    // input_bytes: the size of what the read parses, a bound on the text bytes it makes.
    explicit text_block_scope(std::size_t input_bytes);
    ~text_block_scope();
    text_block_scope(const text_block_scope&) = delete;
    text_block_scope& operator=(const text_block_scope&) = delete;

private:
    std::size_t outer_budget_;
};

}  // namespace mdr

template <>
struct std::hash<mdr::compact_text> {
    std::size_t operator()(const mdr::compact_text& t) const noexcept { return std::hash<std::string_view>{}(t.view()); }
};
