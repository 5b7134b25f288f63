// Each analysis walks its text by positions, never by copies of the rest, so that a megabyte
// costs one pass; output goes through a pane_writer and the pane is yielded to at most every
// 50 ms (and once after the first step, so that a Stop pressed before a run ends it at once).
#include "tools/sentence_analyses.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "files/dictionaries.h"
#include "shell/util/strings.h"
#include "textwin/hyperfields.h"
#include "textwin/title_case.h"
#include "tools/checklist_index.h"

namespace mdr {

namespace code = analysis_code;

namespace {

// ---------------------------------------------------------------- [SECTION] Pacing and tokens

class pass_pacer {
public:
    explicit pass_pacer(analysis_pane& pane) : pane_(pane), out_(pane) {}
    void append(std::string_view text) { out_.append(text); }
    // After a step over bytes of the text: true once Stop has been pressed.
    bool step(std::size_t bytes) {
        if (stopped_) return true;
        if (!first_ && !timer_.due(bytes)) return false;
        first_ = false;
        out_.flush();
        stopped_ = pane_.yield_stopped();
        return stopped_;
    }
    bool stopped() const { return stopped_; }

private:
    analysis_pane& pane_;
    pane_writer out_;
    yield_timer timer_;
    bool first_ = true;
    bool stopped_ = false;
};

struct token_at {
    std::size_t start = 0;
    std::string_view text;  // empty at the end of the text
};

// The system tokenizer's next token at or after at.
token_at next_token(std::string_view text, std::size_t at) {
    const std::string token = get_first_token(text.substr(at));
    if (token.empty()) return {text.size(), {}};
    // Only separators stand before the token, so its first occurrence is the token.
    const std::size_t start = text.find(token, at);
    return {start, text.substr(start, token.size())};
}

bool is_word_byte(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_' || u >= 0x80;
}

// The first n bytes of s, and the rest of a UTF-8 character cut there, so that no
// character is shown broken.
std::string_view first_characters(std::string_view s, std::size_t n) {
    if (s.size() <= n) return s;
    std::size_t end = n;
    for (int k = 0; k < 3 && end < s.size() && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80; ++k) ++end;
    return s.substr(0, end);
}

// The lines of a text, the part after the last line feed left out.
std::vector<std::string_view> whole_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string_view::npos; at = end + 1)
        lines.push_back(text.substr(at, end - at));
    return lines;
}

// ---------------------------------------------------------------- [SECTION] Key words

// Whether a text holds any of a set of words as a substring, in one pass over the text
// whatever the number of words (an automaton of the words with failure links).
class keyword_matcher {
public:
    explicit keyword_matcher(const std::vector<std::string>& words) {
        nodes_.push_back({});
        for (const std::string& w : words) {
            if (w.empty()) continue;
            std::int32_t n = 0;
            for (char c : w) {
                const auto [it, added] = edges_.try_emplace(key(n, c), static_cast<std::int32_t>(nodes_.size()));
                if (added) nodes_.push_back({});
                n = it->second;
            }
            nodes_[static_cast<std::size_t>(n)].match = true;
            any_ = true;
        }
        // Failure links breadth first, so that a node's link is set before its children's.
        std::vector<std::int32_t> queue{0};
        std::vector<std::vector<std::pair<char, std::int32_t>>> children(nodes_.size());
        for (const auto& [k, child] : edges_)
            children[static_cast<std::size_t>(k >> 8)].push_back({static_cast<char>(k & 0xFF), child});
        for (std::size_t q = 0; q < queue.size(); ++q) {
            const std::int32_t n = queue[q];
            for (const auto& [c, child] : children[static_cast<std::size_t>(n)]) {
                std::int32_t f = n == 0 ? 0 : advance(nodes_[static_cast<std::size_t>(n)].fail, c);
                if (f == child) f = 0;
                nodes_[static_cast<std::size_t>(child)].fail = f;
                if (nodes_[static_cast<std::size_t>(f)].match) nodes_[static_cast<std::size_t>(child)].match = true;
                queue.push_back(child);
            }
        }
    }
    bool found_in(std::string_view text) const {
        if (!any_) return false;
        std::int32_t n = 0;
        for (char c : text) {
            n = advance(n, c);
            if (nodes_[static_cast<std::size_t>(n)].match) return true;
        }
        return false;
    }

private:
    struct node {
        std::int32_t fail = 0;
        bool match = false;
    };
    static std::uint64_t key(std::int32_t n, char c) {
        return (static_cast<std::uint64_t>(n) << 8) | static_cast<unsigned char>(c);
    }
    std::int32_t advance(std::int32_t n, char c) const {
        for (;;) {
            const auto it = edges_.find(key(n, c));
            if (it != edges_.end()) return it->second;
            if (n == 0) return 0;
            n = nodes_[static_cast<std::size_t>(n)].fail;
        }
    }
    std::vector<node> nodes_;
    std::unordered_map<std::uint64_t, std::int32_t> edges_;
    bool any_ = false;
};

// ---------------------------------------------------------------- [SECTION] Item analyses

