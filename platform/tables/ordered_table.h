// The generic table of rows that holds all program state: an ordered sequence with front
// and back insertion, removal, in-order iteration, and optional hash indexes by key.
//
// Rows live in slots addressed by a handle that stays valid until the row is removed; the
// slots sit in fixed blocks that never move, so a pointer to a row stays valid as long as
// the row, and a table wastes at most one block. The order is a doubly linked list over
// the slots. Each index maps a 64-bit key to the first of the chain of rows carrying it,
// kept in table order (the first row's back link names the last), so the first match by
// key is O(1) on average and a table of any size is read, looked up and written in linear
// total time.
#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "platform/heap_policy.h"
#include "platform/tables/key_index.h"

namespace mdr {

// The clock behind ordered_table::changes(). A table is changed on one thread at a time, and
// each thread keeps its own clock: a table filled on another thread is restamped by swap_rows
// when it comes over, so that no stamp of a foreign clock is ever compared.
inline thread_local std::uint64_t table_change_clock = 0;

template <class Row, std::size_t NIndex = 0>
class ordered_table {
public:
    using row_type = Row;
    using handle = std::uint32_t;
    using key_fn = std::uint64_t (*)(const Row&);
    static constexpr handle npos = key_index::npos;

    ordered_table() requires(NIndex == 0) = default;
    explicit ordered_table(const std::array<key_fn, NIndex>& keys) : keys_(keys) {}

    // ---------------------------------------------------------------- [SECTION] Changing

    handle push_back(Row row) { return link_new(std::move(row), tail_, npos, back_seq_++); }

    // Adds the row at the back but leaves it out of the indexes until index_added, for a
    // reader that adds many rows at once. Until then the table may only be added to and
    // iterated.
    handle push_back_unindexed(Row row) {
        for (std::size_t i = 0; i < NIndex; ++i) {
            const std::uint64_t key = keys_[i](row);
            key_runs& k = added_keys_[i];
            if (k.runs == 0 || key != k.last) ++k.runs;
            k.largest = std::max(k.largest, key);
            k.last = key;
        }
        handle h = link_new(std::move(row), tail_, npos, back_seq_++, false);
        if (unindexed_ == npos) unindexed_ = h;
        return h;
    }

    // Puts the rows added by push_back_unindexed into the indexes. Each index first takes
    // room for them at once, told how many keys they can bring (one per run of equal keys)
    // and the largest, so that it grows once and in the form that holds them in the least
    // memory. When that room cannot be had, those rows go again. O(rows added).
    void index_added() {
        if (unindexed_ == npos) return;
        const handle from = unindexed_;
        const std::array<key_runs, NIndex> added = added_keys_;
        added_keys_ = {};
        unindexed_ = npos;
        try {
            for (std::size_t i = 0; i < NIndex; ++i)
                indexes_[i].reserve(indexes_[i].size() + added[i].runs, added[i].largest);
        } catch (...) {
            for (bool last = false; !last;) {
                last = tail_ == from;
                drop_last(tail_);
            }
            throw;
        }
        for (handle h = from; h != npos; h = at(h).next)
            for (std::size_t i = 0; i < NIndex; ++i) chain_in_order(i, h);
    }

    handle push_front(Row row) { return link_new(std::move(row), npos, head_, front_seq_--); }

    // Adds the row where a row of that order stamp stood (see order_of): before the first
    // row after `from` (npos: from the front) whose stamp is higher. Putting several back
    // in rising order, each from the one put before, walks the table once in all.
    handle insert_in_order(Row row, std::int64_t order, handle from = npos) {
        assert(order != dead);
        handle after = from;
        handle before = from == npos ? head_ : at(from).next;
        while (before != npos && at(before).seq() <= order) {
            after = before;
            before = at(before).next;
        }
        // Stamps handed out later stay above (below) every row's.
        back_seq_ = std::max(back_seq_, order + 1);
        front_seq_ = std::min(front_seq_, order - 1);
        return link_new(std::move(row), after, before, order);
    }

