// The RTF model shown as a toolkit text document and read back. Indents keep their twips as
// block properties (the margins in pixels are only how they show); pictures keep their raw
// bytes in their format, so writing out loses nothing even when they cannot be shown.
//
// [SECTION] Sizes   [SECTION] Building   [SECTION] Reading back
#include "platform/richedit/rich_document.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QImageReader>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFormat>
#include <QTextList>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <unordered_map>
#include <utility>

namespace mdr::richedit::detail {

static_assert(property::left_twips == QTextFormat::UserProperty + 10);

namespace {

constexpr char16_t line_separator = 0x2028;
constexpr char16_t object_character = 0xFFFC;
// Where a bullet sits when its paragraph leaves it no room of its own.
constexpr int bullet_room_twips = 360;

QString to_q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

std::string from_q(QStringView s) {
    QByteArray b = s.toUtf8();
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Sizes

double twips_to_pixels(int twips, show_scale scale) { return twips * scale.dpi / 1440.0; }

int pixels_to_twips(double pixels, show_scale scale) {
    return static_cast<int>(std::lround(pixels * 1440.0 / scale.dpi));
}

long long shown_length(std::string_view utf8) {
    long long n = 0;
    for (unsigned char c : utf8) {
        if ((c & 0xC0) != 0x80) ++n;
        if (c >= 0xF0) ++n;  // a surrogate pair
    }
    return n;
}

void truncate_model(rtf_document& model, long long room) {
    auto& paras = model.paragraphs;
    for (std::size_t p = 0; p < paras.size(); ++p) {
        if (p > 0 && room-- <= 0) {
            paras.resize(p);
            return;
        }
        auto& runs = paras[p].runs;
        for (std::size_t r = 0; r < runs.size(); ++r) {
            long long len = runs[r].is_picture ? 1 : shown_length(runs[r].text);
            if (len <= room) {
                room -= len;
                continue;
            }
            if (!runs[r].is_picture) {
                // Cut at a character's first byte, never inside one.
                std::string& t = runs[r].text;
                std::size_t i = 0;
                for (long long kept = 0; i < t.size(); ++i) {
                    auto c = static_cast<unsigned char>(t[i]);
                    if ((c & 0xC0) == 0x80) continue;
                    long long w = c >= 0xF0 ? 2 : 1;
                    if (kept + w > room) break;
                    kept += w;
                }
                t.resize(i);
                runs.resize(t.empty() ? r : r + 1);
            } else {
                runs.resize(r);
            }
            paras.resize(p + 1);
            return;
        }
    }
}

// ---------------------------------------------------------------- [SECTION] Building

namespace {

// Decodes a picture only when its header promises a size we accept.
QImage decode_picture(const std::string& bytes, bool jpeg) {
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, jpeg ? "jpeg" : "png");
    reader.setDecideFormatFromContent(false);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > max_picture_side || size.height() > max_picture_side ||
        static_cast<long long>(size.width()) * size.height() > max_picture_pixels)
        return {};
    QImage image;
    if (!reader.read(&image)) return {};
    return image;
}

QSize shown_size(const rtf_run& r, const QImage& image, show_scale scale) {
    if (r.width_goal > 0 && r.height_goal > 0)
        return {std::max(1, static_cast<int>(std::lround(twips_to_pixels(r.width_goal, scale)))),
                std::max(1, static_cast<int>(std::lround(twips_to_pixels(r.height_goal, scale))))};
    if (!image.isNull()) return image.size();
    return {std::clamp(r.width, 16, 256), std::clamp(r.height, 16, 256)};
}

QTextImageFormat picture_format(const rtf_run& r, show_scale scale, QTextDocument& resources) {
    static std::atomic<long long> next_name{1};
    const QString name = QStringLiteral("mdr-picture:%1").arg(next_name++);
    QImage image = decode_picture(r.picture, r.format == rtf_picture_format::jpeg);
    const QSize size = shown_size(r, image, scale);
    if (image.isNull()) {
        image = QImage(size, QImage::Format_RGB32);
        image.fill(QColor(192, 192, 192));
    }
    resources.addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat f;
    f.setName(name);
    f.setWidth(size.width());
    f.setHeight(size.height());
    f.setProperty(property::picture_bytes, QByteArray(r.picture.data(), static_cast<qsizetype>(r.picture.size())));
    f.setProperty(property::picture_jpeg, r.format == rtf_picture_format::jpeg);
    f.setProperty(property::picture_width, r.width);
    f.setProperty(property::picture_height, r.height);
    f.setProperty(property::picture_width_goal, r.width_goal);
    f.setProperty(property::picture_height_goal, r.height_goal);
    return f;
}

QTextCharFormat text_format(const rtf_run& r, const rtf_document& model) {
    QTextCharFormat f;
    f.setFontWeight(r.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(r.italic);
    f.setFontUnderline(r.underline);
    f.setFontStrikeOut(r.strike);
    if (r.font >= 0 && static_cast<std::size_t>(r.font) < model.fonts.size()) {
        const rtf_font& font = model.fonts[static_cast<std::size_t>(r.font)];
        f.setFontFamilies({to_q(font.name)});
        f.setProperty(property::charset, font.charset);
    }
    if (r.size > 0) f.setFontPointSize(r.size / 2.0);
    if (r.colour > 0 && static_cast<std::size_t>(r.colour) < model.colours.size()) {
        const rtf_colour& c = model.colours[static_cast<std::size_t>(r.colour)];
        if (!c.automatic) f.setForeground(QColor(c.red, c.green, c.blue));
    }
    return f;
}

}  // namespace

QTextBlockFormat paragraph_format(int left, int right, int first, rtf_alignment a, bool bullet, show_scale scale) {
    QTextBlockFormat f;
    f.setAlignment(a == rtf_alignment::center ? Qt::AlignHCenter : a == rtf_alignment::right ? Qt::AlignRight : Qt::AlignLeft);
    f.setProperty(property::left_twips, left);
    f.setProperty(property::right_twips, right);
    f.setProperty(property::first_twips, first);
    f.setRightMargin(twips_to_pixels(right, scale));
    // A bullet hangs left of its text, whose lines all start at the left indent.
    f.setLeftMargin(twips_to_pixels(bullet ? std::max(left, bullet_room_twips) : left, scale));
    f.setTextIndent(bullet ? 0.0 : twips_to_pixels(first, scale));
    return f;
}

QTextListFormat bullet_list_format() {
    QTextListFormat f;
    f.setStyle(QTextListFormat::ListDisc);
    f.setIndent(0);
    return f;
}

void build_document(QTextDocument& doc, const rtf_document& model, show_scale scale, QTextDocument& resources) {
    QTextCursor c(&doc);
    c.beginEditBlock();
    // Runs of one formatting share one format: the model's runs repeat few formattings.
    std::map<std::tuple<bool, bool, bool, bool, int, int, int>, QTextCharFormat> formats;
    QTextList* list = nullptr;
    for (std::size_t i = 0; i < model.paragraphs.size(); ++i) {
        const rtf_paragraph& p = model.paragraphs[i];
        QTextBlockFormat bf = paragraph_format(p.left_indent, p.right_indent, p.first_indent, p.alignment, p.bullet, scale);
        if (i == 0)
            c.setBlockFormat(bf);
        else
            c.insertBlock(bf, QTextCharFormat());
        if (!p.bullet)
            list = nullptr;
        else if (list)
            list->add(c.block());
        else
            list = c.createList(bullet_list_format());
        for (const rtf_run& r : p.runs) {
            if (r.is_picture) {
                c.insertImage(picture_format(r, scale, resources));
                continue;
            }
            if (r.text.empty()) continue;
            auto key = std::make_tuple(r.bold, r.italic, r.underline, r.strike, r.font, r.size, r.colour);
            auto it = formats.find(key);
            if (it == formats.end()) it = formats.emplace(key, text_format(r, model)).first;
            QString text = to_q(r.text);
            // A line feed inside a paragraph is a line break, not a new paragraph.
            text.replace(QChar(u'\n'), QChar(line_separator));
            text.remove(QChar(u'\r'));
            c.insertText(text, it->second);
        }
    }
    c.endEditBlock();
}

// ---------------------------------------------------------------- [SECTION] Reading back

namespace {

// What a run's formatting reads as, with the tables it adds to.
class table_builder {
public:
    table_builder(const QTextDocument& doc, rtf_document& model) : model_(model) {
        default_family_ = doc.defaultFont().family();
        default_size_ = doc.defaultFont().pointSizeF() > 0 ? static_cast<int>(std::lround(doc.defaultFont().pointSizeF() * 2)) : 24;
    }

