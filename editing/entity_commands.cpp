// The rows of the Link and Shape menu commands that editing owns: linking the marked
// Objects, changing the marked Links and grouping the marked Shapes.
#include "editing/entity_commands.h"

#include "document/entities.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "editing/arrange/arrangement_commands.h"
#include "editing/arrange/fitting_commands.h"
#include "editing/arrange/group_shapes.h"
#include "editing/marking/select_all.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/seams.h"
#include "shell/state/change_marks.h"
#include "shell/state/state_tables.h"

namespace mdr {

namespace {

bool connect(int tag, int) {
    connect_command(tag - menu_tag::connect_a_b);
    return true;
}

bool link_default(int tag, int) {
    if (marked_link_.empty()) {
        seams::user_output.error_box("Mark one or more Links to change", "Changing Link");
        return true;
    }
    link_default_command(tag);
    return true;
}

bool hide_links(int, int) {
    // The document keeps the switch, or the next Undo (which sets the check from the
    // document) would show the Links again.
    const int hidden = toggle_menu_check(menu_tag::hide_links);
    set_para(para::hide_links, hidden);
    if (hidden == 1) {
        // Hidden Links must not stay marked, where Delete or a drag would still reach them;
        // marked first, their places are repainted as the marks go.
        select_all_by_kind(menu_tag::select_links, 0);
        clear_marks();
    } else {
        mark_view_changed();
    }
    return true;
}

bool group(int tag, int) {
    group_command(tag == menu_tag::group_shapes ? group_mode::group : group_mode::ungroup);
    return true;
}

using enum focus_rule;
namespace tag = menu_tag;

// Tag                                Rules           Focus    Locked
constexpr command_row editing_commands_[] = {
    {tag::connect_a_b,                {connect},      diagram, true},
    {tag::connect_multi,              {connect},      diagram, true},
    {tag::connect_reverse,            {connect},      diagram, true},
    {tag::connect_chain,              {connect},      diagram, true},
    {tag::connect_loop,               {connect},      diagram, true},
    {tag::connect_compound,           {connect},      diagram, true},
    {tag::connect_join,               {connect},      diagram, true},
    {tag::connect_split,              {connect},      diagram, true},
    {tag::link_style,                 {link_default}, diagram, true},
    {tag::link_curvature,             {link_default}, diagram, true},
    {tag::link_position,              {link_default}, diagram, true},
    {tag::link_tilt_label,            {link_default}, diagram, true},
    {tag::link_multiline_label,       {link_default}, diagram, true},
    {tag::link_arrowheads,            {link_default}, diagram, true},
    {tag::hide_links,                 {hide_links}},
    {tag::group_shapes,               {group},        diagram, true},
    {tag::ungroup_shapes,             {group},        diagram, true},
};
static_assert(tag::connect_split - tag::connect_a_b == 7 && tag::link_arrowheads - tag::link_style == 5,
              "a Connect or link default item without a row");

}  // namespace

std::span<const command_row> editing_command_rows() { return editing_commands_; }

}  // namespace mdr
