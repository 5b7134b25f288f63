// The rich editor keeps what RTF says (styles, colours, fonts, alignment, indents to the
// twip, bullets, pictures) from stream in to stream out; formats read and set with their
// masks, paragraphs formatted together, find over ranges, one undo step an edit, read-only
// refusal, rich paste through our reader, the text limit, and the handler first.
#include "platform/richedit/rich_editor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/gui/message_box.h"
#include "platform/gui/widget_registry.h"
#include "platform/richedit/rtf.h"

namespace mdr::richedit {
namespace {

// The model in one line with tables resolved: paragraphs split by " | ", each with its
// non-default properties and its runs (formatting, then the quoted text).
std::string dump(const rtf_document& d) {
    std::string all;
    for (const rtf_paragraph& p : d.paragraphs) {
        if (&p != &d.paragraphs.front()) all += " | ";
        if (p.alignment == rtf_alignment::center) all += "C ";
        if (p.alignment == rtf_alignment::right) all += "R ";
        if (p.left_indent) all += "li" + std::to_string(p.left_indent) + ' ';
        if (p.right_indent) all += "ri" + std::to_string(p.right_indent) + ' ';
        if (p.first_indent) all += "fi" + std::to_string(p.first_indent) + ' ';
        if (p.bullet) all += "* ";
        for (const rtf_run& r : p.runs) {
            if (r.is_picture) {
                all += "pic" + std::to_string(r.picture.size()) + ' ';
                continue;
            }
            if (r.bold) all += 'b';
            if (r.italic) all += 'i';
            if (r.underline) all += 'u';
            if (r.strike) all += 's';
            if (static_cast<std::size_t>(r.font) < d.fonts.size()) all += '[' + d.fonts[static_cast<std::size_t>(r.font)].name + ']';
            all += std::to_string(r.size);
            if (static_cast<std::size_t>(r.colour) < d.colours.size() && !d.colours[static_cast<std::size_t>(r.colour)].automatic) {
                const rtf_colour& c = d.colours[static_cast<std::size_t>(r.colour)];
                all += '#' + std::to_string(c.red) + '.' + std::to_string(c.green) + '.' + std::to_string(c.blue);
            }
            all += '\'' + r.text + "' ";
        }
        if (!all.empty() && all.back() == ' ') all.pop_back();
    }
    return all;
}

std::string model_of(const std::string& rtf) { return dump(read_rtf(rtf).document); }

// A frame with one rich editor in it; the handler records key events and answers as told.
struct rich_fixture : ::testing::Test {
    window_id frame = no_window;
    window_id ed = no_window;
    std::vector<std::string> seen;
    std::function<gui::result(const gui::event&)> answer = [](const gui::event&) { return gui::result(); };

    void SetUp() override {
        gui::window_spec f;
        f.kind = gui::window_kind::frame;
        f.rect = {0, 0, 800, 600};
        frame = gui::create_window(f);
        ed = open();
    }
    void TearDown() override {
        gui::destroy_window(frame);
        gui::process_pending_events();
    }
    window_id open(bool read_only = false, bool visible = true) {
        rich_details d;
        d.parent = frame;
        d.rect = {20, 20, 420, 320};
        d.title = "notes.rtf";
        d.read_only = read_only;
        d.visible = visible;
        d.on_event = [this](window_id, const gui::event& e) -> gui::result {
            if (e.kind == gui::event_kind::keydown) seen.push_back("down " + std::to_string(e.key));
            if (e.kind == gui::event_kind::character) seen.push_back("char " + std::to_string(e.key));
            if (e.kind == gui::event_kind::keyup) seen.push_back("up " + std::to_string(e.key));
            return answer(e);
        };
        return create_rich_editor(d);
    }
    QTextEdit* widget(window_id w) const { return static_cast<QTextEdit*>(gui::detail::widget_of(w)); }
    void key(window_id w, int qt_key, const QString& text, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QKeyEvent down(QEvent::KeyPress, qt_key, m, text);
        QApplication::sendEvent(widget(w), &down);
        QKeyEvent up(QEvent::KeyRelease, qt_key, m, text);
        QApplication::sendEvent(widget(w), &up);
    }
    std::string out_model() { return model_of(stream_out_rtf(ed)); }
};

const char* const every_feature =
    R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fnil Arial;}{\f1\fnil\fcharset238 Courier New;}})"
    R"({\colortbl;\red255\green0\blue0;\red0\green128\blue255;})"
    R"(\pard\qc\li2520\ri1080\fi-360 plain {\b bold} {\i\ul\strike\f1\fs36\cf2 all}\cf1  red\tab tab\line next\par)"
    R"(\pard\li360\fi-360{\pntext\bullet\tab}{\*\pn\pnlvlblt{\pntxtb\bullet}} item \u8364?\par)"
    R"(\pard\par)"
    R"(\pard\qr right\par})";

