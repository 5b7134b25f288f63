// Edits recompute the formula Objects after their event when recomputation is automatic, and
// not when it is manual: a Delete typed in the view, a Paste from the Edit menu and an Object
// dragged by the mouse. Repeat keeps the user's command, never the recompute.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "document/derived.h"
#include "document/entities.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "editing/marking/hit_test.h"
#include "platform/gui/menus.h"
#include "platform/gui/mouse_state.h"
#include "platform/gui/user_input.h"
#include "platform/gui/windows.h"
#include "shell/commands/menu_tags.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"
#include "support/after_event.h"
#include "support/private_settings_folder.h"
#include "support/program_fixture.h"
#include "support/rows.h"
#include "viewport/drag_state.h"
#include "viewport/drawn_rects.h"

namespace mdr {
namespace {

class FormulaRecompute : public testing_support::program_fixture {
protected:
    testing_support::private_settings_folder folder{"formula-recompute", {.settings = "settings", .user_data = "data"}};

    void SetUp() override {
        program_fixture::SetUp();
        ASSERT_NE(start(), no_window);
        settle();
    }
    // X holds 5, Y computes X*2; the others are plain Objects to delete, copy and drag.
    void place_document() {
        clear_marks();
        j_.clear();
        j_.push_back(testing_support::object_at(1, 1, 0, 0).with_id("X").with_contents("5"));
        j_.push_back(testing_support::object_at(2, 1, 300, 0).with_id("Y").with_contents("=X*2"));
        j_.push_back(testing_support::object_at(3, 1, -300, 0).with_id("A"));
        j_.push_back(testing_support::object_at(4, 1, 0, -200).with_id("B"));
        set_para(para::compute_mode, 1);
        gui::invalidate(view());
        settle();
    }
    // Y's shown value made stale: only a recompute puts the computed one back.
    static void make_stale() {
        f_.clear();
        f_.push_front({2, "stale"});
    }
    static std::string shown_value_of_y() {
        const ref_text_row* v = f_.find(by_key, 2);
        return v ? v->text : "";
    }
    static int remembered() { return prev_menu_cmd_.empty() ? 0 : prev_menu_cmd_[prev_menu_cmd_.first()].tag; }
    static void mark_only(std::uint16_t ref) {
        clear_marks();
        mark_object(ref);
    }
    // The mouse over Object 4's marking zone, pressed there, moved well past a click and let
    // go, the left button held meanwhile.
    static void drag_object_b() {
        const rect r = get_object_rect(4).value();
        const gui::point grip = view_document_to_device({r.left + 5, (r.top + r.bottom) / 2}).value();
        bool held = false;
        gui::set_left_button_source([&held] { return held; });
        for (const auto& [kind, dx] : {std::pair{gui::event_kind::mousemove, 0}, std::pair{gui::event_kind::mousedown, 0},
                                       std::pair{gui::event_kind::mousemove, 120}, std::pair{gui::event_kind::mouseup, 120}}) {
            gui::event e;
            e.kind = kind;
            e.x = grip.x + dx;
            e.y = grip.y;
            held = kind == gui::event_kind::mousedown || (held && kind == gui::event_kind::mousemove);
            testing_support::deliver_event(view(), e);
            settle();
            if (kind == gui::event_kind::mousedown) {
                EXPECT_NE(current_drag(), nullptr) << "no drag began";
            }
        }
        gui::set_left_button_source({});
    }
};

TEST_F(FormulaRecompute, AnEditRecomputesAfterItsEventOnlyWhenRecomputeIsAutomatic) {
    struct edit_case {
        const char* name;
        std::function<void(window_id frame)> edit;
        std::function<bool()> done;  // the edit's own change
        int command;                 // what Repeat gives afterwards; 0 for a drag, which is no command
    };
    const edit_case cases[] = {
        {"Delete typed in the view",
         [](window_id) {
             mark_only(3);
             gui::set_focus(view());
             gui::user_type_later(gui::vk::del, 0, "");
             settle();
         },
         [] { return j_.find(by_key, 3) == nullptr; }, menu_tag::delete_marked},
        {"Paste from the Edit menu",
         [](window_id frame) {
             mark_only(4);
             ASSERT_TRUE(gui::user_choose_menu_item(frame, menu_tag::copy));
             settle();
             make_stale();
             ASSERT_TRUE(gui::user_choose_menu_item(frame, menu_tag::paste));
             settle();
         },
         [] { return j_.size() == 5; }, menu_tag::paste},
        {"Object dragged", [](window_id) { drag_object_b(); }, [] { return j_.find(by_key, 4)->x != 0; }, 0},
    };
    for (const edit_case& c : cases) {
        for (const int manual : {0, 1}) {
            SCOPED_TRACE(std::string(c.name) + (manual ? ", manual" : ", automatic"));
            place_document();
            set_para(para::manual_recompute, manual);
            prev_menu_cmd_.clear();
            make_stale();
            c.edit(frame);
            ASSERT_TRUE(c.done());
            EXPECT_EQ(shown_value_of_y(), manual ? "stale" : "10");
            if (c.command != 0) {
                EXPECT_EQ(remembered(), c.command);
            }
            EXPECT_NE(remembered(), menu_tag::recompute);
        }
    }
}

}  // namespace
}  // namespace mdr
