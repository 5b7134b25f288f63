// The Save As HTML page from the document tables: document texts escaped in text and
// attributes (apostrophes too), invalid UTF-8 and control bytes made harmless, only http(s),
// mailto and file links kept, the sequence's places in order, and the AREA of each action.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "document/action_codes.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/sequence_table.h"
#include "support/document_fixture.h"
#include "support/temp_folder.h"
#include "web/html_page.h"

namespace mdr {
namespace {

using testing_support::document_fixture;
using testing_support::temp_folder;

// Checks how document text becomes HTML, both in the functions for a single text, link target,
// hyperfield, AREA or object body and in the whole page from build_html_page. The small functions
// return nullopt where there is no usable result, and the page then goes without that link or
// AREA. Page tests fill the object table j_ and the sequence table obj_seq_ first, since the page
// takes its objects from the sequence, and pass a request whose callbacks supply rectangles and
// window sizes.
struct text_case {
    std::string in;
    std::string out;
};

TEST(HtmlEscape, MarkupQuotesInvalidBytesAndNoncharacters) {
    // Bad input ends in one of three ways. A byte that is not valid UTF-8 is read as Windows-1252,
    // so e9 becomes c3 a9; a byte with no meaning there becomes ef bf bd; and a validly encoded
    // control or noncharacter, such as c2 85, is dropped.
    const text_case cases[] = {
        {"A<B>&\"C\"", "A&lt;B&gt;&amp;&quot;C&quot;"},
        {"it's", "it&#39;s"},
        {"caf\xc3\xa9", "caf\xc3\xa9"},             // UTF-8 stays
        {"caf\xe9", "caf\xc3\xa9"},                 // a Windows-1252 byte reads as its letter
        {"\x81x", "\xef\xbf\xbdx"},                 // an undefined code: the replacement character
        {"a\xc2\x85z", "az"},                        // a C1 control goes
        {"a\xef\xbf\xbez", "az"},                    // a noncharacter goes
        {"a\x7fz", "az"},
        {"line\nnext", "line\nnext"},                // line ends are the body's to read
    };
    for (const text_case& c : cases) EXPECT_EQ(html_escape(c.in), c.out) << c.in;
}

TEST(HtmlLinkTarget, KeepsWebMailAndFileAddressesOnly) {
    // The input is already escaped text, so &amp; passes through and is not escaped a second time.
    // Blanks at the ends go and one inside becomes %20. A path without a scheme is kept, while a
    // file: address is refused. The scheme is judged without regard to case and with control
    // characters out of the way. nullopt means no link, also for an empty or blank text.
    const struct {
        std::string in;
        std::optional<std::string> out;
    } cases[] = {
        {"http://example.org/a?b=1&amp;c=2", "http://example.org/a?b=1&amp;c=2"},
        {"HTTPS://example.org/", "HTTPS://example.org/"},
        {"mailto:someone@example.org", "mailto:someone@example.org"},
        {"docs/plan b.htm", "docs/plan%20b.htm"},
        {"/home/u/file.pdf", "/home/u/file.pdf"},
        {"  http://example.org/ ", "http://example.org/"},
        {"javascript:alert(1)", std::nullopt},
        {"JaVa\tScRiPt:alert(1)", std::nullopt},  // browsers drop the tab
        {" \x01javascript:alert(1)", std::nullopt},
        {"data:text/html,&lt;script&gt;", std::nullopt},
        {"file:///etc/passwd", std::nullopt},
        {"vbscript:x", std::nullopt},
        {"", std::nullopt},
        {" \n ", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(html_link_target(c.in), c.out) << c.in;
}

TEST(HtmlHyperfields, WebFieldsBecomeLinksOthersTheirTextMalformedFail) {
    // A field is 0b, the shown text, 0e, a two-digit code with its target, and 0f. The literals
    // are split because a hex escape takes every hex digit that follows: "\x0e49" would be read as
    // one character.
    EXPECT_EQ(html_convert_hyperfields("see \x0bsite\x0e" "49http://a.org/\x0f now"),
              "see <a href=\"http://a.org/\">site</a> now");
    EXPECT_EQ(html_convert_hyperfields("\x0bnote\x0e" "12other.mdr\x0f"), "note");
    // A refused target costs only the link; the shown text remains.
    EXPECT_EQ(html_convert_hyperfields("\x0b" "click\x0e" "49javascript:alert(1)\x0f"), "click");
    // Here the closing 0f is missing, and in the next line the 0e with its code. Both fail the
    // whole text, not just the field.
    EXPECT_EQ(html_convert_hyperfields("x\x0bno end\x0e" "49http://a"), std::nullopt);
    EXPECT_EQ(html_convert_hyperfields("x\x0bno code\x0f"), std::nullopt);
}

// The page read by the strict HTML5 parser and by tidy, where they are installed: no parse
// error, no warning.
bool passes_validators(const std::string& page) {
    temp_folder dir{"htmlcheck"};
    const std::string file = dir.file("page.htm");
    // The temporary stream closes at the end of this statement, so the page is complete on disk
    // before another process reads it.
    std::ofstream(file, std::ios::binary) << page;
    const auto run = [](const std::string& command) {
        FILE* p = ::popen(command.c_str(), "r");
        if (!p) return -1;
        std::string out;
        char buf[256];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        // pclose waits for the command and returns its status. The output is read to its end
        // first, so the command cannot block on a full pipe.
        const int rc = ::pclose(p);
        // ADD_FAILURE records the tool's output without ending the test, so the second tool still
        // runs after the first one complains.
        if (rc != 0) ADD_FAILURE() << command << "\n" << out;
        return rc;
    };
    // Stays true for a tool that is not installed, so such a machine skips that check.
    bool ok = true;
    // Importing the module is the probe: the exit status is 0 only when python3 and html5lib are
    // both there.
    if (std::system("/usr/bin/python3 -c 'import html5lib' 2>/dev/null") == 0)
        ok &= run("/usr/bin/python3 -c \"import html5lib,sys; html5lib.HTMLParser(strict=True).parse(open(sys.argv[1],'rb'))\" '" + file + "' 2>&1") == 0;
    // tidy exits with 1 for warnings and 2 for errors, so comparing with 0 makes warnings count as
    // failures too.
    if (std::system("command -v tidy >/dev/null 2>&1") == 0) ok &= run("tidy -e -q '" + file + "' 2>&1") == 0;
    return ok;
}

class HtmlPage : public document_fixture {
protected:
    html_page_request request;

    void SetUp() override {
        document_fixture::SetUp();
        request.page_path = "/tmp/out/plan.htm";
        request.picture_name = "plan.jpg";
        // The numbers follow from the reference, so an AREA can be told by its coordinates: object
        // 2 starts at 20, which the test of hostile texts looks for.
        request.area_rect = [](std::uint16_t ref) { return std::optional<rect>(rect{ref * 10, ref * 10 + 8, ref * 10 + 5, ref * 10}); };
        // The fixed size turns up again as 320,200 in the expected opentextwin calls.
        request.text_window_size = [](std::uint16_t) { return std::pair<int, int>{320, 200}; };
    }
    // Places 1..n in the order given, numbered rows at the front as the sequencer adds them.
    static void sequence(std::initializer_list<std::uint16_t> refs) {
        std::int32_t n = 0;
        for (std::uint16_t ref : refs) {
            ++n;
            // Adding at the front leaves the rows in reverse: sequence({3, 1, 2}) stores 2, 1, 3
            // with the places 3, 2, 1. A page that simply listed the table from the front would
            // come out backwards.
            obj_seq_.push_front({ref, n, 0, make_seq_token(n), ""});
        }
    }
};

TEST_F(HtmlPage, SequencePlacesInOrderAndEmptySequences) {
    EXPECT_EQ(build_html_page(request), "");  // no sequence row at all: an empty page
    // A row with place 0 is enough to get a page, but it adds neither a list entry nor an AREA.
    obj_seq_.push_back({9, 0, 0, "", ""});     // an unnumbered row only
    const std::string empty = build_html_page(request);
    EXPECT_NE(empty.find("<map name=\"mindaramap\">\n</map>"), std::string::npos);
    EXPECT_EQ(empty.find("<ul>"), std::string::npos);
    EXPECT_EQ(empty.find("<area"), std::string::npos);

    obj_seq_.clear();
    j_.push_back(object(1, "first"));
    j_.push_back(object(2, "second"));
    j_.push_back(object(3, "third"));
    // In the object table but left out of the sequence below, so its text must not reach the page.
    j_.push_back(object(4, "outside"));
    sequence({3, 1, 2});
    const std::string page = build_html_page(request);
    const std::size_t a = page.find(">third<"), b = page.find(">first<"), c = page.find(">second<");
    ASSERT_NE(a, std::string::npos);
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    EXPECT_EQ(page.find("outside"), std::string::npos);
    // The heading's id is the object's number, the anchor that the list entry's #3 jumps to.
    EXPECT_NE(page.find("<h3 class=\"ids\" id=\"3\">third</h3>"), std::string::npos);
    EXPECT_NE(page.find("<li><a href=\"#3\"><strong>third</strong></a></li>"), std::string::npos);
}

TEST_F(HtmlPage, HostileTextsAreEscapedAndRunNothing) {
    set_string_para(para::title, "</title><script>alert('t')</script>\x01");
    // Tries to end the quoted font name and the style rule in order to add a rule of its own.
    set_string_para(para::id_font_face, "x\"; } body { background: url(javascript:alert(1)) } .y { a: \"");
    // One text with several dangers: quotes, a script element, control bytes, a hyperfield with a
    // refused target, and two bytes that are not UTF-8.
    j_.push_back(object(1, "<img src=x onerror=alert(1)>").with_contents(
        "a'b\"c<script>alert(2)</script>\x01\x02\x1b end\n\n\x0bgo\x0e" "49javascript:alert(3)\x0f \xff\xfe"));
    j_.push_back(object(2, "it's \"q\"").with_action(action_code::open_url).with_contents("javascript:alert(4)"));
    j_.push_back(object(3, "mail").with_action(action_code::open_url).with_contents("mailto:a@b.org?subject='x'"));
    sequence({1, 2, 3});
    const std::string page = build_html_page(request);
    // This covers the whole page, the style rules included: the font name loses its colon, so the
    // word there no longer reads as a scheme.
    EXPECT_EQ(page.find("javascript:"), std::string::npos);
    EXPECT_EQ(page.find("<script>alert"), std::string::npos);
    EXPECT_EQ(page.find("<img src=x"), std::string::npos);
    EXPECT_NE(page.find("&lt;/title&gt;&lt;script&gt;alert(&#39;t&#39;)&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(page.find("a&#39;b&quot;c&lt;script&gt;"), std::string::npos);
    EXPECT_NE(page.find("it&#39;s &quot;q&quot;"), std::string::npos);
    // The refused link keeps its text; the refused URL gets no AREA; mailto keeps one.
    EXPECT_NE(page.find(">go "), std::string::npos);
    EXPECT_NE(page.find("href=\"mailto:a@b.org?subject=&#39;x&#39;\""), std::string::npos);
    // Object 2's rectangle begins at 20, so this text would appear only if the refused URL had
    // been given an AREA.
    EXPECT_EQ(page.find("coords=\"20,"), std::string::npos);
    // Nothing below 0x20 but line ends and tabs, and valid UTF-8 throughout.
    for (char ch : page) EXPECT_TRUE(static_cast<unsigned char>(ch) >= 0x20 || ch == '\n' || ch == '\t');
    EXPECT_NE(page.find("\xc3\xbf\xc3\xbe"), std::string::npos);  // the bytes as Windows-1252 letters
    EXPECT_TRUE(passes_validators(page));
    // Quotes, braces, brackets, colons and semicolons are taken out of the font name, while
    // letters, digits, blanks and dots stay. Without a quote the value cannot leave its string.
    EXPECT_NE(page.find(".ids { font-family: \"x  body  background urljavascriptalert1  .y  a \"; }"),
              std::string::npos);
}

TEST_F(HtmlPage, AreasByAction) {
    // For a document file the number after the name is dropped and .mdr becomes .htm; a quoted
    // name may hold blanks, shown as they are in ALT but as %20 in the link. A name with another
    // ending gets no AREA. x:y.htm is linked as ./x:y.htm, since a browser would otherwise take x
    // for a scheme.
    const struct {
        std::int32_t action;
        std::string contents;
        std::optional<std::string> attributes;
    } cases[] = {
        {action_code::open_hypertext, "Some text\nmore", "alt=\"Some text more\" href=\"#7\" onclick=\"return opentextwin('#7',320,200)\""},
        {action_code::open_mindara_file, "sub/part.mdr 3", "alt=\"sub/part.htm\" href=\"sub/part.htm\""},
        {action_code::open_sub_mindara_file, "\"my doc.mdr\"", "alt=\"my doc.htm\" href=\"my%20doc.htm\""},
        {action_code::open_mindara_file, "notes.txt", std::nullopt},
        {action_code::open_mindara_file, "x:y.mdr", "alt=\"x:y.htm\" href=\"./x:y.htm\""},
        {action_code::open_file, "report.pdf", "alt=\"report.pdf\" href=\"report.pdf\""},
        {action_code::open_url, "https://example.org/?a=1&b=2", "alt=\"https://example.org/?a=1&amp;b=2\" href=\"https://example.org/?a=1&amp;b=2\""},
        {action_code::open_url, "javascript:alert(1)", std::nullopt},
        {action_code::back, "", "alt=\"Back\" href=\"#\" onclick=\"history.go(-1); return false\""},
        {action_code::open_checklist, "x", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(html_area_attributes(c.action, 7, c.contents, request), c.attributes) << c.contents;
    // ALT keeps 30 characters, a reference counting as one.
    std::string thirty;
    // The cut comes before escaping: 40 ampersands become 30, then 30 references of five
    // characters each. Cutting the escaped text at 30 would leave only six.
    for (int i = 0; i < 30; ++i) thirty += "&amp;";
    EXPECT_EQ(html_area_attributes(action_code::open_hypertext, 7, std::string(40, '&'), request),
              "alt=\"" + thirty + "\" href=\"#7\" onclick=\"return opentextwin('#7',320,200)\"");
}

TEST_F(HtmlPage, BodyParagraphsAndColours) {
    // A single line end becomes a line break, an empty line starts a new paragraph.
    EXPECT_EQ(html_object_body(action_code::open_hypertext, 1, "one\ntwo\n\nthree"),
              "<p>one<br>\ntwo</p>\n<p>three</p>\n");
    // An empty body is a valid answer for an action whose contents name a file; nullopt in the
    // next check means a malformed hyperfield, and callers have to tell the two apart.
    EXPECT_EQ(html_object_body(action_code::open_file, 1, "x.txt"), "");
    EXPECT_EQ(html_object_body(action_code::open_hypertext, 1, "bad \x0b" "field"), std::nullopt);
    set_para(para::background_colour, 15);
    // The argument is the parameter's number, not a colour. The function looks up the stored
    // colour index, 15 here and 2 below, and gives its hex digits without a leading #.
    EXPECT_EQ(html_color_hex(para::background_colour), "FFFFFF");
    set_para(para::background_colour, 2);
    EXPECT_EQ(html_color_hex(para::background_colour), "0000FF");
}

}  // namespace
}  // namespace mdr
