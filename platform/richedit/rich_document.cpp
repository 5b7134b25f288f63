// The RTF model shown as a toolkit text document and read back. Indents keep their twips as
// block properties (the margins in pixels are only how they show); pictures keep their raw
// bytes in their format, so writing out loses nothing even when they cannot be shown; groups
// carried as read ride on an object character of their own, fields on their result's
// characters, and row definitions on their table.
//
// [SECTION] Sizes   [SECTION] Building   [SECTION] Reading back
#include "platform/richedit/rich_document.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFormat>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <span>
#include <unordered_map>
#include <utility>

#include "platform/gui/draw.h"
#include "platform/gui/long_lines.h"
#include "platform/gui/widget_registry.h"
#include "platform/metafile/metafile_player.h"
#include "platform/pictkit/bmp.h"

namespace mdr::richedit::detail {

// Turns an RTF model into a text document and reads a range of such a document back into a model.
// Building runs through document_builder, which moves one cursor over paragraphs, lists, tables
// and picture objects; reading walks the blocks in document_model, where table_builder turns
// formats back into font, colour and field indexes. The two halves meet in the user properties
// that building sets and reading looks up, so a change to one side needs its match on the other.
// Lengths are counted as document positions: UTF-16 units, one for each object and one for each
// paragraph break.
static_assert(property::left_twips == QTextFormat::UserProperty + 10);

namespace {

// The line separator is a break inside a block, where a line feed would stand for a new one;
// document_model turns it back into a line feed.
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

// Rounds to the nearest twip: 10 pixels at 96 dpi give 150.
int pixels_to_twips(double pixels, show_scale scale) {
    return static_cast<int>(std::lround(pixels * 1440.0 / scale.dpi));
}

// Counts UTF-16 units without converting: each byte that does not continue a character counts one,
// and the first byte of a four-byte character counts one more. A two-byte "é" gives 1, a four-byte
// emoji 2.
long long shown_length(std::string_view utf8) {
    long long n = 0;
    for (unsigned char c : utf8) {
        if ((c & 0xC0) != 0x80) ++n;
        if (c >= 0xF0) ++n;  // a surrogate pair
    }
    return n;
}

// Keeps the leading part of the model that fits in room and drops the rest. With room 5 and the
// paragraphs "abc" and "def", the first leaves 2, the break leaves 1, and "d" is the last
// character kept.
void truncate_model(rtf_document& model, long long room) {
    auto& paras = model.paragraphs;
    for (std::size_t p = 0; p < paras.size(); ++p) {
        // Each paragraph after the first pays one position for the break before it; without room
        // for the break, the paragraph goes too.
        if (p > 0 && room-- <= 0) {
            paras.resize(p);
            return;
        }
        auto& runs = paras[p].runs;
        for (std::size_t r = 0; r < runs.size(); ++r) {
            long long len = runs[r].is_picture || !runs[r].carried.empty() ? 1 : shown_length(runs[r].text);
            if (len <= room) {
                room -= len;
                continue;
            }
            if (!runs[r].is_picture && runs[r].carried.empty()) {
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
                // The run itself goes when nothing of it is left, as when room is 1 and its first
                // character needs a surrogate pair.
                runs.resize(t.empty() ? r : r + 1);
            } else {
                // A picture or carried group is one position and cannot be cut, so it goes whole,
                // with the runs after it.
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
    // The array only points at the caller's bytes, without a copy; that holds because the reader
    // and buffer end with this function.
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, jpeg ? "jpeg" : "png");
    reader.setDecideFormatFromContent(false);
    // The size comes from the header, before memory for the pixels is taken. An unknown or refused
    // size gives a null image, which picture_format replaces with a placeholder.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > max_picture_side || size.height() > max_picture_side ||
        static_cast<long long>(size.width()) * size.height() > max_picture_pixels)
        return {};
    QImage image;
    if (!reader.read(&image)) return {};
    return image;
}

// The size a picture is shown at: its goal scaled, else its own.
QSize shown_size(const rtf_run& r, QSize own, show_scale scale) {
    // Both goals must be set for them to count. A goal of 1440 twips at 50 per cent and 96 dpi
    // gives 48 pixels; the clamp keeps a tiny goal at one pixel at least.
    if (r.width_goal > 0 && r.height_goal > 0) {
        auto side = [scale](int goal, int per_cent) {
            const double pixels = twips_to_pixels(goal, scale) * per_cent / 100.0;
            return static_cast<int>(std::clamp(std::lround(pixels), 1L, static_cast<long>(max_picture_side)));
        };
        return {side(r.width_goal, r.scale_x), side(r.height_goal, r.scale_y)};
    }
    if (own.isValid() && !own.isEmpty()) return own;
    // With neither goal nor decoded size, the run's stated width and height serve, held to 16 to
    // 256 pixels: 0 becomes 16 and 1000 becomes 256.
    return {std::clamp(r.width, 16, 256), std::clamp(r.height, 16, 256)};
}

std::span<const std::uint8_t> bytes_of(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// A metafile or DIB picture drawn by our own players at the size it shows at, at most
// 1024 pixels a side (the document scales it up); null when its bytes do not play.
QImage carried_picture_image(const rtf_run& r, QSize size) {
    constexpr int most = 1024;
    // Both sides shrink by one factor, so the proportions stay: 2048 by 512 is drawn at 1024 by
    // 256. The lower bound of 1 below saves the thin side of a picture such as 4096 by 2.
    const double shrink = std::min(1.0, static_cast<double>(most) / std::max(size.width(), size.height()));
    const int w = std::max(1, static_cast<int>(size.width() * shrink));
    const int h = std::max(1, static_cast<int>(size.height() * shrink));
    try {
        if (r.format == rtf_picture_format::dib) {
            // A DIB comes back at its own pixel size, so w and h play no part here. Rows are
            // copied one at a time to where scanLine puts them.
            const pictkit::picture pic = pictkit::read_dib(bytes_of(r.picture));
            QImage image(pic.width, pic.height, QImage::Format_ARGB32);
            for (int y = 0; y < pic.height; ++y)
                std::copy_n(pic.pixels.begin() + static_cast<std::ptrdiff_t>(y) * pic.width, pic.width,
                            reinterpret_cast<std::uint32_t*>(image.scanLine(y)));
            return image;
        }
        if (r.format != rtf_picture_format::emf && r.format != rtf_picture_format::wmf) return {};
        gui::draw_context dc = gui::draw_context::for_image(w, h, gui::white);
        const metafile::rect target{0, 0, w, h};
        const bool played = r.format == rtf_picture_format::emf ? metafile::play_emf(bytes_of(r.picture), dc, target)
                                                                 : metafile::play_wmf(bytes_of(r.picture), dc, target);
        return played ? gui::detail::image_of_picture(dc) : QImage();
    } catch (const std::exception&) {
        // Bytes that make a player throw cost only this picture: the null image becomes a grey box
        // and the rest of the document is still built.
        return {};
    }
}

// The counter is shared by the whole program and atomic, so a later build into the same resources
// gets new names and does not replace the images of an earlier one.
QString next_picture_name() {
    static std::atomic<long long> next_name{1};
    return QStringLiteral("mdr-picture:%1").arg(next_name++);
}

// A grey box, framed, for what cannot be drawn.
QImage placeholder_image(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(192, 192, 192));
    QPainter p(&image);
    p.setPen(QColor(128, 128, 128));
    // The one-pixel outline reaches one pixel past the given width and height, so one less keeps
    // the right and bottom edges inside the image.
    p.drawRect(0, 0, size.width() - 1, size.height() - 1);
    return image;
}

// Writes the field's head and serial on a character format. The serial tells apart two
// neighbouring fields with equal heads; a field index outside the model's table leaves the format
// untouched.
void set_field(QTextFormat& f, const rtf_run& r, const rtf_document& model, const std::vector<int>& serials) {
    if (r.field < 0 || static_cast<std::size_t>(r.field) >= model.fields.size()) return;
    const std::string& head = model.fields[static_cast<std::size_t>(r.field)];
    f.setProperty(property::field_head, QByteArray(head.data(), static_cast<qsizetype>(head.size())));
    f.setProperty(property::field_serial, serials[static_cast<std::size_t>(r.field)]);
}

// Registers an image in resources under a new name and answers a format that refers to it by that
// name alone. There are three cases: a carried group that shows nothing, a carried group that
// shows as a picture, and a PNG or JPEG picture.
QTextImageFormat picture_format(const rtf_run& r, show_scale scale, QTextDocument& resources) {
    const QString name = next_picture_name();
    QTextImageFormat f;
    f.setName(name);
    if (!r.carried.empty()) {
        // The array takes a copy of the bytes, so the document does not depend on the model after
        // building.
        f.setProperty(property::carried, QByteArray(r.carried.data(), static_cast<qsizetype>(r.carried.size())));
        f.setProperty(property::carried_shown, r.is_picture);
        if (!r.is_picture) {
            // A group that shows as nothing takes no room.
            QImage none(1, 1, QImage::Format_ARGB32);
            none.fill(Qt::transparent);
            resources.addResource(QTextDocument::ImageResource, QUrl(name), none);
            f.setWidth(0);
            f.setHeight(0);
            return f;
        }
        // Without goals, a group of unknown picture format shows as a box of 32 by 32; a metafile
        // or DIB falls back on the run's stated width and height.
        const QSize size = shown_size(r, r.format == rtf_picture_format::other ? QSize(32, 32) : QSize(), scale);
        QImage image = carried_picture_image(r, size);
        resources.addResource(QTextDocument::ImageResource, QUrl(name), image.isNull() ? placeholder_image(size) : image);
        f.setWidth(size.width());
        f.setHeight(size.height());
        return f;
    }
    QImage image = decode_picture(r.picture, r.format == rtf_picture_format::jpeg);
    const QSize size = shown_size(r, image.size(), scale);
    resources.addResource(QTextDocument::ImageResource, QUrl(name), image.isNull() ? placeholder_image(size) : image);
    f.setWidth(size.width());
    f.setHeight(size.height());
    // picture_run reads each of these properties back. The goals and scales must be kept beside
    // the shown size, which has been rounded and clamped and could not give them back.
    f.setProperty(property::picture_bytes, QByteArray(r.picture.data(), static_cast<qsizetype>(r.picture.size())));
    f.setProperty(property::picture_jpeg, r.format == rtf_picture_format::jpeg);
    f.setProperty(property::picture_width, r.width);
    f.setProperty(property::picture_height, r.height);
    f.setProperty(property::picture_width_goal, r.width_goal);
    f.setProperty(property::picture_height_goal, r.height_goal);
    f.setProperty(property::picture_scale_x, r.scale_x);
    f.setProperty(property::picture_scale_y, r.scale_y);
    return f;
}

QTextCharFormat text_format(const rtf_run& r, const rtf_document& model) {
    QTextCharFormat f;
    f.setFontWeight(r.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(r.italic);
    f.setFontUnderline(r.underline);
    f.setFontStrikeOut(r.strike);
    if (r.script != rtf_script::normal)
        f.setVerticalAlignment(r.script == rtf_script::super ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignSubScript);
    // An index outside the font table sets neither family nor charset, and the text takes the
    // document's default font.
    if (r.font >= 0 && static_cast<std::size_t>(r.font) < model.fonts.size()) {
        const rtf_font& font = model.fonts[static_cast<std::size_t>(r.font)];
        f.setFontFamilies({to_q(font.name)});
        f.setProperty(property::charset, font.charset);
    }
    // The model counts in half points: 21 becomes 10.5 points.
    if (r.size > 0) f.setFontPointSize(r.size / 2.0);
    // Index 0 means no colour of its own. Like an automatic entry it leaves the foreground unset,
    // so run_of later finds no colour to add.
    if (r.colour > 0 && static_cast<std::size_t>(r.colour) < model.colours.size()) {
        const rtf_colour& c = model.colours[static_cast<std::size_t>(r.colour)];
        if (!c.automatic) f.setForeground(QColor(c.red, c.green, c.blue));
    }
    return f;
}

// The cell boundaries of a row definition (\cellxN, twips from the row's left), in order.
std::vector<int> cell_edges(std::string_view definition) {
    // "\cellx2880\cellx5760" gives 2880 and 5760. A keyword without a number adds nothing, so the
    // list can be shorter than the row has cells.
    std::vector<int> edges;
    for (std::size_t at = definition.find("\\cellx"); at != std::string_view::npos; at = definition.find("\\cellx", at + 1)) {
        std::size_t i = at + 6;
        const bool negative = i < definition.size() && definition[i] == '-';
        if (negative) ++i;
        long long v = 0;
        // Marks where the digits start, both to notice that there are none and to stop after nine,
        // which keeps the value within an int.
        const std::size_t digits = i;
        while (i < definition.size() && definition[i] >= '0' && definition[i] <= '9' && i - digits < 9) v = v * 10 + (definition[i++] - '0');
        if (i == digits) continue;
        edges.push_back(static_cast<int>(negative ? -v : v));
    }
    return edges;
}

// Puts the model into a document: paragraphs, and tables made of the rows in_table paragraphs form.
class document_builder {
public:
    document_builder(QTextDocument& doc, const rtf_document& model, show_scale scale, QTextDocument& resources)
        : model_(model), scale_(scale), resources_(resources), cursor_(&doc) {
        static std::atomic<int> next_serial{1};
        // Serials come from a program-wide counter, not from the field's index: two models with
        // two fields each might get 1, 2 and 3, 4. Their fields then stay apart even when both
        // texts end up in one document.
        for (std::size_t i = 0; i < model.fields.size(); ++i) serials_.push_back(next_serial++);
    }

    void build() {
        // One edit block makes the whole build a single undo step.
        cursor_.beginEditBlock();
        // The cursor's block is empty and takes the next paragraph: the first one, or the one
        // after a table.
        bool block_free = true;
        bool after_table = false;
        const auto& paragraphs = model_.paragraphs;
        for (std::size_t i = 0; i < paragraphs.size();) {
            if (paragraphs[i].in_table) {
                // A table at the very start still has the document's first paragraph before it.
                if (i == 0) mark_placeholder(cursor_);
                // The answer is the index after the table's last paragraph, which is past i
                // because paragraph i itself belongs to the table; so the loop moves on.
                i = table(i);
                block_free = true;
                after_table = true;
                continue;
            }
            paragraph(cursor_, paragraphs[i], block_free, list_);
            block_free = false;
            after_table = false;
            ++i;
        }
        // The toolkit keeps a block after a table even when the model ends there. The mark lets
        // document_model leave it out instead of reading an extra empty paragraph.
        if (after_table) mark_placeholder(cursor_);
        cursor_.endEditBlock();
    }

private:
    static void mark_placeholder(QTextCursor& c) {
        QTextBlockFormat f;
        // Merged rather than set, so the block keeps its other properties. The mark counts only
        // while the block is empty; once text is put there, document_model reads it as a
        // paragraph.
        f.setProperty(property::placeholder, true);
        c.mergeBlockFormat(f);
    }

    void paragraph(QTextCursor& c, const rtf_paragraph& p, bool block_free, QTextList*& list) {
        // With block_free the paragraph takes over the cursor's empty block; otherwise it opens a
        // new one, with a plain character format so that nothing carries over from the text
        // before.
        QTextBlockFormat bf = paragraph_format(p.left_indent, p.right_indent, p.first_indent, p.alignment, p.bullet, scale_);
        if (block_free)
            c.setBlockFormat(bf);
        else
            c.insertBlock(bf, QTextCharFormat());
        // Neighbouring bullet paragraphs share one list and a plain paragraph ends it: bullet,
        // bullet, plain, bullet makes two lists.
        if (!p.bullet)
            list = nullptr;
        else if (list)
            list->add(c.block());
        else
            list = c.createList(bullet_list_format());
        for (const rtf_run& r : p.runs) {
            if (r.is_picture || !r.carried.empty()) {
                QTextImageFormat f = picture_format(r, scale_, resources_);
                set_field(f, r, model_, serials_);
                c.insertImage(f);
                continue;
            }
            if (r.text.empty()) continue;
            // The key must hold everything text_format and set_field read from a run. A formatting
            // member added there but not here would give some runs the format of others.
            auto key = std::make_tuple(r.bold, r.italic, r.underline, r.strike, r.script, r.font, r.size, r.colour, r.field);
            auto it = formats_.find(key);
            if (it == formats_.end()) {
                QTextCharFormat f = text_format(r, model_);
                set_field(f, r, model_, serials_);
                it = formats_.emplace(key, f).first;
            }
            QString text = to_q(r.text);
            // A line feed inside a paragraph is a line break, not a new paragraph.
            text.replace(QChar(u'\n'), QChar(line_separator));
            text.remove(QChar(u'\r'));
            // The property named here is the one document_model passes to goes_on when it joins
            // blocks back into one paragraph.
            gui::detail::insert_shown_text(c, std::move(text), it->second, property::continues);
        }
    }

    // The table of the rows from paragraph `first` on; answers the paragraph after them and
    // leaves the cursor in the document's paragraph after the table.
    std::size_t table(std::size_t first) {
        const auto& paragraphs = model_.paragraphs;
        struct cell {
            // Indexes into the model's paragraphs, both included.
            std::size_t first, last;
        };
        std::vector<std::vector<cell>> rows;
        QStringList definitions;
        std::vector<cell> row;
        std::size_t cell_first = first;
        std::size_t i = first;
        for (; i < paragraphs.size() && paragraphs[i].in_table; ++i) {
            const rtf_paragraph& p = paragraphs[i];
            // The stretch of table paragraphs may stop without its end marks; its last paragraph
            // then closes the open cell and row, so rows is never empty below.
            const bool last = i + 1 == paragraphs.size() || !paragraphs[i + 1].in_table;
            // Paragraph 0 ending a cell, then 1 without a mark, then 2 ending cell and row, give
            // one row with the cells 0 to 0 and 1 to 2.
            if (p.cell_end || last) {
                row.push_back({cell_first, i});
                cell_first = i + 1;
            }
            if ((p.row_end || last) && !row.empty()) {
                rows.push_back(std::move(row));
                row.clear();
                // One entry for each row pushed, empty or not, so that table_place can look a
                // definition up by the table's row number.
                definitions.push_back(QString::fromLatin1(p.row_definition.data(), static_cast<qsizetype>(p.row_definition.size())));
            }
        }
        int columns = 1;
        for (const auto& r : rows) columns = std::max(columns, static_cast<int>(r.size()));
        QTextTableFormat tf;
        tf.setBorder(1);
        tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        tf.setBorderCollapse(true);
        tf.setCellPadding(2);
        tf.setCellSpacing(0);
        tf.setProperty(property::row_definitions, definitions);
        const std::vector<int> edges = cell_edges(paragraphs[rows.front().back().last].row_definition);
        // Widths are set only when the first row's definition has an edge for each column of the
        // widest row; otherwise the layout chooses them. Edges 2880 and 5760 give two columns of
        // 192 pixels at 96 dpi.
        if (static_cast<int>(edges.size()) == columns) {
            QList<QTextLength> widths;
            int left = 0;
            for (int e : edges) {
                // The least width of 8 pixels keeps a column visible when its edge lies on or
                // before the previous one.
                widths.push_back(QTextLength(QTextLength::FixedLength, std::max(8.0, twips_to_pixels(e - left, scale_))));
                left = e;
            }
            tf.setColumnWidthConstraints(widths);
        }
        QTextTable* t = cursor_.insertTable(static_cast<int>(rows.size()), columns, tf);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (std::size_t k = 0; k < rows[r].size(); ++k) {
                // A new cell already holds one empty block, which its first paragraph takes over;
                // only the following ones insert blocks.
                QTextCursor c = t->cellAt(static_cast<int>(r), static_cast<int>(k)).firstCursorPosition();
                // Each cell starts without a list, so bullets of neighbouring cells do not join.
                QTextList* list = nullptr;
                for (std::size_t p = rows[r][k].first; p <= rows[r][k].last; ++p)
                    paragraph(c, paragraphs[p], p == rows[r][k].first, list);
            }
            // A row of fewer cells than the table has ends in one cell across the rest.
            const int cells = static_cast<int>(rows[r].size());
            // With two cells in a table of four columns, the cell in column 1 is spread over
            // three. table_place relies on that span to recognise the end of the row.
            if (cells > 0 && cells < columns) t->mergeCells(static_cast<int>(r), cells - 1, 1, columns - cells + 1);
        }
        // The last cursor position is still inside the last cell; the next block is the one the
        // toolkit keeps after the table.
        cursor_ = t->lastCursorPosition();
        cursor_.movePosition(QTextCursor::NextBlock);
        // A bullet paragraph after the table starts a new list instead of joining one from before
        // it.
        list_ = nullptr;
        return i;
    }

    const rtf_document& model_;
    show_scale scale_;
    QTextDocument& resources_;
    QTextCursor cursor_;
    QTextList* list_ = nullptr;
    // The serial of each of the model's fields, at the same index as in model_.fields.
    std::vector<int> serials_;
    // Runs of one formatting share one format: the model's runs repeat few formattings.
    std::map<std::tuple<bool, bool, bool, bool, rtf_script, int, int, int, int>, QTextCharFormat> formats_;
};

}  // namespace

QTextBlockFormat paragraph_format(int left, int right, int first, rtf_alignment a, bool bullet, show_scale scale) {
    QTextBlockFormat f;
    f.setAlignment(a == rtf_alignment::center ? Qt::AlignHCenter : a == rtf_alignment::right ? Qt::AlignRight : Qt::AlignLeft);
    // The exact twips are kept because the margins below may differ from them: a bullet with left
    // indent 0 is shown 24 pixels in at 96 dpi, yet reads back as 0.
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
    // The paragraph's left margin alone places the text; a list indent would be added to it.
    f.setIndent(0);
    return f;
}

// Expects doc to be empty: the builder starts at its beginning and gives the first paragraph's
// format to the block already there.
void build_document(QTextDocument& doc, const rtf_document& model, show_scale scale, QTextDocument& resources) {
    document_builder(doc, model, scale, resources).build();
}

// ---------------------------------------------------------------- [SECTION] Reading back

namespace {

// What a run's formatting reads as, with the tables it adds to.
class table_builder {
public:
    table_builder(const QTextDocument& doc, rtf_document& model, const rtf_document& seed) : model_(model) {
        default_family_ = doc.defaultFont().family();
        // In half points. A font sized in pixels answers no positive point size, and 24, which is
        // 12 points, stands in.
        default_size_ = doc.defaultFont().pointSizeF() > 0 ? static_cast<int>(std::lround(doc.defaultFont().pointSizeF() * 2)) : 24;
        // The seed's tables go in first and unchanged, so their indexes keep their meaning and new
        // fonts and colours are added after them. Fields are not seeded; they are collected as
        // they appear.
        model_.fonts = seed.fonts;
        model_.colours = seed.colours;
        model_.default_font = seed.default_font;
        for (std::size_t i = 0; i < seed.fonts.size(); ++i)
            fonts_.emplace(std::make_pair(seed.fonts[i].name, seed.fonts[i].charset), static_cast<int>(i));
        // Starts at 1 because index 0 means no colour in a run. Of equal seed colours the first
        // index is kept, since emplace does not replace.
        for (std::size_t i = 1; i < seed.colours.size(); ++i) {
            const rtf_colour& c = seed.colours[i];
            if (!c.automatic) colours_.emplace(c.red << 16 | c.green << 8 | c.blue, static_cast<int>(i));
        }
    }

