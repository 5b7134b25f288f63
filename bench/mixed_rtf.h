// The RTF the rich-text benchmarks read and write: about 100 bytes a paragraph of mixed
// styles, colours, fonts, sizes, alignments, indents and bullets, with one "needle" each.
#pragma once

#include <string>

#include "platform/richedit/rtf.h"

namespace mdr::bench {

inline richedit::rtf_document mixed_rtf_document(int paragraphs) {
    using namespace richedit;
    rtf_document d;
    d.fonts = {{"Arial", 0}, {"Times New Roman", 0}, {"Courier New", 0}};
    d.colours = {{true}, {false, 200, 0, 0}, {false, 0, 120, 0}, {false, 0, 0, 200}};
    for (int i = 0; i < paragraphs; ++i) {
        rtf_paragraph p;
        p.alignment = static_cast<rtf_alignment>(i % 3);
        p.left_indent = (i % 4) * 360;
        p.bullet = i % 5 == 0;
        rtf_run a;
        a.text = "Paragraph " + std::to_string(i) + " with caf\xC3\xA9 needle ";
        rtf_run b;
        b.text = "bold words";
        b.bold = true;
        b.colour = 1 + i % 3;
        rtf_run c;
        c.text = " and italic {braced} text";
        c.italic = true;
        c.font = i % 3;
        c.size = 20 + 2 * (i % 4);
        p.runs = {a, b, c};
        d.paragraphs.push_back(std::move(p));
    }
    return d;
}

}  // namespace mdr::bench
