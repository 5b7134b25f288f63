// Rows read from a file stay sound under the edits that follow: a Link label changed in its
// box (grown past the room a short text takes and shrunk back), a thousand Objects pasted,
// everything deleted, each undone and the document saved again, give back the very bytes
// the document saved as read.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "document/file_format.h"
#include "document/records.h"
#include "editing/create/text_box.h"
#include "editing/popups/entity_popup_items.h"
#include "files/workflow.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/events.h"
#include "platform/gui/menus.h"
#include "platform/gui/windows.h"
#include "shell/commands/menu_tags.h"
#include "shell/state/state_tables.h"
#include "shell/state/text_box_codes.h"
#include "support/private_settings_folder.h"
#include "support/program_fixture.h"
#include "support/slurp.h"

namespace mdr {
namespace {

namespace fs = std::filesystem;

// Builds a document of 1000 Objects and 999 Links straight in the tables, writes it to a file and
// opens that file in the running program, so the rows under test come from the reader. SetUp saves
// once after the open and keeps those bytes as the baseline. The test then makes each edit through
// the menus or the Link label box, undoes it, checks a few telling rows and saves over the same
// file. The cases share one program and one document, so each starts from what the undo before it
// left.
constexpr std::uint16_t objects = 1000;
// An Object whose text is longer than the reader shares a block for.
constexpr std::uint16_t long_text_ref = 500;

class EditAfterRead : public testing_support::program_fixture {
protected:
    testing_support::private_settings_folder folder{"edit-after-read", {.settings = "settings", .user_data = "data"}};
    const fs::path file = fs::path(folder.path()) / "Read.mdr";
    // Taken from a save after the open, not from the output of write_document, so two saves of the
    // running program are compared.
    std::string saved_as_read;

