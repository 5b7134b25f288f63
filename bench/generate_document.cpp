// Synthetic documents: deterministic, so that two runs measure the same bytes.
#include "bench/generate_document.h"

#include <random>
#include <string>

#include "document/entities.h"
#include "document/file_format.h"
#include "document/object_shapes.h"
#include "document/records.h"
#include "editing/create/create_object.h"

namespace mdr::bench {

namespace {

const char* const words[] = {"idea",  "plan",  "task",   "note",   "goal", "risk", "step",
                             "topic", "point", "branch", "detail", "why",  "how",  "when"};

// A text of up to max_words words, now and then with a quote, a backslash, a line break
// or a tab, which the writer must escape or keep.
std::string text(std::mt19937& rng, int max_words) {
    std::uniform_int_distribution<int> count(0, max_words);
    std::uniform_int_distribution<int> pick(0, 13);
    std::uniform_int_distribution<int> odd(0, 19);
    std::string s;
    for (int i = count(rng); i > 0; --i) {
        if (!s.empty()) s += ' ';
        s += words[pick(rng)];
        switch (odd(rng)) {
            case 0: s += " \"quoted\""; break;
            case 1: s += "\r\n"; break;
            case 2: s += "C:\\path"; break;
            case 3: s += '\t'; break;
            default: break;
        }
    }
    return s;
}

}  // namespace

void generate_document(std::uint32_t n) {
    if (n > 65535) n = 65535;
    clear_document_tables();
    std::mt19937 rng(20310);
    std::uniform_int_distribution<int> coord(-coordinate_limit, coordinate_limit);
    std::uniform_int_distribution<int> level(-3, 5);
    std::uniform_int_distribution<int> colour(0, 31);
    j_.reserve(n);
    b_.reserve(n);

    for (std::uint32_t i = 1; i <= n; ++i) {
        object_row o;
        o.ref = static_cast<std::uint16_t>(i);
        o.id = "Object " + std::to_string(i);
        if (i % 3 == 0) o.id.append(" ").append(text(rng, 3));
        o.level = level(rng);
        o.x = coord(rng);
        o.y = coord(rng);
        o.color = colour(rng);
        o.action = i % 7 == 0 ? 42 : 0;
        o.shape = 160 + static_cast<std::int32_t>(i % 16);
        o.size = 15;
        o.style = i % 11 == 0 ? 0x80002001u : 0x2001u;
        o.contents = text(rng, static_cast<int>(i % 40));
        // A Picture(file*) Object names its file as the Picture tool does when no picture
        // was chosen: one the program folder holds. Its text is no file name: looked up as
        // one, it would be reported missing.
        if (o.shape == object_shape::picture_file)
            bin_.push_back({i, attach::picture_file, fallback_picture, 0, 0, {0}});
        j_.push_back(std::move(o));
    }

    // Each Object starts one Link, to an Object 1 to 5 places on, so every pair is new.
    for (std::uint32_t i = 0; n >= 7 && i < n; ++i) {
        link_row l;
        l.ref1 = static_cast<std::uint16_t>(i + 1);
        l.ref2 = static_cast<std::uint16_t>((i + 1 + i % 5) % n + 1);
        l.bits = i % 4;
        l.shape_style = (i % 16) * 256;
        l.label_pos_color = (12u << 16) | (i % 32);
        l.end_pos = 0;
        l.label = i % 4 ? "" : text(rng, 2);
        b_.push_back(std::move(l));
    }

    for (std::uint32_t i = 0; i < n / 10; ++i) {
        shape_row s;
        s.ref = static_cast<std::uint16_t>(i + 2);
        s.kind = i % 9 == 0 ? 26 : 1 + static_cast<std::int32_t>(i % 20);
        s.level = level(rng);
        s.curve_fill = static_cast<std::uint16_t>(colour(rng));
        s.left = coord(rng);
        s.top = coord(rng);
        s.right = s.left + 300;
        s.bottom = s.top - 200;
        if (s.kind == 26) {
            attachment_row corners{s.ref, attach::polygon, "", 3, 0, {}};
            for (int k = 0; k < 6; ++k) {
                std::int32_t v = coord(rng);
                for (int b = 0; b < 4; ++b) corners.data.push_back(static_cast<std::uint8_t>(v >> (8 * b)));
            }
            bin_.push_back(std::move(corners));
        }
        s_.push_back(s);
    }

    for (std::uint32_t i = 0; i < n; ++i)
        xy_.push_back({static_cast<std::int32_t>(i % 3), static_cast<std::int32_t>(i % 2), coord(rng), coord(rng),
                       static_cast<std::int32_t>((i % 4) * 0x3F3F3F)});

    // A few pictures and cluster codes.
    std::uniform_int_distribution<int> byte(0, 255);
    for (std::uint32_t i = 1; i <= n && i <= 8; ++i) {
        attachment_row pic{i, attach::picture, ".bmp", 0, 0, {}};
        pic.data.resize(2000 * i);
        for (auto& b : pic.data) b = static_cast<std::uint8_t>(byte(rng));
        bin_.push_back(std::move(pic));
        bin_.push_back({i, attach::cluster, "", 300, 100, {static_cast<std::uint8_t>(i), 0}});
    }

    p_.push_back({350, 20310});
    p_.push_back({380, 0});
    q_.push_back({1, "Generated \"document\"\nwith " + std::to_string(n) + " Objects"});
    pack_points();
}

}  // namespace mdr::bench
