// The Encrypt/Decrypt dialog as the user drives it: a refused input is told while the dialog
// stays open with what was typed, a good one converts and closes it, and a wrong password is
// told as such with nothing written.
#include "files/encrypt_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/document_cipher.h"
#include "platform/gui/dialogs.h"
#include "shell/seams.h"
#include "support/modal_driver.h"
#include "support/private_settings_folder.h"
#include "support/reset_hooks.h"

namespace mdr {
namespace {

using namespace encrypt_ctl;

// Starts each test with a one-row plain document at a.mdr and no file at a.encrypted.mdr, so a
// sealed file found later can only come from the dialog. Error boxes are collected in boxes as
// "title: text" and compared whole.
class EncryptDialog : public testing::Test {
protected:
    // Must stay declared ahead of root, which is initialised from it; members are set up in
    // declaration order.
    testing_support::private_settings_folder folder{"encrypt", {.settings = "settings"}};
    const std::filesystem::path root = folder.path();
    testing_support::modal_driver driver;
    std::vector<std::string> boxes;
    std::string plain;
    std::string sealed;

    // The reset comes first, since after the error_box assignment it would drop the recorder that
    // the tests read.
    void SetUp() override {
        testing_support::reset_all_hooks();
        seams::user_output.error_box = [this](const std::string& text, const std::string& title) {
            boxes.push_back(title + ": " + text);
        };
        plain = (root / "a.mdr").string();
        sealed = (root / "a.encrypted.mdr").string();
        std::ofstream(plain, std::ios::binary) << "p_(350,20310)\n";
    }
    // The installed error_box holds a pointer to this fixture, so it has to go before the fixture
    // does.
    void TearDown() override { testing_support::reset_all_hooks(); }

    // Gives back the dialog's own result: true after a conversion, false after Cancel or a failed
    // one. The actions get the dialog's window while it is open.
    bool run(const std::string& from, const std::string& to, std::function<void(window_id)> actions) {
        return driver.run(encrypt_dialog_id, std::move(actions), [&] { return open_encrypt_dialog(no_window, from, to); });
    }
};

TEST_F(EncryptDialog, RefusedInputsKeepTheDialogAndWhatWasTyped) {
    // An empty box stands for the message that names the missing file, whose text is known only at
    // run time.
    struct attempt {
        const char* source;
        const char* destination;
        const char* password;
        const char* box;
    };
    // Kept in a named string because attempts stores its c_str() pointer, which must stay valid
    // through the loop.
    const std::string missing = (root / "missing.mdr").string();
    // Each row breaks one rule and keeps the other fields acceptable to the check under test. The
    // last password has six characters, one short of the seven required.
    const std::vector<attempt> attempts = {
        {"", "x", "1234567", "Encryption: No Source File"},
        {missing.c_str(), "x", "1234567", ""},
        {plain.c_str(), "", "1234567", "Encryption: No Destination File"},
        {plain.c_str(), plain.c_str(), "1234567", "Encryption: Source and Dest must be different"},
        {plain.c_str(), sealed.c_str(), "123456", "Encryption: Password must have 7 or more chars"},
    };
    const bool done = run(plain, sealed, [&](window_id dlg) {
        EXPECT_EQ(gui::get_control_text(dlg, source_field), plain);
        EXPECT_EQ(gui::get_control_text(dlg, destination_field), sealed);
        EXPECT_EQ(gui::get_control_text(dlg, password_field), "");
        for (const attempt& a : attempts) {
            gui::set_control_text(dlg, source_field, a.source);
            gui::set_control_text(dlg, destination_field, a.destination);
            gui::set_control_text(dlg, password_field, a.password);
            // Emptied before each OK, so the comparison below proves exactly one box for this
            // attempt.
            boxes.clear();
            gui::click_control(dlg, gui::ok_id);
            const std::string expected =
                *a.box ? std::string(a.box) : "Error: Soucre file " + missing + " not exists";
            EXPECT_EQ(boxes, std::vector<std::string>{expected});
            EXPECT_TRUE(gui::is_dialog(dlg));
            EXPECT_EQ(gui::get_control_text(dlg, password_field), a.password);
        }
        // Looked at while the dialog is still open, after all the refusals and before Cancel.
        EXPECT_FALSE(std::filesystem::exists(sealed));
        gui::click_control(dlg, gui::cancel_id);
    });
    EXPECT_FALSE(done);
}

// "seven77" has exactly seven characters, the shortest length accepted. The wrong password differs
// from it in the last character only.
TEST_F(EncryptDialog, ConvertsBothWaysAndTellsAWrongPassword) {
    EXPECT_TRUE(run(plain, sealed, [](window_id dlg) {
        gui::set_control_text(dlg, password_field, "seven77");
        gui::click_control(dlg, gui::ok_id);
    }));
    EXPECT_TRUE(boxes.empty());
    ASSERT_TRUE(std::filesystem::exists(sealed));

    const std::string back = (root / "back.mdr").string();
    EXPECT_FALSE(run(sealed, back, [](window_id dlg) {
        gui::set_control_text(dlg, password_field, "seven78");
        gui::click_control(dlg, gui::ok_id);
    }));
    // boxes was empty after the first run and is not cleared, so this one entry is all that both
    // runs told.
    EXPECT_EQ(boxes, std::vector<std::string>{"Decryption: Incorrect Password"});
    EXPECT_FALSE(std::filesystem::exists(back));

    // The same destination serves again: the failed attempt left no file there, so nothing stands
    // in the way of this one.
    EXPECT_TRUE(run(sealed, back, [](window_id dlg) {
        gui::set_control_text(dlg, password_field, "seven77");
        gui::click_control(dlg, gui::ok_id);
    }));
    std::ifstream in(back, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "p_(350,20310)\n");
}

}  // namespace
}  // namespace mdr
