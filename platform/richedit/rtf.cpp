// RTF reader and writer for the text windows. The reader is one loop over the bytes with an
// explicit stack of group states; the writer writes only what the reader reads back. Groups
// the model does not show are cut out of the input as they stand and written back so.
#include "platform/richedit/rtf.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <map>
#include <optional>

#include "platform/gui/code_page.h"

namespace mdr::richedit {

namespace {

// [SECTION] UTF-8

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

char32_t cp1252_character(unsigned char b) {
    // The five undefined codes keep their C1 value, as the program shows old texts.
    const std::optional<char16_t> c = gui::windows_1252_character(b);
    return c ? *c : b;
}

// The code point at i, advancing i; a byte that starts no valid UTF-8 sequence is none (nullopt).
std::optional<char32_t> next_utf8(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) { ++i; return b0; }
    int len = 0;
    char32_t c = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) { len = 2; c = b0 & 0x1F; }
    else if (b0 >= 0xE0 && b0 <= 0xEF) { len = 3; c = b0 & 0x0F; }
    else if (b0 >= 0xF0 && b0 <= 0xF4) { len = 4; c = b0 & 0x07; }
    else return std::nullopt;
    if (i + len > s.size()) return std::nullopt;
    for (int k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (b & 0x3F);
    }
    if ((len == 3 && c < 0x800) || (len == 4 && (c < 0x10000 || c > 0x10FFFF)) ||
        (c >= 0xD800 && c <= 0xDFFF))
        return std::nullopt;
    i += len;
    return c;
}

// UTF-8 where it is valid, Windows-1252 byte by byte where it is not.
char32_t next_character(std::string_view s, std::size_t& i) {
    if (auto c = next_utf8(s, i)) return *c;
    return cp1252_character(static_cast<unsigned char>(s[i++]));
}

// [SECTION] Reader

enum class destination { body, skip, font_table, colour_table, picture };

struct char_props {
    bool bold = false, italic = false, underline = false, strike = false;
    rtf_script script = rtf_script::normal;
    int font_number = -1;  // -1: the default font (\deff)
    int size = 24;
    int colour = 0;
    int field = -1;  // the field whose result this is
    bool operator==(const char_props&) const = default;
};

struct para_props {
    rtf_alignment alignment = rtf_alignment::left;
    int left_indent = 0, right_indent = 0, first_indent = 0;
    bool bullet = false;
    bool in_table = false;
};

struct group_state {
    destination dest = destination::body;
    char_props chars;
    para_props para;
    int uc = 1;
    std::size_t start = 0;  // where the group's "{" is
};

// Groups the model does not show, kept as read: in the header before the text, else in the
// text where they stand.
constexpr std::string_view carried_destinations[] = {
    "stylesheet", "info", "header", "headerl", "headerr", "headerf", "footer", "footerl", "footerr",
    "footerf", "footnote", "listtable", "listoverridetable", "revtbl", "rsidtbl", "xmlnstbl", "themedata",
    "colorschememapping", "datastore", "latentstyles", "pgdsctbl", "filetbl", "private", "bkmkstart",
    "bkmkend", "annotation", "atnid", "atnauthor", "atndate", "atnref", "xe", "tc", "txe", "ftnsep",
    "ftnsepc", "ftncn", "aftnsep", "aftnsepc", "aftncn", "userprops", "docvar", "template", "pnseclvl",
    "object", "shp",
};
// Of those, what shows as a box in the text.
constexpr std::string_view shown_destinations[] = {"object", "shp"};
// Groups left out: the writer writes them anew, or their content is read elsewhere (the text
// of a nested table, a field's instruction outside a field).
constexpr std::string_view dropped_destinations[] = {
    "generator", "nesttableprops", "nonesttables", "fldinst", "panose", "falt",
};

// Control words that stand for one character.
struct symbol_word {
    std::string_view word;
    char32_t character;
};
constexpr symbol_word symbol_words[] = {
    {"tab", U'\t'},         {"line", U'\n'},        {"emdash", 0x2014},    {"endash", 0x2013},
    {"lquote", 0x2018},     {"rquote", 0x2019},     {"ldblquote", 0x201C}, {"rdblquote", 0x201D},
    {"bullet", 0x2022},     {"emspace", 0x2003},    {"enspace", 0x2002},   {"qmspace", 0x2005},
    {"zwj", 0x200D},        {"zwnj", 0x200C},       {"ltrmark", 0x200E},   {"rtlmark", 0x200F},
};

// Control words that stand for a number or a mark the writer of the text fills in (a
// footnote's, a page's): kept as a group of their own where they stand.
constexpr std::string_view kept_marks[] = {"chftn", "chatn", "chpgn", "chdate", "chdpl", "chdpa", "chtime", "sectnum"};

// The words of a table row's definition (\trowd up to the text of its first cell).
constexpr std::string_view row_definition_prefixes[] = {"tr", "cl", "cellx", "brdr", "ltrrow", "rtlrow", "irow", "ts", "tbl", "tdfrmtxt", "tph", "tpv", "tpos", "tabsnoovrlp", "lastrow"};

// Control words whose number names a font.
constexpr std::string_view font_words[] = {"f", "af", "pnf", "stshfdbch", "stshfloch", "stshfhich", "stshfbi"};

template <std::size_t N>
bool one_of(const std::string_view (&words)[N], std::string_view word) {
    return std::find(std::begin(words), std::end(words), word) != std::end(words);
}

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool is_hex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int hex_value(char c) {
    if (c <= '9') return c - '0';
    return (c | 0x20) - 'a' + 10;
}

std::string with_thousands(std::size_t n) {
    std::string digits = std::to_string(n);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ",");
    return digits;
}

// A row of `cells` equal cells over the width of a page, for a row whose definition is missing.
std::string default_row_definition(int cells) {
    constexpr int page_width = 9000;
    std::string out = "\\trowd\\trgaph108";
    for (int c = 1; c <= cells; ++c) out += "\\cellx" + std::to_string(c * page_width / std::max(cells, 1));
    return out;
}

// Whether the writer keeps `field` open from the end of paragraph i into the next: into the
// next paragraph of the same cell or of the text outside tables, when that begins in the field.
bool field_goes_on(const std::vector<rtf_paragraph>& paragraphs, std::size_t i, int field) {
    const rtf_paragraph& p = paragraphs[i];
    const bool last = i + 1 == paragraphs.size();
    const bool cell_end = p.in_table && (p.cell_end || last || !paragraphs[i + 1].in_table);
    return field >= 0 && !cell_end && !last && paragraphs[i + 1].in_table == p.in_table &&
           !paragraphs[i + 1].runs.empty() && paragraphs[i + 1].runs.front().field == field;
}

