// The in-place text box: a new Object's name is one "Create Object" step, a rename one
// "Change ID" step with the old row; an untouched box loses only the Object made with it;
// Close All, the close delay, several names at once, level names, one-line pastes, and the
// edit commands the box takes from the menu.
#include "editing/create/text_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/level_masks.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "editing/create/create_object.h"
#include "editing/popups/entity_popup_items.h"
#include "editing/popups/object_popup_items.h"
#include "editing/undo/undo.h"
#include "editing/undo/undo_commands.h"
#include "entities/object_services.h"
#include "platform/gui/clipboard_text.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/menus.h"
#include "shell/commands/menu_tags.h"
#include "shell/hooks.h"
#include "shell/settings/settings.h"
#include "support/plain_view_fixture.h"
#include "support/private_settings_folder.h"
#include "support/undo_steps.h"
#include "view/view_window.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

class TextBox : public testing::Test {
protected:
    testing_support::private_settings_folder settings{"text-box", {.settings = "settings"}};
    window_id frame = no_window;
    window_id view = no_window;
    std::vector<int> tags;  // menu commands that reached the frame

    void SetUp() override {
        reset();
        gui::window_spec desc;
        desc.kind = gui::window_kind::frame;
        desc.rect = {0, 0, 1000, 800};
        desc.on_event = [this](window_id, const gui::event& e) -> gui::result {
            if (e.kind != gui::event_kind::menu) return std::nullopt;
            tags.push_back(e.tag);
            return 0;
        };
        frame = gui::create_window(desc);
        main_inst_.push_back({frame});
        view = testing_support::child_window(frame, 900, 700);
        view_inst_.push_back({view});
        register_create_object();
        gui::process_pending_events();
    }
    void TearDown() override {
        gui::destroy_window(frame);
        gui::process_pending_events();
        reset();
    }
    static void reset() {
        testing_support::reset_program_state();
        clear_undo_tables();
        load_level_masks();
        obj_defaults_.clear();
        textbox_timer_.clear();
        textbox_keypressed_.clear();
        textbox_made_object_.clear();
    }

    static window_id box() { return textbox_inst_.empty() ? no_window : textbox_inst_[textbox_inst_.first()].win; }
    static std::string text() { return gui::get_control_text(box(), textbox_edit_id); }
    static void type(const std::string& t) {
        gui::event e;
        e.kind = gui::event_kind::keydown;
        e.control_id = textbox_edit_id;
        e.key = 'A';
        gui::send_event(box(), e);  // a key the box leaves to its editor
        gui::set_control_text(box(), textbox_edit_id, t);
    }
    static void key(int k) {
        gui::event e;
        e.kind = gui::event_kind::keydown;
        e.control_id = textbox_edit_id;
        e.key = k;
        gui::send_event(box(), e);
    }
    static void user(int code) {
        gui::event e;
        e.kind = gui::event_kind::user;
        e.message = code;
        gui::send_event(box(), e);
    }
    static void close_timer() {
        gui::event e;
        e.kind = gui::event_kind::timer;
        e.timer_id = textbox_close_timer;
        gui::send_event(box(), e);
    }
    static std::uint16_t new_object_with_box() { return create_object_at(object_defaults().id_prefix, 100, 100, "", 1).value(); }
    static std::string id_of(std::uint16_t ref) { return get_object_id(ref).value_or("<gone>"); }
    static std::vector<std::string> steps() { return testing_support::undo_step_names(); }
};

TEST_F(TextBox, NamingANewObjectIsOneCreateStepThatUndoTakesOut) {
    const std::uint16_t ref = new_object_with_box();
    ASSERT_NE(box(), no_window);
    EXPECT_EQ(textbox_inst_[textbox_inst_.first()].kind, textbox_mode::object_id);
    EXPECT_EQ(text(), "Rovo");
    EXPECT_EQ(gui::timer_interval(box(), textbox_close_timer), 5000);  // "Pref" #6 = 2
    type("Alpha");
    key(gui::vk::enter);
    EXPECT_EQ(box(), no_window);
    EXPECT_EQ(id_of(ref), "Alpha");
    EXPECT_EQ(steps(), std::vector<std::string>{"Create Object"});
    EXPECT_TRUE(marked_obj_.empty());
    edit_command(edit_code::undo);
    EXPECT_TRUE(j_.empty());
    edit_command(edit_code::redo);
    EXPECT_EQ(id_of(ref), "Alpha");
}

