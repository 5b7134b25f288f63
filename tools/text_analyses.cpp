// The Analyzer's sentence and word analyses as the dialog runs them: what each needs besides
// the source (common words, dictionaries, the whole document's sequence text, a checklist)
// is gathered here, and the analysis itself runs in sentence_analyses.
#include "tools/text_analyses.h"

#include <optional>
#include <string>

#include "files/dictionaries.h"
#include "files/paths.h"
#include "levels/outline_text.h"
#include "levels/sequencing.h"
#include "platform/error.h"
#include "platform/files/whole_file.h"
#include "shell/ui/error_reporter.h"
#include "shell/util/strings.h"
#include "tools/analysis_dispatch.h"
#include "tools/checklist_index.h"
#include "tools/sentence_analyses.h"
#include "tools/word_index.h"

namespace mdr {

namespace code = analysis_code;

namespace {

// get_sequence_text's form with the headings and the stored contents, fields included.
constexpr int headings_and_contents = 5;

// comwords.txt's text; none after "Loading %s" when it cannot be read.
std::optional<std::string> common_words() { return load_text_file(program_folder_file("comwords.txt", "")); }

// The dictionaries for the length of one analysis; dropped afterwards unless they were in
// use before (a Spell Check run keeps its state in them).
class dictionaries_for_analysis {
public:
    dictionaries_for_analysis() : were_loaded_(dictionaries_loaded()) { spell_dict_load(1); }
    ~dictionaries_for_analysis() {
        if (!were_loaded_) spell_dict_load(0);
    }
    dictionaries_for_analysis(const dictionaries_for_analysis&) = delete;
    dictionaries_for_analysis& operator=(const dictionaries_for_analysis&) = delete;

private:
    bool were_loaded_;
};

// The lower-cased text of the checklist with this description, carriage returns removed
// and a line feed added; "" for no description. None when no checklist has the description
// (quietly: the Checklist box re-runs the analysis while the user types), and after the
// report when its file cannot be found ("Cannot find file %s") or read.
std::optional<std::string> checklist_text(const std::string& description) {
    if (description.empty()) return std::string();
    load_checklist_index();
    const std::optional<std::string> file = checklist_file_for(description);
    if (!file) return std::nullopt;
    const std::optional<std::string> path = checklist_file_path(*file);
    if (!path) {
        report_error("Cannot find file %s", *file, 0);
        return std::nullopt;
    }
    std::string text;
    try {
        text = read_whole_file(*path, max_checklist_file_size);
    } catch (const numbered_error& e) {
        report_error("Loading %s", *path, e.number());
        return std::nullopt;
    }
    std::erase(text, '\r');
    text = ascii_lower(text);
    text += '\n';
    return text;
}

}  // namespace

bool run_text_analysis(int c, analysis_pane& pane, const analysis_source& source, const std::string& search) {
    switch (c) {
        case code::sent_all:
        case code::sent_first:
        case code::numerics:
        case code::sent_rep_words:
            pane.clear();
            analyze_items(c, pane, source.items);
            return true;
        case code::word_abstract: {
            pane.clear();
            const std::optional<std::string> common = common_words();
            if (common) analyze_items(c, pane, source.items, {*common, {}});
            return true;
        }
        case code::clauses:
            pane.clear();
            analyze_clauses(pane, source.text);
            return true;
        case code::hyperlink:
            // Always the whole document, with its hypertext fields.
            pane.clear();
            compute_sequence(document_sequence_method);
            analyze_items(c, pane, get_sequence_text(headings_and_contents));
            return true;
        case code::spell_error: {
            pane.clear();
            const std::optional<std::string> common = common_words();
            if (!common) return true;
            dictionaries_for_analysis dictionaries;
            analyze_items(c, pane, source.items, {*common, {}});
            return true;
        }
        case code::proper_nouns: {
            pane.clear();
            dictionaries_for_analysis dictionaries;
            analyze_items(c, pane, source.items);
            return true;
        }
        case code::chklist_freq:
        case code::chklist_words: {
            pane.clear();
            const std::optional<std::string> checklist = checklist_text(search);
            if (!checklist) return true;
            if (c == code::chklist_freq)
                checklist_frequencies(pane, source.text, *checklist);
            else
                mark_checklist_words(pane, source.text, *checklist);
            return true;
        }
        case code::sent_key: {
            pane.clear();
            const std::optional<std::vector<word_count>> frequencies = word_index_build(1, build_analysis_source(0).text);
            if (frequencies) analyze_items(code::sent_key, pane, source.items, {{}, frequent_key_words(*frequencies)});
            return true;
        }
        case code::sent_search:
            // An empty search text is no key word and matches nothing.
            pane.clear();
            analyze_items(code::sent_key, pane, source.items, {{}, {ascii_lower(search)}});
            return true;
        default:
            return false;
    }
}

}  // namespace mdr
