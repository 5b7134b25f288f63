// The heap side of compact_text: own blocks, and the shared blocks a file read fills.
#include "platform/tables/compact_text.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <new>
#include <ostream>
#include <stdexcept>

#include "platform/heap_policy.h"

namespace mdr {

namespace {

// A shared block: its count of references (its texts, and the reader while it fills it),
// then the texts, each followed by a NUL. Counted atomically, since a copy of a text may
// end on another thread.
struct block_header {
    std::atomic<std::uint32_t> refs;
    std::uint32_t capacity;  // bytes after the header
    char* bytes() { return reinterpret_cast<char*>(this + 1); }
};

constexpr std::size_t most_block_bytes = std::size_t{64} << 10;
// Longer texts take a block of their own: a shared block is only worth it for many.
constexpr std::size_t most_shared_text = most_block_bytes / 4;

// The block this thread's read fills.
struct block_filler {
    block_header* block = nullptr;
    std::size_t used = 0;
    std::size_t budget = 0;  // text bytes the reads under way may still make
    int depth = 0;
};
thread_local block_filler filler;

void drop_reference(block_header* b) noexcept {
    if (b->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        b->~block_header();
        ::operator delete(b);
    }
}

void drop_filled_block() noexcept {
    if (filler.block) drop_reference(filler.block);
    filler.block = nullptr;
    filler.used = 0;
}

// Room for n bytes (a text and its NUL) in the current block, starting a new one when they
// do not fit; the new one is as large as the read may still need, at most most_block_bytes.
char* room_for(std::size_t n) {
    if (!filler.block || filler.block->capacity - filler.used < n) {
        drop_filled_block();
        const std::size_t capacity = std::clamp(filler.budget, n, most_block_bytes);
        void* raw = ::operator new(sizeof(block_header) + capacity);
        // The read fills the block with its texts: its pages are mapped in one call.
        populate_pages(raw, sizeof(block_header) + capacity);
        filler.block = new (raw) block_header{{1}, static_cast<std::uint32_t>(capacity)};
    }
    char* at = filler.block->bytes() + filler.used;
    filler.used += n;
    filler.budget -= std::min(filler.budget, n);
    return at;
}

}  // namespace

void compact_text::make(std::string_view s) {
    if (s.size() <= inline_room) {
        reset_empty();
        std::memcpy(bytes_, s.data(), s.size());
        bytes_[tag_at] = static_cast<unsigned char>(inline_room - s.size());
        return;
    }
    if (s.size() > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("text too long");
    char* p = new char[s.size() + 1];
    std::memcpy(p, s.data(), s.size());
    p[s.size()] = '\0';
    const auto n = static_cast<std::uint32_t>(s.size());
    std::memset(bytes_, 0, sizeof bytes_);
    std::memcpy(bytes_, &p, sizeof p);
    std::memcpy(bytes_ + 8, &n, sizeof n);
    bytes_[tag_at] = own_tag;
}

void compact_text::copy_from(const compact_text& o) {
    if (o.bytes_[tag_at] == own_tag) {
        make(o.view());
        return;
    }
    std::memcpy(bytes_, o.bytes_, sizeof bytes_);
    if (bytes_[tag_at] == shared_tag) {
        static_cast<block_header*>(shared_block())->refs.fetch_add(1, std::memory_order_relaxed);
    }
}

void compact_text::release_far() noexcept {
    char* p = const_cast<char*>(far_data());
    if (bytes_[tag_at] == own_tag) {
        delete[] p;
        return;
    }
    drop_reference(static_cast<block_header*>(shared_block()));
}

compact_text compact_text::packed(std::string_view s) {
    if (s.size() <= inline_room || filler.depth == 0 || s.size() >= most_shared_text) return compact_text(s);
    char* p = room_for(s.size() + 1);
    std::memcpy(p, s.data(), s.size());
    p[s.size()] = '\0';
    filler.block->refs.fetch_add(1, std::memory_order_relaxed);
    compact_text t;
    const auto n = static_cast<std::uint32_t>(s.size());
    const auto offset = static_cast<std::uint32_t>(p - reinterpret_cast<char*>(filler.block));
    std::memcpy(t.bytes_, &p, sizeof p);
    std::memcpy(t.bytes_ + 8, &n, sizeof n);
    for (int i = 0; i < 3; ++i) t.bytes_[12 + i] = static_cast<unsigned char>(offset >> (8 * i));  // blocks are smaller than 2^24
    t.bytes_[tag_at] = shared_tag;
    return t;
}

void* compact_text::shared_block() const noexcept {
    const std::uint32_t offset = bytes_[12] | (std::uint32_t{bytes_[13]} << 8) | (std::uint32_t{bytes_[14]} << 16);
    return const_cast<char*>(far_data()) - offset;
}

std::ostream& operator<<(std::ostream& os, const compact_text& t) { return os << t.view(); }

compact_text::held compact_text::how_held() const noexcept {
    if (is_inline()) return held::inside;
    return bytes_[tag_at] == own_tag ? held::own_block : held::shared_block;
}

text_block_scope::text_block_scope(std::size_t input_bytes) : outer_budget_(filler.budget) {
    ++filler.depth;
    filler.budget = input_bytes;
}

text_block_scope::~text_block_scope() {
    filler.budget = outer_budget_;
    if (--filler.depth == 0) drop_filled_block();
}

}  // namespace mdr
