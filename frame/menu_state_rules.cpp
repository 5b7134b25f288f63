// The main menu's states, recomputed from the program's state each time the menu opens and
// after every edit. Gray states are worked out first and reach the menu in one step, so an
// item whose state stays as it was is not touched.
#include "frame/menu_state_rules.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "document/para_codes.h"
#include "document/params.h"
#include "editing/undo/undo_commands.h"
#include "files/history.h"
#include "files/workflow.h"
#include "frame/command_table.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/menus.h"
#include "render/printing.h"
#include "shell/commands/main_menu.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/hooks.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"
#include "viewport/palette.h"

namespace mdr {

namespace {

// ---------------------------------------------------------------- [SECTION] Tables

// The command table's state rules as lists of tags, in table order: worked out once.
struct state_lists {
    std::vector<int> text_focus, diagram_focus, locked;
};

const state_lists& state_rules() {
    static const state_lists lists = [] {
        state_lists l;
        for (const command_row* r : command_table()) {
            if (r->focus == focus_rule::text) l.text_focus.push_back(r->tag);
            if (r->focus == focus_rule::diagram) l.diagram_focus.push_back(r->tag);
            if (r->locked) l.locked.push_back(r->tag);
        }
        return l;
    }();
    return lists;
}

struct check_caption_row {
    int tag;
    const char* caption;
    const char* tail;
};

// The items whose check mark is shown as " (On)" or " (Off)" in their text.
constexpr check_caption_row check_captions_[] = {
    {menu_tag::overview,           "Overview",           "\tCtr+W"},
    {menu_tag::mark_effects,       "Mark 'Effects'",     "\tSh+Right"},
    {menu_tag::mark_causes,        "Mark 'Causes'",      "\tSh+Left"},
    {menu_tag::show_coordinates,   "Show &X,Y Coord",    ""},
    {menu_tag::hide_objects,       "Hide Objects",       ""},
    {menu_tag::hide_noseq_objects, "Hide NoSeq Objects", ""},
    {menu_tag::hide_shadows,       "Hide Shadows",       ""},
    {menu_tag::hide_links,         "Hide L&inks",        ""},
    {menu_tag::hide_labels,        "Hide L&abels",       ""},
    {menu_tag::hide_shapes,        "Hide Shapes",        ""},
    {menu_tag::hide_points,        "Hide &Points",       ""},
    {menu_tag::sequencer,          "Sequencer",          "\tF10"},
    {menu_tag::lock,               "Lock",               "\tCtr+4"},
    {menu_tag::toolbox,            "Tool&box",           "\tSh+F6"},
    {menu_tag::invert_colours,     "Invert Colors",      ""},
    {menu_tag::editor_wordwrap,    "Editor &Wordwrap",   ""},
};
static_assert(std::size(check_captions_) == 16);

// Items that need something to be marked.
constexpr int marked_only_[] = {menu_tag::cut, menu_tag::copy, menu_tag::delete_marked, menu_tag::open_connected};
// Items the Print dialog's preview depends on.
constexpr int print_preview_zoom_[] = {menu_tag::zoom_percent, menu_tag::fit_window, menu_tag::zoom_full_size};
// Items of features the program does not have; this platform has no floppy drive A: either.
constexpr int never_available_[] = {menu_tag::open_hold, menu_tag::network_session, menu_tag::network_settings,
                                    menu_tag::send_to_floppy};

// Connect items that need another number of marked Objects than two, or than three and more.
constexpr int connect_needing_other_than_two_[] = {menu_tag::connect_multi, menu_tag::connect_reverse,
                                                   menu_tag::connect_chain, menu_tag::connect_join,
                                                   menu_tag::connect_split};
constexpr int connect_needing_other_than_many_[] = {menu_tag::connect_a_b, menu_tag::connect_loop,
                                                    menu_tag::connect_compound};

std::span<const int> connect_items_to_gray(std::size_t marked_objects) {
    if (marked_objects == 2) return connect_needing_other_than_two_;
    if (marked_objects >= 3) return connect_needing_other_than_many_;
    return {};
}

// ---------------------------------------------------------------- [SECTION] The gray plan

// The gray states the rules arrive at, in the order is_disabled_ would hold them had each
// rule grayed and enabled its items one by one. O(1) per step.
class gray_plan {
public:
    gray_plan() { slot_.fill(0); }

