// The program never writes over a file it could not open, nor over one the user may not
// change, nor leaves a deciphered one where a wrong password was typed: started as a user
// starts it, with the document on its command line, then the File menu.
#include "frame/frame.h"

#include <signal.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>

#include "document/records.h"
#include "files/document_cipher.h"
#include "files/encrypt_dialog.h"
#include "files/file_state.h"
#include "files/history.h"
#include "files/new_file_dialog.h"
#include "files/workflow.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/menus.h"
#include "platform/gui/message_box.h"
#include "platform/gui/text_editor.h"
#include "platform/gui/user_input.h"
#include "platform/gui/windows.h"
#include "shell/commands/command_bus.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/state/change_marks.h"
#include "shell/state/state_tables.h"
#include "shell/ui/error_reporter.h"
#include "support/file_size_limit.h"
#include "support/modal_driver.h"
#include "support/private_settings_folder.h"
#include "support/program_fixture.h"
#include "support/reset_hooks.h"
#include "support/scoped_env.h"
#include "support/slurp.h"
#include "textwin/hypertext_window.h"

namespace mdr {
namespace {

namespace fs = std::filesystem;
using testing_support::slurp;

using namespace encrypt_ctl;

class KeepsFiles : public testing_support::program_fixture {
protected:
    testing_support::private_settings_folder folder{"keeps-files", {.settings = "settings", .user_data = "data"}};
    const fs::path dir = folder.path();
    testing_support::modal_driver driver;

    struct sigaction file_size_signal {};

