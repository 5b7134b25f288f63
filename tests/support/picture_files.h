// Small picture files built byte by byte for the tests and benchmarks of the picture rules:
// a metafile, an enhanced metafile and an icon file, each filled red.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace mdr::testing_support {

using bytes = std::vector<std::uint8_t>;
inline void put16(bytes& b, int v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void put32(bytes& b, std::int64_t v) {
    put16(b, static_cast<int>(v & 0xFFFF));
    put16(b, static_cast<int>((v >> 16) & 0xFFFF));
}

// A placeable metafile of 200 x 100 units filled red.
inline bytes red_wmf() {
    bytes body;
    auto record = [&body](int function, std::initializer_list<int> words) {
        put32(body, static_cast<std::int64_t>(3 + words.size()));
        put16(body, function);
        for (int w : words) put16(body, w);
    };
    record(0x020B, {0, 0});                 // window origin
    record(0x020C, {100, 200});             // window extent
    record(0x02FC, {0, 0x00FF, 0x0000, 0});  // red solid brush
    record(0x012D, {0});
    record(0x041B, {100, 200, 0, 0});  // rectangle
    bytes out;
    put32(out, 0x9AC6CDD7);
    put16(out, 0);
    for (int v : {0, 0, 200, 100, 1440}) put16(out, v);
    put32(out, 0);
    put16(out, 0);
    put16(out, 1);
    put16(out, 9);
    put16(out, 0x300);
    put32(out, static_cast<std::int64_t>((18 + body.size() + 6) / 2));
    put16(out, 4);
    put32(out, 0);
    put16(out, 0);
    out.insert(out.end(), body.begin(), body.end());
    put32(out, 3);
    put16(out, 0);
    return out;
}

// An enhanced metafile with bounds (0, 0, 50, 25) filled red.
inline bytes red_emf() {
    bytes body;
    auto record = [&body](std::uint32_t type, std::initializer_list<std::int64_t> fields) {
        put32(body, type);
        put32(body, static_cast<std::int64_t>(8 + fields.size() * 4));
        for (auto f : fields) put32(body, f);
    };
    record(39, {1, 0, 0x0000FF, 0});  // brush 1: solid red
    record(37, {1});
    record(43, {0, 0, 50, 25});
    bytes out;
    put32(out, 1);
    put32(out, 88);
    for (int v : {0, 0, 50, 25, 0, 0, 5000, 2500}) put32(out, v);
    put32(out, 0x464D4520);
    put32(out, 0x10000);
    put32(out, static_cast<std::int64_t>(88 + body.size() + 20));
    put32(out, 0);
    put16(out, 4);
    put16(out, 0);
    for (int v : {0, 0, 0, 1000, 1000, 1000, 1000}) put32(out, v);
    out.insert(out.end(), body.begin(), body.end());
    for (int v : {14, 20, 0, 16, 20}) put32(out, v);
    return out;
}

// An icon file of one 2 x 2 red entry: a 32-bit DIB of twice the height and its mask.
inline bytes red_ico() {
    bytes out = {0, 0, 1, 0, 1, 0, 2, 2, 0, 0, 1, 0, 32, 0};
    bytes dib;
    for (int v : {40, 2, 4}) put32(dib, v);
    put16(dib, 1);
    put16(dib, 32);
    for (int i = 0; i < 6; ++i) put32(dib, 0);
    for (int i = 0; i < 4; ++i) put32(dib, 0xFFFF0000);  // the colour rows
    for (int i = 0; i < 2; ++i) put32(dib, 0);           // the mask rows: all shown
    put32(out, static_cast<std::int64_t>(dib.size()));
    put32(out, 22);
    out.insert(out.end(), dib.begin(), dib.end());
    return out;
}

}  // namespace mdr::testing_support