// RTF kept as read, its font numbers made indexes into the model's font table: the writer
// numbers fonts by index. Everything else goes through byte for byte, \bin data included.
std::string renumber_fonts(std::string_view raw, const std::map<int, int>& fonts) {
    std::string out;
    out.reserve(raw.size());
    std::size_t i = 0;
    while (i < raw.size()) {
        if (raw[i] != '\\' || i + 1 >= raw.size() || !is_letter(raw[i + 1])) {
            // A control symbol goes as a pair, so "\\" never starts a word.
            const std::size_t n = raw[i] == '\\' && i + 1 < raw.size() ? 2 : 1;
            out.append(raw.substr(i, n));
            i += n;
            continue;
        }
        std::size_t j = i + 1;
        while (j < raw.size() && is_letter(raw[j])) ++j;
        const std::string_view word = raw.substr(i + 1, j - i - 1);
        std::size_t k = j;
        if (k < raw.size() && raw[k] == '-') ++k;
        const std::size_t digits_from = k;
        // Every digit, capped as the reader caps a word's number.
        long long value = 0;
        while (k < raw.size() && raw[k] >= '0' && raw[k] <= '9') value = std::min<long long>(value * 10 + (raw[k++] - '0'), 1LL << 40);
        const bool has_param = k > digits_from;
        if (j < raw.size() && raw[j] == '-') value = -value;
        if (has_param && one_of(font_words, word)) {
            // A font the table lacks keeps its number, written as the writer writes numbers.
            const int number = static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
            const auto it = fonts.find(number);
            out += '\\';
            out += word;
            out += std::to_string(it != fonts.end() ? it->second : number);
            i = k;
            continue;
        }
        if (word == "bin" && has_param && value > 0) {
            if (k < raw.size() && raw[k] == ' ') ++k;
            k = std::min(raw.size(), k + static_cast<std::size_t>(value));
        }
        out.append(raw.substr(i, k - i));
        i = k;
    }
    return out;
}

class rtf_reader {
public:
    explicit rtf_reader(std::string_view in) : in_(in) {}

    rtf_result read() {
        while (pos_ < in_.size() && !stopped_) {
            const char c = in_[pos_];
            if (c == '{') {
                ++pos_;
                open_group();
            } else if (c == '}') {
                ++pos_;
                close_group();
            } else if (c == '\\') {
                ++pos_;
                control();
            } else {
                ++pos_;
                literal(static_cast<unsigned char>(c));
            }
        }
        if (!stopped_ && !saved_.empty()) warn("RTF ended inside a group: cut at byte " + with_thousands(in_.size()));
        flush_bytes();
        if (high_surrogate_ != 0 && !stopped_) put_character(0xFFFD);
        // What was read before a cap stays, its last paragraph and a picture waiting for its
        // \shppict's end too.
        flush_shppict();
        if (!para_.runs.empty()) push_paragraph(false);
        end_open_row();
        number_fields_as_written();
        result_.document.default_font = font_index(-1);
        return std::move(result_);
    }

private:
    void warn(std::string text) { result_.warnings.push_back(std::move(text)); }

    void warn_once(std::string text) {
        if (std::find(result_.warnings.begin(), result_.warnings.end(), text) == result_.warnings.end())
            warn(std::move(text));
    }

    void stop(std::string text) {
        warn(std::move(text));
        stopped_ = true;
        result_.cut = true;
    }

    // -- groups

    void open_group() {
        end_row_definition(pos_ - 1);
        flush_bytes();
        skip_count_ = 0;
        if (++groups_ > rtf_max_groups) {
            stop("RTF groups past " + with_thousands(rtf_max_groups) + ": cut at byte " + with_thousands(pos_ - 1));
            return;
        }
        if (saved_.size() >= static_cast<std::size_t>(rtf_max_nesting)) {
            stop("RTF groups nested deeper than " + std::to_string(rtf_max_nesting) + ": cut at byte " +
                 with_thousands(pos_ - 1));
            return;
        }
        saved_.push_back(cur_);
        cur_.start = pos_ - 1;
        ignorable_next_ = false;
        first_in_group_ = true;
    }

    void close_group() {
        end_row_definition(pos_ - 1);
        flush_bytes();
        skip_count_ = 0;
        if (saved_.empty()) {
            stopped_ = true;
            return;
        }
        const std::size_t depth = saved_.size();
        if (cur_.dest == destination::font_table && font_open_) commit_font();
        if (depth == carry_depth_) end_carry();
        if (cur_.dest == destination::picture && depth == picture_depth_) end_picture();
        if (depth == shppict_depth_) end_shppict();
        if (depth == field_depth_) end_field();
        if (depth == in_pn_) in_pn_ = 0;
        // The document's last paragraph, when no \par ends it, keeps the properties it has inside.
        if (depth == 1 && !para_.runs.empty()) push_paragraph(false);
        cur_ = saved_.back();
        saved_.pop_back();
        // What follows a group is never the first word of the group around it.
        ignorable_next_ = false;
        first_in_group_ = false;
        // The closing brace of the document ends it; what follows is no RTF.
        if (saved_.empty()) stopped_ = true;
    }

    // The current group, from its "{" to the "}" just read.
    std::string_view this_group() const { return in_.substr(cur_.start, pos_ - cur_.start); }

    // -- groups kept as read

    enum class carry_kind { header, hidden, shown, field_instruction, alternative };

    void start_carry(carry_kind kind) {
        cur_.dest = destination::skip;
        carry_depth_ = saved_.size();
        carry_kind_ = kind;
    }

    void end_carry() {
        carry_depth_ = 0;
        switch (carry_kind_) {
            case carry_kind::header: result_.document.preamble += renumber_fonts(this_group(), font_numbers_); return;
            case carry_kind::field_instruction: field_head_ += renumber_fonts(this_group(), font_numbers_); return;
            case carry_kind::alternative:
                // The picture for readers without the one before it, kept with that one.
                para_.runs.back().carried += renumber_fonts(this_group(), font_numbers_);
                return;
            case carry_kind::hidden:
            case carry_kind::shown: {
                rtf_run run;
                run.is_picture = carry_kind_ == carry_kind::shown;
                run.format = rtf_picture_format::other;
                run.field = cur_.chars.field;
                run.carried = renumber_fonts(this_group(), font_numbers_);
                push_run(std::move(run));
                return;
            }
        }
    }

    // A run of its own (a picture or a carried group) in the paragraph.
    void push_run(rtf_run run) {
        flush_shppict();
        note_content();
        para_.runs.push_back(std::move(run));
        run_open_ = false;
    }

    void note_content() {
        body_started_ = true;
        ++content_;
        if (field_index_ >= 0 && cur_.chars.field == field_index_) field_used_ = true;
    }

    // -- text

