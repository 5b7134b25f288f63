// The diagram's context menus as built-in rows, one table per popup, in item-id order.
#include "editing/popups/entity_popup_resources.h"

#include <span>

#include "shell/commands/menu_tags.h"

namespace mdr {

namespace {

// Keeps the diagram's context menus as constant rows of depth, tag and caption, and turns one of
// them into menu items on request. Each popup has its own table, and entity_popups_ ties a menu id
// to that table; entity_popup_menu searches this list and hands the matching rows to
// menu_items_from_rows. Nothing here depends on the state of an entity: entity_popup_states lists
// checked and grayed items separately, naming them by caption, so a caption reworded in a table
// has to be reworded there too. All rows have depth 0, which makes every popup a flat list divided
// by sep rows.
constexpr int sep = gui::separator_tag;

// depth, tag, caption
constexpr gui::menu_row object_popup_[] = {
    {0, menu_tag::object_properties, "Object Properties...\tCtr+Click"},
    {0, sep, {}},
    {0, menu_tag::rename_id, "Rename ID"},
    {0, menu_tag::recolour_object, "Re-color Object"},
    {0, menu_tag::activate_object, "Activate Object"},
    {0, menu_tag::object_send_to_server, "Send to Server"},
    {0, sep, {}},
    {0, menu_tag::object_annotate, "Annotate (Off)"},
    {0, menu_tag::blink, "Blink (Off)"},
    {0, menu_tag::drop_text, "Drop Text (Off)"},
    {0, menu_tag::object_no_seq, "No Seq (Off)"},
    {0, menu_tag::object_underline, "Underline (Off)"},
    {0, sep, {}},
    {0, menu_tag::collapse, "Collapse"},
    {0, menu_tag::expand, "Expand"},
    {0, menu_tag::set_as_first, "Set as First"},
    {0, menu_tag::object_set_as_default, "Set as Default"},
    {0, sep, {}},
    {0, menu_tag::object_cut, "Cut"},
    {0, menu_tag::object_copy, "Copy"},
    {0, menu_tag::copy_picture, "Copy Picture"},
    {0, menu_tag::object_delete, "Delete"},
    {0, sep, {}},
    {0, menu_tag::locate_object, "Locate Object"},
    {0, menu_tag::object_down_level, "Down 1 Level"},
    {0, menu_tag::object_up_level, "Up 1 Level"},
    {0, menu_tag::object_in_front, "In Front (same Level)"},
    {0, menu_tag::object_behind, "Behind (same Level)"},
    {0, sep, {}},
    {0, menu_tag::create_subwindow, "Create Subwindow"},
};

// When the Shape's level is locked, entity_popup_states grays Re-color Shape, Cut, Delete and the
// two drawing-order rows by exactly these captions. Properties, Locate Shape and Copy stay
// available.
constexpr gui::menu_row shape_popup_[] = {
    {0, menu_tag::shape_properties, "Shape Properties...\tCtr+Click"},
    {0, sep, {}},
    {0, menu_tag::recolour_shape, "Re-color Shape"},
    {0, menu_tag::locate_shape, "Locate Shape"},
    {0, sep, {}},
    {0, menu_tag::shape_cut, "Cut"},
    {0, menu_tag::shape_copy, "Copy"},
    {0, menu_tag::shape_delete, "Delete"},
    {0, sep, {}},
    {0, menu_tag::shape_in_front, "In Front (same Level)"},
    {0, menu_tag::shape_behind, "Behind (same Level)"},
};

// A locked file, or a locked level at either end of the Link, grays the three label edits,
// Re-color, Reverse and Delete. Copy Label, Set as Default and the two rows after the last
// separator are not in that gray list.
constexpr gui::menu_row link_popup_[] = {
    {0, menu_tag::link_properties, "Link Properties...\tCtr+Click"},
    {0, sep, {}},
    {0, menu_tag::change_link_label, "Change Label"},
    {0, menu_tag::cut_label, "Cut Label"},
    {0, menu_tag::copy_label, "Copy Label"},
    {0, menu_tag::paste_label, "Paste Label"},
    {0, sep, {}},
    {0, menu_tag::recolour_link, "Re-color"},
    {0, menu_tag::link_set_as_default, "Set as Default"},
    {0, menu_tag::reverse_link, "Reverse"},
    {0, menu_tag::link_delete, "Delete"},
    {0, sep, {}},
    {0, menu_tag::follow_link, "Follow Link"},
    {0, menu_tag::activate_label, "Activate Label"},
};

// This popup is shown with the document point x, y in place of entity refs, and its lock test uses
// the level of the current view. Re-color Point and Delete are the rows that a lock grays.
constexpr gui::menu_row point_popup_[] = {
    {0, menu_tag::point_properties, "Point Properties..."},
    {0, menu_tag::recolour_point, "Re-color Point"},
    {0, menu_tag::delete_point, "Delete"},
};

// Here the file lock, not a level lock, grays Re-color and Paste Entities. The link table also has
// a row called Re-color; the two do not clash, because the gray list is built anew for one popup
// at a time.
constexpr gui::menu_row background_popup_[] = {
    {0, menu_tag::background_dialog_item, "Background..."},
    {0, menu_tag::recolour_background, "Re-color"},
    {0, sep, {}},
    {0, menu_tag::paste_entities, "Paste Entities"},
    {0, sep, {}},
    {0, menu_tag::background_fit_window, "Fit Window"},
    {0, menu_tag::background_fit_region, "Fit Region"},
    {0, menu_tag::background_fit_width, "Fit Width"},
    {0, menu_tag::background_fit_height, "Fit Height"},
    {0, menu_tag::background_full_screen, "Full Screen"},
    {0, menu_tag::background_zoom_previous, "Zoom to Previous"},
    {0, menu_tag::center_at_cursor, "Center at Cursor"},
    {0, menu_tag::background_zoom_in, "Zoom In"},
    {0, menu_tag::background_zoom_out, "Zoom Out"},
    {0, sep, {}},
    {0, menu_tag::background_level_dialog, "Level..."},
    {0, menu_tag::background_level_up, "Up 1 Level"},
    {0, menu_tag::background_level_down, "Down 1 Level"},
    {0, menu_tag::background_goto_level, "Goto Level..."},
    {0, sep, {}},
    {0, menu_tag::background_source_editor, "Source Editor"},
    {0, menu_tag::background_file_information, "File Information..."},
};

// entity_popup_states has no case for this popup, so show_entity_popup_menu does not show it. The
// last three rows are the distribute commands; their captions leave the verb out, so the tags tell
// what they do.
constexpr gui::menu_row marked_objects_popup_[] = {
    {0, menu_tag::create_parent, "Create Parent"},
    {0, menu_tag::create_child, "Create Child"},
    {0, sep, {}},
    {0, menu_tag::objects_connect_a_b, "Connect A-B"},
    {0, menu_tag::objects_connect_multi, "Connect A-B A-C (Multi)"},
    {0, menu_tag::objects_connect_reverse, "Connect B-A C-A (Reverse)"},
    {0, menu_tag::objects_connect_chain, "Connect A-B-C (Chain)"},
    {0, menu_tag::objects_connect_loop, "Connect A-B B-A (Loop)"},
    {0, menu_tag::objects_connect_compound, "Connect A-x-B (Compound)"},
    {0, menu_tag::objects_connect_join, "Connect AB-x-C (Join)"},
    {0, menu_tag::objects_connect_split, "Connect A-x-BC (Split)"},
    {0, sep, {}},
    {0, menu_tag::objects_sequence_marked, "Sequence Marked Objects"},
    {0, sep, {}},
    {0, menu_tag::objects_align_left, "Align Left"},
    {0, menu_tag::objects_align_centre, "Align Center(Horz)"},
    {0, menu_tag::objects_align_right, "Align Right"},
    {0, menu_tag::objects_align_top, "Align Top"},
    {0, menu_tag::objects_align_middle, "Align Middle(Vert)"},
    {0, menu_tag::objects_align_bottom, "Align Bottom"},
    {0, sep, {}},
    {0, menu_tag::objects_distribute_horizontally, "Horizontally"},
    {0, menu_tag::objects_distribute_vertically, "Vertically"},
    {0, menu_tag::objects_distribute_randomly, "Randomly"},
};

// Same alignments as for marked Objects but with tags of their own, so a handler can tell from the
// item alone which kind of entity to move.
constexpr gui::menu_row marked_shapes_popup_[] = {
    {0, menu_tag::shapes_align_left, "Align Left"},
    {0, menu_tag::shapes_align_centre, "Align Center"},
    {0, menu_tag::shapes_align_right, "Align Right"},
    {0, menu_tag::shapes_align_top, "Align Top"},
    {0, menu_tag::shapes_align_middle, "Align Middle"},
    {0, menu_tag::shapes_align_bottom, "Align Bottom"},
    {0, sep, {}},
    {0, menu_tag::shapes_group, "Group"},
    {0, menu_tag::shapes_ungroup, "Ungroup"},
};

// Both rows need a polygon Shape and a 1-based point number as context. Remove Poly Point has an
// effect only while more than two points remain.
constexpr gui::menu_row vertex_popup_[] = {
    {0, menu_tag::add_poly_point, "Add Poly Point"},
    {0, menu_tag::remove_poly_point, "Remove Poly Point"},
};

// The level rows have their own slideshow tags, distinct in name from the background popup's level
// rows with similar captions.
constexpr gui::menu_row slideshow_popup_[] = {
    {0, menu_tag::slideshow_next, "Next"},
    {0, menu_tag::slideshow_back, "Back"},
    {0, menu_tag::slideshow_forward, "Forward"},
    {0, menu_tag::slideshow_blank_screen, "Blank Screen"},
    {0, sep, {}},
    {0, menu_tag::slideshow_level_up, "Level Up"},
    {0, menu_tag::slideshow_level_down, "Level Down"},
    {0, menu_tag::slideshow_goto_level, "Goto Level..."},
    {0, sep, {}},
    {0, menu_tag::exit_slideshow, "Exit Slideshow"},
};

// Links a popup's id to its rows.
struct popup_resource_row {
    int menu_id;
    // A view that owns nothing: the table it points to must outlive it, which the namespace-level
    // arrays above do.
    std::span<const gui::menu_row> rows;
};

// A new popup table is found only once it is listed here. The order of entries does not matter as
// long as the ids differ; with a repeated id the first entry would win.
const popup_resource_row entity_popups_[] = {
    {menu_tag::object_popup, object_popup_},
    {menu_tag::shape_popup, shape_popup_},
    {menu_tag::link_popup, link_popup_},
    {menu_tag::point_popup, point_popup_},
    {menu_tag::background_popup, background_popup_},
    {menu_tag::marked_objects_popup, marked_objects_popup_},
    {menu_tag::marked_shapes_popup, marked_shapes_popup_},
    {menu_tag::vertex_popup, vertex_popup_},
    {menu_tag::slideshow_popup, slideshow_popup_},
};

}  // namespace

// Searches the list from the front and builds a new menu_items from the matching rows on each
// call, so a caller can change its result without touching the tables.
std::optional<menu_items> entity_popup_menu(int menu_id) {
    for (const popup_resource_row& p : entity_popups_)
        if (p.menu_id == menu_id) return menu_items_from_rows(p.rows);
    // An unknown id is an ordinary result, not an error: it tells the caller that the popup is not
    // one of the diagram's.
    return std::nullopt;
}

}  // namespace mdr
