// The diagram's context menus as built-in rows, one table per popup, in item-id order.
#include "editing/entity_popup_resources.h"

#include <span>

#include "shell/menu_tags.h"

namespace mdr {

namespace {

// Separators all share this one tag and an empty caption, so a tag identifies a command but not a
// particular separator. Command tags differ across all the tables below, and depth is 0 in each
// row, which keeps every menu flat.
constexpr int sep = gui::separator_tag;

// depth, tag, caption
constexpr gui::menu_row object_popup_[] = {
    {0, 10993, "Object Properties...\tCtr+Click"},
    {0, sep, {}},
    {0, 10994, "Rename ID"},
    {0, 10995, "Re-color Object"},
    {0, 10996, "Activate Object"},
    {0, 10997, "Send to Server"},
    {0, sep, {}},
    {0, 10998, "Annotate (Off)"},
    {0, 10999, "Blink (Off)"},
    {0, 11000, "Drop Text (Off)"},
    {0, 11001, "No Seq (Off)"},
    {0, 11002, "Underline (Off)"},
    {0, sep, {}},
    {0, 11003, "Collapse"},
    {0, 11004, "Expand"},
    {0, 11005, "Set as First"},
    {0, 11006, "Set as Default"},
    {0, sep, {}},
    {0, 11007, "Cut"},
    {0, 11008, "Copy"},
    {0, 11009, "Copy Picture"},
    {0, 11010, "Delete"},
    {0, sep, {}},
    {0, 11011, "Locate Object"},
    {0, 11012, "Down 1 Level"},
    {0, 11013, "Up 1 Level"},
    {0, 11014, "In Front (same Level)"},
    {0, 11015, "Behind (same Level)"},
    {0, sep, {}},
    {0, 11016, "Create Subwindow"},
};

// Commands that Objects have too carry their own ids here: Cut is 11021 for a Shape but 11007 for
// an Object, so the tag alone tells which menu was used.
constexpr gui::menu_row shape_popup_[] = {
    {0, 11018, "Shape Properties...\tCtr+Click"},
    {0, sep, {}},
    {0, 11019, "Re-color Shape"},
    {0, 11020, "Locate Shape"},
    {0, sep, {}},
    {0, 11021, "Cut"},
    {0, 11022, "Copy"},
    {0, 11023, "Delete"},
    {0, sep, {}},
    {0, 11024, "In Front (same Level)"},
    {0, 11025, "Behind (same Level)"},
};

// Cut, Copy and Paste (11029 to 11031) name the label, not the Link; the Link itself can be
// deleted from here but not cut or copied.
constexpr gui::menu_row link_popup_[] = {
    {0, 11027, "Link Properties...\tCtr+Click"},
    {0, sep, {}},
    {0, 11028, "Change Label"},
    {0, 11029, "Cut Label"},
    {0, 11030, "Copy Label"},
    {0, 11031, "Paste Label"},
    {0, sep, {}},
    {0, 11032, "Re-color"},
    {0, 11033, "Set as Default"},
    {0, 11034, "Reverse"},
    {0, 11035, "Delete"},
    {0, sep, {}},
    {0, 11036, "Follow Link"},
    {0, 11037, "Activate Label"},
};

// These ids lie below the Object menu's 10993: ids ascend within a table, not from one table to
// the next.
constexpr gui::menu_row point_popup_[] = {
    {0, 10989, "Point Properties..."},
    {0, 10990, "Re-color Point"},
    {0, 10991, "Delete"},
};

// Up comes before Down here (11052, 11053), the reverse of the Object menu (11012 Down, 11013 Up),
// so ids cannot be carried over by position.
constexpr gui::menu_row background_popup_[] = {
    {0, 11039, "Background..."},
    {0, 11040, "Re-color"},
    {0, sep, {}},
    {0, 11041, "Paste Entities"},
    {0, sep, {}},
    {0, 11042, "Fit Window"},
    {0, 11043, "Fit Region"},
    {0, 11044, "Fit Width"},
    {0, 11045, "Fit Height"},
    {0, 11046, "Full Screen"},
    {0, 11047, "Zoom to Previous"},
    {0, 11048, "Center at Cursor"},
    {0, 11049, "Zoom In"},
    {0, 11050, "Zoom Out"},
    {0, sep, {}},
    {0, 11051, "Level..."},
    {0, 11052, "Up 1 Level"},
    {0, 11053, "Down 1 Level"},
    {0, 11054, "Goto Level..."},
    {0, sep, {}},
    {0, 11055, "Source Editor"},
    {0, 11056, "File Information..."},
};

// The eight Connect items, 10900 to 10907, stand in the same order as the Connect rows of the Link
// menu commands.
constexpr gui::menu_row marked_objects_popup_[] = {
    {0, 10898, "Create Parent"},
    {0, 10899, "Create Child"},
    {0, sep, {}},
    {0, 10900, "Connect A-B"},
    {0, 10901, "Connect A-B A-C (Multi)"},
    {0, 10902, "Connect B-A C-A (Reverse)"},
    {0, 10903, "Connect A-B-C (Chain)"},
    {0, 10904, "Connect A-B B-A (Loop)"},
    {0, 10905, "Connect A-x-B (Compound)"},
    {0, 10906, "Connect AB-x-C (Join)"},
    {0, 10907, "Connect A-x-BC (Split)"},
    {0, sep, {}},
    {0, 10908, "Sequence Marked Objects"},
    {0, sep, {}},
    {0, 10910, "Align Left"},
    {0, 10911, "Align Center(Horz)"},
    {0, 10912, "Align Right"},
    {0, 10913, "Align Top"},
    {0, 10914, "Align Middle(Vert)"},
    {0, 10915, "Align Bottom"},
    {0, sep, {}},
    {0, 10917, "Horizontally"},
    {0, 10918, "Vertically"},
    {0, 10919, "Randomly"},
};

// Align Left is 10889 here and 10910 for marked Objects; a change to one alignment list leaves the
// other as it was.
constexpr gui::menu_row marked_shapes_popup_[] = {
    {0, 10889, "Align Left"},
    {0, 10890, "Align Center"},
    {0, 10891, "Align Right"},
    {0, 10892, "Align Top"},
    {0, 10893, "Align Middle"},
    {0, 10894, "Align Bottom"},
    {0, sep, {}},
    {0, 10895, "Group"},
    {0, 10896, "Ungroup"},
};

constexpr gui::menu_row vertex_popup_[] = {
    {0, 10886, "Add Poly Point"},
    {0, 10887, "Remove Poly Point"},
};

// Goto Level has a third place here: 11064, beside 11054 in the background menu.
constexpr gui::menu_row slideshow_popup_[] = {
    {0, 11058, "Next"},
    {0, 11059, "Back"},
    {0, 11060, "Forward"},
    {0, 11061, "Blank Screen"},
    {0, sep, {}},
    {0, 11062, "Level Up"},
    {0, 11063, "Level Down"},
    {0, 11064, "Goto Level..."},
    {0, sep, {}},
    {0, 11065, "Exit Slideshow"},
};

// The span only views a table, so that table must outlive the row; the static arrays above do. It
// also lets menus of 30 rows and of 2 share one list.
struct popup_resource_row {
    int menu_id;
    std::span<const gui::menu_row> rows;
};

// A table above is reachable only through its row here. If two rows had the same menu_id, the
// first would win.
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

// Searches the list in order and converts the rows on each call. For the vertex popup it passes
// seven entries, then converts the eighth's two rows.
std::optional<menu_items> entity_popup_menu(int menu_id) {
    for (const popup_resource_row& p : entity_popups_)
        if (p.menu_id == menu_id) return menu_items_from_rows(p.rows);
    // None means the id has no row in the list, which a caller can tell apart from a menu without
    // items.
    return std::nullopt;
}

}  // namespace mdr
