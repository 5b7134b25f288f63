// A move of every marked Object, Shape and Link of a document dropped in the view, then its
// Undo and Redo, as the saved file shows them: the drop writes the file this program has
// always written for it, Undo gives back the file of before byte for byte, and Redo the
// file of the drop.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "document/file_format.h"
#include "document/records.h"
#include "editing/drag/finish_entity_drags.h"
#include "release_fixture.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"
#include "support/rows.h"
#include "support/slurp.h"
#include "support/temp_folder.h"

namespace mdr {
namespace {

using testing_support::link_between;
using testing_support::object_at;
using testing_support::shape_on;

constexpr std::uint16_t objects = 400;

// Spread over the plane and three levels by fixed arithmetic, so the file never depends on
// a library's random numbers: Objects with picture files, Links with and without curve
// records, Shapes with and without point lists, and plotted points.
void fill_document() {
    for (std::uint32_t i = 1; i <= objects; ++i) {
        const auto ref = static_cast<std::uint16_t>(i);
        object_row o = object_at(ref, static_cast<std::int32_t>(i % 3), static_cast<std::int32_t>(i * 7919 % 18000) - 9000,
                                 static_cast<std::int32_t>(i * 104729 % 18000) - 9000);
        o.id = "Object " + std::to_string(i);
        o.contents = i % 4 ? "" : "text of " + std::to_string(i);
        o.shape = 160 + static_cast<std::int32_t>(i % 16);
        j_.push_back(std::move(o));
        if (i % 10 == 0) bin_.push_back({i, attach::picture_file, "p" + std::to_string(i) + ".bmp", 0, 0, {}});
    }
    for (std::uint32_t i = 0; i < objects; ++i) {
        const auto from = static_cast<std::uint16_t>(i + 1);
        const auto to = static_cast<std::uint16_t>((i + 1 + i % 5) % objects + 1);
        link_row l = link_between(from, to);
        l.label = i % 4 ? "" : "label " + std::to_string(i);
        b_.push_back(std::move(l));
        if (i % 3 == 0) bin_.push_back({link_key(from, to), attach::link_curve, "", 0, 0, le32s({10, 20, -30, 40})});
    }
    for (std::uint32_t i = 0; i < objects / 10; ++i) {
        const auto ref = static_cast<std::uint16_t>(i + 2);
        const std::int32_t x = static_cast<std::int32_t>(i * 3571 % 16000) - 8000;
        const std::int32_t y = static_cast<std::int32_t>(i * 2749 % 16000) - 8000;
        s_.push_back(shape_on(ref, i % 4 == 0 ? 26 : 1 + static_cast<std::int32_t>(i % 20), static_cast<std::int32_t>(i % 3),
                              {x, y, x + 300, y - 200}));
        if (i % 4 == 0) bin_.push_back({ref, attach::polygon, "", 3, 0, le32s({x, y, x + 100, y, x, y - 100})});
    }
    for (std::int32_t i = 0; i < 60; ++i) xy_.push_back({i % 3, i % 2, i * 97 - 3000, 3000 - i * 89, 0});
}

class big_move_files : public release_fixture {
protected:
    testing_support::temp_folder dir{"big-move"};

    void SetUp() override {
        release_fixture::SetUp();
        set_para(para::snap_objects, 0);
        fill_document();
    }
    std::string saved() const {
        const std::string path = dir.file("doc.mdr");
        write_document_tables(path);
        return testing_support::slurp(path);
    }
};

TEST_F(big_move_files, drop_undo_and_redo_of_everything_marked_save_the_expected_files) {
    const std::string before = saved();
    for (const object_row& o : j_) mark_object(o.ref);
    for (const shape_row& s : s_) mark_shape(s.ref);
    for (const link_row& l : b_) mark_link(l.ref1, l.ref2);

    drag_row d;
    d.mode = drag_mode::move_objects;
    d.sub = 12;
    d.ref = 7;
    d.aux = 1;
    d.start1 = 0, d.start2 = 20, d.start3 = 40, d.start4 = 0;
    d.cur1 = 130, d.cur2 = -70, d.cur3 = 170, d.cur4 = -90;
    begin_drag(d);
    EXPECT_EQ(finish_object_drags(left()), std::nullopt) << "the marks stay, so the release goes on";
    const std::string moved = saved();
    EXPECT_EQ(moved, testing_support::slurp(MDR_FIXTURES "/big_move.moved.mdr"));

    edit_command(edit_code::undo);
    EXPECT_EQ(saved(), before);
    edit_command(edit_code::redo);
    EXPECT_EQ(saved(), moved);
    edit_command(edit_code::undo);
    EXPECT_EQ(saved(), before);
}

}  // namespace
}  // namespace mdr
