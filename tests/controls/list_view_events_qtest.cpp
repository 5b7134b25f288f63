// What the owner of a list view hears, in order, and what its answer refuses: selection,
// label edits and drags; drags arriving over a list; sorting by a column or the owner's
// comparison, stable whatever that comparison answers.
#include "controls/list_view_events.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "controls/control_bitmaps.h"
#include "platform/gui/cursors.h"
#include "platform/gui/list_control.h"

namespace mdr {
namespace {

// Builds a row with the same bitmap for both images and no states. The text is what column 1
// shows, and subs fills the columns from 2 on, so subs[0] is column 2.
lv_item item(std::int32_t id, std::string text, std::vector<std::string> subs = {}) {
    return {id, std::move(text), document_file_bitmap, document_file_bitmap, {}, std::move(subs)};
}

// The table is indexed by the enumerator's numeric value, so its entries must stay in the order of
// lv_event_kind. A kind added in the middle of the enum needs its name at the same place here, or
// each later event is recorded under its neighbour's name.
std::string name_of(lv_event_kind k) {
    static const char* names[] = {"",         "outofmemory", "setfocus", "losefocus", "return",   "click",
                                  "dblclick", "rclick",      "rdblclick", "keydown",  "selecting", "selected",
                                  "focusing", "focused",     "columnclick", "edit",   "modified", "begindrag",
                                  "drag",     "drop",        "beginrdrag", "rdrag",   "rdrop",    "none"};
    return names[static_cast<int>(k)];
}

// The owner: records each event as text and refuses those the test names.
class ListEventsTest : public testing::Test {
protected:
    // Only the frame and the host exist after this; the list comes from make(), so each test picks
    // its own rows and styles. The host passes its events to lv_handle_event, which is how the
    // control's notifications reach the owner callback.
    void SetUp() override {
        frame = gui::create_window({gui::window_kind::frame, no_window, "t", {0, 0, 500, 400}, false, true, {}});
        host = gui::create_window({gui::window_kind::child, frame, "", {0, 0, 400, 300}, false, true,
                                   [](window_id w, const gui::event& e) { return lv_handle_event(w, e); }});
    }
    void TearDown() override { gui::destroy_window(frame); }

