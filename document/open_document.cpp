// Opening a document: the loading step, the new-document template, and the replacement of
// the document in memory.
#include "document/open_document.h"
#include "shell/state/change_marks.h"

#include <cerrno>
#include <new>

#include "document/derived.h"
#include "document/entities.h"
#include "document/file_format.h"
#include "document/hooks.h"
#include "document/migration.h"
#include "document/object_shapes.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/read_ahead.h"
#include "document/record_bits.h"
#include "document/record_utils.h"
#include "document/records.h"
#include "document/setting_positions.h"
#include "platform/error.h"
#include "platform/gui/message_box.h"
#include "platform/tables/text_rows.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "shell/state/undo_queue.h"
#include "shell/ui/error_reporter.h"
#include "shell/util/file_utils.h"
#include "shell/util/numeric.h"

namespace mdr {

namespace {

// The open document as file text, so that it can be put back when a new one fails to
// load. The writer's text always reads back (an empty binary included). O(rows).
std::string document_snapshot() { return write_table_text(document_table_set()); }

void restore_document(const std::string& snapshot) {
    clear_document_tables();
    read_table_text(snapshot, document_table_set());
}

void add_param(std::int32_t code, std::int32_t value) { p_.push_back({code, value}); }

void replace_param_at_end(std::int32_t code, std::int32_t value) {
    p_.erase_key(by_key, code_key(code));
    add_param(code, value);
}

object_row template_object(std::uint16_t ref, std::int32_t x, std::int32_t y, std::int32_t color) {
    object_row o;
    o.ref = ref;
    o.id = "Level " + std::to_string(ref);
    o.level = ref;
    o.x = x;
    o.y = y;
    o.color = color;
    o.shape = object_shape::ellipse;
    o.size = 15;
    o.style = object_style::new_object;
    return o;
}

// Fills the emptied document tables from file. On a reading error, the error's number (or
// read_cancelled) with the rows read before the faulty line left for the caller to discard;
// the caller reports it once the old document is back, so the box never stands over an empty
// view.
std::optional<int> fill_document_tables(const std::string& file) {
    int kind = regi_get_int("File", file_pref::new_file_kind);
    if (file.empty() || (file.ends_with(untitled_document_name) && kind < 3)) {
        // The start's read ahead serves the first open alone, whatever it opens.
        drop_read_ahead();
        if (!file.empty())
            add_template_rows(regi_get_int("File", file_pref::new_file_colour), kind, hooks::document.current_palette_index());
        return std::nullopt;
    }
    // A long read shows its progress, and its Cancel keeps the document that was open.
    gui::progress_box progress("Opening File", "Reading " + split_path_lower(file).name + " ...",
                               only_window(main_inst_).value_or(no_window));
    const read_progress step = [&](std::uint64_t done, std::uint64_t total) { return progress.step(done, total); };
    try {
        if (!take_read_ahead(file, step)) read_document_file(file, nullptr, step);
        return std::nullopt;
    } catch (const numbered_error& e) {
        return e.number();
    } catch (const std::bad_alloc&) {
        // The rows read so far go first, so that the old document has room to come back.
        clear_document_tables();
        return file_error_base + ENOMEM;
    }
}

// Puts the old document back, then tells a reading error.
void restore_after_failed_read(const std::string& snapshot, const std::string& file, std::optional<int> error) {
    restore_document(snapshot);
    if (error && *error != read_cancelled) report_error("Loading %s", file, *error);
}

}  // namespace

void add_template_rows(std::int32_t background, std::int32_t kind, std::int32_t color) {
    add_param(para::current_colour, color);
    add_param(para::file_format, file_format_number::current);
    j_.push_back(template_object(1, 0, 0, color));
    add_param(para::object_count, 1);
    add_param(para::lower_levels_shown, 1);
    add_param(para::background_colour, background);
    add_param(para::lower_level_step, kind == 2 ? 25 : 0);
    if (kind == 1 || kind == 2) {
        j_.push_back(template_object(2, -300, -200, color));
        j_.push_back(template_object(3, 300, -200, color));
        add_param(para::highest_level, 3);
        replace_param_at_end(para::object_count, 3);
        replace_param_at_end(para::lower_levels_shown, 0);
    }
    if (kind == 1) add_param(para::shadow_light, 1);
}

bool load_document(const std::string& file) {
    std::string before = document_snapshot();
    clear_document_tables();
    const std::optional<int> error = fill_document_tables(file);
    if (!error) return true;
    restore_after_failed_read(before, file, error);
    return false;
}

bool open_document(const std::string& name) {
    hooks::document.play_transition_effect(get_para(para::slideshow_effect));
    std::optional<std::string> file = hooks::document.resolve_document_name(name);
    if (!file) return false;
    hooks::document.reset_mouse_over_state();
    clear_marks();

    // The new document is read and checked beside the old one, which comes back whole
    // when the file cannot be read or is of a newer format.
    std::string before = document_snapshot();
    clear_document_tables();
    const std::optional<int> error = fill_document_tables(*file);
    if (error) {
        restore_after_failed_read(before, *file, error);
        return false;
    }
    const std::int32_t version = get_para(para::file_format);
    if (version > file_format_number::newest_accepted) {
        restore_document(before);
        check_file_version(version, *file);  // tells the refusal over the document that stays
        return false;
    }
    const version_check check = check_file_version(version, *file);

    // Points are edited one by one; only the file keeps them packed.
    unpack_points();
    traversed_.clear();
    toggle_blink_.clear();
    clear_undo_history();
    hooks::document.clear_view_history();
    hooks::document.release_ltrb_suspend();
    clear_document_changed();
    // A recompute marked by edits of the document before would run on this one.
    (void)take_job_marks();
    reset_formula_messages();
    if (check == version_check::converted) mark_document_changed();
    return true;
}

}  // namespace mdr
