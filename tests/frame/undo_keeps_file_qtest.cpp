// An edit and its Undo give back the document as it was: saved again, the file holds the
// bytes it held before the edit, every row at its place (the Object and Link counts the
// edit changed included), for a move by the mouse, a delete, a paste and a recoloured Link,
// each taken back by the Edit menu's Undo.
#include "frame/frame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "document/entities.h"
#include "document/records.h"
#include "editing/attribute_changes.h"
#include "editing/marking/hit_test.h"
#include "platform/gui/mouse_state.h"
#include "platform/gui/windows.h"
#include "shell/commands/command_bus.h"
#include "shell/commands/menu_tags.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"
#include "support/after_event.h"
#include "support/private_settings_folder.h"
#include "support/program_fixture.h"
#include "support/slurp.h"
#include "viewport/drawn_rects.h"

namespace mdr {
namespace {

namespace fs = std::filesystem;

class UndoKeepsFile : public testing_support::program_fixture {
protected:
    testing_support::private_settings_folder folder{"undo-keeps-file", {.settings = "settings", .user_data = "data"}};
    const fs::path doc = fs::path(folder.path()) / "shapes.mdr";
    bool held = false;

    void SetUp() override {
        program_fixture::SetUp();
        // Links between Objects of the shown level, one of them labelled.
        std::ofstream(doc, std::ios::binary) << testing_support::slurp(fs::path(MDR_FIXTURES) / "all_shapes.mdr")
                                             << "b_(2,3,0,0,0,0,\"first\")\r\nb_(3,4,0,0,0,0,\"\")\r\n"
                                             << "b_(7,8,0,0,0,0,\"\")\r\nb_(13,14,0,0,0,0,\"last\")\r\n";
        ASSERT_NE(start(doc.string()), no_window);
        gui::set_left_button_source([this] { return held; });
        settle();
    }
    void TearDown() override {
        gui::set_left_button_source({});
        program_fixture::TearDown();
    }

public:
    using program_fixture::settle;
    // The command of a menu item, as its key gives it.
    void pick(int tag) {
        give_command(tag);
        settle();
    }
    std::string saved() {
        pick(menu_tag::save);
        return testing_support::slurp(doc);
    }
    void mouse(gui::event_kind kind, gui::point at) {
        gui::event e;
        e.kind = kind;
        e.x = at.x;
        e.y = at.y;
        held = kind == gui::event_kind::mousedown;
        testing_support::deliver_event(view(), e);
        settle();
    }
    // The left edge of an Object of the shown level that is neither the first nor the last
    // of its table, where a press grips it without running its action.
    gui::point grip() {
        for (auto h = j_.next(j_.first()); h != j_.last(); h = j_.next(h)) {
            const std::optional<rect> r = get_object_rect(j_[h].ref);
            if (!r || r->right - r->left < 40) continue;
            const std::optional<gui::point> p = view_document_to_device({r->left + 5, (r->top + r->bottom) / 2});
            if (p) return *p;
        }
        ADD_FAILURE() << "no Object to grip";
        return {};
    }
    void click(gui::point at) {
        mouse(gui::event_kind::mousedown, at);
        mouse(gui::event_kind::mouseup, at);
    }
};

TEST_F(UndoKeepsFile, AnEditUndoneSavesTheFileOfBefore) {
    struct edit {
        const char* name;
        std::function<void(UndoKeepsFile&)> run;
    };
    const edit edits[] = {
        {"move",
         [](UndoKeepsFile& t) {
             const gui::point at = t.grip();
             t.mouse(gui::event_kind::mousedown, at);
             t.mouse(gui::event_kind::mousemove, {at.x + 120, at.y + 30});
             t.mouse(gui::event_kind::mouseup, {at.x + 120, at.y + 30});
         }},
        {"delete",
         [](UndoKeepsFile& t) {
             t.click(t.grip());
             t.pick(menu_tag::delete_marked);
         }},
        {"paste",
         [](UndoKeepsFile& t) {
             t.click(t.grip());
             t.pick(menu_tag::copy);
             t.pick(menu_tag::paste);
         }},
        {"link colour",
         [](UndoKeepsFile& t) {
             ASSERT_GE(b_.size(), 3u);
             const link_row& l = b_[b_.next(b_.first())];
             clear_marks();
             mark_link(l.ref1, l.ref2);
             colour_marked(3);
             testing_support::end_event();
             t.settle();
         }},
    };
    for (const edit& e : edits) {
        SCOPED_TRACE(e.name);
        const std::string before = saved();
        e.run(*this);
        const std::string edited = saved();
        EXPECT_NE(edited, before) << "the edit changed nothing";
        pick(menu_tag::undo);
        EXPECT_EQ(saved(), before);
    }
}

}  // namespace
}  // namespace mdr
