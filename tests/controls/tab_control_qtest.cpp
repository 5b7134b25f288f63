// Tab controls in a dialog's host control: the first page shows once creation is over, a
// page chosen by mouse is asked for, raised and then told, the owner can keep the page, the
// tables go with the host, and operations on a window without a tab control raise 9000.
#include "controls/tab_control.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/host_controls.h"
#include "platform/gui/tab_control.h"

namespace mdr {
namespace {

// Runs tab controls in a real dialog whose page controls overlap, so the page that shows is judged
// by stacking order. Opening the dialog sends the host its create event, the handler from
// tab_dialog answers with tc_create, and pending events must then run before the first page is
// raised. Clicks come back through the owner's callback, which records them in events and answers
// with refuse. The host class has to exist before open is called.
constexpr int tab_host = 10675, summary = 10658, parameters = 10676, references = 10673, comments = 10674,
              note = 10680;
constexpr int info_bitmap = 11292, other_bitmap = 11308;

// The edits share one rectangle inside the host's, so only stacking decides which is seen. The
// host comes last and starts above them, which is why no page is on top until one is raised.
const gui::control_template info_controls[] = {
    {summary, gui::control_kind::edit, "summary", 0, 0, 1, 1, false, 0, 10, 25, 150, 60},
    {parameters, gui::control_kind::edit, "parameters", 0, 0, 1, 1, false, 0, 10, 25, 150, 60},
    {references, gui::control_kind::edit, "references", 0, 0, 1, 1, false, 0, 10, 25, 150, 60},
    {comments, gui::control_kind::edit, "comments", 0, 0, 1, 1, false, 0, 10, 25, 150, 60},
    {note, gui::control_kind::static_text, "note", 0, 0, 1, 1, false, 0, 10, 25, 40, 10},
    {tab_host, gui::control_kind::host, "TabInfo", 0, 0, 1, 1, false, 0, 5, 5, 160, 90},
    {gui::ok_id, gui::control_kind::default_button, "OK", 0, 0, 1, 1, false, 0, 5, 100, 40, 14},
};
const gui::dialog_template info_dialog{10656, "File Information", 170, 120, gui::dialog_layout::fixed, false,
                                       info_controls};

// The two pictures differ in both width and height so that the size of a mixed picture list can be
// checked. Any other id gives nullopt, which tc_create turns into missing_bitmap_error.
std::optional<gui::draw_context> test_bitmap(std::int32_t id) {
    if (id == info_bitmap) return gui::draw_context::for_image(14, 14, gui::rgb(0, 0, 255));
    if (id == other_bitmap) return gui::draw_context::for_image(16, 12, gui::rgb(255, 0, 0));
    return std::nullopt;
}

// The References page has two controls, so raising page 3 is only complete when both lie above the
// host. All four tabs name the same bitmap, which lets the picture count show sharing.
std::vector<tc_page> info_pages() {
    return {{tc_mix("Summary", info_bitmap), {summary}},
            {tc_mix("Parameters", info_bitmap), {parameters}},
            {tc_mix("References", info_bitmap), {references, note}},
            {tc_mix("Comments", info_bitmap), {comments}}};
}

// One event as the owner heard it. The stacking is recorded during the callback because checking
// afterwards could not tell whether the page was raised before or after the owner was told.
struct heard {
    tc_event_kind kind;
    int page;
    bool page_on_top;  // the current page's controls lay above the host when the owner heard it
};

// A dialog with the tab control in its host; the owner's answers come from refuse.
struct tab_dialog {
    std::vector<tc_page> pages = info_pages();
    std::vector<heard> events;
    // Answering true to pagechanging keeps the current page; the default false lets each change
    // through.
    std::function<bool(const tc_event&)> refuse = [](const tc_event&) { return false; };
    window_id dlg = no_window;
    window_id host = no_window;
    int creates = 0;