struct item_context {
    const item_pass_words& words;
    std::unordered_set<std::string_view> common;
    std::optional<keyword_matcher> keys;
    std::unordered_map<std::string, bool> known;  // dictionary answers of this pass
};

// A word repeats when a later part of the sentence holds it between two blanks: for each
// token, whether some field between two blanks that starts after it equals it.
bool has_repeated_word(std::string_view sentence) {
    std::string lower = ascii_lower(sentence);
    lower += ' ';
    const std::string_view l(lower);
    std::unordered_map<std::string_view, std::size_t> last_blank;  // field -> the blank before its last occurrence
    for (std::size_t b = l.find(' '), next; b != std::string_view::npos; b = next) {
        next = l.find(' ', b + 1);
        if (next == std::string_view::npos) break;
        last_blank[l.substr(b + 1, next - b - 1)] = b;
    }
    for (std::size_t at = 0;;) {
        const token_at t = next_token(l, at);
        if (t.text.empty()) return false;
        at = t.start + t.text.size();
        const auto it = last_blank.find(t.text);
        if (it != last_blank.end() && it->second >= at) return true;
    }
}

// Each piece of text up to and including a full stop, in order; text after the last full
// stop is no sentence.
template <class Take>
void for_each_sentence(pass_pacer& out, std::string_view text, Take take) {
    for (std::size_t pos = 0; !out.stopped();) {
        const std::size_t dot = text.find('.', pos);
        if (dot == std::string_view::npos) return;
        take(text.substr(pos, dot + 1 - pos));
        out.step(dot + 1 - pos);
        pos = dot + 1;
    }
}

// Sent:All, Sent:Key and Sent:Rep Words: the sentences without one leading line feed and
// the blanks after it.
void sentence_loop(int code, pass_pacer& out, std::string_view text, item_context& cx) {
    for_each_sentence(out, text, [&](std::string_view sentence) {
        if (sentence.front() == '\n') sentence.remove_prefix(1);
        while (sentence.front() == ' ') sentence.remove_prefix(1);
        bool shown = code == code::sent_all;
        if (code == code::sent_rep_words) shown = has_repeated_word(sentence);
        if (code == code::sent_key) shown = cx.keys->found_in(ascii_lower(sentence));
        if (shown) {
            out.append(sentence);
            out.append("\n");
        }
    });
}

void important_words(pass_pacer& out, std::string_view text, const item_context& cx) {
    for (std::size_t at = 0; !out.stopped();) {
        const token_at t = next_token(text, at);
        if (t.text.empty()) break;
        if (t.text == "," || t.text == "." || t.text == ";") {
            out.append(t.text);
        } else if (t.text == "-" || t.text == "=") {
            // left out
        } else if (cx.common.contains(ascii_lower(t.text))) {
            out.append(".");
        } else {
            out.append(" ");
            out.append(t.text);
        }
        out.step(t.start + t.text.size() - at);
        at = t.start + t.text.size();
    }
    out.append("\n");
}

void proper_nouns(pass_pacer& out, std::string_view text, item_context& cx) {
    for (std::size_t at = 0; !out.stopped();) {
        const token_at t = next_token(text, at);
        if (t.text.empty()) break;
        if (t.text[0] >= 'A' && t.text[0] <= 'Z') {
            std::string lower = ascii_lower(t.text);
            auto it = cx.known.find(lower);
            if (it == cx.known.end()) it = cx.known.emplace(lower, is_dictionary_word(lower)).first;
            if (!it->second) {
                out.append(t.text);
                out.append("\n");
            }
        }
        out.step(t.start + t.text.size() - at);
        at = t.start + t.text.size();
    }
}

// Each run of digits gives the 50 characters from it, line feeds as blanks; the scan goes
// on after the next blank.
void numeric_portions(pass_pacer& out, std::string_view text) {
    std::string t(text);
    t += ' ';
    for (std::size_t i = 0; i + 1 < t.size() && !out.stopped();) {
        if (t[i] < '0' || t[i] > '9') {
            ++i;
            continue;
        }
        std::string portion(first_characters(std::string_view(t).substr(i), 50));
        replace_char_in_place(portion, '\n', ' ');
        out.append(portion);
        out.append("...\n");
        const std::size_t blank = t.find(' ', i);
        out.step(blank + 1 - i);
        i = blank + 1;
    }
}

