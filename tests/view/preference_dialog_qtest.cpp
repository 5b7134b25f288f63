// The Preference dialog driven as the user would: it opens with every group closed and the
// stored values marked, a caption opens and closes its group, a choice takes its group's
// mark, Set Defaults shows the built-in values, OK stores exactly what changed with the
// reactions that make it take effect, and Cancel stores nothing.
#include "shell/help/help.h"
#include "view/preference_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "chrome/preference_lines.h"
#include "document/entities.h"
#include "document/hooks.h"
#include "entities/object_services.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/draw.h"
#include "platform/gui/owner_list.h"
#include "platform/gui/windows.h"
#include "platform/registry/settings_file.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/seams.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "support/diagram_support.h"
#include "support/document_fixture.h"
#include "support/modal_driver.h"
#include "support/private_settings_folder.h"
#include "support/reset_hooks.h"
#include "support/slurp.h"
#include "view/preference_apply.h"
#include "view/view_window.h"
#include "viewport/view_layout.h"

namespace mdr {
namespace {

constexpr int list = preference_list_id;
const char* const keywords[] = {"File", "Menu", "Pref", "Hint", "Backup", "HTTP", "Window", "Text"};

using settings_snapshot = std::map<std::string, std::vector<int>>;

settings_snapshot snapshot() {
    settings_snapshot s;
    for (const char* k : keywords) s[k] = regi_get_list(k);
    return s;
}

// The (keyword, position, value) that differ between two snapshots.
std::vector<std::string> differences(const settings_snapshot& a, const settings_snapshot& b) {
    std::vector<std::string> out;
    for (const auto& [k, before] : a) {
        const std::vector<int>& after = b.at(k);
        for (std::size_t i = 0; i < std::max(before.size(), after.size()); ++i) {
            const int x = i < before.size() ? before[i] : 0;
            const int y = i < after.size() ? after[i] : 0;
            if (x != y) out.push_back(k + " #" + std::to_string(i + 1) + " = " + std::to_string(y));
        }
    }
    return out;
}

int index_of(window_id dlg, std::string_view caption) {
    const std::vector<std::string> items = gui::list_items(dlg, list);
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
        if (items[i] == caption) return i;
    return -1;
}

bool selected(window_id dlg, std::string_view caption) {
    const std::vector<int> s = gui::list_selections(dlg, list);
    return std::find(s.begin(), s.end(), index_of(dlg, caption)) != s.end();
}

void click(window_id dlg, std::string_view caption) {
    const int at = index_of(dlg, caption);
    ASSERT_GE(at, 0) << caption;
    gui::click_list_item(dlg, list, at);
}

class PreferenceDialog : public testing_support::document_fixture {
protected:
    testing_support::private_settings_folder settings{"preference_dialog"};
    testing_support::modal_driver driver;
    std::vector<std::string> boxes;