    // A character of the document in the current destination.
    void put_character(char32_t c) {
        // What is skipped (or kept as read) leaves the text's surrogate pairs alone.
        if (cur_.dest != destination::body && cur_.dest != destination::font_table) return;
        if (high_surrogate_ != 0) {
            const char32_t high = high_surrogate_;
            high_surrogate_ = 0;
            if (c >= 0xDC00 && c <= 0xDFFF) {
                c = 0x10000 + ((high - 0xD800) << 10) + (c - 0xDC00);
            } else {
                put_character(0xFFFD);
            }
        }
        if (c >= 0xD800 && c <= 0xDBFF) {
            high_surrogate_ = c;
            return;
        }
        if (c >= 0xDC00 && c <= 0xDFFF) c = 0xFFFD;
        switch (cur_.dest) {
            case destination::body: body_character(c); break;
            case destination::font_table:
                if (font_open_) append_utf8(font_name_, c);
                break;
            default: break;
        }
    }

    void body_character(char32_t c) {
        if (++characters_ > rtf_max_characters) {
            stop("RTF text cut at " + with_thousands(rtf_max_characters) + " characters");
            return;
        }
        flush_shppict();
        if (!run_open_ || !(run_chars_ == cur_.chars)) start_run();
        note_content();
        append_utf8(para_.runs.back().text, c);
    }

    int font_index(int number) const {
        if (number < 0) number = default_font_;
        const auto it = font_numbers_.find(number);
        return it == font_numbers_.end() ? 0 : it->second;
    }

    // A new run for the current formatting, or the last one again when it formats the same.
    void start_run() {
        rtf_run run;
        run.bold = cur_.chars.bold;
        run.italic = cur_.chars.italic;
        run.underline = cur_.chars.underline;
        run.strike = cur_.chars.strike;
        run.script = cur_.chars.script;
        run.font = font_index(cur_.chars.font_number);
        run.size = cur_.chars.size;
        run.colour = cur_.chars.colour;
        run.field = cur_.chars.field;
        run_chars_ = cur_.chars;
        run_open_ = true;
        if (!para_.runs.empty()) {
            const rtf_run& last = para_.runs.back();
            if (!last.is_picture && last.carried.empty() && last.bold == run.bold && last.italic == run.italic &&
                last.underline == run.underline && last.strike == run.strike && last.script == run.script &&
                last.font == run.font && last.size == run.size && last.colour == run.colour && last.field == run.field)
                return;
        }
        para_.runs.push_back(std::move(run));
    }

    void end_paragraph(bool cell_end = false) {
        flush_bytes();
        if (high_surrogate_ != 0) put_character(0xFFFD);
        if (stopped_) return;
        flush_shppict();
        if (++characters_ > rtf_max_characters) {
            stop("RTF text cut at " + with_thousands(rtf_max_characters) + " characters");
            return;
        }
        note_content();
        push_paragraph(cell_end);
    }

    void push_paragraph(bool cell_end) {
        if (!cur_.para.in_table && !cell_end) end_open_row();
        if (cell_end) ++row_cells_;
        para_.alignment = cur_.para.alignment;
        para_.left_indent = cur_.para.left_indent;
        para_.right_indent = cur_.para.right_indent;
        para_.first_indent = cur_.para.first_indent;
        para_.bullet = cur_.para.bullet;
        para_.in_table = cur_.para.in_table || cell_end;
        para_.cell_end = cell_end;
        result_.document.paragraphs.push_back(std::move(para_));
        para_ = {};
        run_open_ = false;
    }

    // \row: the last cell ends its row, which takes the definition read last (or, without
    // one, equal cells).
    void end_row() {
        if (!para_.runs.empty()) end_paragraph(true);
        if (stopped_ || result_.document.paragraphs.empty()) return;
        rtf_paragraph& last = result_.document.paragraphs.back();
        if (last.cell_end && !last.row_end) close_row(last);
    }

    void close_row(rtf_paragraph& last) {
        last.row_end = true;
        last.row_definition = row_definition_.starts_with("\\trowd") ? row_definition_ : default_row_definition(row_cells_);
        row_cells_ = 0;
    }

    // A table's last row that no \row ended ends with its last paragraph, as the writer ends it.
    void end_open_row() {
        if (result_.document.paragraphs.empty()) return;
        rtf_paragraph& last = result_.document.paragraphs.back();
        if (!last.in_table || last.row_end) return;
        if (!last.cell_end) {
            last.cell_end = true;
            ++row_cells_;
        }
        close_row(last);
    }

    // A field's result goes on over paragraphs only where the writer can keep its group open
    // (paragraph after paragraph of the same cell or outside tables); elsewhere each part is a
    // field of its own with the same head, as the writer writes it. Fields are numbered in the
    // order they begin.
    void number_fields_as_written() {
        rtf_document& d = result_.document;
        if (d.fields.empty()) return;
        std::vector<std::string> fields;
        int open = -1, now = -1;  // the open field as read, and as numbered
        auto& paragraphs = d.paragraphs;
        for (std::size_t i = 0; i < paragraphs.size(); ++i) {
            rtf_paragraph& p = paragraphs[i];
            for (rtf_run& r : p.runs) {
                const int f = r.field >= 0 && static_cast<std::size_t>(r.field) < d.fields.size() ? r.field : -1;
                if (f != open) {
                    open = f;
                    if (f >= 0) {
                        now = static_cast<int>(fields.size());
                        fields.push_back(d.fields[static_cast<std::size_t>(f)]);
                    }
                }
                r.field = f >= 0 ? now : -1;
            }
            if (!field_goes_on(paragraphs, i, open)) open = -1;
        }
        d.fields = std::move(fields);
    }

    // \trowd starts a row's definition, the first word of no definition ends it.
    void end_row_definition(std::size_t at) {
        if (row_definition_start_ == std::string_view::npos) return;
        std::string_view d = in_.substr(row_definition_start_, at - row_definition_start_);
        while (!d.empty() && (d.back() == ' ' || d.back() == '\r' || d.back() == '\n')) d.remove_suffix(1);
        row_definition_.assign(d);
        row_definition_start_ = std::string_view::npos;
    }

    // A byte of text in the document's code page: \'hh, or a literal byte past ASCII.
    void code_page_byte(unsigned char b) {
        if (utf8_) {
            pending_bytes_ += static_cast<char>(b);
            return;
        }
        put_character(cp1252_character(b));
    }

    void flush_bytes() {
        if (pending_bytes_.empty()) return;
        const std::string bytes = std::move(pending_bytes_);
        pending_bytes_.clear();
        for (std::size_t i = 0; i < bytes.size();) {
            const std::optional<char32_t> c = next_utf8(bytes, i);
            if (c) {
                put_character(*c);
            } else {
                ++i;
                put_character(0xFFFD);
            }
        }
    }

    // Skips one character standing for the \uN before it; true when it was skipped.
    bool skipped() {
        if (skip_count_ <= 0) return false;
        --skip_count_;
        return true;
    }

