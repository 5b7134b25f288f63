// RTF reader and writer for the text windows. The reader is one loop over the bytes with an
// explicit stack of group states; the writer writes only what the reader reads back.
#include "platform/richedit/rtf.h"

#include <algorithm>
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
    int font_number = -1;  // -1: the default font (\deff)
    int size = 24;
    int colour = 0;
    bool operator==(const char_props&) const = default;
};

struct para_props {
    rtf_alignment alignment = rtf_alignment::left;
    int left_indent = 0, right_indent = 0, first_indent = 0;
    bool bullet = false;
};

struct group_state {
    destination dest = destination::body;
    char_props chars;
    para_props para;
    int uc = 1;
};

// Destinations whose contents are no text of the document.
constexpr std::string_view skipped_destinations[] = {
    "stylesheet", "info", "header", "headerl", "headerr", "headerf", "footer", "footerl",
    "footerr", "footerf", "footnote", "listtable", "listoverridetable", "revtbl", "rsidtbl",
    "generator", "xmlnstbl", "themedata", "colorschememapping", "datastore", "latentstyles",
    "fldinst", "object", "objdata", "nonshppict", "pgdsctbl", "filetbl", "private", "bkmkstart",
    "bkmkend", "annotation", "atnid", "atnauthor", "xe", "tc", "txe", "ftnsep", "ftnsepc",
    "aftnsep", "aftnsepc", "userprops", "docvar", "template", "pnseclvl", "panose", "falt",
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
    {"zwj", 0x200D},        {"zwnj", 0x200C},       {"cell", U'\t'},       {"ltrmark", 0x200E},
    {"rtlmark", 0x200F},
};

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
        // What was read before a cap stays, its last paragraph too.
        if (!para_.runs.empty()) push_paragraph();
        return std::move(result_);
    }

