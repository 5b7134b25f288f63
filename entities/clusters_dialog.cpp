// The Clusters dialog: the list of cluster roots built once at opening, the buttons that
// change the selected root's spacings while held (on a timer, laying the clusters out after
// every step), OK as one "Clusters" undo step, and Cancel back to the listed spacings.
//
// [SECTION] Rules   [SECTION] Template   [SECTION] List   [SECTION] Buttons   [SECTION] OK and Cancel   [SECTION] Handler
#include "entities/clusters_dialog.h"
#include "shell/state/change_marks.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "controls/control_bitmaps.h"
#include "controls/list_view.h"
#include "controls/list_view_events.h"
#include "controls/list_view_text.h"
#include "document/entities.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/points.h"
#include "document/records.h"
#include "entities/cluster_layout.h"
#include "files/workflow.h"
#include "platform/error.h"
#include "platform/gui/cursors.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/host_controls.h"
#include "platform/gui/mouse_state.h"
#include "platform/gui/windows.h"
#include "platform/tables/ordered_table.h"
#include "shell/commands/menu_state.h"
#include "shell/help/help.h"
#include "shell/help/help_topics.h"
#include "shell/state/state_tables.h"
#include "shell/state/undo_queue.h"
#include "shell/ui/dialog_common.h"
#include "shell/ui/dialog_geometry.h"
#include "shell/util/strings.h"
#include "viewport/level_navigation.h"

namespace mdr {

// ---------------------------------------------------------------- [SECTION] Rules

cluster_spacing stepped_cluster_spacing(cluster_spacing s, int da, int db) {
    const double a = std::round(static_cast<double>(s.a) * (1.0 + 0.02 * da));  // halves away from zero
    return {static_cast<std::int32_t>(std::clamp(a, 100.0, 2000.0)),
            static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{s.b} + db, 0, 1200))};
}

cluster_button_states cluster_buttons_for(int code, std::int32_t anticlockwise) {
    const std::optional<int> at = cluster_position(code);
    if (!at) return {};
    const cluster_shape_row& r = cluster_shape_[*at];
    return {r.horz_on, r.vert_on, r.rotate_on && anticlockwise == 1, r.rotate_on && anticlockwise != 1};
}

int cluster_step_wait_ms(int step) { return 10 / std::max(step, 1); }

int next_cluster_step(int step) { return std::min(step + 1, 6); }

