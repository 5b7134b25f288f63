// The ordered table keeps table order through front and back insertion, removal and
// in-place changes, and its key index always answers the earliest row in that order.
#include "platform/tables/key_index.h"
#include "platform/tables/ordered_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace mdr {
namespace {

struct item {
    int key = 0;
    std::string name;
};
std::uint64_t item_key(const item& r) { return static_cast<std::uint32_t>(r.key); }
using item_table = ordered_table<item, 1>;

std::vector<std::string> names(const item_table& t) {
    std::vector<std::string> out;
    for (const item& r : t) out.push_back(r.name);
    return out;
}

std::vector<std::string> names_with_key(const item_table& t, int key) {
    std::vector<std::string> out;
    for (auto h = t.find_first(0, static_cast<std::uint32_t>(key)); h != item_table::npos; h = t.next_same(0, h))
        out.push_back(t[h].name);
    return out;
}

using V = std::vector<std::string>;

TEST(OrderedTable, FrontAndBackInsertionAndRemovalKeepOrder) {
    item_table t({item_key});
    auto b = t.push_back({1, "b"});
    t.push_back({2, "c"});
    t.push_front({3, "a"});
    EXPECT_EQ(names(t), (V{"a", "b", "c"}));
    t.erase(b);
    EXPECT_EQ(names(t), (V{"a", "c"}));
    EXPECT_FALSE(t.is_live(b));
    t.push_front({4, "z"});  // reuses the freed slot, at the front
    t.push_back({5, "d"});
    EXPECT_EQ(names(t), (V{"z", "a", "c", "d"}));
    EXPECT_EQ(t.size(), 4u);
    EXPECT_EQ(t[t.last()].name, "d");
}

// A table emptied but kept for refilling answers as a new one: no old row or key shows
// through, and its order stamps start again.
TEST(OrderedTable, RefillAfterClearKeepingStorageStartsFresh) {
    item_table t({item_key});
    for (int round = 0; round < 3; ++round) {
        const auto changes = t.changes();
        t.clear_keeping_storage();
        EXPECT_TRUE(t.empty());
        EXPECT_NE(t.changes(), changes);
        for (int key : {10, 11, 12}) EXPECT_EQ(t.find(0, static_cast<std::uint32_t>(key)), nullptr);
        for (int i = 0; i < 300; ++i) t.push_front({i % 100, std::to_string(round) + ":" + std::to_string(i)});
        EXPECT_EQ(t.size(), 300u);
        EXPECT_EQ(names_with_key(t, 10), (V{std::to_string(round) + ":210", std::to_string(round) + ":110",
                                            std::to_string(round) + ":10"}));
        EXPECT_EQ(t.order_of(t.first()), -299);
    }
}

// Rows filled on another thread come over whole by swap_rows: order, keys and pointers to
// rows hold, and both tables carry stamps of this thread's clock, newer than any taken before
// (the other thread counts on a clock of its own, whose stamps could repeat one).
TEST(OrderedTable, RowsFilledOnAnotherThreadComeOverWithFreshStamps) {
    item_table here({item_key});
    here.push_back({7, "old"});
    item_table there({item_key});
    std::thread([&] {
        for (int i = 0; i < 600; ++i) there.push_back({i % 200, std::to_string(i)});
    }).join();
    const item* row = there.find(0, 5);
    ASSERT_NE(row, nullptr);
    const std::uint64_t before = here.changes();

    here.swap_rows(there);
    EXPECT_EQ(here.size(), 600u);
    EXPECT_EQ(here.find(0, 5), row);
    EXPECT_EQ(names_with_key(here, 5), (V{"5", "205", "405"}));
    EXPECT_EQ(here[here.first()].name, "0");
    EXPECT_EQ(names(there), V{"old"});
    EXPECT_EQ(names_with_key(there, 7), V{"old"});
    EXPECT_GT(here.changes(), before);
    EXPECT_GT(there.changes(), before);
    EXPECT_NE(here.changes(), there.changes());
    here.push_back({5, "new"});  // both keep working as tables of their own
    there.push_front({7, "first"});
    EXPECT_EQ(names_with_key(here, 5), (V{"5", "205", "405", "new"}));
    EXPECT_EQ(names_with_key(there, 7), (V{"first", "old"}));
}

TEST(OrderedTable, FirstMatchIsEarliestInTableOrder) {
    item_table t({item_key});
    t.push_back({7, "second"});
    t.push_back({8, "other"});
    t.push_back({7, "third"});
    auto first = t.push_front({7, "first"});
    EXPECT_EQ(t.find(0, 7)->name, "first");
    EXPECT_EQ(names_with_key(t, 7), (V{"first", "second", "third"}));
    EXPECT_EQ(t.count_key(0, 7), 3u);
    t.erase(first);
    EXPECT_EQ(t.find(0, 7)->name, "second");
    EXPECT_EQ(t.find(0, 9), nullptr);
}

TEST(OrderedTable, ChangedKeyTakesItsPlaceInTheNewKeysOrder) {
    item_table t({item_key});
    t.push_back({1, "a"});
    auto b = t.push_back({2, "b"});
    t.push_back({1, "c"});
    t.update(b, [](item& r) { r.key = 1; });
    EXPECT_EQ(names_with_key(t, 1), (V{"a", "b", "c"}));
    EXPECT_EQ(t.find(0, 2), nullptr);
    t.replace(b, {3, "b3"});
    EXPECT_EQ(names_with_key(t, 1), (V{"a", "c"}));
    EXPECT_EQ(names(t), (V{"a", "b3", "c"}));  // position kept
}

TEST(OrderedTable, EraseIfAndEraseKeyVisitEachRowOnce) {
    item_table t({item_key});
    for (int i = 0; i < 10; ++i) t.push_back({i % 3, std::to_string(i)});
    int visits = 0;
    EXPECT_EQ(t.erase_if([&](const item& r) {
                  ++visits;
                  return r.key == 0;
              }),
              4u);
    EXPECT_EQ(visits, 10);
    EXPECT_EQ(t.erase_key(0, 1), 3u);
    EXPECT_EQ(names(t), (V{"2", "5", "8"}));
    t.clear();
    EXPECT_TRUE(t.empty());
    EXPECT_EQ(t.find(0, 2), nullptr);
    t.push_back({2, "again"});
    EXPECT_EQ(t.find(0, 2)->name, "again");
}

// Random operations checked against a plain list: order, size and the rows of every key in
// order, through growth and backward-shift removal of the hash index, and rows taken and
// put back at their order stamp as Undo does.
TEST(OrderedTable, AgreesWithAPlainListUnderRandomOperations) {
    item_table t({item_key});
    std::list<std::pair<item_table::handle, item>> model;
    std::mt19937 rng(7);
    int serial = 0;
    for (int step = 0; step < 20000; ++step) {
        int op = std::uniform_int_distribution<int>(0, 10)(rng);
        int key = std::uniform_int_distribution<int>(0, 300)(rng);
        if (op < 4 || model.empty()) {
            item r{key, std::to_string(serial++)};
            model.emplace_back(t.push_back(r), r);
        } else if (op < 6) {
            item r{key, std::to_string(serial++)};
            model.emplace_front(t.push_front(r), r);
        } else if (op < 9) {
            auto it = model.begin();
            std::advance(it, std::uniform_int_distribution<std::size_t>(0, model.size() - 1)(rng));
            t.erase(it->first);
            model.erase(it);
        } else if (op < 10) {
            auto it = model.begin();
            std::advance(it, std::uniform_int_distribution<std::size_t>(0, model.size() - 1)(rng));
            t.update(it->first, [&](item& r) { r.key = key; });
            it->second.key = key;
        } else {
            auto it = model.begin();
            std::advance(it, std::uniform_int_distribution<std::size_t>(0, model.size() - 1)(rng));
            const std::int64_t order = t.order_of(it->first);
            it->first = t.insert_in_order(t.take(it->first), order);
        }
        if (step % 500 != 0) continue;
        ASSERT_EQ(t.size(), model.size());
        auto mit = model.begin();
        for (const item& r : t) ASSERT_EQ(r.name, (mit++)->second.name);
        for (int k = 0; k <= 300; ++k) {
            V expected;
            for (const auto& e : model)
                if (e.second.key == k) expected.push_back(e.second.name);
            ASSERT_EQ(names_with_key(t, k), expected) << k;
            const item* found = t.find(0, static_cast<std::uint32_t>(k));
            ASSERT_EQ(found ? found->name : "", expected.empty() ? "" : expected.front()) << k;
        }
    }
}

// Moving rows to the front at once leaves the table as pushing each in front in turn does:
// the same order, the same chains of shared and single keys, the same stamps and handles,
// and later pushes land where they would.
TEST(OrderedTable, MovingRowsToTheFrontAtOnceEqualsMovingThemOneByOne) {
    std::mt19937 rng(11);
    for (int round = 0; round < 20; ++round) {
        item_table at_once({item_key}), one_by_one({item_key});
        std::vector<item_table::handle> handles;
        const int rows = std::uniform_int_distribution<int>(1, 400)(rng);
        for (int i = 0; i < rows; ++i) {
            // Keys below 40 are shared by many rows, the others mostly by none.
            const int key = std::uniform_int_distribution<int>(0, 1)(rng) ? i % 40 : 1000 + i;
            const item r{key, std::to_string(i)};
            handles.push_back(at_once.push_back(r));
            one_by_one.push_back(r);
        }
        std::shuffle(handles.begin(), handles.end(), rng);
        handles.resize(std::uniform_int_distribution<std::size_t>(0, handles.size())(rng));
        at_once.move_to_front(handles);
        for (auto it = handles.rbegin(); it != handles.rend(); ++it) one_by_one.push_front(one_by_one.take(*it));
        at_once.push_front({7, "front"});
        one_by_one.push_front({7, "front"});
        ASSERT_EQ(names(at_once), names(one_by_one)) << round;
        for (int k : {0, 7, 39, 1000, 1001, 1399})
            ASSERT_EQ(names_with_key(at_once, k), names_with_key(one_by_one, k)) << round << " key " << k;
        for (auto a = at_once.first(), b = one_by_one.first(); a != item_table::npos; a = at_once.next(a), b = one_by_one.next(b)) {
            ASSERT_EQ(a, b);
            ASSERT_EQ(at_once.order_of(a), one_by_one.order_of(b));
        }
    }
}

// The index answers as a plain map would while it grows past the point where many small
// keys move it into its array form, and when a key beyond 16 bits turns it back.
TEST(KeyIndex, AgreesWithAMapThroughItsArrayFormAndBack) {
    key_index index;
    std::map<std::uint64_t, std::uint32_t> model;
    std::mt19937 rng(11);
    const auto check = [&](const char* when) {
        ASSERT_EQ(index.size(), model.size()) << when;
        for (const auto& [key, head] : model) ASSERT_EQ(index.find(key), head) << when << " " << key;
        for (int i = 0; i < 200; ++i) {
            const std::uint64_t key = std::uniform_int_distribution<std::uint64_t>(0, 70000)(rng);
            ASSERT_EQ(index.find(key), model.count(key) ? model[key] : key_index::npos) << when << " " << key;
        }
    };
    const auto add = [&](std::uint64_t key) {
        const std::uint32_t head = static_cast<std::uint32_t>(key * 3 + 1);
        std::uint32_t& h = index.find_or_add(key);
        if (h == key_index::npos) h = head;
        model.emplace(key, head);
    };
    for (std::uint64_t key = 0; key < 30000; ++key) add(key * 2);
    EXPECT_TRUE(index.is_direct());
    check("array form");
    for (std::uint64_t key = 0; key < 30000; key += 3) {
        index.remove(key * 2);
        model.erase(key * 2);
    }
    index.remove(1);  // absent: nothing changes
    check("after removals");
    add(std::uint64_t{1} << 40);
    EXPECT_FALSE(index.is_direct());
    check("back to slots");
    index.clear_keeping_capacity();
    model.clear();
    for (int i = 0; i < 20000; ++i) add(std::uniform_int_distribution<std::uint64_t>(0, 65535)(rng));
    check("refilled");
    index.clear();
    model.clear();
    // Reserved before the first key, the index waits for that key to choose its form, so
    // that a large first key does not leave a filled array behind.
    index.reserve(40000);
    EXPECT_FALSE(index.is_direct());
    add(std::uint64_t{1} << 33);
    for (std::uint64_t key = 0; key < 40000; ++key) add(key);
    EXPECT_FALSE(index.is_direct());
    check("large keys");
    index.clear();
    model.clear();
    index.reserve(40000);
    add(7);
    EXPECT_TRUE(index.is_direct());
    for (std::uint64_t key = 8; key < 40000; key += 2) add(key);
    check("small first key");
}

// Told how many keys come and the largest, the index takes the array when the array up
// to that key is no larger than the slots for that many keys, and keeps its form while
// they arrive.
TEST(KeyIndex, ReservedWithTheLargestKeyTakesTheSmallerForm) {
    struct form_case {
        std::size_t keys;
        std::uint64_t largest;
        bool direct;
    } cases[] = {
        {10000, 10000, true},          // Refs 1 to 10,000: 40 KB of array
        {2500, 2500, true},            // the Objects that start Links
        {10000, 65535, false},         // text keys spread over 16 bits: the slots are smaller
        {60000, 65535, true},          // as many text keys: the array is smaller
        {100, std::uint64_t{1} << 20, false},
    };
    for (const form_case& c : cases) {
        SCOPED_TRACE(c.largest);
        key_index index;
        index.reserve(c.keys, c.largest);
        const std::uint64_t step = std::max<std::uint64_t>(1, c.largest / c.keys);
        std::size_t added = 0;
        for (std::uint64_t key = c.largest; added < c.keys; key -= step, ++added)
            index.find_or_add(key) = static_cast<std::uint32_t>(key);
        EXPECT_EQ(index.is_direct(), c.direct);
        EXPECT_EQ(index.size(), c.keys);
        EXPECT_EQ(index.find(c.largest), c.largest);
        EXPECT_EQ(index.find(c.largest - step), c.largest - step);
        EXPECT_EQ(index.find(c.largest + 1), key_index::npos);
    }
}

// A hostile file can repeat one key on every line; rows pushed at either end must still
// join the key's chain without walking it, or loading such a file turns quadratic.
TEST(OrderedTable, ManyRowsWithOneKeyStayInOrderAtBothEnds) {
    item_table t({item_key});
    for (int i = 0; i < 100000; ++i) {
        if (i % 2)
            t.push_back({1, std::to_string(i)});
        else
            t.push_front({1, std::to_string(i)});
    }
    EXPECT_EQ(t.find(0, 1)->name, "99998");
    EXPECT_EQ(t[t.last()].name, "99999");
    EXPECT_EQ(t.count_key(0, 1), 100000u);
}

TEST(OrderedTable, TableWithoutIndexIteratesAndRemoves) {
    ordered_table<int> t;
    for (int i = 0; i < 5; ++i) t.push_back(i);
    t.erase_if([](int v) { return v % 2 == 1; });
    std::vector<int> seen(t.begin(), t.end());
    EXPECT_EQ(seen, (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(*std::next(t.begin()), 2);
    EXPECT_EQ(t.take(t.first()), 0);
    EXPECT_EQ(t.size(), 2u);
}

}  // namespace
}  // namespace mdr
