// New Objects at a point: the diagonal of free places, the row a new Object gets from the
// defaults, palette and Toolbox, the look chosen from a file name or the Picture tool, the
// refusal on a locked level, and the drop point of a dragged link end.
#include "document/entity_codes.h"
#include "editing/create/create_object.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "document/hooks.h"
#include "document/level_masks.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/refs.h"
#include "editing/undo/undo.h"
#include "entities/object_services.h"
#include "files/file_state.h"
#include "render/toolbox_tools.h"
#include "shell/seams.h"
#include "support/plain_view_fixture.h"
#include "support/private_settings_folder.h"
#include "support/temp_folder.h"
#include "viewport/drawn_rects.h"
#include "viewport/palette.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

namespace fs = std::filesystem;

class CreateObject : public plain_view_fixture {
protected:
    testing_support::private_settings_folder settings{"create-object", {.settings = "settings"}};
    std::vector<std::string> boxes;

    void SetUp() override {
        plain_view_fixture::SetUp();
        clear_undo_tables();
        reset_toolbox_tools();
        load_level_masks();
        seams::user_output.error_box = [this](const std::string& text, const std::string& title) {
            boxes.push_back(title + ": " + text);
        };
    }
    void TearDown() override {
        clear_undo_tables();
        obj_defaults_.clear();
        reset_palette_state();
        plain_view_fixture::TearDown();
        load_level_masks();
    }
    static const object_row& row(std::uint16_t ref) { return *j_.find(by_key, ref); }
};

// Each new Object at one point takes the next free place on the diagonal, whatever the level
// of the Object standing there.
TEST_F(CreateObject, ThreeAtOnePointStandOnTheDiagonal) {
    const auto place_of_new = [](int x, int y) {
        const std::optional<std::uint16_t> ref = create_object_at("Idea", x, y, "", 0);
        record_undo_entry("Create Object");
        return ref ? std::pair<int, int>{row(*ref).x, row(*ref).y} : std::pair<int, int>{};
    };
    std::vector<std::pair<int, int>> places;
    for (int i = 0; i < 3; ++i) places.push_back(place_of_new(470, 430));
    EXPECT_EQ(places, (std::vector<std::pair<int, int>>{{470, 430}, {500, 400}, {530, 370}}));
    j_.push_back(testing_support::object_at(99, 7, 2000, 2000).with_id("other level"));
    EXPECT_EQ(place_of_new(2000, 2000), (std::pair<int, int>{2030, 1970}));
}

TEST_F(CreateObject, NewRowTakesDefaultsPaletteAndCurrentLevel) {
    set_view_position(4, 0, 0);
    color0_.clear();
    color0_.push_back({9, gui::rgb(1, 2, 3)});
    const std::optional<std::uint16_t> ref = create_object_at("Idea", 10, 20, "notes.txt", 0);
    ASSERT_TRUE(ref);
    const object_row& o = row(*ref);
    EXPECT_EQ(o.id, "Idea");
    EXPECT_EQ(o.level, 4);
    EXPECT_EQ(o.color, 9);  // the palette index, not its colour value
    EXPECT_EQ(o.size, 15);
    EXPECT_EQ(o.style, 0x2001u);
    EXPECT_EQ(o.shape, current_tool(toolbox_group::object_shape));
    EXPECT_EQ(o.contents, "notes.txt");
    EXPECT_EQ(o.geometry, 0u);
    EXPECT_EQ(o.extra, 0);
    // The bracket stays open for the caller's step name; nothing was marked before.
    EXPECT_TRUE(is_change_open());
    EXPECT_TRUE(before_.empty());
    EXPECT_TRUE(marked_obj_.empty());
    EXPECT_EQ(get_para(para::highest_level), 4);
}

// The defaults' style is a 16-bit value: every bit of it is kept, and none above.
TEST_F(CreateObject, StyleIsTheDefaultsSixteenBits) {
    set_object_defaults({"Rovo", 0, 30, 0xFFFF});
    const std::optional<std::uint16_t> ref = create_object_at("Rovo", 0, 0, "", 0);
    ASSERT_TRUE(ref);
    EXPECT_EQ(row(*ref).style, 0xFFFFu);
    EXPECT_EQ(row(*ref).size, 30);
}

TEST_F(CreateObject, SnapsToTheObjectGridAfterTheFreePlace) {
    set_para(para::snap_objects, 100);
    j_.push_back(testing_support::object_at(1, 1, 140, 160));
    const std::optional<std::uint16_t> ref = create_object_at("A", 140, 160, "", 0);
    ASSERT_TRUE(ref);
    // (170, 130) is the free place; the grid then rounds it.
    EXPECT_EQ(row(*ref).x, 200);
    EXPECT_EQ(row(*ref).y, 100);
}

TEST_F(CreateObject, LockedLevelChangesNothing) {
    set_para(para::locked_levels, 1 << 1);
    load_level_masks();
    EXPECT_EQ(create_object_at("A", 0, 0, "", 0), std::nullopt);
    EXPECT_TRUE(j_.empty());
    EXPECT_TRUE(ref1_.empty());  // no reference taken
    EXPECT_FALSE(is_change_open());
    EXPECT_EQ(boxes.size(), 1u);
}