    void literal(unsigned char c) {
        if (c == '\r' || c == '\n') return;
        // A space among a row's definition words goes with them, not into the cell's text.
        if (c == ' ' && row_definition_start_ != std::string_view::npos) return;
        end_row_definition(pos_ - 1);
        if (c < 0x80) flush_bytes();
        if (skipped()) return;
        first_in_group_ = false;
        switch (cur_.dest) {
            case destination::skip: return;
            case destination::picture:
                if (is_hex(static_cast<char>(c))) picture_nibble(hex_value(static_cast<char>(c)));
                return;
            case destination::colour_table:
                if (c == ';') {
                    result_.document.colours.push_back(colour_);
                    colour_ = {true};
                }
                return;
            case destination::font_table:
                if (c == ';') {
                    if (font_open_) commit_font();
                    return;
                }
                break;
            case destination::body: break;
        }
        if (c >= 0x80) {
            code_page_byte(c);
        } else if (c >= 0x20 || c == '\t') {
            put_character(c);
        }
    }

    // -- control words

    void control() {
        if (pos_ >= in_.size()) return;
        const std::size_t at = pos_ - 1;
        const char c = in_[pos_];
        if (is_letter(c)) {
            const std::size_t start = pos_;
            while (pos_ < in_.size() && is_letter(in_[pos_])) ++pos_;
            const std::string_view word = in_.substr(start, std::min<std::size_t>(pos_ - start, 32));
            bool has_param = false;
            bool negative = false;
            long long value = 0;
            if (pos_ < in_.size() && in_[pos_] == '-' && pos_ + 1 < in_.size() && in_[pos_ + 1] >= '0' &&
                in_[pos_ + 1] <= '9') {
                negative = true;
                ++pos_;
            }
            while (pos_ < in_.size() && in_[pos_] >= '0' && in_[pos_] <= '9') {
                has_param = true;
                value = std::min<long long>(value * 10 + (in_[pos_] - '0'), 1LL << 40);
                ++pos_;
            }
            if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
            if (negative) value = -value;
            const int param = static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
            if (row_definition_start_ != std::string_view::npos && !std::any_of(std::begin(row_definition_prefixes), std::end(row_definition_prefixes), [word](std::string_view p) { return word.starts_with(p); }))
                end_row_definition(at);
            if (word == "bin") {
                binary(has_param ? value : 0);
                return;
            }
            flush_bytes();
            if (skipped()) return;
            if (word == "trowd" && cur_.dest == destination::body) row_definition_start_ = at;
            control_word(word, has_param, param);
            return;
        }
        ++pos_;
        end_row_definition(at);
        if (c == '\'') {
            int byte = 0;
            int digits = 0;
            while (digits < 2 && pos_ < in_.size() && is_hex(in_[pos_])) {
                byte = byte * 16 + hex_value(in_[pos_++]);
                ++digits;
            }
            if (skipped() || digits == 0) return;
            first_in_group_ = false;
            if (cur_.dest == destination::body || cur_.dest == destination::font_table)
                code_page_byte(static_cast<unsigned char>(byte));
            return;
        }
        flush_bytes();
        if (skipped()) return;
        // "\*" makes the next word a destination only at the start of a group: a group kept as
        // read must hold nothing read before it.
        const bool was_first = first_in_group_;
        first_in_group_ = false;
        switch (c) {
            case '\\': case '{': case '}':
                if (cur_.dest == destination::body || cur_.dest == destination::font_table) put_character(static_cast<unsigned char>(c));
                break;
            case '~': put_character(0x00A0); break;
            case '_': put_character(0x2011); break;
            case '*': ignorable_next_ = true; first_in_group_ = was_first; break;
            case '\r': case '\n': if (cur_.dest == destination::body) end_paragraph(); break;
            case '\t': put_character(U'\t'); break;
            default: break;
        }
    }

    // \binN: N raw bytes, never read past the input.
    void binary(long long n) {
        flush_bytes();
        if (n < 0) {
            warn("RTF \\bin with a negative length ignored at byte " + with_thousands(pos_));
            return;
        }
        const std::size_t left = in_.size() - pos_;
        const bool short_input = static_cast<unsigned long long>(n) > left;
        const std::size_t take = short_input ? left : static_cast<std::size_t>(n);
        if (!skipped() && cur_.dest == destination::picture) {
            picture_bytes(in_.substr(pos_, take));
        }
        pos_ += take;
        if (short_input) stop("RTF \\bin past the end of the input: cut at byte " + with_thousands(in_.size()));
    }

    // A group kept as read: in the header when it stands at the top before the text begins
    // (its first \pard, character or paragraph end), else where it stands. One inside another
    // group stays with it: that group may be kept whole, and a bookmark there marks the text.
    void carry(bool shown) {
        if (!shown && !body_started_ && saved_.size() == 2)
            start_carry(carry_kind::header);
        else
            start_carry(shown ? carry_kind::shown : carry_kind::hidden);
    }

    // The first word of a group that makes it a destination; false for any other word.
    bool destination_word(std::string_view word, bool ignorable) {
        if (cur_.dest == destination::skip) return false;
        if (cur_.dest == destination::font_table || cur_.dest == destination::colour_table ||
            cur_.dest == destination::picture) {
            if (word == "pict" || one_of(carried_destinations, word) || one_of(dropped_destinations, word)) {
                cur_.dest = destination::skip;
                return true;
            }
            return false;
        }
        if ((word == "fonttbl" || word == "colortbl") && saved_.size() != 2) {
            // The header's tables and words count only at the top, where the header has them:
            // inside a group they may be kept as read, and would come twice.
            cur_.dest = destination::skip;
        } else if (word == "fonttbl") {
            cur_.dest = destination::font_table;
        } else if (word == "colortbl") {
            cur_.dest = destination::colour_table;
            colour_ = {true};
        } else if (word == "pict") {
            cur_.dest = destination::picture;
            picture_ = {};
            picture_.is_picture = true;
            picture_.format = rtf_picture_format::other;
            picture_known_ = false;
            picture_dropped_ = false;
            nibble_pending_ = false;
            picture_depth_ = saved_.size();
        } else if (word == "shppict") {
            if (shppict_depth_ == 0) {
                shppict_depth_ = saved_.size();
                shppict_content_ = content_;
                shppict_pending_ = false;
            }
        } else if (word == "nonshppict") {
            // The picture for readers that take no \shppict: kept with a carried picture read
            // just before it, left out after one the model shows, kept alone otherwise.
            if (shppict_pending_ && content_ == shppict_content_) {
                // Inside the \shppict of the picture before it: that picture goes as its own group.
                flush_shppict();
                picture_content_ = content_;
            }
            const bool follows = content_ == picture_content_ && !para_.runs.empty() && para_.runs.back().is_picture;
            if (follows && !para_.runs.back().carried.empty()) start_carry(carry_kind::alternative);
            else if (follows) cur_.dest = destination::skip;
            else carry(false);
        } else if (word == "field") {
            if (field_depth_ != 0) {
                warn_once("RTF field inside a field: read as its result");
            } else {
                field_depth_ = saved_.size();
                field_head_.clear();
                field_index_ = -1;
                field_used_ = false;
                field_content_ = content_;
            }
        } else if (word == "fldinst") {
            if (field_depth_ != 0 && saved_.size() == field_depth_ + 1 && field_index_ < 0) start_carry(carry_kind::field_instruction);
            else cur_.dest = destination::skip;
        } else if (word == "fldrslt") {
            if (field_depth_ != 0 && saved_.size() == field_depth_ + 1 && field_index_ < 0 && !field_head_.empty()) {
                field_index_ = static_cast<int>(result_.document.fields.size());
                result_.document.fields.push_back(field_head_);
                cur_.chars.field = field_index_;
            }
        } else if (word == "pntext" || word == "listtext") {
            if (!saved_.empty() && cur_.dest == destination::body) saved_.back().para.bullet = true;
            cur_.dest = destination::skip;
        } else if (word == "pn") {
            in_pn_ = saved_.size();
            cur_.dest = destination::skip;
        } else if (one_of(dropped_destinations, word)) {
            cur_.dest = destination::skip;
        } else if (one_of(carried_destinations, word)) {
            carry(one_of(shown_destinations, word));
        } else if (ignorable) {
            carry(false);
        } else {
            return false;
        }
        return true;
    }

