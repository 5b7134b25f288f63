// The popup helpers select and repaint no more than they must.
#include "editing/marking/popup_targets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/entities.h"
#include "document/records.h"
#include "document/sequence_table.h"
#include "shell/commands/menu_tags.h"
#include "shell/hooks.h"
#include "shell/state/change_marks.h"
#include "shell/state/state_tables.h"
#include "support/document_fixture.h"
#include "support/rows.h"

namespace mdr {
namespace {

using testing_support::link_between;

// Checks the popup helpers through two results: the marked-entity tables they leave and the
// repaint marks they record. Both readers below go through take_change_marks, which hands the
// marks over and empties them, so each look covers only what happened since the one before. A test
// must therefore take or discard earlier marks before it compares new ones.
class PopupEntities : public testing_support::document_fixture {
protected:
    // The areas marked for repainting since the last look, taken.
    static std::vector<rect> taken_areas() {
        std::vector<rect> out;
        for (const marked_area& a : take_change_marks().areas) out.push_back(a.area);
        return out;
    }
    // The entities marked for repainting since the last look, taken: Objects, Shapes, Links.
    static std::string taken_entities() {
        // Taken once and kept, since a second take would find the lists empty. Bars stay even when
        // a kind has no entries: Object 5 alone gives "5 | |", Link 4-9 alone "| | 4-9".
        const change_marks m = take_change_marks();
        std::string out;
        for (std::uint16_t r : m.drawn_objects) out += std::to_string(r) + " ";
        out += "|";
        for (const marked_shape_area& sh : m.shapes) out += " " + std::to_string(sh.ref);
        out += " |";
        for (const auto& [r1, r2] : m.links) out += " " + std::to_string(r1) + "-" + std::to_string(r2);
        return out;
    }
};

TEST_F(PopupEntities, SelectOnlyKeepsOtherKindsForAnObjectAndNothingElseForShapesAndLinks) {
    marked_obj_.push_back({1});
    marked_obj_.push_back({2});
    marked_shape_.push_back({3});
    select_only_object(5);
    EXPECT_EQ(refs_of(marked_obj_), std::vector<std::uint16_t>{5});
    EXPECT_EQ(refs_of(marked_shape_), std::vector<std::uint16_t>{3});
    // The new selection is repainted.
    EXPECT_EQ(taken_entities(), "5 | |");  // Shape 3 has no row to repaint

    // With Object 5 still marked from above, select_only_shape now has an Object, a Link and
    // another Shape to clear.
    marked_link_.push_back({1, 2});
    select_only_shape(8);
    EXPECT_TRUE(marked_obj_.empty());
    EXPECT_TRUE(marked_link_.empty());
    EXPECT_EQ(refs_of(marked_shape_), std::vector<std::uint16_t>{8});

    (void)take_change_marks();
    // The marks left by the Shape selection were dropped first, so only the Link's own repaint is
    // compared.
    select_only_link(4, 9);
    EXPECT_TRUE(marked_shape_.empty());
    ASSERT_EQ(marked_link_.size(), 1u);
    EXPECT_TRUE(is_link_marked(4, 9));
    EXPECT_EQ(taken_entities(), "| | 4-9");
}

TEST_F(PopupEntities, OutgoingLabelsInTableOrderWithoutSequencerLinks) {
    b_.push_back(link_between(1, 2).with_style(0x0100).with_label("first"));
    b_.push_back(link_between(3, 1).with_label("incoming"));
    b_.push_back(link_between(1, 4).with_style(16 * 256).with_label("sequencer"));
    // Shares the high byte 16 with the row above but has 3 in the low byte, 4099 against 4096. It
    // must be listed, so a test on the high byte alone would be too wide.
    b_.push_back(link_between(1, 6).with_style(16 * 256 + 3).with_label("form 16, style 3"));
    b_.push_back(link_between(1, 5).with_style(17 * 256).with_label("last"));
    EXPECT_EQ(outgoing_link_labels(1), (std::vector<std::string>{"first", "form 16, style 3", "last"}));
    // Object 2 is only the far end of a Link, which does not count as outgoing.
    EXPECT_TRUE(outgoing_link_labels(2).empty());
}

TEST_F(PopupEntities, StyleTogglesRepaintWhatTheBitChanges) {
    hooks::shell.units_per_pixel = [] { return 2; };
    const rect object{100, 500, 300, 200};  // document Y grows upwards

    redraw_after_style_toggle(menu_tag::collapse, object);
    // Growing outwards adds to the top and subtracts from the bottom. The margin of 160 units is
    // 80 pixels at 2 units each, giving {-60, 660, 460, 40}.
    EXPECT_EQ(taken_areas(), (std::vector<rect>{{100 - 160, 500 + 160, 300 + 160, 200 - 160}}));

    redraw_after_style_toggle(menu_tag::drop_text, object);
    // The area first reaches 3000 further right and down, to 3300 and -2800, then grows by 200 on
    // each side to {-100, 700, 3500, -3000}.
    EXPECT_EQ(taken_areas().back(), (rect{100 - 200, 500 + 200, 3300 + 200, -2800 - 200}));

    // A leftover row that the blink toggle has to clear, besides repainting a margin of 20 units.
    toggle_blink_.push_back({4});
    redraw_after_style_toggle(menu_tag::blink, object);
    EXPECT_EQ(taken_areas().back(), (rect{100 - 20, 500 + 20, 300 + 20, 200 - 20}));
    EXPECT_TRUE(toggle_blink_.empty());

    // A row of an old sequence left in place would show that none was computed.
    obj_seq_.push_front({9, 1, 0, " 1 ", "stale"});
    redraw_after_style_toggle(menu_tag::object_no_seq, object);
    EXPECT_EQ(obj_seq_.find_first_if([](const sequence_row& r) { return r.text == "stale"; }), decltype(obj_seq_)::npos);
    // One take serves both checks, as areas and whole_view are handed over together.
    const change_marks m = take_change_marks();
    EXPECT_TRUE(m.areas.empty());
    EXPECT_TRUE(m.whole_view);
}

}  // namespace
}  // namespace mdr