    // Puts a two-column report list into the host and installs the recording owner. A test may
    // call it again to start over with other rows on the same host. The two cursor codes differ so
    // that a test can tell which one a drag is showing.
    void make(std::vector<lv_item> items, int_list flags = {lv_style::single_selection, lv_style::show_selection_always}) {
        lv_create(host, lv_report_view, flags, {{"Name", 120, lv_alignment::left}, {"Kind", 80, lv_alignment::left}}, items,
                  gui::cursor_code::shape, gui::cursor_code::insert, [this](window_id, const lv_event& e) {
                      // The text built here is both what tests compare and what refuse is matched
                      // against, so its format matters: item 2 about to gain the selection gives
                      // "selecting(2,1)", and about to lose it "selecting(2,0)".
                      std::string s = name_of(e.kind);
                      switch (e.kind) {
                          case lv_event_kind::selecting:
                          case lv_event_kind::selected:
                          case lv_event_kind::focusing:
                          case lv_event_kind::focused:
                              s += "(" + std::to_string(e.id) + "," + std::to_string(e.on_off) + ")";
                              break;
                          case lv_event_kind::edit:
                          case lv_event_kind::begindrag:
                          case lv_event_kind::beginrdrag:
                          case lv_event_kind::return_key: s += "(" + std::to_string(e.id) + ")"; break;
                          case lv_event_kind::modified: s += "(" + std::to_string(e.id) + "," + e.text + ")"; break;
                          case lv_event_kind::columnclick: s += "(" + std::to_string(e.column) + ")"; break;
                          case lv_event_kind::keydown: s += "(" + std::to_string(e.key) + ")"; break;
                          // The number in front is the window the drag came from and the last one
                          // is the item under the point, which is 65535 where there is no item.
                          case lv_event_kind::drag:
                          case lv_event_kind::drop:
                          case lv_event_kind::rdrag:
                          case lv_event_kind::rdrop:
                              s += "(" + std::to_string(e.source) + "," + e.text + "," + std::to_string(e.id) + ")";
                              break;
                          default: break;
                      }
                      // Recorded before the answer is worked out, so a refused event still shows
                      // up in seen.
                      seen.push_back(s);
                      // Returning true refuses the event. The match is on the whole text,
                      // arguments included: "selecting(2,1)" stops item 2 from being selected but
                      // lets "selecting(1,0)" pass.
                      return std::find(refuse.begin(), refuse.end(), s) != refuse.end();
                  });
        list = *lv_get_control_window(host);
        gui::process_pending_events();  // the control lays itself out
        // Creating and laying out the list may notify the owner too; clearing here means a test
        // sees just what it causes itself.
        seen.clear();
    }
    // Keeps the entries of the given kinds in the order they arrived. The match is anchored at the
    // start, so asking for "drag" does not pick up "rdrag(...)" or "begindrag(2)"; the plain
    // comparison is for kinds recorded without arguments, such as "click".
    std::vector<std::string> only(const std::vector<std::string>& kinds) const {
        std::vector<std::string> out;
        for (const std::string& s : seen)
            for (const std::string& k : kinds)
                if (s.rfind(k + "(", 0) == 0 || s == k) out.push_back(s);
        return out;
    }
    std::vector<std::int32_t> ids_in_rows() {
        std::vector<std::int32_t> ids;
        for (int r = 0; r < lv_get_item_count(host); ++r) ids.push_back(lv_find_item_id(host, r));
        return ids;
    }
    // The item's states come as a list of flags; they are joined into one mask so that a single
    // bit can be tested.
    int states_of(std::int32_t id) {
        int s = 0;
        for (int b : lv_get_item(host, id).states) s |= b;
        return s;
    }
    // Ids, from the top row down, whose state mask has bit 8 set, the bit the arriving-drag test
    // reads as the drop highlight.
    std::vector<std::int32_t> highlighted() {
        std::vector<std::int32_t> ids;
        for (int r = 0; r < lv_get_item_count(host); ++r)
            if (states_of(lv_find_item_id(host, r)) & 8) ids.push_back(lv_find_item_id(host, r));
        return ids;
    }