    // Puts the rows, each named once, at the front in the order given, ahead of the rest,
    // which keep their order; handles stay valid. The same as pushing each in front in
    // turn, last first, but an index is looked up only for a row that shares its key with
    // another. O(rows moved).
    void move_to_front(const std::vector<handle>& order) {
        if (order.empty()) return;
        changes_ = ++table_change_clock;
        std::array<std::vector<handle>, NIndex> rechain;
        for (handle h : order) {
            assert(is_live(h));  // also catches a row named twice: it is marked below
            node& n = at(h);
            (n.prev != npos ? at(n.prev).next : head_) = n.next;
            (n.next != npos ? at(n.next).prev : tail_) = n.prev;
            n.set_seq(dead);
            for (std::size_t i = 0; i < NIndex; ++i)
                if (n.dup[i].prev != h || n.dup[i].next != npos) rechain[i].push_back(h);
        }
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            node& n = at(*it);
            n.prev = npos;
            n.next = head_;
            (head_ != npos ? at(head_).prev : tail_) = *it;
            head_ = *it;
            n.set_seq(front_seq_--);
        }
        // A row alone in its chain (its first row, naming itself as the last) is in order
        // already. The others leave their chains and come back last first: each then has the
        // lowest stamp of its chain and goes to its head in O(1).
        for (std::size_t i = 0; i < NIndex; ++i) {
            for (handle h : rechain[i]) unchain(i, h, keys_[i](at(h).row));
            for (auto it = rechain[i].rbegin(); it != rechain[i].rend(); ++it) chain_in_order(i, *it);
        }
    }

    // Trades all rows (and indexes) with other, a table of the same keys; both count as
    // changed. O(1): no row moves, so pointers to rows stay valid.
    void swap_rows(ordered_table& other) noexcept {
        std::swap(blocks_, other.blocks_);
        std::swap(slots_, other.slots_);
        std::swap(keys_, other.keys_);
        std::swap(indexes_, other.indexes_);
        std::swap(head_, other.head_);
        std::swap(tail_, other.tail_);
        std::swap(free_, other.free_);
        std::swap(size_, other.size_);
        std::swap(front_seq_, other.front_seq_);
        std::swap(back_seq_, other.back_seq_);
        changes_ = ++table_change_clock;
        other.changes_ = ++table_change_clock;
    }

    // Removes the row; its handle then names nothing. O(1).
    void erase(handle h) { (void)take(h); }

    // Removes the row and hands it back.
    Row take(handle h) {
        assert(is_live(h) && unindexed_ == npos);
        changes_ = ++table_change_clock;
        node& n = at(h);
        for (std::size_t i = 0; i < NIndex; ++i) unchain(i, h, keys_[i](n.row));
        (n.prev != npos ? at(n.prev).next : head_) = n.next;
        (n.next != npos ? at(n.next).prev : tail_) = n.prev;
        Row row = std::move(n.row);
        n.row = Row{};
        n.set_seq(dead);
        n.next = free_;
        free_ = h;
        --size_;
        return row;
    }

    // Changes a row in place, keeping its position; indexes follow a changed key.
    template <class F>
    void update(handle h, F&& change) {
        assert(is_live(h) && unindexed_ == npos);
        changes_ = ++table_change_clock;
        std::array<std::uint64_t, NIndex> before{};
        Row& row = at(h).row;
        for (std::size_t i = 0; i < NIndex; ++i) before[i] = keys_[i](row);
        change(row);
        for (std::size_t i = 0; i < NIndex; ++i) {
            if (keys_[i](row) == before[i]) continue;
            unchain(i, h, before[i]);
            chain_in_order(i, h);
        }
    }

    void replace(handle h, Row row) {
        update(h, [&](Row& r) { r = std::move(row); });
    }

    // Removes every row for which pred(row) holds, visiting each row once in table order.
    // Returns the number removed. O(N).
    template <class Pred>
    std::size_t erase_if(Pred&& pred) {
        std::size_t removed = 0;
        for (handle h = head_; h != npos;) {
            handle after = at(h).next;
            if (pred(std::as_const(at(h).row))) {
                erase(h);
                ++removed;
            }
            h = after;
        }
        return removed;
    }

    // Removes every row whose key in index i is key. O(rows removed).
    std::size_t erase_key(std::size_t i, std::uint64_t key) {
        std::size_t removed = 0;
        for (handle h = find_first(i, key); h != npos;) {
            handle after = next_same(i, h);
            erase(h);
            ++removed;
            h = after;
        }
        return removed;
    }

    // Empties the table and gives its memory back.
    void clear() {
        std::vector<block_ptr>().swap(blocks_);
        for (auto& ix : indexes_) ix.clear();
        forget_rows();
    }

    // Empties the table but keeps its row blocks and index slots, for a table refilled to
    // about the same size again and again: the refill then allocates and rehashes nothing.
    void clear_keeping_storage() {
        for (auto& ix : indexes_) ix.clear_keeping_capacity();
        forget_rows();
    }

    // Makes room for n rows in all: the indexes take their final size at once instead of
    // doubling (and rehashing) on the way.
    void reserve(std::size_t n) {
        blocks_.reserve((n + block_size - 1) / block_size);
        for (auto& ix : indexes_) ix.reserve(n);
    }