// A new Object whose box is left untouched, or committed untouched, goes without a trace; one
// whose box got a name stays when the timer runs.
TEST_F(TextBox, UntouchedNewObjectGoesUnrecorded) {
    struct ending_case {
        const char* what;
        void (*end)();
    };
    const ending_case cases[] = {
        {"timer", [] { close_timer(); }},
        {"Enter at once", [] { key(gui::vk::enter); }},
        {"Close All", [] { close_textbox_for_close_all(); }},
        {"Back", [] { user(textbox_event::remove_object); }},
    };
    for (const ending_case& c : cases) {
        const std::uint16_t ref = new_object_with_box();
        c.end();
        EXPECT_EQ(box(), no_window) << c.what;
        EXPECT_EQ(id_of(ref), "<gone>") << c.what;
        EXPECT_TRUE(undoq_.empty()) << c.what;
        EXPECT_FALSE(is_change_open()) << c.what;
    }
    const std::uint16_t kept = new_object_with_box();
    gui::set_control_text(box(), textbox_edit_id, "k");  // as the view puts a typed letter
    close_timer();
    EXPECT_NE(box(), no_window);  // a changed text keeps the box, with no timer left
    EXPECT_TRUE(textbox_timer_.empty());
    key(gui::vk::enter);
    EXPECT_EQ(id_of(kept), "k");
    EXPECT_EQ(steps(), std::vector<std::string>{"Create Object"});
}

// A rename records "Change ID" with the old row; an Object the box did not make never goes,
// even when it carries the default ID and the box is left untouched or emptied.
TEST_F(TextBox, RenameIsChangeIdAndNeverDeletes) {
    j_.push_back(testing_support::object_at(5, 1, 0, 0).with_id("Rovo").with_shape(165));
    open_textbox(frame, textbox_mode::object_id, 5, 0);
    close_timer();
    EXPECT_EQ(box(), no_window);
    EXPECT_EQ(id_of(5), "Rovo");
    open_textbox(frame, textbox_mode::object_id, 5, 0);
    close_textbox_for_close_all();
    EXPECT_EQ(id_of(5), "Rovo");
    open_textbox(frame, textbox_mode::object_id, 5, 0);
    type("");
    close_timer();
    EXPECT_EQ(id_of(5), "Rovo");

    open_textbox(frame, textbox_mode::object_id, 5, 0);
    type("Beta");
    key(gui::vk::enter);
    EXPECT_EQ(id_of(5), "Beta");
    EXPECT_EQ(steps(), std::vector<std::string>{"Change ID"});
    edit_command(edit_code::undo);
    EXPECT_EQ(id_of(5), "Rovo");
    EXPECT_EQ(j_.size(), 1u);
}

// Enter or Delete in an emptied box cancel it through Close All, after the key.
TEST_F(TextBox, EmptyBoxEnterOrDeletePostsCloseAll) {
    for (int k : {gui::vk::enter, gui::vk::del}) {
        tags.clear();
        const std::uint16_t ref = new_object_with_box();
        type("");
        key(k);
        EXPECT_NE(box(), no_window);
        gui::process_pending_events();
        EXPECT_EQ(tags, std::vector<int>{menu_tag::close_all}) << k;
        close_textbox_for_close_all();
        EXPECT_EQ(id_of(ref), "<gone>");
    }
    EXPECT_TRUE(undoq_.empty());
}

// Several names at once: the first names the Object, the rest go to children, last typed
// first; a separator setting outside the list splits nothing.
TEST_F(TextBox, SeveralNamesAtOnce) {
    std::vector<std::string> handed;  // the lines the children are made from, in order
    std::uint16_t parent = 0;
    hooks::shell.create_objects_from_words = [&](std::uint16_t p, const std::string& head,
                                                 const std::vector<std::string>& tail, int) {
        parent = p;
        handed.push_back(head);
        handed.insert(handed.end(), tail.begin(), tail.end());
        return std::optional<std::vector<std::string>>(std::vector<std::string>{});
    };
    regi_set_int("Menu", 3, 0);
    const std::uint16_t ref = new_object_with_box();
    type("Alpha;Beta;Gamma");
    key(gui::vk::enter);
    EXPECT_EQ(id_of(ref), "Alpha");
    EXPECT_EQ(parent, ref);
    EXPECT_EQ(handed, (std::vector<std::string>{"Gamma", "Beta"}));
    handed.clear();
    const std::uint16_t trailing = new_object_with_box();
    type("Solo;");
    key(gui::vk::enter);
    EXPECT_EQ(id_of(trailing), "Solo");
    EXPECT_EQ(handed, std::vector<std::string>{""});

    regi_set_int("Menu", 3, 9);
    const std::uint16_t whole = new_object_with_box();
    type("One;Two");
    key(gui::vk::enter);
    EXPECT_EQ(id_of(whole), "One;Two");
}

