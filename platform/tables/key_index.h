// Hash index of a table: maps a 64-bit key to the first row of the chain of rows that carry
// it (the table finds the last from the first). Open addressing with linear probing and
// backward-shift removal in 12-byte slots, at most four in five in use. While every key is
// below 65,536 (Refs, text keys) and the array of heads from key 0 to the largest takes no
// more memory than the slots would, it is that array instead, no probing: Refs, numbered
// from 1, fill it densely. A larger key turns it back into hash slots.
//
// Keys come from documents, which are not trusted, so the hash is keyed with a per-process
// random seed: a crafted file cannot pile its keys into one probe run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace mdr {

class key_index {
public:
    static constexpr std::uint32_t npos = 0xFFFFFFFFu;

    // The first row of key's chain, or npos when the key has no rows. O(1) on average.
    std::uint32_t find(std::uint64_t key) const;

    // The first row of key's chain, added as npos when missing. The reference lasts until
    // the next add or remove. A new key must be given a row before the next call.
    std::uint32_t& find_or_add(std::uint64_t key);

    // The first row of key's chain to change in place, or null when the key has no rows.
    std::uint32_t* find_existing(std::uint64_t key);

    // Forgets key. O(1) on average.
    void remove(std::uint64_t key);

    // Starts loading the slot of key into the cache, for a find_or_add soon after: a large
    // index misses the cache on nearly every key. Always inline, since GCC takes a call
    // that only prefetches for one without effect and drops it.
    [[gnu::always_inline]] void prefetch(std::uint64_t key) const {
        if (!direct_.empty()) {
            if (key < direct_.size()) __builtin_prefetch(&direct_[key]);
        } else if (!slots_.empty()) {
            __builtin_prefetch(&slots_[home(key)]);
        }
    }

    // A 16-bit key for a text (so that an index of many texts is the plain array), keyed with
    // the same per-process seed (SipHash-1-3): a crafted file cannot choose which share one.
    static std::uint64_t text_key(std::string_view text);

    void clear();
    // Forgets every key but keeps the slots for a refill of about the same size.
    void clear_keeping_capacity();
    // Makes room for keys keys in all. Told the largest key to come, the index takes the
    // form that holds them in the least memory now; not told, an index that holds nothing
    // yet waits for its first key to choose, so that a large first key does not leave a
    // filled array behind.
    void reserve(std::size_t keys, std::optional<std::uint64_t> largest = std::nullopt);
    std::size_t size() const { return used_; }

    // Keys the array form can hold: 0 up to this, not included.
    static constexpr std::uint64_t direct_keys = 65536;
    bool is_direct() const { return !direct_.empty(); }

private:
    // The key in two halves, so that a slot is 12 bytes with 4-byte alignment.
    struct slot {
        std::uint32_t key_low = 0;
        std::uint32_t key_high = 0;
        std::uint32_t head = npos;  // npos marks an empty slot
        std::uint64_t key() const { return key_low | (std::uint64_t{key_high} << 32); }
    };
    // Any number of slots, not only powers of two: the mixed key scaled to the slot count.
    std::size_t home(std::uint64_t key) const {
        return static_cast<std::size_t>((static_cast<unsigned __int128>(mix(key)) * slots_.size()) >> 64);
    }
    std::size_t after(std::size_t i) const { return i + 1 == slots_.size() ? 0 : i + 1; }
    // Slots for keys at the fullest load, four in five.
    static std::size_t slots_for(std::size_t keys) { return keys + keys / 4 + 1; }
    // A bijective mixer over the seeded key; every output bit depends on every input bit.
    static std::uint64_t mix(std::uint64_t x) {
        x ^= hash_seed;
        x ^= x >> 30;
        x *= 0xBF58476D1CE4E5B9ull;
        x ^= x >> 27;
        x *= 0x94D049BB133111EBull;
        x ^= x >> 31;
        return x;
    }
    static const std::uint64_t hash_seed;
    // Whether the array up to span takes no more memory than slot_count slots.
    static bool array_fits(std::size_t span, std::size_t slot_count) {
        return span * sizeof(std::uint32_t) <= slot_count * sizeof(slot);
    }
    // To at least min_slots slots, or to the array form when it fits in their memory.
    void grow(std::size_t min_slots);
    void rehash(std::size_t slot_count);
    void widen();
    void to_direct(std::size_t span);
    void to_slots();

    std::vector<slot> slots_;
    std::vector<std::uint32_t> direct_;  // the array form, past largest_; empty while the slots are used
    std::size_t used_ = 0;
    std::size_t reserved_ = 0;   // the keys reserve was last told of
    // Every key added or announced since the last clear is below direct_keys, and none is
    // above largest_.
    bool small_keys_ = true;
    std::uint64_t largest_ = 0;
};

}  // namespace mdr
