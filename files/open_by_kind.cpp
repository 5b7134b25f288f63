// Opening by kind: the document workflow for documents, the Encrypt/Decrypt dialog ahead of
// it for enciphered ones, the text windows for text files. No command is ever built from a
// file name.
#include "files/open_by_kind.h"

#include "document/para_codes.h"
#include "document/params.h"
#include "files/document_cipher.h"
#include "files/encrypt_dialog.h"
#include "files/hooks.h"
#include "files/workflow.h"
#include "platform/error.h"
#include "platform/files/whole_file.h"
#include "platform/gui/windows.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/seams.h"
#include "shell/state/state_tables.h"
#include "shell/ui/error_reporter.h"

namespace mdr {

namespace {

// The dialog deciphers name into its counterpart beside it, and only a result that proved
// right is written there; the counterpart is then opened as any document.
bool open_enciphered_document(const std::string& name, int read_only) {
    const std::string target = counterpart_document_name(name);
    const window_id owner = only_window(main_inst_).value_or(no_window);
    // Cancel, a refused input and a wrong password end here, each told by the dialog.
    if (!open_encrypt_dialog(owner, name, target)) return true;
    std::string text;
    try {
        text = read_whole_file(target, max_cipher_source);
    } catch (const numbered_error& e) {
        report_error("Loading %s", target, e.number());
        return true;
    }
    const bool is_document = check_deciphered_text(text);
    wipe_text(text);
    if (!is_document) return true;
    gui::process_paint_events();
    return open_file_by_extension(target, ".mdr", read_only);
}

}  // namespace

bool check_deciphered_text(std::string_view text) {
    if (holds_document_marker(text)) return true;
    seams::user_output.error_box("Incorrect Password", "Decryption");
    return false;
}

bool open_file_by_extension(const std::string& name, std::string_view ext, int read_only) {
    if (ext == ".mdr" && is_enciphered_document_name(name)) return open_enciphered_document(name, read_only);
    if (ext == ".mdr") {
        if (!open_document_file(name)) return false;
        // Also after Cancel at the save question: the document still open gets the mark.
        set_menu_check(menu_tag::lock, read_only == 1 || get_para(para::file_locked) == 1 ? 1 : 0);
        return true;
    }
    if (ext == ".txt") {
        hooks::files.open_hypertext_window(name, read_only);
        return true;
    }
    if (ext == ".rtf") {
        hooks::files.open_rich_text_window(name, read_only);
        return true;
    }
    return false;
}

}  // namespace mdr
