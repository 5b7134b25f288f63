// The Goto Level dialog and the reading of its entry.
#include "levels/goto_level_dialog.h"

#include <charconv>
#include <string>

#include "document/entities.h"
#include "levels/level_services.h"
#include "platform/gui/dialogs.h"
#include "shell/ui/dialog_common.h"
#include "viewport/level_navigation.h"
#include "viewport/view_state.h"

namespace mdr {

ordered_table<goto_level_row> goto_level_;

namespace {

using namespace goto_level_ctl;

using gui::control_kind;
namespace cs = gui::control_style;

const gui::control_template goto_controls[] = {
    {10002, control_kind::static_text, "Goto Level", 0, 0},
    {entry, control_kind::edit, "", 0, 1},
    {current_label, control_kind::edit, "", 1, 0, 1, 2, false, cs::read_only},
    {10004, control_kind::edit, "Enter absolute or relative Level e.g. 7, p2, m4", 2, 0, 1, 2, false,
     cs::read_only | cs::multiline},
    {gui::ok_id, control_kind::default_button, "&OK", 3, 0},
    {gui::cancel_id, control_kind::button, "&Cancel", 3, 1},
};
const gui::dialog_template goto_dialog{goto_level_dialog_id, "Goto Level", 120, 70, gui::dialog_layout::grid, false,
                                       goto_controls};

// A decimal integer with an optional minus, blanks before and after it.
std::optional<std::int64_t> blank_padded_integer(std::string_view t) {
    const std::size_t first = t.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    const std::size_t last = t.find_last_not_of(' ');
    const std::string_view digits = t.substr(first, last - first + 1);
    std::int64_t n = 0;
    const char* end = digits.data() + digits.size();
    // from_chars takes no plus sign, as the entry takes none.
    const auto [ptr, ec] = std::from_chars(digits.data(), end, n);
    if (ec != std::errc{} || ptr != end) return std::nullopt;
    return n;
}

int current_level() { return get_view_state().level; }

std::int32_t shown_level() { return goto_level_.empty() ? 1 : goto_level_[goto_level_.first()].level; }

gui::result dlg_goto_level_eh(window_id dlg, const gui::event& e, std::string& text) {
    switch (e.kind) {
        case gui::event_kind::create:
            dialog_open_hook(dlg, goto_level_dialog_id, 0);
            gui::set_control_text(dlg, entry, std::to_string(shown_level()));
            gui::set_control_text(dlg, current_label, "Current Level = " + std::to_string(current_level()));
            return 0;
        case gui::event_kind::control:
            if (e.control_id == gui::ok_id && e.notify == gui::notify_code::clicked) text = gui::get_control_text(dlg, entry);
            return std::nullopt;
        default: break;
    }
    return common_dialog_steps(dlg, e);
}

}  // namespace

std::optional<int> parse_goto_level(std::string_view text, int current) {
    std::int64_t level = 0;
    if (std::optional<std::int64_t> n = blank_padded_integer(text)) {
        level = *n;
    } else if (!text.empty() && (text[0] == 'p' || text[0] == 'm')) {
        const std::optional<std::int64_t> step = blank_padded_integer(text.substr(1));
        // Any step beyond twice the levels lands outside them; the bound keeps the sum exact.
        if (!step || *step < -2 * highest_level || *step > 2 * highest_level) return std::nullopt;
        level = text[0] == 'p' ? current + *step : current - *step;
    } else {
        return std::nullopt;
    }
    // Levels live in -250..250: the view's tables hold no other.
    if (level < lowest_level || level > highest_level) return std::nullopt;
    return static_cast<int>(level);
}

void reset_goto_level() {
    goto_level_.clear();
    goto_level_.push_back({1});
}

bool open_goto_level_dialog(window_id parent) {
    if (goto_level_.empty()) reset_goto_level();
    std::string text;
    if (gui::run_modal_dialog(goto_dialog, parent,
                              [&text](window_id dlg, const gui::event& e) { return dlg_goto_level_eh(dlg, e, text); }) !=
        gui::ok_id)
        return false;
    const std::optional<int> level = parse_goto_level(text, current_level());
    if (!level) return false;
    goto_level_.update(goto_level_.first(), [&](goto_level_row& r) { r.level = *level; });
    // The dialog opens every level at the position recorded for level 1, not the
    // target's own: a jump by number lands in the same place whatever the level.
    const level_position at = get_level_start_position(1);
    go_to_level(at.x, at.y, *level);
    return true;
}

}  // namespace mdr
