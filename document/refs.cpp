// Reference counters for new Objects and Shapes.
#include "document/refs.h"

#include "document/records.h"

namespace mdr {

ordered_table<ref_row> ref1_;
ordered_table<ref_row> ref2_;

namespace {

// One above the counter's last value, or above the highest ref of rows (at least floor)
// when the counter is new. O(N) on the first request after a load, O(1) after: the one row
// is rewritten in place, since emptying the table would free its storage at every call.
template <class Table>
std::uint16_t next_ref(ordered_table<ref_row>& counter, const Table& rows, std::uint16_t floor) {
    std::uint32_t last = floor;
    if (!counter.empty()) {
        last = counter[counter.first()].ref;
    } else {
        for (const auto& r : rows)
            if (r.ref > last) last = r.ref;
    }
    std::uint32_t next = last + 1;
    if (next > 0xFFFF) next = floor + 1;
    const auto ref = static_cast<std::uint16_t>(next);
    if (counter.size() == 1) {
        counter.update(counter.first(), [ref](ref_row& r) { r.ref = ref; });
    } else {
        counter.clear();
        counter.push_back({ref});
    }
    return ref;
}

}  // namespace

std::uint16_t new_object_ref() { return next_ref(ref1_, j_, 0); }

std::uint16_t new_shape_ref() { return next_ref(ref2_, s_, 1); }

std::optional<std::uint16_t> new_unused_object_ref() {
    for (int tries = 0; tries < 0xFFFF; ++tries) {
        std::uint16_t ref = new_object_ref();
        if (!j_.find(by_key, ref)) return ref;
    }
    return std::nullopt;
}

std::optional<std::uint16_t> new_unused_shape_ref() {
    for (int tries = 0; tries < 0xFFFF; ++tries) {
        std::uint16_t ref = new_shape_ref();
        if (!s_.find(by_key, ref)) return ref;
    }
    return std::nullopt;
}

void clear_ref_counters() {
    ref1_.clear();
    ref2_.clear();
}

}  // namespace mdr
