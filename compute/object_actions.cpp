// The Object action dispatcher: the slideshow's filter, then one ordered list of rules, each
// serving some codes. Rules whose actions are not built yet keep their place in the list
// with no routine, so their codes do nothing.
#include "compute/object_actions.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <optional>
#include <vector>

#include "compute/object_change_actions.h"
#include "compute/shell_actions.h"
#include "document/action_table.h"
#include "document/entities.h"
#include "document/records.h"
#include "entities/object_services.h"
#include "files/file_state.h"
#include "files/linked_files.h"
#include "files/web_hooks.h"
#include "files/workflow.h"
#include "render/object_action_hooks.h"
#include "shell/commands/command_bus.h"
#include "shell/commands/menu_tags.h"
#include "shell/state/state_tables.h"
#include "shell/ui/error_reporter.h"
#include "textwin/hypertext_window.h"
#include "textwin/rich_window.h"
#include "textwin/window_manager.h"
#include "textwin/window_menu.h"
#include "viewport/level_navigation.h"
#include "viewport/slideshow_state.h"
#include "viewport/view_state.h"

namespace mdr {

namespace {

namespace ac = action_code;

// A rule completes (true) or lets the later rules try (false).
using rule_routine = bool (*)(std::int32_t code, std::uint16_t ref, const std::string& extension);

// The codes a rule serves; twelve are the most any rule has.
struct code_set {
    std::int32_t codes[12];
    std::size_t count;
};
template <class... Codes>
constexpr code_set codes(Codes... c) {
    static_assert(sizeof...(c) <= 12);
    return {{c...}, sizeof...(c)};
}

struct action_rule {
    code_set serves;
    rule_routine run;  // nullptr: not built yet, the codes do nothing
};

// The codes that still run while a slideshow is shown: moving between documents and levels,
// and opening files.
constexpr std::int32_t slideshow_codes[] = {ac::open_mindara_file, ac::open_home_file, ac::back,
                                            ac::goto_level_id,     ac::level_down,     ac::level_up,
                                            ac::gosub_level_id,    ac::open_sub_mindara_file,
                                            ac::open_file,         ac::open_url};

bool blocked_by_slideshow(std::int32_t code) {
    if (!is_slideshow_running()) return false;
    for (std::int32_t allowed : slideshow_codes)
        if (allowed == code) return false;
    return true;
}

bool open_url_as_file(std::int32_t, std::uint16_t ref, const std::string& extension) {
    run_object_action(ac::open_file, ref, extension);
    return true;
}

// The window's title is the Object's ID; an Object that is gone closes nothing.
bool open_object_rich_text(std::int32_t, std::uint16_t ref, const std::string&) {
    const std::optional<std::string> id = get_object_id(ref);
    if (!id) return false;
    close_text_windows_if_single();
    action_window_opener(ref, *id, text_kind::rich, false);
    return true;
}

bool open_object_text(std::int32_t, std::uint16_t ref, const std::string&) {
    close_text_windows_if_single();
    action_window_opener(ref, "", text_kind::object, false);
    return true;
}

// Open TextFile and Open Program: the file named first in the extension, read against the
// document's folder; what follows the name is not used.
bool open_text_file(std::int32_t code, std::uint16_t, const std::string& extension) {
    const std::optional<action_extension> parsed = parse_action_extension(extension);
    if (!parsed) return false;
    const std::optional<std::string> path = resolve_linked_file(parsed->file_name);
    if (!path) return false;
    close_text_windows_if_single();
    action_window_opener(0, *path, code == ac::open_program ? text_kind::program : text_kind::text_file, false);
    return true;
}

// ---------------------------------------------------------------- [SECTION] Chains

// The Objects activated since the action the user gave, and how deep the actions nest now.
struct activated_row {
    std::uint16_t ref = 0;
};
ordered_table<activated_row, 1> activated_({[](const activated_row& r) { return std::uint64_t{r.ref}; }});
int action_depth_ = 0;

// Counts one action in progress; the outermost one's end forgets the chain.
struct action_scope {
    action_scope() { ++action_depth_; }
    ~action_scope() {
        if (--action_depth_ == 0) activated_.clear();
    }
    action_scope(const action_scope&) = delete;
    action_scope& operator=(const action_scope&) = delete;
};

// Activates ref as a click would, unless the chain reached it before or is as deep as it
// may go. False when it was not activated.
bool activate_in_chain(std::uint16_t ref) {
    if (action_depth_ >= max_action_depth || activated_.find(by_key, ref)) return false;
    activated_.push_back({ref});
    return object_action_descriptor(ref);
}

// ---------------------------------------------------------------- [SECTION] Menu commands

struct menu_action_row {
    std::int32_t code;
    int menu_tag;
};

// Action code, menu command it sends.
constexpr menu_action_row menu_actions_[] = {
    {ac::analyze, menu_tag::analyzer},       {ac::open_home_file, menu_tag::home_file},
    {ac::back, menu_tag::back},              {ac::close, menu_tag::close_all},
    {ac::compute, menu_tag::recompute},      {ac::end_program, menu_tag::exit_program},
    {ac::generate_ideas, menu_tag::generator}, {ac::level_down, menu_tag::level_down},
    {ac::level_up, menu_tag::level_up},      {ac::save_mindara_file, menu_tag::save},
    {ac::zoom_in, menu_tag::zoom_in},        {ac::zoom_out, menu_tag::zoom_out},
};
static_assert(std::size(menu_actions_) == 12);

bool send_action_menu_command(std::int32_t code, std::uint16_t, const std::string&) {
    for (const menu_action_row& r : menu_actions_)
        if (r.code == code) {
            give_command(r.menu_tag);
            return true;
        }
    return false;
}

// ---------------------------------------------------------------- [SECTION] Documents and levels

constexpr std::string_view web_prefix = "http://";

// A document from the web: the address, the level and the ID go with the request, so the
// view centres on the Object once the answer has opened.
bool open_web_document(std::int32_t, std::uint16_t, const std::string& extension) {
    if (!extension.starts_with(web_prefix)) return false;
    const std::string_view rest = std::string_view(extension).substr(web_prefix.size());
    if (rest.find(".mdr") == std::string_view::npos) return false;
    const std::optional<action_extension> parsed = parse_action_extension(rest);
    if (!parsed) return false;
    hooks::web.fetch_url(parsed->file_name, parsed->params, parsed->n, 1);
    return true;
}

// Opens the document file the extension names, and centres on the Object named after it.
// True only when the document is now open.
bool open_named_document(const std::string& extension) {
    const std::optional<action_extension> parsed = parse_action_extension(extension);
    if (!parsed) return false;
    // Names keep their case: the file system tells "Plan.mdr" from "plan.mdr".
    const std::string name = ensure_mdr_extension(parsed->file_name);
    if (!name.ends_with(".mdr")) return false;  // refused, with its message
    const std::optional<std::string> path = resolve_linked_document(name);
    if (!path) return false;
    const std::optional<int> opened = open_document_file(get_opened_location(*path));
    if (!opened || *opened != 1) return false;
    if (parsed->flag) center_on_object_id(parsed->params, parsed->n);
    return true;
}

bool open_document_action(std::int32_t, std::uint16_t, const std::string& extension) {
    open_named_document(extension);
    return true;
}

// The place a visit leaves, for Close All to come back to.
return_point_row return_point(std::uint16_t ref, const std::string& id) {
    const std::optional<current_file> current = current_file_name();
    const view_pos_row view = get_view_state();
    const std::int32_t depth = gosub_.empty() ? 1 : gosub_[gosub_.first()].number + 1;
    return {ref, current ? current->full_name : std::string(), depth, id, view.scroll_x, view.scroll_y};
}

// The return point is kept only when the sub-document opened: a cancelled or failed open
// leaves the user where they were, with nothing to return to.
bool open_sub_document(std::int32_t, std::uint16_t ref, const std::string& extension) {
    const std::optional<std::string> id = get_object_id(ref);
    if (!id) return false;
    const return_point_row back = return_point(ref, *id);
    // A web document opens when its answer arrives, if ever: no return point waits for it.
    if (open_web_document(ac::open_mindara_file, ref, extension)) return true;
    if (!open_named_document(extension)) return true;
    gosub_.push_front(back);
    update_window_title("");
    return true;
}

// A level and an ID without a file name: the dummy name makes the parse read them.
action_parameters level_and_id(const std::string& extension) {
    const std::optional<action_extension> parsed = parse_action_extension("dummy.mdr " + extension);
    if (!parsed) return {};
    return {parsed->n, parsed->params};
}

bool gosub_level_id(std::int32_t, std::uint16_t ref, const std::string& extension) {
    const std::optional<std::string> id = get_object_id(ref);
    if (!id) return false;
    const action_parameters target = level_and_id(extension);
    gosub_.push_front(return_point(ref, *id));
    update_window_title("");
    center_on_object_id(target.params, target.n);
    return true;
}

bool goto_level_id(std::int32_t, std::uint16_t, const std::string& extension) {
    const action_parameters target = level_and_id(extension);
    center_on_object_id(target.params, target.n);
    return true;
}

// ---------------------------------------------------------------- [SECTION] Activation

bool activate_named(std::int32_t, std::uint16_t ref, const std::string& extension) {
    activate_object_by_id(ref, extension);
    return true;
}

bool activate_own_id(std::int32_t, std::uint16_t ref, const std::string&) {
    const std::optional<std::string> id = get_object_id(ref);
    if (!id) return false;
    activate_object_by_id(ref, *id);
    return true;
}

// The Objects the Links from ref lead to, in Link order, temporary Links left out. They are
// listed first, since their actions may change the Links or open another document; the
// walk ends once another document is open.
bool activate_cluster(std::int32_t, std::uint16_t ref, const std::string&) {
    std::vector<std::uint16_t> targets;
    for (auto h = b_.find_first(by_from, ref); h != link_table::npos; h = b_.next_same(by_from, h))
        if (!is_temporary_link(b_[h])) targets.push_back(b_[h].ref2);
    const std::optional<current_file> document = current_file_name();
    for (std::uint16_t target : targets) {
        const std::optional<current_file> now = current_file_name();
        if (now.has_value() != document.has_value() || (now && now->full_name != document->full_name)) break;
        activate_in_chain(target);
    }
    return true;
}

// In the order they are tried. A code served by several rules goes to the first that
// completes.
const action_rule rules_[] = {
    {codes(ac::open_url), open_url_as_file},
    {codes(ac::open_file), open_file_action},
    {codes(ac::open_rich_text), open_object_rich_text},
    {codes(ac::open_hypertext), open_object_text},
    {codes(ac::open_2nd_mindara_file), open_second_window_action},
    // The actions that send one menu command.
    {codes(ac::analyze, ac::open_home_file, ac::back, ac::close, ac::compute, ac::end_program, ac::generate_ideas,
      ac::level_down, ac::level_up, ac::save_mindara_file, ac::zoom_in, ac::zoom_out),
     send_action_menu_command},
    {codes(ac::open_mindara_file), open_web_document},  // an "http://" address of a document
    {codes(ac::open_mindara_file), open_document_action},  // a document file
    {codes(ac::open_sub_mindara_file), open_sub_document},
    {codes(ac::open_checklist), open_checklist_action},
    {codes(ac::join_hypertext, ac::join_richtext), run_join_action},
    {codes(ac::open_help_file), open_help_file_action},
    {codes(ac::open_text_file, ac::open_program), open_text_file},
    {codes(ac::activate_id_named), activate_named},
    {codes(ac::activate_id), activate_own_id},
    {codes(ac::activate_cluster), activate_cluster},
    {codes(ac::clone_from_file), run_clone_from_file},
    {codes(ac::change_id), run_change_id},
    {codes(ac::compute_increment, ac::compute_set), run_compute_action},
    {codes(ac::dde_open_file, ac::dde_execute, ac::dde_request), dde_action},
    {codes(ac::send_to_server), send_to_server_action},
    {codes(ac::gosub_level_id), gosub_level_id},
    {codes(ac::goto_level_id), goto_level_id},
    {codes(ac::play_file), play_file_action},
    {codes(ac::run_program), run_program_action},
    // The actions that change Objects.
    {codes(ac::select_id, ac::show_links, ac::spin, ac::toggle_0_1, ac::toggle_annotation, ac::toggle_blink,
      ac::toggle_color, ac::toggle_underline, ac::toggle_droptext, ac::toggle_level),
     run_object_change},
};

bool serves(const action_rule& rule, std::int32_t code) {
    for (std::size_t k = 0; k < rule.serves.count; ++k)
        if (rule.serves.codes[k] == code) return true;
    return false;
}

bool open_with_text_window(std::uint16_t ref, const std::string& file, int kind, bool read_only) {
    if (kind == text_kind::rich) return open_rich_text_window(ref, file, rich_open::normal, read_only ? 1 : 0) != no_window;
    return open_hypertext_window(ref, file, kind, read_only);
}

}  // namespace

text_window_opener action_window_opener = open_with_text_window;

void reset_object_actions() { action_window_opener = open_with_text_window; }

// Only while a text window is open: with none, Close All would instead take the view back
// to a pending return point (or end a slideshow), which opening a window must not do.
void close_text_windows_if_single() {
    if ((text_setting(2) == 0 || get_dock_mode() == 1) && has_open_text_windows()) close_all();
}

void run_object_action(std::int32_t code, std::uint16_t ref, const std::string& extension) {
    if (blocked_by_slideshow(code)) return;
    const action_scope scope;
    // A chain that comes back to the Object it started from stops there.
    if (action_depth_ == 1 && ref != 0) activated_.push_back({ref});
    for (const action_rule& rule : rules_)
        if (rule.run && serves(rule, code) && rule.run(code, ref, extension)) return;
}


void center_on_object_id(std::string_view id, std::int32_t level) {
    level = std::clamp(level, lowest_level, highest_level);
    if (!id.empty() && id != " ")
        for (std::uint16_t ref : objects_with_id(id))
            if (const object_row* o = find_object(ref); o && o->level == level) {
                go_to_level(o->x, o->y, level);
                return;
            }
    go_to_level(0, 0, level);
}

bool activate_object_by_id(std::uint16_t ref, std::string_view id) {
    std::optional<std::uint16_t> chosen;
    std::int64_t best = 0;
    for (std::uint16_t other : objects_with_id(id)) {
        const object_row* o = find_object(other);
        if (!o || other == ref || o->action == ac::activate_id) continue;
        const std::int64_t key = (10000 - std::int64_t{o->level}) * 65536 + other;
        if (!chosen || key < best) {
            chosen = other;
            best = key;
        }
    }
    if (!chosen) {
        report_error("Another ID \"%s\" not found", id, 0);
        return false;
    }
    return activate_in_chain(*chosen);
}

std::vector<std::vector<std::int32_t>> action_rule_codes() {
    std::vector<std::vector<std::int32_t>> order;
    for (const action_rule& rule : rules_) order.emplace_back(rule.serves.codes, rule.serves.codes + rule.serves.count);
    return order;
}

void register_object_actions() {
    hooks::object_actions.run_object_action = [](int code, std::uint16_t ref, const std::string& extension) {
        run_object_action(code, ref, extension);
    };
}

}  // namespace mdr