// What comes in goes out: every style, font, colour, alignment, indent and bullet, the
// indents to the twip.
TEST_F(rich_fixture, StreamsBackWhatCameIn) {
    const std::string in = model_of(every_feature);
    ASSERT_NE(in.find("C li2520 ri1080 fi-360"), std::string::npos) << in;
    EXPECT_TRUE(stream_in_rtf(ed, every_feature).warnings.empty());
    EXPECT_FALSE(rich_modified(ed));
    EXPECT_FALSE(rich_can_undo(ed));
    EXPECT_EQ(out_model(), in);
    EXPECT_EQ(rich_plain_text(ed), "plain bold all red\ttab\nnext\n item \xE2\x82\xAC\n\nright");
    // The charset of a font survives too.
    const rtf_result back = read_rtf(stream_out_rtf(ed));
    bool courier = false;
    for (const rtf_font& f : back.document.fonts) courier |= f.name == "Courier New" && f.charset == 238;
    EXPECT_TRUE(courier);
    // And once more, through the editor again.
    std::string first = stream_out_rtf(ed);
    stream_in_rtf(ed, first);
    EXPECT_EQ(stream_out_rtf(ed), first);
}

TEST_F(rich_fixture, PlainTextShowsAsItIsOneParagraphALine) {
    stream_in_rtf(ed, "one\ntwo");
    EXPECT_EQ(rich_plain_text(ed), "one\ntwo");
    EXPECT_EQ(rich_length(ed), 7);
    const rtf_result r = read_rtf(stream_out_rtf(ed));
    ASSERT_EQ(r.document.paragraphs.size(), 2u);
    EXPECT_EQ(rtf_plain_text(r.document), "one\ntwo");
    // The empty text writes the empty document and reads back as nothing.
    stream_in_rtf(ed, "");
    EXPECT_EQ(rich_length(ed), 0);
    EXPECT_EQ(stream_out_rtf(ed), "{\\rtf1\\ansi\\ansicpg1252\\deff0\n}");
}

TEST_F(rich_fixture, CharacterFormatMasksWhatTheSelectionShares) {
    stream_in_rtf(ed, R"({\rtf1{\fonttbl{\f0 Arial;}{\f1 Courier New;}}\i plain {\b bold }{\b\f1 mono}\par})");
    // "bold" alone: bold, italic, one face, one size.
    set_rich_selection(ed, 6, 10);
    char_format f = selection_char_format(ed);
    EXPECT_EQ(f.mask & (char_mask::bold | char_mask::italic | char_mask::face | char_mask::size),
              char_mask::bold | char_mask::italic | char_mask::face | char_mask::size);
    EXPECT_EQ(f.effects & (char_effect::bold | char_effect::italic), char_effect::bold | char_effect::italic);
    EXPECT_EQ(f.face, "Arial");
    EXPECT_EQ(f.height, 240);
    // "bold mono": bold and italic shared, the face not.
    set_rich_selection(ed, 6, 15);
    f = selection_char_format(ed);
    EXPECT_TRUE(f.mask & char_mask::bold);
    EXPECT_TRUE(f.mask & char_mask::italic);
    EXPECT_FALSE(f.mask & char_mask::face);
    // Everything: bold differs.
    set_rich_selection(ed, 0, -1);
    f = selection_char_format(ed);
    EXPECT_FALSE(f.mask & char_mask::bold);
    EXPECT_TRUE(f.mask & char_mask::italic);

    // A colour survives a later change of style, and the style only touches its bit.
    set_rich_selection(ed, 0, 5);
    char_format red;
    red.mask = char_mask::colour;
    red.colour = gui::rgb(255, 0, 0);
    ASSERT_TRUE(set_selection_char_format(ed, red));
    char_format bold;
    bold.mask = char_mask::bold;
    bold.effects = char_effect::bold;
    ASSERT_TRUE(set_selection_char_format(ed, bold));
    char_format big;
    big.mask = char_mask::size | char_mask::face;
    big.height = 360;
    big.face = "Courier New";
    set_rich_selection(ed, 11, 15);
    ASSERT_TRUE(set_selection_char_format(ed, big));
    EXPECT_EQ(out_model(), "bi[Arial]24#255.0.0'plain' i[Arial]24' ' bi[Arial]24'bold ' bi[Courier New]36'mono'");
    EXPECT_TRUE(rich_modified(ed));

    // Without a selection the format is what is typed next, and no undo step.
    stream_in_rtf(ed, "ab");
    set_rich_selection(ed, 1, 1);
    ASSERT_TRUE(set_selection_char_format(ed, bold));
    EXPECT_FALSE(rich_can_undo(ed));
    EXPECT_TRUE(selection_char_format(ed).effects & char_effect::bold);
    ASSERT_TRUE(replace_rich_selection(ed, "X"));
    EXPECT_EQ(rtf_plain_text(read_rtf(stream_out_rtf(ed)).document), "aXb");
    const std::string m = out_model();
    EXPECT_NE(m.find("b[") , std::string::npos) << m;
    EXPECT_NE(m.find("'X'"), std::string::npos) << m;
}

