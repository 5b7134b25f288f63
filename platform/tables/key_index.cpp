// Hash index of a table (open addressing, linear probing, load at most four in five).
#include "platform/tables/key_index.h"

#include <algorithm>
#include <chrono>
#include <random>

#include "platform/heap_policy.h"

namespace mdr {

namespace {

std::uint64_t make_seed() {
    std::random_device rd;
    std::uint64_t s = (std::uint64_t{rd()} << 32) ^ rd();
    return s ^ static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

const std::uint64_t key_index::hash_seed = make_seed();

namespace {

std::uint64_t rotl(std::uint64_t x, int b) { return (x << b) | (x >> (64 - b)); }

struct sip_state {
    std::uint64_t v0, v1, v2, v3;
    void round() {
        v0 += v1;
        v1 = rotl(v1, 13) ^ v0;
        v0 = rotl(v0, 32);
        v2 += v3;
        v3 = rotl(v3, 16) ^ v2;
        v0 += v3;
        v3 = rotl(v3, 21) ^ v0;
        v2 += v1;
        v1 = rotl(v1, 17) ^ v2;
        v2 = rotl(v2, 32);
    }
    void absorb(std::uint64_t m) {
        v3 ^= m;
        round();
        v0 ^= m;
    }
};

std::uint64_t read_le64(const unsigned char* p, std::size_t n) {
    std::uint64_t m = 0;
    for (std::size_t i = 0; i < n; ++i) m |= std::uint64_t{p[i]} << (8 * i);
    return m;
}

// v holds n copies of value, in new storage whose pages are mapped in one call.
template <class T>
void fill_fresh(std::vector<T>& v, std::size_t n, const T& value) {
    std::vector<T> fresh;
    fresh.reserve(n);
    populate_pages(fresh.data(), n * sizeof(T));
    fresh.assign(n, value);
    v.swap(fresh);
}

}  // namespace

std::uint64_t key_index::text_key(std::string_view text) {
    // The second half of the key is derived from the seed, so one seed keys both hashes.
    const std::uint64_t k0 = hash_seed;
    const std::uint64_t k1 = mix(hash_seed ^ 0x9E3779B97F4A7C15ull);
    sip_state s{k0 ^ 0x736F6D6570736575ull, k1 ^ 0x646F72616E646F6Dull, k0 ^ 0x6C7967656E657261ull,
                k1 ^ 0x7465646279746573ull};
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) s.absorb(read_le64(p + i, 8));
    s.absorb(read_le64(p + i, n - i) | (std::uint64_t{n & 0xFF} << 56));
    s.v2 ^= 0xFF;
    s.round();
    s.round();
    s.round();
    // Folded to 16 bits: texts share keys more often, which callers resolve by comparing the
    // text, and an index of tens of thousands of IDs is a 256 KB array instead of hash slots.
    const std::uint64_t h = s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
    return (h ^ (h >> 16) ^ (h >> 32) ^ (h >> 48)) & 0xFFFFu;
}

std::uint32_t key_index::find(std::uint64_t key) const {
    const std::uint32_t* head = const_cast<key_index*>(this)->find_existing(key);
    return head ? *head : npos;
}

std::uint32_t* key_index::find_existing(std::uint64_t key) {
    if (used_ == 0) return nullptr;
    if (is_direct()) return key < direct_.size() && direct_[key] != npos ? &direct_[key] : nullptr;
    for (std::size_t i = home(key);; i = after(i)) {
        slot& s = slots_[i];
        if (s.head == npos) return nullptr;
        if (s.key() == key) return &s.head;
    }
}

std::uint32_t& key_index::find_or_add(std::uint64_t key) {
    if (key >= direct_keys) {
        small_keys_ = false;
        if (is_direct()) to_slots();
    } else if (key > largest_) {
        largest_ = key;
        if (is_direct() && key >= direct_.size()) widen();
    }
    if (!is_direct() && slots_for(used_ + 1) > slots_.size()) {
        // Sized for the keys reserved, or for twice as many as now when past them.
        const std::size_t keys = std::max(used_ + 1, reserved_);
        grow(slots_for(used_ + 1 > reserved_ ? 2 * keys : keys));
    }
    if (is_direct()) {
        std::uint32_t& head = direct_[key];
        if (head == npos) ++used_;
        return head;
    }
    for (std::size_t i = home(key);; i = after(i)) {
        slot& s = slots_[i];
        if (s.head == npos) {
            s.key_low = static_cast<std::uint32_t>(key);
            s.key_high = static_cast<std::uint32_t>(key >> 32);
            ++used_;
            return s.head;
        }
        if (s.key() == key) return s.head;
    }
}

void key_index::remove(std::uint64_t key) {
    if (used_ == 0) return;
    if (is_direct()) {
        if (key < direct_.size() && direct_[key] != npos) {
            direct_[key] = npos;
            --used_;
        }
        return;
    }
    std::size_t i = home(key);
    while (true) {
        if (slots_[i].head == npos) return;
        if (slots_[i].key() == key) break;
        i = after(i);
    }
    // Backward shift: pull later members of the probe run into the hole so that lookups
    // never need tombstones.
    std::size_t hole = i;
    for (std::size_t j = after(hole);; j = after(j)) {
        if (slots_[j].head == npos) break;
        std::size_t h = home(slots_[j].key());
        bool movable = hole <= j ? (h <= hole || h > j) : (h <= hole && h > j);
        if (movable) {
            slots_[hole] = slots_[j];
            hole = j;
        }
    }
    slots_[hole] = slot{};
    --used_;
}

void key_index::clear() {
    std::vector<slot>().swap(slots_);
    std::vector<std::uint32_t>().swap(direct_);
    used_ = 0;
    reserved_ = 0;
    small_keys_ = true;
    largest_ = 0;
}

void key_index::clear_keeping_capacity() {
    std::fill(slots_.begin(), slots_.end(), slot{});
    std::fill(direct_.begin(), direct_.end(), npos);
    used_ = 0;
    small_keys_ = true;
    largest_ = 0;
}

void key_index::reserve(std::size_t keys, std::optional<std::uint64_t> largest) {
    reserved_ = keys;
    if (!largest) {
        if (is_direct() || (slots_.empty() && used_ == 0)) return;
    } else if (*largest >= direct_keys) {
        small_keys_ = false;
        if (is_direct()) to_slots();
    } else if (*largest > largest_) {
        largest_ = *largest;
        if (is_direct() && largest_ >= direct_.size()) widen();
    }
    // Past the keys it holds, an index grows at least twofold, so that rows added a few at
    // a time do not make it grow each time.
    if (!is_direct() && slots_for(keys) > slots_.size())
        grow(slots_for(used_ > 0 ? std::max(keys, 2 * used_) : keys));
}

void key_index::grow(std::size_t min_slots) {
    const std::size_t n = std::max(min_slots, std::size_t{16});
    if (small_keys_ && array_fits(largest_ + 1, n)) {
        to_direct(largest_ + 1);
        return;
    }
    if (n > slots_.size()) rehash(n);
}

// The array up to the largest key, at least twice as long as before, so that rising keys
// widen it a few times only; the slots instead once the array would take more memory.
void key_index::widen() {
    const std::size_t slot_count = slots_for(2 * std::max(used_ + 1, reserved_));
    std::size_t span = std::min<std::size_t>(direct_keys, std::max<std::size_t>(largest_ + 1, 2 * direct_.size()));
    if (!array_fits(span, slot_count)) span = largest_ + 1;
    if (array_fits(span, slot_count))
        direct_.resize(span, npos);
    else
        to_slots();
}

void key_index::to_direct(std::size_t span) {
    fill_fresh(direct_, span, npos);
    for (const slot& s : slots_)
        if (s.head != npos) direct_[s.key()] = s.head;
    std::vector<slot>().swap(slots_);
}

void key_index::to_slots() {
    std::vector<std::uint32_t> old;
    old.swap(direct_);
    const std::size_t keys = used_;
    used_ = 0;
    const std::size_t room = std::max({reserved_, keys + 1, std::size_t{8}});
    rehash(slots_for(2 * room));
    for (std::uint64_t key = 0; key < old.size(); ++key)
        if (old[key] != npos) find_or_add(key) = old[key];
}

void key_index::rehash(std::size_t slot_count) {
    std::vector<slot> old;
    old.swap(slots_);
    fill_fresh(slots_, slot_count, slot{});
    for (const slot& s : old) {
        if (s.head == npos) continue;
        std::size_t i = home(s.key());
        while (slots_[i].head != npos) i = after(i);
        slots_[i] = s;
    }
}

}  // namespace mdr
