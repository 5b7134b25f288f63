// The popup items that stand for main-menu commands: the slideshow, marked Objects, marked
// Shapes, background and level tabs' popups, and the Cut, Copy and Delete of an entity's.
#include "editing/popups/popup_to_main.h"

#include "shell/commands/menu_tags.h"

namespace mdr {

namespace {
namespace tag = menu_tag;
}  // namespace

// The first row of an item counts.
const popup_to_main_row popup_to_main_[59] = {
    // popup item                          main-menu command
    // slideshow
    {tag::slideshow_next,                    tag::next_slide},
    {tag::slideshow_back,                    tag::back},
    {tag::slideshow_forward,                 tag::forward},
    {tag::slideshow_blank_screen,            tag::blank_screen},
    {tag::slideshow_level_down,              tag::level_down},
    {tag::slideshow_level_up,                tag::level_up},
    {tag::slideshow_goto_level,              tag::goto_level},
    {tag::exit_slideshow,                    tag::close_all},
    // marked Objects
    {tag::objects_connect_a_b,               tag::connect_a_b},
    {tag::objects_connect_multi,             tag::connect_multi},
    {tag::objects_connect_reverse,           tag::connect_reverse},
    {tag::objects_connect_chain,             tag::connect_chain},
    {tag::objects_connect_loop,              tag::connect_loop},
    {tag::objects_connect_compound,          tag::connect_compound},
    {tag::objects_connect_join,              tag::connect_join},
    {tag::objects_connect_split,             tag::connect_split},
    {tag::objects_align_left,                tag::align_left},
    {tag::objects_align_centre,              tag::align_centre},
    {tag::objects_align_right,               tag::align_right},
    {tag::objects_align_top,                 tag::align_top},
    {tag::objects_align_middle,              tag::align_middle},
    {tag::objects_align_bottom,              tag::align_bottom},
    {tag::objects_distribute_horizontally,   tag::distribute_horizontally},
    {tag::objects_distribute_vertically,     tag::distribute_vertically},
    {tag::objects_distribute_randomly,       tag::distribute_randomly},
    {tag::objects_sequence_marked,           tag::sequence_marked},
    // marked Shapes
    {tag::shapes_align_left,                 tag::align_left},
    {tag::shapes_align_centre,               tag::align_centre},
    {tag::shapes_align_right,                tag::align_right},
    {tag::shapes_align_top,                  tag::align_top},
    {tag::shapes_align_middle,               tag::align_middle},
    {tag::shapes_align_bottom,               tag::align_bottom},
    {tag::shapes_group,                      tag::group_shapes},
    {tag::shapes_ungroup,                    tag::ungroup_shapes},
    // background
    {tag::background_dialog_item,            tag::background},
    {tag::paste_entities,                    tag::paste},
    {tag::background_fit_window,             tag::fit_window},
    {tag::background_fit_region,             tag::fit_region},
    {tag::background_fit_width,              tag::fit_width},
    {tag::background_fit_height,             tag::fit_height},
    {tag::background_full_screen,            tag::full_screen},
    {tag::background_zoom_previous,          tag::zoom_previous},
    {tag::background_zoom_in,                tag::zoom_in},
    {tag::background_zoom_out,               tag::zoom_out},
    {tag::background_level_up,               tag::level_up},
    {tag::background_level_down,             tag::level_down},
    {tag::background_level_dialog,           tag::level_dialog},
    {tag::background_goto_level,             tag::goto_level},
    {tag::background_source_editor,          tag::source_editor},
    {tag::background_file_information,       tag::file_information},
    // the level tabs' popup
    {level_popup_level_dialog,               tag::level_dialog},
    {level_popup_goto_level,                 tag::goto_level},
    // an Object's, a Shape's and a Link's popup, on the entity it was opened on
    {tag::object_cut,                        tag::cut,                  true},
    {tag::object_copy,                       tag::copy,                 true},
    {tag::object_delete,                     tag::delete_marked,        true},
    {tag::shape_cut,                         tag::cut,                  true},
    {tag::shape_copy,                        tag::copy,                 true},
    {tag::shape_delete,                      tag::delete_marked,        true},
    {tag::link_delete,                       tag::delete_marked,        true},
};

// Walks the rows from the top and stops at the first match. The search goes one way only: several
// popup items share a main tag, as objects_align_left and shapes_align_left both give align_left,
// so a tag cannot be turned back into its item. The pointer leads into the constant table itself,
// which lasts as long as the program, so it may be kept and must not be freed. A caller that needs
// marks_entity has to come here, since popup_item_main_tag hands on the tag alone.
const popup_to_main_row* popup_to_main_row_of(int popup_item) {
    // The loop covers all 59 elements, filled or not. The size stands in the header and again at
    // the definition, and both must change with the number of rows: more rows than the size will
    // not compile, but fewer leave zeroed rows at the end, and those would match a popup_item of
    // 0.
    for (const popup_to_main_row& r : popup_to_main_)
        if (r.popup_item == popup_item) return &r;
    // Null is an ordinary answer, meaning that the item stands for no main-menu command here, so
    // test the pointer before reading through it.
    return nullptr;
}

// Drops marks_entity: object_cut, shape_cut and the main menu's own Cut all come out as tag::cut,
// and the result does not tell that the first two must mark their entity before the command runs.
// The optional keeps "no row" apart from every int, so no tag value has to be reserved for it.
std::optional<int> popup_item_main_tag(int popup_item) {
    // The tag is copied out of the row, so the result does not depend on the table.
    if (const popup_to_main_row* r = popup_to_main_row_of(popup_item)) return r->main_tag;
    return std::nullopt;
}

}  // namespace mdr