TEST_F(rich_fixture, ParagraphFormatCoversEveryParagraphTouched) {
    stream_in_rtf(ed, "one\ntwo\nthree");
    set_rich_selection(ed, 5, 9);  // from "two" into "three"
    para_format p;
    p.mask = para_mask::start_indent | para_mask::right_indent | para_mask::offset | para_mask::alignment;
    p.start_indent = 2160;
    p.offset = 360;
    p.right_indent = 1080;
    p.alignment = para_align::center;
    ASSERT_TRUE(set_selection_para_format(ed, p));
    EXPECT_EQ(out_model(), "[" + selection_char_format(ed).face + "]24'one' | C li2520 ri1080 fi-360 [" +
                               selection_char_format(ed).face + "]24'two' | C li2520 ri1080 fi-360 [" +
                               selection_char_format(ed).face + "]24'three'");
    para_format got = selection_para_format(ed);
    EXPECT_EQ(got.start_indent, 2160);
    EXPECT_EQ(got.offset, 360);
    EXPECT_EQ(got.right_indent, 1080);
    EXPECT_EQ(got.alignment, para_align::center);
    EXPECT_EQ(got.numbering, 0);

    // A bullet with a 360-twip offset, the other fields kept; then only the alignment changes.
    set_rich_selection(ed, 0, 0);
    para_format bullet;
    bullet.mask = para_mask::numbering | para_mask::offset | para_mask::start_indent;
    bullet.numbering = 1;
    bullet.offset = 360;
    ASSERT_TRUE(set_selection_para_format(ed, bullet));
    para_format right;
    right.mask = para_mask::alignment;
    right.alignment = para_align::right;
    ASSERT_TRUE(set_selection_para_format(ed, right));
    got = selection_para_format(ed);
    EXPECT_EQ(got.numbering, 1);
    EXPECT_EQ(got.offset, 360);
    EXPECT_EQ(got.start_indent, 0);
    EXPECT_EQ(got.alignment, para_align::right);
    EXPECT_EQ(out_model().substr(0, 16), "R li360 fi-360 *");
    // One undo step each: the bullet goes with the second undo.
    ASSERT_TRUE(rich_undo(ed));
    set_rich_selection(ed, 0, 0);
    EXPECT_EQ(selection_para_format(ed).alignment, para_align::left);
    ASSERT_TRUE(rich_undo(ed));
    set_rich_selection(ed, 0, 0);
    EXPECT_EQ(selection_para_format(ed).numbering, 0);
    ASSERT_TRUE(rich_redo(ed));
    set_rich_selection(ed, 0, 0);
    EXPECT_EQ(selection_para_format(ed).numbering, 1);
    // Taking the bullet away again.
    bullet.numbering = 0;
    bullet.mask = para_mask::numbering;
    ASSERT_TRUE(set_selection_para_format(ed, bullet));
    EXPECT_EQ(out_model().find('*'), std::string::npos);
}

