// Duplicate-Link refusal and the lower-levels question after a cross link.
#include "editing/create/cross_links.h"
#include "shell/state/change_marks.h"

#include <cstdlib>
#include <string>

#include "document/entities.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "platform/gui/message_box.h"

namespace mdr {

bool check_duplicate_link(std::uint16_t except, std::uint16_t ref1, std::uint16_t ref2) {
    const link_row* existing = find_link(ref1, ref2);
    // A temporary link passes because add_link_from_defaults removes it just before it pushes the
    // new row.
    if (!existing || is_temporary_link(*existing)) return false;
    // Link creation passes 0 as except, which no Object uses as its Ref, so there a real duplicate
    // is refused.
    if (except == ref1 || except == ref2) return false;
    gui::message_box("A Link already exists", "Creating Link", gui::box_icon::stop, gui::box_buttons::ok);
    mark_view_changed();
    return true;
}

void ask_cross_link_levels(std::int32_t level_difference) {
    const std::int64_t shown = get_para(para::lower_levels_shown);
    if (shown == 0) return;
    // Widened before taking the absolute value, since the lowest 32-bit number has no positive
    // 32-bit counterpart.
    const std::int64_t n = std::llabs(std::int64_t{level_difference});
    // The stored value is one more than the levels it reaches: with 3, a difference of 2 passes
    // silently, while 3 asks and Yes stores 4.
    if (n == 0 || shown - 1 >= n) return;
    std::string text = "Set number of lower levels to " + std::to_string(n) + " in order to show Cross Link?";
    const int answer = gui::message_box(text, "Cross Link Created", gui::box_icon::question, gui::box_buttons::yes_no);
    mark_view_changed();
    // Levels span -250..250, so n + 1 always fits.
    if (answer == gui::box_answer::yes) set_para(para::lower_levels_shown, static_cast<std::int32_t>(n + 1));
}

}  // namespace mdr