    // Objects with short and long IDs and texts with escapes, a Link from each (most without
    // a label), points and attachments with keys past 32 bits.
    void write_document() const {
        clear_document_tables();
        for (std::uint16_t r = 1; r <= objects; ++r) {
            object_row o;
            o.ref = r;
            // Refs divisible by 3 get the longer ID: 999 becomes "Object 999 with a longer name",
            // the ID the test looks up.
            o.id = "Object " + std::to_string(r) + (r % 3 ? "" : " with a longer name");
            o.level = 1;
            o.x = -9000 + 18 * r;
            o.y = (r % 40) * 200 - 4000;
            o.shape = 160;
            o.size = 15;
            o.style = 0x2001u;
            o.contents = r % 2 ? "" : "line one\r\nsays \"two\" at C:\\path " + std::string(r % 50, 'x');
            // Replaces the text set just above: 40000 letters and the five characters of the
            // quoted word make the 40005 checked after each undo.
            if (r == long_text_ref) o.contents = std::string(40000, 'L') + "\"end\"";
            j_.push_back(std::move(o));
        }
        // Stops one short because each Link runs to the next ref; the last is 999 to 1000.
        for (std::uint16_t r = 1; r < objects; ++r) {
            link_row l;
            l.ref1 = r;
            l.ref2 = static_cast<std::uint16_t>(r + 1);
            l.label_pos_color = 12u << 16;
            // Every fourth Link has a label, so 8 to 9 reads "label 8" and 9 to 10 is empty, the
            // two values the test expects back.
            l.label = r % 4 ? "" : "label " + std::to_string(r);
            b_.push_back(std::move(l));
        }
        for (std::int32_t i = 0; i < 300; ++i) xy_.push_back({i % 3, 1, i * 7, -i * 5, 0x3F3F3F * (i % 4)});
        bin_.push_back({link_key(4, 5), attach::link_curve, "", 1, 2, {1, 2, 3}});
        write_document_tables(file.string());
        // Emptied again so that the rows SetUp counts after the open cannot be leftovers of this
        // method.
        clear_document_tables();
    }
    void SetUp() override {
        program_fixture::SetUp();
        write_document();
        ASSERT_NE(start(), no_window);
        ASSERT_EQ(open_document_file(file.string()), 1);
        settle();
        ASSERT_EQ(j_.size(), objects);
        saved_as_read = save();
        ASSERT_FALSE(saved_as_read.empty());
    }

public:
    // Public because the edit lambdas reach these members through a plain EditAfterRead reference,
    // which protected access from the derived test class does not allow.
    std::string save() {
        EXPECT_TRUE(gui::user_choose_menu_item(frame, menu_tag::save));
        settle();
        return testing_support::slurp(file);
    }
    void change_label(std::uint16_t ref1, std::uint16_t ref2, const std::string& text) {
        ASSERT_TRUE(do_entity_popup_item(menu_tag::change_link_label, ref1, ref2));
        ASSERT_NE(box(), no_window);
        gui::set_control_text(box(), textbox_edit_id, text);
        gui::event commit;
        commit.kind = gui::event_kind::user;
        commit.message = textbox_event::commit;
        gui::send_event(box(), commit);
        settle();
        EXPECT_EQ(label(ref1, ref2), text);
    }
    void pick(int tag) {
        ASSERT_TRUE(gui::user_choose_menu_item(frame, tag));
        settle();
    }
    static window_id box() { return textbox_inst_.empty() ? no_window : textbox_inst_[textbox_inst_.first()].win; }
    static std::string label(std::uint16_t ref1, std::uint16_t ref2) {
        const link_row* l = b_.find(by_key, link_key(ref1, ref2));
        // A missing Link must not look like one with an empty label, which is a value the test
        // expects.
        return l ? l->label : "<gone>";
    }
};

TEST_F(EditAfterRead, EachEditUndoneSavesTheBytesSavedAsRead) {
    struct edit_case {
        const char* name;
        void (*edit)(EditAfterRead& t);
    };
    const edit_case cases[] = {
        {"a Link label changed in its box",
         [](EditAfterRead& t) {
             t.change_label(9, 10, "a label longer than any inline text");
             EXPECT_EQ(label(8, 9), "label 8");
         }},
        {"a read label grown past the inline room, shrunk back, and each undone",
         [](EditAfterRead& t) {
             // Three changes are queued and two undone here, which leaves "short"; the undo in the
             // loop below takes back the first and restores "label 8".
             t.change_label(8, 9, "short");
             t.change_label(8, 9, "now longer than fifteen bytes");
             t.change_label(8, 9, "tiny");
             t.pick(menu_tag::undo);
             EXPECT_EQ(label(8, 9), "now longer than fifteen bytes");
             t.pick(menu_tag::undo);
             EXPECT_EQ(label(8, 9), "short");
         }},
        {"a thousand Objects pasted",
         [](EditAfterRead& t) {
             t.pick(menu_tag::select_objects);
             t.pick(menu_tag::copy);
             t.pick(menu_tag::paste);
             EXPECT_EQ(j_.size(), 2u * objects);
         }},
        {"everything deleted",
         [](EditAfterRead& t) {
             t.pick(menu_tag::select_objects_and_links);
             t.pick(menu_tag::delete_marked);
             EXPECT_TRUE(j_.empty());
             EXPECT_TRUE(b_.empty());
         }},
    };
    for (const edit_case& c : cases) {
        SCOPED_TRACE(c.name);
        c.edit(*this);
        // One undo has to reverse the whole edit still standing, be it a single label, 1000 pasted
        // Objects or the deletion of all Objects and Links.
        pick(menu_tag::undo);
        EXPECT_EQ(j_.size(), objects);
        EXPECT_EQ(label(9, 10), "");
        EXPECT_EQ(label(8, 9), "label 8");
        ASSERT_NE(j_.find(by_id, key_index::text_key("Object 999 with a longer name")), nullptr);
        EXPECT_EQ(j_.find(by_key, long_text_ref)->contents.size(), 40005u);
        // Compared inside EXPECT_TRUE so that a mismatch does not print two whole documents.
        EXPECT_TRUE(save() == saved_as_read);
    }
}

}  // namespace
}  // namespace mdr
