// The sentence and word analyses in the running program over an installed sample document
// and the installed data files (common words, dictionaries, the checklist index and its
// Single Word lists), with the whole-document source the Analyzer builds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/dictionaries.h"
#include "levels/outline_text.h"
#include "levels/sequencing.h"
#include "shell/seams.h"
#include "support/private_settings_folder.h"
#include "support/program_fixture.h"
#include "tools/checklist_index.h"
#include "tools/sentence_analyses.h"
#include "tools/text_analyses.h"

namespace mdr {
namespace {

namespace code = analysis_code;

class TextAnalysesProgram : public testing_support::program_fixture {
protected:
    // Fresh settings and per-user folders, so that the installed files serve and no other
    // test's dictionaries or checklists stand in front of them.
    testing_support::private_settings_folder folders{"text-analyses-program", {.settings = "s", .user_data = "u"}};
    std::vector<std::string> boxes;

    void SetUp() override {
        program_fixture::SetUp();
        clear_dictionaries();
        clear_checklist_index();
        ASSERT_NE(start(std::string(MDR_FIXTURES) + "/../../data/analyzer.mdr"), no_window);
        settle();
        seams::user_output.error_box = [this](const std::string& text, const std::string&) { boxes.push_back(text); };
    }
    void TearDown() override {
        clear_checklist_index();
        clear_dictionaries();
        program_fixture::TearDown();
    }
    // The whole document as the Analyzer takes it: headings and plain texts in sequence order.
    static analysis_source whole_document() {
        analysis_source source;
        compute_sequence(document_sequence_method);
        source.items = get_sequence_text(1);
        for (const std::string& item : source.items) source.text += (source.text.empty() ? "" : "\n") + item;
        return source;
    }
    std::string run(int c, const std::string& search = "") {
        memory_pane pane;
        EXPECT_TRUE(run_text_analysis(c, pane, whole_document(), search)) << c;
        return pane.text();
    }
};

TEST_F(TextAnalysesProgram, AnalysesRunOverTheSampleWithTheInstalledFiles) {
    const std::string sentences = run(code::sent_all);
    EXPECT_NE(sentences.find("\nShort words and short sentences read easily.\n"), std::string::npos) << sentences;
    EXPECT_NE(sentences.find("[Essay]"), std::string::npos) << sentences;
    EXPECT_NE(run(code::clauses).find("clause upon clause,\n    each"), std::string::npos);
    EXPECT_NE(run(code::sent_search, "READER").find("the reader soon loses"), std::string::npos);
    EXPECT_NE(run(code::word_abstract).find(" Short words"), std::string::npos);
    EXPECT_NE(run(code::sent_rep_words).find("\nShort words and short sentences read easily.\n"), std::string::npos);
    EXPECT_NE(run(code::chklist_words, "Everyday Nouns").find(" the THREAD of "), std::string::npos);
    const std::string counted = run(code::chklist_freq, "Everyday Nouns");
    EXPECT_EQ(counted.rfind("anchor  0\n", 0), 0u) << counted;
    EXPECT_NE(counted.find("\nthread  1\n"), std::string::npos) << counted;
    // The installed dictionaries know every word of the sample; a made-up name they do not.
    const analysis_source made_up{"", {"Zorblax met the reader."}, 0};
    for (int c : {code::proper_nouns, code::spell_error}) {
        memory_pane pane;
        EXPECT_TRUE(run_text_analysis(c, pane, made_up, ""));
        EXPECT_EQ(pane.text(), c == code::proper_nouns ? "Zorblax\n" : "zorblax\n");
    }
    EXPECT_EQ(run(code::proper_nouns), "[Essay]\n\n");
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

}  // namespace
}  // namespace mdr