TEST_F(TextBox, CloseDelayBySetting) {
    const struct {
        int pref;
        std::optional<int> ms;
    } cases[] = {{0, 3000}, {2, 5000}, {5, 20000}, {6, 10000000}, {7, std::nullopt}, {-1, std::nullopt}};
    for (const auto& c : cases) {
        regi_set_int("Pref", 6, c.pref);
        EXPECT_EQ(textbox_close_delay(), c.ms) << c.pref;
    }
    regi_set_int("Pref", 6, 9);
    new_object_with_box();
    EXPECT_NE(box(), no_window);
    EXPECT_TRUE(textbox_timer_.empty());
}

// A new box commits the one still open, so its name is kept as its own step.
TEST_F(TextBox, NewBoxCommitsTheOpenOne) {
    const std::uint16_t first = new_object_with_box();
    type("First");
    const std::uint16_t second = new_object_with_box();
    EXPECT_EQ(id_of(first), "First");
    EXPECT_EQ(textbox_inst_.size(), 1u);
    EXPECT_EQ(textbox_inst_[textbox_inst_.first()].ref1, second);
    type("Second");
    key(gui::vk::enter);
    EXPECT_EQ(steps(), (std::vector<std::string>{"Create Object", "Create Object"}));
    edit_command(edit_code::undo);
    EXPECT_EQ(id_of(second), "<gone>");
    EXPECT_EQ(id_of(first), "First");
}

TEST_F(TextBox, LevelNames) {
    open_textbox(frame, textbox_mode::level_name, 7, 0);
    EXPECT_EQ(text(), "Level 7");
    type("Ideas");
    user(textbox_event::commit);
    EXPECT_EQ(get_string_para(para::level_name(7)), "Ideas");
    open_textbox(frame, textbox_mode::level_name, 7, 0);
    EXPECT_EQ(text(), "Ideas");
    type("Level 7");  // the default name stores nothing, the earlier name stays
    user(textbox_event::commit);
    EXPECT_EQ(get_string_para(para::level_name(7)), "Ideas");
    // Close All leaves a level box; its untouched default name closes it at the timer.
    open_textbox(frame, textbox_mode::level_name, -3, 0);
    EXPECT_EQ(text(), "Level -3");
    EXPECT_FALSE(close_textbox_for_close_all());
    EXPECT_NE(box(), no_window);
    close_timer();
    EXPECT_EQ(box(), no_window);
    EXPECT_EQ(get_string_para(para::level_name(-3)), "");
}

TEST_F(TextBox, LinkLabelTakesTheDefaultPositionOnce) {
    j_.push_back(testing_support::object_at(1, 1, 0, 0));
    j_.push_back(testing_support::object_at(2, 1, 300, 0));
    b_.push_back(testing_support::link_between(1, 2));
    b_.update(b_.first(), [](link_row& l) { l.label_pos_color = 5; });
    open_textbox(frame, textbox_mode::link_label, 1, 2);
    type("causes");
    user(textbox_event::commit);
    const link_row& l = *b_.find(by_key, link_key(1, 2));
    EXPECT_EQ(l.label, "causes");
    EXPECT_EQ(l.label_pos_color, static_cast<std::uint32_t>(get_link_defaults().list[3]) * 65536u + 5u);
    EXPECT_EQ(steps(), std::vector<std::string>{"Change Label"});
    b_.update(b_.first(), [](link_row& r) { r.label_pos_color = 7 * 65536 + 5; });
    open_textbox(frame, textbox_mode::link_label, 1, 2);
    type("leads to");
    user(textbox_event::commit);
    EXPECT_EQ(b_.find(by_key, link_key(1, 2))->label_pos_color, 7u * 65536u + 5u);
}

