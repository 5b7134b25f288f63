// The Analyzer's analyses by code: the list of them, the source they read and the dispatcher.
#include "tools/analysis_dispatch.h"

#include <optional>
#include <vector>

#include "document/derived.h"
#include "document/entities.h"
#include "document/records.h"
#include "levels/outline_text.h"
#include "levels/sequencing.h"
#include "tools/structure_analyses.h"
#include "tools/text_statistics.h"
#include "tools/word_index.h"

namespace mdr {

namespace {

namespace code = analysis_code;
namespace kind = analysis_kind;

// Index  Name                 Code                      Kind             Description
constexpr analysis_row format_[] = {
    {0, "All Text", code::all_text, kind::no_search, "Textwindows contents"},
    {1, "Causes and Effects", code::causes_and_effects, kind::no_search, "IDs with out/inward link"},
    {2, "Chklist:Freq", code::chklist_freq, kind::search, "Words matched against Checklist"},
    {3, "Chklist:Words", code::chklist_words, kind::search, "WORDS found in Checklist"},
    {4, "Clauses", code::clauses, kind::no_search, "Clause list"},
    {5, "Colors", code::colors, kind::no_search, "Color Analysis"},
    {6, "Hyperlink", code::hyperlink, kind::no_search, "Hidden text in hyperlink"},
    {7, "Levels", code::levels, kind::no_search, "Level Analysis"},
    {8, "Links", code::links, kind::no_search, "From-To Links"},
    {9, "Links with Labels", code::links_with_labels, kind::no_search, "From-To Links with Labels"},
    {10, "Numerics", code::numerics, kind::no_search, "Portions containing numbers"},
    {11, "Proper Nouns", code::proper_nouns, kind::no_search, "List of Proper Nouns"},
    {12, "Sent:All", code::sent_all, kind::no_search, "List of Sentences"},
    {13, "Sent:First", code::sent_first, kind::no_search, "First sentence of each para"},
    {14, "Sent:Key", code::sent_key, kind::no_search, "Sentences with key words"},
    {15, "Sent:Rep Words", code::sent_rep_words, kind::no_search, "Sentences with repeated words"},
    {16, "Sent:Search", code::sent_search, kind::search, "Sentences with specified word"},
    {17, "Spell Error", code::spell_error, kind::no_search, "Words not found in Dictionary"},
    {18, "Statistics", code::statistics, kind::no_search, "Word count, readability index..."},
    {19, "Syllables", code::syllables, kind::no_search, "Syllables structure"},
    {20, "Word:Abstract", code::word_abstract, kind::no_search, "Important words"},
    {21, "Word:Freq", code::word_freq, kind::no_search, "Word frequency"},
    {22, "Word:Length", code::word_length, kind::no_search, "No. of chars in word"},
};
// Stops the build when a row is added or removed without this count being changed. It does not
// check the Index column, which has to be renumbered by hand.
static_assert(std::size(format_) == 23);

// Builds the word list in the given mode and prints it; run_analysis passes 1 for Word:Freq and 2
// for Word:Length.
void print_word_index(int mode, analysis_pane& pane, const std::string& text) {
    // A missing comwords.txt has been reported; the pane stays empty.
    if (const std::optional<std::vector<word_count>> list = word_index_build(mode, text)) print_word_list(*list, pane);
}

}  // namespace

// The span covers a constant table, so it can be kept for the whole run.
std::span<const analysis_row> analysis_rows() { return format_; }

// Gathers the text an analysis reads: one Object when ref names one that has plain text, otherwise
// the whole document in sequence order. text holds everything in one string, items the same text
// Object by Object.
analysis_source build_analysis_source(std::uint16_t ref) {
    analysis_source source;
    if (ref != 0) {
        // A ref without plain text falls through to the whole document. source.ref is set only on
        // success, so run_analysis does not take the document's text for that of one Object.
        if (const std::optional<std::string> text = get_plain_text(ref)) {
            source.text = *text;
            source.items = {*text};
            source.ref = ref;
            return source;
        }
    }
    // The sequence is worked out first, as the texts fetched next are to follow it.
    compute_sequence(document_sequence_method);
    source.items = get_sequence_text(1);
    std::size_t bytes = 0;
    // Adds one byte per item for its line break, one more than is used: items of 3 and 5 bytes
    // reserve 10, and the joined text takes 9.
    for (const std::string& item : source.items) bytes += item.size() + 1;
    source.text.reserve(bytes);
    for (std::size_t i = 0; i < source.items.size(); ++i) {
        // Breaks go between items only, so the text has none added at its end.
        if (i > 0) source.text += '\n';
        source.text += source.items[i];
    }
    return source;
}

// Clears the pane and then hands it to the routine for the code. Since clearing comes first, an
// analysis that finds nothing leaves an empty pane and not the previous result.
void run_analysis(int code, analysis_pane& pane, const analysis_source& source, const std::string& search) {
    pane.clear();
    switch (code) {
        case code::all_text: pane.replace_text(source.text); return;
        // The added line break ends the last line too; it goes on a copy, and source.text stays as
        // it was.
        case code::syllables: syllable_pass(source.text + "\n", &pane); return;
        case code::statistics: {
            // Over the whole document the count is that of the Object list, every Object.
            const int objects = source.ref == 0 ? static_cast<int>(j_.size()) : 1;
            show_statistics(pane, {source.text, objects});
            return;
        }
        case code::word_freq: print_word_index(1, pane, source.text); return;
        case code::word_length: print_word_index(2, pane, source.text); return;
        case code::links:
        // The two codes share one routine, which is given the code to tell them apart.
        case code::links_with_labels: list_links(code, source.ref, pane); return;
        case code::causes_and_effects:
            // Both directions are listed in one run, outward links before inward ones.
            causes_and_effects(link_direction::outward, source.ref, pane);
            causes_and_effects(link_direction::inward, source.ref, pane);
            return;
        // Color and level tables get only the pane, so the source built for a single Object has no
        // influence on them.
        case code::colors: color_table(pane); return;
        case code::levels: level_table(pane); return;
        default:
            // The sentence and word analyses; any other code leaves the pane empty.
            run_text_analysis(code, pane, source, search);
            return;
    }
}

}  // namespace mdr
