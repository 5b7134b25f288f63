// Tab controls in host controls of dialogs: the owner gives the pages (a tab, and the ids of
// the dialog controls that make up the page); the control shows the selected page by
// raising itself, then that page's controls, above the other pages' controls it covers.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "controls/control_bitmaps.h"
#include "controls/control_helpers.h"
#include "platform/gui/windows.h"

namespace mdr {

// A tab shows text, a bitmap (by resource id) or both.
struct tc_tab {
    std::string text;
    std::optional<std::int32_t> bitmap;
};
inline tc_tab tc_text(std::string text) { return {std::move(text), std::nullopt}; }
inline tc_tab tc_bitmap(std::int32_t bitmap_id) { return {{}, bitmap_id}; }
inline tc_tab tc_mix(std::string text, std::int32_t bitmap_id) { return {std::move(text), bitmap_id}; }

// Pages are numbered 1, 2, 3 ... by the owner, in list order.
struct tc_page {
    tc_tab tab;
    ctl_list control_ids;  // controls of the host's dialog; may be empty
};

enum class tc_event_kind { outofmemory, setfocus, losefocus, click, rclick, pagechanging, pagechanged };

// point: the mouse in the tab control's own pixels (click, rclick); page: 1-based, the page
// being left for pagechanging, the new page for pagechanged.
struct tc_event {
    tc_event_kind kind = tc_event_kind::click;
    gui::screen_point point;
    int page = 0;
};

// The owner's answer: true handles the event, which for pagechanging keeps the current page.
using tc_callback = std::function<bool(window_id host, const tc_event& e)>;

// The error of an operation on a window that has no tab control.
constexpr int no_tab_control_error = 9000;
// The error of a tab whose bitmap was never loaded.
constexpr int unknown_tab_bitmap_error = 1000;

// Builds the tab control in host, replacing one made earlier; the first page is shown once
// the current event is over. Raises missing_bitmap_error when a tab's bitmap does not exist
// in bitmaps, which are the program's own unless a caller brings others.
void tc_create(window_id host, const std::vector<tc_page>& pages, tc_callback callback,
               const ctl_bitmap_source& bitmaps = program_bitmap);

// The handler the host's class handler calls for every event but its own e_create.
gui::result tc_handle_event(window_id host, const gui::event& e);

// The selected page, 1-based (0 when none); raises no_tab_control_error without a control.
int tc_get_current_page(window_id host);
// Selects the page without telling the owner or raising its controls; raises
// no_tab_control_error without a control.
void tc_set_current_page(window_id host, int page);

// Raises the host, then the controls of page index (0-based) in list order; an id with no
// control is skipped, a page without controls raises the host alone.
void tc_show_page(window_id host, int index);

}  // namespace mdr
