// Cut, Copy and Paste through the system clipboard: records between documents, Cut undone
// and pasted back, pictures of the three kinds as picture Objects, text arming the next
// click, and what is refused or reported.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "document/compressed.h"
#include "document/level_masks.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "editing/clipboard/clipboard_block.h"
#include "editing/clipboard/paste_pictures.h"
#include "editing/clipboard/private_clipboard.h"
#include "editing/undo/undo.h"
#include "entities/object_property_rules.h"
#include "entities/object_services.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/clipboard_text.h"
#include "shell/state/selection.h"
#include "support/document_fixture.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

using testing_support::link_between;
using testing_support::object_at;

using bytes = std::vector<std::uint8_t>;

// Writes in place with the low byte first, so put32(b, 4, 88) stores 88, 0, 0, 0 at bytes 4 to 7.
// The vector is not grown: it must already hold at + 4 bytes.
void put32(bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
// The 16-bit form, with the same order and the same need for room: 0x020C is stored as 0C 02.
void put16(bytes& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// A BMP file of a 20 x 10 image with junk after the bitmap, as a sloppy program offers it.
bytes bmp_file_with_trailing_junk() {
    // The file is 14 header bytes, the packed bitmap and 64 bytes of junk. Apart from "BM" the
    // file header is zero, so its size and offset fields give a reader no help; the bitmap's own
    // header must tell where the image ends.
    std::vector<std::uint32_t> pixels(200, 0xFF00FF00u);
    bytes dib = gui::pack_dib32(20, 10, pixels);
    bytes file{'B', 'M'};
    file.resize(14, 0);
    file.insert(file.end(), dib.begin(), dib.end());
    file.insert(file.end(), 64, 0xEE);
    return file;
}

// Undo tables are emptied on both sides of each test, because the tests count steps and read the
// newest one's name.
class clipboard_test : public testing_support::document_fixture {
protected:
    void SetUp() override {
        document_fixture::SetUp();
        clear_undo_tables();
        pos_.clear();
        // Answers the lock question from the same two sources a test can set, the file_locked flag
        // and the level masks. The second argument is ignored.
        hooks::shell.check_level_lock = [this](int level, bool) { return file_locked || level_is_locked(level); };
    }
    void TearDown() override {
        clear_undo_tables();
        // A text paste leaves an armed click in this table, which would otherwise reach the next
        // test.
        create_obj_later_.clear();
        document_fixture::TearDown();
    }
    static std::size_t objects_of_shape(std::int32_t shape) {
        std::size_t n = 0;
        for (const object_row& o : j_) n += o.shape == shape;
        return n;
    }
};

TEST_F(clipboard_test, copy_leaves_the_document_unchanged_and_paste_adds_linked_copies) {
    j_.push_back(object_at(1, 1, 0, 50));
    j_.push_back(object_at(2, 1, 100, 80));
    b_.push_back(link_between(1, 2));
    mark_object(1);
    mark_object(2);
    mark_link(1, 2);
    ASSERT_TRUE(edit_command(edit_code::copy));
    EXPECT_EQ(modified, 0);
    EXPECT_TRUE(gui::clipboard_has_private_block());

    // Another document: the block is all it knows of the first.
    clear_document_tables();
    // Marks are cleared along with the tables, since they would still name refs 1 and 2 of the
    // first document.
    clear_marks();
    j_.push_back(object_at(1, 1, 500, 500));
    edit_command(edit_code::paste);
    EXPECT_EQ(j_.size(), 3u);
    ASSERT_EQ(b_.size(), 1u);
    // The copies are found through the Link's ends, as their refs are not known beforehand. The x
    // values 0 and 100 are those of the originals, so the Link joins the right pair and this first
    // paste is not shifted.
    const link_row& l = b_[b_.first()];
    EXPECT_NE(l.ref1, 1) << "the copy of Object 1 has a new ref: 1 is taken";
    EXPECT_EQ(j_.find(by_key, l.ref1)->x, 0);
    EXPECT_EQ(j_.find(by_key, l.ref2)->x, 100);
    EXPECT_GT(modified, 0);
}

TEST_F(clipboard_test, cut_is_undone_by_name_and_its_records_paste_back_one_step_off) {
    j_.push_back(object_at(1, 1, 0, 50));
    j_.push_back(object_at(2, 1, 100, 80));
    mark_object(2);
    edit_command(edit_code::cut);
    EXPECT_EQ(j_.size(), 1u);
    EXPECT_EQ(undoq_[undoq_.first()].name, "Cut");
    EXPECT_EQ(last_do_[last_do_.first()].kind, undo_kind::cut);
    edit_command(edit_code::undo);
    EXPECT_EQ(j_.size(), 2u);
    edit_command(edit_code::redo);
    EXPECT_EQ(j_.size(), 1u);
    // The Object is brought back once more before the paste, so the three rows are the two
    // originals and one copy.
    edit_command(edit_code::undo);
    edit_command(edit_code::paste);
    ASSERT_EQ(j_.size(), 3u);
    const object_row& copy = j_[j_.last()];
    // One step adds 40 to x and takes 40 from y: the original at (100, 80) gives a copy at (140,
    // 40).
    EXPECT_EQ(std::pair(copy.x, copy.y), std::pair(140, 40));
    edit_command(edit_code::undo);
    EXPECT_EQ(j_.size(), 2u);
}

// Regression: a paste needing more than half of the 65,535 references did nothing, so Cut
// of 40,000 Objects, Paste and Save lost them. The pasted Objects may now reuse the cut
// ones' numbers, every Link still joins the copies of its own two Objects, and the Link
// to the missing Object 40,001 finds no pasted Object under that number.
TEST_F(clipboard_test, cut_and_paste_of_forty_thousand_objects_brings_each_back_with_its_links) {
    // More than half of the 65,535 refs, so 40,000 new numbers are not free while the cut ones
    // count as taken.
    constexpr std::uint32_t count = 40000;
    for (std::uint32_t r = 1; r <= count; ++r) {
        const auto ref = static_cast<std::uint16_t>(r);
        // A grid 200 wide with a spacing of 100 keeps x and y within -10000 to 10000. Object
        // 40,000 lands at (-10000, 10000).
        j_.push_back(object_at(ref, 1, static_cast<std::int32_t>(r % 200) * 100 - 10000,
                               static_cast<std::int32_t>(r / 200) * 100 - 10000)
                         .with_id("o" + std::to_string(r)));
        mark_object(ref);
        // Every hundredth Object gets a Link to the next, 400 in all. The last runs from 40,000 to
        // 40,001, which does not exist.
        if (r % 100 == 0) {
            b_.push_back(link_between(ref, static_cast<std::uint16_t>(r + 1)));
            mark_link(ref, static_cast<std::uint16_t>(r + 1));
        }
    }
    ASSERT_TRUE(edit_command(edit_code::cut));
    ASSERT_TRUE(j_.empty());
    edit_command(edit_code::paste);
    EXPECT_TRUE(boxes.empty());
    ASSERT_EQ(j_.size(), count);
    std::set<std::string> ids;
    // The ids are unique, so a set as large as the table shows that no Object was lost or pasted
    // twice.
    for (const object_row& o : j_) ids.insert(o.id);
    EXPECT_EQ(ids.size(), count);
    // 400 Links were cut and 399 return. The one with the missing end is left out without a
    // message.
    ASSERT_EQ(b_.size(), count / 100 - 1);
    for (const link_row& l : b_) {
        // Refs may have been dealt out anew, so the pairs are checked by id, which keeps the
        // original number: the Link from "o100" must end at "o101".
        const int from = std::stoi(j_.find(by_key, l.ref1)->id.substr(1));
        EXPECT_EQ(j_.find(by_key, l.ref2)->id, "o" + std::to_string(from + 1));
    }
    EXPECT_EQ(undoq_[undoq_.first()].name, "Paste");
}

// A Copy that the document cannot take back in full is refused with a message, not dropped
// in silence, and changes nothing.
TEST_F(clipboard_test, a_paste_beyond_the_free_references_is_refused_and_says_so) {
    constexpr std::uint32_t count = 40000;
    for (std::uint32_t r = 1; r <= count; ++r) {
        j_.push_back(object_at(static_cast<std::uint16_t>(r), 1, 0, 0));
        mark_object(static_cast<std::uint16_t>(r));
    }
    ASSERT_TRUE(edit_command(edit_code::copy));
    // Copy leaves the originals in place, so 40,000 refs stay taken and 65,535 - 40,000 = 25,535
    // are free.
    edit_command(edit_code::paste);
    EXPECT_EQ(boxes, std::vector<std::string>{"Paste: Cannot paste 40000 Objects: the document has room for 25535 more"});
    EXPECT_EQ(j_.size(), count);
    EXPECT_TRUE(undoq_.empty());
}

TEST_F(clipboard_test, cut_with_nothing_marked_leaves_the_undo_queue_as_it_was) {
    j_.push_back(object_at(1, 1, 0, 0));
    mark_object(1);
    // Removes the only Object, so the Cut that follows finds nothing marked. The queue must still
    // hold just this step.
    edit_command(edit_code::delete_marked);
    edit_command(edit_code::cut);
    ASSERT_EQ(undoq_.size(), 1u);
    EXPECT_EQ(undoq_[undoq_.first()].name, "Delete");
    EXPECT_TRUE(gui::clipboard_has_private_block()) << "the Copy half still ran";
}

TEST_F(clipboard_test, a_bitmap_becomes_one_picture_object_holding_only_the_bytes_its_header_covers) {
    gui::put_clipboard_data("image/bmp", bmp_file_with_trailing_junk());
    edit_command(edit_code::paste);
    edit_command(edit_code::paste);
    ASSERT_EQ(objects_of_shape(173), 2u);
    const object_row& o = j_[j_.first()];
    EXPECT_EQ(o.size, 15);
    EXPECT_EQ(o.style, 1u);
    const object_row& second = j_[j_.last()];
    EXPECT_EQ(std::pair(o.x, o.y), std::pair(second.x, second.y)) << "no shift between picture pastes";
    const attachment_row* a = bin_.find(by_key, attachment_key(o.ref, attach::picture));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->name, ".bmp");
    // The stored data is compressed, so it is expanded before measuring: a 40-byte header plus 20
    // x 10 pixels of 4 bytes. Neither the 14-byte file header nor the junk is kept.
    EXPECT_EQ(expand_binary(a->data).size(), 40u + 800u);
    // Each paste replaces the marks, so only the newer picture is marked.
    ASSERT_EQ(marked_obj_.size(), 1u);
    EXPECT_EQ(marked_obj_[marked_obj_.first()].ref, second.ref);

    // Undo takes back the second paste alone, the Object together with its attachment, so the two
    // counts move in step.
    edit_command(edit_code::undo);
    EXPECT_EQ(j_.size(), 1u);
    EXPECT_EQ(bin_.size(), 1u);
    edit_command(edit_code::redo);
    EXPECT_EQ(j_.size(), 2u);
    EXPECT_EQ(bin_.size(), 2u);
}

// Regression: the paste asked a routine that nothing answered in the Object services, so
// a pasted picture always got action 0 whatever the Object defaults said.
TEST_F(clipboard_test, a_pasted_picture_takes_the_action_of_the_object_defaults) {
    set_object_defaults({.action = action_code::open_rich_text});
    gui::put_clipboard_data("image/bmp", bmp_file_with_trailing_junk());
    edit_command(edit_code::paste);
    EXPECT_EQ(j_[j_.last()].shape, 173);
    EXPECT_EQ(j_[j_.last()].action, action_code::open_rich_text);
    // Later tests must not inherit these defaults. The checks above are EXPECTs, so this line is
    // reached even if one fails.
    obj_defaults_.clear();
}

TEST_F(clipboard_test, metafiles_keep_their_sizes_and_a_plain_one_is_stored_placeable) {
    // Just the header fields a reader needs: record type 1, header size 88, bounds, the signature
    // at 40, and at 48 the total size, which matches the 100 bytes given.
    bytes emf(100, 0);
    put32(emf, 0, 1);
    put32(emf, 4, 88);
    put32(emf, 8, 10);   // bounds: 10, 20, 110, 70
    put32(emf, 12, 20);
    put32(emf, 16, 110);
    put32(emf, 20, 70);
    put32(emf, 40, 0x464D4520u);
    put32(emf, 48, 100);
    gui::put_clipboard_data("image/x-emf", emf);
    edit_command(edit_code::paste);
    ASSERT_EQ(bin_.size(), 1u);
    EXPECT_EQ(bin_[bin_.first()].name, ".emf");
    // The size comes from the bounds: 110 - 10 = 100 wide and 70 - 20 = 50 high.
    EXPECT_EQ(std::pair(bin_[bin_.first()].a, bin_[bin_.first()].b), std::pair(100, 50));

    // A metafile header and one SetWindowExt(y 40, x 300) record, then the end record.
    bytes wmf(18 + 10 + 6, 0);
    // The header says that it is 9 words long, which is 18 bytes. Metafile sizes count 16-bit
    // words, so the 34 bytes in all are stored as 17.
    put16(wmf, 0, 1);
    put16(wmf, 2, 9);
    put16(wmf, 4, 0x300);
    put32(wmf, 6, static_cast<std::uint32_t>(wmf.size() / 2));
    // A record of 5 words at byte 18: size, function, then the arguments in reverse order, y
    // before x. Swapping them would make the picture 40 wide and 300 high.
    put32(wmf, 18, 5);
    put16(wmf, 22, 0x020C);
    put16(wmf, 24, 40);
    put16(wmf, 26, 300);
    // The end record is 3 words long, and its function number 0 comes from the zero fill.
    put32(wmf, 28, 3);
    gui::put_clipboard_data("image/x-wmf", wmf);
    edit_command(edit_code::paste);
    ASSERT_EQ(bin_.size(), 2u);
    const attachment_row& w = bin_[bin_.last()];
    EXPECT_EQ(w.name, ".wmf");
    EXPECT_EQ(std::pair(w.a, w.b), std::pair(300, 40));
    const binary placeable = expand_binary(w.data);
    // The plain metafile is kept whole behind a placeable header of 22 bytes, which carries the
    // size that the plain form lacks.
    ASSERT_EQ(placeable.size(), 22u + wmf.size());
    EXPECT_EQ(placeable, build_placeable_metafile(wmf, 300, 40, 96));
    std::uint16_t sum = 0;
    // XORs the header's eleven words, low byte first. The last word is the checksum of the ten
    // before it, so the total cancels out.
    for (std::size_t at = 0; at < 22; at += 2) sum ^= static_cast<std::uint16_t>(placeable[at] | (placeable[at + 1] << 8));
    EXPECT_EQ(sum, 0) << "the checksum makes the header's words XOR to zero";
}

TEST_F(clipboard_test, unreadable_pictures_are_reported_and_change_nothing) {
    struct bad_case {
        const char* type;
        bytes data;
        const char* error;
    };
    bytes huge(40, 0);
    put32(huge, 0, 40);
    // At 4 bytes a pixel this declares 3,600,000,000 bytes, more than a signed 32-bit size can
    // hold. The reader has to compare the declared size with the data before it allocates or
    // copies.
    put32(huge, 4, 30000);  // 30000 x 30000 declared, 40 bytes given
    put32(huge, 8, 30000);
    put16(huge, 12, 1);
    put16(huge, 14, 32);
    // The first record type is right, but 60 bytes cannot hold the 88-byte header, and the
    // signature is missing.
    bytes cut_emf(60, 0);
    put32(cut_emf, 0, 1);
    const bad_case cases[] = {
        {"image/bmp", huge, "ErrNo=6455"},
        {"image/x-emf", cut_emf, "ErrNo=6456"},
        {"image/x-wmf", bytes{1, 0, 9, 0}, "ErrNo=6456"},
    };
    for (const bad_case& c : cases) {
        // Cleared each round so that the single box belongs to this case. The document needs no
        // reset, as each case must leave it empty.
        boxes.clear();
        gui::put_clipboard_data(c.type, c.data);
        edit_command(edit_code::paste);
        EXPECT_TRUE(j_.empty()) << c.type;
        EXPECT_TRUE(undoq_.empty()) << c.type;
        ASSERT_EQ(boxes.size(), 1u) << c.type;
        EXPECT_NE(boxes[0].find(c.error), std::string::npos) << boxes[0];
    }
}

TEST_F(clipboard_test, a_damaged_block_or_no_known_format_pastes_nothing_not_even_the_last_records) {
    j_.push_back(object_at(1, 1, 0, 0));
    mark_object(1);
    // A good Copy and Paste comes first, so that there are last records which a failed paste could
    // wrongly fall back on.
    edit_command(edit_code::copy);
    edit_command(edit_code::paste);
    ASSERT_EQ(j_.size(), 2u);
    for (const char* type : {"application/x-unknown", gui::private_clipboard_type}) {
        // The size word 9 is right, but the cell byte 1 announces a record that five payload bytes
        // cannot hold. With 2 in its place this would be a valid empty list.
        gui::put_clipboard_data(type, bytes{9, 0, 0, 0, 1, 0, 0, 0, 0});
        edit_command(edit_code::paste);
        EXPECT_EQ(j_.size(), 2u) << type;
        EXPECT_EQ(undoq_.size(), 1u) << type << ": no step, so Redo survives";
    }
}

TEST_F(clipboard_test, text_arms_the_next_click_and_a_locked_level_refuses_the_paste) {
    gui::set_clipboard_text("New idea");
    // A mark needs no Object behind it: there is no row 7, and the mark only serves to show
    // whether the paste clears the marks.
    mark_object(7);
    edit_command(edit_code::paste);
    ASSERT_EQ(create_obj_later_.size(), 1u);
    EXPECT_EQ(create_obj_later_[create_obj_later_.first()].text, "New idea");
    EXPECT_TRUE(marked_obj_.empty());
    EXPECT_TRUE(j_.empty());

    // The click armed above is removed, so an empty table after the second paste proves that it
    // armed nothing.
    create_obj_later_.clear();
    // Bit 1 locks level 1, and the masks are loaded again so that the lock check in SetUp's hook
    // sees it.
    set_para(para::locked_levels, 1 << 1);
    load_level_masks();
    mark_object(7);
    edit_command(edit_code::paste);
    EXPECT_TRUE(create_obj_later_.empty());
    EXPECT_EQ(marked_obj_.size(), 1u) << "refused before the marks go";
}

}  // namespace
}  // namespace mdr
