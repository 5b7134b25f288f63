// The label editing that follows Connect A-B when "Enter Label while creating Link" is on:
// it opens on the new Link as its popup's Change Label would, once the Link's step is
// recorded, and never for the patterns, a refused Link or while a text box is open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing/connect_marked.h"
#include "editing/undo.h"
#include "entities/link_services.h"
#include "platform/gui/windows.h"
#include "shell/menu_tags.h"
#include "shell/selection.h"
#include "shell/settings.h"
#include "shell/state_tables.h"
#include "support/edit_fixture.h"
#include "support/private_settings_folder.h"

namespace mdr {
namespace {

using testing_support::object_at;

class link_label_test : public testing_support::edit_fixture {
protected:
    testing_support::private_settings_folder settings{"link_label"};
    window_id frame = no_window;
    // Per Change Label command: the popup row it was sent for and the newest undo step.
    std::vector<std::string> label_edits;

    void SetUp() override {
        edit_fixture::SetUp();
        reset_link_defaults();
        for (std::uint16_t r = 1; r <= 3; ++r) j_.push_back(object_at(r, 1, r * 100, 0));
        gui::window_spec desc;
        desc.kind = gui::window_kind::frame;
        desc.rect = {0, 0, 300, 200};
        desc.on_event = [this](window_id, const gui::event& e) -> gui::result {
            if (e.kind != gui::event_kind::menu || e.tag != menu_tag::change_link_label) return std::nullopt;
            const popup_row& p = popup_menu_inst_[popup_menu_inst_.first()];
            const std::vector<std::string> steps = step_names();
            label_edits.push_back(std::to_string(p.menu_id) + " " + std::to_string(p.int1) + "->" +
                                  std::to_string(p.int2) + " after " + (steps.empty() ? "no step" : steps.front()));
            return 0;
        };
        frame = gui::create_window(desc);
        main_inst_.push_back({frame});
        regi_set_int("Menu", 12, 1);
    }
    void TearDown() override {
        if (gui::is_window(frame)) gui::destroy_window(frame);
        gui::process_pending_events();
        reset_link_defaults();
        edit_fixture::TearDown();
    }
    void connect(std::int32_t variant, std::initializer_list<std::uint16_t> marked) {
        for (std::uint16_t r : marked) mark_object(r);
        connect_marked_objects(variant, static_cast<int>(marked.size()));
    }
};

TEST_F(link_label_test, connect_a_b_opens_the_new_links_label_after_recording_it) {
    connect(0, {2, 1});
    EXPECT_EQ(label_edits, (std::vector<std::string>{"11026 2->1 after Create Link"}));

    label_edits.clear();
    connect(1, {1, 2, 3});  // Multi: no label editing
    connect(0, {2, 1});     // refused: the Link is there
    EXPECT_TRUE(label_edits.empty());

    textbox_inst_.push_back({frame, 1, 3, 0});
    connect(0, {3, 1});
    EXPECT_TRUE(label_edits.empty()) << "a text box is open";
    textbox_inst_.clear();

    regi_set_int("Menu", 12, 0);
    connect(0, {3, 2});
    EXPECT_TRUE(label_edits.empty()) << "the preference is off";
    EXPECT_EQ(b_.size(), 5u);
}

}  // namespace
}  // namespace mdr
