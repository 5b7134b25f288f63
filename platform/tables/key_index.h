// Hash index of a table: maps a 64-bit key to the first and last row of the chain of rows
// that carry it. Open addressing with linear probing and backward-shift removal; an index
// that grows past direct_from keys, all of them below 65,536 (the 16-bit Refs), becomes a
// plain array of 65,536 chains instead: a quarter of the hash slots' memory, no probing.
// A larger key turns it back into hash slots.
//
// Keys come from documents, which are not trusted, so the hash is keyed with a per-process
// random seed: a crafted file cannot pile its keys into one probe run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace mdr {

class key_index {
public:
    static constexpr std::uint32_t npos = 0xFFFFFFFFu;

    struct chain {
        std::uint32_t head = npos;  // npos marks an empty slot
        std::uint32_t tail = npos;
    };

    // The chain of key, or an empty chain when the key has no rows. O(1) on average.
    chain find(std::uint64_t key) const;

    // The chain of key, added empty when missing. The reference lasts until the next add
    // or remove. A new chain must be given a head before the next call.
    chain& find_or_add(std::uint64_t key);

    // The chain of key to change in place, or null when the key has no rows.
    chain* find_existing(std::uint64_t key);

    // Forgets key. O(1) on average.
    void remove(std::uint64_t key);

    // Starts loading the slot of key into the cache, for a find_or_add soon after: a large
    // index misses the cache on nearly every key. Always inline, since GCC takes a call
    // that only prefetches for one without effect and drops it.
    [[gnu::always_inline]] void prefetch(std::uint64_t key) const {
        if (!direct_.empty()) {
            if (key < direct_keys) __builtin_prefetch(&direct_[key]);
        } else if (!slots_.empty()) {
            __builtin_prefetch(&slots_[home(key)]);
        }
    }

    // A 64-bit key for a text, keyed with the same per-process seed (SipHash-1-3), so that
    // a crafted document cannot give many different texts one key either. O(length).
    static std::uint64_t text_key(std::string_view text);

    void clear();
    // Forgets every key but keeps the slots for a refill of about the same size.
    void clear_keeping_capacity();
    void reserve(std::size_t keys);
    std::size_t size() const { return used_; }

    static constexpr std::uint64_t direct_keys = 65536;
    // Below this many keys the hash slots take less memory than the array would.
    static constexpr std::size_t direct_from = direct_keys / 4;
    bool is_direct() const { return !direct_.empty(); }

private:
    struct slot {
        std::uint64_t key = 0;
        chain c;
    };
    std::size_t home(std::uint64_t key) const { return static_cast<std::size_t>(mix(key) >> shift_); }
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
    void grow(std::size_t min_slots);
    void to_direct();
    void to_slots();

    std::vector<slot> slots_;
    std::vector<chain> direct_;  // the array form; empty while the hash slots are used
    std::size_t used_ = 0;
    std::size_t reserved_ = 0;   // the keys reserve was last told of
    bool small_keys_ = true;     // every key added since the last clear is below direct_keys
    unsigned shift_ = 64;
};

}  // namespace mdr