    window_id frame = no_window;
    window_id host = no_window;
    // The control inside the host, set by make(). Simulated input goes to this window, while the
    // lv_ queries take the host.
    window_id list = no_window;
    std::vector<std::string> seen;
    // Exact event texts the owner refuses. make() does not clear it, so an entry stays in force
    // until the test replaces it.
    std::vector<std::string> refuse;
};

const std::vector<std::string> changes{"selecting", "selected", "focusing", "focused"};

// A click that selects and focuses a row tells the selection alone: selecting before
// selected, and the row losing its selection before the one gaining it.
TEST_F(ListEventsTest, ClickTellsSelectionBeforeAndAfter) {
    make({item(1, "a"), item(2, "b")});
    gui::click_list_row(list, 0, 0, 0);
    EXPECT_EQ(only(changes), (std::vector<std::string>{"selecting(1,1)", "selected(1,1)"}));
    EXPECT_EQ(only({"click"}), std::vector<std::string>{"click"});
    seen.clear();
    gui::click_list_row(list, 1, 0, 0);
    // Both questions come before either report. That is what lets the owner refuse the second one
    // while row 1 still has its selection, as the next test does.
    EXPECT_EQ(only(changes), (std::vector<std::string>{"selecting(1,0)", "selecting(2,1)", "selected(1,0)", "selected(2,1)"}));
    EXPECT_EQ(lv_get_selected_items(host), std::vector<std::int32_t>{2});
    EXPECT_EQ(lv_get_focused_item(host), 2);
    seen.clear();
    lv_focus_item(host, 1, 1);  // the focus alone moves
    EXPECT_EQ(only(changes), (std::vector<std::string>{"focusing(2,0)", "focusing(1,1)", "focused(2,0)", "focused(1,1)"}));
}

TEST_F(ListEventsTest, RefusedSelectingKeepsTheSelection) {
    make({item(1, "a"), item(2, "b")});
    gui::click_list_row(list, 0, 0, 0);
    refuse = {"selecting(2,1)"};
    gui::click_list_row(list, 1, 0, 0);
    EXPECT_EQ(lv_get_selected_items(host), std::vector<std::int32_t>{1});
    EXPECT_EQ(lv_get_focused_item(host), 1);
    // Selecting from code asks the owner just as a click does, so the same refusal holds here.
    lv_select_items(host, {2}, 1);
    EXPECT_EQ(lv_get_selected_items(host), std::vector<std::int32_t>{1});
}

TEST_F(ListEventsTest, KeysTellKeydownAndReturnAndMoveTheSelection) {
    make({item(1, "a"), item(2, "b")});
    gui::click_list_row(list, 0, 0, 0);
    seen.clear();
    gui::press_list_key(list, 0x28);  // down
    EXPECT_EQ(lv_get_selected_items(host), std::vector<std::int32_t>{2});
    // Return is told twice: as a plain key, 13, and then as return with the id of the current
    // item, which the down key has just made 2.
    gui::press_list_key(list, 0x0D);
    EXPECT_EQ(only({"keydown", "return"}), (std::vector<std::string>{"keydown(40)", "keydown(13)", "return(2)"}));
}

// The control's notes carry the values as the owners know them.
TEST_F(ListEventsTest, NotesDecodeToTheOwnersNumbers) {
    make({item(1, "a")});
    gui::list_note n;
    n.kind = gui::list_note_kind::keydown;
    // Owners get the key as a signed 16-bit number: 0x8001 is 32769, and 32769 - 65536 = -32767.
    n.key = 0x8001;
    lv_notify(list, n);
    // The control counts columns from 0 and the owner from 1, so header 0 is told as
    // columnclick(1).
    gui::click_list_header(list, 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"keydown(-32767)", "columnclick(1)"}));
}

TEST_F(ListEventsTest, LabelEditsAskTheOwner) {
    make({item(1, "old"), item(2, "two")}, {lv_style::single_selection, lv_style::edit_labels});
    // A refused edit means that no edit box opens at all, unlike a refused modified further down,
    // where the box has opened and only the new text is dropped.
    refuse = {"edit(1)"};
    gui::begin_list_edit(list, 0);
    EXPECT_FALSE(gui::list_editing(list));

    refuse.clear();
    gui::begin_list_edit(list, 0);
    ASSERT_TRUE(gui::list_editing(list));
    // No text stands for a cancelled edit: the owner is not asked about a modification and the
    // label stays.
    gui::finish_list_edit(list, std::nullopt);  // Escape
    EXPECT_TRUE(only({"modified"}).empty());
    EXPECT_EQ(lv_get_item(host, 1).text, "old");

    refuse = {"modified(1,kept out)"};
    gui::begin_list_edit(list, 0);
    gui::finish_list_edit(list, "kept out");
    EXPECT_EQ(lv_get_item(host, 1).text, "old");

    refuse.clear();
    const std::string odd = "new \"\xC3\xA9\"";
    gui::begin_list_edit(list, 0);
    gui::finish_list_edit(list, odd);
    EXPECT_EQ(lv_get_item(host, 1).text, odd);
    // There is one edit(1) for each of the four attempts: refused, cancelled, text refused,
    // accepted. Only the last two got as far as a new text, so only they have a modified entry.
    EXPECT_EQ(only({"edit", "modified"}), (std::vector<std::string>{"edit(1)", "edit(1)", "edit(1)", "modified(1,kept out)",
                                                                     "edit(1)", "modified(1," + odd + ")"}));
}

