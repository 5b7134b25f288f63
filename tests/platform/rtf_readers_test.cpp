// What our RTF writer writes opens in other programs: three independent RTF readers give back
// the text, and one of them the bold and italic; and texts written by other programs, with
// pictures of every kind, tables, fields, super- and subscript, footnotes and bookmarks, come
// back whole after a word of them changed here. Each reader is skipped where it is not
// installed (scripts/setup installs all three).
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/richedit/rtf.h"

namespace mdr::richedit {
namespace {

namespace fs = std::filesystem;

bool on_path(const std::string& tool) {
    const std::string probe = "command -v " + tool + " >/dev/null 2>&1";
    return std::system(probe.c_str()) == 0;
}

// The command's standard output; the arguments are the test's own fixed paths.
std::string output_of(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) return out;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
    ::pclose(pipe);
    return out;
}

std::string read_whole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

rtf_run text_run(std::string text) {
    rtf_run r;
    r.text = std::move(text);
    return r;
}

// Three typed lines as the editor keeps them: a bold and an italic word, a coloured one, a
// centred and indented paragraph and a bulleted one, and characters beyond ASCII.
rtf_document notes() {
    rtf_document d;
    d.fonts = {{"Sans", 0}};
    d.colours = {{true}, {false, 200, 0, 0}};
    rtf_paragraph one;
    one.runs = {text_run("hello "), text_run("world")};
    one.runs[1].bold = true;
    rtf_paragraph two;
    two.alignment = rtf_alignment::center;
    two.left_indent = 720;
    two.runs = {text_run("an "), text_run("italic"), text_run(" red line")};
    two.runs[1].italic = true;
    two.runs[2].colour = 1;
    rtf_paragraph three;
    three.bullet = true;
    three.left_indent = 360;
    three.first_indent = -360;
    three.runs = {text_run("caf\xC3\xA9 na\xC3\xAFve")};
    d.paragraphs = {one, two, three};
    return d;
}

class RtfReaders : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("mdr_rtf_readers_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        file_ = dir_ / "notes.rtf";
        std::ofstream(file_, std::ios::binary) << write_rtf(notes());
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    fs::path dir_, file_;
};

void expect_typed_text(const std::string& text) {
    EXPECT_NE(text.find("hello world"), std::string::npos) << text;
    EXPECT_NE(text.find("an italic red line"), std::string::npos) << text;
    EXPECT_NE(text.find("caf\xC3\xA9 na\xC3\xAFve"), std::string::npos) << text;
}

TEST_F(RtfReaders, PandocReadsTheTextAndTheStyles) {
    if (!on_path("pandoc")) GTEST_SKIP() << "pandoc is not installed";
    expect_typed_text(output_of("pandoc -f rtf -t plain --wrap=none '" + file_.string() + "'"));
    const std::string html = output_of("pandoc -f rtf -t html '" + file_.string() + "'");
    EXPECT_NE(html.find("<strong>world</strong>"), std::string::npos) << html;
    EXPECT_NE(html.find("<em>italic</em>"), std::string::npos) << html;
}

TEST_F(RtfReaders, UnrtfReadsTheText) {
    if (!on_path("unrtf")) GTEST_SKIP() << "unrtf is not installed";
    // Its text output is in the document's code page, Windows-1252.
    expect_typed_text(output_of("unrtf --text '" + file_.string() + "' | iconv -f WINDOWS-1252 -t UTF-8"));
}

TEST_F(RtfReaders, TheOfficeSuiteConvertsItToTheText) {
    if (!on_path("soffice")) GTEST_SKIP() << "soffice is not installed";
    // A profile of its own, so that a running instance or another test does not take the job.
    const std::string profile = "file://" + (dir_ / "profile").string();
    output_of("soffice -env:UserInstallation=" + profile + " --headless --convert-to txt:Text --outdir '" +
              dir_.string() + "' '" + file_.string() + "'");
    expect_typed_text(read_whole(dir_ / "notes.txt"));
}

// Texts written by other programs (tests/fixtures/rtf): an office suite's with metafile and
// PNG pictures, a table, a link and a page number field, super- and subscript, a bookmark and a
// footnote; a document converter's with a table, a link and a picture.
struct foreign_case {
    const char* file;
    const char* word;     // changed to "kept"
    int rows;             // of its table
    std::vector<std::string> pictures;  // what an independent reader takes out of it
    std::vector<std::string> shown;     // what it shows of the text's parts (HTML)
};

std::string changed(std::string text, const std::string& word) {
    const std::size_t at = text.find(word);
    if (at != std::string::npos) text.replace(at, word.size(), "kept");
    return text;
}

// The text between <body> and </body> of an HTML file, without font changes and comments:
// what an independent reader shows of the text.
std::string html_body(std::string html) {
    const std::size_t from = html.find("<body>");
    const std::size_t to = html.rfind("</body>");
    html = from == std::string::npos || to == std::string::npos ? std::string() : html.substr(from, to - from);
    // Comments describe the input; font changes follow the font table, which the writer renumbers.
    const std::pair<std::string_view, std::string_view> cuts[] = {
        {"<!--", "-->"}, {"<font", ">"}, {"</font", ">"}, {"<span", ">"}, {"</span", ">"}};
    for (const auto& [open, close] : cuts)
        for (std::size_t at = html.find(open); at != std::string::npos; at = html.find(open, at)) {
            const std::size_t end = html.find(close, at);
            html.erase(at, end == std::string::npos ? std::string::npos : end - at + close.size());
        }
    return html;
}

// The words of HTML, tags left out: the reader's guesses where a table ends vary with the
// words that end it.
std::string words_of(const std::string& html) {
    std::string out;
    bool in_tag = false;
    for (char c : html) {
        if (c == '<') in_tag = true;
        else if (c == '>') { in_tag = false; c = ' '; }
        if (in_tag) continue;
        if (c == ' ' || c == '\n' || c == '\t') {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

TEST_F(RtfReaders, TextsWrittenElsewhereKeepEverythingAfterAWordChanged) {
    const foreign_case cases[] = {
        {"office_parts.rtf", "changes", 2, {"pict001.wmf", "pict002.emf", "pict003.png"},
         {"H<sub>2</sub>O", "mc<sup>2</sup>", "<u>the example page</u>", "page 1 here", "<td>north</td>", "<td>west</td>"}},
        {"pandoc_parts.rtf", "changes", 3, {"pict001.png"},
         {"H<sub>2</sub>O", "mc<sup>2</sup>", "https://example.org/page", "<td>left", "<td>west"}},
    };
    for (const foreign_case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string original = read_whole(fs::path(MDR_FIXTURES) / "rtf" / c.file);
        rtf_result r = read_rtf(original);
        EXPECT_TRUE(r.warnings.empty()) << r.warnings.front();
        bool found = false;
        for (rtf_paragraph& p : r.document.paragraphs)
            for (rtf_run& run : p.runs)
                if (!found && run.text.find(c.word) != std::string::npos) {
                    run.text = changed(run.text, c.word);
                    found = true;
                }
        ASSERT_TRUE(found);
        const std::string written = write_rtf(r.document);
        const fs::path mine = dir_ / "written.rtf";
        std::ofstream(mine, std::ios::binary) << written;

        // Our own reader finds the changed text as it was changed, and everything else.
        const rtf_result back = read_rtf(written);
        EXPECT_EQ(back.document, r.document);
        int rows = 0;
        for (const rtf_paragraph& p : back.document.paragraphs) rows += p.row_end ? 1 : 0;
        EXPECT_EQ(rows, c.rows);
        for (std::string_view part : {R"(\super)", R"(\sub)", R"({\field{\*\fldinst)", R"(HYPERLINK "https://example.org/page")", R"(\cell)", R"(\row)"})
            EXPECT_NE(written.find(part), std::string::npos) << part;

        // An independent reader shows the same text as it shows of the original with the word
        // changed, and the tables, links, super- and subscript, and pictures byte for byte.
        if (!on_path("unrtf")) continue;
        auto shown = [this](const std::string& rtf_file, const std::string& folder) {
            const fs::path where = dir_ / folder;
            fs::create_directories(where);
            return html_body(output_of("cd '" + where.string() + "' && unrtf --html '" + rtf_file + "'"));
        };
        const std::string before = shown((fs::path(MDR_FIXTURES) / "rtf" / c.file).string(), std::string(c.file) + "-before");
        const std::string after = shown(mine.string(), std::string(c.file) + "-after");
        ASSERT_FALSE(before.empty());
        EXPECT_EQ(words_of(after), words_of(changed(before, c.word)));
        for (const std::string& part : c.shown) EXPECT_NE(after.find(part), std::string::npos) << part << "\n" << after;
        for (const std::string& picture : c.pictures) {
            const std::string a = read_whole(dir_ / (std::string(c.file) + "-before") / picture);
            EXPECT_FALSE(a.empty()) << picture;
            EXPECT_EQ(read_whole(dir_ / (std::string(c.file) + "-after") / picture), a) << picture;
        }
    }
}

}  // namespace
}  // namespace mdr::richedit