    rtf_run run_of(const QTextCharFormat& f) {
        rtf_run r;
        r.bold = f.fontWeight() > QFont::Medium;
        r.italic = f.fontItalic();
        r.underline = f.fontUnderline();
        r.strike = f.fontStrikeOut();
        const QStringList families = f.fontFamilies().toStringList();
        const QString family = families.isEmpty() ? default_family_ : families.front();
        r.font = font_index(from_q(family), f.intProperty(property::charset));
        r.size = f.fontPointSize() > 0 ? static_cast<int>(std::lround(f.fontPointSize() * 2)) : default_size_;
        if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush) {
            QColor c = f.foreground().color();
            r.colour = colour_index(c.red(), c.green(), c.blue());
        }
        return r;
    }

private:
    int font_index(std::string name, int charset) {
        auto key = std::make_pair(std::move(name), charset);
        auto it = fonts_.find(key);
        if (it != fonts_.end()) return it->second;
        int index = static_cast<int>(model_.fonts.size());
        model_.fonts.push_back({key.first, charset});
        fonts_.emplace(std::move(key), index);
        return index;
    }
    int colour_index(int r, int g, int b) {
        const int key = r << 16 | g << 8 | b;
        auto it = colours_.find(key);
        if (it != colours_.end()) return it->second;
        if (model_.colours.empty()) model_.colours.push_back({true});
        int index = static_cast<int>(model_.colours.size());
        model_.colours.push_back({false, static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)});
        colours_.emplace(key, index);
        return index;
    }