    // The end of a field's group: a field that gave no result is kept as read when nothing
    // of it was read as the document's, else its text stays without the field.
    void end_field() {
        field_depth_ = 0;
        if (field_used_) return;
        if (field_index_ >= 0 && static_cast<std::size_t>(field_index_) + 1 == result_.document.fields.size())
            result_.document.fields.pop_back();
        field_index_ = -1;
        if (content_ != field_content_) return;
        rtf_run run;
        run.format = rtf_picture_format::other;
        run.carried = renumber_fonts(this_group(), font_numbers_);
        run.field = cur_.chars.field;
        push_run(std::move(run));
    }

    void control_word(std::string_view word, bool has_param, int param) {
        const bool ignorable = ignorable_next_;
        const bool first = first_in_group_;
        ignorable_next_ = false;
        first_in_group_ = false;
        if (first && destination_word(word, ignorable)) return;
        if (ignorable && first) {
            cur_.dest = destination::skip;
            return;
        }
        if (word == "u") {
            // In a picture's data a \u stands for nothing, nor is a fallback after it: what
            // the data holds must not hang on a \uc outside the picture.
            if (cur_.dest != destination::picture) unicode(param);
            return;
        }
        if (word == "uc") {
            uc(param);
            return;
        }
        const bool on = !has_param || param != 0;
        char_props& ch = cur_.chars;
        para_props& pa = cur_.para;
        switch (cur_.dest) {
            case destination::font_table:
                if (word == "f") {
                    if (font_open_) commit_font();
                    font_open_ = true;
                    font_number_ = param;
                    font_charset_ = 0;
                    font_name_.clear();
                } else if (word == "fcharset") {
                    font_charset_ = param;
                } else {
                    symbol(word);
                }
                return;
            case destination::colour_table:
                if (word == "red") colour_.red = static_cast<std::uint8_t>(std::clamp(param, 0, 255));
                else if (word == "green") colour_.green = static_cast<std::uint8_t>(std::clamp(param, 0, 255));
                else if (word == "blue") colour_.blue = static_cast<std::uint8_t>(std::clamp(param, 0, 255));
                else return;
                colour_.automatic = false;
                return;
            case destination::picture:
                picture_word(word, param);
                return;
            case destination::skip:
                if (word == "pnlvlblt" && in_pn_ != 0 && in_pn_ <= saved_.size())
                    saved_[in_pn_ - 1].para.bullet = true;
                return;
            case destination::body: break;
        }
        if (saved_.size() == field_depth_ && word.starts_with("fld")) {
            // \fldlock and its kind belong to the field's head.
            field_head_ += '\\';
            field_head_ += word;
            if (has_param) field_head_ += std::to_string(param);
            return;
        }
        if (word == "par" || word == "sect" || word == "page") end_paragraph();
        else if (word == "cell") end_paragraph(true);
        else if (word == "row") end_row();
        else if (word == "nestcell") { warn_once("RTF table inside a table: read as lines of text"); put_character(U'\t'); }
        else if (word == "nestrow") end_paragraph();
        else if (word == "intbl") pa.in_table = on;
        else if (word == "itap") { pa.in_table = param > 0; if (param > 1) warn_once("RTF table inside a table: read as lines of text"); }
        else if (word == "pard") {
            pa = {};
            body_started_ = true;
        }
        else if (word == "plain") ch = {.field = ch.field};
        else if (word == "b") ch.bold = on;
        else if (word == "i") ch.italic = on;
        else if (word == "ul" || word == "uld" || word == "uldb" || word == "ulw" || word == "uldash" ||
                 word == "ulth" || word == "ulwave")
            ch.underline = on;
        else if (word == "ulnone") ch.underline = false;
        else if (word == "strike") ch.strike = on;
        else if (word == "super") ch.script = rtf_script::super;
        else if (word == "sub") ch.script = rtf_script::sub;
        else if (word == "nosupersub") ch.script = rtf_script::normal;
        else if (word == "up") ch.script = on ? rtf_script::super : rtf_script::normal;
        else if (word == "dn") ch.script = on ? rtf_script::sub : rtf_script::normal;
        else if (word == "f") ch.font_number = std::max(param, 0);
        else if (word == "fs") ch.size = has_param && param > 0 ? std::min(param, 32767) : 24;
        else if (word == "cf") ch.colour = std::max(param, 0);
        else if (word == "ql" || word == "qj") pa.alignment = rtf_alignment::left;
        else if (word == "qc") pa.alignment = rtf_alignment::center;
        else if (word == "qr") pa.alignment = rtf_alignment::right;
        else if (word == "li") pa.left_indent = param;
        else if (word == "ri") pa.right_indent = param;
        else if (word == "fi") pa.first_indent = param;
        else if (word == "ansicpg") { if (saved_.size() == 1) code_page(param); }
        else if (word == "deff") { if (saved_.size() == 1) default_font_ = param; }
        else if (one_of(kept_marks, word)) keep_mark(word);
        else symbol(word);
    }