TEST_F(ListEventsTest, RefusedBeginDragEndsTheDragAtOnce) {
    make({item(1, "a"), item(2, "b")});
    refuse = {"begindrag(2)"};
    gui::drag_list_row(list, 1, 0);
    EXPECT_EQ(only({"begindrag"}), std::vector<std::string>{"begindrag(2)"});
    EXPECT_FALSE(lv_current_drag());
    EXPECT_EQ(gui::mouse_capture(), no_window);
    EXPECT_EQ(gui::window_cursor(host), gui::arrow_cursor);
}

// A drag ends only at a plain release; one with Shift held changes nothing.
TEST_F(ListEventsTest, DragEndsAtAPlainRelease) {
    make({item(1, "a"), item(2, "b")});
    // The last argument picks the button: 1 gives beginrdrag here, where the 0 in the test before
    // gives begindrag. Row 1 holds item 2.
    gui::drag_list_row(list, 1, 1);
    EXPECT_EQ(only({"beginrdrag"}), std::vector<std::string>{"beginrdrag(2)"});
    ASSERT_TRUE(lv_current_drag());
    EXPECT_EQ(lv_current_drag()->id, 2);
    EXPECT_EQ(gui::mouse_capture(), list);
    EXPECT_EQ(gui::window_cursor(host), gui::cursor_code::insert);

    gui::event e;
    e.kind = gui::event_kind::mousemove;
    // On a move this field is a mask of the buttons held, whereas the release below carries 1, the
    // same button number that started the drag.
    e.button = 2;
    gui::send_event(list, e);
    EXPECT_EQ(gui::window_cursor(host), gui::cursor_code::shape);
    // The cursor follows the Control key on each move: the first cursor given to lv_create without
    // it, the second with it.
    e.key_state = gui::control_key;
    gui::send_event(list, e);
    EXPECT_EQ(gui::window_cursor(host), gui::cursor_code::insert);

    e.kind = gui::event_kind::mouseup;
    e.button = 1;
    e.key_state = gui::shift_key;
    gui::send_event(list, e);
    EXPECT_TRUE(lv_current_drag());
    // The same release again, now without Shift, so the modifier alone accounts for the different
    // outcome.
    e.key_state = 0;
    gui::send_event(list, e);
    EXPECT_FALSE(lv_current_drag());
    EXPECT_EQ(gui::mouse_capture(), no_window);
    EXPECT_EQ(gui::window_cursor(host), gui::arrow_cursor);
}

// The drop highlight follows the point over the items and goes when the drag leaves or
// drops; a drop on empty space names no item.
TEST_F(ListEventsTest, ArrivingDragsHighlightTheItemUnderThePoint) {
    make({item(1, "a"), item(2, "b"), item(3, "c")});
    auto point_of = [&](int row) {
        return gui::list_item_position(list, row);
    };
    // Builds a message as if dragged text had come from window 77, a number that only has to reach
    // the owner unchanged. The 4 pixels added move the point from an item's corner to inside it;
    // button 1 makes the owner hear rdrag and rdrop.
    auto mess = [&](dd_phase phase, gui::screen_point p, int button) {
        dd_mess m;
        m.phase = phase;
        m.target = list;
        m.source = 77;
        m.point = {p.x + 4, p.y + 4};
        m.number = button;
        m.text = "T";
        return m;
    };
    const gui::screen_point row0 = point_of(0), row1 = point_of(1);
    lv_dd_cb(list, mess(dd_phase::dragbeg, {}, 0));
    lv_dd_cb(list, mess(dd_phase::drag, row0, 0));
    EXPECT_EQ(highlighted(), std::vector<std::int32_t>{1});
    lv_dd_cb(list, mess(dd_phase::drag, row1, 1));
    EXPECT_EQ(highlighted(), std::vector<std::int32_t>{2});
    // This point lies below the three rows, so the highlight must go although the drag is still
    // over the list.
    lv_dd_cb(list, mess(dd_phase::drag, {300, 250}, 0));
    EXPECT_TRUE(highlighted().empty());
    // Highlights row 0 again so that the dragend that follows has something to clear.
    lv_dd_cb(list, mess(dd_phase::drag, row0, 0));
    lv_dd_cb(list, mess(dd_phase::dragend, {}, 0));
    EXPECT_TRUE(highlighted().empty());
    lv_dd_cb(list, mess(dd_phase::drop, {300, 250}, 0));
    lv_dd_cb(list, mess(dd_phase::drop, row1, 1));
    EXPECT_TRUE(highlighted().empty());
    // Eight messages went in and six events came out: dragbeg and dragend are not passed on as
    // drag events, they only affect the highlight.
    EXPECT_EQ(only({"drag", "rdrag", "drop", "rdrop"}),
              (std::vector<std::string>{"drag(77,T,1)", "rdrag(77,T,2)", "drag(77,T,65535)", "drag(77,T,1)",
                                        "drop(77,T,65535)", "rdrop(77,T,2)"}));
}