TEST_F(rich_fixture, FindLooksWithinTheRangeBothWays) {
    // 0         1         2
    // 0123456789012345678901234
    // "Banana band\nbanana BAN"
    stream_in_rtf(ed, "Banana band\nbanana BAN");
    constexpr int down = find_flag::down, word = find_flag::whole_word, exact = find_flag::match_case;
    const struct {
        const char* text;
        int flags, min, max, found;
    } rows[] = {
        {"ban", down, 0, -1, 0},           {"ban", down, 1, -1, 7},
        {"ban", down | exact, 0, -1, 7},  {"BAN", down | exact, 0, -1, 19},
        {"ban", down | word, 0, -1, 19},   {"ban", 0, 0, -1, 19},
        {"ban", 0, 0, 21, 12},             {"ban", 0, 0, 22, 19},
        {"ana", 0, 0, 6, 3},               {"ana", down, 2, 6, 3},
        {"ana", down, 4, 6, -1},           {"band", down, 0, 10, -1},
        {"band", down, 0, 11, 7},          {"ban", 0, 8, -1, 19},
        {"ban", 0, 1, 11, 7},              {"", down, 0, -1, -1},
        {"", 0, 0, -1, -1},                {"nothing", down, 0, -1, -1},
        {"ban", down, 30, -1, -1},         {"\xC3\xA9", down, 0, -1, -1},
    };
    for (const auto& r : rows)
        EXPECT_EQ(rich_find(ed, r.text, r.flags, r.min, r.max), r.found)
            << r.text << " flags " << r.flags << " in " << r.min << ".." << r.max;
}

// Change All as the commands do it: find from the caret on, replace, go on behind it; it ends
// even when the replacement holds the text searched for. Each replacement is a step, or all
// of them one inside a batch.
TEST_F(rich_fixture, ReplacingEveryHitEndsAndIsUndoneStepByStep) {
    stream_in_rtf(ed, "banana\nbanana");
    int n = 0;
    for (int at = rich_find(ed, "a", find_flag::down, 0, -1); at >= 0;
         at = rich_find(ed, "a", find_flag::down, rich_selection(ed).end, -1)) {
        set_rich_selection(ed, at, at + 1);
        ASSERT_TRUE(replace_rich_selection(ed, "aa"));
        ++n;
    }
    EXPECT_EQ(n, 6);
    EXPECT_EQ(rich_plain_text(ed), "baanaanaa\nbaanaanaa");
    ASSERT_TRUE(rich_undo(ed));
    EXPECT_EQ(rich_plain_text(ed), "baanaanaa\nbaanaana");

    // As one batch the same replacements are one undo step, and the selection ends where
    // the last one left it.
    stream_in_rtf(ed, "banana\nbanana");
    begin_rich_edits(ed);
    begin_rich_edits(ed);  // nested calls join the outer batch
    for (int at = rich_find(ed, "a", find_flag::down, 0, -1); at >= 0;
         at = rich_find(ed, "a", find_flag::down, rich_selection(ed).end, -1)) {
        set_rich_selection(ed, at, at + 1);
        ASSERT_TRUE(replace_rich_selection(ed, "aa"));
    }
    end_rich_edits(ed);
    EXPECT_EQ(rich_selection(ed), (rich_span{19, 19}));
    end_rich_edits(ed);
    end_rich_edits(ed);  // one too many changes nothing
    EXPECT_EQ(rich_plain_text(ed), "baanaanaa\nbaanaanaa");
    EXPECT_EQ(rich_selection(ed), (rich_span{19, 19}));
    ASSERT_TRUE(rich_undo(ed));
    EXPECT_EQ(rich_plain_text(ed), "banana\nbanana");
    EXPECT_FALSE(rich_can_undo(ed));
}

TEST_F(rich_fixture, EachEditIsOneUndoStep) {
    stream_in_rtf(ed, R"({\rtf1 {\b bold} rest})");
    set_rich_selection(ed, 0, 4);
    ASSERT_TRUE(replace_rich_selection(ed, "two\r\nlines\nhere"));
    EXPECT_EQ(rich_plain_text(ed), "two\nlines\nhere rest");
    // Typed in the selection's format.
    EXPECT_EQ(out_model().rfind("b[", 0), 0u) << out_model();
    EXPECT_TRUE(rich_modified(ed));
    ASSERT_TRUE(rich_undo(ed));
    EXPECT_EQ(rich_plain_text(ed), "bold rest");
    EXPECT_FALSE(rich_can_undo(ed));
    ASSERT_TRUE(rich_can_redo(ed));
    ASSERT_TRUE(rich_redo(ed));
    EXPECT_EQ(rich_plain_text(ed), "two\nlines\nhere rest");
    set_rich_selection(ed, 3, 4);
    ASSERT_TRUE(rich_clear(ed));
    EXPECT_EQ(rich_plain_text(ed), "twolines\nhere rest");
    set_rich_modified(ed, false);
    EXPECT_FALSE(rich_modified(ed));
}