// The Picture tool without a chosen picture: "hint.bmp", and its kind-2 record.
TEST_F(CreateObject, PictureToolGetsHintBmpAndItsRecord) {
    set_current_tool(toolbox_group::object_shape, new_object_code::picture_shape);
    const std::optional<std::uint16_t> ref = create_object_at("Pic", 0, 0, "", 0);
    ASSERT_TRUE(ref);
    EXPECT_EQ(row(*ref).shape, 169);
    EXPECT_EQ(row(*ref).contents, "hint.bmp");
    ASSERT_EQ(bin_.size(), 1u);
    const attachment_row& a = bin_[bin_.first()];
    EXPECT_EQ(a.key, *ref);
    EXPECT_EQ(a.kind, 2);
    EXPECT_EQ(a.name, "hint.bmp");
    EXPECT_EQ(a.a, 0);
    EXPECT_EQ(a.b, 0);
    EXPECT_EQ(a.data, binary{0});
    // Undo of the step takes the record out with the Object.
    mark_single_object(*ref);
    record_undo_entry("Create Object");
    edit_command(edit_code::undo);
    EXPECT_TRUE(j_.empty());
    EXPECT_TRUE(bin_.empty());
}

TEST_F(CreateObject, LookFromFileNameAndTool) {
    testing_support::temp_folder tmp("create-object-look");
    const std::string photo = tmp.file("Photo.JPG");
    std::ofstream(photo) << "x";
    const std::string chosen = tmp.file("Chosen.png");
    std::ofstream(chosen) << "x";
    const std::string folder = tmp.file("Mixed Case");
    fs::create_directory(folder);
    currentmdr_.clear();
    currentmdr_.push_back({0, tmp.file("plan.mdr")});
    struct look_case {
        const char* what;
        int tool;
        std::string file, default_picture;
        new_object_look look;
    };
    const look_case cases[] = {
        {"picture file over the Box tool", 161, photo, "", {169, 5, photo, true}},
        {"missing picture is a plain file", 161, photo + ".gone.jpg", "", {161, 5, photo + ".gone.jpg"}},
        {"folder, case kept, whatever the tool", 169, folder, "", {225, 39, folder}},
        {"Picture tool with a chosen picture", 169, "", chosen, {169, 5, chosen}},
        {"Picture tool, chosen picture gone", 169, "", chosen + "x", {169, 5, "hint.bmp"}},
        {"a bare picture name is the document's", 161, "Photo.JPG", "", {169, 5, "Photo.JPG", true}},
        {"HomeFile icon", 314, "home.mdr", "", {314, 14, "home.mdr"}},
        {"Mindara file icon without recent files", 313, "x.mdr", "", {313, 6, ""}},
        {"other tools keep the file name", 165, "notes.txt", "", {165, 5, "notes.txt"}},
    };
    for (const look_case& c : cases)
        EXPECT_EQ(choose_new_object_shape(c.tool, 5, c.file, c.default_picture), c.look) << c.what;
}

// The nearest drawn centre below 200 (|dx| + |dy|) wins, the first drawn of equal ones;
// else ref0, or with ref0 0 a new Object at the point.
TEST_F(CreateObject, DropPointFindsTheNearestDrawnObject) {
    const auto drawn = [this](std::uint16_t ref, int cx, int cy) {
        j_.push_back(testing_support::object_at(ref, 1, cx, cy));
        add_object_rect({view, ref, 1, {cx - 20, cy + 20, cx + 20, cy - 20}, 0, 0, {}, 1});
    };
    drawn(1, 0, 0);
    drawn(2, 300, 0);   // 150 from (150, 0), as is 1
    drawn(3, 1000, 1000);
    // objrect_ is newest first: Object 2 was drawn last, so it comes first.
    EXPECT_EQ(object_at_drop_point(150, 0, 9), 2);
    EXPECT_EQ(object_at_drop_point(40, 30, 9), 1);
    EXPECT_EQ(object_at_drop_point(600, 600, 9), 9);
    EXPECT_EQ(object_at_drop_point(1000, 1199, 9), 3);  // 199 away
    EXPECT_EQ(object_at_drop_point(1000, 1200, 9), 9);  // 200 is too far
    const std::size_t before = j_.size();
    const std::optional<std::uint16_t> made = object_at_drop_point(600, 600, 0);
    ASSERT_TRUE(made);
    EXPECT_EQ(j_.size(), before + 1);
    EXPECT_EQ(row(*made).x, 600);
    EXPECT_EQ(row(*made).id, "Rovo");
}

TEST_F(CreateObject, RegisteredAsTheDocumentsWayToCreate) {
    register_create_object();
    const std::optional<std::uint16_t> ref = hooks::document.create_object_at("Hooked", 5, 6, "", 0);
    ASSERT_TRUE(ref);
    EXPECT_EQ(row(*ref).id, "Hooked");
}

}  // namespace
}  // namespace mdr
