// The main menu's check marks, gray states and captions with their mirror tables, and the
// record of the command to repeat.
#include "shell/commands/menu_state.h"

#include <optional>
#include <unordered_set>

#include "platform/gui/menus.h"
#include "shell/commands/command_bus.h"
#include "shell/commands/main_menu.h"
#include "shell/commands/menu_support.h"
#include "shell/commands/menu_tags.h"
#include "shell/hooks.h"
#include "shell/util/lists.h"

namespace mdr {

namespace {

// Both key functions go through uint32, so a negative id widens without sign extension: -1 gives
// 4294967295 in the row's key and in the lookup key alike. If only one of them cast this way, such
// ids would never be found.
std::uint64_t menu_id_key(const menu_id_row& r) { return static_cast<std::uint32_t>(r.menu_id); }
std::uint64_t key_of(int menu_id) { return static_cast<std::uint32_t>(menu_id); }

std::optional<window_id> frame() { return only_window(main_inst_); }

// Touches the menu alone and does nothing without a frame, so callers must update the mirror table
// themselves.
void show_check(int menu_id, bool checked) {
    if (auto f = frame()) gui::set_menu_item_checked(*f, menu_id, checked);
}
void show_enabled(int menu_id, bool enabled) {
    if (auto f = frame()) gui::set_menu_item_enabled(*f, menu_id, enabled);
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Tables

ordered_table<menu_id_row, 1> is_checked_({menu_id_key});
ordered_table<menu_id_row, 1> is_disabled_({menu_id_key});
flag_table suspend_repeat_;
namespace {
// Variables of one source file are initialized in the order they are defined, so this must stay
// below is_checked_. The comma expression exists only to run the push during startup.
const bool wordwrap_checked_at_start = (is_checked_.push_back({menu_tag::editor_wordwrap}), true);
}  // namespace

// Changes the tables only; a menu already on the frame keeps the marks and grays it shows.
void reset_menu_state() {
    is_checked_.clear();
    is_disabled_.clear();
    suspend_repeat_.clear();
    is_checked_.push_back({menu_tag::editor_wordwrap});
}

// The menu has to be in place before the loops, which set states on its items. The frame comes as
// a parameter, so main_inst_ is not consulted here.
void install_main_menu(window_id frame) {
    gui::set_window_menu(frame, main_menu_rows());
    gui::set_accelerators(frame, accelerator_rows());
    for (const menu_id_row& r : is_checked_) gui::set_menu_item_checked(frame, r.menu_id, true);
    for (const menu_id_row& r : is_disabled_) gui::set_menu_item_enabled(frame, r.menu_id, false);
}

// ---------------------------------------------------------------- [SECTION] Check marks

void set_menu_check(int menu_id, int on_off) {
    bool on = on_off == 1;
    show_check(menu_id, on);
    // Erasing first keeps one row per id when an item is checked twice.
    is_checked_.erase_key(0, key_of(menu_id));
    if (on) is_checked_.push_back({menu_id});
}

bool is_menu_checked(int menu_id) { return is_checked_.find(0, key_of(menu_id)) != nullptr; }

int toggle_menu_check(int menu_id) {
    int now = is_menu_checked(menu_id) ? 0 : 1;
    set_menu_check(menu_id, now);
    return now;
}

// With caption "Wrap" and tail "\tF2", a checked item reads "Wrap (On)\tF2". The state is read
// once at the start, and the same state is written back after the caption changes.
void set_check_caption(int menu_id, std::string_view caption, std::string_view tail) {
    bool on = is_menu_checked(menu_id);
    std::string text = std::string(caption) + (on ? " (On)" : " (Off)") + std::string(tail);
    if (auto f = frame()) gui::set_menu_item_caption(*f, menu_id, text);
    set_menu_check(menu_id, on ? 1 : 0);
}

// ---------------------------------------------------------------- [SECTION] Gray states

bool set_menu_enabled(int menu_id, int on_off) {
    // take removes the row it returns, so the loop both enables each recorded item and drains the
    // table. Items without a row are not touched.
    if (on_off == 1 && menu_id == 0) {
        while (!is_disabled_.empty()) show_enabled(is_disabled_.take(is_disabled_.first()).menu_id, true);
        return true;
    }
    if (on_off == 1) {
        is_disabled_.erase_key(0, key_of(menu_id));
        show_enabled(menu_id, true);
        return true;
    }
    if (on_off == 0) {
        is_disabled_.erase_key(0, key_of(menu_id));
        is_disabled_.push_back({menu_id});
        show_enabled(menu_id, false);
        return true;
    }
    return false;
}

void disable_menu_item(int menu_id) { set_menu_enabled(menu_id, 0); }

void set_grayed_items(std::span<const int> ids) {
    // O(old grays + ids): both sets are a few dozen items at most.
    std::unordered_set<int> wanted(ids.begin(), ids.end());
    // Both loops compare against the old table, so it may be replaced only after them. With 11070
    // and 11080 grayed and ids 11080, 11090, the first loop enables 11070, the second grays 11090,
    // and 11080 is left alone.
    for (const menu_id_row& r : is_disabled_)
        if (!wanted.contains(r.menu_id)) show_enabled(r.menu_id, true);
    for (int id : ids)
        if (is_menu_enabled(id)) show_enabled(id, false);
    // The rows are pushed without erasing duplicates, which is why ids must not repeat an id.
    is_disabled_.clear();
    for (int id : ids) is_disabled_.push_back({id});
}

bool is_menu_enabled(int menu_id) { return is_disabled_.find(0, key_of(menu_id)) == nullptr; }

void refresh_menu_states() { hooks::shell.update_menu_states(); }

// ---------------------------------------------------------------- [SECTION] Repeat

std::string get_menu_item_caption(int menu_resource_id, int item_id) {
    // An id below 20000 that the resource lacks still falls through to the remembered popup.
    if (item_id < 20000) {
        std::optional<menu_items> items = hooks::shell.load_menu_resource(menu_resource_id);
        std::optional<std::string> caption = items ? find_menu_item_caption(*items, item_id) : std::nullopt;
        if (caption) return split_caption_at_tab(*caption).front;
    }
    // List popups number their items from their first id, the record's menu id.
    if (!prev_menu_cmd_.empty()) {
        // The record answers only for the very item it was made for. With menu id 20100 and item
        // 20102 the position is 20102 - 20100 + 1 = 3, so the first id stands for position 1.
        const menu_cmd_row& cmd = prev_menu_cmd_[prev_menu_cmd_.first()];
        if (cmd.tag == item_id) {
            if (auto text = nth(item_id - cmd.menu_id + 1, cmd.texts)) return *text;
        }
    }
    return "";
}

// Suspensions are not counted: the table holds one row however often this is called, and a single
// resume_repeat ends them all. Nested holders therefore go through repeat_suspension.
void suspend_repeat() {
    suspend_repeat_.clear();
    suspend_repeat_.push_back({});
}

void resume_repeat() { suspend_repeat_.clear(); }

void remember_command(int tag) {
    // Without a context nothing is recorded, and the earlier record stays.
    if (std::optional<popup_row> context = get_item_menu_context(tag)) remember_command(tag, *context);
}

void remember_command(int tag, const popup_row& context) {
    // Returning before the clear keeps the earlier command available for Repeat while suspended.
    if (!suspend_repeat_.empty()) return;
    prev_menu_cmd_.clear();
    prev_menu_cmd_.push_back({context.menu_id, tag, context.int1, context.int2, context.texts});
}

void repeat_previous_command() {
    if (prev_menu_cmd_.empty()) return;
    // A copy, so the values stay usable if the command changes the table while it runs.
    const menu_cmd_row cmd = prev_menu_cmd_[prev_menu_cmd_.first()];
    // Repeat given while a dialog holds the record still keeps it held afterwards.
    const repeat_suspension held;
    // The recorded menu id picks the route: a main-menu command needs its tag alone, a popup
    // command also gets its stored numbers and texts back.
    if (cmd.menu_id == main_menu_id)
        give_command(cmd.tag);
    else
        hooks::shell.do_popup_command(cmd.tag, cmd.int1, cmd.int2, cmd.texts);
}

}  // namespace mdr

