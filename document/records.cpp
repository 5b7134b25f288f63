// The document tables, their indexes, and their binding to the file's table names.
#include "document/records.h"

#include <iterator>

#include "document/refs.h"

namespace mdr {

namespace {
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
}  // namespace

link_table b_({link_row_key, [](const link_row& l) { return std::uint64_t{l.ref1}; },
               [](const link_row& l) { return std::uint64_t{l.ref2}; }});
object_table j_({object_row_key, object_id_key});
shape_table s_({shape_row_key});
num_param_table p_({num_param_key});
str_param_table q_({str_param_key});
ref_text_table f_({ref_text_key});
packed_points_table x_;
point_table xy_({point_key});
attachment_table bin_({attachment_row_key, attachment_owner_key});
old_cluster_table c_({old_cluster_key});
ref_text_table drop_text_({ref_text_key});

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
    static text_table_of<link_table> b("b_", b_);
    static text_table_of<object_table> j("j_", j_);
    static text_table_of<shape_table> s("s_", s_);
    static text_table_of<num_param_table> p("p_", p_);
    static text_table_of<str_param_table> q("q_", q_);
    static text_table_of<ref_text_table> f("f_", f_);
    static text_table_of<packed_points_table> x("x_", x_);
    static text_table_of<point_table> xy("xy_", xy_);
    static text_table_of<attachment_table> bin("bin_", bin_);
    static text_table_of<old_cluster_table> c("c_", c_);
    static text_table_of<ref_text_table> drop_text("drop_text_", drop_text_);
    static text_table* const set[] = {&b, &j, &s, &p, &q, &f, &x, &xy, &bin, &c, &drop_text};
    static_assert(std::size(set) == 11);
    return set;
}

}  // namespace mdr