TEST_F(rich_fixture, ReadOnlyRefusesEveryEdit) {
    stream_in_rtf(ed, "text");
    put_rich_clipboard("{\\rtf1 x}", "x");
    set_rich_read_only(ed, true);
    EXPECT_TRUE(rich_read_only(ed));
    set_rich_selection(ed, 0, 2);
    char_format bold;
    bold.mask = char_mask::bold;
    bold.effects = char_effect::bold;
    para_format centre;
    centre.mask = para_mask::alignment;
    centre.alignment = para_align::center;
    EXPECT_FALSE(replace_rich_selection(ed, "x"));
    EXPECT_FALSE(rich_cut(ed));
    EXPECT_FALSE(rich_paste(ed));
    EXPECT_FALSE(rich_can_paste(ed));
    EXPECT_FALSE(rich_clear(ed));
    EXPECT_FALSE(set_selection_char_format(ed, bold));
    EXPECT_FALSE(set_selection_para_format(ed, centre));
    EXPECT_FALSE(rich_undo(ed));
    key(ed, Qt::Key_Z, "z");
    EXPECT_EQ(rich_plain_text(ed), "text");
    EXPECT_FALSE(rich_modified(ed));
    // Reading and copying still work.
    rich_copy(ed);
    set_rich_read_only(ed, false);
    set_rich_selection(ed, 4, 4);
    ASSERT_TRUE(rich_paste(ed));
    EXPECT_EQ(rich_plain_text(ed), "textte");
}

// As a word processor writes it: style sheet, page styles, associated-font words, \u with a
// one-byte fallback, and the text in groups of their own.
const char* const word_processor_rtf =
    "{\\rtf1\\ansi\\deff4\\adeflang1025\n"
    "{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Times New Roman;}{\\f4\\fswiss\\fprq2\\fcharset0 Sans{\\*\\falt Arial};}}\n"
    "{\\colortbl;\\red0\\green0\\blue0;\\red128\\green128\\blue128;}\n"
    "{\\stylesheet{\\s0\\snext0\\ql\\widctlpar\\cf0\\kerning1\\dbch\\af5\\loch\\f4\\hich\\af3\\fs24 Normal;}}\n"
    "{\\*\\generator a word processor}{\\info{\\creatim\\yr2024\\mo1}}\n"
    "{\\*\\pgdsctbl{\\pgdsc0\\pgdscuse451\\pgwsxn11906 Default Page Style;}}\\formshade\\paperh16838\\sectd\\sbknone\n"
    "\\pard\\plain \\s0\\ql\\widctlpar\\ltrpar\\cf0\\dbch\\af5\\afs24\\loch\\f4\\hich\\af3\\fs24{\\rtlch \\ltrch\\loch\n"
    "Hello }{\\b\\ab\\rtlch \\ltrch\\loch\nbold}{\\rtlch \\ltrch\\loch\n w\\u246\\'f6rld}\n\\par }";

