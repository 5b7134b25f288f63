// Causes and Effects, Links, Colors and Levels. The Links are bucketed by Object once, so
// that listing an Object's Links costs its own Links and not a walk over all of them.
#include "tools/structure_analyses.h"

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "document/entities.h"
#include "document/level_masks.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "levels/level_services.h"
#include "shell/util/strings.h"
#include "tools/analysis_dispatch.h"
#include "viewport/palette.h"

namespace mdr {

namespace {

// "%4.0": an integer right-aligned in four columns, a wider one whole.
std::string in4(std::int64_t n) {
    std::string s = std::to_string(n);
    // The test also guards the subtraction: it is unsigned, so a fifth digit would wrap 4 - size
    // to a huge count. 7 becomes three blanks and "7".
    if (s.size() < 4) s.insert(0, 4 - s.size(), ' ');
    return s;
}

// The ID of an Object of a Link; none for a Link whose Object is gone, which is left out.
const compact_text* id_of(std::uint16_t ref) {
    const object_row* o = find_object(ref);
    // The pointer leads into the Object's own row, so use it before anything changes the Object
    // table.
    return o ? &o->id : nullptr;
}

}  // namespace

// Counts the Links first and then walks the Objects, so the lines come out in table order whatever
// order the map keeps. A Link end with no row in the Object table is counted but never printed.
void causes_and_effects(link_direction direction, std::uint16_t ref, analysis_pane& pane) {
    const bool outward = direction == link_direction::outward;
    std::unordered_map<std::uint16_t, int> lines;  // Links per Object at the chosen end
    for (const document_link& l : get_document_link()) {
        const std::uint16_t end = outward ? l.ref1 : l.ref2;
        if (ref == 0 || end == ref) ++lines[end];
    }
    pane_writer out(pane);
    for (const object_row& o : j_) {
        const auto found = lines.find(o.ref);
        if (found == lines.end()) continue;
        const std::string line = outward ? o.id + " ---> \n" : " ---> " + o.id + "\n";
        // The Object's lines are all alike, so a count is enough: three Links leaving A print "A
        // ---> " three times.
        for (int k = 0; k < found->second; ++k) out.append(line);
    }
}

void list_links(int code, std::uint16_t ref, analysis_pane& pane) {
    pane_writer out(pane);
    std::string line;
    for (const document_link& l : get_document_link()) {
        // One test covers both ends, so a Link from ref to itself is listed once.
        if (ref != 0 && l.ref1 != ref && l.ref2 != ref) continue;
        const compact_text* id1 = id_of(l.ref1);
        const compact_text* id2 = id_of(l.ref2);
        if (!id1 || !id2) continue;
        line = *id1;
        line += ' ';
        // With the label x the pieces join to "A ---(x)---> B"; an empty label still leaves its
        // brackets, "A ---()---> B".
        if (code == analysis_code::links_with_labels) {
            line += "---(";
            line += l.label;
            line += ')';
        }
        line += "---> ";
        line += *id2;
        line += '\n';
        out.append(line);
    }
}

void color_table(analysis_pane& pane) {
    constexpr int colours = 32;
    struct counts {
        std::int64_t objects = 0, links = 0, shapes = 0;
    };
    std::array<counts, colours> color_{};
    // Guards every index into color_; a negative colour cast to size_t would land far outside the
    // array.
    const auto in_palette = [](std::int64_t c) { return c >= 0 && c < colours; };
    for (const object_row& o : j_)
        if (in_palette(o.color)) ++color_[static_cast<std::size_t>(o.color)].objects;
    for (const link_row& l : b_) {
        if (is_temporary_link(l)) continue;
        // Only the low 16 bits hold the colour, so 0x20005 counts under colour 5.
        const std::int64_t c = l.label_pos_color & 0xFFFF;
        if (in_palette(c)) ++color_[static_cast<std::size_t>(c)].links;
    }
    for (const shape_row& s : s_) {
        // The remainder drops the multiples of 256: 261 counts under colour 5, while 40 is outside
        // the palette and is not counted.
        const std::int64_t fill = s.curve_fill % 256;
        if (in_palette(fill)) ++color_[static_cast<std::size_t>(fill)].shapes;
    }
    // The rule's 38 signs match the width of a row: 2 + 1 + 7 for number and name, 16 for the four
    // counts and 12 for the gaps.
    std::string text = "#  Color   Objects Links Shapes  Total\n" + std::string(38, '=') + "\n";
    for (int i = 0; i < colours; ++i) {
        const counts& c = color_[static_cast<std::size_t>(i)];
        const std::int64_t total = c.objects + c.links + c.shapes;
        if (total == 0) continue;
        // Four blanks bring a name of three or more characters to at least seven, and the cut then
        // keeps the columns aligned.
        const std::string name = (describe_palette_color(i, get_palette_color(i)).name + "    ").substr(0, 7);
        text += int_to_zero_padded(2, i) + " " + name + "    " + in4(c.objects) + "  " + in4(c.links) + "  " +
                in4(c.shapes) + "    " + in4(total) + "\n";
    }
    pane.append(text);
}

// A Link within one level counts once, under links; one between levels counts as from on its first
// Object's level and as to on its second's. Such a Link is therefore in two rows' totals, and
// adding up the Total column gives more than the number of Links.
void level_table(analysis_pane& pane) {
    struct counts {
        std::int64_t objects = 0, links = 0, from = 0, to = 0, shapes = 0;
    };
    constexpr int levels = highest_level - lowest_level + 1;
    std::vector<counts> level_(levels);
    // Gives null for a level outside the range, which the counting loops use to pass it over. The
    // pointers stay valid because level_ is never resized.
    const auto row = [&](std::int64_t level) -> counts* {
        if (level < lowest_level || level > highest_level) return nullptr;
        return &level_[static_cast<std::size_t>(level - lowest_level)];
    };
    for (const object_row& o : j_)
        if (counts* r = row(o.level)) ++r->objects;
    for (const document_link& l : get_document_link()) {
        const object_row* a = find_object(l.ref1);
        const object_row* b = find_object(l.ref2);
        if (!a || !b) continue;
        if (a->level == b->level) {
            if (counts* r = row(a->level)) ++r->links;
            continue;
        }
        if (counts* r = row(a->level)) ++r->from;
        if (counts* r = row(b->level)) ++r->to;
    }
    for (const shape_row& s : s_)
        if (counts* r = row(s.level)) ++r->shapes;
    std::string text = "Lev#   Objects Links XLnkFr XLnkTo Shapes  Total  H/L  Level Name\n" + std::string(66, '=') + "\n";
    for (int level = lowest_level; level <= highest_level; ++level) {
        // The loop keeps within the bounds that row tests, so the result is never null here.
        const counts& c = *row(level);
        const std::int64_t total = c.objects + c.links + c.from + c.to + c.shapes;
        const int hidden = level_is_hidden(level) ? 1 : 0;
        const int locked = level_is_locked(level) ? 1 : 0;
        const std::string name = get_string_para(para::level_name(level));
        // No term is negative, so the sum is 0 only when all are: an empty level still gets its
        // row if it is hidden, locked or named.
        if (total + hidden + locked + static_cast<std::int64_t>(name.size()) == 0) continue;
        text += in4(level) + "    " + in4(c.objects) + "   " + in4(c.links) + "   " + in4(c.from) + "   " + in4(c.to) +
                "   " + in4(c.shapes) + "   " + in4(total) + "   " + std::to_string(hidden) + "/" +
                std::to_string(locked) + "  " + name + "\n";
    }
    pane.append(text);
}

}  // namespace mdr
