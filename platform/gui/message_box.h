// The program's one way to ask the user something modal: message boxes and the common
// dialogs (open and save file, colour, font, folder). Tests queue the answers with
// script_answer; a box with an answer queued shows no window. Every box is also kept in
// a log that tests read back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/gui/draw.h"
#include "platform/gui/window_id.h"

namespace mdr::gui {

// ---------------------------------------------------------------- [SECTION] Message boxes

enum class box_icon { stop, warning, information, question };
enum class box_buttons { ok, ok_cancel, yes_no, yes_no_cancel };

// The button that answered a message box.
namespace box_answer {
constexpr int ok = 1;
constexpr int cancel = 2;
constexpr int yes = 6;
constexpr int no = 7;
}  // namespace box_answer

// Shows the box modal to the whole program (owner, when given, is the window it is
// centred on) and returns the button. The title and text are shown as they are. When no
// display is attached the title and text also go to standard error, and a box without a
// scripted answer takes its cautious answer at once: OK for ok, Cancel for ok_cancel and
// yes_no_cancel, No for yes_no.
// preset is the button that Enter presses (box_answer::no for a question whose Yes cannot
// be taken back); 0 presets the first.
int message_box(const std::string& text, const std::string& title, box_icon icon, box_buttons buttons,
                window_id owner = no_window, int preset = 0);

// ---------------------------------------------------------------- [SECTION] Common dialogs

struct file_filter {
    std::string name;      // "Mindara files"
    std::string patterns;  // "*.mdr *.bk2"
};

// The filter as the file dialog shows and applies it: the name, then its patterns in
// parentheses once. A name that already ends in its pattern list, as "Textfiles(*.txt)",
// keeps it; patterns may be separated by ";" or blanks, and "*.*" means every file.
std::string file_filter_text(const file_filter& f);

struct file_dialog_spec {
    std::string title;
    std::string folder;             // where the dialog starts; empty: the current folder
    std::string file_name;          // the name proposed
    std::vector<file_filter> filters;
    int filter_index = 0;           // the filter shown first
    std::string default_extension;  // added to a typed name without one ("mdr", no dot)
    bool read_only_box = false;     // open dialog: offer "Open as read-only"
};

struct file_choice {
    std::string path;
    int filter_index = 0;  // the filter in use when the user chose
    bool read_only = false;  // the read-only box was ticked
};

// The chosen file, or none when cancelled. The save dialog asks before replacing a file.
std::optional<file_choice> open_file_dialog(const file_dialog_spec& desc, window_id owner = no_window);
std::optional<file_choice> save_file_dialog(const file_dialog_spec& desc, window_id owner = no_window);

// A folder, or none when cancelled.
std::optional<std::string> choose_folder(const std::string& title, const std::string& start,
                                         window_id owner = no_window);

// Colours are 0x00BBGGRR, as the document stores them. The chosen colour, or none.
std::optional<std::int32_t> choose_color(std::int32_t initial, window_id owner = no_window);

std::optional<font_spec> choose_font(const font_spec& initial, window_id owner = no_window);

// ---------------------------------------------------------------- [SECTION] Progress

// The progress of a long task with a Cancel button. The window appears only once the task
// has run for progress_delay_ms; until then a step costs a clock read. While it is up, the
// program's windows take no input and their handlers wait (see hold_handlers), since the
// task's data may be half made.
class progress_box {
public:
    progress_box(std::string title, std::string text, window_id owner = no_window);
    ~progress_box();
    progress_box(const progress_box&) = delete;
    progress_box& operator=(const progress_box&) = delete;

    // Shows done of total; false once the user pressed Cancel. When the window would appear
    // a scripted answer, if queued, is taken instead: Cancel stops the task at once.
    bool step(std::uint64_t done, std::uint64_t total);

private:
    struct state;
    state* s_;
};

// How long a task runs before its progress window appears (tests set 0).
void set_progress_delay_ms(int ms);

// ---------------------------------------------------------------- [SECTION] Scripted answers

// One queued answer. A box takes the next answer; an answer of the wrong kind for the box
// (a path for a message box, say) is a fault of the test: the box then counts as cancelled
// and its log entry says so.
struct scripted_answer {
    enum class kind { button, path, color, font, cancel, printer } what = kind::cancel;
    int button = 0;
    std::string path;  // a file (with filter_index) or a folder
    int filter_index = 0;
    bool read_only = false;  // a file chosen with the read-only box ticked
    std::int32_t color = 0;
    font_spec font;
};

scripted_answer answer_button(int button);
scripted_answer answer_path(std::string path, int filter_index = 0, bool read_only = false);
scripted_answer answer_color(std::int32_t color);
scripted_answer answer_font(font_spec font);
scripted_answer answer_cancel();  // any common dialog cancelled; a message box's Cancel
// The print dialog left on a PDF file at pdf_path (the default printer when empty) with
// orientation 1 portrait or 2 landscape.
scripted_answer answer_printer(std::string pdf_path, int orientation);

void script_answer(scripted_answer a);
std::size_t scripted_answers_left();
void clear_scripted_answers();

// What a box showed and how it was answered.
enum class box_kind { message, open_file, save_file, folder, color, font, progress, print };
struct box_record {
    box_kind kind = box_kind::message;
    box_icon icon = box_icon::information;
    std::string title;
    std::string text;    // message boxes only
    std::string folder;  // open and save file dialogs: the folder they started in
    bool scripted = false;
    bool wrong_answer = false;  // the scripted answer did not fit the box
    int answer = 0;             // message boxes: the button; common dialogs: 1 chosen, 2 cancelled
    int preset = 0;             // message boxes: the button Enter presses, 0 the first
};
const std::vector<box_record>& box_log();
void clear_box_log();

// True when boxes can be shown to a person: the toolkit runs on a real display (not the
// offscreen or minimal platform) and a display is named in the environment.
bool display_attached();

}  // namespace mdr::gui
