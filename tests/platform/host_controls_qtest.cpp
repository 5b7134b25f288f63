// Host controls: the class handler hears create (at the control's place), size, state and
// destroy in that order; a class nobody registered leaves an empty placeholder; raising a
// control lifts it above the host that covers it.
#include "platform/gui/host_controls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gui/dialogs.h"

namespace mdr::gui {
namespace {

constexpr int host_id = 301, page_edit = 302, other_edit = 303, ghost_id = 304;

// The host spans x 5 to 105 and y 5 to 65, so both edits (x 10 to 70, y 20 to 34 and 40 to 54) lie
// wholly under or over it, which gives the raising test something to reorder. The ghost starts at
// y 70, clear of the others.
const control_template hosted_controls[] = {
    {page_edit, control_kind::edit, "page", 0, 0, 1, 1, false, control_style::none, 10, 20, 60, 14},
    {host_id, control_kind::host, "test_host_class", 0, 0, 1, 1, false, control_style::none, 5, 5, 100, 60},
    {other_edit, control_kind::edit, "other", 0, 0, 1, 1, false, control_style::none, 10, 40, 60, 14},
    {ghost_id, control_kind::host, "nobody_registered_this", 0, 0, 1, 1, false, control_style::none, 5, 70, 100, 10},
    {ok_id, control_kind::default_button, "OK", 0, 0, 1, 1, false, control_style::none, 5, 85, 40, 14},
};
const dialog_template hosted{950, "Hosted", 120, 105, dialog_layout::fixed, false, hosted_controls};

// Turns a host event into a line of text that can be compared. For create the size is read from
// the window itself, which shows that the window already has its place by then; kinds the tests do
// not follow give an empty string.
std::string describe(const event& e, window_id host) {
    switch (e.kind) {
        case event_kind::create: {
            const screen_rect r = client_rect(host);
            return "create " + std::to_string(r.width()) + "x" + std::to_string(r.height());
        }
        case event_kind::size: return "size " + std::to_string(e.x) + "x" + std::to_string(e.y);
        case event_kind::state: return "state " + std::to_string(e.notify);
        case event_kind::destroy: return "destroy";
        default: return {};
    }
}

TEST(HostControls, ClassHandlerHearsCreateSizeStateAndDestroyInOrder) {
    // Filled by both the host class handler and the dialog handler, so that one list holds the
    // order of events across the two.
    std::vector<std::string> heard;
    register_host_class("test_host_class", [&heard](window_id w, const event& e) -> result {
        // Events without a description are dropped here, so the exact comparison below is not
        // upset by kinds the test does not follow.
        if (std::string d = describe(e, w); !d.empty()) heard.push_back(d);
        return std::nullopt;
    });
    const base_units bu = dialog_base_units();
    // Dialog units become pixels by quarters of the base width and eighths of the base height,
    // rounded to nearest. With a base height of 15, 60 units give (900 + 4) / 8 = 113, where plain
    // division would give 112.
    const int width = (100 * bu.x + 2) / 4, height = (60 * bu.y + 4) / 8;
    window_id host_seen = no_window;
    int code = run_modal_dialog(hosted, no_window, [&](window_id d, const event& e) -> result {
        if (e.kind == event_kind::create) {
            // The host exists, in its place, before the dialog hears create.
            EXPECT_FALSE(heard.empty());
            host_seen = host_window(d, host_id);
            EXPECT_NE(host_seen, no_window);
            EXPECT_EQ(parent_window(host_seen), d);
            // This marker must come after the host's own create in the list, which proves that
            // controls are made before the dialog handler runs.
            heard.push_back("dialog create");
            move_control(d, host_id, {0, 0, 50, 30});
            // Each off is followed by its on, so that all four calls change something and the host
            // has a state event to hear for each. Together with the font they make the five state
            // entries expected below.
            enable_control(d, host_id, false);
            enable_control(d, host_id, true);
            show_control(d, host_id, false);
            show_control(d, host_id, true);
            set_control_font(d, host_id, font_spec{"DejaVu Sans", 14});
            // Ending the dialog waits for a posted event, which comes back as a user event after
            // create has returned.
            post_event(d, event{});
            return 0;
        }
        if (e.kind == event_kind::user) {
            click_control(d, ok_id);
            return 0;
        }
        return std::nullopt;
    });
    // The class handler refers to the local list, so it is taken out before the list goes out of
    // scope.
    unregister_host_class("test_host_class");
    EXPECT_EQ(code, ok_id);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), "create " + std::to_string(width) + "x" + std::to_string(height));
    // A hidden dialog's widgets hear their new size when it shows, so the size is checked
    // apart from the order of the rest.
    EXPECT_NE(std::find(heard.begin(), heard.end(), "size 50x30"), heard.end());
    std::vector<std::string> without_sizes;
    // The first entry, the host's create, has been checked above and is skipped. Searching
    // backwards from position 0 matches at the start of the text only, so this drops "size 50x30"
    // and keeps "state 2".
    for (auto it = heard.begin() + 1; it != heard.end(); ++it)
        if (it->rfind("size", 0) != 0) without_sizes.push_back(*it);
    // The state numbers follow the calls in the create branch: disabled 2, enabled 3, hidden 4,
    // shown 5, new font 1.
    EXPECT_EQ(without_sizes, (std::vector<std::string>{"dialog create", "state 2", "state 3", "state 4", "state 5",
                                                      "state 1", "destroy"}));
    EXPECT_FALSE(is_window(host_seen));
}

TEST(HostControls, UnknownClassGivesAnEmptyPlaceholderAndRaisingReordersControls) {
    register_host_class("test_host_class", [](window_id, const event&) -> result { return std::nullopt; });
    std::vector<int> before, after_host, after_page;
    bool ghost_exists = false;
    window_id ghost_host = 1;
    int code = run_modal_dialog(hosted, no_window, [&](window_id d, const event& e) -> result {
        if (e.kind != event_kind::create) return std::nullopt;
        ghost_exists = has_control(d, ghost_id);
        ghost_host = host_window(d, ghost_id);
        // The order is copied after each raise, since the second raise changes what the first one
        // left.
        raise_control(d, host_id);
        after_host = stacked_controls(d);
        raise_control(d, page_edit);
        raise_control(d, 9999);  // no such control: nothing happens
        after_page = stacked_controls(d);
        end_dialog(d, cancel_id);
        return 0;
    });
    unregister_host_class("test_host_class");
    EXPECT_EQ(code, cancel_id);
    EXPECT_TRUE(ghost_exists);
    EXPECT_EQ(ghost_host, no_window);
    // Position in the stacking order, where a later place means nearer the top. An id that is not
    // in the list gets the list's length, one past the last place.
    auto rank = [](const std::vector<int>& order, int id) {
        return std::find(order.begin(), order.end(), id) - order.begin();
    };
    EXPECT_GT(rank(after_host, host_id), rank(after_host, page_edit));
    EXPECT_GT(rank(after_host, host_id), rank(after_host, other_edit));
    EXPECT_GT(rank(after_page, page_edit), rank(after_page, host_id));
    // Raising the page edit moves that control alone: the other edit stays below the host.
    EXPECT_LT(rank(after_page, other_edit), rank(after_page, host_id));
    EXPECT_FALSE(is_host_class("test_host_class"));
}

}  // namespace
}  // namespace mdr::gui