// RTF as a word processor writes it comes in through our reader with its text and bold;
// without RTF the plain text comes in; a copy carries its formatting to a paste.
TEST_F(rich_fixture, PasteTakesRtfThroughOurReaderElsePlainText) {
    const std::string word = word_processor_rtf;
    const std::string expected = "Hello bold w\xC3\xB6rld";
    stream_in_rtf(ed, "[]");
    set_rich_selection(ed, 1, 1);
    ASSERT_TRUE(put_rich_clipboard(word, "plain fallback"));
    ASSERT_TRUE(rich_can_paste(ed));
    ASSERT_TRUE(rich_paste(ed));
    EXPECT_EQ(rich_plain_text(ed), "[" + expected + "]");
    EXPECT_NE(out_model().find("b[Sans]24'bold'"), std::string::npos) << out_model();

    // Copy and paste within the editor keeps bold and the paragraph break.
    stream_in_rtf(ed, R"({\rtf1 a{\b bc}\par d\par})");
    set_rich_selection(ed, 1, 4);
    rich_copy(ed);
    set_rich_selection(ed, 5, 5);
    ASSERT_TRUE(rich_paste(ed));
    EXPECT_EQ(rich_plain_text(ed), "abc\ndbc\n");
    EXPECT_EQ(read_rtf(stream_out_rtf(ed)).document.paragraphs[1].runs.at(1).bold, true);

    // Plain text: line ends as paragraphs.
    QApplication::clipboard()->setText(QStringLiteral("x\r\ny"));
    stream_in_rtf(ed, "");
    ASSERT_TRUE(rich_paste(ed));
    EXPECT_EQ(rich_plain_text(ed), "x\ny");
    EXPECT_EQ(rich_length(ed), 3);
}

// An insert reads as a paste of the same RTF or plain text would, at the caret, and leaves
// the clipboard as it was; a read-only editor refuses it.
TEST_F(rich_fixture, InsertIsAPasteThatLeavesTheClipboardAlone) {
    QApplication::clipboard()->setText(QStringLiteral("the user's"));
    stream_in_rtf(ed, "[]");
    set_rich_selection(ed, 1, 1);
    ASSERT_TRUE(insert_rich_text(ed, R"({\rtf1 a{\b bold}})", "ignored"));
    ASSERT_TRUE(insert_rich_text(ed, "", "x\r\ny"));
    EXPECT_EQ(rich_plain_text(ed), "[aboldx\ny]");
    EXPECT_EQ(read_rtf(stream_out_rtf(ed)).document.paragraphs[0].runs.at(1).bold, true);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("the user's"));
    set_rich_read_only(ed, true);
    EXPECT_FALSE(insert_rich_text(ed, "", "z"));
    EXPECT_EQ(rich_plain_text(ed), "[aboldx\ny]");
}

std::string png_bytes(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray out;
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    image.save(&b, "PNG");
    return std::string(out.constData(), static_cast<std::size_t>(out.size()));
}

std::uint32_t crc32(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : bytes) {
        crc ^= c;
        for (int k = 0; k < 8; ++k) crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

std::string hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// A picture counts one position and leaves with its bytes, even one whose header claims a
// size we refuse to decode.
TEST_F(rich_fixture, PicturesKeepTheirBytes) {
    std::string small = png_bytes(3, 2);
    std::string huge = png_bytes(1, 1);
    // The header's width and height (bytes 16..23 of a PNG) raised to 30,000 a side, its
    // checksum made good again.
    huge[16] = 0, huge[17] = 0, huge[18] = 0x75, huge[19] = 0x30;
    huge[20] = 0, huge[21] = 0, huge[22] = 0x75, huge[23] = 0x30;
    const std::uint32_t crc = crc32(std::string_view(huge).substr(12, 17));
    for (int i = 0; i < 4; ++i) huge[static_cast<std::size_t>(29 + i)] = static_cast<char>(crc >> (24 - 8 * i));
    const std::string rtf = "{\\rtf1 a{\\pict\\pngblip\\picw3\\pich2\\picwgoal300\\pichgoal200 " + hex(small) +
                            "}b{\\pict\\pngblip " + hex(huge) + "}\\par}";
    stream_in_rtf(ed, rtf);
    EXPECT_EQ(rich_length(ed), 4);
    EXPECT_EQ(rich_plain_text(ed), "ab");
    const rtf_result back = read_rtf(stream_out_rtf(ed));
    ASSERT_EQ(back.document.paragraphs.size(), 1u);
    const auto& runs = back.document.paragraphs[0].runs;
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[1].picture, small);
    EXPECT_EQ(runs[1].width_goal, 300);
    EXPECT_EQ(runs[3].picture, huge);
    EXPECT_EQ(rich_find(ed, "b", find_flag::down, 0, -1), 2);
}

