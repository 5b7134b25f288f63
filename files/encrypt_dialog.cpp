// The Encrypt/Decrypt dialog's template, its handler and its checks, and the menu command.
#include "files/encrypt_dialog.h"

#include "document/open_document.h"
#include "files/document_cipher.h"
#include "files/file_state.h"
#include "files/paths.h"
#include "files/setting_positions.h"
#include "files/workflow.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/message_box.h"
#include "platform/gui/windows.h"
#include "shell/help/help.h"
#include "shell/help/help_topics.h"
#include "shell/seams.h"
#include "shell/settings/settings.h"
#include "shell/ui/dialog_common.h"
#include "shell/ui/error_reporter.h"
#include "shell/util/file_utils.h"

namespace mdr {

namespace {

using namespace encrypt_ctl;

// In this grid layout the first two numbers after a text are its row and column: Browse is in row
// 0, column 3, past the source field that starts in column 1. The 7 in the password label repeats
// the limit that check_encrypt_inputs enforces, so the two must change together.
const gui::control_template encrypt_controls[] = {
    {source_label, gui::control_kind::static_text, "Source File", 0, 0},
    {source_field, gui::control_kind::edit, "", 0, 1, 1, 2, true},
    {browse_button, gui::control_kind::button, "&Browse", 0, 3},
    {destination_label, gui::control_kind::static_text, "Destin File", 1, 0},
    {destination_field, gui::control_kind::edit, "", 1, 1, 1, 2, true},
    {password_label, gui::control_kind::static_text, "Password(min 7 chars)", 2, 0},
    {password_field, gui::control_kind::edit, "", 2, 1, 1, 1, false, gui::control_style::password},
    {help_button, gui::control_kind::button, "Help", 2, 3},
    {gui::ok_id, gui::control_kind::default_button, "&Encrypt/Decrypt", 3, 1},
    {gui::cancel_id, gui::control_kind::button, "&Cancel", 3, 2},
};
const gui::dialog_template encrypt_dialog{encrypt_dialog_id, "Encrypt/Decrypt", 260, 70, gui::dialog_layout::grid,
                                          true, encrypt_controls};

constexpr std::string_view encryption_title = "Encryption";

// The older form's start value: the same for both directions, so it is a setting.
std::uint32_t legacy_start_value() { return static_cast<std::uint32_t>(regi_get_int("CipherStart", cipher_pref::start_value)); }

void browse_source(window_id dlg) {
    gui::file_dialog_spec asked;
    asked.title = "Select:";
    // The picker starts in the folder derived from the source field's present text, or gets an
    // empty folder when none can be derived.
    asked.folder = get_start_folder(gui::get_control_text(dlg, source_field)).value_or("");
    asked.filters = {{"Mindara Files", "*.mdr"}, {"Other Files", "*"}};
    const std::optional<gui::file_choice> choice = gui::open_file_dialog(asked, dlg);
    // A cancelled pick leaves both name fields as they were.
    if (!choice) return;
    gui::process_paint_events();
    gui::set_control_text(dlg, source_field, choice->path);
    // The destination is replaced along with the source, even if the user had typed one, so that
    // the pair belongs together.
    gui::set_control_text(dlg, destination_field, counterpart_document_name(choice->path));
}

// The conversion of the dialog's values; its failure is told here. A deciphered document
// replaces a different file of the destination's name only when the user agrees: that file
// may hold edits saved since the document was enciphered.
bool run_encrypt_decrypt(window_id dlg, const std::string& source, const std::string& destination,
                         const std::string& password) {
    // convert_document_file gets this as a callback, so the question appears only if the
    // conversion asks it. It captures by reference and must not be kept beyond this call. An
    // answer other than yes counts as no.
    const auto may_replace = [&] {
        constexpr const char* question = "%s already exists and differs from the deciphered document. Replace it?";
        return gui::message_box(insert_argument(question, destination), "Decryption", gui::box_icon::question,
                                gui::box_buttons::yes_no, dlg) == gui::box_answer::yes;
    };
    // Only the two outcomes that produced a file give true. The kept outcome is the one failure
    // without a message here.
    switch (convert_document_file(source, destination, password, legacy_start_value(), may_replace)) {
        case cipher_outcome::enciphered:
        case cipher_outcome::deciphered: return true;
        case cipher_outcome::kept: return false;
        case cipher_outcome::wrong_password: seams::user_output.error_box("Incorrect Password", "Decryption"); return false;
        // This message names the source and the next one the destination, so the user sees which
        // of the two files could not be used.
        case cipher_outcome::unreadable: report_error("Cannot Encrypt/Decrypt %s", source, 0); return false;
        case cipher_outcome::not_written: report_error("Cannot Encrypt/Decrypt %s", destination, 0); return false;
    }
    // Reached only for a value outside the cases above. With no default label, a compiler can warn
    // when a new outcome is not handled here.
    return false;
}

}  // namespace

// The order of the checks decides which message appears, since the first failure returns. Nothing
// is changed here, so the dialog can call this again after each correction.
bool check_encrypt_inputs(const std::string& source, const std::string& destination, const std::string& password) {
    const auto refuse = [](std::string_view text) {
        seams::user_output.error_box(std::string(text), std::string(encryption_title));
        return false;
    };
    if (source.empty()) return refuse("No Source File");
    // Tested after the empty name, which thus gets its own message. This one goes through
    // report_error because it carries the file name.
    if (!is_existing_file(source)) {
        report_error("Soucre file %s not exists", source, 0);
        return false;
    }
    if (destination.empty()) return refuse("No Destination File");
    if (destination == source) return refuse("Source and Dest must be different");
    // size() counts bytes: "secret" with 6 is refused, "secrets" with 7 passes.
    if (password.size() < 7) return refuse("Password must have 7 or more chars");
    return true;
}

// The handler reports success through converted, which it captures by reference; that works
// because the modal call returns only when the dialog has ended.
bool open_encrypt_dialog(window_id owner, const std::string& source, const std::string& destination) {
    bool converted = false;
    const int code = gui::run_modal_dialog(encrypt_dialog, owner, [&](window_id dlg, const gui::event& e) -> gui::result {
        switch (e.kind) {
            case gui::event_kind::create:
                dialog_open_hook(dlg, encrypt_dialog_id, 0);
                gui::set_control_text(dlg, source_field, source);
                gui::set_control_text(dlg, destination_field, destination);
                gui::set_control_text(dlg, password_field, "");
                return 0;
            case gui::event_kind::control:
                if (e.control_id == browse_button) {
                    browse_source(dlg);
                    return 0;
                }
                if (e.control_id == help_button) {
                    show_help(help_topic::encrypt);
                    return 0;
                }
                // Only a click starts the conversion; other notifications from the button fall
                // through to the unhandled answer below.
                if (e.control_id == gui::ok_id && e.notify == gui::notify_code::clicked) {
                    const std::string from = gui::get_control_text(dlg, source_field);
                    const std::string to = gui::get_control_text(dlg, destination_field);
                    // Not const like the two names, because wipe_text has to overwrite it.
                    std::string password = gui::get_control_text(dlg, password_field);
                    // A refused input keeps the dialog and what was typed; a conversion
                    // that fails has been told and ends it.
                    if (check_encrypt_inputs(from, to, password)) {
                        converted = run_encrypt_decrypt(dlg, from, to, password);
                        // The field is emptied before the dialog ends, so the password does not
                        // stay in the control while the dialog closes.
                        gui::set_control_text(dlg, password_field, "");
                        // The dialog ends with ok_id even after a failed conversion; converted
                        // holds the difference.
                        gui::end_dialog(dlg, gui::ok_id);
                    }
                    // Placed after the if, so this copy is wiped for refused input as well. In
                    // that case the field itself still holds the typed password.
                    wipe_text(password);
                    return 0;
                }
                // Cancel has no branch of its own and arrives here, with converted still false.
                return std::nullopt;
            case gui::event_kind::destroy: dialog_close_hook(dlg); return 0;
            default: break;
        }
        dialog_mouse_hook(dlg, e);
        return std::nullopt;
    });
    // ok_id alone is not enough, since a failed conversion closes the dialog with the same code.
    return code == gui::ok_id && converted;
}

void encrypt_current_document(window_id owner) {
    const std::optional<current_file> current = current_file_name();
    // The suffix test is case-sensitive, so a name ending in ".MDR" does nothing. It also
    // guarantees at least four characters, without which the subtraction below would wrap around.
    if (!current || !current->full_name.ends_with(".mdr")) return;
    const std::string& name = current->full_name;
    // Cutting the four characters of ".mdr" turns "notes.mdr" into "notes", and the result is
    // "notes.encrypted.mdr".
    save_enciphered_copy(owner, name.substr(0, name.size() - 4) + ".encrypted.mdr");
}

bool save_enciphered_copy(window_id owner, const std::string& destination) {
    const std::optional<current_file> current = current_file_name();
    if (!current) return false;
    // The file on disk is what gets enciphered, so unsaved changes are offered a save first.
    // A new document is not: its save would run Save As, which brought us here.
    if (!current->full_name.ends_with(untitled_document_name) && ask_save_changes() == 3) return false;
    // Only answer 3 from ask_save_changes stops before this point. After another answer the dialog
    // opens on the file as it is then on disk. The destination is only a preset that the user can
    // still change.
    return open_encrypt_dialog(owner, current->full_name, destination);
}

}  // namespace mdr