TEST(ListDragText, RoundTripsAndRefusesAnythingElse) {
    // Holds the characters the record itself uses (quote, backslash, comma, brackets), a line
    // break and two bytes that are not UTF-8, so any gap in the escaping breaks the round trip.
    const std::string odd = std::string("q\"u\\o\r\nte,)] ") + char(0x80) + char(0xFF);
    const lv_dragdrop d{{-5, odd, 11308, 11292, {2, 1}, {odd, "", "x"}}, "adv " + odd};
    const std::string text = lv_write_dragdrop(d);
    EXPECT_EQ(lv_read_dragdrop(text), d);
    // Pins the written form exactly: id, label, two images, states, column texts and the extra
    // string, with an empty list written as [].
    EXPECT_EQ(lv_write_dragdrop({{1, "a", 2, 3, {}, {}}, ""}), "lv_dragdrop(1,\"a\",2,3,[],[],\"\")");
    // In order: nothing, trailing text, a missing last field, a misspelt record name, a comma with
    // no element after it, an id beyond 32 bits, a label whose quote is not closed, and a string
    // that already fills the cap before the rest of the record is counted.
    const std::string bad[] = {
        "",
        "lv_dragdrop(1,\"a\",2,3,[],[],\"\")x",
        "lv_dragdrop(1,\"a\",2,3,[],[\"b\"])",
        "lv_dragdro(1,\"a\",2,3,[],[],\"\")",
        "lv_dragdrop(1,\"a\",2,3,[],[\"b\",],\"\")",
        "lv_dragdrop(99999999999,\"a\",2,3,[],[],\"\")",
        "lv_dragdrop(1,\"a,2,3,[],[],\"\")",
        "lv_dragdrop(1,\"a\",2,3,[],[],\"" + std::string(lv_max_drag_text, 'x') + "\")",
    };
    for (const std::string& b : bad) EXPECT_FALSE(lv_read_dragdrop(b)) << b.substr(0, 60);
}