    // Pages count from 1. A control's rank is its position in the stacking order, a higher rank
    // lying nearer the top, and every control of the page must outrank the host. A page without
    // controls passes trivially, so such a page needs host_on_top_of_pages instead.
    bool page_on_top(int page) const {
        const std::vector<int> order = gui::stacked_controls(dlg);
        auto rank = [&order](int id) { return std::find(order.begin(), order.end(), id) - order.begin(); };
        const auto& ids = pages[static_cast<std::size_t>(page - 1)].control_ids;
        return std::all_of(ids.begin(), ids.end(), [&](int id) { return rank(id) > rank(tab_host); });
    }
    // Checks all page controls, note included, whichever page they belong to, so it holds only
    // when the host covers everything.
    bool host_on_top_of_pages() const {
        const std::vector<int> order = gui::stacked_controls(dlg);
        auto rank = [&order](int id) { return std::find(order.begin(), order.end(), id) - order.begin(); };
        for (int id : {summary, parameters, references, comments, note})
            if (rank(id) > rank(tab_host)) return false;
        return true;
    }

    // Both the create callback and the event callback capture this object, so it must stay in
    // place while they can still be called. Pages are read at each create event, which lets a test
    // change them and rebuild the control.
    gui::handler class_handler() {
        return ctl_host_class_handler(
            [this](window_id h) {
                ++creates;
                tc_create(h, pages,
                          [this](window_id, const tc_event& e) {
                              // An event may carry no page; the test for a page above 0 comes
                              // first because page_on_top would otherwise index before the start
                              // of pages.
                              events.push_back({e.kind, e.page, e.page > 0 && page_on_top(e.page)});
                              return refuse(e);
                          },
                          test_bitmap);
            },
            tc_handle_event);
    }