void analyze_item(int c, pass_pacer& out, std::string_view text, item_context& cx) {
    switch (c) {
        case code::sent_all:
        case code::sent_key:
        case code::sent_rep_words:
            sentence_loop(c, out, text, cx);
            return;
        case code::word_abstract:
            important_words(out, text, cx);
            return;
        case code::hyperlink:
            list_hypertext_fields([&out](const std::string& line) { out.append(line); }, field_listing::lines, text);
            break;
        case code::spell_error: {
            const auto unknown = word_index_build_with(3, text, cx.words.common_words);
            if (unknown)
                for (const word_count& w : *unknown) {
                    out.append(w.word);
                    out.append("\n");
                }
            break;
        }
        case code::sent_first: {
            const std::size_t dot = text.find('.');
            out.append(dot == std::string_view::npos ? first_characters(text, 80) : text.substr(0, dot + 1));
            out.append("\n");
            break;
        }
        case code::proper_nouns:
            proper_nouns(out, text, cx);
            return;
        case code::numerics:
            numeric_portions(out, text);
            return;
        default:
            return;
    }
    out.step(text.size());
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Passes

void analyze_items(int code, analysis_pane& pane, const std::vector<std::string>& items, const item_pass_words& words) {
    item_context cx{words, common_word_set(words.common_words), std::nullopt, {}};
    if (code == code::sent_key) cx.keys.emplace(words.key_words);
    pass_pacer out(pane);
    for (std::size_t i = 0; i < items.size() && !out.stopped(); i += 2) {
        if (i + 1 == items.size()) {
            analyze_item(code, out, items[i], cx);
            break;
        }
        out.append(items[i]);
        out.append("\n");
        analyze_item(code, out, items[i + 1], cx);
        out.append("\n");
    }
}

void analyze_clauses(analysis_pane& pane, std::string_view text) {
    pass_pacer out(pane);
    for_each_sentence(out, text, [&out](std::string_view sentence) {
        if (sentence.front() == '\n') sentence.remove_prefix(1);
        std::string lines(sentence);
        lines += '\n';
        lines = replace_all(lines, ", ", 2, ",\n    ", "");
        out.append(replace_all(lines, "- ", 1, "\n    -", ""));
    });
}

void checklist_frequencies(analysis_pane& pane, std::string_view text, std::string_view checklist_text) {
    const std::string lower = ascii_lower(text);
    const std::string_view t(lower);
    // Where each maximal run of word characters starts: a whole-word match that begins with
    // a word character can begin only there.
    std::unordered_map<std::string_view, std::vector<std::size_t>> runs;
    for (std::size_t i = 0; i < t.size();) {
        if (!is_word_byte(t[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < t.size() && is_word_byte(t[end])) ++end;
        runs[t.substr(i, end - i)].push_back(i);
        i = end;
    }
    // Where each other byte stands, for the words that begin with one, gathered when first asked.
    std::unordered_map<char, std::vector<std::size_t>> bytes;
    const auto candidates = [&](std::string_view w) -> const std::vector<std::size_t>* {
        if (is_word_byte(w[0])) {
            std::size_t lead = 0;
            while (lead < w.size() && is_word_byte(w[lead])) ++lead;
            const auto found = runs.find(w.substr(0, lead));
            return found == runs.end() ? nullptr : &found->second;
        }
        const auto [it, added] = bytes.try_emplace(w[0]);
        if (added)
            for (std::size_t at = t.find(w[0]); at != std::string_view::npos; at = t.find(w[0], at + 1)) it->second.push_back(at);
        return &it->second;
    };
    const auto whole_word_at = [&t](std::size_t at, std::size_t length) {
        return (at == 0 || !is_word_byte(t[at - 1])) && (at + length == t.size() || !is_word_byte(t[at + length]));
    };
    pass_pacer out(pane);
    std::size_t rows = 0;
    for (std::size_t line = 0, end; rows < max_checklist_rows && (end = checklist_text.find('\n', line)) != std::string_view::npos;
         line = end + 1) {
        const std::string_view w = checklist_text.substr(line, end - line);
        if (w.empty()) continue;
        if (out.stopped()) break;
        ++rows;
        std::int64_t count = 0;
        std::size_t scanned = w.size();
        if (const std::vector<std::size_t>* places = candidates(w)) {
            std::size_t free_from = 0;  // matches do not overlap
            for (std::size_t at : *places) {
                if (at < free_from || t.compare(at, w.size(), w) != 0 || !whole_word_at(at, w.size())) continue;
                ++count;
                free_from = at + w.size();
            }
            scanned += places->size();
        }
        out.append(w);
        out.append("  ");
        out.append(std::to_string(count));
        out.append("\n");
        out.step(scanned);
    }
}

void mark_checklist_words(analysis_pane& pane, std::string_view text, std::string_view checklist_text) {
    if (checklist_text.empty()) return;
    std::unordered_set<std::string_view> listed;
    std::size_t tail = 0;
    for (std::string_view line : whole_lines(checklist_text)) {
        listed.insert(line);
        tail += line.size() + 1;
    }
    listed.insert(checklist_text.substr(tail));  // a last line without its line feed counts here
    pass_pacer out(pane);
    for (std::size_t at = 0; !out.stopped();) {
        const token_at t = next_token(text, at);
        if (t.text.empty()) break;
        out.append(text.substr(at, t.start - at));
        if (listed.contains(ascii_lower(t.text)))
            out.append(ascii_upper(t.text));
        else
            out.append(t.text);
        out.step(t.start + t.text.size() - at);
        at = t.start + t.text.size();
    }
}

std::vector<std::string> frequent_key_words(const std::vector<word_count>& frequencies) {
    std::vector<std::string> keys;
    for (const word_count& w : frequencies)
        if (w.value >= 4) keys.push_back(w.word);
    keys.push_back("[");
    return keys;
}

}  // namespace mdr
