// Find Links: the dialog, its table of Links in a list view, the filter, the column sorts,
// Change Link and Copy.
//
// [SECTION] Template and state   [SECTION] Table   [SECTION] Dialog
#include "entities/find_links_dialog.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "controls/control_bitmaps.h"
#include "controls/list_view.h"
#include "controls/list_view_events.h"
#include "controls/list_view_text.h"
#include "entities/link_properties_dialog.h"
#include "entities/link_search.h"
#include "platform/gui/cursors.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/events.h"
#include "platform/gui/host_controls.h"
#include "shell/help/help.h"
#include "shell/seams.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"
#include "shell/ui/dialog_common.h"
#include "shell/ui/dialog_geometry.h"
#include "viewport/level_navigation.h"

namespace mdr {

namespace {

// ---------------------------------------------------------------- [SECTION] Template and state

namespace ctl = find_links_ctl;
using gui::control_kind;
using gui::fixed_control;

constexpr const char* list_class = "listview_link";
// The narrow dialog ends this far right of ">>"'s left edge, the wide one (with Copy) that far.
constexpr int narrow_units = 50;
constexpr int wide_units = 220;
constexpr int list_right_margin_units = 24;
constexpr int list_bottom_margin_px = 48;
constexpr int count_bottom_margin_px = 26;

// Copy lies right of the narrow dialog's edge: ">>" widens the dialog to reach it.
const gui::control_template links_controls_[] = {
    fixed_control(ctl::filter_label, control_kind::static_text, "Filter", 5, 6, 22, 10),
    fixed_control(ctl::filter, control_kind::edit, "", 30, 4, 122, 13),
    fixed_control(ctl::change_link, control_kind::button, "Chan&ge Link...", 158, 3, 64, 14),
    fixed_control(gui::cancel_id, control_kind::button, "&Close", 228, 3, 40, 14),
    fixed_control(ctl::widen, control_kind::button, ">>", 302, 3, 22, 14),
    fixed_control(ctl::copy, control_kind::button, "Copy", 362, 3, 40, 14),
    fixed_control(ctl::list, control_kind::host, list_class, 5, 22, 323, 102),
    fixed_control(ctl::count, control_kind::edit, "", 5, 129, 110, 12, gui::control_style::read_only),
    fixed_control(resize_mark_id, control_kind::static_text, "", 344, 137, 8, 8),
};
const gui::dialog_template links_dialog_{find_links_dialog_id, "Find Links", 352, 145, gui::dialog_layout::fixed, true,
                                         links_controls_};

// The columns in index order; the widths are those the table had when it last closed,
// kept while the program runs.
const lv_column initial_columns_[link_list_columns] = {
    {"From", 80, lv_alignment::left},      {"To", 80, lv_alignment::left},    {"Link Label", 80, lv_alignment::left},
    {"Color", 40, lv_alignment::right},    {"Shape", 60, lv_alignment::left}, {"Style", 50, lv_alignment::left},
    {"Level", 40, lv_alignment::right},    {"Length", 50, lv_alignment::right}, {"Ref1", 40, lv_alignment::right},
    {"Ref2", 40, lv_alignment::right},
};
std::vector<lv_column> lv_column_(std::begin(initial_columns_), std::end(initial_columns_));

std::string filter_;
// Bit c: column c (1-based) sorts descending.
std::uint32_t sortseq_ = 0;
constexpr std::uint32_t sortseq_at_opening = 0xFFFFFFFC;
// Every Link's row and filter text, kept while the Links and Objects stay as they were, so
// that a keystroke in the filter only reads them; shown_ holds the table's row of each listed
// id - 1, and count_ their number.
link_row_table table_;
std::optional<std::array<std::uint64_t, 2>> table_stamp_;
std::vector<std::uint32_t> shown_;
int count_ = 0;

const link_list_row* row_of_id(std::int32_t id) {
    if (id < 1 || id > static_cast<std::int32_t>(shown_.size())) return nullptr;
    return &table_.rows[shown_[static_cast<std::size_t>(id - 1)]];
}

window_id list_host(window_id dlg) { return gui::host_window(dlg, ctl::list); }

void show_link_count(window_id dlg) {
    gui::set_control_text(dlg, ctl::count, "Total items = " + std::to_string(count_));
}

// ---------------------------------------------------------------- [SECTION] Table

bool lv_links_cb(window_id host, const lv_event& e);

void build_link_table(window_id host) {
    const std::array<std::uint64_t, 2> stamp{b_.changes(), j_.changes()};
    if (table_stamp_ != stamp) {
        table_ = make_link_row_table();
        table_stamp_ = stamp;
    }
    shown_ = filter_link_rows(table_, filter_);
    count_ = static_cast<int>(shown_.size());
    std::vector<lv_item> items;
    items.reserve(shown_.size());
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        const auto& c = table_.rows[shown_[i]].columns;
        items.push_back({static_cast<std::int32_t>(i + 1), c[0], document_file_bitmap, document_file_bitmap, {},
                         std::vector<std::string>(c.begin() + 1, c.end())});
    }
    // Sorted ascending by From as the rows go in; the ids keep the link table's order. A list
    // already there takes the new rows in place, its columns set back as a new one has them.
    if (lv_find_info(host)) {
        lv_refill(host, std::move(items));
        for (std::size_t c = 0; c < lv_column_.size(); ++c) lv_set_column(host, static_cast<int>(c) + 1, lv_column_[c]);
    } else {
        lv_create(host, lv_report_view,
                  {lv_style::show_selection_always, lv_style::auto_arrange, lv_style::sort_ascending,
                   lv_style::single_selection},
                  lv_column_, std::move(items), gui::cursor_code::shape, gui::cursor_code::shape, lv_links_cb);
    }
    show_link_count(gui::parent_window(host));
}

// The ids are the rows built last; the cells compare as compare_list_view_rows does, read
// from those rows rather than back from the control, so that 60,000 rows sort quickly.
std::optional<bool> lv_links_sortcb(window_id, std::int32_t id1, std::int32_t id2, int column) {
    const auto cell = [column](std::int32_t id) -> const std::string* {
        const link_list_row* row = row_of_id(id);
        if (!row || column < 1 || column > static_cast<int>(link_list_columns)) return nullptr;
        return &row->columns[static_cast<std::size_t>(column - 1)];
    };
    const std::string* a = cell(id1);
    const std::string* b = cell(id2);
    if (!a || !b) return std::nullopt;
    return compare_texts_ci(*a, *b, column, static_cast<int>(sortseq_)) == 1;
}

// The Link of the one selected row; none when no single row is selected or it cannot be
// read back.
std::optional<link_refs> selected_link(window_id host) {
    if (!lv_find_info(host)) return std::nullopt;
    const std::vector<std::int32_t> ids = lv_get_selected_items(host);
    if (ids.size() != 1) return std::nullopt;
    return link_refs_of(lv_get_item(host, ids.front()).sub_texts);
}

void change_selected_link(window_id dlg) {
    const window_id host = list_host(dlg);
    const std::optional<link_refs> refs = selected_link(host);
    if (!refs) {
        seams::user_output.error_box("No link selected", "Change Link");
        return;
    }
    marked_link_.clear();
    mark_link(refs->ref1, refs->ref2);
    if (!open_link_properties(only_window(main_inst_).value_or(no_window))) return;
    if (gui::is_window(host)) build_link_table(host);
}

void show_selected_link(window_id host, std::int32_t id) {
    const std::optional<link_refs> refs = link_refs_of(lv_get_item(host, id).sub_texts);
    if (!refs) return;
    if (const std::optional<link_view_target> t = link_target(*refs)) go_to_level(t->x, t->y, t->level);
}

bool lv_links_cb(window_id host, const lv_event& e) {
    switch (e.kind) {
        case lv_event_kind::columnclick:
            sortseq_ ^= std::uint32_t{1} << (e.column & 31);
            lv_sort_items(host, e.column, lv_links_sortcb);
            return true;
        case lv_event_kind::selected:
            if (e.on_off != 1) return false;
            show_selected_link(host, e.id);
            return true;
        case lv_event_kind::dblclick: change_selected_link(gui::parent_window(host)); return true;
        case lv_event_kind::drag:
        case lv_event_kind::drop: return true;
        default: return false;
    }
}

gui::result lv_links_eh(window_id host, const gui::event& e) {
    switch (e.kind) {
        case gui::event_kind::create: build_link_table(host); return 0;
        case gui::event_kind::destroy:
            if (lv_find_info(host))
                for (std::size_t i = 0; i < lv_column_.size(); ++i)
                    lv_column_[i] = refresh_column_width(host, static_cast<int>(i) + 1, lv_column_[i]);
            return lv_handle_event(host, e);
        default: return lv_handle_event(host, e);
    }
}

// ---------------------------------------------------------------- [SECTION] Dialog

void lay_out(window_id dlg) {
    stretch_control_to_dialog(dlg, ctl::list, list_right_margin_units, list_bottom_margin_px);
    move_control_to_bottom_edge(dlg, ctl::count, count_bottom_margin_px);
}

gui::result on_control(window_id dlg, const gui::event& e) {
    switch (e.control_id) {
        case ctl::filter:
            if (e.notify != gui::notify_code::text_changed) return 0;
            if (const window_id host = list_host(dlg); host != no_window)
                fill_find_links_table(host, gui::get_control_text(dlg, ctl::filter));
            return 0;
        case ctl::change_link: change_selected_link(dlg); return 0;
        case ctl::copy:
            if (const window_id host = list_host(dlg); lv_find_info(host)) copy_list_view_to_clipboard(host, count_);
            return 0;
        case ctl::widen:
            toggle_dialog_extension(dlg, ctl::widen, extension_units(narrow_units), ctl::widen, extension_units(wide_units));
            return 0;
        default: return std::nullopt;
    }
}

gui::result dlg_links_eh(window_id dlg, const gui::event& e) {
    switch (e.kind) {
        case gui::event_kind::create:
            sortseq_ = sortseq_at_opening;
            dialog_open_hook(dlg, find_links_dialog_id, 0);
            restore_dialog_extension(dlg, find_links_dialog_id, ctl::widen);
            show_link_count(dlg);
            return 0;
        case gui::event_kind::size:
            // The common hook only places the resize mark; the table follows in every case.
            dialog_mouse_hook(dlg, e);
            lay_out(dlg);
            return 0;
        case gui::event_kind::control: return on_control(dlg, e);
        case gui::event_kind::native:
            if (e.message == gui::native_message::help && e.lparam == ctl::list) {
                show_help_for_control(ctl::list);
                return 0;
            }
            break;
        case gui::event_kind::destroy: dialog_close_hook(dlg); return 0;
        default: break;
    }
    return common_dialog_steps(dlg, e);
}

}  // namespace

void fill_find_links_table(window_id host, std::string_view filter) {
    filter_ = filter;
    build_link_table(host);
}

bool open_find_links(window_id parent) {
    // The filter box opens empty, and so does the filter: a table narrowed by a text the
    // box no longer shows would hide Links without saying why.
    filter_.clear();
    gui::register_host_class(list_class, lv_links_eh);
    const int code = gui::run_modal_dialog(links_dialog_, parent, dlg_links_eh);
    gui::unregister_host_class(list_class);
    table_ = {};
    table_stamp_.reset();
    shown_.clear();
    return code == gui::ok_id;
}

}  // namespace mdr
