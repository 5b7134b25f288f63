// Promote: the marked lines leave the Object's text and come back as child Objects linked
// from it, laid out as its tree.
#include "shell/state/change_marks.h"
#include "textwin/promote.h"

#include <cstdint>
#include <optional>
#include <string>

#include "document/derived.h"
#include "document/entities.h"
#include "entities/refresh_view.h"
#include "platform/gui/text_editor.h"
#include "shell/hooks.h"
#include "shell/seams.h"
#include "shell/state/state_tables.h"
#include "shell/util/lists.h"
#include "textwin/window_menu.h"

namespace mdr {

namespace {

// The Object whose text win shows; 0 for a file window or an unregistered one.
std::uint16_t window_object(window_id win) {
    const auto h = wind_inst_.find_first_if([win](const text_window_row& r) { return r.win == win; });
    return h == decltype(wind_inst_)::npos ? 0 : wind_inst_[h].ref;
}

// True when the text may not change: a locked level or document (its message shown), or a
// window opened read-only (the editor's message shown). Asked before anything changes, so
// that a refused Promote neither drops the lines at close nor makes Objects of them.
bool refuses_change(window_id win, std::uint16_t ref) {
    if (const std::optional<std::int32_t> level = get_object_level(ref))
        if (hooks::shell.check_level_lock(*level, true)) return true;
    if (gui::editor_read_only(win)) {
        gui::editor_delete(win);  // shows the read-only error and changes nothing
        return true;
    }
    return false;
}

}  // namespace

int promote_lines(window_id win) {
    const gui::text_span sel = gui::editor_selection(win);
    if (sel.start == sel.end) {
        seams::user_output.error_box("Mark one or more lines of text to Promote", "Promote");
        return 0;
    }
    const std::uint16_t ref = window_object(win);
    if (ref == 0) return 1;
    if (refuses_change(win, ref)) return 0;
    const string_list lines = split_string_reversed(gui::editor_text_range(win, sel.start, sel.end), '\n');
    if (!gui::editor_delete(win)) return 0;
    // Close All stores the window's text, now without the lines, as the Object's "Change
    // Text"; win is gone afterwards in the ordinary case.
    close_all();
    create_objects_from_lines(ref, lines);
    mark_document_changed();
    refresh_view();
    return 0;
}

}  // namespace mdr
