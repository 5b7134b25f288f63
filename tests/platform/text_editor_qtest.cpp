// The text editor: bytes in, the same bytes out; positions that count markers and hidden
// parts; fields made, deleted and undone as one step each; broken text refused; the
// read-only error; the handler first for every event; and captioned child windows.
#include "platform/gui/text_editor.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

#include <string>
#include <vector>

#include "platform/gui/message_box.h"
#include "platform/gui/widget_registry.h"

namespace mdr::gui {
namespace {

using namespace std::string_view_literals;

// A frame with one editor in it; the handler records events and answers as told.
struct editor_fixture : ::testing::Test {
    window_id frame = no_window;
    window_id ed = no_window;
    std::vector<std::string> seen;
    std::function<result(const event&)> answer = [](const event&) { return result(); };

    void SetUp() override {
        window_spec f;
        f.kind = window_kind::frame;
        f.rect = {0, 0, 800, 600};
        frame = create_window(f);
        clear_box_log();
        clear_scripted_answers();
    }
    void TearDown() override {
        destroy_window(frame);
        process_pending_events();
    }

    window_id open(std::string_view text, bool read_only = false,
                   editor_variant variant = editor_variant::hyperfields) {
        editor_details d;
        d.parent = frame;
        d.rect = {20, 20, 420, 320};
        d.title = "c:\\notes.txt";
        d.font = {"Courier New", 9};
        d.read_only = read_only;
        d.text = std::string(text);
        d.variant = variant;
        d.on_event = [this](window_id, const event& e) -> result {
            switch (e.kind) {
                case event_kind::keydown: seen.push_back("down " + std::to_string(e.key)); break;
                case event_kind::character: seen.push_back("char " + std::to_string(e.key)); break;
                case event_kind::keyup: seen.push_back("up " + std::to_string(e.key)); break;
                case event_kind::user: seen.push_back("user " + std::to_string(e.message) + " " + e.text); break;
                case event_kind::mousedbl: seen.push_back("dbl"); break;
                case event_kind::native: seen.push_back("native " + std::to_string(e.message) + " " + std::to_string(e.wparam)); break;
                default: break;
            }
            return answer(e);
        };
        ed = create_text_editor(d);
        return ed;
    }
    QPlainTextEdit* widget() const { return static_cast<QPlainTextEdit*>(detail::widget_of(ed)); }
    void key(int qt_key, Qt::KeyboardModifiers m = Qt::NoModifier, const QString& text = {}) {
        QKeyEvent down(QEvent::KeyPress, qt_key, m, text);
        QApplication::sendEvent(widget(), &down);
        QKeyEvent up(QEvent::KeyRelease, qt_key, m, text);
        QApplication::sendEvent(widget(), &up);
    }
    // The client point in the middle of the character right of a position.
    QPoint point_at(int position) {
        set_editor_caret(ed, position);
        QRect r = widget()->cursorRect();
        return QPoint(r.left() + 3, r.center().y());
    }
};

// Unedited, the editor gives back exactly its bytes; after an edit undone by hand it still
// writes them through the codec it read them with, line ends and control bytes kept.
TEST_F(editor_fixture, BytesComeBackAsTheyWentIn) {
    const std::string_view texts[] = {
        "Go to \x0bParis\x0e" "12\x0f now\r\nsecond\r\n",
        "mixed\r\nends\nhere",
        "caf\xe9 \x93quoted\x94 \x81\x8d\x8f\x90\x9d",  // Windows-1252, undefined bytes included
        "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80",   // UTF-8 with a character outside the BMP
        "nul \0 bell \x07 del \x7f tab\t lone cr\r end"sv,
        "stray \x0f marker and \x0b open",
        "empty \x0b\x0e" "58x\x0f field, NUL in \x0b" "a\0b\x0e" "12\x0f"sv,
        // Byte order marks at the start, at a line's start and behind a field are characters.
        "\xef\xbb\xbf" "first\n\xef\xbb\xbf" "second \x0b" "Field\x0e" "12\x0f\xef\xbb\xbf" "after",
        "",
    };
    for (std::string_view t : texts) {
        open(t);
        EXPECT_EQ(editor_text(ed), t);
        EXPECT_FALSE(editor_modified(ed));
        EXPECT_EQ(editor_length(ed), static_cast<int>(t.size()));
        ASSERT_TRUE(editor_insert(ed, 1, "x"));
        EXPECT_TRUE(editor_modified(ed));
        set_editor_selection(ed, 1, 2);
        ASSERT_TRUE(editor_delete(ed));
        EXPECT_EQ(editor_text(ed), t);
        EXPECT_EQ(editor_length(ed), static_cast<int>(t.size()));
        destroy_window(ed);
    }
}

// The vertical scroll bar shows only for a text taller than the page, also once the text is
// replaced by one of the other kind.
TEST_F(editor_fixture, TheScrollBarShowsForATallTextOnly) {
    std::string tall;
    for (int i = 0; i < 2000; ++i) tall += "line " + std::to_string(i) + "\n";
    struct step {
        std::string text;
        bool bar;
    };
    open("");
    for (const step& s : {step{tall, true}, step{"short", false}, step{tall, true}}) {
        set_editor_text(ed, s.text);
        process_pending_events();
        EXPECT_EQ(widget()->verticalScrollBar()->isVisible(), s.bar) << s.text.size();
        EXPECT_EQ(widget()->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    }
    destroy_window(ed);
    open(tall);
    process_pending_events();
    EXPECT_TRUE(widget()->verticalScrollBar()->isVisible());
    EXPECT_EQ(widget()->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
}

// A line of a quarter of a million characters shows in pieces, so that an edit lays out one
// piece and not the whole line; its bytes stay one line through edits, a paste of another
// such line and Enter inside a piece, which breaks the line there.
TEST_F(editor_fixture, ALongLineShowsInPiecesAndStaysOneLine) {
    const std::string line(250'000, 'w');
    std::string text = "first\r\n" + line + "\r\nlast";
    open(text);
    EXPECT_EQ(widget()->document()->blockCount(), 5);  // first, three pieces, last
    EXPECT_EQ(widget()->wordWrapMode(), QTextOption::WrapAnywhere);
    EXPECT_EQ(editor_text(ed), text);
    EXPECT_EQ(editor_length(ed), static_cast<int>(text.size()));

    // An edit far into the line, and the positions behind it.
    ASSERT_TRUE(editor_insert(ed, 8 + 200'000, "x"));
    text.insert(7 + 200'000, "x");
    EXPECT_EQ(editor_text(ed), text);
    EXPECT_EQ(editor_length(ed), static_cast<int>(text.size()));
    EXPECT_EQ(editor_text_range(ed, 7 + 200'000, 10 + 200'000), "wxw");
    set_editor_caret(ed, static_cast<int>(text.size()) - 1);
    EXPECT_EQ(editor_caret(ed), static_cast<int>(text.size()) - 1);

    // A pasted line as long comes in pieces too, and Enter breaks the line where it is typed.
    const std::string pasted(150'000, 'p');
    ASSERT_TRUE(editor_insert(ed, 8 + 10, pasted));
    text.insert(7 + 10, pasted);
    EXPECT_EQ(editor_text(ed), text);
    EXPECT_GE(widget()->document()->blockCount(), 6);
    set_editor_caret(ed, 8 + 5);
    key(Qt::Key_Return, Qt::NoModifier, "\r");
    text.insert(7 + 5, "\r\n");
    EXPECT_EQ(editor_text(ed), text);
}

// Positions count every byte; the caret lives between shown characters only.
TEST_F(editor_fixture, PositionsMapByTheFieldRules) {
    // a b ^K P a r i s ^N 1 2 ^O c d \r \n l i n e
    // 1 2 3  4 5 6 7 8 9  10 11 12 13 14 15 16 17
    open("ab\x0bParis\x0e" "12\x0f" "cd\r\nline");
    struct row {
        int given, caret;
    };
    const row rows[] = {
        {1, 1},   {3, 3},   {4, 3},   {5, 5},   {8, 8},    // in front of and inside the field
        {9, 13},  {10, 13}, {12, 13}, {13, 13}, {14, 14},  // its hidden part: behind it
        {15, 15}, {16, 15}, {17, 17}, {21, 21}, {99, 21},  // the line end's "\r\n" is one gap
        {0, 1},   {-5, 1},
    };
    for (const row& r : rows) {
        set_editor_caret(ed, r.given);
        EXPECT_EQ(editor_caret(ed), r.caret) << r.given;
    }
    set_editor_caret(ed, 17);
    EXPECT_EQ(editor_caret_line_column(ed), (line_column{2, 1}));
    set_editor_selection(ed, 8, 4);
    EXPECT_EQ(editor_selection(ed), (text_span{3, 8}));
    set_editor_caret(ed, 5);
    EXPECT_EQ(editor_selection(ed), (text_span{0, 0}));
    EXPECT_EQ(editor_text_range(ed, 3, 13), "\x0bParis\x0e" "12\x0f");
    EXPECT_EQ(editor_line_count(ed), 2);
    // After an edit the counts still hold, also in the line below it.
    ASSERT_TRUE(editor_insert(ed, 1, "\xc3\xa9"));  // two bytes
    set_editor_caret(ed, 19);
    EXPECT_EQ(editor_caret(ed), 19);
    EXPECT_EQ(editor_caret_line_column(ed), (line_column{2, 1}));
    EXPECT_EQ(editor_text_range(ed, 5, 15), "\x0bParis\x0e" "12\x0f");
    EXPECT_EQ(editor_field_at(ed, 5), (editor_field{5, 11, "Paris", "12"}));
    EXPECT_EQ(editor_field_at(ed, 10), (editor_field{5, 11, "Paris", "12"}));
    EXPECT_FALSE(editor_field_at(ed, 11));  // the hidden part: behind the field
    EXPECT_FALSE(editor_field_at(ed, 4));
}

TEST_F(editor_fixture, MakingAndDeletingAFieldIsOneStepEach) {
    open("Go to Paris now\nnext");
    set_editor_selection(ed, 7, 12);
    ASSERT_TRUE(make_editor_field(ed, "12"));
    EXPECT_EQ(editor_text(ed), "Go to \x0bParis\x0e" "12\x0f now\nnext");
    EXPECT_TRUE(editor_modified(ed));
    // Typing inside the field extends it; typing at its edges stays outside.
    ASSERT_TRUE(editor_insert(ed, 9, "-"));
    ASSERT_TRUE(editor_insert(ed, 7, "<"));
    set_editor_caret(ed, 18);  // its chr(15): the gap behind it
    ASSERT_EQ(editor_caret(ed), 19);
    ASSERT_TRUE(editor_insert(ed, 19, ">"));
    EXPECT_EQ(editor_text(ed), "Go to <\x0bP-aris\x0e" "12\x0f> now\nnext");
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(editor_undo(ed));
    EXPECT_EQ(editor_text(ed), "Go to \x0bParis\x0e" "12\x0f now\nnext");
    ASSERT_TRUE(editor_undo(ed));
    EXPECT_EQ(editor_text(ed), "Go to Paris now\nnext");
    ASSERT_TRUE(editor_redo(ed));
    EXPECT_EQ(editor_text(ed), "Go to \x0bParis\x0e" "12\x0f now\nnext");

    // The handler may keep the field; otherwise it goes and its text stays.
    set_editor_caret(ed, 9);
    answer = [](const event& e) { return e.kind == event_kind::user ? result(1) : result(); };
    EXPECT_FALSE(delete_editor_field(ed));
    EXPECT_EQ(seen.back(), "user 10002 12");
    answer = [](const event&) { return result(); };
    ASSERT_TRUE(delete_editor_field(ed));
    EXPECT_EQ(editor_text(ed), "Go to Paris now\nnext");
    ASSERT_TRUE(editor_undo(ed));
    EXPECT_EQ(editor_text(ed), "Go to \x0bParis\x0e" "12\x0f now\nnext");
    set_editor_caret(ed, 2);
    EXPECT_FALSE(delete_editor_field(ed));

    // No field: nothing selected, two lines, over a field, a hidden part with a marker.
    const text_span refused[] = {{3, 3}, {14, 24}, {5, 10}};
    for (const text_span& s : refused) {
        set_editor_selection(ed, s.start, s.end);
        EXPECT_FALSE(make_editor_field(ed, "12")) << s.start;
    }
    set_editor_selection(ed, 1, 3);
    EXPECT_FALSE(make_editor_field(ed, "1\x0f"));
    EXPECT_FALSE(make_editor_field(ed, "1\n2"));
    EXPECT_EQ(editor_text(ed), "Go to \x0bParis\x0e" "12\x0f now\nnext");
}

// Broken markers open and are kept; inserting them is refused with the editor's error.
TEST_F(editor_fixture, BrokenMarkersOpenButAreNotInserted) {
    open("stray \x0f here");
    EXPECT_EQ(widget()->toPlainText().toStdString(), "stray \xe2\x90\x8f here");  // shown as a symbol
    const std::string_view broken[] = {"a\x0b" "b", "\x0e" "12\x0f", "a\x0b" "b\n\x0e" "1\x0f"};
    for (std::string_view b : broken) {
        EXPECT_FALSE(editor_insert(ed, 1, b));
        ASSERT_FALSE(box_log().empty());
        EXPECT_EQ(box_log().back().title, "Editor");
    }
    EXPECT_EQ(editor_text(ed), "stray \x0f here");
    // A whole field inserts as a field, but not into another one.
    ASSERT_TRUE(editor_insert(ed, 1, "\x0bOslo\x0e" "15B\x0f "));
    EXPECT_EQ(editor_field_at(ed, 1), (editor_field{1, 6, "Oslo", "15B"}));
    clear_box_log();
    EXPECT_FALSE(editor_insert(ed, 3, "\x0bX\x0e" "12\x0f"));
    EXPECT_EQ(box_log().size(), 1u);
    EXPECT_EQ(editor_text(ed), "\x0bOslo\x0e" "15B\x0f stray \x0f here");
}

// The program's own writing: appended pieces read as an opening reads them, broken markers
// kept without a box, the caret and the user's view left where they were, no undo step;
// a replaced text starts afresh, also in a read-only editor.
TEST_F(editor_fixture, AppendingAndReplacingWriteAsTheOpeningReads) {
    open("first\n", true);
    set_editor_caret(ed, 3);
    const std::string_view pieces[] = {"nul \0 and \xff\xfe bytes\n"sv, "stray \x0f and \x0b open\n",
                                       "\x0bParis\x0e" "12\x0f field\r\n", "no line end"};
    std::string all = "first\n";
    for (std::string_view p : pieces) {
        editor_append(ed, p);
        all += p;
        EXPECT_EQ(editor_caret(ed), 3);
    }
    EXPECT_TRUE(box_log().empty());
    EXPECT_FALSE(editor_can_undo(ed));
    // Bytes that are no UTF-8, in a text that is, read back in the form the editor shows them.
    const std::size_t odd = all.find("\xff\xfe");
    all.replace(odd, 2, "\xc3\xbf\xc3\xbe");
    EXPECT_EQ(editor_text(ed), all);
    EXPECT_EQ(editor_length(ed), static_cast<int>(all.size()));
    const int field = static_cast<int>(all.find("\x0bParis")) + 1;
    EXPECT_EQ(editor_field_at(ed, field + 1).value_or(editor_field{}).hidden, "12");

    set_editor_text(ed, "fresh \x0bA\x0e" "1\x0f");
    EXPECT_EQ(editor_text(ed), "fresh \x0bA\x0e" "1\x0f");
    EXPECT_EQ(editor_caret(ed), 1);
    EXPECT_FALSE(editor_modified(ed));
    set_editor_text(ed, "");
    editor_append(ed, "a\nb");
    EXPECT_EQ(editor_text(ed), "a\nb");
    EXPECT_EQ(editor_caret(ed), 1);
    EXPECT_TRUE(box_log().empty());
}

TEST_F(editor_fixture, ReadOnlyRefusesEveryChangeWithItsError) {
    open("Go to \x0bParis\x0e" "12\x0f now", true);
    set_editor_selection(ed, 1, 3);
    const std::vector<std::function<bool()>> changes = {
        [&] { return editor_insert(ed, 1, "x"); },  [&] { return editor_cut(ed); },
        [&] { return editor_paste(ed); },           [&] { return editor_delete(ed); },
        [&] { return editor_upper_case(ed); },      [&] { return editor_delete_line(ed); },
        [&] { return make_editor_field(ed, "12"); }, [&] { return editor_replace_all(ed, "Go", "Went", false) > 0; },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        clear_box_log();
        EXPECT_FALSE(changes[i]()) << i;
        ASSERT_EQ(box_log().size(), 1u) << i;
        EXPECT_EQ(box_log()[0].title, "c:\\notes.txt");
    }
    set_editor_caret(ed, 8);
    EXPECT_FALSE(delete_editor_field(ed));
    key(Qt::Key_Z, Qt::NoModifier, "z");
    EXPECT_EQ(editor_text(ed), "Go to \x0bParis\x0e" "12\x0f now");
    // Finding and selecting still work.
    set_editor_caret(ed, 1);
    EXPECT_TRUE(editor_find(ed, "now", false));
    EXPECT_EQ(editor_selection(ed), (text_span{18, 21}));
}

// Keys come as keydown, character, keyup; what the handler takes the editor leaves alone.
TEST_F(editor_fixture, TheHandlerSeesEveryKeyFirst) {
    open("abc");
    set_editor_caret(ed, 4);
    key(Qt::Key_X, Qt::NoModifier, "x");
    EXPECT_EQ(seen, (std::vector<std::string>{"down 88", "char 120", "up 88"}));
    EXPECT_EQ(editor_text(ed), "abcx");

    // A handled keydown still types on its character (Enter on a full window).
    seen.clear();
    answer = [](const event& e) { return e.kind == event_kind::keydown ? result(0) : result(); };
    key(Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(seen, (std::vector<std::string>{"down 13", "char 13", "up 13"}));
    EXPECT_EQ(editor_text(ed), "abcx\n");
    // ... but a handled keydown of a key without a character moves nothing.
    key(Qt::Key_Left);
    EXPECT_EQ(editor_caret(ed), 6);
    // A handled character types nothing; Ctrl+D arrives as character 4.
    answer = [](const event& e) { return e.kind == event_kind::character ? result(0) : result(); };
    seen.clear();
    key(Qt::Key_D, Qt::ControlModifier);
    key(Qt::Key_Q, Qt::NoModifier, "q");
    EXPECT_EQ(seen, (std::vector<std::string>{"down 68", "char 4", "up 68", "down 81", "char 113", "up 81"}));
    EXPECT_EQ(editor_text(ed), "abcx\n");

    // The editor's own Ctrl keys when the handler declines them.
    answer = [](const event&) { return result(); };
    set_editor_selection(ed, 1, 3);
    key(Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(editor_text(ed), "ABcx\n");
    set_editor_selection(ed, 1, 5);
    key(Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(editor_text(ed), "abcx\n");
    set_editor_caret(ed, 2);
    key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(editor_text(ed), "");
    EXPECT_TRUE(editor_undo(ed));
    EXPECT_EQ(editor_text(ed), "abcx\n");
}

// A key the editor has no use for (a modifier alone, Ctrl with a letter it ignores) stays with
// it: passed up to the frame it would move the focus to the view in the middle of typing.
TEST_F(editor_fixture, KeysTheEditorIgnoresDoNotReachItsParent) {
    std::vector<int> reached;
    window_spec f;
    f.kind = window_kind::frame;
    f.rect = {0, 0, 800, 600};
    f.on_event = [&reached](window_id, const event& e) -> result {
        if (e.kind == event_kind::keydown || e.kind == event_kind::keyup) reached.push_back(e.key);
        return std::nullopt;
    };
    destroy_window(frame);
    frame = create_window(f);
    open("abc");
    key(Qt::Key_Control, Qt::ControlModifier);
    key(Qt::Key_Shift, Qt::ShiftModifier);
    key(Qt::Key_K, Qt::ControlModifier);
    key(Qt::Key_F9);
    key(Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_TRUE(reached.empty());
    EXPECT_EQ(editor_text(ed), "\nabc");
}

// A double-click on a field's text reports the field instead of selecting a word; anywhere
// else it selects the word. The wheel is offered as its native message.
TEST_F(editor_fixture, DoubleClickOnAFieldSendsItsHiddenPart) {
    open("one \x0bParis\x0e" "15B\x0f two");
    QWidget* view = static_cast<QAbstractScrollArea*>(widget())->viewport();
    QPoint at = point_at(7);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, view->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &dbl);
    EXPECT_EQ(seen, (std::vector<std::string>{"dbl", "user 10003 15B"}));
    EXPECT_EQ(editor_caret(ed), 7);
    EXPECT_EQ(editor_selection(ed), (text_span{}));
    seen.clear();
    at = point_at(18);
    QMouseEvent word(QEvent::MouseButtonDblClick, at, view->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &word);
    EXPECT_EQ(seen, (std::vector<std::string>{"dbl"}));
    EXPECT_EQ(editor_selection(ed), (text_span{17, 20}));
    set_editor_caret(ed, 2);
    ASSERT_TRUE(select_editor_word(ed));
    EXPECT_EQ(editor_selection(ed), (text_span{1, 4}));
}

TEST_F(editor_fixture, ReplaceAllKeepsFieldsAndIsOneStep) {
    open("a cat, \x0b" "a cat\x0e" "12\x0f, cat");
    EXPECT_EQ(editor_replace_all(ed, "cat", "dog", false), 3);
    EXPECT_EQ(editor_text(ed), "a dog, \x0b" "a dog\x0e" "12\x0f, dog");
    ASSERT_TRUE(editor_undo(ed));
    EXPECT_EQ(editor_text(ed), "a cat, \x0b" "a cat\x0e" "12\x0f, cat");
}

TEST_F(editor_fixture, ThePlainVariantShowsMarkersAsBlanksAndKeepsThem) {
    open("a\x0b" "b\x0e" "c\x0f", false, editor_variant::plain);
    EXPECT_EQ(widget()->toPlainText().toStdString(), "a b c ");
    EXPECT_EQ(widget()->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(editor_text(ed), "a\x0b" "b\x0e" "c\x0f");
    set_editor_selection(ed, 1, 2);
    EXPECT_FALSE(make_editor_field(ed, "12"));
}

TEST_F(editor_fixture, TheStatusStripHides) {
    open("x");
    EXPECT_TRUE(editor_status_strip_shown(ed));
    show_editor_status_strip(ed, false);
    EXPECT_FALSE(editor_status_strip_shown(ed));
    EXPECT_GT(editor_line_height(ed), 0);
}

// ---------------------------------------------------------------- captioned windows

TEST_F(editor_fixture, CaptionedWindowsMaximiseRestoreAndReportTheEndOfADrag) {
    open("text");
    move_window(ed, {100, 50, 500, 350});
    EXPECT_EQ(outer_rect(ed), (screen_rect{100, 50, 500, 350}));
    const screen_rect inside = captioned_client_rect(outer_rect(ed));
    EXPECT_EQ(client_rect(ed).width(), inside.width());
    EXPECT_EQ(client_rect(ed).height(), inside.height());

    seen.clear();
    maximize_window(ed);
    EXPECT_TRUE(is_maximized(ed));
    const screen_rect all = client_rect(frame);
    EXPECT_EQ(outer_rect(ed), all);
    EXPECT_EQ(seen, (std::vector<std::string>{"native 5 2"}));
    restore_window(ed);
    EXPECT_EQ(outer_rect(ed), (screen_rect{100, 50, 500, 350}));
    minimize_window(ed);
    EXPECT_TRUE(is_minimized(ed));
    restore_window(ed);
    EXPECT_EQ(seen.back(), "native 5 0");

    EXPECT_FALSE(caption_active(ed));
    set_caption_active(ed, true);
    EXPECT_TRUE(caption_active(ed));

    // Dragging the title bar moves the window; the release ends the move.
    QWidget* box = widget()->parentWidget();
    seen.clear();
    const QPoint grab(60, 12), to(90, 32);
    QMouseEvent press(QEvent::MouseButtonPress, grab, box->mapToGlobal(grab), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &press);
    QMouseEvent move(QEvent::MouseMove, to, box->mapToGlobal(grab) + (to - grab), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, box->mapToGlobal(grab) + (to - grab), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(box, &release);
    EXPECT_EQ(outer_rect(ed), (screen_rect{130, 70, 530, 370}));
    EXPECT_EQ(seen, (std::vector<std::string>{"native 562 0"}));

    // Docked: no title bar, the client takes its room.
    set_captioned(ed, false);
    EXPECT_FALSE(is_captioned(ed));
    EXPECT_EQ(client_rect(ed).height(), inside.height() + 20);
}

}  // namespace
}  // namespace mdr::gui