// Typing and pasting stop at the limit; what fits of a paste comes in.
TEST_F(rich_fixture, TextLimitRefusesTypingAndCutsPastes) {
    window_id hidden = open(false, false);
    std::string line(99, 'a');
    line += '\n';
    std::string text;
    for (int i = 0; i < rich_text_limit / 100; ++i) text += line;
    text += std::string(static_cast<std::size_t>(rich_text_limit % 100 - 5), 'b');
    stream_in_rtf(hidden, text);
    ASSERT_EQ(rich_length(hidden), rich_text_limit - 5);
    set_rich_selection(hidden, rich_text_limit, rich_text_limit);
    QApplication::clipboard()->setText(QStringLiteral("0123456789"));
    ASSERT_TRUE(rich_paste(hidden));
    EXPECT_EQ(rich_length(hidden), rich_text_limit);
    EXPECT_EQ(rich_plain_text(hidden).substr(rich_plain_text(hidden).size() - 6), "b01234");
    key(hidden, Qt::Key_X, "x");
    EXPECT_EQ(rich_length(hidden), rich_text_limit);
    // Replacing keeps to the limit too; deleting still works.
    set_rich_selection(hidden, rich_text_limit - 1, rich_text_limit);
    key(hidden, Qt::Key_Y, "y");
    EXPECT_EQ(rich_plain_text(hidden).back(), 'y');
    key(hidden, Qt::Key_Backspace, "\b");
    EXPECT_EQ(rich_length(hidden), rich_text_limit - 1);
}

// What the reader leaves out of a paste past one of its caps is said once the paste is over;
// what it read before the cap comes in.
TEST_F(rich_fixture, PasteOrDropPastACapKeepsWhatWasReadAndSaysSo) {
    const std::string deep = "{\\rtf1 kept " + std::string(300, '{') + "lost" + std::string(300, '}') + "}";
    for (const bool drop : {false, true}) {
        SCOPED_TRACE(drop ? "drop" : "paste");
        stream_in_rtf(ed, "");
        gui::clear_box_log();
        if (drop) {
            QMimeData data;
            data.setData(QStringLiteral("text/rtf"), QByteArray(deep.data(), static_cast<qsizetype>(deep.size())));
            QTextEdit* w = widget(ed);
            const QPoint at(5, 5);
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(w->viewport(), &enter);
            QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(w->viewport(), &move);
            QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(w->viewport(), &dropped);
        } else {
            ASSERT_TRUE(put_rich_clipboard(deep, "plain fallback"));
            ASSERT_TRUE(rich_paste(ed));
        }
        EXPECT_EQ(rich_plain_text(ed), "kept ");
        // Not inside the paste or the drag: after it, once.
        EXPECT_TRUE(gui::box_log().empty());
        gui::process_pending_events();
        ASSERT_EQ(gui::box_log().size(), 1u);
        EXPECT_EQ(gui::box_log()[0].title, "Richtext");
        EXPECT_NE(gui::box_log()[0].text.find("nested deeper than 256"), std::string::npos) << gui::box_log()[0].text;
    }
}

const char* const office_fixture = MDR_FIXTURES "/rtf/office_parts.rtf";

std::string fixture(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The parts of a text the model keeps as read, each once: carried groups, field heads, row
// definitions and the header.
std::vector<std::string> kept_parts(const rtf_document& d) {
    std::vector<std::string> out{d.preamble};
    for (const std::string& f : d.fields) out.push_back("field " + f);
    for (const rtf_paragraph& p : d.paragraphs) {
        if (p.row_end) out.push_back("row " + p.row_definition);
        for (const rtf_run& r : p.runs)
            if (!r.carried.empty()) out.push_back("kept " + r.carried);
    }
    return out;
}

// A text an office suite wrote, with metafile pictures, a table, fields, super- and
// subscript, a bookmark and a footnote, goes through the editor and a changed word: all of it
// comes out, and the metafiles show as drawn.
TEST_F(rich_fixture, ATextWrittenElsewhereComesOutWholeAfterAWordChanged) {
    const std::string in = fixture(office_fixture);
    const rtf_result read = read_rtf(in);
    ASSERT_TRUE(stream_in_rtf(ed, in).warnings.empty());
    const int at = rich_find(ed, "changes", find_flag::down, 0, -1);
    ASSERT_GE(at, 0);
    set_rich_selection(ed, at, at + 7);
    ASSERT_TRUE(replace_rich_selection(ed, "keeps"));
    const rtf_result out = read_rtf(stream_out_rtf(ed));
    EXPECT_TRUE(out.warnings.empty());
    EXPECT_EQ(kept_parts(out.document), kept_parts(read.document));
    std::string text = rtf_plain_text(read.document);
    text.replace(text.find("changes"), 7, "keeps");
    EXPECT_EQ(rtf_plain_text(out.document), text);
    EXPECT_NE(text.find("north\teast\nsouth\twest"), std::string::npos) << text;
    int super = 0, sub = 0;
    for (const rtf_paragraph& p : out.document.paragraphs)
        for (const rtf_run& r : p.runs) {
            super += r.script == rtf_script::super && r.text == "2";
            sub += r.script == rtf_script::sub && r.text == "2";
        }
    EXPECT_EQ(super, 1);
    EXPECT_EQ(sub, 1);

    // The WMF picture fills red, the EMF one green: drawn, not a grey box.
    QTextDocument* doc = widget(ed)->document();
    std::vector<QImage> pictures;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) {
                const QTextImageFormat f = it.fragment().charFormat().toImageFormat();
                if (f.width() > 0) pictures.push_back(doc->resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>());
            }
    ASSERT_EQ(pictures.size(), 3u);
    auto shows = [](const QImage& image, QRgb colour) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) return true;
        return false;
    };
    EXPECT_TRUE(shows(pictures[0], qRgb(255, 0, 0)));
    EXPECT_TRUE(shows(pictures[1], qRgb(0, 255, 0)));
}