    void gray(int tag) {
        enable(tag);
        order_.push_back(tag);
        if (std::int16_t* s = slot_of(tag)) *s = static_cast<std::int16_t>(order_.size());
    }
    void enable(int tag) {
        std::int16_t* s = slot_of(tag);
        if (!s) {
            // Not a main-menu tag: no fast slot, so look it up among the few grayed.
            for (int& t : order_)
                if (t == tag) t = 0;
            return;
        }
        if (*s != 0) order_[static_cast<std::size_t>(*s - 1)] = 0;
        *s = 0;
    }
    std::vector<int> grayed() const {
        std::vector<int> out;
        out.reserve(order_.size());
        for (int t : order_)
            if (t != 0) out.push_back(t);
        return out;
    }

private:
    static constexpr int first_tag = 11000;
    std::array<std::int16_t, 512> slot_;  // position in order_ + 1; 0 while enabled
    std::vector<int> order_;              // 0 where an item was enabled again

    std::int16_t* slot_of(int tag) {
        const int i = tag - first_tag;
        return i >= 0 && i < static_cast<int>(slot_.size()) ? &slot_[static_cast<std::size_t>(i)] : nullptr;
    }
};

// ---------------------------------------------------------------- [SECTION] Rules

void set_item_text(int tag, const std::string& text) {
    if (std::optional<window_id> frame = only_window(main_inst_)) gui::set_menu_item_caption(*frame, tag, text);
}

void gray_unless(gray_plan& plan, int tag, bool enabled) {
    if (!enabled) plan.gray(tag);
}

bool clipboard_offers_something_to_paste() {
    const gui::clipboard_offer o = gui::offered_clipboard_kinds();
    return o.text || o.image || o.metafile || o.private_block;
}

bool palette_changed() {
    for (int i = 0; i < palette_size; ++i)
        if (get_palette_color(i) != get_default_palette_color(i)) return true;
    return false;
}

// Every rule in order; a later rule overrides an earlier one for the same item. Captions
// and check marks are set at once; gray states go into the plan.
void apply_rules(gray_plan& plan) {
    for (const check_caption_row& r : check_captions_) set_check_caption(r.tag, r.caption, r.tail);
    // The plan starts empty: everything grayed by the previous refresh is enabled again.
    for (int tag : state_rules().text_focus) plan.gray(tag);
    gray_unless(plan, menu_tag::save, needs_save() == 1);
    gray_unless(plan, menu_tag::back, can_go_back() == 1);
    gray_unless(plan, menu_tag::forward, can_go_forward() == 1);
    gray_unless(plan, menu_tag::more_files, !get_recent_file(menu_tag::last_recent_file).empty());
    if (get_marked_kind() == 0)
        for (int tag : marked_only_) plan.gray(tag);
    gray_unless(plan, menu_tag::paste, clipboard_offers_something_to_paste());

    // The captions of Undo and Redo keep the last step's name while their queue is empty.
    if (std::optional<std::string> undo = undo_menu_caption(false))
        set_item_text(menu_tag::undo, *undo);
    else
        plan.gray(menu_tag::undo);
    if (std::optional<std::string> redo = undo_menu_caption(true))
        set_item_text(menu_tag::redo, *redo);
    else
        plan.gray(menu_tag::redo);

    if (!prev_menu_cmd_.empty()) {
        const menu_cmd_row& cmd = prev_menu_cmd_[prev_menu_cmd_.first()];
        set_item_text(menu_tag::repeat, "Repeat (" + get_menu_item_caption(cmd.menu_id, cmd.tag) + ")\tF2");
    } else {
        plan.gray(menu_tag::repeat);
    }

    if (print_dialog_open())
        for (int tag : print_preview_zoom_) plan.gray(tag);
    gray_unless(plan, menu_tag::reset_colours, palette_changed());
    if (get_para(para::compute_mode) == 0) plan.gray(menu_tag::recompute);
    if (hooks::shell.is_file_locked())
        for (int tag : state_rules().locked) plan.gray(tag);
    for (int tag : connect_items_to_gray(marked_obj_.size())) plan.gray(tag);
    for (int tag : never_available_) plan.gray(tag);
}

// While a text window has the keyboard focus the diagram's commands give way to the text's.
void apply_focus_rules(gray_plan& plan) {
    for (int tag : state_rules().diagram_focus) plan.gray(tag);
    for (int tag : state_rules().text_focus) plan.enable(tag);
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Routines

void refresh_main_menu_states() {
    gray_plan plan;
    apply_rules(plan);
    set_grayed_items(plan.grayed());
    hooks::shell.resume_tooltips();
}

void update_menu_states() {
    gray_plan plan;
    apply_rules(plan);
    if (!focused_wind_.empty()) apply_focus_rules(plan);
    set_grayed_items(plan.grayed());
    hooks::shell.resume_tooltips();
}

void set_connect_items_by_count(const std::vector<std::uint16_t>& marked_refs) {
    for (int tag : connect_items_to_gray(marked_refs.size())) disable_menu_item(tag);
}

void register_menu_state_rules() { hooks::shell.update_menu_states = update_menu_states; }

}  // namespace mdr