    void SetUp() override {
        program_fixture::SetUp();
        gui::clear_box_log();
        ::sigaction(SIGXFSZ, nullptr, &file_size_signal);
    }
    void TearDown() override {
        program_fixture::TearDown();
        // The program's start changes it for the whole process.
        ::sigaction(SIGXFSZ, &file_size_signal, nullptr);
    }
    fs::path document(const std::string& name, const std::string& extra = "") {
        fs::path to = dir / name;
        std::ofstream(to, std::ios::binary) << slurp(fs::path(MDR_FIXTURES) / "small.mdr") << extra;
        return to;
    }
    void start(const fs::path& doc) { ASSERT_NE(program_fixture::start(doc.string()), no_window); }
    // Ctrl+S, with the answers for the boxes it opens, in order.
    void save(std::initializer_list<gui::scripted_answer> answers = {gui::answer_cancel()}) {
        for (const gui::scripted_answer& a : answers) gui::script_answer(a);
        give_command(menu_tag::save);
        gui::process_pending_events();
    }
    // Runs a menu command with the answers for its boxes; the Encrypt/Decrypt dialog, when it
    // comes, gets password and OK.
    void command(int tag, std::initializer_list<gui::scripted_answer> answers, const char* password = nullptr) {
        for (const gui::scripted_answer& a : answers) gui::script_answer(a);
        if (password)
            driver.run(encrypt_dialog_id, [password](window_id dlg) {
                gui::set_control_text(dlg, password_field, password);
                gui::click_control(dlg, gui::ok_id);
            }, [&] { give_command(tag); });
        else
            give_command(tag);
        gui::process_pending_events();
    }
    // The password typed into the Encrypt/Decrypt dialog that open brings up, and OK.
    void decipher(const char* password, const std::function<void()>& open) {
        driver.run(encrypt_dialog_id, [password](window_id dlg) {
            gui::set_control_text(dlg, password_field, password);
            gui::click_control(dlg, gui::ok_id);
        }, open);
        gui::process_pending_events();
    }
    // The close box of a window: true when it is still open afterwards.
    static bool close_window(window_id w) {
        gui::event e;
        e.kind = gui::event_kind::closerequest;
        if (!gui::send_event(w, e)) gui::destroy_window(w);
        return gui::is_window(w);
    }
    static std::string current() {
        const std::optional<current_file> c = current_file_name();
        return c ? c->full_name : std::string();
    }
    int boxes_of(gui::box_kind kind, const std::string& text_part = "") {
        int n = 0;
        for (const gui::box_record& b : gui::box_log())
            if (b.kind == kind && b.text.find(text_part) != std::string::npos) ++n;
        return n;
    }
};

// A document that cannot be opened (a damaged line, a newer format) is reported and a new
// document takes its place; Save then asks for a name and the file keeps every byte.
TEST_F(KeepsFiles, DocumentThatDidNotOpenIsNeverSavedOver) {
    struct unreadable {
        const char* name;
        std::string extra;
        const char* reported;
    } cases[] = {
        {"damaged line", "this is no row\r\n", "Loading"},
        {"trailing blank line", "\r\n", "Loading"},
        {"newer format", "", ""},
    };
    for (const unreadable& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path doc = document("plan.mdr", c.extra);
        if (c.extra.empty()) {
            std::string text = slurp(doc);
            text.replace(text.find("p_(350,20310)"), 13, "p_(350,20400)");
            std::ofstream(doc, std::ios::binary) << text;
        }
        const std::string before = slurp(doc);
        start(doc);
        EXPECT_GE(boxes_of(gui::box_kind::message, c.reported), 1);
        std::optional<current_file> current = current_file_name();
        ASSERT_TRUE(current);
        EXPECT_NE(current->full_name, doc.string());
        save();
        EXPECT_EQ(boxes_of(gui::box_kind::save_file), 1);
        EXPECT_EQ(slurp(doc), before);
        gui::destroy_window(frame);
        TearDown();
        SetUp();
    }
}

// A read-only document is told to the user and Save As opens; nothing is written, the
// document stays changed. The same holds when Save As picks the read-only file.
TEST_F(KeepsFiles, ReadOnlyDocumentIsNeverReplaced) {
    const fs::path doc = document("plan.mdr");
    start(doc);
    ASSERT_EQ(current_file_name()->full_name, doc.string());
    ASSERT_EQ(chmod(doc.c_str(), 0444), 0);
    const std::string before = slurp(doc);
    mark_document_changed();

    const gui::scripted_answer ok = gui::answer_button(gui::box_answer::ok);
    save({ok, gui::answer_cancel()});
    EXPECT_EQ(boxes_of(gui::box_kind::message, "File " + doc.string() + " has the Read-only attribute checked"), 1);
    EXPECT_EQ(boxes_of(gui::box_kind::save_file), 1);
    EXPECT_EQ(slurp(doc), before);
    EXPECT_TRUE(needs_save());

    // Save As onto the read-only file: refused too, and Save As asks again.
    for (const gui::scripted_answer& a : {gui::answer_path(doc.string(), 1), ok, gui::answer_cancel()})
        gui::script_answer(a);
    give_command(menu_tag::save_as);
    EXPECT_EQ(boxes_of(gui::box_kind::message, "Read-only"), 2);
    EXPECT_EQ(boxes_of(gui::box_kind::save_file), 3);
    EXPECT_EQ(slurp(doc), before);
    struct stat st {};
    ASSERT_EQ(stat(doc.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    EXPECT_TRUE(needs_save());

    // Another name saves, and becomes the document's name.
    save({ok, gui::answer_path((dir / "copy.mdr").string(), 1)});
    EXPECT_EQ(boxes_of(gui::box_kind::message, "Read-only"), 3);
    EXPECT_EQ(current_file_name()->full_name, (dir / "copy.mdr").string());
    EXPECT_TRUE(fs::exists(dir / "copy.mdr"));
    EXPECT_FALSE(needs_save());
}

// Lines ended by CR alone are lines: every row opens, and a save keeps them all.
TEST_F(KeepsFiles, CrOnlyDocumentOpensWhole) {
    std::string text = slurp(fs::path(MDR_FIXTURES) / "small.mdr");
    std::string cr_only;
    for (char ch : text)
        if (ch != '\n') cr_only.push_back(ch);
    const fs::path doc = dir / "mac.mdr";
    std::ofstream(doc, std::ios::binary) << cr_only;
    start(doc);
    EXPECT_EQ(boxes_of(gui::box_kind::message), 0);
    EXPECT_EQ(j_.size(), 2u);
    EXPECT_EQ(b_.size(), 2u);
    EXPECT_EQ(current_file_name()->full_name, doc.string());
}

// Save As "*.encrypted.mdr" seals the saved document and leaves the open one as it is; File >
// Open deciphers it with the right password only, and a wrong one writes nothing.
TEST_F(KeepsFiles, SaveAsSealsAndOpenDeciphersWithTheRightPasswordOnly) {
    const fs::path plan = document("plan.mdr");
    start(plan);
    mark_document_changed();

    // Save As, second file type, a name without extension; Yes to saving the changes first.
    command(menu_tag::save_as, {gui::answer_path((dir / "vault").string(), 1), gui::answer_button(gui::box_answer::yes)},
            "seven77");
    const fs::path sealed = dir / "vault.encrypted.mdr";
    ASSERT_TRUE(fs::exists(sealed));
    EXPECT_TRUE(is_sealed_document(slurp(sealed)));
    EXPECT_EQ(current_file_name()->full_name, plan.string());  // the document open stays what it was
    EXPECT_FALSE(needs_save());
    EXPECT_FALSE(fs::exists(dir / "vault.mdr"));
    EXPECT_FALSE(fs::exists(dir / "vault.mdz"));

    // A wrong password opens nothing and writes nothing.
    command(menu_tag::open_file, {gui::answer_path(sealed.string(), 0)}, "seven78");
    EXPECT_EQ(boxes_of(gui::box_kind::message, "Incorrect Password"), 1);
    EXPECT_EQ(current_file_name()->full_name, plan.string());
    EXPECT_FALSE(fs::exists(dir / "vault.mdr"));

    command(menu_tag::open_file, {gui::answer_path(sealed.string(), 0)}, "seven77");
    EXPECT_EQ(current_file_name()->full_name, (dir / "vault.mdr").string());
    EXPECT_EQ(slurp(dir / "vault.mdr"), slurp(plan));
}

// Opening x.encrypted.mdr once replaced x.mdr without a word, though x.mdr may hold the edits
// saved since; and named on the command line, as a file manager starts the program, it gave
// error 1407. It opens as File > Open opens it, and a different x.mdr is replaced only on Yes.
TEST_F(KeepsFiles, EncipheredDocumentOpensFromTheCommandLineAndAsksBeforeReplacingItsCounterpart) {
    const fs::path plain = document("vault.mdr");
    const std::string enciphered_version = slurp(plain);
    const fs::path sealed = dir / "vault.encrypted.mdr";
    ASSERT_EQ(convert_document_file(plain.string(), sealed.string(), "seven77", 0), cipher_outcome::enciphered);
    const std::string newer = enciphered_version + "j_(9,\"Newer\",1,0,0,0,0,161,15,8193,0,0,\"\")\r\n";
    std::ofstream(plain, std::ios::binary) << newer;

    start(sealed);
    // Read as a document, it was refused with a box: then no password dialog would come.
    ASSERT_EQ(boxes_of(gui::box_kind::message), 0);
    const std::string untitled = current();
    EXPECT_NE(untitled, sealed.string());
    gui::script_answer(gui::answer_button(gui::box_answer::no));
    decipher("seven77", [] { gui::process_pending_events(); });
    EXPECT_EQ(boxes_of(gui::box_kind::message, plain.string() + " already exists and differs"), 1);
    EXPECT_EQ(slurp(plain), newer);
    EXPECT_EQ(current(), untitled);

    gui::script_answer(gui::answer_path(sealed.string(), 0));
    gui::script_answer(gui::answer_button(gui::box_answer::yes));
    decipher("seven77", [] { give_command(menu_tag::open_file); });
    EXPECT_EQ(slurp(plain), enciphered_version);
    EXPECT_EQ(current(), plain.string());
    struct stat st {};
    ASSERT_EQ(stat(plain.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Under a file-size limit the program was killed by SIGXFSZ during Save, and the unsaved work
// with it: the save fails and says why, and the file and the changes stay.
TEST_F(KeepsFiles, ASaveBeyondTheFileSizeLimitFailsAndSaysWhy) {
    ::signal(SIGXFSZ, SIG_DFL);  // as a new process has it
    const fs::path plan = document("plan.mdr");
    start(plan);
    save({});
    const std::string saved = slurp(plan);
    mark_document_changed();
    {
        const testing_support::file_size_limit limit(saved.size() / 2, /*keep_signal=*/true);
        save({});
    }
    EXPECT_EQ(boxes_of(gui::box_kind::message, "Saving " + plan.string()), 1);
    EXPECT_EQ(boxes_of(gui::box_kind::message, std::strerror(EFBIG)), 1);
    EXPECT_EQ(slurp(plan), saved);
    EXPECT_TRUE(needs_save());
}

// Yes to the Source Editor's question once read the document back from the source text and
// dropped the diagram's unsaved changes without a word: they are offered a Save As first,
// and Cancel keeps everything as it was.
TEST_F(KeepsFiles, TheSourceEditorOffersUnsavedDiagramChangesASaveAsFirst) {
    const fs::path plan = document("plan.mdr");
    start(plan);
    save({});
    const std::string saved = slurp(plan);
    command(menu_tag::source_editor, {});
    const auto editor = wind_inst_.find_first_if([](const text_window_row& r) { return r.kind == text_kind::source; });
    ASSERT_NE(editor, wind_inst_.npos);
    const window_id w = wind_inst_[editor].win;
    gui::editor_insert(w, 1, "j_(9,\"Typed\",1,0,0,0,0,161,15,8193,0,0,\"\")\r\n");
    object_row drawn_object = j_[j_.first()];
    drawn_object.ref = 8;
    drawn_object.id = "Drawn";
    j_.push_back(drawn_object);
    mark_document_changed();
    const auto has_object = [](const char* id) {
        return j_.find_first_if([id](const object_row& o) { return o.id == id; }) != j_.npos;
    };

    // Yes to saving the source text, Cancel to the question about the diagram.
    gui::script_answer(gui::answer_button(gui::box_answer::yes));
    gui::script_answer(gui::answer_cancel());
    EXPECT_TRUE(close_window(w));
    EXPECT_EQ(boxes_of(gui::box_kind::message, "The diagram has changes that are not saved"), 1);
    EXPECT_EQ(slurp(plan), saved);
    EXPECT_TRUE(needs_save());
    EXPECT_TRUE(has_object("Drawn"));

    // Yes twice, and a name for the diagram.
    const fs::path drawn = dir / "drawn.mdr";
    const gui::scripted_answer yes = gui::answer_button(gui::box_answer::yes);
    for (const gui::scripted_answer& a : {yes, yes, gui::answer_path(drawn.string(), 0)})
        gui::script_answer(a);
    EXPECT_FALSE(close_window(w));
    gui::process_pending_events();
    EXPECT_EQ(gui::scripted_answers_left(), 0u);
    EXPECT_NE(slurp(drawn).find("\"Drawn\""), std::string::npos);
    EXPECT_NE(slurp(plan).find("\"Typed\""), std::string::npos);
    EXPECT_EQ(current(), plan.string());
    EXPECT_TRUE(has_object("Typed"));
    EXPECT_FALSE(has_object("Drawn"));
}

// Yes to the save question of a new document asks its name in the Save As dialog, which
// saves it there before the next document opens; Repeat then gives Save As, as after the
// File menu's Save of a new document.
TEST_F(KeepsFiles, YesToTheSaveQuestionOfANewDocumentSavesItThroughSaveAs) {
    const fs::path plan = document("plan.mdr");
    start(plan);
    save({});
    driver.run(new_file_dialog_id, [](window_id dlg) { gui::click_control(dlg, gui::ok_id); },
               [] { give_command(menu_tag::new_file); });
    ASSERT_TRUE(current().ends_with("untitled.mdr"));
    object_row fresh;
    fresh.ref = 1;
    fresh.id = "Fresh";
    fresh.level = 1;
    j_.push_back(fresh);
    mark_document_changed();

    const fs::path named = dir / "named.mdr";
    gui::clear_box_log();
    for (const gui::scripted_answer& a : {gui::answer_path(plan.string()), gui::answer_button(gui::box_answer::yes),
                                          gui::answer_path(named.string())})
        gui::script_answer(a);
    ASSERT_TRUE(gui::user_choose_menu_item(frame, menu_tag::open_file));
    settle();
    EXPECT_EQ(gui::scripted_answers_left(), 0u);
    EXPECT_EQ(boxes_of(gui::box_kind::save_file), 1);
    EXPECT_NE(slurp(named).find("\"Fresh\""), std::string::npos);
    EXPECT_EQ(current(), plan.string());
    ASSERT_FALSE(prev_menu_cmd_.empty());
    EXPECT_EQ(prev_menu_cmd_[prev_menu_cmd_.first()].tag, menu_tag::save_as);
}

// The Source Editor refused to write its text while the diagram had no unsaved changes,
// taking it for a write over the open document: its text is the document's file, written by
// Yes to its question at Close All (then read back) and by its own Save (Ctrl+S).
TEST_F(KeepsFiles, TheSourceEditorSavesItsTextWhileTheDiagramIsUnchanged) {
    const fs::path plan = document("plan.mdr");
    start(plan);
    save({});
    ASSERT_FALSE(needs_save());
    const auto open_editor = [this] {
        command(menu_tag::source_editor, {});
        const auto row = wind_inst_.find_first_if([](const text_window_row& r) { return r.kind == text_kind::source; });
        return row == wind_inst_.npos ? no_window : wind_inst_[row].win;
    };
    const auto has_object = [](const char* id) {
        return j_.find_first_if([id](const object_row& o) { return o.id == id; }) != j_.npos;
    };

    window_id w = open_editor();
    ASSERT_NE(w, no_window);
    gui::editor_insert(w, 1, "j_(9,\"Typed\",1,0,0,0,0,161,15,8193,0,0,\"\")\r\n");
    gui::clear_box_log();
    gui::script_answer(gui::answer_button(gui::box_answer::yes));
    ASSERT_TRUE(gui::user_choose_menu_item(frame, menu_tag::close_all));
    settle();
    EXPECT_EQ(gui::scripted_answers_left(), 0u);
    EXPECT_EQ(boxes_of(gui::box_kind::message, "is the open document"), 0);
    EXPECT_NE(slurp(plan).find("\"Typed\""), std::string::npos);
    EXPECT_TRUE(has_object("Typed"));
    EXPECT_FALSE(needs_save());

    w = open_editor();
    ASSERT_NE(w, no_window);
    gui::editor_insert(w, 1, "j_(10,\"Again\",1,0,0,0,0,161,15,8193,0,0,\"\")\r\n");
    gui::clear_box_log();
    gui::set_focus(w);
    gui::user_type_later('S', gui::control_key, "");
    settle();
    EXPECT_EQ(boxes_of(gui::box_kind::message, "is the open document"), 0);
    EXPECT_EQ(boxes_of(gui::box_kind::message, "is saved to disk"), 1);
    EXPECT_NE(slurp(plan).find("\"Again\""), std::string::npos);
}

// The installed Home File once opened as it stood, and Ctrl+N, Enter then Ctrl+S offered the
// program folder: the user works on a copy of it, and a new document starts in the
// documents folder.
TEST_F(KeepsFiles, TheHomeFileIsTheUsersCopyAndNewDocumentsStartAmongTheDocuments) {
    fs::create_directories(dir / "program");
    fs::create_directories(dir / "home");
    fs::copy_file(fs::path(MDR_FIXTURES) / "small.mdr", dir / "program" / "index.mdr");
    const std::string installed = slurp(dir / "program" / "index.mdr");
    testing_support::scoped_env program{"MDR_DATA_DIR", (dir / "program").c_str()};
    testing_support::scoped_env home{"HOME", (dir / "home").c_str()};
    testing_support::scoped_env config{"XDG_CONFIG_HOME", nullptr};

    ASSERT_NE(program_fixture::start(), no_window);
    const std::string copy = (dir / "data" / "mindara2003" / "index.mdr").string();
    EXPECT_EQ(current(), copy);
    save({});
    EXPECT_EQ(slurp(dir / "program" / "index.mdr"), installed);
    EXPECT_NE(slurp(copy), installed);  // saved in its new format

    driver.run(new_file_dialog_id, [](window_id dlg) { gui::click_control(dlg, gui::ok_id); },
               [] { give_command(menu_tag::new_file); });
    EXPECT_EQ(current(), (dir / "home" / "untitled.mdr").string());
}

// F12 in the window of the XML export wrote the XML over the open diagram when given its
// name (the diagram then neither reopened nor saved), and a cancelled dialog was followed by
// the diagram's own Save As dialog. A text window refuses the document's file under any
// spelling, and one F12 opens one dialog.
TEST_F(KeepsFiles, ATextWindowsSaveAsNeverWritesOverTheOpenDocument) {
    const fs::path plan = document("plan.mdr");
    start(plan);
    save({});
    const std::string saved = slurp(plan);
    command(menu_tag::save_as, {gui::answer_path((dir / "plan.xml").string(), 7)});
    ASSERT_FALSE(focused_wind_.empty());
    const window_id xml = focused_wind_[focused_wind_.first()].win;
    ASSERT_EQ(gui::window_title(xml), (dir / "plan.xml").string());
    const auto press_f12 = [] {
        gui::user_type_later(gui::vk::f1 + 11, 0, "");
        settle();
    };

    for (const fs::path& name : {plan, dir / "." / "plan.mdr"}) {
        SCOPED_TRACE(name.string());
        gui::clear_box_log();
        gui::script_answer(gui::answer_path(name.string(), 0));
        press_f12();
        EXPECT_EQ(slurp(plan), saved);
        EXPECT_EQ(boxes_of(gui::box_kind::save_file), 1);
        EXPECT_EQ(boxes_of(gui::box_kind::message, "is the open document, use another filename"), 1);
        EXPECT_EQ(gui::window_title(xml), (dir / "plan.xml").string());
    }

    gui::clear_box_log();
    gui::script_answer(gui::answer_cancel());
    gui::script_answer(gui::answer_cancel());
    press_f12();
    EXPECT_EQ(boxes_of(gui::box_kind::save_file), 1);
    gui::clear_scripted_answers();

    // Another name is written as before, and the diagram still opens.
    gui::script_answer(gui::answer_path((dir / "copy.txt").string(), 0));
    press_f12();
    EXPECT_EQ(slurp(dir / "copy.txt"), slurp(dir / "plan.xml"));
    EXPECT_EQ(gui::window_title(xml), (dir / "copy.txt").string());
    give_command(menu_tag::reload);
    settle();
    EXPECT_EQ(current(), plan.string());
    EXPECT_FALSE(j_.empty());
}

// After a first start the Open and Save As dialogs offered the hidden per-user folder of
// the Home copy, and the File menu listed the installed index.mdr and bare numbers. While
// the Home copy (or a new document) is current they start in the documents folder, beside
// any other document in its own folder, and the menu lists only documents.
TEST_F(KeepsFiles, FileDialogsStartAmongTheDocumentsAndTheMenuListsOnlyDocuments) {
    fs::create_directories(dir / "program");
    fs::create_directories(dir / "home" / "Documents");
    fs::create_directories(dir / "config");
    fs::copy_file(fs::path(MDR_FIXTURES) / "small.mdr", dir / "program" / "index.mdr");
    std::ofstream(dir / "config" / "user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n";
    testing_support::scoped_env program{"MDR_DATA_DIR", (dir / "program").c_str()};
    testing_support::scoped_env home{"HOME", (dir / "home").c_str()};
    testing_support::scoped_env config{"XDG_CONFIG_HOME", (dir / "config").c_str()};
    const std::string documents = (dir / "home" / "Documents").string() + "/";

    ASSERT_NE(program_fixture::start(), no_window);
    const std::string home_copy = (dir / "data" / "mindara2003" / "index.mdr").string();
    ASSERT_EQ(current(), home_copy);
    const auto started_in = [](gui::box_kind kind) {
        for (const gui::box_record& b : gui::box_log())
            if (b.kind == kind) return b.folder;
        return std::string("<no dialog>");
    };
    gui::clear_box_log();
    command(menu_tag::open_file, {gui::answer_cancel()});
    command(menu_tag::save_as, {gui::answer_cancel()});
    EXPECT_EQ(started_in(gui::box_kind::open_file), documents);
    EXPECT_EQ(started_in(gui::box_kind::save_file), documents);

    // No recent item yet: neither the installed index.mdr (the first start's "File1") nor
    // one without a file.
    const auto shown_items = [this] {
        std::vector<std::string> out;
        for (int tag = menu_tag::first_recent_file; tag <= menu_tag::last_recent_file; ++tag)
            if (gui::menu_item_visible(frame, tag)) out.push_back(gui::menu_item_caption(frame, tag));
        return out;
    };
    EXPECT_EQ(shown_items(), std::vector<std::string>{});

    // A document of the user's: its own folder.
    const fs::path plan = dir / "home" / "work" / "plan.mdr";
    fs::create_directories(plan.parent_path());
    fs::copy_file(fs::path(MDR_FIXTURES) / "small.mdr", plan);
    gui::script_answer(gui::answer_button(gui::box_answer::no));  // the converted Home copy
    ASSERT_EQ(open_document_file(plan.string()), 1);
    gui::clear_box_log();
    command(menu_tag::save_as, {gui::answer_cancel()});
    EXPECT_EQ(started_in(gui::box_kind::save_file), plan.parent_path().string() + "/");
    EXPECT_EQ(shown_items(), (std::vector<std::string>{"&1 " + plan.string(), "&2 " + home_copy}));
}

// Send To > Desktop asks before replacing a copy there, and No keeps it.
TEST_F(KeepsFiles, SendToDesktopAsksBeforeReplacing) {
    const fs::path plan = document("plan.mdr");
    fs::create_directories(dir / "home/Desktop");
    testing_support::scoped_env home{"HOME", (dir / "home").c_str()};
    testing_support::scoped_env config{"XDG_CONFIG_HOME", nullptr};
    start(plan);
    const fs::path copy = dir / "home/Desktop/plan.mdr";

    command(menu_tag::send_to_desktop, {});
    EXPECT_EQ(slurp(copy), slurp(plan));
    std::ofstream(copy, std::ios::binary) << "older";
    command(menu_tag::send_to_desktop, {gui::answer_button(gui::box_answer::no)});
    EXPECT_EQ(slurp(copy), "older");
    EXPECT_EQ(boxes_of(gui::box_kind::message, "Replace file on Desktop?"), 1);
}

// File > Open with its read-only box ticked puts the mark on Lock; opening without it takes
// the mark away again (the document's own lock is off).
TEST_F(KeepsFiles, TheOpenDialogsReadOnlyBoxLocksTheDocument) {
    const fs::path plan = document("plan.mdr");
    const fs::path other = document("other.mdr");
    start(plan);
    // Each fixture opens converted from an older format, so each asks to be saved: No.
    const gui::scripted_answer no = gui::answer_button(gui::box_answer::no);
    command(menu_tag::open_file, {gui::answer_path(other.string(), 0, true), no});
    EXPECT_EQ(current_file_name()->full_name, other.string());
    EXPECT_TRUE(is_menu_checked(menu_tag::lock));
    command(menu_tag::open_file, {gui::answer_path(plan.string(), 0, false), no});
    EXPECT_EQ(gui::scripted_answers_left(), 0u);
    EXPECT_EQ(current_file_name()->full_name, plan.string());
    EXPECT_FALSE(is_menu_checked(menu_tag::lock));
}

}  // namespace
}  // namespace mdr