private:
    void warn(std::string text) { result_.warnings.push_back(std::move(text)); }

    void stop(std::string text) {
        warn(std::move(text));
        stopped_ = true;
    }

    // -- groups

    void open_group() {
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
        ignorable_next_ = false;
        first_in_group_ = true;
    }

    void close_group() {
        flush_bytes();
        skip_count_ = 0;
        if (saved_.empty()) {
            stopped_ = true;
            return;
        }
        if (cur_.dest == destination::font_table && font_open_) commit_font();
        if (cur_.dest == destination::picture && saved_.size() == picture_depth_) end_picture();
        if (saved_.size() == in_pn_) in_pn_ = 0;
        cur_ = saved_.back();
        saved_.pop_back();
        // The closing brace of the document ends it; what follows is no RTF.
        if (saved_.empty()) stopped_ = true;
    }

    // -- text

    // A character of the document in the current destination.
    void put_character(char32_t c) {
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
        if (!run_open_ || !(run_chars_ == cur_.chars)) start_run();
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
        run.font = font_index(cur_.chars.font_number);
        run.size = cur_.chars.size;
        run.colour = cur_.chars.colour;
        run_chars_ = cur_.chars;
        run_open_ = true;
        if (!para_.runs.empty()) {
            const rtf_run& last = para_.runs.back();
            if (!last.is_picture && last.bold == run.bold && last.italic == run.italic &&
                last.underline == run.underline && last.strike == run.strike && last.font == run.font &&
                last.size == run.size && last.colour == run.colour)
                return;
        }
        para_.runs.push_back(std::move(run));
    }

    void end_paragraph() {
        flush_bytes();
        if (high_surrogate_ != 0) put_character(0xFFFD);
        if (stopped_) return;
        if (++characters_ > rtf_max_characters) {
            stop("RTF text cut at " + with_thousands(rtf_max_characters) + " characters");
            return;
        }
        push_paragraph();
    }

    void push_paragraph() {
        para_.alignment = cur_.para.alignment;
        para_.left_indent = cur_.para.left_indent;
        para_.right_indent = cur_.para.right_indent;
        para_.first_indent = cur_.para.first_indent;
        para_.bullet = cur_.para.bullet;
        result_.document.paragraphs.push_back(std::move(para_));
        para_ = {};
        run_open_ = false;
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
        const char c = in_[pos_];
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            const std::size_t start = pos_;
            while (pos_ < in_.size() && ((in_[pos_] >= 'a' && in_[pos_] <= 'z') || (in_[pos_] >= 'A' && in_[pos_] <= 'Z')))
                ++pos_;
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
            if (word == "bin") {
                binary(has_param ? value : 0);
                return;
            }
            flush_bytes();
            if (skipped()) return;
            control_word(word, has_param, param);
            return;
        }
        ++pos_;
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
        first_in_group_ = false;
        switch (c) {
            case '\\': case '{': case '}':
                if (cur_.dest == destination::body || cur_.dest == destination::font_table) put_character(static_cast<unsigned char>(c));
                break;
            case '~': put_character(0x00A0); break;
            case '_': put_character(0x2011); break;
            case '*': ignorable_next_ = true; first_in_group_ = true; break;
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

    bool destination_word(std::string_view word) {
        if (word == "fonttbl") {
            cur_.dest = destination::font_table;
        } else if (word == "colortbl") {
            cur_.dest = destination::colour_table;
            colour_ = {true};
        } else if (word == "pict") {
            if (cur_.dest != destination::body) {
                cur_.dest = destination::skip;
            } else {
                cur_.dest = destination::picture;
                picture_ = {};
                picture_.is_picture = true;
                picture_known_ = false;
                picture_dropped_ = false;
                nibble_pending_ = false;
                picture_depth_ = saved_.size();
            }
        } else if (word == "pntext" || word == "listtext") {
            if (!saved_.empty() && cur_.dest == destination::body) saved_.back().para.bullet = true;
            cur_.dest = destination::skip;
        } else if (word == "pn") {
            if (cur_.dest == destination::body) in_pn_ = saved_.size();
            cur_.dest = destination::skip;
        } else if (word == "shppict" || word == "fldrslt" || word == "field") {
            // Their text or picture is the document's.
        } else if (std::find(std::begin(skipped_destinations), std::end(skipped_destinations), word) !=
                   std::end(skipped_destinations)) {
            cur_.dest = destination::skip;
        } else {
            return false;
        }
        return true;
    }

    void control_word(std::string_view word, bool has_param, int param) {
        const bool ignorable = ignorable_next_;
        const bool first = first_in_group_;
        ignorable_next_ = false;
        first_in_group_ = false;
        if (first && destination_word(word)) return;
        if (ignorable && first) {
            cur_.dest = destination::skip;
            return;
        }
        if (word == "u") {
            unicode(param);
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
                if (word == "pngblip") { picture_.format = rtf_picture_format::png; picture_known_ = true; }
                else if (word == "jpegblip") { picture_.format = rtf_picture_format::jpeg; picture_known_ = true; }
                else if (word == "picw") picture_.width = param;
                else if (word == "pich") picture_.height = param;
                else if (word == "picwgoal") picture_.width_goal = param;
                else if (word == "pichgoal") picture_.height_goal = param;
                return;
            case destination::skip:
                if (word == "pnlvlblt" && in_pn_ != 0 && in_pn_ <= saved_.size())
                    saved_[in_pn_ - 1].para.bullet = true;
                return;
            case destination::body: break;
        }
        if (word == "par" || word == "sect" || word == "page" || word == "row") end_paragraph();
        else if (word == "pard") pa = {};
        else if (word == "plain") ch = {};
        else if (word == "b") ch.bold = on;
        else if (word == "i") ch.italic = on;
        else if (word == "ul" || word == "uld" || word == "uldb" || word == "ulw" || word == "uldash" ||
                 word == "ulth" || word == "ulwave")
            ch.underline = on;
        else if (word == "ulnone") ch.underline = false;
        else if (word == "strike") ch.strike = on;
        else if (word == "f") ch.font_number = std::max(param, 0);
        else if (word == "fs") ch.size = has_param && param > 0 ? std::min(param, 32767) : 24;
        else if (word == "cf") ch.colour = std::max(param, 0);
        else if (word == "ql" || word == "qj") pa.alignment = rtf_alignment::left;
        else if (word == "qc") pa.alignment = rtf_alignment::center;
        else if (word == "qr") pa.alignment = rtf_alignment::right;
        else if (word == "li") pa.left_indent = param;
        else if (word == "ri") pa.right_indent = param;
        else if (word == "fi") pa.first_indent = param;
        else if (word == "ansicpg") code_page(param);
        else if (word == "deff") default_font_ = param;
        else symbol(word);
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

    void picture_bytes(std::string_view bytes) {
        if (picture_dropped_) return;
        if (picture_.picture.size() + bytes.size() > rtf_max_picture_bytes) {
            warn("RTF picture past " + with_thousands(rtf_max_picture_bytes) + " bytes left out at byte " +
                 with_thousands(pos_));
            picture_dropped_ = true;
            picture_.picture.clear();
            picture_.picture.shrink_to_fit();
            return;
        }
        picture_.picture.append(bytes);
    }

    void end_picture() {
        if (picture_known_ && !picture_dropped_) {
            para_.runs.push_back(std::move(picture_));
            run_open_ = false;
        }
        picture_ = {};
        picture_depth_ = 0;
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

// The Windows-1252 byte of c, or -1 when that code page lacks it.
int windows_1252_byte(char32_t c) {
    if (c >= 0xA0 && c <= 0xFF) return static_cast<int>(c);
    for (int b = 0x80; b <= 0x9F; ++b)
        if (const std::optional<char16_t> u = gui::windows_1252_character(static_cast<unsigned char>(b)); u && *u == c)
            return b;
    return -1;
}

}  // namespace

std::string rtf_escape(std::string_view utf8) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(utf8.size() + utf8.size() / 8);
    for (std::size_t i = 0; i < utf8.size();) {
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
        } else if (c < 0x80) {
            out += static_cast<char>(c);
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
    out += run.format == rtf_picture_format::png ? "{\\pict\\pngblip" : "{\\pict\\jpegblip";
    out += "\\picw" + std::to_string(run.width) + "\\pich" + std::to_string(run.height);
    out += "\\picwgoal" + std::to_string(run.width_goal) + "\\pichgoal" + std::to_string(run.height_goal) + "\n";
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

}  // namespace

std::string write_rtf(const rtf_document& document) {
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0";
    // One allocation for the usual text: growing a 10 MB string by doubling costs more than writing it.
    std::size_t estimate = 256;
    for (const rtf_paragraph& p : document.paragraphs) {
        estimate += 48;
        for (const rtf_run& r : p.runs) estimate += r.text.size() + r.text.size() / 8 + 2 * r.picture.size() + 48;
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
    out += '\n';
    // The formatting in force at the top level; each run writes only what it changes.
    rtf_run now;
    for (const rtf_paragraph& p : document.paragraphs) {
        out += "\\pard";
        bool after_word = true;
        if (p.alignment == rtf_alignment::center) out += "\\qc";
        if (p.alignment == rtf_alignment::right) out += "\\qr";
        if (p.left_indent != 0) out += "\\li" + std::to_string(p.left_indent);
        if (p.right_indent != 0) out += "\\ri" + std::to_string(p.right_indent);
        if (p.first_indent != 0) out += "\\fi" + std::to_string(p.first_indent);
        if (p.bullet) {
            out += "{\\pntext\\bullet\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\bullet}}";
            after_word = false;
        }
        for (const rtf_run& r : p.runs) {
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
            auto number = [&](int want, int& have, const char* word) {
                if (want == have) return;
                out += word + std::to_string(want);
                have = want;
                after_word = true;
            };
            number(r.font, now.font, "\\f");
            number(r.size, now.size, "\\fs");
            number(r.colour, now.colour, "\\cf");
            if (after_word) out += ' ';
            out += rtf_escape(r.text);
            after_word = false;
        }
        out += "\\par\n";
    }
    out += '}';
    return out;
}

std::string rtf_plain_text(const rtf_document& document) {
    std::string out;
    for (std::size_t i = 0; i < document.paragraphs.size(); ++i) {
        if (i) out += '\n';
        for (const rtf_run& r : document.paragraphs[i].runs)
            if (!r.is_picture) out += r.text;
    }
    return out;
}

}  // namespace mdr::richedit
