// The Object action dispatcher: the slideshow's filter, then one ordered list of rules, each
// serving some codes. Rules whose actions are not built yet keep their place in the list
// with no routine, so their codes do nothing.
#include "compute/object_actions.h"

#include <cstddef>
#include <optional>

#include "compute/object_change_actions.h"
#include "compute/shell_actions.h"
#include "document/action_table.h"
#include "render/entity_hooks.h"
#include "files/linked_files.h"
#include "shell/command_bus.h"
#include "shell/hooks.h"
#include "shell/menu_tags.h"
#include "document/entities.h"
#include "textwin/hypertext_window.h"
#include "textwin/rich_window.h"
#include "textwin/window_manager.h"
#include "viewport/slideshow_state.h"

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
     nullptr},
    {codes(ac::open_mindara_file), open_web_document_action},  // an "http://" address of a document
    {codes(ac::open_mindara_file), nullptr},  // a document file
    {codes(ac::open_sub_mindara_file), nullptr},
    {codes(ac::open_checklist), open_checklist_action},
    {codes(ac::join_hypertext, ac::join_richtext), run_join_action},
    {codes(ac::open_help_file), open_help_file_action},
    {codes(ac::open_text_file, ac::open_program), open_text_file},
    {codes(ac::activate_id_named), nullptr},
    {codes(ac::activate_id), nullptr},
    {codes(ac::activate_cluster), nullptr},
    {codes(ac::clone_from_file), run_clone_from_file},
    {codes(ac::change_id), run_change_id},
    {codes(ac::compute_increment, ac::compute_set), run_compute_action},
    {codes(ac::dde_open_file, ac::dde_execute, ac::dde_request), dde_action},
    {codes(ac::send_to_server), send_to_server_action},
    {codes(ac::gosub_level_id), nullptr},
    {codes(ac::goto_level_id), nullptr},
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
    if ((text_setting(2) == 0 || get_dock_mode() == 1) && has_open_text_windows()) send_menu_cmd(menu_tag::close_all);
}

void run_object_action(std::int32_t code, std::uint16_t ref, const std::string& extension) {
    if (blocked_by_slideshow(code)) return;
    for (const action_rule& rule : rules_)
        if (rule.run && serves(rule, code) && rule.run(code, ref, extension)) return;
}

void register_object_actions() {
    hooks::entities.run_object_action = [](int code, std::uint16_t ref, const std::string& extension) {
        run_object_action(code, ref, extension);
    };
}

}  // namespace mdr