    // Starts loading the index slots that adding row will touch. In a large table nearly
    // every new key misses the cache; a reader that parses its next row meanwhile hides it.
    void prefetch(const Row& row) const {
        for (std::size_t i = 0; i < NIndex; ++i) indexes_[i].prefetch(keys_[i](row));
    }

    // ---------------------------------------------------------------- [SECTION] Reading

    std::size_t size() const { return size_; }
    // A stamp taken from one clock shared by all tables at each change of a row, so a
    // structure derived from a table can tell it is stale, even after a copy is assigned.
    std::uint64_t changes() const { return changes_; }
    bool empty() const { return size_ == 0; }

    const Row& operator[](handle h) const {
        assert(is_live(h));
        return at(h).row;
    }
    bool is_live(handle h) const { return h < slots_ && at(h).seq() != dead; }

    // The row's order stamp: higher for rows further back and unchanged by update. Pushing
    // never hands out a stamp a row of the table had before, until it is cleared.
    std::int64_t order_of(handle h) const { return at(h).seq(); }

    handle first() const { return head_; }
    handle last() const { return tail_; }
    handle next(handle h) const { return at(h).next; }
    handle prev(handle h) const { return at(h).prev; }

    // The earliest row in table order whose key in index i is key, or npos.
    handle find_first(std::size_t i, std::uint64_t key) const {
        assert(i < NIndex && unindexed_ == npos);
        return indexes_[i].find(key);
    }
    // The next row after h (in table order) with the same key in index i, or npos.
    handle next_same(std::size_t i, handle h) const { return at(h).dup[i].next; }

    const Row* find(std::size_t i, std::uint64_t key) const {
        handle h = find_first(i, key);
        return h == npos ? nullptr : &at(h).row;
    }
    std::size_t count_key(std::size_t i, std::uint64_t key) const {
        std::size_t n = 0;
        for (handle h = find_first(i, key); h != npos; h = next_same(i, h)) ++n;
        return n;
    }

    // The first row in table order for which pred holds, or npos. O(N).
    template <class Pred>
    handle find_first_if(Pred&& pred) const {
        for (handle h = head_; h != npos; h = at(h).next)
            if (pred(at(h).row)) return h;
        return npos;
    }

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Row;
        using difference_type = std::ptrdiff_t;
        using pointer = const Row*;
        using reference = const Row&;

        const_iterator() = default;
        const_iterator(const ordered_table* t, handle h) : t_(t), h_(h) {}
        reference operator*() const { return t_->at(h_).row; }
        pointer operator->() const { return &t_->at(h_).row; }
        const_iterator& operator++() {
            h_ = t_->at(h_).next;
            return *this;
        }
        const_iterator operator++(int) {
            auto old = *this;
            ++*this;
            return old;
        }
        handle position() const { return h_; }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.h_ == b.h_; }

    private:
        const ordered_table* t_ = nullptr;
        handle h_ = npos;
    };

    const_iterator begin() const { return {this, head_}; }
    const_iterator end() const { return {this, npos}; }

