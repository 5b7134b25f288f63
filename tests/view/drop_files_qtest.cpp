// Files dropped on the view become Objects that open them, near the cursor and none on
// another; a folder becomes a folder icon; the Object defaults are the same afterwards, and a
// locked level takes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "document/action_codes.h"
#include "document/hooks.h"
#include "document/level_masks.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "editing/create/create_object.h"
#include "editing/undo/undo.h"
#include "entities/object_services.h"
#include "platform/gui/events.h"
#include "platform/gui/message_box.h"
#include "shell/seams.h"
#include "support/plain_view_fixture.h"
#include "support/private_settings_folder.h"
#include "support/temp_folder.h"
#include "view/view_events.h"

namespace mdr {
namespace {

class DropFiles : public plain_view_fixture {
protected:
    testing_support::private_settings_folder settings{"drop-files", {.settings = "settings"}};
    testing_support::temp_folder tmp{"drop-files"};

    void SetUp() override {
        plain_view_fixture::SetUp();
        clear_undo_tables();
        load_level_masks();
        register_create_object();
        hooks::document.view_device_to_document = [](view_point p) { return std::optional<view_point>(p); };
        seams::user_output.error_box = [](const std::string&, const std::string&) {};
        set_object_defaults({"Rovo", 0, 20, 0x2001});
    }
    void TearDown() override {
        gui::clear_scripted_answers();
        clear_undo_tables();
        obj_defaults_.clear();
        plain_view_fixture::TearDown();
        load_level_masks();
    }
    std::string file(const std::string& name) {
        const std::string path = tmp.file(name);
        std::ofstream(path) << "x";
        return path;
    }
    void drop(const std::string& names) {
        gui::event e = gui::native_event(gui::native_message::dropped_files);
        e.text = names;
        view_drop_files(view, e);
    }
};

TEST_F(DropFiles, ThreeFilesBecomeOpenFileObjectsApart) {
    const std::string folder = tmp.file("Some Folder");
    std::filesystem::create_directory(folder);
    gui::clear_box_log();
    gui::script_answer(gui::answer_button(gui::box_answer::no));
    drop(file("Plan.txt") + "\n" + file("notes.TXT") + "\n" + folder + "\n");
    ASSERT_EQ(j_.size(), 3u);
    // Each new Object is offered to the folder import, which asks only for a folder; No
    // builds no tree.
    ASSERT_EQ(gui::box_log().size(), 1u);
    EXPECT_EQ(gui::box_log().front().text, "Creating a Bottom Tree Cluster from " + folder);
    EXPECT_EQ(gui::scripted_answers_left(), 0u);
    std::set<std::pair<int, int>> places;
    for (const object_row& o : j_) {
        EXPECT_EQ(o.action, action_code::open_file) << o.id;
        places.insert({o.x, o.y});
    }
    EXPECT_EQ(places.size(), 3u);
    const object_row last = j_[j_.last()];
    EXPECT_EQ(last.shape, new_object_code::folder_icon);
    EXPECT_EQ(last.contents, folder);  // the path keeps its case
    EXPECT_EQ(object_defaults(), (object_defaults_row{"Rovo", 0, 20, 0x2001}));
    // One step per file, each taking out its own Object.
    EXPECT_EQ(undoq_.size(), 3u);
    EXPECT_FALSE(is_change_open());
    edit_command(edit_code::undo);
    EXPECT_EQ(j_.size(), 2u);
    EXPECT_FALSE(j_.find(by_key, last.ref));
}

TEST_F(DropFiles, LockedLevelTakesNothingAndKeepsTheDefaults) {
    set_para(para::locked_levels, 1 << 1);
    load_level_masks();
    drop(file("a.txt") + "\n" + file("b.txt"));
    EXPECT_TRUE(j_.empty());
    EXPECT_EQ(object_defaults(), (object_defaults_row{"Rovo", 0, 20, 0x2001}));
}

}  // namespace
}  // namespace mdr
