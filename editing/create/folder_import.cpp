// Folder trees: the listing walk (iterative, depth first, name order), the entry Objects and
// their Links, the question, and the start-up folder.
#include "editing/create/folder_import.h"
#include "shell/state/change_marks.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "document/action_codes.h"
#include "document/entities.h"
#include "document/entity_codes.h"
#include "document/hooks.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/points.h"
#include "document/records.h"
#include "document/refs.h"
#include "editing/arrange/free_position.h"
#include "editing/clipboard/delete_marked.h"
#include "editing/create/create_object.h"
#include "editing/create/link_creation.h"
#include "editing/undo/undo.h"
#include "entities/link_services.h"
#include "entities/object_services.h"
#include "entities/refresh_view.h"
#include "files/paths.h"
#include "levels/level_services.h"
#include "levels/sequencing.h"
#include "platform/gui/message_box.h"
#include "platform/gui/windows.h"
#include "shell/state/selection.h"
#include "shell/util/geometry.h"
#include "viewport/invalidation.h"
#include "viewport/palette.h"
#include "viewport/view_geometry.h"
#include "viewport/view_state.h"

namespace mdr {

namespace {

namespace fs = std::filesystem;

constexpr std::int32_t tree_spacing = 300;
constexpr std::size_t object_capacity = 65535;  // 16-bit Refs, 0 unused
constexpr std::int32_t free_step = 30;          // the diagonal a new Object takes to a free place
constexpr std::int32_t background_at_import = 15;
const char* const drop_title = "Mindara Drag/Drop";

struct extension_shape_row {
    std::string_view extension;  // lower-case, dot included
    std::int32_t shape;          // from 201 an icon number, else an object shape code
};

// Extension  Shape
constexpr extension_shape_row extension_shapes_[] = {
    {"", 225},                                                                              // folder icon
    {".txt", 204}, {".doc", 204}, {".pdf", 204},                                            // text icon
    {".bmp", 906}, {".jpg", 906}, {".gif", 906}, {".ico", 906}, {".wmf", 906}, {".emf", 906},  // picture icon
    {".htm", 164}, {".html", 164},                                                          // Circle
};
constexpr std::int32_t other_extension_shape = 161;  // Box

// What every entry Object takes from the moment the import starts, gathered once so that
// an entry costs O(1) beyond its listing.
struct entry_maker {
    std::int32_t level = 0;
    std::int32_t colour = 0;
    object_defaults_row defaults;
    int grid = 0;
    free_place_set taken;
    link_defaults links;
    int line_width = 0;
    int link_colour = 0;
    // Where the last place search stopped: every place before it on the diagonal from the
    // origin is taken and stays taken, so the next search starts there.
    free_point search_from{0, 0};
};

entry_maker start_entries() {
    entry_maker m;
    m.level = get_view_state().level;
    m.colour = get_current_color().index;
    m.defaults = object_defaults();
    m.grid = get_para(para::snap_objects);
    for (const object_row& o : j_) m.taken.insert(free_place_key(o.x, o.y));
    m.links = get_link_defaults();
    m.line_width = hooks::document.current_tool(toolbox_group::line_width);
    m.link_colour = get_new_entity_color();
    return m;
}

struct made_entry {
    std::uint16_t parent = 0;
    std::uint16_t ref = 0;
    bool linked = false;
};

// One entry Object at the first free place from the origin, as a new Object is placed, and
// its Link from parent. The rows are written here rather than through create_object_at,
// whose search over every Object and repaint per call would make a large folder quadratic.
std::optional<made_entry> make_entry(entry_maker& m, std::uint16_t parent, const std::string& id, const std::string& full,
                                     std::int32_t shape) {
    const std::optional<std::uint16_t> ref = new_unused_object_ref();
    if (!ref) return std::nullopt;
    const free_point place = find_free_place(m.taken, m.search_from.x, m.search_from.y, free_step);
    m.search_from = place;
    const rect snapped = snap_rect_to_grid(m.grid, {place.x, place.y, place.x, place.y});
    m.taken.insert(free_place_key(snapped.left, snapped.top));
    j_.push_back({*ref, id, m.level, snapped.left, snapped.top, m.colour, action_code::open_file, shape,
                  m.defaults.size, std::uint32_t{m.defaults.style}, 0, 0, full});
    made_entry made{parent, *ref, false};
    if (std::optional<link_row> link = new_link_row(parent, *ref, m.links, m.line_width, m.link_colour)) {
        b_.push_back(std::move(*link));
        made.linked = true;
    }
    return made;
}

// The entries of a folder in byte order of their names, without the dot names; none when
// the folder cannot be listed. Nothing is followed: a link to a folder is one entry.
std::vector<std::string> list_folder(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(fs::path(folder), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().native();
        if (name.empty() || name.front() == '.') continue;
        names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool is_real_folder(const std::string& path) {
    std::error_code ec;
    return fs::symlink_status(fs::path(path), ec).type() == fs::file_type::directory;
}

std::string join_path(const std::string& folder, const std::string& name) {
    return (!folder.empty() && folder.back() == '/') ? folder + name : folder + "/" + name;
}

struct folder_frame {
    std::string folder;
    std::uint16_t parent = 0;
    std::vector<std::string> names;
    std::size_t next = 0;
};

// The walk keeps its own stack, so a deep tree costs memory, never the program's stack.
folder_import_count walk_folder(const std::string& folder, std::uint16_t parent, std::size_t room,
                                std::vector<made_entry>& made) {
    folder_import_count count;
    entry_maker maker = start_entries();
    std::vector<folder_frame> stack;
    stack.push_back({folder, parent, list_folder(folder)});
    while (!stack.empty()) {
        folder_frame& top = stack.back();
        if (top.next == top.names.size()) {
            stack.pop_back();
            continue;
        }
        const std::string& name = top.names[top.next++];
        if (count.made >= room) {
            ++count.left_out;
            continue;
        }
        const std::string full = join_path(top.folder, name);
        const std::string id = object_id_from_path(full).value_or(name);
        const std::optional<made_entry> entry =
            make_entry(maker, top.parent, id, full, shape_for_extension(lowercase_extension(name)));
        if (!entry) {
            ++count.left_out;
            continue;
        }
        ++count.made;
        made.push_back(*entry);
        if (is_real_folder(full)) stack.push_back({full, entry->ref, list_folder(full)});  // top is stale from here
    }
    if (count.made > 0) {
        mark_document_changed();
        update_level_range();
        refresh_smart_sequence();
        mark_view_changed();
    }
    return count;
}

// The folder's name: its last component without the extension; none for "/".
std::optional<std::string> folder_id(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return object_id_from_path(folder);
}

// The tree on Yes: the root's new name and cluster record, then the entries, all one undo
// step. The entries go on the current level; when it or the root's level is locked, nothing
// is built.
void build_folder_tree(const std::string& folder, std::uint16_t root) {
    const object_row* r = find_object(root);
    if (!r) return;
    if (check_level_lock(get_view_state().level, true) || check_level_lock(r->level, true)) return;
    clear_marks();
    mark_object(root);
    undo_step step("Create Object");
    object_row renamed = *r;
    if (std::optional<std::string> id = folder_id(folder)) renamed.id = *id;
    set_object(renamed);
    set_object_cluster(root, {cluster_code::tree_bottom, tree_spacing, tree_spacing});
    const std::size_t room = object_capacity > j_.size() ? object_capacity - j_.size() : 0;
    std::vector<made_entry> made;
    const folder_import_count count = walk_folder(folder, root, room, made);
    for (const made_entry& m : made) {
        mark_object(m.ref);
        if (m.linked) mark_link(m.parent, m.ref);
    }
    step.close();
    clear_marks();
    if (count.left_out > 0)
        gui::message_box("The document has no room for more Objects: " + std::to_string(count.left_out) +
                             " entries of " + folder + " were left out, with whatever the folders among them hold.",
                         drop_title, gui::box_icon::information, gui::box_buttons::ok);
}

// True on Yes, after building.
bool ask_and_build(const std::string& folder, std::uint16_t root) {
    const int answer = gui::message_box("Creating a Bottom Tree Cluster from " + folder, drop_title,
                                        gui::box_icon::question, gui::box_buttons::yes_no);
    if (answer != gui::box_answer::yes) return false;
    build_folder_tree(folder, root);
    return true;
}

// The tree is laid out after the event that made it: at start-up the view is still being
// made, and a layout measures the new Objects where the view last drew them.
void refresh_after_import() { gui::post_call(refresh_view); }

}  // namespace

std::int32_t shape_for_extension(std::string_view extension) {
    for (const extension_shape_row& row : extension_shapes_)
        if (row.extension == extension) return row.shape;
    return other_extension_shape;
}

std::string lowercase_extension(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return {};
    std::string ext(name.substr(dot));
    // ASCII only, for the comparison: the name itself keeps its bytes.
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return ext;
}

folder_import_count import_folder_entries(const std::string& folder, std::uint16_t parent, std::size_t room) {
    std::vector<made_entry> made;
    return walk_folder(folder, parent, room, made);
}

void import_folder_tree(const std::string& folder, std::uint16_t root) {
    if (!is_folder(folder)) return;
    ask_and_build(folder, root);
    refresh_after_import();
}

bool import_start_folder(const std::string& folder) {
    if (folder.empty()) return true;
    if (!is_folder(folder)) return true;
    std::uint16_t root = 1;
    if (!find_object(root)) {
        const std::optional<std::uint16_t> made = create_object_at(folder_id(folder).value_or(folder), 0, 0, folder, 0);
        if (!made) return true;
        mark_object(*made);
        record_undo_entry("Create Object");
        clear_marks();
        root = *made;
    }
    // The background changes only with the tree: a No leaves the fresh document unchanged.
    if (ask_and_build(folder, root)) set_para(para::background_colour, background_at_import);
    refresh_after_import();
    return true;
}


}  // namespace mdr
