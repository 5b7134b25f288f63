// What the cluster layout tests share: a document with a view whose drawn-rectangle cache
// answers for a window that never paints, Objects drawn at a chosen width, Links, and the
// positions and ring points the layouts are checked against.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <ostream>
#include <utility>

#include "shell/state/state_tables.h"
#include "support/change_probe.h"
#include "support/document_fixture.h"
#include "viewport/drawn_rects.h"
#include "viewport/view_state.h"

namespace mdr::testing_support {

struct xy {
    std::int32_t x;
    std::int32_t y;
    friend bool operator==(const xy&, const xy&) = default;
    friend std::ostream& operator<<(std::ostream& os, const xy& p) { return os << "(" << p.x << ", " << p.y << ")"; }
};

// Where a ring of radius r about (cx, cy) puts a child at angle degrees, by the layouts' own
// degree constant and rounding; shape 2 halves the height.
inline xy on_ring(double cx, double cy, double r, double angle, int shape = 1) {
    const double rad = angle * 0.0174532;
    return {static_cast<std::int32_t>(std::round(cx + r * std::cos(rad))),
            static_cast<std::int32_t>(std::round(cy + r * std::sin(rad) / shape))};
}

class cluster_fixture : public document_fixture {
protected:
    static constexpr window_id fake_view = 7;
    testing_support::view_redraw_probe redraws;

    void SetUp() override {
        document_fixture::SetUp();
        reset_view_state();
        objrect_.clear();
        view_inst_.push_back({fake_view});
    }
    void TearDown() override {
        objrect_.clear();
        reset_view_state();
        document_fixture::TearDown();
    }
    // An Object drawn width wide; a negative width: never drawn.
    void add(std::uint16_t ref, std::int32_t x, std::int32_t y, std::int32_t width = 100, std::int32_t level = 1) {
        j_.push_back(object_at(ref, level, x, y));
        if (width >= 0)
            add_object_rect({fake_view, ref, level, rect{x - width / 2, y + 20, x - width / 2 + width, y - 20}, 0, 0, {}, 1});
    }
    void link(std::uint16_t from, std::uint16_t to, std::uint32_t bits = 0) {
        link_row l = link_between(from, to);
        l.bits = bits;
        b_.push_back(l);
    }
    void links(std::initializer_list<std::pair<int, int>> pairs) {
        for (auto [p, c] : pairs) link(static_cast<std::uint16_t>(p), static_cast<std::uint16_t>(c));
    }
    static xy at(std::uint16_t ref) {
        const object_row* o = j_.find(by_key, ref);
        return {o->x, o->y};
    }
};

}  // namespace mdr::testing_support
