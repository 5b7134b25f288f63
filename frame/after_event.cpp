// The one refresh after each event, run by the GUI layer once the event's handler returned.
#include "frame/after_event.h"

#include "document/hooks.h"
#include "platform/gui/windows.h"
#include "shell/change_marks.h"
#include "shell/hooks.h"
#include "viewport/invalidation.h"

namespace mdr {

void refresh_after_event() {
    // A refresh may mark again (a repaint that finds more to do): those marks are taken in
    // the same refresh, a few rounds at most.
    for (int round = 0; round < 4 && !no_change_marked(); ++round) {
        const change_marks m = take_change_marks();
        if (m.document)
            hooks::shell.mark_document_modified();
        else if (m.toolbar)
            hooks::document.update_toolbar_buttons();
        if (m.whole_view) hooks::shell.redraw_view();
        for (const marked_area& a : m.areas) invalidate_rect(a.area, a.margin);
        for (std::uint16_t ref : m.objects) invalidate_object(ref);
        for (int item : m.status_items) hooks::shell.set_status_item(item, 0);
        if (m.menu_states) hooks::shell.update_menu_states();
    }
}

void register_after_event() { gui::set_after_event(refresh_after_event); }

}  // namespace mdr
