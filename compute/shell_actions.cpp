// The actions that reach outside the diagram. Nothing a document says is ever handed to a
// shell: files and addresses go to the desktop's opener by name, programs start with an
// argument list after the user's Yes, and sounds are played by file name only.
#include "compute/shell_actions.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "compute/checklist_hooks.h"
#include "controls/tooltips.h"
#include "document/action_codes.h"
#include "document/action_table.h"
#include "files/file_state.h"
#include "files/linked_files.h"
#include "files/more_files_dialog.h"
#include "files/web_hooks.h"
#include "platform/dde/dde_client.h"
#include "platform/files/desktop_opener.h"
#include "platform/files/program_instance.h"
#include "platform/gui/message_box.h"
#include "platform/gui/windows.h"
#include "render/object_action_hooks.h"
#include "shell/help/help.h"
#include "shell/seams.h"
#include "shell/settings/settings.h"
#include "shell/ui/error_reporter.h"
#include "shell/ui/sound.h"
#include "shell/util/strings.h"

namespace mdr {

namespace {

namespace ac = action_code;

// ---------------------------------------------------------------- [SECTION] The action the user started

// The action the Object services were asked to run, while it runs; depth counts the actions
// it runs in turn (an Activate ID or Activate Cluster chain).
struct started_action {
    int depth = 0;
    std::int32_t code = 0;
    std::uint16_t ref = 0;
    std::string extension;
};
started_action started_;

class started_action_scope {
public:
    started_action_scope(std::int32_t code, std::uint16_t ref, const std::string& extension) {
        if (started_.depth++ == 0) {
            started_.code = code;
            started_.ref = ref;
            started_.extension = extension;
        }
    }
    ~started_action_scope() {
        if (--started_.depth == 0) started_ = {};
    }
    started_action_scope(const started_action_scope&) = delete;
    started_action_scope& operator=(const started_action_scope&) = delete;
};

// True while an action the user started runs: what it opens was named by a document, not
// by the program itself (a page it exported, an answer it stored).
bool named_by_document() { return started_.depth > 0; }

// True when this very action is the one the user started, not a step another action took.
bool started_by_user(std::int32_t code, std::uint16_t ref, const std::string& extension) {
    return started_.depth == 1 && started_.code == code && started_.ref == ref && started_.extension == extension;
}

// ---------------------------------------------------------------- [SECTION] Names and addresses

constexpr std::string_view blanks = " \t\r\n";

std::string trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(blanks);
    return std::string(text.substr(first, last - first + 1));
}

// The lower-cased scheme of an address ("https" of "https://..."); none for a file name.
// One letter before ":" is no scheme: it is how old documents wrote a drive.
std::optional<std::string> address_scheme(std::string_view text) {
    std::size_t i = 0;
    auto is_alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
    if (text.empty() || !is_alpha(text[0])) return std::nullopt;
    while (i < text.size() && (is_alpha(text[i]) || is_digit(text[i]) || text[i] == '+' || text[i] == '-' || text[i] == '.'))
        ++i;
    if (i < 2 || i >= text.size() || text[i] != ':') return std::nullopt;
    return ascii_lower(text.substr(0, i));
}

// The schemes the desktop's opener gets: web and file-transfer pages and a new mail.
constexpr std::string_view opened_schemes_[] = {"http", "https", "ftp", "mailto"};

bool is_opened_scheme(const std::string& scheme) {
    for (std::string_view s : opened_schemes_)
        if (scheme == s) return true;
    return false;
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One round of percent-decoding; a "%" without two hex digits after it stays as it is.
std::string percent_decoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int high = text[i] == '%' && i + 2 < text.size() ? hex_value(text[i + 1]) : -1;
        const int low = high >= 0 ? hex_value(text[i + 2]) : -1;
        if (low >= 0) {
            out.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// True when a mail program could read a file to send along out of a mailto: address, under
// any parameter name holding "attach" ("attach", "attachment"). Mail programs decode the
// address, some more than once, and some drop blanks and control characters from names, so
// the check looks through all of that; an address still escaped after a few rounds is
// taken as one.
bool mailto_sends_a_file(std::string_view address) {
    constexpr int rounds = 4;
    std::string text(address);
    for (int i = 0; i <= rounds; ++i) {
        std::string squeezed;
        for (char c : text)
            if (static_cast<unsigned char>(c) > ' ' && c != '\x7f') squeezed.push_back(c);
        if (ascii_lower(squeezed).find("attach") != std::string::npos) return true;
        std::string next = percent_decoded(text);
        if (next == text) return false;
        text = std::move(next);
    }
    return true;
}

// Kinds of file that a desktop runs instead of showing: launchers, scripts, installers.
constexpr std::string_view launcher_extensions_[] = {
    ".desktop", ".exe", ".com", ".bat", ".cmd", ".msi", ".jar", ".appimage", ".run", ".sh",
    ".bash",    ".csh", ".ksh", ".zsh", ".py",  ".pl",  ".rb",  ".deb",      ".rpm", ".flatpakref",
};

bool is_launcher(const std::string& path, const struct stat& st) {
    if (S_ISREG(st.st_mode) && (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH))) return true;
    const std::string lower = ascii_lower(path);
    for (std::string_view ext : launcher_extensions_)
        if (lower.ends_with(ext)) return true;
    return false;
}

// A name read against the open document's folder; an absolute name stands as it is. None
// when the name is relative and no document with a folder is open.
std::optional<std::string> beside_document(const std::string& name) {
    if (name.starts_with('/')) return name;
    const std::optional<current_file> cur = current_file_name();
    if (!cur || cur->folder.empty()) return std::nullopt;
    return cur->folder + name;
}

bool user_says_open(const std::string& file) {
    return gui::message_box("Open this file?\n\nFile: " + file, "Open File", gui::box_icon::question,
                            gui::box_buttons::yes_no) == gui::box_answer::yes;
}

void report_open_error(const std::string& name, int number) { report_error("Opening File (%s)", name, number); }

// ---------------------------------------------------------------- [SECTION] Run Program

// The program the first word names: a name with a "/" read against the document's folder,
// a bare name on the search path or else beside the document.
std::optional<std::string> find_program_file(const std::string& word) {
    if (word.find('/') == std::string::npos)
        if (std::optional<std::string> on_path = find_program(word)) return on_path;
    return beside_document(word);
}

std::string quoted_if_blank(const std::string& word) {
    return word.find_first_of(blanks) == std::string::npos && !word.empty() ? word : "\"" + word + "\"";
}

bool user_says_run(const std::string& program, const std::vector<std::string>& arguments) {
    std::string text = "Run this program?\n\nProgram: " + program + "\nArguments:";
    for (const std::string& a : arguments) text += " " + quoted_if_blank(a);
    if (arguments.empty()) text += " none";
    return gui::message_box(text, "Run Program", gui::box_icon::question, gui::box_buttons::yes_no) ==
           gui::box_answer::yes;
}

// ---------------------------------------------------------------- [SECTION] DDE

// The first token and the text after it, leading blanks and control characters skipped.
std::pair<std::string, std::string> split_first_token(const std::string& text) {
    std::size_t start = 0;
    while (start < text.size() && static_cast<unsigned char>(text[start]) <= ' ') ++start;
    std::string token = get_first_token(text);
    const std::size_t end = std::min(text.size(), start + token.size());
    return {std::move(token), text.substr(end)};
}

bool dde_open_file(const std::string& extension) {
    auto [service, file] = split_first_token(extension);
    // A quote or bracket in the name would end the command early and start another one.
    if (file.find_first_of("\"[]") != std::string::npos) {
        report_open_error(file, open_file_error::refused);
        return true;
    }
    if (const int error = dde_connect(service, "System")) {
        report_error("Connecting to %s", service, error);
        return true;
    }
    const std::string command = "[FileOpen .Name=\"" + file + "\"]";
    if (const int error = dde_execute(command)) report_error("Executing command %s", command, error);
    dde_disconnect();
    return true;
}

bool dde_execute_or_request(std::int32_t code, const std::string& extension) {
    auto [service, rest] = split_first_token(extension);
    if (!rest.empty()) rest.erase(0, 1);  // the blank after the service
    const std::size_t bracket = rest.find(" [");
    const std::string topic = rest.substr(0, bracket);
    const std::string command = bracket == std::string::npos ? std::string() : rest.substr(bracket + 1);
    if (const int error = dde_connect(service, topic)) {
        report_error("Connecting %s", topic, error);
        return true;
    }
    if (code == ac::dde_execute) {
        if (const int error = dde_execute(command))
            report_error("Executing command %s", command, error);
        else
            gui::process_paint_events();
    } else {
        std::optional<std::string> answer;
        if (const int error = dde_request(command, answer)) {
            report_error("Requesting Item %s", command, error);
        } else {
            gui::process_paint_events();
            if (answer) seams::user_output.error_box(*answer, "DDE Request String");
        }
    }
    // Also after a failed call: the conversation is not left open.
    dde_disconnect();
    return true;
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] The rules

bool open_file_action(std::int32_t, std::uint16_t, const std::string& extension) {
    close_tooltip();
    suspend_tooltips();
    const std::string target = trimmed(extension);
    if (const std::optional<std::string> scheme = address_scheme(target)) {
        const bool sends_a_file = *scheme == "mailto" && mailto_sends_a_file(target);
        if (!is_opened_scheme(*scheme) || sends_a_file)
            report_open_error(extension, open_file_error::refused);
        else if (!open_address_in_desktop(target))
            report_open_error(extension, open_file_error::no_association);
        return true;
    }
    const std::optional<std::string> path = target.empty() ? std::nullopt : beside_document(target);
    struct stat st {};
    if (!path || ::stat(path->c_str(), &st) != 0) {
        report_open_error(extension, open_file_error::not_found);
        return true;
    }
    // A link is judged by what it leads to.
    std::error_code ec;
    const std::string real = std::filesystem::canonical(*path, ec).string();
    if (ec || is_launcher(*path, st) || is_launcher(real, st)) {
        report_open_error(extension, open_file_error::refused);
        return true;
    }
    // A document names files anywhere; only what lies with it opens without a question.
    std::string opened = *path;
    if (named_by_document() && !within_document_folder(*path)) {
        if (!user_says_open(real)) return true;
        opened = real;
    }
    if (!open_file_in_desktop(opened)) report_open_error(extension, open_file_error::no_association);
    return true;
}

std::vector<std::string> split_program_words(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    bool in_word = false;
    bool quoted = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            in_word = true;
        } else if (!quoted && blanks.find(c) != std::string_view::npos) {
            if (in_word) words.push_back(std::move(word));
            word.clear();
            in_word = false;
        } else {
            word.push_back(c);
            in_word = true;
        }
    }
    if (in_word) words.push_back(std::move(word));
    return words;
}