namespace {

// ---------------------------------------------------------------- [SECTION] Template

using namespace clusters_ctl;
constexpr int step_timer = 1;
// ">>": the narrow dialog ends this far right of the button, the wide one right of "Clockwise".
constexpr int narrow_units = 70;
constexpr int wide_units = 119;
// The list follows the dialog's width, this far from its right edge; its height stays.
constexpr int list_right_margin = 24;

constexpr const char* list_class = "listview_cluster";

using gui::control_kind;
using gui::fixed_control;
namespace cs = gui::control_style;
constexpr int held = cs::press_notify | cs::disabled;

// Fixed places in dialog units: the narrow dialog ends 70 right of ">>", the Rotate group
// lies beyond it.
const gui::control_template cluster_controls[] = {
    fixed_control(list_host, control_kind::host, list_class, 4, 4, 172, 100),
    fixed_control(10226, control_kind::group_box, "Spacing", 4, 108, 172, 52),
    fixed_control(10230, control_kind::static_text, "Horz/Radius", 10, 122, 46, 10),
    fixed_control(less_a, control_kind::button, "Less (-)", 58, 120, 38, 13, held),
    fixed_control(more_a, control_kind::button, "More (+)", 98, 120, 38, 13, held),
    fixed_control(value_a, control_kind::static_text, "", 140, 122, 32, 10),
    fixed_control(10231, control_kind::static_text, "Vert/Angle", 10, 141, 46, 10),
    fixed_control(less_b, control_kind::button, "Less (-)", 58, 139, 38, 13, held),
    fixed_control(more_b, control_kind::button, "More (+)", 98, 139, 38, 13, held),
    fixed_control(value_b, control_kind::static_text, "", 140, 141, 32, 10),
    fixed_control(10236, control_kind::group_box, "Rotate", 206, 108, 72, 52),
    fixed_control(clockwise_button, control_kind::button, "Clockwise", 212, 120, 60, 13, held),
    fixed_control(anticlockwise_button, control_kind::button, "Anti-clockwise", 212, 139, 60, 13, held),
    fixed_control(gui::ok_id, control_kind::default_button, "&O K", 4, 166, 36, 14, cs::disabled),
    fixed_control(gui::cancel_id, control_kind::button, "&Cancel", 44, 166, 36, 14),
    fixed_control(help_button, control_kind::button, "Help", 84, 166, 36, 14),
    fixed_control(extend_button, control_kind::button, ">>", 130, 166, 20, 14),
};
const gui::dialog_template cluster_dialog{clusters_dialog_id, "Clusters", 130 + narrow_units, 186,
                                          gui::dialog_layout::fixed, true, cluster_controls};

// spacing_: the step each spacing button adds to SpacingA (as 2 % steps) and SpacingB.
struct spacing_row {
    int button_id;
    int da;
    int db;
};
constexpr spacing_row spacing_[] = {{less_a, -1, 0}, {more_a, 1, 0}, {less_b, 0, -1}, {more_b, 0, 1}};

const spacing_row* spacing_of(int button_id) {
    for (const spacing_row& s : spacing_)
        if (s.button_id == button_id) return &s;
    return nullptr;
}

bool is_rotation_button(int id) { return id == clockwise_button || id == anticlockwise_button; }

// ---------------------------------------------------------------- [SECTION] State

// The Ref of the Object selected in the list; 0 none.
std::uint16_t curr_lv_sel_ = 0;
// The sort mask of the list, one bit per column.
std::uint32_t sortseq_ = 0xFFFFFFFC;

// The button held down and the step its repetitions have reached.
struct mousedown_row {
    int button_id = 0;
    int step = 1;
};
ordered_table<mousedown_row> mousedown_;

// The list's columns; their widths follow the user's until the program ends.
struct lv_column_row {
    int column = 0;
    lv_column described;
};
ordered_table<lv_column_row> lv_column_ = [] {
    ordered_table<lv_column_row> t;
    t.push_back({0, {"Parent ID", 110, lv_alignment::left}});
    t.push_back({1, {"Cluster Shape", 100, lv_alignment::left}});
    t.push_back({2, {"Level", 20, lv_alignment::left}});
    t.push_back({3, {"Horz/Radius", 60, lv_alignment::left}});
    t.push_back({4, {"Vert/Angle", 60, lv_alignment::left}});
    return t;
}();

std::optional<window_id> open_dialog() {
    const auto h = modelessdlg_inst_.find_first_if([](const dialog_row& d) { return d.dialog_id == clusters_dialog_id; });
    if (h == decltype(modelessdlg_inst_)::npos) return std::nullopt;
    return modelessdlg_inst_[h].win;
}

// ---------------------------------------------------------------- [SECTION] List

std::string cluster_shape_name(int code) {
    const std::optional<int> at = cluster_position(code);
    return at ? cluster_shape_[*at].name : "";
}

// One row per Object with a cluster code, in object-table order. O(Objects).
std::vector<lv_item> cluster_rows() {
    std::vector<lv_item> rows;
    for (const object_row& o : j_) {
        const cluster_record c = get_object_cluster(o.ref);
        if (c.code == 0) continue;
        lv_item it;
        it.id = o.ref;
        it.text = o.id;
        it.large_bitmap = it.small_bitmap = document_file_bitmap;
        it.sub_texts = {cluster_shape_name(c.code), std::to_string(o.level), std::to_string(c.a), std::to_string(c.b)};
        rows.push_back(std::move(it));
    }
    return rows;
}

// The spacings the list showed for ref; none when it has no row or its texts are no
// numbers.
std::optional<cluster_spacing> listed_spacing(window_id host, std::uint16_t ref) {
    const lv_info_row* info = lv_find_info(host);
    if (!info || !gui::list_row_of_id(info->list_win, ref)) return std::nullopt;
    const lv_item it = lv_get_item(host, ref);
    if (it.sub_texts.size() < 2) return std::nullopt;
    const std::optional<int> a = parse_int(it.sub_texts[it.sub_texts.size() - 2]);
    const std::optional<int> b = parse_int(it.sub_texts.back());
    if (!a || !b) return std::nullopt;
    return cluster_spacing{*a, *b};
}

void refresh_value_fields(window_id dlg) {
    if (curr_lv_sel_ == 0) return;
    const cluster_record c = get_object_cluster(curr_lv_sel_);
    if (c.code == 0) return;
    gui::set_control_text(dlg, value_a, std::to_string(c.a));
    gui::set_control_text(dlg, value_b, std::to_string(c.b));
}

void select_cluster_row(window_id dlg, std::uint16_t ref) {
    curr_lv_sel_ = ref;
    refresh_value_fields(dlg);
    const cluster_button_states on = cluster_buttons_for(get_object_cluster(ref).code, get_para(para::sequence_anticlockwise));
    for (int id : {less_a, more_a}) gui::enable_control(dlg, id, on.horz);
    for (int id : {less_b, more_b}) gui::enable_control(dlg, id, on.vert);
    gui::enable_control(dlg, clockwise_button, on.clockwise);
    gui::enable_control(dlg, anticlockwise_button, on.anticlockwise);
    if (const object_row* o = find_object(ref)) go_to_level(o->x, o->y, o->level);
}

bool on_cluster_list(window_id host, const lv_event& e) {
    if (e.kind == lv_event_kind::columnclick && e.column >= 1 && e.column < 32) {
        sortseq_ ^= 1u << e.column;
        lv_sort_items(host, e.column, [](window_id h, std::int32_t id1, std::int32_t id2, int col) -> std::optional<bool> {
            const std::optional<int> before = compare_list_view_rows(sortseq_, h, id1, id2, col);
            if (!before) return std::nullopt;
            return *before == 1;
        });
    } else if (e.kind == lv_event_kind::selected && e.on_off == 1 && e.id > 0 && e.id <= 0xFFFF) {
        if (const std::optional<window_id> dlg = open_dialog()) select_cluster_row(*dlg, static_cast<std::uint16_t>(e.id));
    }
    return false;
}

gui::result cluster_list_eh(window_id host, const gui::event& e) {
    switch (e.kind) {
        case gui::event_kind::create: {
            std::vector<lv_column> columns;
            for (const lv_column_row& c : lv_column_) columns.push_back(c.described);
            lv_create(host, lv_report_view,
                      {lv_style::show_selection_always, lv_style::auto_arrange, lv_style::sort_ascending,
                       lv_style::single_selection},
                      columns, cluster_rows(), gui::cursor_code::shape, gui::cursor_code::shape, on_cluster_list);
            return 0;
        }
        case gui::event_kind::native:
            if (e.message != gui::native_message::help) break;
            show_help_for_control(list_host);
            return 0;
        case gui::event_kind::destroy:
            if (lv_find_info(host)) {
                for (auto h = lv_column_.first(); h != decltype(lv_column_)::npos; h = lv_column_.next(h)) {
                    try {
                        const lv_column_row& c = lv_column_[h];
                        const lv_column now = refresh_column_width(host, c.column + 1, c.described);
                        lv_column_.update(h, [&now](lv_column_row& r) { r.described = now; });
                    } catch (const numbered_error&) {
                        // A column the list no longer has keeps its last width.
                    }
                }
            }
            break;
        default: break;
    }
    return lv_handle_event(host, e);
}

// ---------------------------------------------------------------- [SECTION] Buttons

// One step of a held spacing button; a root that lost its cluster stores nothing.
void spacing_step(window_id dlg, const spacing_row& s) {
    if (curr_lv_sel_ == 0) return;
    const cluster_record c = get_object_cluster(curr_lv_sel_);
    if (c.code == 0) return;
    const cluster_spacing n = stepped_cluster_spacing({c.a, c.b}, s.da, s.db);
    set_object_cluster(curr_lv_sel_, {c.code, n.a, n.b});
    relayout_clusters(0);
    refresh_value_fields(dlg);
}

// The first step at once, the next ones on the timer. A rotation button lays the clusters
// out again, once per press: no turn of a cluster is defined.
void press_cluster_button(window_id dlg, int id) {
    mousedown_.clear();
    mousedown_.push_back({id, 1});
    if (is_rotation_button(id)) {
        relayout_clusters(0);
        return;
    }
    if (const spacing_row* s = spacing_of(id)) {
        spacing_step(dlg, *s);
        gui::start_timer(dlg, step_timer, cluster_step_wait_ms(1));
        mousedown_.update(mousedown_.first(), [](mousedown_row& r) { r.step = next_cluster_step(1); });
    }
}

void release_cluster_button(window_id dlg) {
    gui::stop_timer(dlg, step_timer);
    if (mousedown_.empty()) return;
    mousedown_.clear();
    gui::enable_control(dlg, gui::ok_id, true);
    mark_document_changed();
}

void step_timer_tick(window_id dlg) {
    // A release the button never reported (capture lost to another window) ends it too.
    if (mousedown_.empty() || !gui::left_button_down()) {
        release_cluster_button(dlg);
        return;
    }
    const mousedown_row m = mousedown_[mousedown_.first()];
    const spacing_row* s = spacing_of(m.button_id);
    if (!s) {
        gui::stop_timer(dlg, step_timer);
        return;
    }
    spacing_step(dlg, *s);
    gui::start_timer(dlg, step_timer, cluster_step_wait_ms(m.step));
    mousedown_.update(mousedown_.first(), [&m](mousedown_row& r) { r.step = next_cluster_step(m.step); });
}

// ---------------------------------------------------------------- [SECTION] OK and Cancel

// The listed roots whose spacings differ from the list's, in object-table order.
struct spacing_change {
    std::uint16_t ref;
    cluster_spacing listed;
};
std::vector<spacing_change> changed_spacings(window_id dlg) {
    std::vector<spacing_change> out;
    const window_id host = gui::host_window(dlg, list_host);
    if (host == no_window) return out;
    for (const object_row& o : j_) {
        const cluster_record c = get_object_cluster(o.ref);
        if (c.code == 0) continue;
        const std::optional<cluster_spacing> was = listed_spacing(host, o.ref);
        if (was && (was->a != c.a || was->b != c.b)) out.push_back({o.ref, *was});
    }
    return out;
}

// One "Clusters" step from the listed spacings to today's: the records as they stand now
// after, the same records with the listed spacings before. Nothing without a change.
void record_clusters_step(const std::vector<spacing_change>& changes) {
    if (changes.empty()) return;
    std::vector<record_row> before;
    std::vector<record_row> after;
    for (const spacing_change& c : changes) {
        const auto h = bin_.find_first(by_key, attachment_key(c.ref, attach::cluster));
        if (h == attachment_table::npos) continue;
        record_row now = copy_placed<record_table::bin>(bin_, h);
        record_row was = now;
        attachment_row& row = std::get<record_table::bin>(was.record);
        row.a = c.listed.a;
        row.b = c.listed.b;
        before.push_back(std::move(was));
        after.push_back(std::move(now));
    }
    if (after.empty()) return;
    begin_new_entry();
    list_to_before(std::move(before));
    list_to_after(std::move(after));
    push_loaded_entry(undo_kind::named_step, "Clusters");
}

void clusters_ok(window_id dlg) {
    const repeat_suspension no_repeat;
    record_clusters_step(changed_spacings(dlg));
    relayout_clusters(0);
    mark_toolbar_changed();
}

// Puts back every listed root's spacings, then lays all clusters out again. A root that
// has no row, or a row whose spacings are no numbers, is left as it is.
void restore_cluster_spacings(window_id dlg) {
    for (const spacing_change& c : changed_spacings(dlg)) {
        const cluster_record now = get_object_cluster(c.ref);
        set_object_cluster(c.ref, {now.code, c.listed.a, c.listed.b});
    }
    relayout_clusters(0);
}

// ---------------------------------------------------------------- [SECTION] Handler

gui::result on_cluster_control(window_id dlg, const gui::event& e) {
    if (spacing_of(e.control_id) || is_rotation_button(e.control_id)) {
        if (e.notify == gui::notify_code::pressed) press_cluster_button(dlg, e.control_id);
        else if (e.notify == gui::notify_code::released) release_cluster_button(dlg);
        return 0;
    }
    if (e.notify != gui::notify_code::clicked) return 0;
    switch (e.control_id) {
        case extend_button:
            toggle_dialog_extension(dlg, extend_button, extension_units(narrow_units), clockwise_button,
                                    extension_units(wide_units));
            return 0;
        case help_button: show_help(help_topic::clusters); return 0;
        case gui::ok_id:
            clusters_ok(dlg);
            return std::nullopt;
        case gui::cancel_id:
            restore_cluster_spacings(dlg);
            return std::nullopt;
        default: return 0;
    }
}

gui::result dlg_cluster_eh(window_id dlg, const gui::event& e) {
    switch (e.kind) {
        case gui::event_kind::create:
            sortseq_ = 0xFFFFFFFC;
            dialog_open_hook(dlg, clusters_dialog_id, 1);
            restore_dialog_extension(dlg, clusters_dialog_id, extend_button);
            return 0;
        case gui::event_kind::control: return on_cluster_control(dlg, e);
        case gui::event_kind::timer:
            if (e.timer_id == step_timer) step_timer_tick(dlg);
            return 0;
        case gui::event_kind::size:
            dialog_mouse_hook(dlg, e);  // places the resize mark; the controls follow here
            stretch_control_to_dialog(dlg, list_host, list_right_margin, 0);
            return 0;
        case gui::event_kind::destroy:
            gui::stop_timer(dlg, step_timer);
            mousedown_.clear();
            curr_lv_sel_ = 0;
            dialog_close_hook(dlg);
            return 0;
        default: break;
    }
    return common_dialog_steps(dlg, e);
}

}  // namespace

bool open_clusters_dialog(window_id parent) {
    if (open_dialog()) return false;
    if (!gui::is_host_class(list_class)) gui::register_host_class(list_class, cluster_list_eh);
    curr_lv_sel_ = 0;
    mousedown_.clear();
    return gui::create_modeless_dialog(cluster_dialog, parent, dlg_cluster_eh) != no_window;
}

}  // namespace mdr