private:
    // A row's neighbours in its key's chain; the first row's prev names the last.
    struct dup_link {
        handle prev = npos;
        handle next = npos;
    };
    static constexpr std::int64_t dead = std::numeric_limits<std::int64_t>::min();
    static constexpr unsigned block_bits = 8;
    static constexpr handle block_size = handle{1} << block_bits;

    struct node {
        Row row{};
        handle prev = npos;
        handle next = npos;
        // Order stamp: pushing in front gives a lower one than every row's, pushing at the
        // back a higher one; `dead` marks a free slot. Kept in halves, so that a node of
        // 4-byte fields needs no 8-byte alignment (a point row: 44 bytes, not 48).
        std::uint32_t seq_low = static_cast<std::uint32_t>(dead);
        std::uint32_t seq_high = static_cast<std::uint32_t>(static_cast<std::uint64_t>(dead) >> 32);
        std::array<dup_link, NIndex> dup{};
        std::int64_t seq() const { return static_cast<std::int64_t>(seq_low | (std::uint64_t{seq_high} << 32)); }
        void set_seq(std::int64_t v) {
            seq_low = static_cast<std::uint32_t>(v);
            seq_high = static_cast<std::uint32_t>(static_cast<std::uint64_t>(v) >> 32);
        }
    };

    // Every slot free again and the order stamps restarted; the indexes are the caller's.
    void forget_rows() {
        slots_ = 0;
        head_ = tail_ = free_ = unindexed_ = npos;
        added_keys_ = {};
        size_ = 0;
        changes_ = ++table_change_clock;
        front_seq_ = 0;
        back_seq_ = 1;
    }

    // A block of slots, every one built (and free) from the start.
    struct block_free {
        void operator()(node* b) const noexcept {
            std::destroy_n(b, block_size);
            std::allocator<node>().deallocate(b, block_size);
        }
    };
    using block_ptr = std::unique_ptr<node, block_free>;

    // Its pages are mapped in one call before the slots are built, and so are as many after
    // it: the heap gives the next block from there, and writes its own note at that block's
    // end first, which would fault on each block.
    static block_ptr new_block() {
        node* b = std::allocator<node>().allocate(block_size);
        populate_pages(b, 2 * (sizeof(node) * block_size + 4 * sizeof(void*)));
        try {
            std::uninitialized_value_construct_n(b, block_size);
        } catch (...) {
            std::allocator<node>().deallocate(b, block_size);
            throw;
        }
        return block_ptr(b);
    }

    node& at(handle h) { return blocks_[h >> block_bits].get()[h & (block_size - 1)]; }
    const node& at(handle h) const { return blocks_[h >> block_bits].get()[h & (block_size - 1)]; }

    handle link_new(Row&& row, handle after, handle before, std::int64_t seq, bool indexed = true) {
        assert(unindexed_ == npos || !indexed);
        handle h;
        if (free_ != npos) {
            h = free_;
            free_ = at(h).next;
        } else {
            assert(slots_ < npos - 1);
            if (slots_ == blocks_.size() * block_size) blocks_.push_back(new_block());
            h = slots_++;
        }
        node& n = at(h);
        n.row = std::move(row);
        n.prev = after;
        n.next = before;
        n.set_seq(seq);
        n.dup.fill(dup_link{});
        (after != npos ? at(after).next : head_) = h;
        (before != npos ? at(before).prev : tail_) = h;
        ++size_;
        changes_ = ++table_change_clock;
        if (indexed)
            for (std::size_t i = 0; i < NIndex; ++i) chain_in_order(i, h);
        return h;
    }

    // Removes the last row, which no index holds.
    void drop_last(handle h) {
        node& n = at(h);
        tail_ = n.prev;
        (tail_ != npos ? at(tail_).next : head_) = npos;
        n.row = Row{};
        n.set_seq(dead);
        n.next = free_;
        free_ = h;
        --size_;
        changes_ = ++table_change_clock;
    }

    // Puts row h into the key chain of index i at its place in table order. A row pushed
    // at either end goes to that end of its chain in O(1); only a changed key walks it.
    void chain_in_order(std::size_t i, handle h) {
        std::uint64_t key = keys_[i](at(h).row);
        handle& head = indexes_[i].find_or_add(key);
        if (head == npos) {
            head = h;
            at(h).dup[i] = {h, npos};
            return;
        }
        std::int64_t seq = at(h).seq();
        dup_link& first = at(head).dup[i];
        if (seq < at(head).seq()) {
            at(h).dup[i] = {first.prev, head};
            first.prev = h;
            head = h;
            return;
        }
        // From the last row back; the first row's stamp is lower, so the walk stops there.
        handle after = first.prev;
        while (at(after).seq() > seq) after = at(after).dup[i].prev;
        handle before = at(after).dup[i].next;
        at(h).dup[i] = {after, before};
        at(after).dup[i].next = h;
        (before != npos ? at(before).dup[i].prev : first.prev) = h;
    }

    // Takes row h out of the chain of key (its key when it was chained) in index i.
    void unchain(std::size_t i, handle h, std::uint64_t key) {
        dup_link d = at(h).dup[i];
        at(h).dup[i] = {};
        handle* head = indexes_[i].find_existing(key);
        assert(head);
        if (*head == h) {
            if (d.next == npos) {
                indexes_[i].remove(key);
            } else {
                at(d.next).dup[i].prev = d.prev;  // still the last row
                *head = d.next;
            }
            return;
        }
        at(d.prev).dup[i].next = d.next;
        (d.next != npos ? at(d.next).dup[i].prev : at(*head).dup[i].prev) = d.prev;
    }

    std::vector<block_ptr> blocks_;
    handle slots_ = 0;  // slots handed out so far, live or free
    std::array<key_fn, NIndex> keys_{};
    std::array<key_index, NIndex> indexes_{};
    handle head_ = npos;
    handle tail_ = npos;
    handle free_ = npos;
    // The first row that push_back_unindexed left out of the indexes, and for each index
    // what the keys of those rows come to.
    handle unindexed_ = npos;
    struct key_runs {
        std::size_t runs = 0;
        std::uint64_t largest = 0;
        std::uint64_t last = 0;
    };
    std::array<key_runs, NIndex> added_keys_{};
    std::size_t size_ = 0;
    std::uint64_t changes_ = 0;
    std::int64_t front_seq_ = 0;
    std::int64_t back_seq_ = 1;
};

}  // namespace mdr
