// The commands of the View, Object, Palette, Rovo, Option and Tools menus that have handlers
// of their own: their rows of the command table.
//
// [SECTION] View   [SECTION] Object   [SECTION] Rovo and Tools   [SECTION] Table
#include "frame/menu_commands.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "document/action_codes.h"
#include "document/derived.h"
#include "document/entities.h"
#include "document/entity_codes.h"
#include "document/object_shapes.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/rich_text.h"
#include "document/view_commands.h"
#include "editing/arrange/arrangement_commands.h"
#include "editing/attribute_changes.h"
#include "editing/create/create_object.h"
#include "editing/create/text_box.h"
#include "entities/cluster_layout.h"
#include "entities/object_services.h"
#include "entities/refresh_view.h"
#include "files/dictionaries.h"
#include "files/file_state.h"
#include "files/paths.h"
#include "files/workflow.h"
#include "frame/command_table.h"
#include "frame/frame.h"
#include "levels/level_services.h"
#include "levels/sequencer_panel.h"
#include "levels/sequencing.h"
#include "platform/error.h"
#include "platform/files/folders.h"
#include "platform/gui/cursors.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/message_box.h"
#include "platform/gui/mouse_state.h"
#include "platform/gui/windows.h"
#include "render/background_dialog.h"
#include "render/icon_browser.h"
#include "render/picture_browser.h"
#include "render/toolbox_tools.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/hooks.h"
#include "shell/seams.h"
#include "shell/settings/settings.h"
#include "shell/state/change_marks.h"
#include "shell/state/state_tables.h"
#include "shell/ui/error_reporter.h"
#include "shell/util/file_utils.h"
#include "textwin/hypertext_window.h"
#include "textwin/rich_window.h"
#include "textwin/text_window_animation.h"
#include "view/capture_picture.h"
#include "view/view_window.h"
#include "viewport/level_navigation.h"
#include "viewport/setting_positions.h"
#include "viewport/slideshow_state.h"
#include "viewport/view_layout.h"
#include "viewport/view_state.h"