    void keep_mark(std::string_view word) {
        rtf_run run;
        run.field = cur_.chars.field;
        // Its script said in the group: written back, it may stand after text of another.
        static constexpr std::string_view script_words[] = {"\\nosupersub", "\\super", "\\sub"};  // by rtf_script
        run.carried = "{" + std::string(script_words[static_cast<int>(cur_.chars.script)]) + "\\" + std::string(word) + "}";
        push_run(std::move(run));
    }

    void symbol(std::string_view word) {
        for (const symbol_word& s : symbol_words)
            if (s.word == word) {
                put_character(s.character);
                return;
            }
    }

    void unicode(int n) {
        if (n < -32768 || n > 65535) put_character(0xFFFD);
        else put_character(static_cast<char32_t>(n < 0 ? n + 65536 : n));
        skip_count_ = cur_.uc;
    }

    void uc(int n) {
        if (n < 0 || n > rtf_max_uc) {
            warn("RTF \\uc" + std::to_string(n) + " read as \\uc" + std::to_string(std::clamp(n, 0, rtf_max_uc)));
            n = std::clamp(n, 0, rtf_max_uc);
        }
        cur_.uc = n;
    }

    void code_page(int n) {
        utf8_ = n == 65001;
        if (n != 1252 && n != 65001 && n != 0)
            warn("RTF code page " + std::to_string(n) + " read as Windows-1252");
    }

    void commit_font() {
        font_open_ = false;
        const std::size_t first = font_name_.find_first_not_of(' ');
        const std::size_t last = font_name_.find_last_not_of(' ');
        std::string name = first == std::string::npos ? std::string() : font_name_.substr(first, last - first + 1);
        font_numbers_[font_number_] = static_cast<int>(result_.document.fonts.size());
        result_.document.fonts.push_back({std::move(name), font_charset_});
    }

    // -- pictures

    void picture_word(std::string_view word, int param) {
        struct format_word {
            std::string_view word;
            rtf_picture_format format;
        };
        static constexpr format_word formats[] = {
            {"pngblip", rtf_picture_format::png}, {"jpegblip", rtf_picture_format::jpeg},
            {"emfblip", rtf_picture_format::emf}, {"wmetafile", rtf_picture_format::wmf},
            {"dibitmap", rtf_picture_format::dib},
        };
        for (const format_word& f : formats)
            if (f.word == word) {
                picture_.format = f.format;
                picture_known_ = true;
                return;
            }
        if (word == "picw") picture_.width = param;
        else if (word == "pich") picture_.height = param;
        else if (word == "picwgoal") picture_.width_goal = param;
        else if (word == "pichgoal") picture_.height_goal = param;
        else if (word == "picscalex") picture_.scale_x = std::clamp(param, 1, 10000);
        else if (word == "picscaley") picture_.scale_y = std::clamp(param, 1, 10000);
    }

    void picture_nibble(int v) {
        if (nibble_pending_) {
            const char byte = static_cast<char>((nibble_ << 4) | v);
            nibble_pending_ = false;
            picture_bytes(std::string_view(&byte, 1));
        } else {
            nibble_ = v;
            nibble_pending_ = true;
        }
    }

    bool model_picture() const {
        return picture_known_ && (picture_.format == rtf_picture_format::png || picture_.format == rtf_picture_format::jpeg);
    }

    void picture_bytes(std::string_view bytes) {
        if (picture_dropped_) return;
        if (picture_.picture.size() + bytes.size() > rtf_max_picture_bytes) {
            // A carried picture keeps its group; only what it shows is lost.
            if (model_picture())
                warn("RTF picture past " + with_thousands(rtf_max_picture_bytes) + " bytes left out at byte " +
                     with_thousands(pos_));
            picture_dropped_ = true;
            picture_.picture.clear();
            picture_.picture.shrink_to_fit();
            return;
        }
        picture_.picture.append(bytes);
    }

    // A PNG or JPEG picture joins the model; any other is carried as its group, or as the
    // whole \shppict group that holds it when that holds nothing else.
    void end_picture() {
        picture_depth_ = 0;
        picture_.field = cur_.chars.field;
        if (!model_picture()) {
            if (!picture_known_ || picture_dropped_) picture_.format = rtf_picture_format::other;
            picture_.carried = renumber_fonts(this_group(), font_numbers_);
        }
        if (model_picture() && picture_dropped_) {
            // Left out, said so.
        } else if (!model_picture() && shppict_depth_ != 0 && !shppict_pending_ && content_ == shppict_content_) {
            shppict_pending_ = true;
            shppict_picture_ = std::move(picture_);
            shppict_picture_from_ = cur_.start;
            shppict_picture_to_ = pos_;
        } else {
            push_run(std::move(picture_));
            picture_content_ = content_;
        }
        picture_ = {};
    }

    // The picture held back for its \shppict, as its own group: the \shppict holds more.
    void flush_shppict() {
        if (!shppict_pending_) return;
        shppict_pending_ = false;
        rtf_run run = std::move(shppict_picture_);
        shppict_picture_ = {};
        push_run(std::move(run));
    }

    // Whether the \shppict group just read holds its picture and nothing else: what else it
    // holds (a table of colours, a word) was read as the text's and must not come again.
    bool shppict_holds_picture_alone() const {
        std::string_view before = in_.substr(cur_.start + 1, shppict_picture_from_ - cur_.start - 1);
        if (before.starts_with("\\*")) before.remove_prefix(2);
        if (!before.starts_with("\\shppict")) return false;
        before.remove_prefix(8);
        const std::string_view after = in_.substr(shppict_picture_to_, pos_ - 1 - shppict_picture_to_);
        return before.find_first_not_of(" \r\n") == std::string_view::npos &&
               after.find_first_not_of(" \r\n") == std::string_view::npos;
    }

    void end_shppict() {
        shppict_depth_ = 0;
        if (!shppict_pending_) return;
        if (!shppict_holds_picture_alone()) {
            flush_shppict();
            picture_content_ = content_;
            return;
        }
        shppict_pending_ = false;
        rtf_run run = std::move(shppict_picture_);
        shppict_picture_ = {};
        run.carried = renumber_fonts(this_group(), font_numbers_);
        push_run(std::move(run));
        picture_content_ = content_;
    }

    std::string_view in_;
    std::size_t pos_ = 0;
    bool stopped_ = false;
    rtf_result result_;
    group_state cur_;
    std::vector<group_state> saved_;
    std::size_t groups_ = 0;
    std::size_t characters_ = 0;
    bool ignorable_next_ = false;
    bool first_in_group_ = false;
    int skip_count_ = 0;
    char32_t high_surrogate_ = 0;
    bool utf8_ = false;
    std::string pending_bytes_;
    int default_font_ = 0;
    std::map<int, int> font_numbers_;

    rtf_paragraph para_;
    bool run_open_ = false;
    char_props run_chars_;
    bool body_started_ = false;
    std::size_t content_ = 0;  // counts what the text took in: characters, paragraphs, runs