    void open() {
        dlg = gui::create_modeless_dialog(info_dialog, no_window, [](window_id, const gui::event&) -> gui::result {
            return std::nullopt;
        });
        host = gui::host_window(dlg, tab_host);
    }
    ~tab_dialog() {
        // One test destroys the dialog itself, so the window may already be gone here.
        if (gui::is_window(dlg)) gui::destroy_window(dlg);
    }
};

TEST(TabControl, FirstPageShowsAfterCreationAndAMouseChoiceIsAskedRaisedAndTold) {
    tab_dialog t;
    ctl_host_class host_class("TabInfo", t.class_handler());
    t.open();
    ASSERT_NE(t.host, no_window);
    // The current page is 1 as soon as the control exists, before any of its controls has been
    // raised.
    EXPECT_EQ(tc_get_current_page(t.host), 1);
    EXPECT_FALSE(t.page_on_top(1));  // nothing is raised until the posted event runs
    gui::process_pending_events();
    EXPECT_TRUE(t.page_on_top(1));
    EXPECT_EQ(gui::tab_count(t.host), 4);
    EXPECT_EQ(gui::tab_text(t.host, 2), "References");
    // Four tabs with one bitmap share one picture.
    EXPECT_EQ(gui::tab_picture_count(t.host), 1);
    EXPECT_TRUE(gui::tab_has_picture(t.host, 3));
    EXPECT_EQ(gui::tab_picture_width(t.host), 14);

    // The gui layer counts tabs from 0 and the binding counts pages from 1, so clicking tab 2
    // chooses page 3.
    gui::click_tab(t.host, 2);
    ASSERT_GE(t.events.size(), 2u);
    EXPECT_EQ(t.events[0].kind, tc_event_kind::pagechanging);
    // pagechanging names the page being left, 1, while pagechanged names the new one, 3, and
    // arrives once that page's controls are already on top.
    EXPECT_EQ(t.events[0].page, 1);
    EXPECT_EQ(t.events[1].kind, tc_event_kind::pagechanged);
    EXPECT_EQ(t.events[1].page, 3);
    EXPECT_TRUE(t.events[1].page_on_top);
    EXPECT_EQ(tc_get_current_page(t.host), 3);

    // Setting the page tells nobody and raises nothing.
    t.events.clear();
    tc_set_current_page(t.host, 2);
    EXPECT_EQ(tc_get_current_page(t.host), 2);
    EXPECT_TRUE(std::none_of(t.events.begin(), t.events.end(), [](const heard& h) {
        return h.kind == tc_event_kind::pagechanging || h.kind == tc_event_kind::pagechanged;
    }));
    // The tab selection and the stacking now differ: page 2 is current, but page 3's controls
    // still lie on top from the earlier click.
    EXPECT_FALSE(t.page_on_top(2));
    EXPECT_TRUE(t.page_on_top(3));
    tc_set_current_page(t.host, 9);  // no such page: nothing changes
    EXPECT_EQ(tc_get_current_page(t.host), 2);
}

TEST(TabControl, OwnerKeepsThePageByAnsweringPageChanging) {
    tab_dialog t;
    t.refuse = [](const tc_event& e) { return e.kind == tc_event_kind::pagechanging; };
    ctl_host_class host_class("TabInfo", t.class_handler());
    t.open();
    gui::process_pending_events();
    // Tab 3 would be page 4. The refusal leaves page 1 both current and on top, and no pagechanged
    // follows.
    gui::click_tab(t.host, 3);
    EXPECT_EQ(tc_get_current_page(t.host), 1);
    EXPECT_TRUE(t.page_on_top(1));
    EXPECT_FALSE(t.page_on_top(4));
    ASSERT_FALSE(t.events.empty());
    EXPECT_EQ(t.events[0].kind, tc_event_kind::pagechanging);
    EXPECT_TRUE(std::none_of(t.events.begin(), t.events.end(),
                             [](const heard& h) { return h.kind == tc_event_kind::pagechanged; }));
}

TEST(TabControl, TextTabsHaveNoPicturesAndAnEmptyPageRaisesOnlyTheControl) {
    tab_dialog t;
    t.pages = {{tc_text("One"), {summary}}, {tc_text("Two"), {}}};
    ctl_host_class host_class("TabInfo", t.class_handler());
    t.open();
    gui::process_pending_events();
    EXPECT_EQ(gui::tab_picture_count(t.host), 0);
    EXPECT_EQ(gui::tab_picture_width(t.host), 0);
    EXPECT_EQ(gui::tab_picture_height(t.host), 0);
    EXPECT_FALSE(gui::tab_has_picture(t.host, 0));
    // Page 2 has no controls of its own to raise, so choosing it must bring the host above page
    // 1's edit, which would otherwise still show through.
    gui::click_tab(t.host, 1);
    EXPECT_EQ(tc_get_current_page(t.host), 2);
    EXPECT_TRUE(t.host_on_top_of_pages());
}

TEST(TabControl, CreatingAgainReplacesTheControlAndItsRowsAndDestroyClearsThem) {
    tab_dialog t;
    ctl_host_class host_class("TabInfo", t.class_handler());
    t.open();
    gui::process_pending_events();
    // Leaving page 1 first makes the later check meaningful: the rebuilt control must start again
    // at page 1 instead of keeping page 2.
    gui::click_tab(t.host, 1);
    // The owner rebuilds by sending e_create again, with other pages.
    t.pages = {{tc_bitmap(other_bitmap), {comments}}, {tc_mix("Two", info_bitmap), {summary}}};
    gui::send_event(t.host, gui::event{gui::event_kind::create});
    EXPECT_EQ(t.creates, 2);
    EXPECT_EQ(gui::tab_count(t.host), 2);
    EXPECT_EQ(gui::tab_text(t.host, 0), "");
    // Two different bitmaps make two pictures. The common size takes the larger of each measure:
    // width 16 from the 16 by 12 bitmap, height 14 from the 14 by 14 one.
    EXPECT_EQ(gui::tab_picture_count(t.host), 2);
    EXPECT_EQ(gui::tab_picture_width(t.host), 16);
    EXPECT_EQ(gui::tab_picture_height(t.host), 14);
    EXPECT_EQ(tc_get_current_page(t.host), 1);
    // The rebuilt control raises its first page through a posted event too, so the queue has to
    // run again.
    gui::process_pending_events();
    EXPECT_TRUE(t.page_on_top(1));
    t.events.clear();
    gui::click_tab(t.host, 1);
    ASSERT_GE(t.events.size(), 2u);
    EXPECT_EQ(t.events[1].page, 2);

    const window_id host = t.host;
    gui::destroy_window(t.dlg);
    try {
        // The handle no longer names a window, and the binding must have dropped its rows for it,
        // so the call raises instead of answering with an old page.
        tc_get_current_page(host);
        ADD_FAILURE() << "the rows outlived the host";
    } catch (const numbered_error& e) {
        EXPECT_EQ(e.number(), no_tab_control_error);
    }
}

TEST(TabControl, OperationsOnAWindowWithoutATabControlRaise9000AndAMissingBitmapRaises6054) {
    gui::window_spec desc;
    desc.kind = gui::window_kind::frame;
    desc.rect = {0, 0, 300, 200};
    desc.visible = false;
    const window_id frame = gui::create_window(desc);
    gui::window_spec child_spec;
    child_spec.parent = frame;
    child_spec.rect = {0, 0, 200, 50};
    const window_id plain = gui::create_window(child_spec);
    // The unary plus turns each lambda into a plain function pointer, giving both the same type so
    // that one loop can run over them.
    for (auto op : {+[](window_id w) { (void)tc_get_current_page(w); }, +[](window_id w) { tc_set_current_page(w, 1); }}) {
        try {
            op(plain);
            ADD_FAILURE() << "no error without a tab control";
        } catch (const numbered_error& e) {
            EXPECT_EQ(e.number(), no_tab_control_error);
        }
    }
    // A tab control in a plain child window works as in a host control.
    tc_create(plain, {{tc_text("A"), {}}, {tc_text("B"), {}}}, {}, test_bitmap);
    EXPECT_EQ(tc_get_current_page(plain), 1);
    // An event the binding has no use for gives nullopt, whereas the size and state events below
    // are answered with 0.
    EXPECT_EQ(tc_handle_event(plain, gui::event{gui::event_kind::timer}), std::nullopt);
    gui::event size;
    size.kind = gui::event_kind::size;
    // For a size event x and y carry the new width and height, and the control is fitted to them
    // from the host's corner.
    size.x = 120;
    size.y = 30;
    EXPECT_EQ(tc_handle_event(plain, size), 0);
    EXPECT_EQ(gui::tab_control_rect(plain), (gui::screen_rect{0, 0, 120, 30}));
    gui::event state;
    state.kind = gui::event_kind::state;
    state.notify = gui::state_code::disabled;
    EXPECT_EQ(tc_handle_event(plain, state), 0);
    EXPECT_FALSE(gui::is_tab_control_enabled(plain));

    try {
        // The test's bitmap source does not know id 4, so creation is refused with an error rather
        // than leaving a tab without its picture.
        tc_create(plain, {{tc_bitmap(4), {}}}, {}, test_bitmap);
        ADD_FAILURE() << "a missing bitmap was taken";
    } catch (const numbered_error& e) {
        EXPECT_EQ(e.number(), missing_bitmap_error);
    }
    // Without a source of its own a tab takes the program's bitmaps, and an id the program
    // lacks is the same refusal.
    tc_create(plain, {{tc_mix("Files", tab_bitmap), {}}, {tc_bitmap(document_file_bitmap), {}}}, {});
    // Both tabs found their pictures among the program's bitmaps, and creating over the earlier
    // control leaves page 1 current.
    EXPECT_EQ(tc_get_current_page(plain), 1);
    try {
        tc_create(plain, {{tc_bitmap(4), {}}}, {});
        ADD_FAILURE() << "an unknown program bitmap was taken";
    } catch (const numbered_error& e) {
        EXPECT_EQ(e.number(), missing_bitmap_error);
    }
    gui::destroy_window(frame);
}

}  // namespace
}  // namespace mdr
