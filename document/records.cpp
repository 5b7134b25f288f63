// The document tables, their indexes, and their binding to the file's table names.
#include "document/records.h"

#include <array>
#include <iterator>
#include <memory>

#include "document/refs.h"

namespace mdr {

namespace {
// Defines the document's tables and the key functions that index them, and ties each table to its
// name in the file. A second, separate set of the same tables can be filled apart from the
// document, as the read ahead does on its worker thread, and its rows are then exchanged with the
// document's in one call. Both sets use the same key functions and the same names, so a reader
// given either table set works alike. Clearing and swapping also reset the ref counters.
std::uint64_t link_row_key(const link_row& r) { return link_key(r.ref1, r.ref2); }
std::uint64_t object_row_key(const object_row& r) { return r.ref; }
std::uint64_t object_id_key(const object_row& r) { return key_index::text_key(r.id); }
std::uint64_t shape_row_key(const shape_row& r) { return r.ref; }
std::uint64_t num_param_key(const num_param_row& r) { return code_key(r.code); }
std::uint64_t str_param_key(const str_param_row& r) { return code_key(r.code); }
std::uint64_t ref_text_key(const ref_text_row& r) { return r.ref; }
std::uint64_t attachment_row_key(const attachment_row& r) { return attachment_key(r.key, r.kind); }
std::uint64_t attachment_owner_key(const attachment_row& r) { return r.key; }
std::uint64_t point_key(const point_row& r) { return point_place_key(r.level, r.x, r.y); }
std::uint64_t old_cluster_key(const old_cluster_row& r) { return r.ref; }

// The position in the array is the index number a lookup passes: 0 finds a Link by its pair of
// refs, 1 by ref1 alone, 2 by ref2 alone. Reordering the entries would silently change what
// lookups find.
const std::array<link_table::key_fn, 3> link_keys{link_row_key, [](const link_row& l) { return std::uint64_t{l.ref1}; },
                                                  [](const link_row& l) { return std::uint64_t{l.ref2}; }};
const std::array<object_table::key_fn, 2> object_keys{object_row_key, object_id_key};
}  // namespace

link_table b_(link_keys);
object_table j_(object_keys);
shape_table s_({shape_row_key});
num_param_table p_({num_param_key});
str_param_table q_({str_param_key});
ref_text_table f_({ref_text_key});
packed_points_table x_;
point_table xy_({point_key});
// Two indexes: the first tells apart attachments of different kinds under one key, the second
// finds them by key whatever their kind.
attachment_table bin_({attachment_row_key, attachment_owner_key});
old_cluster_table c_({old_cluster_key});
ref_text_table drop_text_({ref_text_key});

namespace {

// A set of the eleven tables under the file's names, in file order.
struct named_tables {
    text_table_of<link_table> b;
    text_table_of<object_table> j;
    text_table_of<shape_table> s;
    text_table_of<num_param_table> p;
    text_table_of<str_param_table> q;
    text_table_of<ref_text_table> f;
    text_table_of<packed_points_table> x;
    text_table_of<point_table> xy;
    text_table_of<attachment_table> bin;
    text_table_of<old_cluster_table> c;
    text_table_of<ref_text_table> drop_text;
    // Points at this object's own members, so a named_tables must stay where it was built; a copy
    // would still point into the original.
    text_table* const set[11] = {&b, &j, &s, &p, &q, &f, &x, &xy, &bin, &c, &drop_text};
};

}  // namespace

void clear_document_tables() {
    b_.clear();
    j_.clear();
    s_.clear();
    p_.clear();
    q_.clear();
    f_.clear();
    x_.clear();
    xy_.clear();
    bin_.clear();
    c_.clear();
    drop_text_.clear();
    clear_ref_counters();
}

table_set document_table_set() {
    // Bound once, on the first call. The bindings outlast every clear and swap because those
    // exchange or drop rows, not the table objects.
    static named_tables names{{"b_", b_},   {"j_", j_},   {"s_", s_},     {"p_", p_},   {"q_", q_},
                                    {"f_", f_},   {"x_", x_},   {"xy_", xy_},   {"bin_", bin_}, {"c_", c_},
                                    {"drop_text_", drop_text_}};
    return names.set;
}

struct document_tables::parts {
    link_table b{link_keys};
    object_table j{object_keys};
    shape_table s{{shape_row_key}};
    num_param_table p{{num_param_key}};
    str_param_table q{{str_param_key}};
    ref_text_table f{{ref_text_key}};
    packed_points_table x;
    point_table xy{{point_key}};
    attachment_table bin{{attachment_row_key, attachment_owner_key}};
    old_cluster_table c{{old_cluster_key}};
    ref_text_table drop_text{{ref_text_key}};
    // Declared last because it refers to the tables above, which must be constructed before it.
    named_tables names{{"b_", b},   {"j_", j},   {"s_", s},     {"p_", p},   {"q_", q},
                       {"f_", f},   {"x_", x},   {"xy_", xy},   {"bin_", bin}, {"c_", c},
                       {"drop_text_", drop_text}};
};

document_tables::document_tables() : p_(std::make_unique<parts>()) {}
// Defined here, where parts is complete, as unique_ptr needs to delete it.
document_tables::~document_tables() = default;

table_set document_tables::text_set() const { return p_->names.set; }

void swap_document_tables(document_tables& other) {
    document_tables::parts& o = *other.p_;
    b_.swap_rows(o.b);
    j_.swap_rows(o.j);
    s_.swap_rows(o.s);
    p_.swap_rows(o.p);
    q_.swap_rows(o.q);
    f_.swap_rows(o.f);
    x_.swap_rows(o.x);
    xy_.swap_rows(o.xy);
    bin_.swap_rows(o.bin);
    c_.swap_rows(o.c);
    drop_text_.swap_rows(o.drop_text);
    // The rows have changed, so no counter may carry over from the previous ones.
    clear_ref_counters();
}

}  // namespace mdr