    bool font_open_ = false;
    int font_number_ = 0;
    int font_charset_ = 0;
    std::string font_name_;
    rtf_colour colour_{true};

    rtf_run picture_;
    bool picture_known_ = false;
    bool picture_dropped_ = false;
    bool nibble_pending_ = false;
    int nibble_ = 0;
    std::size_t picture_depth_ = 0;
    std::size_t in_pn_ = 0;

    // Group depths (0: none) of what is open: a carried group, a \shppict, a field.
    std::size_t carry_depth_ = 0;
    carry_kind carry_kind_ = carry_kind::hidden;
    std::size_t shppict_depth_ = 0;
    std::size_t shppict_content_ = 0;  // content_ when the \shppict began
    bool shppict_pending_ = false;     // a carried picture waits for the end of its \shppict
    rtf_run shppict_picture_;
    std::size_t shppict_picture_from_ = 0, shppict_picture_to_ = 0;  // where its group is
    // content_ just after the last picture: a \nonshppict right after it belongs to it.
    std::size_t picture_content_ = std::string_view::npos;
    std::size_t field_depth_ = 0;
    std::string field_head_;
    int field_index_ = -1;
    bool field_used_ = false;
    std::size_t field_content_ = 0;

    std::size_t row_definition_start_ = std::string_view::npos;
    std::string row_definition_;
    int row_cells_ = 0;  // of the row being read
};

// Text that is no RTF: one paragraph a line, UTF-8 where valid and Windows-1252 elsewhere.
rtf_result read_plain_text(std::string_view in) {
    rtf_result result;
    std::size_t characters = 0;
    std::size_t i = 0;
    while (i < in.size()) {
        rtf_paragraph para;
        std::string text;
        while (i < in.size() && in[i] != '\n' && in[i] != '\r') {
            if (++characters > rtf_max_characters) break;
            append_utf8(text, next_character(in, i));
        }
        if (characters > rtf_max_characters) {
            result.warnings.push_back("RTF text cut at " + with_thousands(rtf_max_characters) + " characters");
            result.cut = true;
        }
        if (!text.empty()) {
            rtf_run run;
            run.text = std::move(text);
            para.runs.push_back(std::move(run));
        }
        result.document.paragraphs.push_back(std::move(para));
        if (characters > rtf_max_characters) break;
        if (i < in.size() && in[i] == '\r') ++i;
        if (i < in.size() && in[i] == '\n') ++i;
    }
    return result;
}

}  // namespace

rtf_result read_rtf(std::string_view input) {
    const std::size_t start = std::min(input.find_first_not_of(" \t\r\n"), input.size());
    if (input.substr(start).rfind("{\\rtf", 0) != 0) return read_plain_text(input);
    return rtf_reader(input.substr(start)).read();
}

// [SECTION] Writer

namespace {

// The Windows-1252 byte of c, or -1 when that code page lacks it. The 32 codes 0x80..0x9F are
// looked up in a table made once, since the writer asks for every character past Latin-1's.
int windows_1252_byte(char32_t c) {
    if (c >= 0xA0 && c <= 0xFF) return static_cast<int>(c);
    static const std::array<char32_t, 32> upper = [] {
        std::array<char32_t, 32> codes{};
        for (int b = 0x80; b <= 0x9F; ++b) {
            const std::optional<char16_t> u = gui::windows_1252_character(static_cast<unsigned char>(b));
            codes[static_cast<std::size_t>(b - 0x80)] = u ? *u : char32_t{0xFFFFFFFF};
        }
        return codes;
    }();
    for (std::size_t k = 0; k < upper.size(); ++k)
        if (upper[k] == c) return static_cast<int>(0x80 + k);
    return -1;
}

// A byte that RTF text carries as it is.
bool is_plain_rtf_byte(unsigned char b) { return b >= 0x20 && b < 0x7F && b != '\\' && b != '{' && b != '}'; }

// rtf_escape's text written at the end of out: runs of plain bytes are copied whole.
void append_rtf_escaped(std::string& out, std::string_view utf8) {
    static constexpr char hex[] = "0123456789abcdef";
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t plain = i;
        while (plain < utf8.size() && is_plain_rtf_byte(static_cast<unsigned char>(utf8[plain]))) ++plain;
        out.append(utf8.data() + i, plain - i);
        i = plain;
        if (i == utf8.size()) break;
        const char32_t c = next_character(utf8, i);
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\t') {
            out += "\\tab ";
        } else if (c == '\n') {
            out += "\\line ";
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\'";
            out += hex[c >> 4];
            out += hex[c & 0xF];
        } else {
            // The fallback for readers without \u is the Windows-1252 byte where there is one:
            // some readers mishandle a "?" fallback next to text.
            auto unit = [&out](char32_t u, int fallback) {
                out += "\\u";
                out += std::to_string(u > 32767 ? static_cast<int>(u) - 65536 : static_cast<int>(u));
                if (fallback < 0) {
                    out += '?';
                } else {
                    out += "\\'";
                    out += hex[fallback >> 4];
                    out += hex[fallback & 0xF];
                }
            };
            if (c > 0xFFFF) {
                unit(0xD800 + ((c - 0x10000) >> 10), -1);
                unit(0xDC00 + ((c - 0x10000) & 0x3FF), -1);
            } else {
                unit(c, windows_1252_byte(c));
            }
        }
    }
}

}  // namespace

std::string rtf_escape(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size() + utf8.size() / 8);
    append_rtf_escaped(out, utf8);
    return out;
}

