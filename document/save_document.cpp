// Saving a document: the parameters that the next opening restores, the transient
// clean-up, the backup copy of the previous version and the write.
#include "document/entity_codes.h"
#include "document/save_document.h"
#include "shell/state/change_marks.h"

#include <vector>

#include "document/entities.h"
#include "document/file_format.h"
#include "document/hooks.h"
#include "document/level_masks.h"
#include "document/migration.h"
#include "document/object_shapes.h"
#include "document/open_document.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "document/sequence_table.h"
#include "document/setting_positions.h"
#include "platform/error.h"
#include "platform/files/copy_file.h"
#include "shell/seams.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "shell/ui/error_reporter.h"
#include "shell/util/file_utils.h"
#include "shell/util/numeric.h"

namespace mdr {
namespace {
// Stored values can be anything a file held: the sum stays in the int range.
std::int32_t plus(std::int32_t value, std::int32_t step) { return saturate_int(std::int64_t{value} + step); }
}  // namespace
}  // namespace mdr

namespace mdr {

namespace {

constexpr int wait_cursor = 11;
constexpr int normal_cursor = 11521;
constexpr int empty_hint = 6;

// Every condition must hold for the row to count as a repeat of the default: a name, a nonzero a
// or b, or data other than two zero bytes keeps the attachment in the file.
bool is_default_cluster_code(const attachment_row& r) {
    return r.kind == attach::cluster && r.name.empty() && r.a == 0 && r.b == 0 && r.data == binary{0, 0};
}

bool is_picture(const object_row& o) {
    return o.shape == object_shape::picture_file || o.shape == object_shape::picture;
}

// The view state that the next opening restores.
void store_view_state() {
    set_para(para::file_format, file_format_number::current);
    hooks::view_state view = hooks::document.get_view_state();
    // Stored one below the level the view reports, so level 1 is kept as 0; plus saturates, so the
    // lowest int stays where it is instead of wrapping. The point style below is shifted the same
    // way.
    set_para(para::current_level, plus(view.level, -1));
    update_level_range();
    // Zoom is read afresh after update_level_range, while the scroll position comes from the view
    // state taken before it.
    set_para(para::zoom, hooks::document.get_view_state().zoom);
    set_para(para::scroll_x, view.scroll_x);
    set_para(para::scroll_y, view.scroll_y);
    set_para(para::current_colour, hooks::document.current_palette_index());
    set_para(para::object_tool, hooks::document.current_tool(toolbox_group::object_shape));
    set_para(para::link_form_tool, hooks::document.current_tool(toolbox_group::link_form));
    set_para(para::point_style_tool, plus(hooks::document.current_tool(toolbox_group::point_style), -1));
}

// The backup copy (when asked for) and the write: false after reporting.
bool back_up_and_write(const std::string& file, mode_t allowed) {
    // The copy comes first and its failure stops the write, so the previous version is not
    // replaced without the backup that was asked for.
    if (!make_backup_copy(file, regi_get_int("Backup", backup_pref::copy_before_save))) return false;
    return write_document_file(file, allowed);
}

}  // namespace

std::string backup_file_name(const std::string& file) {
    constexpr std::string_view ext = "mdr";
    // The size test keeps the subtraction from wrapping on names shorter than three characters.
    // The match is case-sensitive and does not look at the dot: PLAN.MDR becomes PLAN.MDR.bk2.
    if (file.size() >= ext.size() && file.compare(file.size() - ext.size(), ext.size(), ext) == 0)
        return file.substr(0, file.size() - ext.size()) + "bk2";
    return file + ".bk2";
}

bool make_backup_copy(const std::string& file, int flag) {
    // Nothing to copy counts as success, so the first save under a new name goes on to the write.
    if (flag != 1 || !is_existing_file(file)) return true;
    try {
        copy_file(file, backup_file_name(file), max_text_file_size);
        return true;
    } catch (const numbered_error& e) {
        report_error("Copying %s", file, e.number());
        return false;
    }
}

// Only numbered_error becomes a report and false; any other exception passes through to
// save_document, which unpacks the points before rethrowing.
bool write_document_file(const std::string& file, mode_t allowed) {
    try {
        write_document_tables(file, allowed);
        return true;
    } catch (const numbered_error& e) {
        report_error("Saving %s", file, e.number());
        return false;
    }
}

void remove_temporary_links() {
    std::vector<std::uint32_t> keys;
    b_.erase_if([&](const link_row& l) {
        if (!is_temporary_link(l)) return false;
        // The key is noted while the row still exists; the curve attachments are found by it once
        // the Links are gone. A Link 3 -> 5 gives 5 * 65536 + 3 = 327683.
        keys.push_back(link_key(l.ref1, l.ref2));
        return true;
    });
    for (std::uint32_t key : keys) bin_.erase_key(by_key, attachment_key(key, attach::link_curve));
}

bool remove_temporary_link(std::uint16_t ref1, std::uint16_t ref2) {
    const auto h = b_.find_first(by_key, link_key(ref1, ref2));
    // The npos test must stand first, since the handle is used as an index right after it.
    if (h == link_table::npos || !is_temporary_link(b_[h])) return false;
    b_.erase(h);
    bin_.erase_key(by_key, attachment_key(link_key(ref1, ref2), attach::link_curve));
    return true;
}

void remove_transient_rows() {
    for (std::int32_t code : {para::scratch, para::old_rounded_curvature, para::old_curve_curvature})
        p_.erase_key(by_key, code_key(code));
    bin_.erase_if(is_default_cluster_code);
    remove_temporary_links();
    std::optional<std::int32_t> builtin[para::user_colours];
    // Fetched once before the scan. A colour with no built-in value stays an empty optional, which
    // equals no number, so its parameter is kept.
    for (int i = 0; i < para::user_colours; ++i) builtin[i] = hooks::document.get_default_palette_color(i);
    p_.erase_if([&](const num_param_row& r) {
        int i = r.code - para::user_colour(0);
        // The range test guards the array access: parameters outside the user colours give an
        // index below 0 or past the end.
        return i >= 0 && i < para::user_colours && builtin[i] == r.value;
    });
    obj_seq_.clear();
    drop_text_.clear();
    // From here the points are in their file form, so a caller must run unpack_points before the
    // document is edited again.
    pack_points();
}

void move_pictures_last() {
    std::vector<object_row> pictures;
    j_.erase_if([&](const object_row& o) {
        if (!is_picture(o)) return false;
        // Copied out during the erase and appended only after it, so the table does not grow while
        // it is being walked. Rows A, P1, B, P2, with P1 and P2 pictures, end as A, B, P1, P2.
        pictures.push_back(o);
        return true;
    });
    for (object_row& o : pictures) j_.push_back(std::move(o));
}

bool save_document(const std::string& file, mode_t allowed) {
    std::string archive = regi_get_str("URLlog");
    // An empty setting would be a prefix of every path and block all saving, hence the first test.
    // This refusal comes before any table, window or cursor is touched, so there is nothing to
    // restore.
    if (!archive.empty() && file.compare(0, archive.size(), archive) == 0) {
        seams::user_output.error_box("Cannot save file on Web or Archive, try another directory using Save As", "Saving File");
        return false;
    }
    hooks::document.set_cursor_and_hint(wait_cursor, empty_hint);
    clear_marks();
    save_level_masks();

    std::vector<std::uint16_t> text_windows;
    // The refs are copied before the windows close, so the reopening at the end does not depend on
    // what closing leaves in wind_inst_.
    for (const text_window_row& w : wind_inst_) text_windows.push_back(w.ref);
    hooks::document.close_all_text_windows();

    bool saved = false;
    try {
        store_view_state();
        remove_transient_rows();
        // The counts the file carries are those of the tables it holds.
        store_entity_counts(static_cast<std::int64_t>(j_.size()), static_cast<std::int64_t>(count_document_links()));
        // The new row order is not undone after the write: the open document keeps its pictures
        // last too.
        if (get_para(para::pictures_last) == 1) move_pictures_last();
        saved = back_up_and_write(file, allowed);
    } catch (...) {
        // A failure that is not a file error (memory ran out, say) reaches the user from
        // the event loop; the document stays editable and changed, and the file as it was.
        unpack_points();
        mark_document_changed();
        hooks::document.set_cursor_and_hint(normal_cursor, empty_hint);
        throw;
    }
    // The points go back to their editable form whatever the write did.
    unpack_points();
    if (saved) {
        clear_document_changed();
    } else {
        // Set even when the document had no changes before this call.
        mark_document_changed();
    }
    hooks::document.set_cursor_and_hint(normal_cursor, empty_hint);
    for (std::uint16_t ref : text_windows)
        if (ref != 0) hooks::document.reopen_text_window(ref);
    return saved;
}

}  // namespace mdr