    rtf_run run_of(const QTextCharFormat& f) {
        rtf_run r;
        // Weights above medium, semi-bold included, read as bold.
        r.bold = f.fontWeight() > QFont::Medium;
        r.italic = f.fontItalic();
        r.underline = f.fontUnderline();
        r.strike = f.fontStrikeOut();
        r.script = f.verticalAlignment() == QTextCharFormat::AlignSuperScript ? rtf_script::super
                   : f.verticalAlignment() == QTextCharFormat::AlignSubScript ? rtf_script::sub
                                                                              : rtf_script::normal;
        const QStringList families = f.fontFamilies().toStringList();
        const QString family = families.isEmpty() ? default_family_ : families.front();
        // A format without the charset property gives charset 0, which counts as a different font
        // from the same family with another charset.
        r.font = font_index(from_q(family), f.intProperty(property::charset));
        r.size = f.fontPointSize() > 0 ? static_cast<int>(std::lround(f.fontPointSize() * 2)) : default_size_;
        if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush) {
            QColor c = f.foreground().color();
            r.colour = colour_index(c.red(), c.green(), c.blue());
        }
        r.field = field_of(f);
        return r;
    }

    // The field a character's format puts it in, numbered in the order fields appear.
    int field_of(const QTextFormat& f) {
        // Outside any field the answer is -1. A serial seen for the first time gets the next index
        // and adds its head to the model, so a range that starts in a document's third field has
        // that field as index 0.
        if (!f.hasProperty(property::field_serial)) return -1;
        const int serial = f.intProperty(property::field_serial);
        auto it = fields_.find(serial);
        if (it != fields_.end()) return it->second;
        const QByteArray head = f.property(property::field_head).toByteArray();
        const int index = static_cast<int>(model_.fields.size());
        model_.fields.emplace_back(head.constData(), static_cast<std::size_t>(head.size()));
        fields_.emplace(serial, index);
        return index;
    }

private:
    int font_index(std::string name, int charset) {
        auto key = std::make_pair(std::move(name), charset);
        auto it = fonts_.find(key);
        if (it != fonts_.end()) return it->second;
        int index = static_cast<int>(model_.fonts.size());
        // Copies the name before the next line moves the key away.
        model_.fonts.push_back({key.first, charset});
        fonts_.emplace(std::move(key), index);
        return index;
    }
    int colour_index(int r, int g, int b) {
        const int key = r << 16 | g << 8 | b;
        auto it = colours_.find(key);
        if (it != colours_.end()) return it->second;
        // Entry 0 must be the automatic colour, so an empty table gets it first and the first real
        // colour becomes index 1.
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
    std::unordered_map<int, int> fields_;
};

int twips_property(const QTextBlockFormat& f, int id, double pixels, show_scale scale) {
    // The property is exact where building set it; a block formatted some other way has only its
    // pixels to go by.
    return f.hasProperty(id) ? f.intProperty(id) : pixels_to_twips(pixels, scale);
}

rtf_run picture_run(const QTextImageFormat& f, table_builder& tables) {
    rtf_run r;
    r.field = tables.field_of(f);
    // Only the raw group, its field and whether it shows come back; size and format are not
    // recovered, since the group's own bytes state them.
    if (f.hasProperty(property::carried)) {
        const QByteArray raw = f.property(property::carried).toByteArray();
        r.carried.assign(raw.constData(), static_cast<std::size_t>(raw.size()));
        r.is_picture = f.boolProperty(property::carried_shown);
        r.format = rtf_picture_format::other;
        return r;
    }
    r.is_picture = true;
    QByteArray bytes = f.property(property::picture_bytes).toByteArray();
    r.picture.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    r.format = f.boolProperty(property::picture_jpeg) ? rtf_picture_format::jpeg : rtf_picture_format::png;
    r.width = f.intProperty(property::picture_width);
    r.height = f.intProperty(property::picture_height);
    r.width_goal = f.intProperty(property::picture_width_goal);
    r.height_goal = f.intProperty(property::picture_height_goal);
    // A missing property would read as 0 per cent, so without it the run keeps its initial scale.
    if (f.hasProperty(property::picture_scale_x)) r.scale_x = f.intProperty(property::picture_scale_x);
    if (f.hasProperty(property::picture_scale_y)) r.scale_y = f.intProperty(property::picture_scale_y);
    return r;
}

bool same_formatting(const rtf_run& a, const rtf_run& b) {
    // Pictures and carried groups are never equal, even to themselves, because each must stay a
    // run of its own. The other members are those of the builder's format key.
    return !a.is_picture && !b.is_picture && a.carried.empty() && b.carried.empty() && a.bold == b.bold &&
           a.italic == b.italic && a.underline == b.underline && a.strike == b.strike && a.script == b.script &&
           a.font == b.font && a.size == b.size && a.colour == b.colour && a.field == b.field;
}

// A block's place in a table: in_table, cell_end and row_end with the row's definition.
void table_place(const QTextDocument& doc, const QTextBlock& b, rtf_paragraph& p) {
    // Outside a table the frame found here is not a table, and the paragraph is left as it was.
    auto* t = qobject_cast<QTextTable*>(doc.frameAt(b.position()));
    if (!t) return;
    const QTextTableCell cell = t->cellAt(b.position());
    if (!cell.isValid()) return;
    p.in_table = true;
    p.cell_end = cell.lastCursorPosition().block() == b;
    // The span matters for a short row, whose last cell was merged across the rest: column 1 plus
    // span 3 reaches the edge of a four-column table.
    p.row_end = p.cell_end && cell.column() + cell.columnSpan() >= t->columns();
    if (!p.row_end) return;
    const QStringList definitions = t->format().property(property::row_definitions).toStringList();
    // A table without the property, or a row beyond the stored definitions, keeps its end marks
    // but gets no definition.
    if (cell.row() < definitions.size()) {
        const QByteArray d = definitions[cell.row()].toLatin1();
        p.row_definition.assign(d.constData(), static_cast<std::size_t>(d.size()));
    }
}

}  // namespace

rtf_paragraph paragraph_properties(const QTextBlock& b, show_scale scale) {
    rtf_paragraph p;
    const QTextBlockFormat bf = b.blockFormat();
    const Qt::Alignment a = bf.alignment() & Qt::AlignHorizontal_Mask;
    // Justified text reads as left, since the model's cases here are only centre, right and left.
    p.alignment = a & Qt::AlignHCenter                        ? rtf_alignment::center
                  : a & (Qt::AlignRight | Qt::AlignTrailing) ? rtf_alignment::right
                                                             : rtf_alignment::left;
    p.left_indent = twips_property(bf, property::left_twips, bf.leftMargin(), scale);
    p.right_indent = twips_property(bf, property::right_twips, bf.rightMargin(), scale);
    p.first_indent = twips_property(bf, property::first_twips, bf.textIndent(), scale);
    // Membership in any list counts as a bullet, whatever the list's style.
    p.bullet = b.textList() != nullptr;
    return p;
}

rtf_document document_model(const QTextDocument& doc, int from, int to, show_scale scale, const rtf_document& tables_from) {
    rtf_document model;
    // The character count includes the final block's separator, so this is the last position a
    // cursor can take.
    const int end = doc.characterCount() - 1;
    from = std::clamp(from, 0, end);
    // A negative end means the end of the document.
    to = to < 0 ? end : std::clamp(to, 0, end);
    table_builder tables(doc, model, tables_from);
    model.preamble = tables_from.preamble;
    // An empty range gives no paragraphs but still carries the seed's fonts, colours and preamble.
    if (to <= from) return model;
    // Keyed by the document's format index, so fragments that share a format are converted once.
    std::unordered_map<int, rtf_run> runs_by_format;
    bool joins = false;  // the block goes on with the paragraph of the block before
    // A block starting exactly at the end of the range is included as an empty paragraph, which
    // keeps the break before it: positions 0 to 4 of "abc" and "def" give "abc" and an empty one.
    for (QTextBlock b = doc.findBlock(from); b.isValid() && b.position() <= to; b = b.next()) {
        const QTextBlockFormat bf = b.blockFormat();
        if (b.length() == 1 && bf.boolProperty(property::placeholder)) continue;
        rtf_paragraph p;
        if (joins && !model.paragraphs.empty()) {
            // Takes the paragraph out again to go on with its runs; it is put back at the end of
            // the loop.
            p = std::move(model.paragraphs.back());
            model.paragraphs.pop_back();
        } else {
            p = paragraph_properties(b, scale);
        }
        // Runs for continued blocks too, so the cell and row marks are those of the paragraph's
        // last block.
        table_place(doc, b, p);
        joins = gui::detail::goes_on(b, property::continues);
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            // Cuts the fragment to the requested range; one wholly outside it ends with s at or
            // past e.
            const int s = std::max(from, frag.position()), e = std::min(to, frag.position() + frag.length());
            if (s >= e) continue;
            const QTextCharFormat cf = frag.charFormat();
            if (cf.isImageFormat()) {
                // Neighbouring objects of equal format may share one fragment, so each character
                // of it becomes its own run.
                for (int k = s; k < e; ++k) p.runs.push_back(picture_run(cf.toImageFormat(), tables));
                continue;
            }
            auto found = runs_by_format.find(frag.charFormatIndex());
            if (found == runs_by_format.end()) found = runs_by_format.emplace(frag.charFormatIndex(), tables.run_of(cf)).first;
            QString text = frag.text().mid(s - frag.position(), e - s);
            text.replace(QChar(line_separator), QChar(u'\n'));
            text.remove(QChar(object_character));
            if (text.isEmpty()) continue;
            // Fragments that differ only in what the model does not hold become one run again.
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