bool run_program_action(std::int32_t code, std::uint16_t ref, const std::string& extension) {
    // A chain of actions, or a caller other than the user's activation, never starts a program.
    if (!started_by_user(code, ref, extension)) return true;
    std::vector<std::string> words = split_program_words(extension);
    if (words.empty() || words[0].empty()) {
        report_open_error(extension, open_file_error::not_found);
        return true;
    }
    const std::optional<std::string> program = find_program_file(words[0]);
    struct stat st {};
    if (!program || ::stat(program->c_str(), &st) != 0) {
        report_open_error(words[0], open_file_error::not_found);
        return true;
    }
    if (!S_ISREG(st.st_mode) || ::access(program->c_str(), X_OK) != 0) {
        report_open_error(*program, open_file_error::refused);
        return true;
    }
    const std::vector<std::string> arguments(words.begin() + 1, words.end());
    if (!user_says_run(*program, arguments)) return true;
    if (!start_program(*program, arguments)) report_open_error(*program, open_file_error::refused);
    return true;
}

bool open_help_file_action(std::int32_t, std::uint16_t ref, const std::string& extension) {
    if (ascii_lower(extension).find(".hlp") != std::string::npos) {
        report_open_error(extension, open_file_error::no_association);
        return true;
    }
    const std::optional<action_extension> parsed = parse_action_extension(trimmed(extension));
    if (parsed) {
        const std::string lower = ascii_lower(parsed->file_name);
        if (lower.ends_with(".htm") || lower.ends_with(".html")) return open_file_action(ac::open_file, ref, parsed->file_name);
    }
    show_help_keyword(extension);
    return true;
}