namespace mdr {

namespace {

constexpr int toolbar_row_height = 28;
constexpr int pick_colour_kind = 5;
constexpr int same_object_kind = 1;

std::optional<window_id> frame_window() { return only_window(main_inst_); }

// ---------------------------------------------------------------- [SECTION] View

// After the text box rule: the first marked Object, else the origin of the current level.
void centre_view(int) {
    if (!marked_obj_.empty())
        if (const std::optional<object_position> at = get_object_position(marked_obj_[marked_obj_.first()].ref)) {
            go_to_level(at->x, at->y, at->level);
            return;
        }
    go_to_level(0, 0, get_view_state().level);
}

// A slideshow without transition effects; the effects switch is as it was afterwards.
void full_screen(int) {
    const int effects = get_slideshow_effects();
    set_slideshow_effects(0);
    run_frame_command(menu_tag::start_slideshow, 0);
    set_slideshow_effects(effects);
}

int level_step(int tag) { return tag == menu_tag::level_up ? -1 : 1; }

// During a slideshow an empty level is not shown: the command ends there.
bool skip_empty_level_in_slideshow(int tag, int) {
    const int target = get_view_state().level + level_step(tag);
    return is_slideshow_running() && target >= lowest_level && target <= highest_level &&
           is_level_empty(target);
}

// The view zooms out of sight going up a level and into it going down: the text windows'
// zooming rectangle over the whole view, from its centre.
void animate_level_change(int step) {
    const std::optional<window_id> view = only_window(view_inst_);
    if (!view) return;
    const gui::screen_rect c = gui::client_rect(*view);
    const int dx = hooks::shell.sequencer_panel_width();
    const int dy = toolbar_row_height * regi_get_int("Menu", menu_pref::toolbar);
    const gui::screen_rect shifted{c.left + dx, c.top + dy, c.right + dx, c.bottom + dy};
    animate_text_window({(c.left + c.right) / 2, (c.top + c.bottom) / 2}, shifted, step > 0);
}

void step_level(int tag) {
    const int step = level_step(tag);
    const int target = get_view_state().level + step;
    if (target < lowest_level || target > highest_level) return;
    const level_position start = get_level_start_position(target);
    animate_level_change(step);
    go_to_level(start.x, start.y, target);
    // The Background dialog shows the new level's pattern at once.
    if (const std::optional<window_id> dlg = open_modeless_dialog(background_dialog_id)) {
        gui::event update;
        update.kind = gui::event_kind::update;
        gui::send_event(*dlg, update);
    }
}

// An open text box is committed and the command ends there.
bool commit_text_box(int, int) { return commit_open_textbox(); }

// ---------------------------------------------------------------- [SECTION] Object

// The Object commands that change marked Objects refuse to run on none.
bool refuse_without_marked_object(int, int) {
    if (count_marked_objects() > 0) return false;
    seams::user_output.error_box("Mark one or more Objects to be changed", "Changing Object");
    return true;
}

// One pending pick of a kind: the view's next click completes it.
void arm_same_as(std::int32_t kind, std::int32_t value) {
    same_as_.clear();
    same_as_.push_back({kind, value});
}

void arm_insert(const std::string& file) {
    create_obj_later_.clear();
    create_obj_later_.push_back({file});
}

void same_object_as(int tag) {
    set_view_pick_cursor(gui::cursor_code::same_as);
    arm_same_as(same_object_kind, tag);
}

void default_action(int) {
    if (only_window(view_inst_)) change_marked_attribute(attr::action, object_defaults().action);
}

void no_action(int) {
    if (only_window(view_inst_)) change_marked_attribute(attr::action, action_code::no_action);
}

// The indented cluster changes the outline, so the sequence follows it.
void cluster_indent(int) {
    if (only_window(view_inst_)) set_marked_cluster_code(cluster_code::branch_indent);
    compute_sequence(document_sequence_method);
}

}  // namespace

std::int32_t style_bit_of(int tag) {
    struct style_item {
        int tag;
        std::int32_t bit;
    };
    static constexpr std::array<style_item, 7> items = {{
        {menu_tag::alternate_font, 0x2},
        {menu_tag::read_only, 0x8},
        {menu_tag::annotate, 0x100000},
        {menu_tag::set_blink, 0x8000},
        {menu_tag::set_drop_text, 0x400},
        {menu_tag::no_seq, 0x200},
        {menu_tag::underline, 0x4000},
    }};
    for (const style_item& i : items)
        if (i.tag == tag) return i.bit;
    return 0;
}

namespace {

// Control held at this moment clears the bit; the event's own modifiers are not asked,
// since a menu chosen with the mouse carries none.
void set_or_clear_style(int tag) {
    const std::int32_t bit = style_bit_of(tag);
    const bool control = (gui::held_modifier_keys() & 2) != 0;
    if (only_window(view_inst_)) change_marked_attribute(control ? attr::clear_style_bits : attr::set_style_bits, bit);
    resequence_if_no_seq(tag);
}

bool distribute(int tag, int) {
    if (count_marked_objects() < 2) {
        seams::user_output.error_box("First mark two or more Objects", "Distribute");
        return true;
    }
    if (only_window(view_inst_)) distribute_marked(tag);
    mark_view_changed();
    mark_document_changed();
    return true;
}

void toggle_and_redraw(int tag) {
    toggle_menu_check(tag);
    mark_view_changed();
}

void hide_shadows(int tag) {
    set_para(para::hide_shadows, toggle_menu_check(tag));
    mark_document_changed();
    mark_view_changed();
}

void pick_colour(int) {
    set_view_pick_cursor(gui::cursor_code::same_as);
    arm_same_as(pick_colour_kind, 1);
    focus_view_window();
}

void press_insert_tool(int tool) {
    set_current_tool(toolbox_group::object_shape, tool);
}

void insert_with_tool(int);

// The picture is chosen in the Picture Browser, starting where the last picture was; its
// name is kept relative when it lies beside the document.
bool insert_picture(int, int) {
    if (!textbox_inst_.empty()) return true;
    const std::string start = get_default_picture_file();
    const picture_choice choice =
        browse_picture_file(frame_window().value_or(no_window), ".*", get_start_folder(start).value_or(start));
    if (!choice.ok || choice.file.empty()) return true;
    set_view_pick_cursor(gui::cursor_code::insert);
    press_insert_tool(object_shape::picture_file);
    arm_insert(make_relative_to_document(choice.file));
    focus_view_window();
    // A picture dragged out of the browser goes on as Insert Object, which Repeat then gives.
    if (choice.dragged_out) {
        remember_command(menu_tag::insert_object);
        insert_with_tool(menu_tag::insert_object);
    }
    return true;
}

// The icon is chosen in the Icon Browser; the next click places it.
bool insert_icon(int, int) {
    if (!textbox_inst_.empty()) return true;
    const int answer = browse_icon(frame_window().value_or(no_window));
    // An icon dragged out of the browser goes on as Insert Object.
    if (answer == icon_browser_dragged_out) {
        insert_with_tool(menu_tag::insert_object);
        return true;
    }
    if (answer != gui::ok_id) return true;
    press_insert_tool(object_shape::icon_tool);
    set_view_pick_cursor(gui::cursor_code::insert);
    arm_insert("");
    focus_view_window();
    return true;
}

// While the text box is open, Insert Picture and Insert Icon wait for it to close.
bool wait_for_text_box(int, int) { return !textbox_inst_.empty(); }

void show_background_dialog(int) { open_background_dialog(frame_window().value_or(no_window)); }

void show_capture_picture(int) { open_capture_picture(frame_window().value_or(no_window)); }

void insert_with_tool(int) {
    set_view_pick_cursor(gui::cursor_code::insert);
    focus_view_window();
    arm_insert("");
}

// ---------------------------------------------------------------- [SECTION] Rovo and Tools

void toggle_only(int tag) { toggle_menu_check(tag); }

void sequencer(int tag) {
    if (toggle_menu_check(tag) == 1) {
        place_sequencer_panel();
    } else {
        auto open =
            modelessdlg_inst_.find_first_if([](const dialog_row& d) { return d.dialog_id == sequencer_panel_dialog; });
        if (open != decltype(modelessdlg_inst_)::npos) gui::destroy_window(modelessdlg_inst_[open].win);
    }
    layout_view_window();
}

void todo(int) {
    const std::string name = regi_get_str("TodoFile");
    if (!name.empty()) open_document_file(get_opened_location(name));
}

}  // namespace

std::optional<std::string> richtext_scratch_file() {
    const std::optional<std::string> file = prepared_user_data_file("untitled.rtf");
    if (!file) return std::nullopt;
    // Each Richtext Editor starts from the empty document, whatever the file held.
    try {
        write_text_file(*file, plain_text_to_rtf(""));
    } catch (const numbered_error& e) {
        report_error("Saving %s", *file, e.number());
        return std::nullopt;
    }
    return file;
}

namespace {

void richtext_editor(int) {
    if (const std::optional<std::string> file = richtext_scratch_file())
        open_rich_text_window(0, *file, rich_open::normal, 0);
}

// The scratch text lives in the per-user folder, the program folder being read-only.
void hypertext_editor(int) {
    const std::optional<std::string> file = prepared_user_data_file("untitled.txt");
    if (file && create_text_file(*file, "")) open_hypertext_window(0, *file, text_kind::text_file, false);
}

void dictionary_editor(int) {
    const std::optional<std::string> file = custom_dictionary_file();
    gui::process_paint_events();
    if (file) open_hypertext_window(0, *file, text_kind::dictionary, false);
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Table

namespace {

using enum focus_rule;
namespace tag = menu_tag;
constexpr command_handler guard = refuse_without_marked_object;

// Tag                        Rules                                           Focus    Locked
constexpr command_row menu_commands_[] = {
    // View and Zoom
    {tag::refresh,            {plainly<refresh_view>}},
    {tag::to_center,          {commit_text_box, always<centre_view>}},
    {tag::full_screen,        {always<full_screen>}},
    {tag::level_up,           {skip_empty_level_in_slideshow, always<step_level>}},
    {tag::level_down,         {skip_empty_level_in_slideshow, always<step_level>}},
    // Object: the guard stands before the rule of the commands that change marked Objects.
    {tag::same_id,            {guard, always<same_object_as>},                diagram, true},
    {tag::same_object_size,   {guard, always<same_object_as>},                diagram, true},
    {tag::same_object_level,  {always<same_object_as>},                       diagram, true},
    {tag::default_action,     {guard, always<default_action>}},
    {tag::no_action,          {guard, always<no_action>},                     diagram, true},
    {tag::cluster_indent,     {guard, always<cluster_indent>},                diagram, true},
    {tag::alternate_font,     {guard, always<set_or_clear_style>},            diagram, true},
    {tag::read_only,          {guard, always<set_or_clear_style>},            diagram, true},
    {tag::annotate,           {always<set_or_clear_style>}},
    {tag::set_blink,          {guard, always<set_or_clear_style>},            diagram, true},
    {tag::set_drop_text,      {guard, always<set_or_clear_style>},            diagram, true},
    {tag::no_seq,             {always<set_or_clear_style>}},
    {tag::underline,          {guard, always<set_or_clear_style>},            diagram, true},
    {tag::mark_effects,       {always<toggle_only>},                          diagram},
    {tag::mark_causes,        {always<toggle_only>},                          diagram},
    {tag::distribute_horizontally, {distribute}},
    {tag::distribute_vertically,   {distribute}},
    {tag::distribute_randomly,     {distribute},                              diagram, true},
    {tag::hide_objects,       {always<toggle_and_redraw>}},
    {tag::hide_noseq_objects, {always<toggle_and_redraw>}},
    {tag::hide_shadows,       {always<hide_shadows>}},
    // Palette and insertion
    {tag::pick_colour,        {always<pick_colour>}},
    {tag::insert_picture,     {wait_for_text_box, insert_picture},            diagram, true},
    {tag::insert_icon,        {wait_for_text_box, insert_icon},               diagram, true},
    {tag::insert_object,      {always<insert_with_tool>},                     any,     true},
    {tag::background,         {always<show_background_dialog>}},
    {tag::capture_picture,    {always<show_capture_picture>}},
    // Rovo, Option and Tools
    {tag::sequencer,          {always<sequencer>}},
    {tag::todo,               {always<todo>}},
    {tag::richtext_editor,    {always<richtext_editor>}},
    {tag::hypertext_editor,   {always<hypertext_editor>}},
    {tag::source_editor,      {plainly<open_source_editor>}},
    {tag::dictionary_editor,  {always<dictionary_editor>}},
    {tag::editor_wordwrap,    {always<toggle_only>}},
};
static_assert(tag::underline - tag::alternate_font == 6 && tag::distribute_randomly - tag::distribute_horizontally == 2,
              "a Set/Clear or Distribute item without a row");

}  // namespace

std::span<const command_row> menu_command_rows() { return menu_commands_; }

}  // namespace mdr
