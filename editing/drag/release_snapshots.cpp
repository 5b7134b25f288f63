// Snapshots of single entities for the undo steps of the drag releases.
#include "editing/drag/release_snapshots.h"

#include "document/records.h"
#include "document/undo_records.h"
#include "editing/undo/undo.h"
#include "shell/state/state_tables.h"

namespace mdr {

void snapshot_object_before(std::uint16_t ref) {
    if (is_object_marked(ref)) return;
    const auto h = j_.find_first(by_key, ref);
    // A reference with no row adds nothing, not even attachments.
    if (h == object_table::npos) return;
    // The copy holds the row as it is now, so this must run before the caller changes it.
    before_.push_back(copy_placed<record_table::j>(j_, h));
    snapshot_object_attachments(ref, before_);
}

void snapshot_shape_before(std::uint16_t ref) {
    if (is_shape_marked(ref)) return;
    bool any = false;
    for (auto h = s_.find_first(by_key, ref); h != shape_table::npos; h = s_.next_same(by_key, h)) {
        before_.push_back(copy_placed<record_table::s>(s_, h));
        any = true;
    }
    // Attachments belong to the reference rather than to one row, so they are taken once after the
    // loop, and only when some row was found.
    if (any) snapshot_shape_attachments(ref, before_);
}

void snapshot_link_before(std::uint16_t ref1, std::uint16_t ref2) {
    if (is_link_marked(ref1, ref2)) return;
    const auto h = b_.find_first(by_key, link_key(ref1, ref2));
    // Without a Link row its attachment is not looked for either.
    if (h == link_table::npos) return;
    before_.push_back(copy_placed<record_table::b>(b_, h));
    snapshot_link_attachments(ref1, ref2, before_);
}

}  // namespace mdr
