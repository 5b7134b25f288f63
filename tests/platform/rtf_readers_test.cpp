// What our RTF writer writes opens in other programs: three independent RTF readers give back
// the text, and one of them the bold and italic. Each reader is skipped where it is not
// installed (scripts/setup installs all three).
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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

}  // namespace
}  // namespace mdr::richedit
