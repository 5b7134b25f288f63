// Object Properties driven as the user would: it shows the first marked Object, OK rebuilds
// that Object as one "Change Object" step that one Undo takes back whole, a refused check or
// declined question changes nothing (no text file either), values outside their lists stay,
// and the text file of an Open TextFile* action is written only when the change goes on.
#include "entities/object_properties_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "document/entities.h"
#include "document/object_shapes.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/points.h"
#include "document/records.h"
#include "editing/undo/undo.h"
#include "editing/undo/undo_commands.h"
#include "files/file_state.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/draw.h"
#include "platform/gui/host_controls.h"
#include "platform/gui/message_box.h"
#include "platform/pictkit/pictkit.h"
#include "render/current_icon.h"
#include "render/icon_browser.h"
#include "render/icon_store.h"
#include "render/picture_browser.h"
#include "shell/hooks.h"
#include "shell/seams.h"
#include "shell/settings/settings.h"
#include "shell/state/change_marks.h"
#include "shell/state/state_tables.h"
#include "shell/ui/dialog_common.h"
#include "support/modal_driver.h"
#include "support/plain_view_fixture.h"
#include "support/rows.h"
#include "support/slurp.h"
#include "support/temp_folder.h"
#include "support/undo_steps.h"

namespace mdr {
namespace {

using namespace object_properties_ctl;

// List positions of the shape list.
constexpr int box_pos = 1, ellipse_pos = 5, icon_pos = 7, line1_pos = 8, picture_pos = 10, picture_file_pos = 11,
              symbol_pos = 19;
// The action list's position of "Open TextFile*", action 1.
constexpr int open_text_file_pos = 33;

// The tests fill the document tables directly, mark an Object, open the dialog modally and play
// the user from a callback while it is up; afterwards they read the tables and the undo queue. The
// dialog uses up the mark whether it ends by OK, by a refusal or by Cancel, so a test that opens
// it again on the same Object first puts the mark back.
class ObjectProperties : public plain_view_fixture {
protected:
    // Drives the Object Properties dialog. While its callback runs it is busy, so a browser opened
    // from inside the dialog gets a modal_driver of its own.
    testing_support::modal_driver driver;
    // What the error_box seam received. The questions about coordinates and duplicate IDs do not
    // come this way; tests read those from gui::box_log().
    std::vector<std::string> errors;

    void SetUp() override {
        plain_view_fixture::SetUp();
        clear_undo_tables();
        gui::clear_scripted_answers();
        gui::clear_box_log();
        regi_set_int("Pref", 3, 1);
        // Title and text are joined as "title: text", which is why the expected strings start with
        // "Object Properties: " or "Error: ".
        seams::user_output.error_box = [this](const std::string& text, const std::string& title) {
            errors.push_back(title + ": " + text);
        };
    }
    // The tables and answers are global. A scripted answer left unused would reply to a question
    // in a later test, and a document row would still name a temporary folder that is gone.
    void TearDown() override {
        clear_undo_tables();
        currentmdr_.clear();
        gui::clear_scripted_answers();
        plain_view_fixture::TearDown();
    }

