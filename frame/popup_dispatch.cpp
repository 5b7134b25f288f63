// The built-in menus gathered from their owners, and running a picked popup item: the
// main-menu command it stands for, an entity item, or an item of the status window's, the
// Overview's, the Sequencer's, the level tabs', the palette's, the Toolbox's or an action's popup.
#include "frame/popup_dispatch.h"

#include "chrome/level_tabs.h"
#include "chrome/overview_popup.h"
#include "chrome/palette_commands.h"
#include "chrome/status_popups.h"
#include "chrome/status_window.h"
#include "chrome/toolbox_release.h"
#include "editing/create/text_box.h"
#include "editing/marking/popup_targets.h"
#include "editing/popups/entity_popup_items.h"
#include "editing/popups/entity_popup_resources.h"
#include "editing/popups/object_popup_items.h"
#include "editing/popups/popup_to_main.h"
#include "frame/frame.h"
#include "levels/sequencer_editing.h"
#include "levels/sequencer_popup.h"
#include "platform/gui/windows.h"
#include "render/object_action_hooks.h"
#include "shell/commands/menu_tags.h"
#include "shell/help/help.h"
#include "shell/help/help_topics.h"
#include "shell/hooks.h"
#include "shell/state/state_tables.h"
#include "textwin/message_history.h"
#include "view/overview.h"

namespace mdr {

namespace {

// A list popup's items take ids from its first id on, within one block of a hundred.
constexpr int first_list_id = menu_tag::action_list;
constexpr int list_block = 100;

constexpr int title_bar_context = 2, menu_bar_context = 5;

// True when the item can come from the popup recorded as menu_id.
bool belongs_to(int item, int menu_id) {
    if (menu_id >= first_list_id) return item >= menu_id && item < menu_id + list_block;
    const std::optional<menu_items> items = built_in_menu(menu_id);
    return items && find_menu_item_caption(*items, item).has_value();
}

void send_to_status_window(int item) {
    const std::optional<window_id> w = only_window(status_inst_);
    if (!w) return;
    gui::event e;
    e.kind = gui::event_kind::menu;
    e.tag = item;
    gui::send_event(*w, e);
}

using popup_texts = std::vector<std::string>;

// What's This? from the frame's own title or menu bar opens their topic; any other goes to
// the status window's help. With an entity (int1) it is the entity popup's item.
bool run_whats_this(int item, int int1, int int2, const popup_texts&) {
    if (int1 != 0) return false;
    if (int2 == title_bar_context) show_help(help_topic::title_bar);
    else if (int2 == menu_bar_context) show_help(help_topic::menu_bar);
    else send_to_status_window(item);
    return true;
}

bool rename_level(int, int int1, int, const popup_texts&) {
    if (const std::optional<window_id> frame = only_window(main_inst_))
        open_textbox(*frame, textbox_mode::level_name, int1, 0);
    return true;
}

bool run_action_list_item(int item, int int1, int int2, const popup_texts& texts) {
    const auto k = static_cast<std::size_t>(item - menu_tag::action_list);
    if (k >= texts.size()) return false;
    hooks::object_actions.run_object_action(int2, static_cast<std::uint16_t>(int1), texts[k]);
    return true;
}

// The popups of the bars, the Overview, the Sequencer, the level tabs, the palette, the
// Toolbox and the actions: each range of item ids and the owner's routine that runs it.
struct popup_range {
    int first;
    int last;  // inclusive
    bool (*run)(int item, int int1, int int2, const popup_texts& texts);
};

// A list popup's items follow its first id, within its block.
constexpr popup_range list_items(int first, bool (*run)(int, int, int, const popup_texts&)) {
    return {first + 1, first + list_block - 1, run};
}

constexpr popup_range chrome_popups[] = {
    {menu_tag::message_history, menu_tag::message_history,
     [](int, int, int, const popup_texts&) { return show_message_history(); }},
    {menu_tag::pause_message, menu_tag::message_whats_this,
     [](int item, int, int, const popup_texts&) { return forward_status_popup_item(item); }},
    {menu_tag::whats_this, menu_tag::whats_this, run_whats_this},
    {menu_tag::change_to_floating, menu_tag::close_overview,
     [](int item, int, int, const popup_texts&) { return do_overview_popup_command(item); }},
    {menu_tag::seq_move_up, menu_tag::seq_close,
     [](int item, int int1, int int2, const popup_texts& texts) {
         return do_sequencer_popup_command(item, int1, int2, texts);
     }},
    {level_popup_rename_level, level_popup_rename_level, rename_level},
    list_items(menu_tag::level_tab_popup,
               [](int item, int int1, int, const popup_texts&) { return do_level_tab_popup_command(item, int1); }),
    list_items(menu_tag::palette_colour_popup,
               [](int item, int int1, int, const popup_texts&) {
                   run_color_popup_item(int1, item);
                   return true;
               }),
    list_items(menu_tag::more_shapes_list,
               [](int item, int, int, const popup_texts&) { return do_toolbox_popup_command(item); }),
    list_items(menu_tag::polygon_list,
               [](int item, int, int, const popup_texts&) { return do_toolbox_popup_command(item); }),
    list_items(menu_tag::action_list, run_action_list_item),
};

bool do_chrome_popup_item(int item, int int1, int int2, const popup_texts& texts) {
    for (const popup_range& r : chrome_popups)
        if (item >= r.first && item <= r.last) return r.run(item, int1, int2, texts);
    return false;
}

}  // namespace

std::optional<menu_items> built_in_menu(int menu_id) {
    if (auto main = hooks::main_menu_resource(menu_id)) return main;
    if (auto status = status_popup_menu(menu_id)) return status;
    if (menu_id == overview_popup_id) return menu_items_from_rows(overview_popup_rows());
    if (menu_id == sequencer_popup_id) return menu_items_from_rows(sequencer_popup_rows());
    return entity_popup_menu(menu_id);
}

bool do_popup_command(int item, int int1, int int2, const std::vector<std::string>& texts) {
    if (do_object_popup_item(item, static_cast<std::uint16_t>(int1))) return true;
    if (do_entity_popup_item(item, int1, int2)) return true;
    return do_chrome_popup_item(item, int1, int2, texts);
}

bool run_popup_item(int item) {
    if (popup_menu_inst_.empty()) return false;
    if (!belongs_to(item, popup_menu_inst_[popup_menu_inst_.first()].menu_id)) return false;
    if (const popup_to_main_row* row = popup_to_main_row_of(item)) {
        const popup_row context = popup_menu_inst_[popup_menu_inst_.first()];
        popup_menu_inst_.clear();
        // An entity gone since the popup showed leaves nothing to run the command on.
        if (!row->marks_entity || select_popup_entity(context.menu_id, context.int1, context.int2))
            run_frame_command(row->main_tag, 0);
        return true;
    }
    const popup_row context = popup_menu_inst_.take(popup_menu_inst_.first());
    return do_popup_command(item, context.int1, context.int2, context.texts);
}

void register_popup_commands() {
    hooks::shell.load_menu_resource = built_in_menu;
    hooks::shell.do_popup_command = do_popup_command;
}

}  // namespace mdr