namespace {

// A font name as the font table holds it: ';' ends an entry, so it goes as a hex byte.
std::string escape_font_name(std::string_view name) {
    std::string out;
    for (char c : rtf_escape(name)) {
        if (c == ';') out += "\\'3b";
        else out += c;
    }
    return out;
}

void write_picture(std::string& out, const rtf_run& run) {
    static constexpr char hex[] = "0123456789abcdef";
    out += run.format == rtf_picture_format::jpeg ? "{\\pict\\jpegblip" : "{\\pict\\pngblip";
    out += "\\picw" + std::to_string(run.width) + "\\pich" + std::to_string(run.height);
    out += "\\picwgoal" + std::to_string(run.width_goal) + "\\pichgoal" + std::to_string(run.height_goal);
    if (run.scale_x != 100) out += "\\picscalex" + std::to_string(run.scale_x);
    if (run.scale_y != 100) out += "\\picscaley" + std::to_string(run.scale_y);
    out += '\n';
    std::size_t column = 0;
    for (char ch : run.picture) {
        const auto b = static_cast<unsigned char>(ch);
        out += hex[b >> 4];
        out += hex[b & 0xF];
        if (++column == 64) {
            out += '\n';
            column = 0;
        }
    }
    out += '}';
}

// The paragraph's words after \pard, written at the end of out; `again` leaves out the
// bullet's text, which is there once.
void append_paragraph_words(std::string& out, const rtf_paragraph& p, bool again) {
    auto number = [&out](const char* word, int value) {
        out += word;
        out += std::to_string(value);
    };
    out += "\\pard";
    if (p.in_table) out += "\\intbl";
    if (p.alignment == rtf_alignment::center) out += "\\qc";
    if (p.alignment == rtf_alignment::right) out += "\\qr";
    if (p.left_indent != 0) number("\\li", p.left_indent);
    if (p.right_indent != 0) number("\\ri", p.right_indent);
    if (p.first_indent != 0) number("\\fi", p.first_indent);
    if (p.bullet) out += again ? "{\\*\\pn\\pnlvlblt{\\pntxtb\\bullet}}" : "{\\pntext\\bullet\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\bullet}}";
}

// The definition of the row that starts at paragraph `first`: the one its last cell keeps,
// else equal cells.
std::string row_definition(const std::vector<rtf_paragraph>& paragraphs, std::size_t first) {
    int cells = 0;
    for (std::size_t i = first; i < paragraphs.size() && paragraphs[i].in_table; ++i) {
        const rtf_paragraph& p = paragraphs[i];
        const bool last = i + 1 == paragraphs.size() || !paragraphs[i + 1].in_table;
        if (p.cell_end || last) ++cells;
        if (p.row_end && p.row_definition.starts_with("\\trowd")) return p.row_definition;
        if (p.row_end || last) break;
    }
    return default_row_definition(cells);
}

}  // namespace

std::string write_rtf(const rtf_document& document) {
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff" + std::to_string(std::max(document.default_font, 0));
    // One allocation for the usual text: growing a 10 MB string by doubling costs more than writing it.
    std::size_t estimate = 256 + document.preamble.size();
    for (const rtf_paragraph& p : document.paragraphs) {
        estimate += 48 + p.row_definition.size();
        for (const rtf_run& r : p.runs)
            estimate += r.text.size() + r.text.size() / 8 + 2 * r.picture.size() + r.carried.size() + 48;
    }
    out.reserve(estimate);
    if (!document.fonts.empty()) {
        out += "{\\fonttbl";
        for (std::size_t i = 0; i < document.fonts.size(); ++i) {
            const rtf_font& f = document.fonts[i];
            out += "{\\f" + std::to_string(i) + "\\fnil\\fcharset" + std::to_string(f.charset) + ' ';
            out += escape_font_name(f.name);
            out += ";}";
        }
        out += '}';
    }
    if (!document.colours.empty()) {
        out += "{\\colortbl";
        for (const rtf_colour& c : document.colours) {
            if (!c.automatic)
                out += "\\red" + std::to_string(c.red) + "\\green" + std::to_string(c.green) + "\\blue" +
                       std::to_string(c.blue);
            out += ';';
        }
        out += '}';
    }
    out += document.preamble;
    out += '\n';
    // The formatting in force; each run writes only what it changes. A field's result is a
    // group: what it changes ends with it.
    rtf_run now;
    now.font = std::max(document.default_font, 0);
    rtf_run before_field;
    int open_field = -1;
    bool after_word = false;
    const auto& paragraphs = document.paragraphs;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        const rtf_paragraph& p = paragraphs[i];
        const bool first_of_row = p.in_table && (i == 0 || !paragraphs[i - 1].in_table || paragraphs[i - 1].row_end);
        if (first_of_row) out += row_definition(paragraphs, i) + '\n';
        // A space ends a control word before text; after a group's brace it would be text.
        auto words = [&](bool again) {
            append_paragraph_words(out, p, again);
            after_word = !p.bullet;
        };
        auto close_field = [&](bool words_inside) {
            out += "}}";
            now = before_field;
            open_field = -1;
            after_word = false;
            // The paragraph's words said inside the field's group ended with it.
            if (words_inside) words(true);
        };
        words(false);
        bool words_in_field = open_field >= 0;
        for (const rtf_run& r : p.runs) {
            const int field = r.field >= 0 && static_cast<std::size_t>(r.field) < document.fields.size() ? r.field : -1;
            if (field != open_field) {
                if (open_field >= 0) close_field(words_in_field);
                words_in_field = false;
                if (field >= 0) {
                    out += "{\\field" + document.fields[static_cast<std::size_t>(field)] + "{\\fldrslt";
                    before_field = now;
                    open_field = field;
                    after_word = true;
                }
            }
            if (!r.carried.empty()) {
                out += r.carried;
                after_word = false;
                continue;
            }
            if (r.is_picture) {
                write_picture(out, r);
                after_word = false;
                continue;
            }
            auto toggle = [&](bool want, bool& have, const char* on, const char* off) {
                if (want == have) return;
                out += want ? on : off;
                have = want;
                after_word = true;
            };
            toggle(r.bold, now.bold, "\\b", "\\b0");
            toggle(r.italic, now.italic, "\\i", "\\i0");
            toggle(r.underline, now.underline, "\\ul", "\\ulnone");
            toggle(r.strike, now.strike, "\\strike", "\\strike0");
            if (r.script != now.script) {
                out += r.script == rtf_script::super ? "\\super" : r.script == rtf_script::sub ? "\\sub" : "\\nosupersub";
                now.script = r.script;
                after_word = true;
            }
            auto number = [&](int want, int& have, const char* word) {
                if (want == have) return;
                out += word;
                out += std::to_string(want);
                have = want;
                after_word = true;
            };
            number(r.font, now.font, "\\f");
            number(r.size, now.size, "\\fs");
            number(r.colour, now.colour, "\\cf");
            if (after_word) out += ' ';
            append_rtf_escaped(out, r.text);
            after_word = false;
        }
        const bool last_of_table = p.in_table && (i + 1 == paragraphs.size() || !paragraphs[i + 1].in_table);
        const bool cell_end = p.in_table && (p.cell_end || last_of_table);
        if (open_field >= 0 && !field_goes_on(paragraphs, i, open_field)) close_field(words_in_field);
        out += cell_end ? "\\cell" : "\\par";
        if (p.in_table && (p.row_end || last_of_table)) out += "\\row";
        out += '\n';
    }
    if (open_field >= 0) out += "}}";
    out += '}';
    return out;
}

std::string rtf_plain_text(const rtf_document& document) {
    std::string out;
    for (std::size_t i = 0; i < document.paragraphs.size(); ++i) {
        if (i) {
            // Cells of one row stand side by side.
            const rtf_paragraph& before = document.paragraphs[i - 1];
            out += before.cell_end && !before.row_end ? '\t' : '\n';
        }
        for (const rtf_run& r : document.paragraphs[i].runs)
            if (!r.is_picture && r.carried.empty()) out += r.text;
    }
    return out;
}

}  // namespace mdr::richedit
