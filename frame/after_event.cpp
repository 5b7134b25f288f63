// The one refresh after each event, run by the GUI layer once the event's handler returned.
// Besides the owners of the refreshes, this is the only caller of the view, toolbar,
// status and menu refreshes.
#include "frame/after_event.h"

#include "chrome/status_window.h"
#include "chrome/toolbar.h"
#include "compute/recompute.h"
#include "files/backup.h"
#include "frame/frame.h"
#include "frame/menu_state_rules.h"
#include "platform/gui/windows.h"
#include "shell/commands/menu_tags.h"
#include "shell/state/change_marks.h"
#include "shell/state/status_item_codes.h"
#include "viewport/invalidation.h"
#include "viewport/view_state.h"

namespace mdr {

namespace {

// The value a status item shows: the level and the zoom are the view's, the others the
// status window counts itself.
int status_value(int item) {
    if (item == status_item::level) return get_view_state().level;
    if (item == status_item::scale) return get_view_state().zoom;
    return 0;
}

void refresh_view(const change_marks& m) {
    if (m.whole_view) redraw_view();
    for (const marked_area& a : m.areas) invalidate_rect(a.area, a.margin);
    for (std::uint16_t ref : m.objects) invalidate_object(ref);
    invalidate_marked_entities(m);
}

// The jobs the event marked for afterwards, whose owners rank above those who mark them; the
// refresh then takes what they changed.
void run_marked_jobs() {
    const change_marks jobs = take_job_marks();
    if (jobs.formulas) recompute_after_edits();
    // As the menu's pick, so the steps before every command and their rules hold (a running
    // slideshow refuses it, Repeat gives it again).
    if (jobs.fit_window) run_frame_command(menu_tag::fit_window, 0);
}

}  // namespace

void refresh_after_event() {
    // A refresh may mark again (a repaint that finds more to do): those marks are taken in
    // the same refresh, a few rounds at most.
    for (int round = 0; round < 4 && !no_change_marked(); ++round) {
        run_marked_jobs();
        const change_marks m = take_change_marks();
        if (m.document) auto_backup_if_due();
        if (m.document || m.toolbar) update_toolbar_buttons();
        refresh_view(m);
        for (int item : m.status_items) set_status_item(item, status_value(item));
        if (m.menu_states) update_menu_states();
    }
}

void refresh_view_before_paint() { refresh_view(take_view_marks()); }

void register_after_event() {
    gui::set_after_event(refresh_after_event);
    gui::set_before_paint(refresh_view_before_paint);
}

}  // namespace mdr