    rtf_document& model_;
    QString default_family_;
    int default_size_ = 24;
    std::map<std::pair<std::string, int>, int> fonts_;
    std::unordered_map<int, int> colours_;
};

int twips_property(const QTextBlockFormat& f, int id, double pixels, show_scale scale) {
    return f.hasProperty(id) ? f.intProperty(id) : pixels_to_twips(pixels, scale);
}

rtf_run picture_run(const QTextImageFormat& f) {
    rtf_run r;
    r.is_picture = true;
    QByteArray bytes = f.property(property::picture_bytes).toByteArray();
    r.picture.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    r.format = f.boolProperty(property::picture_jpeg) ? rtf_picture_format::jpeg : rtf_picture_format::png;
    r.width = f.intProperty(property::picture_width);
    r.height = f.intProperty(property::picture_height);
    r.width_goal = f.intProperty(property::picture_width_goal);
    r.height_goal = f.intProperty(property::picture_height_goal);
    return r;
}

bool same_formatting(const rtf_run& a, const rtf_run& b) {
    return !a.is_picture && !b.is_picture && a.bold == b.bold && a.italic == b.italic && a.underline == b.underline &&
           a.strike == b.strike && a.font == b.font && a.size == b.size && a.colour == b.colour;
}

}  // namespace

rtf_paragraph paragraph_properties(const QTextBlock& b, show_scale scale) {
    rtf_paragraph p;
    const QTextBlockFormat bf = b.blockFormat();
    const Qt::Alignment a = bf.alignment() & Qt::AlignHorizontal_Mask;
    p.alignment = a & Qt::AlignHCenter                        ? rtf_alignment::center
                  : a & (Qt::AlignRight | Qt::AlignTrailing) ? rtf_alignment::right
                                                             : rtf_alignment::left;
    p.left_indent = twips_property(bf, property::left_twips, bf.leftMargin(), scale);
    p.right_indent = twips_property(bf, property::right_twips, bf.rightMargin(), scale);
    p.first_indent = twips_property(bf, property::first_twips, bf.textIndent(), scale);
    p.bullet = b.textList() != nullptr;
    return p;
}

rtf_document document_model(const QTextDocument& doc, int from, int to, show_scale scale) {
    rtf_document model;
    const int end = doc.characterCount() - 1;
    from = std::clamp(from, 0, end);
    to = to < 0 ? end : std::clamp(to, 0, end);
    if (to <= from) return model;
    table_builder tables(doc, model);
    std::unordered_map<int, rtf_run> runs_by_format;
    for (QTextBlock b = doc.findBlock(from); b.isValid() && b.position() <= to; b = b.next()) {
        rtf_paragraph p = paragraph_properties(b, scale);
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            const int s = std::max(from, frag.position()), e = std::min(to, frag.position() + frag.length());
            if (s >= e) continue;
            const QTextCharFormat cf = frag.charFormat();
            if (cf.isImageFormat()) {
                for (int k = s; k < e; ++k) p.runs.push_back(picture_run(cf.toImageFormat()));
                continue;
            }
            auto found = runs_by_format.find(frag.charFormatIndex());
            if (found == runs_by_format.end()) found = runs_by_format.emplace(frag.charFormatIndex(), tables.run_of(cf)).first;
            QString text = frag.text().mid(s - frag.position(), e - s);
            text.replace(QChar(line_separator), QChar(u'\n'));
            text.remove(QChar(object_character));
            if (text.isEmpty()) continue;
            if (!p.runs.empty() && same_formatting(p.runs.back(), found->second)) {
                p.runs.back().text += from_q(text);
                continue;
            }
            rtf_run r = found->second;
            r.text = from_q(text);
            p.runs.push_back(std::move(r));
        }
        model.paragraphs.push_back(std::move(p));
    }
    return model;
}

}  // namespace mdr::richedit::detail