bool play_file_action(std::int32_t, std::uint16_t, const std::string& extension) {
    static constexpr std::string_view sound_names = "asteriskexclamationquestioncritical stop";
    const std::string lower = ascii_lower(extension);
    if (sound_names.find(lower) != std::string_view::npos) {
        play_sound_file(lower);
        return true;
    }
    const std::size_t dot = extension.find('.');
    if (dot != std::string::npos && extension.find(' ', dot) != std::string::npos) {
        play_sound_file(extension);
        return true;
    }
    const std::optional<std::string> path = resolve_linked_file(extension);
    if (!path) return false;
    play_sound_file(*path);
    return true;
}

bool dde_action(std::int32_t code, std::uint16_t, const std::string& extension) {
    if (code == ac::dde_open_file) return dde_open_file(extension);
    return dde_execute_or_request(code, extension);
}

std::string encode_server_text(const std::string& text, const std::string& space) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' || b == '.' ||
            b == '_' || b == '~') {
            out.push_back(c);
        } else if (b == ' ' && !space.empty()) {
            out += space;
        } else {
            out.push_back('%');
            out.push_back(hex[b >> 4]);
            out.push_back(hex[b & 15]);
        }
    }
    return out;
}

bool send_to_server_action(std::int32_t, std::uint16_t, const std::string& extension) {
    const std::string server = regi_get_str("MindaraServer");
    const std::size_t place = server.find("%s");
    if (server.empty() || place == std::string::npos) {
        seams::user_output.error_box("Server name empty or does not contain %s. See Option|Internet", "Send to Server");
        return true;
    }
    std::string address = server;
    address.replace(place, 2, encode_server_text(extension, regi_get_str("SendSpace")));
    hooks::web.fetch_url(trim_leading(address, "http://"), "", 1, 7);
    return true;
}

bool open_checklist_action(std::int32_t, std::uint16_t, const std::string& extension) {
    hooks::checklists.open_checklist_file(extension);
    return true;
}

bool open_second_window_action(std::int32_t, std::uint16_t, const std::string& extension) {
    const std::optional<action_extension> parsed = parse_action_extension(extension);
    open_second_program_window(parsed ? parsed->file_name : extension);
    return true;
}

void register_shell_actions() {
    auto dispatcher = hooks::object_actions.run_object_action;
    hooks::object_actions.run_object_action = [dispatcher](int code, std::uint16_t ref, const std::string& extension) {
        const started_action_scope scope(code, ref, extension);
        dispatcher(code, ref, extension);
    };
}

}  // namespace mdr