// A paragraph of a quarter of a million characters shows in pieces, so that an edit lays out
// one piece; it comes out as one paragraph, also after a paste of another such line, and
// Enter inside a piece breaks it there.
TEST_F(rich_fixture, ALongParagraphShowsInPiecesAndComesOutWhole) {
    const std::string line(250'000, 'w');
    stream_in_rtf(ed, "first\n" + line + "\nlast");
    QTextDocument* doc = widget(ed)->document();
    EXPECT_EQ(doc->blockCount(), 5);  // first, three pieces, last
    EXPECT_EQ(widget(ed)->wordWrapMode(), QTextOption::WrapAnywhere);
    EXPECT_EQ(rich_plain_text(ed), "first\n" + line + "\nlast");
    EXPECT_EQ(rtf_plain_text(read_rtf(stream_out_rtf(ed)).document), "first\n" + line + "\nlast");

    QApplication::clipboard()->setText(QString(150'000, QChar(u'p')));
    set_rich_selection(ed, 6 + 10, 6 + 10);
    ASSERT_TRUE(rich_paste(ed));
    std::string text = "first\n" + line + "\nlast";
    text.insert(6 + 10, std::string(150'000, 'p'));
    EXPECT_EQ(rich_plain_text(ed), text);
    set_rich_selection(ed, 6 + 5, 6 + 5);
    key(ed, Qt::Key_Return, "\r");
    text.insert(6 + 5, "\n");
    EXPECT_EQ(rich_plain_text(ed), text);
    EXPECT_EQ(rtf_plain_text(read_rtf(stream_out_rtf(ed)).document), text);
}

TEST_F(rich_fixture, HandlerSeesKeysFirst) {
    stream_in_rtf(ed, "");
    key(ed, Qt::Key_A, "a");
    EXPECT_EQ(rich_plain_text(ed), "a");
    EXPECT_EQ(seen, (std::vector<std::string>{"down 65", "char 97", "up 65"}));
    // A handler that takes the character keeps the editor from typing it; Ctrl+B comes as 2.
    answer = [](const gui::event& e) { return e.kind == gui::event_kind::character ? gui::result(0) : gui::result(); };
    seen.clear();
    key(ed, Qt::Key_B, "\x02", Qt::ControlModifier);
    key(ed, Qt::Key_C, "c");
    EXPECT_EQ(rich_plain_text(ed), "a");
    EXPECT_EQ(seen[1], "char 2");
}

TEST_F(rich_fixture, LinesCountAsLaidOut) {
    stream_in_rtf(ed, "one\ntwo\n" + std::string(400, 'w') + " x\nlast");
    gui::process_pending_events();
    EXPECT_EQ(rich_line_from_char(ed, 0), 0);
    EXPECT_EQ(rich_line_from_char(ed, 5), 1);
    const int last = rich_line_from_char(ed, rich_length(ed));
    // The long paragraph wraps at the window's width.
    EXPECT_GT(last, 3);
    EXPECT_EQ(rich_line_from_char(ed, rich_length(ed) - 4), last);
}

}  // namespace
}  // namespace mdr::richedit