TEST_F(ListEventsTest, SortByColumnFoldsCaseKeepsEqualsAndFixedRows) {
    make({item(1, "B"), item(2, "a"), item(3, "b")});
    lv_sort_by_column(host, lv_sort_order::ascending, 1, 0, 0);
    EXPECT_EQ(ids_in_rows(), (std::vector<std::int32_t>{2, 1, 3}));
    // Descending is not the ascending order reversed, which would give 3, 1, 2: "B" and "b" are
    // equal once case is folded, so items 1 and 3 keep their order.
    lv_sort_by_column(host, lv_sort_order::descending, 1, 0, 0);
    EXPECT_EQ(ids_in_rows(), (std::vector<std::int32_t>{1, 3, 2}));

    make({item(1, "zz", {"3"}), item(2, "b", {"1"}), item(3, "a", {"2"}), item(4, "0", {"0"})});
    // The last two arguments hold one row fixed at each end. Items 1 ("zz") and 4 ("0") stay put
    // though their texts belong at the opposite ends, and only 2 and 3 are sorted between them.
    lv_sort_by_column(host, lv_sort_order::ascending, 1, 1, 1);
    EXPECT_EQ(ids_in_rows(), (std::vector<std::int32_t>{1, 3, 2, 4}));
    lv_sort_by_column(host, lv_sort_order::ascending, 2, 0, 0);
    EXPECT_EQ(ids_in_rows(), (std::vector<std::int32_t>{4, 2, 3, 1}));
    // Sorting moves rows, so looking up by id must still find the item that has that id.
    for (std::int32_t id : {1, 2, 3, 4}) EXPECT_EQ(lv_get_item(host, id).id, id);
}

TEST_F(ListEventsTest, UnsortingRestoresCreationThenAdditionOrder) {
    make({item(1, "c"), item(2, "a"), item(3, "b")});
    lv_sort_by_column(host, lv_sort_order::ascending, 1, 0, 0);
    lv_add_item(host, item(5, "0"));
    lv_add_item(host, item(4, "1"));
    lv_sort_by_column(host, lv_sort_order::descending, 1, 0, 0);
    // Column 99 and seven fixed rows make no sense for this list; unsorting has to work without
    // regard to them. Item 5 was added before 4, so it comes first in spite of its higher id.
    lv_sort_by_column(host, lv_sort_order::unsorting, 99, 7, 7);
    EXPECT_EQ(ids_in_rows(), (std::vector<std::int32_t>{1, 2, 3, 5, 4}));
}

// Whatever the owner's comparison answers (contradictions, equal items called "before",
// failures), the sort ends with every item once, and items it cannot order keep theirs.
TEST_F(ListEventsTest, OwnerSortIsStableAndSafeWhateverItAnswers) {
    std::vector<lv_item> items;
    for (int i = 0; i < 40; ++i) items.push_back(item(i, std::to_string(i % 4)));
    make(items);
    lv_sort_items(host, 1, [](window_id, std::int32_t a, std::int32_t b, int) -> std::optional<bool> {
        // With <=, two equal items are each called "before" the other, which is not the strict
        // ordering std::sort demands. The sort has to cope and still leave equals in place.
        return a % 4 <= b % 4;  // "before" for equals too
    });
    // The expected order groups ids by remainder, each group in its original order: 0, 4, ... 36,
    // then 1, 5, ... 37, and so on.
    std::vector<std::int32_t> want;
    for (int k = 0; k < 4; ++k)
        for (int i = k; i < 40; i += 4) want.push_back(i);
    EXPECT_EQ(ids_in_rows(), want);

    lv_sort_items(host, 1, [](window_id, std::int32_t, std::int32_t, int) -> std::optional<bool> { return std::nullopt; });
    EXPECT_EQ(ids_in_rows(), want);

    // The fixed seed gives the same contradictory answers on each run, so a failure can be
    // repeated.
    std::mt19937 chance(7);
    lv_sort_items(host, 1, [&](window_id, std::int32_t, std::int32_t, int) -> std::optional<bool> { return chance() & 1; });
    std::vector<std::int32_t> got = ids_in_rows();
    // With random answers no particular order can be expected, so the ids are sorted and checked
    // only for none lost and none doubled.
    std::sort(got.begin(), got.end());
    std::vector<std::int32_t> all(40);
    for (int i = 0; i < 40; ++i) all[static_cast<std::size_t>(i)] = i;
    EXPECT_EQ(got, all);
    for (std::int32_t id = 0; id < 40; ++id) EXPECT_EQ(lv_get_item(host, id).id, id);
}

}  // namespace
}  // namespace mdr
