// Document records as values: putting them back and taking them out of their tables.
#include "document/undo_records.h"

#include <algorithm>
#include <array>
#include <span>

#include "document/record_utils.h"

namespace mdr {

namespace {

// Calls f(table, row) with the document table the record belongs to.
template <class F>
void with_table(const document_record& r, F&& f) {
    // The index, not the row type, picks the table: a ref_text_row can belong to f_ or drop_text_,
    // and only the index tells them apart. Each std::get repeats the index just matched, so it
    // cannot throw here. A new table needs a case here, or its records would pass through without
    // f being called.
    switch (r.index()) {
        case record_table::b: return f(b_, std::get<record_table::b>(r));
        case record_table::j: return f(j_, std::get<record_table::j>(r));
        case record_table::s: return f(s_, std::get<record_table::s>(r));
        case record_table::p: return f(p_, std::get<record_table::p>(r));
        case record_table::q: return f(q_, std::get<record_table::q>(r));
        case record_table::f: return f(f_, std::get<record_table::f>(r));
        case record_table::x: return f(x_, std::get<record_table::x>(r));
        case record_table::xy: return f(xy_, std::get<record_table::xy>(r));
        case record_table::bin: return f(bin_, std::get<record_table::bin>(r));
        case record_table::c: return f(c_, std::get<record_table::c>(r));
        case record_table::drop_text: return f(drop_text_, std::get<record_table::drop_text>(r));
    }
}

// The key of a row in its table's first index.
std::uint64_t index_key(const link_row& r) { return link_key(r.ref1, r.ref2); }
// There is one overload per row type, and the ref_text_row one serves both f_ and drop_text_. Each
// must build the same key as the table's by_key index, since erase_equal looks rows up with it.
// packed_points_row has none.
std::uint64_t index_key(const object_row& r) { return r.ref; }
std::uint64_t index_key(const shape_row& r) { return r.ref; }
std::uint64_t index_key(const num_param_row& r) { return code_key(r.code); }
std::uint64_t index_key(const str_param_row& r) { return code_key(r.code); }
std::uint64_t index_key(const ref_text_row& r) { return r.ref; }
std::uint64_t index_key(const point_row& r) { return point_place_key(r.level, r.x, r.y); }
std::uint64_t index_key(const attachment_row& r) { return attachment_key(r.key, r.kind); }
std::uint64_t index_key(const old_cluster_row& r) { return r.ref; }

// Compares what fields() returns. The order stamp is held by the table and by record_row, so two
// rows can be equal here and still stand at different places.
template <class Row>
bool rows_equal(const Row& a, const Row& b) {
    return a.fields() == b.fields();
}

// Looks only at the rows that share the key, then compares them in full: rows with the same key
// but another field different stay, and when several are equal all of them go.
template <class Table, class Row>
void erase_equal(Table& t, const Row& row) {
    // packed_points_row has no index_key overload, so the keyed walk would not compile for it; if
    // constexpr drops that branch and the whole table is scanned instead.
    if constexpr (std::is_same_v<Row, packed_points_row>) {
        t.erase_if([&](const Row& r) { return rows_equal(r, row); });
    } else {
        for (auto h = t.find_first(by_key, index_key(row)); h != Table::npos;) {
            // The next row with the key is fetched before the erase, because h can no longer be
            // followed once its row is gone.
            auto after = t.next_same(by_key, h);
            if (rows_equal(t[h], row)) t.erase(h);
            h = after;
        }
    }
}

// TableNo has to be given by the caller: f_ and drop_text_ hold the same row type, so it cannot be
// deduced from the table.
template <std::size_t TableNo, class Table>
void append_all(const Table& t, std::vector<document_record>& out) {
    for (const auto& row : t) out.push_back(make_record<TableNo>(row));
}

template <std::size_t TableNo, class Table>
void append_placed(const Table& t, std::vector<record_row>& out) {
    // Walks by handle rather than by row, because copy_placed needs the handle to ask the table
    // for the order stamp.
    for (auto h = t.first(); h != Table::npos; h = t.next(h)) out.push_back(copy_placed<TableNo>(t, h));
}

// Puts the placed records of one table back, in rising place, each found from the one
// before, so the table is walked once.
void put_run_in_place(std::span<const record_row* const> run) {
    // The handle of the row put in last, where the search for the next place starts. It means
    // something in one table only, so a run must never mix tables.
    std::uint32_t from = 0;
    bool first = true;
    for (const record_row* r : run)
        with_table(r->record, [&](auto& table, const auto& row) {
            // The first record has no predecessor and passes npos. That constant belongs to the
            // table's type, which is known only inside this call, hence the flag instead of a
            // starting value for from.
            from = table.insert_in_order(row, r->place, first ? std::decay_t<decltype(table)>::npos : from);
            first = false;
        });
}

}  // namespace

bool records_equal(const document_record& a, const document_record& b) {
    // Needed beyond speed: without it an f_ row and a drop_text_ row with the same fields would
    // reach the comparison below and count as equal.
    if (a.index() != b.index()) return false;
    bool same = false;
    with_table(a, [&](auto&, const auto& row) {
        using Row = std::decay_t<decltype(row)>;
        with_table(b, [&](auto&, const auto& other) {
            // The nested calls are compiled for every pair of row types, and rows_equal accepts
            // only two of one type, so the other pairs compile to nothing.
            if constexpr (std::is_same_v<Row, std::decay_t<decltype(other)>>) same = rows_equal(row, other);
        });
    });
    return same;
}

// Records put in one after another end up reversed: A, B, C gives C, B, A at the front.
void put_record_front(const document_record& record) {
    with_table(record, [](auto& table, const auto& row) { table.push_front(row); });
}

void put_record_back(const document_record& record) {
    with_table(record, [](auto& table, const auto& row) { table.push_back(row); });
}

void put_records_in_place(const std::vector<const record_row*>& records, bool unplaced_at_back) {
    // Grouped by table in their order, then each group in rising place: a step's rows mostly
    // come in table order already, and such a group is not sorted again.
    std::array<std::vector<const record_row*>, std::variant_size_v<document_record>> placed;
    // Records without a place enter their tables during this loop, the placed ones only after it,
    // so the placed ones are sorted in among rows that already include them.
    for (const record_row* r : records) {
        if (r->place != no_place) {
            placed[r->record.index()].push_back(r);
        } else if (unplaced_at_back) {
            put_record_back(r->record);
        } else {
            put_record_front(r->record);
        }
    }
    const auto earlier = [](const record_row* a, const record_row* b) { return a->place < b->place; };
    for (std::vector<const record_row*>& run : placed) {
        // The sort is stable, so records with equal places keep the order in which the caller
        // listed them.
        if (!std::is_sorted(run.begin(), run.end(), earlier)) std::stable_sort(run.begin(), run.end(), earlier);
        put_run_in_place(run);
    }
}

void remove_equal_rows(const document_record& record) {
    with_table(record, [](auto& table, const auto& row) { erase_equal(table, row); });
}

void retract_record(const document_record& record) {
    // Asking by index gives null for a record of another table, which is then left alone.
    if (const object_row* o = std::get_if<record_table::j>(&record)) retract_document_record(*o);
}

std::vector<document_record> all_document_records() {
    std::vector<document_record> out;
    out.reserve(b_.size() + j_.size() + s_.size() + p_.size() + q_.size() + f_.size() + x_.size() + xy_.size() +
                bin_.size() + c_.size() + drop_text_.size());
    // The calls follow the record_table numbers, which is what makes the result come out in file
    // order.
    append_all<record_table::b>(b_, out);
    append_all<record_table::j>(j_, out);
    append_all<record_table::s>(s_, out);
    append_all<record_table::p>(p_, out);
    append_all<record_table::q>(q_, out);
    append_all<record_table::f>(f_, out);
    append_all<record_table::x>(x_, out);
    append_all<record_table::xy>(xy_, out);
    append_all<record_table::bin>(bin_, out);
    append_all<record_table::c>(c_, out);
    append_all<record_table::drop_text>(drop_text_, out);
    return out;
}

std::vector<record_row> all_placed_records() {
    std::vector<record_row> out;
    out.reserve(b_.size() + j_.size() + s_.size() + p_.size() + q_.size() + f_.size() + x_.size() + xy_.size() +
                bin_.size() + c_.size() + drop_text_.size());
    // Same table order as all_document_records. Places are only compared within one table, as
    // put_records_in_place does by grouping first.
    append_placed<record_table::b>(b_, out);
    append_placed<record_table::j>(j_, out);
    append_placed<record_table::s>(s_, out);
    append_placed<record_table::p>(p_, out);
    append_placed<record_table::q>(q_, out);
    append_placed<record_table::f>(f_, out);
    append_placed<record_table::x>(x_, out);
    append_placed<record_table::xy>(xy_, out);
    append_placed<record_table::bin>(bin_, out);
    append_placed<record_table::c>(c_, out);
    append_placed<record_table::drop_text>(drop_text_, out);
    return out;
}

}  // namespace mdr