// The edit commands go to the box's editor and end there; any other command goes on. What
// is pasted or set stays one line.
TEST_F(TextBox, MenuCommandsAndOneLineText) {
    new_object_with_box();
    for (int tag : {menu_tag::undo, menu_tag::redo, menu_tag::cut, menu_tag::copy, menu_tag::paste, menu_tag::delete_marked})
        EXPECT_EQ(pass_menu_to_textbox(box(), tag), 0) << tag;
    EXPECT_EQ(pass_menu_to_textbox(box(), menu_tag::save), 1);
    gui::set_clipboard_text("two\nlines\r\nhere");
    user(textbox_event::paste_whole);
    EXPECT_EQ(text(), "two lines here");
    gui::set_control_text(box(), textbox_edit_id, "a\nb");
    EXPECT_EQ(text(), "a b");
    user(textbox_event::copy_whole);
    EXPECT_EQ(gui::clipboard_text(), "a b");
}

}  // namespace
}  // namespace mdr

namespace mdr {
namespace {

// A press in the view while a box is open commits the box and does nothing else.
TEST_F(TextBox, PressInTheViewCommitsTheBox) {
    gui::window_spec desc;
    desc.parent = frame;
    desc.rect = {0, 0, 300, 200};
    // The view's own start-up is left out: only its mouse-press rule is under test.
    desc.on_event = [](window_id w, const gui::event& e) -> gui::result {
        return e.kind == gui::event_kind::create ? gui::result{0} : win_view_eh(w, e);
    };
    const window_id pressed = gui::create_window(desc);
    const std::uint16_t ref = new_object_with_box();
    type("Pressed");
    gui::event press;
    press.kind = gui::event_kind::mousedown;
    press.x = 50;
    press.y = 50;
    EXPECT_EQ(gui::send_event(pressed, press), 0);
    EXPECT_EQ(box(), no_window);
    EXPECT_EQ(id_of(ref), "Pressed");
    EXPECT_EQ(j_.size(), 1u);
    EXPECT_EQ(commit_open_textbox(), false);  // To Center without a box: the frame's own clause
}

}  // namespace
}  // namespace mdr

namespace mdr {
namespace {

// The popups' Rename ID and Change Label open the box over the entity the popup was opened
// for, marked alone.
TEST_F(TextBox, PopupCommandsOpenTheBoxOverTheirEntity) {
    j_.push_back(testing_support::object_at(1, 1, 0, 0));
    j_.push_back(testing_support::object_at(2, 1, 300, 0));
    b_.push_back(testing_support::link_between(1, 2));
    marked_obj_.push_back({2});
    ASSERT_TRUE(do_object_popup_item(menu_tag::rename_id, 1));
    ASSERT_NE(box(), no_window);
    EXPECT_EQ(textbox_inst_[textbox_inst_.first()].kind, textbox_mode::object_id);
    EXPECT_EQ(textbox_inst_[textbox_inst_.first()].ref1, 1);
    ASSERT_EQ(marked_obj_.size(), 1u);
    EXPECT_EQ(marked_obj_[marked_obj_.first()].ref, 1);
    type("Renamed");
    user(textbox_event::commit);
    EXPECT_EQ(id_of(1), "Renamed");
    EXPECT_EQ(steps(), std::vector<std::string>{"Change ID"});

    ASSERT_TRUE(do_entity_popup_item(menu_tag::change_link_label, 1, 2));
    ASSERT_NE(box(), no_window);
    EXPECT_EQ(textbox_inst_[textbox_inst_.first()].kind, textbox_mode::link_label);
    EXPECT_TRUE(marked_obj_.empty());
    ASSERT_EQ(marked_link_.size(), 1u);
    type("causes");
    user(textbox_event::commit);
    EXPECT_EQ(b_.find(by_key, link_key(1, 2))->label, "causes");

    // A popup for an entity that is gone since opens nothing.
    do_entity_popup_item(menu_tag::change_link_label, 1, 9);
    EXPECT_EQ(box(), no_window);
}

}  // namespace
}  // namespace mdr

namespace mdr {
namespace {

// A box the timer closes after a key, still on the default name, keeps its Object: the
// creation is then its own step, not part of whatever is recorded next.
TEST_F(TextBox, AKeptObjectOfATimedOutBoxIsItsOwnStep) {
    const std::uint16_t ref = new_object_with_box();
    type(object_defaults().id_prefix);
    close_timer();
    EXPECT_EQ(box(), no_window);
    ASSERT_NE(j_.find(by_key, ref), nullptr);
    EXPECT_EQ(steps(), std::vector<std::string>{"Create Object"});
    EXPECT_FALSE(is_change_open());
    undo_menu_command();
    EXPECT_EQ(j_.find(by_key, ref), nullptr);
}

}  // namespace
}  // namespace mdr