    // A level 1 box of size 15 at (100, 200), colour 2, action 0. The two style bits have no part
    // in the edits made here, so tests can check that OK carries them over.
    static object_row sample(std::uint16_t ref = 1) {
        object_row o = testing_support::object_at(ref, 1, 100, 200).with_id("Old").with_colour(2);
        o.style = object_style::new_object | object_style::blink;
        o.contents = "some text";
        return o;
    }
    // Writes the row straight into the table without an undo step, so every step a test later
    // finds comes from the dialog. Marks go to the back: the Object added first is the first
    // marked.
    static void add(const object_row& o, bool marked = true) {
        j_.push_back(o);
        update_level_range();
        if (marked) marked_obj_.push_back({o.ref});
    }
    // The actions run while the dialog is open and must end by closing it, or the modal call
    // inside the last function would not return. The 0 is there because run() hands back the
    // opener's result.
    void dialog(std::function<void(window_id)> actions) {
        driver.run(object_properties_dialog_id, std::move(actions), [] {
            open_object_properties(no_window);
            return 0;
        });
    }
    // The user picks an item: the list's selection changes and the dialog is told.
    static void pick(window_id dlg, int id, int index) {
        // The selection is set before the event goes out, so the dialog's handler finds the new
        // item when it reacts, for instance by enabling the rotate box or opening a browser.
        gui::set_list_selection(dlg, id, index);
        gui::event e;
        e.kind = gui::event_kind::control;
        e.control_id = id;
        e.notify = gui::notify_code::selection_changed;
        gui::send_event(dlg, e);
    }
    // Picking Picture(file*) opens the Picture Browser at once; here the user cancels it.
    static void pick_picture_file(window_id dlg) {
        // The pick does not return until the browser is closed, so the driver that cancels the
        // browser has to be in place around the pick, not after it.
        testing_support::modal_driver browser;
        browser.run(picture_browser_dialog_id, [](window_id b) { gui::click_control(b, gui::cancel_id); }, [&] {
            pick(dlg, shape_list, picture_file_pos);
            return 0;
        });
    }
    static void ok(window_id dlg) { gui::click_control(dlg, gui::ok_id); }
    static void cancel(window_id dlg) { gui::click_control(dlg, gui::cancel_id); }
};

// Edits nearly every field at once, because the Object's row, its cluster record and its picture
// file record are stored apart and must still change and come back together in one step.
TEST_F(ObjectProperties, ShowsTheObjectAndOneUndoRestoresEverythingOkChanged) {
    const object_row before = sample();
    add(before);
    // A box can carry a picture file name too. It shows in the extension field, goes away when the
    // shape becomes an Ellipse, and has to return with Undo.
    set_binary_record({1, attach::picture_file, "old.png", 0, 0, {}});
    dialog([](window_id dlg) {
        EXPECT_EQ(gui::get_control_text(dlg, ref_text), "Ref# = 1");
        EXPECT_EQ(gui::get_control_text(dlg, id_edit), "Old");
        EXPECT_EQ(gui::list_selection(dlg, shape_list), box_pos);
        EXPECT_EQ(gui::list_selection(dlg, size_list), 1);  // "Normal 15"
        EXPECT_EQ(gui::list_items(dlg, size_list)[1], "Normal 15");
        EXPECT_EQ(gui::list_selection(dlg, colour_list), 2);
        EXPECT_EQ(gui::list_selection(dlg, cluster_list), 0);
        // In this list level n stands at position 250 + n: level 1 at 251 here, level 3 at 253
        // below.
        EXPECT_EQ(gui::list_selection(dlg, level_list), 251);
        EXPECT_EQ(gui::list_selection(dlg, action_list), 0);
        EXPECT_EQ(gui::get_control_text(dlg, action_ext), "");  // Open Hypertext takes no extension
        EXPECT_EQ(gui::get_control_text(dlg, shape_ext), "old.png");
        // Rotation is off for a box and becomes available with the Ellipse, so the shape has to be
        // picked before the rotate box is clicked.
        EXPECT_FALSE(gui::is_control_enabled(dlg, rotate_box));

        gui::click_control(dlg, extend_button);
        EXPECT_EQ(gui::get_control_text(dlg, extend_button), "<<");
        // The extended part shows whole: its widest controls end inside the dialog.
        for (int ctl : {cluster_list, y_field})
            EXPECT_LE(gui::control_rect(dlg, ctl).right, gui::client_rect(dlg).right) << ctl;
        gui::set_control_text(dlg, id_edit, "New \"id\"");
        pick(dlg, shape_list, ellipse_pos);
        EXPECT_TRUE(gui::is_control_enabled(dlg, rotate_box));
        gui::click_control(dlg, rotate_box);
        pick(dlg, size_list, 2);      // "Large 25"
        // The position is not the stored code: item 7 is stored as cluster code 3 with spacings
        // 300 and 100.
        pick(dlg, cluster_list, 7);   // "Branch - Right"
        pick(dlg, colour_list, 31);
        pick(dlg, level_list, 253);   // level 3
        // Negative numbers are accepted, and so are blanks around a number: " 40 " is stored as
        // 40.
        gui::set_control_text(dlg, x_field, "-250");
        gui::set_control_text(dlg, y_field, " 40 ");
        ok(dlg);
    });
    // A copy, as is the one taken after Undo: each holds the row as it was at that moment.
    const object_row after = *get_object(1);
    EXPECT_EQ(after.id, "New \"id\"");
    EXPECT_EQ(after.shape, object_shape::ellipse);
    EXPECT_EQ(after.size, 25);
    EXPECT_EQ(after.color, 31);
    EXPECT_EQ(after.level, 3);
    EXPECT_EQ(after.x, -250);
    EXPECT_EQ(after.y, 40);
    // The rotated bit is added to the style; new_object and blink stay set.
    EXPECT_EQ(after.style, before.style | object_style::rotated);
    EXPECT_EQ(after.contents, before.contents);
    const cluster_record c = get_object_cluster(1);
    EXPECT_EQ(c.code, 3);
    EXPECT_EQ(c.a, 300);
    EXPECT_EQ(c.b, 100);
    // An Ellipse has no picture file.
    EXPECT_EQ(get_binary_record(1, attach::picture_file).name, "");
    EXPECT_TRUE(marked_obj_.empty());
    // One name in the list means the row, the cluster and the dropped picture file all belong to
    // the same step.
    EXPECT_EQ(testing_support::undo_step_names(), std::vector<std::string>{"Change Object"});

    edit_command(edit_code::undo);
    const object_row undone = *get_object(1);
    EXPECT_EQ(undone.id, before.id);
    EXPECT_EQ(undone.shape, before.shape);
    EXPECT_EQ(undone.size, before.size);
    EXPECT_EQ(undone.color, before.color);
    EXPECT_EQ(undone.level, before.level);
    EXPECT_EQ(undone.x, before.x);
    EXPECT_EQ(undone.y, before.y);
    EXPECT_EQ(undone.style, before.style);
    // Code 0 stands for an Object without a cluster, the state before OK.
    EXPECT_EQ(get_object_cluster(1).code, 0);
    EXPECT_EQ(get_binary_record(1, attach::picture_file).name, "old.png");
}

// Each case makes two valid edits before the bad one. If the checks ran after part of the change
// was applied, the new ID or size 45 would show up in the Object. No Cancel follows the refusal,
// unlike in the coordinates test, where the dialog stays open.
TEST_F(ObjectProperties, EachRefusedCheckChangesNothing) {
    const struct {
        const char* name;
        std::function<void(window_id)> change;
        const char* error;
    } cases[] = {
        {"embedded picture", [](window_id dlg) { pick(dlg, shape_list, picture_pos); },
         "Object Properties: Cannot change shape to embedded Picture. Use Paste to create embedded Picture."},
        {"action without its extension", [](window_id dlg) { pick(dlg, action_list, open_text_file_pos); },
         "Object Properties: Action Extension cannot be empty"},
        {"picture file without a name", [](window_id dlg) { pick_picture_file(dlg); },
         "Object Properties: Shape Extension cannot be empty"},
        {"symbol angle with letters",
         [](window_id dlg) {
             // The symbol is picked first because the numeric check belongs to that shape. "12a"
             // starts with a valid number, so the whole text has to be numeric, not just its
             // beginning.
             pick(dlg, shape_list, symbol_pos);
             gui::set_control_text(dlg, shape_ext, "12a");
         },
         "Object Properties: Shape Extension must be numeric"},
    };
    // Every pass starts from empty tables and an empty error list; otherwise a second Object with
    // Ref 1 would join the first and the errors would add up.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clear_document_tables();
        clear_undo_tables();
        errors.clear();
        const object_row before = sample();
        add(before);
        dialog([&c](window_id dlg) {
            gui::set_control_text(dlg, id_edit, "Changed");
            pick(dlg, size_list, 4);
            c.change(dlg);
            ok(dlg);
        });
        // Comparing the whole list also proves that a refusal reports one error and not several.
        EXPECT_EQ(errors, std::vector<std::string>{c.error});
        EXPECT_EQ(get_object(1)->id, "Old");
        EXPECT_EQ(get_object(1)->size, 15);
        EXPECT_TRUE(undoq_.empty());
    }
}

// A symbol's angle is kept as text in the same record as a picture file's name, so one lookup
// checks all cases. An empty angle is allowed, while an empty picture file name is refused.
TEST_F(ObjectProperties, SymbolAnglesAndShapeExtensionsAreKeptOrDropped) {
    const struct {
        const char* name;
        int shape_pos;
        const char* ext;
        int shape;
        const char* kept;
    } cases[] = {
        {"a whole angle", symbol_pos, "45", object_shape::symbol, "45"},
        {"no angle", symbol_pos, "", object_shape::symbol, ""},
        {"a picture file", picture_file_pos, "pic.png", object_shape::picture_file, "pic.png"},
        {"a shape without extension drops it", line1_pos, "stale", object_shape::line, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clear_document_tables();
        errors.clear();
        add(sample());
        dialog([&c](window_id dlg) {
            // Picking the picture file shape opens a browser that needs a driver of its own; a
            // plain pick would wait there. The browser is cancelled, so the name comes from the
            // text set below.
            if (c.shape_pos == picture_file_pos)
                pick_picture_file(dlg);
            else
                pick(dlg, shape_list, c.shape_pos);
            gui::set_control_text(dlg, shape_ext, c.ext);
            ok(dlg);
        });
        EXPECT_TRUE(errors.empty());
        EXPECT_EQ(get_object(1)->shape, c.shape);
        EXPECT_EQ(get_binary_record(1, attach::picture_file).name, c.kept);
    }
}

// For an icon the shape number is the icon number itself: 215 is listed under the single icon
// item, with 215 in the extension field. On OK that number goes into the shape, so no extension
// record may remain.
TEST_F(ObjectProperties, IconChoiceStoresTheCurrentIconAndDropsTheExtension) {
    object_row o = sample();
    o.shape = 215;  // an icon number
    add(o);
    // This name must not appear in the extension field, which shows the icon number, and OK has to
    // remove it.
    set_binary_record({1, attach::picture_file, "leftover", 0, 0, {}});
    dialog([](window_id dlg) {
        EXPECT_EQ(gui::list_selection(dlg, shape_list), icon_pos);
        EXPECT_EQ(gui::get_control_text(dlg, shape_ext), "215");
        EXPECT_TRUE(gui::is_control_enabled(dlg, shape_browse));
        EXPECT_TRUE(gui::is_control_enabled(dlg, alt_shape_box));
        // The icon button shows icon 215's own picture.
        gui::process_paint_events();
        const shared_picture icon = load_icon_picture(215);
        // The context belongs to the button's own window, so pixel (0, 0) is the button's corner
        // and the icon is compared without an offset.
        const gui::draw_context button = gui::draw_context::for_window(gui::host_window(dlg, icon_button));
        // Differences are counted so that a failure gives one number, not a message per pixel. A
        // picture pixel holds red, green and blue in its lower three bytes: 0x00FF8000 is compared
        // as 255, 128, 0, and the top byte is left out.
        int differing = 0;
        for (int y = 0; y < icon->height; ++y)
            for (int x = 0; x < icon->width; ++x)
                if (const std::uint32_t p = icon->at(x, y);
                    button.device_pixel(x, y) != gui::rgb(int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)))
                    ++differing;
        EXPECT_EQ(differing, 0);
        // The chooser opens the Icon Browser over the dialog; a click on the third cell picks
        // icon 203 there, and the field follows.
        set_icon_browser_mask(0);
        testing_support::modal_driver browser;
        browser.run(
            icon_browser_dialog_id,
            [](window_id b) {
                gui::event click;
                click.kind = gui::event_kind::mousedown;
                click.x = 5;
                // Cells are 28 high, so 2 * 28 + 5 = 61 lies in the third one, which spans 56 to
                // 83.
                click.y = 2 * 28 + 5;
                // The click goes to the grid's own window, so its coordinates count from the
                // grid's corner and not from the browser's.
                gui::send_event(gui::host_window(b, icon_browser_grid), click);
                gui::click_control(b, gui::ok_id);
            },
            [dlg] {
                gui::click_control(dlg, shape_browse);
                return 0;
            });
        EXPECT_EQ(gui::get_control_text(dlg, shape_ext), "203");
        ok(dlg);
    });
    // OK also makes the chosen icon the current one, besides storing it in the Object.
    EXPECT_EQ(get_current_icon(), 203);
    EXPECT_EQ(get_object(1)->shape, 203);
    EXPECT_EQ(get_binary_record(1, attach::picture_file).name, "");
}

// The picture file's chooser is the Picture Browser, opened where the last picture was chosen
// and listing that picture's kind; the file chosen fills the extension field.
TEST_F(ObjectProperties, PictureFileChooserOpensThePictureBrowserAtTheLastPicture) {
    testing_support::temp_folder pics("object-pictures");
    // Two bitmaps and one PNG: the PNG is there to show that the browser lists one kind at a time.
    for (const char* name : {"first.bmp", "second.bmp", "other.png"})
        pictkit::save_picture({2, 2, std::vector<std::uint32_t>(4, 0xFF00FF00)}, pics.file(name));
    register_picture_browser();
    testing_support::modal_driver browser;
    // This first visit creates the "last picture". It lists all kinds, and OK at once takes
    // first.bmp. The asserts stop the test here if that failed, since everything below rests on
    // it.
    const picture_choice first = browser.run(
        picture_browser_dialog_id, [](window_id b) { gui::click_control(b, gui::ok_id); },
        [&] { return browse_picture_file(no_window, ".*", pics.path()); });
    ASSERT_TRUE(first.ok);
    ASSERT_EQ(get_default_picture_file(), pics.file("first.bmp"));

    add(sample());
    dialog([&](window_id dlg) {
        // Picking the shape opens the browser at once.
        browser.run(
            picture_browser_dialog_id,
            [&](window_id b) {
                EXPECT_EQ(gui::get_control_text(b, picture_browser_control::path), pics.path());
                // The filter follows from first.bmp, the last picture chosen, so other.png is not
                // in the list.
                EXPECT_EQ(gui::get_control_text(b, picture_browser_control::extension), "*.bmp");
                EXPECT_EQ(gui::list_items(b, picture_browser_control::file), (std::vector<std::string>{"first.bmp", "second.bmp"}));
                // Index 1 is second.bmp. No notification is sent, since the browser's OK reads the
                // selection itself.
                gui::set_list_selection(b, picture_browser_control::file, 1);
                gui::click_control(b, gui::ok_id);
            },
            [&] {
                pick(dlg, shape_list, picture_file_pos);
                return 0;
            });
        EXPECT_EQ(gui::get_control_text(dlg, shape_ext), pics.file("second.bmp"));
        // The browse button opens it again; Cancel leaves the field as it is.
        browser.run(
            picture_browser_dialog_id, [](window_id b) { gui::click_control(b, gui::cancel_id); },
            [&] {
                gui::click_control(dlg, shape_browse);
                return 0;
            });
        EXPECT_EQ(gui::get_control_text(dlg, shape_ext), pics.file("second.bmp"));
        ok(dlg);
    });
    EXPECT_EQ(get_binary_record(1, attach::picture_file).name, pics.file("second.bmp"));
}

// A value without a list item leaves the list with no selection, and OK takes that as "keep what
// is there". Otherwise opening and confirming the dialog would alter an Object nobody edited.
TEST_F(ObjectProperties, ValuesOutsideTheirListsStayUnlessAnotherIsPicked) {
    object_row o = sample();
    o.size = 600;
    o.color = 40;
    o.action = 77;
    o.contents = "kept";
    add(o);
    dialog([](window_id dlg) {
        EXPECT_EQ(gui::list_selection(dlg, size_list), std::nullopt);
        EXPECT_EQ(gui::list_selection(dlg, colour_list), std::nullopt);
        EXPECT_EQ(gui::list_selection(dlg, action_list), std::nullopt);
        ok(dlg);
    });
    EXPECT_EQ(get_object(1)->size, 600);
    EXPECT_EQ(get_object(1)->color, 40);
    EXPECT_EQ(get_object(1)->action, 77);
    EXPECT_EQ(get_object(1)->contents, "kept");

    marked_obj_.push_back({1});
    dialog([](window_id dlg) {
        // Picking a size replaces 600 with 5, while colour 40, still without a selection, stays.
        pick(dlg, size_list, 10);  // the plain "5"
        ok(dlg);
    });
    EXPECT_EQ(get_object(1)->size, 5);
    EXPECT_EQ(get_object(1)->color, 40);

    marked_obj_.push_back({1});
    dialog([](window_id dlg) {
        // Size 5 fits both item 0 and item 10. The dialog selects the first match, so the item
        // shown can differ from the one picked, though the stored size is the same.
        EXPECT_EQ(gui::list_selection(dlg, size_list), 0);  // "Small 5", never "5"
        cancel(dlg);
    });
}

TEST_F(ObjectProperties, UntouchedTextsKeepTheirBytes) {
    // Windows-1252 bytes show as their letters; left alone they must not come back as UTF-8.
    object_row o = sample();
    // The byte E9 alone is not valid UTF-8; read back from the field it would turn into the two
    // bytes C3 A9. Quotes and a CR LF pair are included because an edit field could change them
    // too.
    o.id = "Caf\xE9 \"q\"\r\nline";
    // With action 1 the contents show as the action extension, and the picture file shape shows
    // its name, so all three text fields hold such bytes.
    o.action = 1;
    o.contents = "n\xE9.txt";
    o.shape = object_shape::picture_file;
    add(o);
    set_binary_record({1, attach::picture_file, "pic\xE9.png", 0, 0, {}});
    dialog([](window_id dlg) {
        // A real change, 15 to 45, proves that OK went through and the texts were not kept merely
        // because nothing was applied.
        pick(dlg, size_list, 4);
        ok(dlg);
    });
    EXPECT_EQ(get_object(1)->size, 45);
    EXPECT_EQ(get_object(1)->id, o.id);
    EXPECT_EQ(get_object(1)->contents, o.contents);
    EXPECT_EQ(get_binary_record(1, attach::picture_file).name, "pic\xE9.png");
}

TEST_F(ObjectProperties, BadCoordinatesAreRefusedByNameAndKeepTheDialogOpen) {
    add(sample());
    dialog([](window_id dlg) {
        // Empty, trailing letters, beyond the range, and twenty digits that overflow even a 64-bit
        // integer. All four run in the same open dialog, so a refusal that closed it would break
        // the next pass.
        for (const char* bad : {"", "12x", "10001", "99999999999999999999"}) {
            SCOPED_TRACE(bad);
            gui::clear_box_log();
            gui::set_control_text(dlg, x_field, bad);
            ok(dlg);
            // The log is cleared on each pass, so the count covers this attempt alone. The assert
            // protects the access to the first entry.
            ASSERT_EQ(gui::box_log().size(), 1u);
            // rfind with position 0 is a starts-with test: the message must open with the name of
            // the field at fault.
            EXPECT_EQ(gui::box_log()[0].text.rfind("X", 0), 0u);
        }
        cancel(dlg);
    });
    EXPECT_EQ(get_object(1)->x, 100);
    EXPECT_TRUE(undoq_.empty());
    // Cancel uses up the mark as well.
    EXPECT_TRUE(marked_obj_.empty());
}

TEST_F(ObjectProperties, OpensForTheFirstMarkedObjectWithAListedClusterAndOnlyOnce) {
    add(sample(1));
    add(sample(2));
    constexpr std::uint16_t unlisted_code = 10;  // a code the list lacks
    set_object_cluster(1, {unlisted_code, 0, 0});
    // The marks now read 77, 1, 2. The first names no Object and the second has a cluster code the
    // list cannot show, so both are passed over and Object 2 opens.
    marked_obj_.push_front({77});       // no such Object
    int opened = 0;
    dialog([&opened](window_id dlg) {
        ++opened;
        EXPECT_EQ(gui::get_control_text(dlg, ref_text), "Ref# = 2");
        // Asked again while it is open, nothing more opens.
        open_object_properties(no_window);
        cancel(dlg);
    });
    EXPECT_EQ(opened, 1);
    // Nothing marked: no dialog at all (a dialog here would wait for a driver forever).
    marked_obj_.clear();
    open_object_properties(no_window);
}

TEST_F(ObjectProperties, LockedLevelDisablesOk) {
    add(sample());
    // Locks level 1, the sample's own level. The dialog still opens, so the Object can be looked
    // at, but it can only be left with Cancel.
    hooks::shell.check_level_lock = [](int level, bool) { return level == 1; };
    dialog([](window_id dlg) {
        EXPECT_FALSE(gui::is_control_enabled(dlg, gui::ok_id));
        cancel(dlg);
    });
}

// OK marks the formulas changed, for the recompute after the event; Cancel changes nothing.
TEST_F(ObjectProperties, OkMarksTheFormulasChanged) {
    add(sample());
    (void)take_change_marks();
    marked_obj_.push_back({1});
    dialog([](window_id dlg) { cancel(dlg); });
    EXPECT_FALSE(pending_change_marks().formulas);
    marked_obj_.push_back({1});
    // Nothing is edited here: OK alone is enough to mark the formulas.
    dialog([](window_id dlg) { ok(dlg); });
    EXPECT_TRUE(pending_change_marks().formulas);
}

TEST_F(ObjectProperties, CancelledDuplicateIdKeepsTheOldIdButAppliesTheRest) {
    add(sample(1));
    add(testing_support::object_at(2, 1, 0, 0).with_id("Taken"), false);
    // The answer must be queued before the dialog opens, because the question comes up inside OK,
    // which does not return until it is answered.
    gui::script_answer(gui::answer_cancel());
    dialog([](window_id dlg) {
        gui::set_control_text(dlg, id_edit, "Taken");
        pick(dlg, size_list, 3);
        ok(dlg);
    });
    ASSERT_EQ(gui::box_log().size(), 1u);
    EXPECT_EQ(gui::box_log()[0].title, "Duplicate ID");
    // Declining the question drops just the new ID. The dialog does not return to editing, and the
    // size picked, 35, is applied.
    EXPECT_EQ(get_object(1)->id, "Old");
    EXPECT_EQ(get_object(1)->size, 35);
    EXPECT_EQ(get_object(1)->style & object_style::blink, object_style::blink);
}

// Four dialogs in a row work on the same Object, each relying on the one before having left it as
// checked.
TEST_F(ObjectProperties, TextFileIsWrittenOnlyWhenTheChangeGoesOn) {
    testing_support::temp_folder dir("object-properties");
    // Gives the document a path; a relative name such as "notes.txt" is then resolved against that
    // document's folder.
    currentmdr_.push_back({1, dir.file("doc.mdr")});
    // A quote, a line break and the bytes FF FE, which are never valid in UTF-8: any escaping,
    // newline translation or recoding on the way to the file would show.
    const std::string text = "quote \" and\nbreak \xFF\xFE";
    object_row o = sample();
    o.contents = text;
    add(o);

    // A refused check writes nothing.
    dialog([](window_id dlg) {
        pick(dlg, action_list, open_text_file_pos);
        gui::set_control_text(dlg, action_ext, "notes.txt");
        // The action and its extension are valid, and the shape is what gets refused. The file
        // must therefore be written after all the checks, not when the action's own check passes.
        pick(dlg, shape_list, picture_pos);
        ok(dlg);
    });
    EXPECT_FALSE(std::filesystem::exists(dir.file("notes.txt")));
    EXPECT_EQ(get_object(1)->action, 0);

    // A file that cannot be written stops the change with nothing changed.
    errors.clear();
    marked_obj_.push_back({1});
    dialog([](window_id dlg) {
        pick(dlg, action_list, open_text_file_pos);
        // The folder does not exist and is not created, so the write fails. This comes after the
        // checks but before the Object is touched, which is why the ID stays too.
        gui::set_control_text(dlg, action_ext, "no-such-folder/notes.txt");
        gui::set_control_text(dlg, id_edit, "Changed");
        ok(dlg);
    });
    ASSERT_EQ(errors.size(), 1u);
    // Only the start of the message is compared, up to the full path that was tried; what follows
    // is left open.
    EXPECT_EQ(errors[0].rfind("Error: Saving " + dir.file("no-such-folder/notes.txt"), 0), 0u) << errors[0];
    EXPECT_EQ(get_object(1)->id, "Old");
    EXPECT_EQ(get_object(1)->contents, text);
    EXPECT_TRUE(undoq_.empty());

    // Then the file beside the document gets the text, byte for byte, and the Object its name.
    marked_obj_.push_back({1});
    dialog([](window_id dlg) {
        pick(dlg, action_list, open_text_file_pos);
        // The long text held in the contents is not offered as a file name when the action is
        // picked, so the user starts with an empty field.
        EXPECT_EQ(gui::get_control_text(dlg, action_ext), "");
        gui::set_control_text(dlg, action_ext, "notes.txt");
        ok(dlg);
    });
    EXPECT_EQ(testing_support::slurp(dir.file("notes.txt")), text);
    EXPECT_EQ(get_object(1)->action, 1);
    // The text now lives in the file, and the contents hold just its name as it was typed, without
    // the folder.
    EXPECT_EQ(get_object(1)->contents, "notes.txt");
    // The two failed attempts left no steps behind, so the list holds the successful one alone.
    EXPECT_EQ(testing_support::undo_step_names(), std::vector<std::string>{"Change Object"});

    // Reopened, the extension shows the file's name.
    marked_obj_.push_back({1});
    dialog([](window_id dlg) {
        EXPECT_EQ(gui::get_control_text(dlg, action_ext), "notes.txt");
        cancel(dlg);
    });
}

}  // namespace
}  // namespace mdr
