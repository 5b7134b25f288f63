// The shared state tables.
#include "shell/state/state_tables.h"

#include "document/records.h"
#include "shell/state/change_marks.h"

namespace mdr {

namespace {
// Holds the tables the subsystems share and gives the marked, moved and redrawn ones a key
// function, so that index 0 finds a row without a scan. The three mark queries go through that
// index, while the window lookups take the first fitting row. A reset empties the tables together
// with the pending change marks.
std::uint64_t marked_ref_key(const marked_ref_row& r) { return r.ref; }
std::uint64_t marked_link_key(const marked_link_row& r) { return link_key(r.ref1, r.ref2); }
// Lookups in marked_para_ must pass code_key(code) too, because index 0 holds that key and not the
// raw code.
std::uint64_t marked_para_key(const marked_para_row& r) { return code_key(r.code); }
}  // namespace

window_table main_inst_;
window_table net_inst_;
window_table oview_inst_;
window_table status_inst_;
window_table tbar_inst_;
ordered_table<textbox_row> textbox_inst_;
window_table tip_inst_;
window_table toolbox_inst_;
window_table view_inst_;
ordered_table<dialog_row> modelessdlg_inst_;
ordered_table<dialog_row> modaldlg_inst_;
ordered_table<text_window_row> wind_inst_;
flag_table block_new_obj_;
ordered_table<prompt_row> create_obj_later_;
ordered_table<focused_window_row> focused_wind_;
ordered_table<popup_row> popup_menu_inst_;
ordered_table<menu_cmd_row> prev_menu_cmd_;
ordered_table<same_as_row> same_as_;
flag_table suspend_consult_;
flag_table suspend_blink_;
flag_table slideshow_effects_;
ordered_table<return_point_row> gosub_;
// The key function's place in this list is its index number, hence the 0 that find and erase_key
// are given.
ordered_table<marked_ref_row, 1> marked_obj_({marked_ref_key});
ordered_table<marked_ref_row, 1> marked_shape_({marked_ref_key});
ordered_table<marked_link_row, 1> marked_link_({marked_link_key});
ordered_table<marked_para_row, 1> marked_para_({marked_para_key});
ordered_table<mouse_over_row> mouseoveron_;
ordered_table<marked_link_row, 1> moved_links_({marked_link_key});
ordered_table<marked_ref_row, 1> redrawn_objects_({marked_ref_key});

std::optional<window_id> only_window(const window_table& t) {
    // An empty table has no first row to read, so it is answered before the access below.
    if (t.empty()) return std::nullopt;
    return t[t.first()].win;
}

std::optional<window_id> open_modeless_dialog(std::int32_t dialog_id) {
    // Rows stand newest first, so if two dialogs shared an id the newer one would be found.
    const auto h = modelessdlg_inst_.find_first_if([dialog_id](const dialog_row& d) { return d.dialog_id == dialog_id; });
    if (h == decltype(modelessdlg_inst_)::npos) return std::nullopt;
    return modelessdlg_inst_[h].win;
}

bool is_object_marked(std::uint16_t ref) { return marked_obj_.find(0, ref) != nullptr; }
bool is_shape_marked(std::uint16_t ref) { return marked_shape_.find(0, ref) != nullptr; }
bool is_link_marked(std::uint16_t ref1, std::uint16_t ref2) {
    // The key must be built by link_key from both refs, just as marked_link_key builds it for the
    // stored row.
    return marked_link_.find(0, link_key(ref1, ref2)) != nullptr;
}

bool is_net_session_active() { return false; }

// Each table is named by hand, so a table added above needs its own line here or its rows outlive
// the reset.
void clear_state_tables() {
    main_inst_.clear();
    net_inst_.clear();
    oview_inst_.clear();
    status_inst_.clear();
    tbar_inst_.clear();
    textbox_inst_.clear();
    tip_inst_.clear();
    toolbox_inst_.clear();
    view_inst_.clear();
    modelessdlg_inst_.clear();
    modaldlg_inst_.clear();
    wind_inst_.clear();
    block_new_obj_.clear();
    create_obj_later_.clear();
    focused_wind_.clear();
    popup_menu_inst_.clear();
    prev_menu_cmd_.clear();
    same_as_.clear();
    suspend_consult_.clear();
    suspend_blink_.clear();
    slideshow_effects_.clear();
    gosub_.clear();
    marked_obj_.clear();
    marked_shape_.clear();
    marked_link_.clear();
    marked_para_.clear();
    mouseoveron_.clear();
    moved_links_.clear();
    redrawn_objects_.clear();
    (void)take_change_marks();
    // This table is defined outside this file but is emptied along with the others.
    mindarafile_changed_.clear();
}

}  // namespace mdr
