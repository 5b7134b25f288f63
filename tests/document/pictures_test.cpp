// Pictures of Objects: embedded pictures are stored compressed and read back, an embedded
// picture wins over a file, picture files resolve beside the document keeping their case,
// and the three file lists stay parallel.
#include "document/object_shapes.h"
#include "document/pictures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "document/compressed.h"
#include "document/hooks.h"
#include "document/records.h"
#include "platform/error.h"

namespace mdr {
namespace {

namespace fs = std::filesystem;

// Each test gets its own temporary tree, with doc standing for the document's folder and program
// for the program's. The hooks and document tables are global, so SetUp replaces or empties them
// and TearDown puts them back or empties them again.
class Pictures : public ::testing::Test {
protected:
    void SetUp() override {
        clear_document_tables();
        std::string pattern = (fs::temp_directory_path() / "mdr-pictures-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so pattern must be a writable string
        // and dir_ can be taken from it only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        fs::create_directories(dir_ / "doc" / "pics");
        fs::create_directories(dir_ / "program");
        // The replacements below capture this, so they must not outlive the fixture; the saved
        // hooks are what TearDown restores.
        saved_resolve_ = hooks::document.resolve_linked_file;
        saved_program_ = hooks::document.program_folder_file;
        hooks::document.program_folder_file = [this](const std::string& name) { return (dir_ / "program" / name).string(); };
        // The path services stand aside: an existing absolute name, or a relative one beside the document.
        hooks::document.resolve_linked_file = [this](const std::string& name) -> std::optional<std::string> {
            const fs::path p = name.starts_with("/") ? fs::path(name) : dir_ / "doc" / name;
            // With an error_code a missing file yields false instead of an exception, so it ends
            // as nullopt. An empty name resolves to the doc folder itself, which is no regular
            // file, and ends the same way.
            std::error_code ec;
            return fs::is_regular_file(p, ec) ? std::optional(p.string()) : std::nullopt;
        };
    }
    void TearDown() override {
        hooks::document.resolve_linked_file = saved_resolve_;
        hooks::document.program_folder_file = saved_program_;
        clear_document_tables();
        // A failed cleanup is ignored here rather than thrown out of TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Creates a one-byte file under the test folder and returns its full path. The parent folder
    // must exist already, since ofstream creates none; the temporary stream closes at the end of
    // its statement, so the file is complete on return.
    std::string touch(const fs::path& rel) {
        fs::path p = dir_ / rel;
        std::ofstream(p) << "x";
        return p.string();
    }

    fs::path dir_;
    decltype(hooks::document.resolve_linked_file) saved_resolve_;
    decltype(hooks::document.program_folder_file) saved_program_;
};

TEST_F(Pictures, EmbeddedPicturesAreStoredCompressedAndReadBack) {
    binary small{'B', 'M', 1, 2, 3};  // under 24 bytes: kept without a header
    store_embedded_picture(1, ".bmp", 0, 0, small);
    EXPECT_EQ(bin_.find(by_key, attachment_key(1, attach::picture))->data, small);

    binary metafile(5000, 0);
    // Gives runs of 50 equal bytes with values 0 to 99: repetitive enough to shrink, yet varied
    // enough that lost or shifted runs show in the comparison.
    for (std::size_t i = 0; i < metafile.size(); ++i) metafile[i] = static_cast<std::uint8_t>(i / 50);
    store_embedded_picture(2, ".emf", 640, 480, metafile);
    const attachment_row* row = bin_.find(by_key, attachment_key(2, attach::picture));
    ASSERT_NE(row, nullptr);
    // The metafile itself begins with 0, so this byte belongs to the stored form and not to the
    // picture.
    EXPECT_EQ(row->data[0], 0x58);
    EXPECT_LT(row->data.size(), metafile.size());

    // The row was stored as ".emf"; asking for ".EMF" shows that the name is matched without
    // regard to case.
    auto pic = read_embedded_picture(2, ".EMF");
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->bytes, metafile);
    EXPECT_EQ(pic->a, 640);
    EXPECT_EQ(pic->b, 480);
    EXPECT_EQ(read_embedded_picture(1, ".bmp")->bytes, small);
    // Ref 2 has an attachment, but under another extension; Ref 3 has none at all. Both give an
    // empty result.
    EXPECT_FALSE(read_embedded_picture(2, ".wmf"));
    EXPECT_FALSE(read_embedded_picture(3, ".bmp"));

    // Storing again replaces the picture.
    store_embedded_picture(2, ".emf", 1, 1, small);
    // The first match counts on reading, so a new row merely added behind the old one would still
    // give the metafile here.
    EXPECT_EQ(read_embedded_picture(2, ".emf")->bytes, small);
}

TEST_F(Pictures, TheFirstAttachmentWithTheNameCounts) {
    // The first row has the right Ref but the wrong name and is passed over; of the two ".emf"
    // rows the earlier one supplies both the bytes and the numbers.
    bin_.push_back({7, attach::picture, ".wmf", 1, 2, {1}});
    bin_.push_back({7, attach::picture, ".emf", 3, 4, {2}});
    bin_.push_back({7, attach::picture, ".emf", 5, 6, {3}});
    auto pic = read_embedded_picture(7, ".emf");
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->bytes, binary{2});
    EXPECT_EQ(pic->a, 3);
}

TEST_F(Pictures, CorruptEmbeddedDataIsRaised) {
    // Thirty bytes are too many for data kept without a header, so the 0x33 filler is taken for a
    // header and rejected.
    bin_.push_back({4, attach::picture, ".bmp", 0, 0, binary(30, 0x33)});
    try {
        // The error must reach the caller; an empty result would make damaged data look like a
        // missing picture.
        load_object_bitmap(4, "");
        FAIL() << "corrupt data was accepted";
    } catch (const numbered_error& e) {
        EXPECT_EQ(e.number(), compressed_error::bad_header);
    }
}

TEST_F(Pictures, EmbeddedMetafileWinsOverItsFile) {
    // The file exists too, so the embedded picture is chosen by precedence and not for want of a
    // file.
    touch("doc/pic.emf");
    store_embedded_picture(3, ".emf", 300, 200, binary(40, 9));
    auto pic = load_object_emf(3, "pic.emf");
    ASSERT_TRUE(pic);
    EXPECT_TRUE(pic->embedded);
    EXPECT_EQ(pic->bytes, binary(40, 9));
    // The two stored numbers become right and bottom, with left and top at 0: 300 and 200 give the
    // rectangle 0, 0, 300, 200.
    EXPECT_EQ(std::tie(pic->left, pic->top, pic->right, pic->bottom), std::make_tuple(0, 0, 300, 200));

    pic = load_object_emf(9, "pic.emf");  // no embedded picture: the file
    ASSERT_TRUE(pic);
    EXPECT_FALSE(pic->embedded);
    EXPECT_EQ(pic->path, (dir_ / "doc" / "pic.emf").string());
}

TEST_F(Pictures, MetafileFilesKeepTheirCase) {
    std::string upper = touch("doc/PHOTO.WMF");
    bin_.push_back({0, attach::picture, ".wmf", 1, 1, binary(5, 1)});  // Ref 0 never looks here

    struct file_case {
        const char* name;
        bool found;
    };
    // The "photo.wmf" case needs a file system that distinguishes case, because the hook simply
    // asks whether that exact name exists.
    const file_case cases[] = {
        {"PHOTO.WMF", true},   // the extension test ignores case
        {"photo.wmf", false},  // the file name does not
        {"PHOTO.WMF.png", false},
        {"missing.wmf", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto pic = load_object_wmf(0, c.name);
        EXPECT_EQ(pic.has_value(), c.found);
        if (pic) {
            EXPECT_FALSE(pic->embedded);
            EXPECT_EQ(pic->path, upper);
        }
    }
    // The file is there, but its extension belongs to the other loader, so this one refuses it.
    EXPECT_FALSE(load_object_emf(0, "PHOTO.WMF"));
}

TEST_F(Pictures, BitmapFallsBackToTheHintPicture) {
    std::string sun = touch("doc/pics/sun.bmp");
    EXPECT_EQ(load_object_bitmap(1, "pics/sun.bmp")->path, sun);
    // This must run before hint.bmp is created below, or the fallback would supply a picture.
    EXPECT_FALSE(load_object_bitmap(1, "gone.bmp"));  // no hint.bmp either
    std::string hint = touch("program/hint.bmp");
    EXPECT_EQ(resolve_picture_path("gone.bmp"), hint);
    auto pic = load_object_bitmap(1, "gone.bmp");
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->path, hint);

    // With sun.bmp still on disk, the embedded bytes must win over the file for bitmaps as well.
    store_embedded_picture(1, ".bmp", 0, 0, binary{'B', 'M'});
    pic = load_object_bitmap(1, "pics/sun.bmp");
    EXPECT_TRUE(pic->embedded);
    EXPECT_EQ(pic->bytes, (binary{'B', 'M'}));
}

// The argument picks the form of each entry: 1 the name as stored, 2 the resolved path, 3 the bare
// file name. Only Objects 1 and 4 qualify, and Object 2 is left out even of the stored names, so
// one index means the same Object in all three lists.
TEST_F(Pictures, PictureFileListsStayParallel) {
    std::string sun = touch("doc/pics/sun.jpg");
    std::string abs = touch("program/logo.png");
    j_.push_back({.ref = 1, .shape = object_shape::picture_file});
    j_.push_back({.ref = 2, .shape = object_shape::picture_file});  // its file is missing
    j_.push_back({.ref = 3, .shape = object_shape::picture});       // not a file picture
    j_.push_back({.ref = 4, .shape = object_shape::picture_file});
    j_.push_back({.ref = 5, .shape = object_shape::picture_file});  // no file attachment
    bin_.push_back({1, attach::picture_file, "pics/sun.jpg", 0, 0, {0}});
    bin_.push_back({2, attach::picture_file, "moon.jpg", 0, 0, {0}});
    bin_.push_back({3, attach::picture_file, "pics/sun.jpg", 0, 0, {0}});
    bin_.push_back({4, attach::picture_file, abs, 0, 0, {0}});
    bin_.push_back({4, attach::picture_file, "pics/sun.jpg", 0, 0, {0}});  // not the first

    using list = std::vector<std::string>;
    EXPECT_EQ(list_picture_files(1), (list{"pics/sun.jpg", abs}));
    EXPECT_EQ(list_picture_files(2), (list{sun, abs}));
    EXPECT_EQ(list_picture_files(3), (list{"sun.jpg", "logo.png"}));
    // An unknown form gives no list at all, which differs from an empty list.
    EXPECT_FALSE(list_picture_files(0));
    EXPECT_FALSE(list_picture_files(4));
}

TEST_F(Pictures, DefaultHooks) {
    std::string abs = touch("program/a.bmp");
    // A newly made document_hooks carries the built-in default. The file asked for exists, so the
    // miss comes from the default itself.
    hooks::document.resolve_linked_file = hooks::document_hooks{}.resolve_linked_file;
    EXPECT_FALSE(hooks::document.resolve_linked_file(abs));  // nothing is found before the path services answer

    hooks::document.program_folder_file = saved_program_;
    // The variable is set after the hook is back in place, so the hook must read it when called.
    ASSERT_EQ(setenv("MDR_DATA_DIR", "/opt/mdr/data", 1), 0);
    EXPECT_EQ(hooks::document.program_folder_file("hint.bmp"), "/opt/mdr/data/hint.bmp");
    ASSERT_EQ(unsetenv("MDR_DATA_DIR"), 0);
    // Without the variable the hook falls back to another folder, which has to exist where the
    // test runs.
    fs::path source_data = fs::path(hooks::document.program_folder_file("hint.bmp")).parent_path();
    EXPECT_TRUE(fs::is_directory(source_data)) << source_data;
}

}  // namespace
}  // namespace mdr
