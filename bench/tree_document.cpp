// The tree in both formats: the same Objects, labels, places and Links.
#include "bench/tree_document.h"

#include <fstream>

#include "document/file_format.h"
#include "document/records.h"

namespace mdr::bench {

namespace {

// Refs start at 1 and are numbered breadth first, so the two formats agree on every parent and
// place by computing them from the ref alone.
constexpr std::uint32_t arity = 4;
constexpr std::uint32_t columns = 100;

// Refs 2 to 5 give parent 1, refs 6 to 9 give parent 2. Ref 1 has no parent: its unsigned
// subtraction would wrap, so both callers begin at 2.
std::uint32_t parent_of(std::uint32_t ref) { return (ref - 2) / arity + 1; }
std::int32_t column_of(std::uint32_t ref) { return static_cast<std::int32_t>((ref - 1) % columns); }
// With 100 columns, ref 100 is at column 99 of row 0 and ref 101 at column 0 of row 1.
std::int32_t row_of(std::uint32_t ref) { return static_cast<std::int32_t>((ref - 1) / columns); }

}  // namespace

void generate_tree(std::uint32_t n) {
    // Refs are stored in 16 bits; a larger count would wrap round to refs already given.
    if (n > 65535) n = 65535;
    clear_document_tables();
    j_.reserve(n);
    b_.reserve(n);
    for (std::uint32_t r = 1; r <= n; ++r) {
        object_row o{static_cast<std::uint16_t>(r), "Object " + std::to_string(r), 1, 0, 0, 0, 0, 161, 15, 0x2001u, 0, 0, ""};
        // Grid steps are 120 across and 80 down, y falling as the rows go on: ref 102 gets x = 1 *
        // 120 - 6000 = -5880 and y = 4000 - 80 = 3920.
        o.x = column_of(r) * 120 - 6000;
        o.y = 4000 - row_of(r) * 80;
        j_.push_back(std::move(o));
        if (r > 1) b_.push_back({static_cast<std::uint16_t>(parent_of(r)), static_cast<std::uint16_t>(r)});
    }
    p_.push_back({350, 20310});
    p_.push_back({380, 0});
    pack_points();
}

bool write_tree_diagram(std::uint32_t n, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<dia:diagram xmlns:dia=\"http://www.lysator.liu.se/~alla/dia/\">\n"
           "  <dia:layer name=\"Background\" visible=\"true\" active=\"true\">\n";
    // Boxes 3 x 1 units at the Objects' grid places; a line joins a parent's bottom middle
    // (connection point 6) to its child's top middle (connection point 1).
    const auto corner_x = [](std::uint32_t r) { return column_of(r) * 4; };
    // Steps of 4 and 3 units leave a gap of 1 between the boxes of a row and 2 between rows.
    const auto corner_y = [](std::uint32_t r) { return row_of(r) * 3; };
    for (std::uint32_t r = 1; r <= n; ++r) {
        const int x = corner_x(r), y = corner_y(r);
        out << "    <dia:object type=\"Flowchart - Box\" version=\"0\" id=\"O" << r << "\">\n"
            << "      <dia:attribute name=\"elem_corner\"><dia:point val=\"" << x << "," << y << "\"/></dia:attribute>\n"
            << "      <dia:attribute name=\"elem_width\"><dia:real val=\"3\"/></dia:attribute>\n"
            << "      <dia:attribute name=\"elem_height\"><dia:real val=\"1\"/></dia:attribute>\n"
            << "      <dia:attribute name=\"text\"><dia:composite type=\"text\">"
            << "<dia:attribute name=\"string\"><dia:string>#Object " << r << "#</dia:string></dia:attribute>"
            << "<dia:attribute name=\"font\"><dia:font family=\"sans\" style=\"0\" name=\"Helvetica\"/></dia:attribute>"
            << "<dia:attribute name=\"height\"><dia:real val=\"0.8\"/></dia:attribute>"
            << "<dia:attribute name=\"pos\"><dia:point val=\"" << x + 1.5 << "," << y + 0.7 << "\"/></dia:attribute>"
            << "<dia:attribute name=\"color\"><dia:color val=\"#000000\"/></dia:attribute>"
            << "<dia:attribute name=\"alignment\"><dia:enum val=\"1\"/></dia:attribute>"
            << "</dia:composite></dia:attribute>\n"
            << "    </dia:object>\n";
    }
    // Each Object but the first has one parent, so the child's ref makes a unique line id. For r =
    // 6 the parent is 2: the line runs from (5.5, 1) to (21.5, 0).
    for (std::uint32_t r = 2; r <= n; ++r) {
        const std::uint32_t p = parent_of(r);
        out << "    <dia:object type=\"Standard - Line\" version=\"0\" id=\"L" << r << "\">\n"
            << "      <dia:attribute name=\"conn_endpoints\"><dia:point val=\"" << corner_x(p) + 1.5 << ","
            << corner_y(p) + 1 << "\"/><dia:point val=\"" << corner_x(r) + 1.5 << "," << corner_y(r) << "\"/></dia:attribute>\n"
            << "      <dia:connections><dia:connection handle=\"0\" to=\"O" << p << "\" connection=\"6\"/>"
            << "<dia:connection handle=\"1\" to=\"O" << r << "\" connection=\"1\"/></dia:connections>\n"
            << "    </dia:object>\n";
    }
    out << "  </dia:layer>\n</dia:diagram>\n";
    // Closing flushes what is still buffered, so a write that fails only then also shows in the
    // result. A failed open leaves the stream false as well.
    out.close();
    return static_cast<bool>(out);
}

}  // namespace mdr::bench