    void SetUp() override {
        document_fixture::SetUp();
        reset_menu_state();
        seams::user_output.error_box = [this](const std::string& text, const std::string& title) {
            boxes.push_back(title + ": " + text);
        };
    }
    void TearDown() override {
        testing_support::reset_all_hooks();
        reset_menu_state();
        document_fixture::TearDown();
    }
    bool run(std::function<void(window_id)> actions) {
        return driver.run(preference_dialog_id, std::move(actions), [] { return open_preference_dialog(no_window); });
    }
};

TEST_F(PreferenceDialog, OpensClosedAndGroupsOpenAndCloseWithTheirChoices) {
    regi_set_int("File", 6, 2);
    regi_set_int("Menu", 5, 0);
    run([](window_id dlg) {
        EXPECT_EQ(gui::list_count(dlg, list), 49);
        EXPECT_EQ(gui::list_items(dlg, list).front(), "File Opening and Saving");
        EXPECT_FALSE(selected(dlg, "Toolbar On"));
        EXPECT_TRUE(selected(dlg, "Statusbar On"));
        EXPECT_FALSE(selected(dlg, "Open which file when starting up..."));

        const int caption = index_of(dlg, "Open which file when starting up...");
        click(dlg, "Open which file when starting up...");
        EXPECT_EQ(gui::list_count(dlg, list), 52);
        const std::vector<std::string> items = gui::list_items(dlg, list);
        EXPECT_EQ(items[caption + 1], "Home File");
        EXPECT_EQ(items[caption + 3], "Last opened file");
        EXPECT_EQ(items[caption + 4], "Open Remote files from...");
        EXPECT_TRUE(selected(dlg, "Open which file when starting up..."));  // open: a minus
        EXPECT_TRUE(selected(dlg, "Last opened file"));
        EXPECT_FALSE(selected(dlg, "Home File"));

        // Closed and opened again: the choices once, marked as before.
        click(dlg, "Open which file when starting up...");
        EXPECT_EQ(gui::list_count(dlg, list), 49);
        EXPECT_EQ(index_of(dlg, "Home File"), -1);
        click(dlg, "Open which file when starting up...");
        EXPECT_EQ(gui::list_count(dlg, list), 52);
        EXPECT_TRUE(selected(dlg, "Last opened file"));

        // A heading shows nothing, clicked or not.
        click(dlg, "Navigation");
        EXPECT_FALSE(selected(dlg, "Navigation"));
        gui::click_control(dlg, gui::cancel_id);
    });
}

// In the desktop's font every line shows whole: drawn as wide as the list leaves it beside
// its frame and scroll bar, no line's text reaches the right edge.
TEST_F(PreferenceDialog, EveryLineShowsWhole) {
    run([](window_id dlg) {
        // Open every group, so that its choices are lines too.
        for (const pref_line_row& l : line_)
            if (l.kind == pref_kind::group) click(dlg, l.caption);
        const int width = gui::control_rect(dlg, list).width() - 20;
        const std::vector<std::string> items = gui::list_items(dlg, list);
        for (int i = 0; i < static_cast<int>(items.size()); ++i) {
            const gui::draw_context line = gui::paint_list_item(dlg, list, i, width);
            const std::optional<gui::colour> back = line.device_pixel(line.width() - 1, 0);
            bool clear = true;
            for (int x = line.width() - 4; x < line.width(); ++x)
                for (int y = 0; y < line.height(); ++y) clear = clear && line.device_pixel(x, y) == back;
            EXPECT_TRUE(clear) << items[i];
        }
        gui::click_control(dlg, gui::cancel_id);
    });
}

TEST_F(PreferenceDialog, OkStoresExactlyTheChangedValues) {
    const settings_snapshot before = snapshot();
    const bool ok = run([](window_id dlg) {
        click(dlg, "Max Undo steps...");
        click(dlg, "20 steps");  // the chosen one: stays chosen
        EXPECT_TRUE(selected(dlg, "20 steps"));
        click(dlg, "70 steps");
        EXPECT_TRUE(selected(dlg, "70 steps"));
        EXPECT_FALSE(selected(dlg, "20 steps"));
        click(dlg, "Tooltip On");  // off
        click(dlg, "Check spelling while typing");  // on, then off again
        click(dlg, "Check spelling while typing");
        click(dlg, "Warn duplicate ID creation");  // on
        gui::click_control(dlg, gui::ok_id);
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(differences(before, snapshot()), (std::vector<std::string>{"Menu #6 = 0", "Pref #3 = 1", "Pref #7 = 6"}));
    EXPECT_TRUE(pref_is_checked_.empty());
}

TEST_F(PreferenceDialog, CancelAndUnchangedOkStoreNothing) {
    regi_set_int("Pref", 7, 99);  // a value no line shows
    const std::string stored = testing_support::slurp(settings_file_path());
    const settings_snapshot before = snapshot();
    EXPECT_FALSE(run([](window_id dlg) {
        click(dlg, "Toolbar On");
        gui::click_control(dlg, preference_defaults_id);
        gui::click_control(dlg, gui::cancel_id);
    }));
    EXPECT_EQ(testing_support::slurp(settings_file_path()), stored);
    EXPECT_TRUE(run([](window_id dlg) {
        click(dlg, "Max Undo steps...");
        for (const char* steps : {"10 steps", "20 steps", "50 steps", "100 steps"}) EXPECT_FALSE(selected(dlg, steps));
        gui::click_control(dlg, gui::ok_id);
    }));
    EXPECT_EQ(testing_support::slurp(settings_file_path()), stored);
    EXPECT_EQ(regi_get_int("Pref", 7), 99);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(PreferenceDialog, SetDefaultsShowsTheBuiltInValuesAndOkStoresThem) {
    regi_set_int("Pref", 7, 5);
    regi_set_int("Menu", 6, 0);
    regi_set_int("Pref", 3, 1);
    const settings_snapshot before = snapshot();
    run([](window_id dlg) {
        click(dlg, "Max Undo steps...");
        EXPECT_TRUE(selected(dlg, "60 steps"));
        gui::click_control(dlg, preference_defaults_id);
        // The open group stays open, now showing the default.
        EXPECT_TRUE(selected(dlg, "Max Undo steps..."));
        EXPECT_TRUE(selected(dlg, "20 steps"));
        EXPECT_FALSE(selected(dlg, "60 steps"));
        EXPECT_TRUE(selected(dlg, "Tooltip On"));
        EXPECT_FALSE(selected(dlg, "Warn duplicate ID creation"));
        click(dlg, "Max Undo steps...");
        EXPECT_EQ(gui::list_count(dlg, list), 49);
        gui::click_control(dlg, gui::ok_id);
    });
    EXPECT_EQ(differences(before, snapshot()), (std::vector<std::string>{"Menu #6 = 1", "Pref #3 = 0", "Pref #7 = 1"}));
}

TEST_F(PreferenceDialog, MissingBlinkSoundIsReportedAndStillStored) {
    run([](window_id dlg) {
        click(dlg, "Object Blink Sound...");
        click(dlg, "object_blink2.wav");
        gui::click_control(dlg, preference_help_id);
        gui::click_control(dlg, gui::ok_id);
    });
    EXPECT_EQ(regi_get_int("Pref", 12), 6);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].starts_with("Setting Preferences: Wave file /")) << boxes[0];
    EXPECT_TRUE(boxes[0].ends_with("object_blink2.wav not found")) << boxes[0];
    EXPECT_EQ(last_help_topic(), 183);
}

// The marks as drawn: a closed group a plus, an open one a minus; a chosen choice a dot; a
// ticked box a tick.
TEST_F(PreferenceDialog, MarksAreDrawnFromTheSelection) {
    run([](window_id dlg) {
        auto pixel = [dlg](std::string_view caption, int x, int y) {
            return gui::paint_list_item(dlg, list, index_of(dlg, caption), 300).device_pixel(x, y).value_or(0);
        };
        EXPECT_EQ(pixel("Status line shows...", 20, 5), gui::black);  // the plus's upright
        EXPECT_EQ(pixel("Status line shows...", 18, 7), gui::black);
        click(dlg, "Status line shows...");
        EXPECT_NE(pixel("Status line shows...", 20, 5), gui::black);
        EXPECT_EQ(pixel("Status line shows...", 18, 7), gui::black);
        EXPECT_EQ(pixel("Current commands", 33, 7), gui::black);   // chosen: a dot
        EXPECT_NE(pixel("Mouse position", 33, 7), gui::black);
        EXPECT_EQ(pixel("Statusbar On", 19, 10), gui::black);      // ticked
        EXPECT_NE(pixel("Warn duplicate ID creation", 19, 10), gui::black);
        gui::click_control(dlg, gui::cancel_id);
    });
}

// Toolbar, status bar and scroll bars take effect at once: the frame lays out again, the
// status window hides, and the view is made again, with scroll bars, for the same document,
// with the Toolbox and the Overview that were open.
TEST_F(PreferenceDialog, ToolbarStatusBarAndScrollBarsTakeEffectAtOnce) {
    int frame_sizes = 0;
    std::vector<int> commands;
    gui::window_spec fdesc;
    fdesc.kind = gui::window_kind::frame;
    fdesc.rect = {0, 0, 640, 480};
    fdesc.on_event = [&frame_sizes, &commands](window_id, const gui::event& e) -> gui::result {
        if (e.kind == gui::event_kind::menu) commands.push_back(e.tag);
        // As the frame does: its children are laid out again.
        if (e.kind == gui::event_kind::size) {
            ++frame_sizes;
            layout_view_window();
        }
        return std::nullopt;
    };
    const window_id frame = gui::create_window(fdesc);
    main_inst_.push_back({frame});
    const window_id status = testing_support::child_window(frame, 640, 17);
    status_inst_.push_back({status});
    suspend_consult_.push_back({});
    const window_id old_view = create_view_window(frame);
    ASSERT_NE(old_view, no_window);
    testing_support::place_object(7, 1, 0, 0);
    // The Toolbox (inside the view) and the Overview were open: both come back once.
    set_menu_check(menu_tag::toolbox, 1);
    set_menu_check(menu_tag::overview, 1);
    frame_sizes = 0;

    run([](window_id dlg) {
        click(dlg, "Toolbar On");
        click(dlg, "Statusbar On");
        click(dlg, "Scrollbars On");
        gui::click_control(dlg, gui::ok_id);
    });
    EXPECT_GE(frame_sizes, 1);
    EXPECT_TRUE(commands.empty()) << "the frame was given a command";
    EXPECT_TRUE(is_menu_checked(menu_tag::toolbox));
    EXPECT_TRUE(is_menu_checked(menu_tag::overview));
    EXPECT_EQ(toolbox_inst_.size(), 1u);
    EXPECT_EQ(oview_inst_.size(), 1u);
    ASSERT_EQ(view_inst_.size(), 1u);
    const window_id view = view_inst_[view_inst_.first()].win;
    EXPECT_NE(view, old_view);
    EXPECT_FALSE(gui::is_window(old_view));
    EXPECT_TRUE(suspend_consult_.empty());
    EXPECT_EQ(j_.size(), 1u);  // the document was not loaded again
    gui::set_scroll_range(view, gui::vertical_bar, 0, 100);
    gui::set_scroll_pos(view, gui::vertical_bar, 40);
    EXPECT_EQ(gui::scroll_pos(view, gui::vertical_bar), 40);
    EXPECT_EQ(regi_get_int("Menu", 4), 1);
    EXPECT_EQ(regi_get_int("Menu", 5), 0);
    EXPECT_EQ(regi_get_int("Menu", 2), 0);
    // Laid out without the toolbar row above and the status row below.
    const gui::screen_rect r = gui::outer_rect(view);
    EXPECT_EQ(r.top, 1);
    EXPECT_EQ(r.bottom, gui::client_rect(frame).height() - 1);

    gui::destroy_window(view);
    view_inst_.clear();
    status_inst_.clear();
    main_inst_.clear();
    gui::destroy_window(frame);
}


// Each reaction runs once for a changed value and never for a value already stored.
TEST_F(PreferenceDialog, ReactionsRunOnlyForAChangedValue) {
    std::vector<std::string> seen;
    hooks::document.close_all_text_windows = [&seen] { seen.push_back("text windows"); };
    gui::window_spec fdesc;
    fdesc.kind = gui::window_kind::frame;
    fdesc.visible = false;
    fdesc.on_event = [&seen](window_id, const gui::event& e) -> gui::result {
        if (e.kind == gui::event_kind::menu) seen.push_back("menu " + std::to_string(e.tag));
        return std::nullopt;
    };
    const window_id frame = gui::create_window(fdesc);
    main_inst_.push_back({frame});
    const window_id overview = testing_support::child_window(frame, 50, 50);
    oview_inst_.push_back({overview});

    struct reaction_case {
        int code;
        int value;
        const char* keyword;
        int position;
        std::vector<std::string> effects;
    };
    const reaction_case cases[] = {
        {43, 4, "Text", 6, {}},
        {4, 0, "Text", 2, {"text windows"}},
        {38, 1, "Window", 7, {}},  // the Overview closed now, opened again once posted
        {15, 1, "Text", 1, {}},
        {13, 3, "Backup", 2, {}},
        {42, 4, "Pref", 7, {}},
    };
    for (const reaction_case& c : cases) {
        SCOPED_TRACE(c.code);
        seen.clear();
        apply_pref_value(c.code, c.value);
        EXPECT_EQ(seen, c.effects);
        EXPECT_EQ(regi_get_int(c.keyword, c.position), c.value);
        seen.clear();
        apply_pref_value(c.code, c.value);
        EXPECT_TRUE(seen.empty());
    }
    EXPECT_EQ(object_defaults().action, 42);  // a richtext window for new Objects
    apply_pref_value(15, 0);
    EXPECT_EQ(object_defaults().action, 0);

    oview_inst_.clear();
    main_inst_.clear();
    gui::destroy_window(frame);
}

}  // namespace
}  // namespace mdr
