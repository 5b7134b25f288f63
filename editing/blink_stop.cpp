// Ending the blink highlight of an Object whose display value has fallen to zero or below.
#include "editing/blink_stop.h"
#include "shell/state/change_marks.h"

#include "document/entities.h"
#include "document/records.h"
#include "shell/util/strings.h"
#include "viewport/drawn_rects.h"
#include "viewport/invalidation.h"

namespace mdr {

void stop_blink_unless_positive(std::uint16_t ref) {
    const ref_text_row* value = f_.find(by_key, ref);
    if (!value) return;
    const std::optional<double> number = parse_real(value->text);
    if (number && *number > 0) return;
    for (auto h = toggle_blink_.find_first(0, ref); h != decltype(toggle_blink_)::npos; h = toggle_blink_.find_first(0, ref)) {
        toggle_blink_.erase(h);
        if (const std::optional<rect> r = get_object_rect(ref)) mark_area_changed(*r, 0);
    }
}

}  // namespace mdr
