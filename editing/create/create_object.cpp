// The one way a new Object enters the document, its look from file name and Toolbox, and
// the Object a dragged link end lands on.
#include "document/action_codes.h"
#include "document/entity_codes.h"
#include "editing/create/create_object.h"
#include "shell/state/change_marks.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <string_view>

#include "document/entities.h"
#include "document/hooks.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "document/refs.h"
#include "editing/arrange/free_position.h"
#include "editing/create/text_box.h"
#include "editing/marking/hit_index.h"
#include "editing/undo/undo.h"
#include "entities/object_services.h"
#include "files/file_state.h"
#include "files/history.h"
#include "files/paths.h"
#include "levels/level_services.h"
#include "platform/gui/draw.h"
#include "platform/gui/windows.h"
#include "render/picture_browser.h"
#include "render/toolbox_tools.h"
#include "shell/commands/menu_tags.h"
#include "shell/state/state_tables.h"
#include "shell/util/geometry.h"
#include "viewport/drawn_rects.h"
#include "viewport/invalidation.h"
#include "viewport/palette.h"
#include "viewport/view_state.h"

namespace mdr {

namespace {

namespace fs = std::filesystem;

constexpr std::int32_t drop_reach = 200;  // |dx| + |dy| below this lands on the Object
constexpr std::int32_t new_object_top_slack = 35;
constexpr int new_object_margin = 5;

// A relative name is the document's: Insert Picture keeps names beside the document bare,
// and the process's folder means nothing here.
bool file_exists(const std::string& name) {
    if (name.empty()) return false;
    fs::path path(name);
    if (path.is_relative()) {
        const std::optional<current_file> doc = current_file_name();
        if (!doc) return false;
        path = fs::path(doc->full_name).parent_path() / path;
    }
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool folder_exists(const std::string& name) {
    std::error_code ec;
    return !name.empty() && fs::is_directory(name, ec);
}

// The recent file of the first File item with every leading copy of the program folder's
// path taken off. Names keep their case: the file system tells them apart by it.
std::string recent_file_in_program_folder() {
    std::string name = get_recent_file(menu_tag::first_recent_file + 1);
    const std::string folder = program_folder_file("", "");
    if (folder.empty()) return name;
    while (name.size() >= folder.size() && std::string_view(name).substr(0, folder.size()) == folder)
        name.erase(0, folder.size());
    return name;
}

}  // namespace

new_object_look choose_new_object_shape(std::int32_t tool_shape, std::int32_t default_action, const std::string& file_name,
                                        const std::string& default_picture) {
    using namespace new_object_code;
    if (!file_name.empty() && is_picture_name(file_name) && file_exists(file_name))
        return {picture_shape, default_action, file_name, true};
    if (!file_name.empty() && !is_picture_name(file_name) && folder_exists(file_name))
        return {folder_icon, action_code::open_file, file_name};
    if (tool_shape == picture_shape)
        return {picture_shape, default_action, file_exists(default_picture) ? default_picture : fallback_picture};
    if (tool_shape == home_file_icon) return {home_file_icon, action_code::open_home_file, file_name};
    if (tool_shape == mindara_file_icon) return {mindara_file_icon, action_code::open_mindara_file, recent_file_in_program_folder()};
    return {tool_shape, default_action, file_name};
}

void add_picture_record(std::int32_t shape, const std::string& contents, std::uint16_t ref) {
    if (shape != new_object_code::picture_shape) return;
    bin_.push_back({ref, attach::picture_file, contents, 0, 0, binary{0}});
}

void invalidate_new_object(window_id view, std::uint16_t ref) {
    const object_rect_row* cached = get_cached_object_rect(view, ref);
    if (!cached) {
        mark_view_changed();
        return;
    }
    rect r = cached->r;
    r.top = static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{r.top} + new_object_top_slack,
                                                               std::numeric_limits<std::int32_t>::min(),
                                                               std::numeric_limits<std::int32_t>::max()));
    mark_area_changed(r, new_object_margin);
}

std::optional<std::uint16_t> create_object_at(const std::string& id, std::int32_t x, std::int32_t y,
                                              const std::string& file_name, int text_box_mode) {
    const std::int32_t level = get_view_state().level;
    if (check_level_lock(level, true)) return std::nullopt;
    // An open box keeps its own change: it is committed before this one opens.
    commit_open_textbox();
    const free_point place = find_free_position(x, y);
    const object_defaults_row defaults = object_defaults();
    const std::int32_t colour = get_current_color().index;
    const new_object_look look = choose_new_object_shape(current_tool(toolbox_group::object_shape), defaults.action, file_name, get_default_picture_file());
    const std::optional<std::uint16_t> ref = new_unused_object_ref();
    if (!ref) return std::nullopt;
    const rect snapped = snap_rect_to_grid(get_para(para::snap_objects), {place.x, place.y, place.x, place.y});
    clear_marks();
    // Nothing is marked, so the bracket takes no rows before: Undo only takes the Object out.
    edit_command(edit_code::begin_change);
    j_.push_back({*ref, id, level, snapped.left, snapped.top, colour, look.action, look.shape, defaults.size,
                  std::uint32_t{defaults.style}, 0, 0, look.contents});
    add_picture_record(look.shape, look.contents, *ref);
    if (text_box_mode != 0)
        if (const std::optional<window_id> frame = only_window(main_inst_))
            open_textbox(*frame, text_box_mode, *ref, 0, true);
    // The box shows before the view repaints under it. Paints only: input that is queued
    // must reach the box after the creation has finished, never in the middle of it.
    gui::process_paint_events();
    if (const std::optional<window_id> view = only_window(view_inst_)) {
        if (look.redraw_view) mark_view_changed();
        else invalidate_new_object(*view, *ref);
    }
    update_level_range();
    if (const std::optional<window_id> toolbox = only_window(toolbox_inst_)) gui::invalidate(*toolbox);
    return ref;
}

std::optional<std::uint16_t> object_at_drop_point(std::int32_t x, std::int32_t y, std::uint16_t ref0) {
    if (const std::optional<window_id> view = only_window(view_inst_)) {
        const gui::draw_context dc = gui::draw_context::for_window(*view);
        std::optional<std::uint16_t> best;
        std::int64_t best_distance = drop_reach;
        for (std::uint16_t ref : objects_drawn_near(*view, x, y, drop_reach)) {
            const std::optional<rect> r = get_object_rect(ref, *view, &dc);
            if (!r) continue;
            const std::int64_t cx = (std::int64_t{r->left} + r->right) / 2, cy = (std::int64_t{r->top} + r->bottom) / 2;
            const std::int64_t d = std::llabs(x - cx) + std::llabs(y - cy);
            if (d < best_distance) {
                best_distance = d;
                best = ref;
            }
        }
        if (best) return best;
    }
    if (ref0 != 0) return ref0;
    hooks::document.close_all_text_windows();
    return create_object_at(object_defaults().id_prefix, x, y, "", 1);
}

void register_create_object() {
    hooks::document.create_object_at = [](const std::string& id, std::int32_t x, std::int32_t y, const std::string& contents,
                                          int mode) { return create_object_at(id, x, y, contents, mode); };
}

}  // namespace mdr
