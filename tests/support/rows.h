// Object, Link and Shape rows as the tests write them: each builder starts from what a new
// one holds, and every with_ call gives a copy with one field changed, so rows read by name.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "document/object_shapes.h"
#include "document/record_bits.h"
#include "document/records.h"
#include "shell/util/rect.h"

namespace mdr::testing_support {

struct object_builder : object_row {
    object_builder with_id(std::string v) const { return with(&object_row::id, std::move(v)); }
    object_builder with_colour(std::int32_t v) const { return with(&object_row::color, v); }
    object_builder with_action(std::int32_t v) const { return with(&object_row::action, v); }
    object_builder with_shape(std::int32_t v) const { return with(&object_row::shape, v); }
    object_builder with_style(std::uint32_t v) const { return with(&object_row::style, v); }
    object_builder with_contents(std::string v) const { return with(&object_row::contents, std::move(v)); }

private:
    template <class Field, class Value>
    object_builder with(Field object_row::*field, Value&& v) const {
        object_builder o = *this;
        o.*field = std::forward<Value>(v);
        return o;
    }
};

// An Object with the shape, size and style the program gives a new one (a Box of size 15
// that wraps its words); colour 0, no ID, no action, no contents.
inline object_builder object_at(std::uint16_t ref, std::int32_t level, std::int32_t x, std::int32_t y) {
    object_builder o;
    o.ref = ref;
    o.level = level;
    o.x = x;
    o.y = y;
    o.shape = object_shape::box;
    o.size = 15;
    o.style = object_style::new_object;
    return o;
}

struct link_builder : link_row {
    link_builder with_label(std::string v) const { return with(&link_row::label, std::move(v)); }
    // Link form * 256 + variant.
    link_builder with_style(std::uint32_t v) const { return with(&link_row::shape_style, v); }

private:
    template <class Field, class Value>
    link_builder with(Field link_row::*field, Value&& v) const {
        link_builder l = *this;
        l.*field = std::forward<Value>(v);
        return l;
    }
};

// A straight Link from one Object to another: no arrowheads, palette colour 0, no label.
inline link_builder link_between(std::uint16_t from, std::uint16_t to) {
    link_builder l;
    l.ref1 = from;
    l.ref2 = to;
    return l;
}

struct shape_builder : shape_row {
    // Curvature * 256 + fill palette colour.
    shape_builder with_curve_fill(std::uint16_t v) const { return with(&shape_row::curve_fill, v); }
    shape_builder with_style(std::int32_t v) const { return with(&shape_row::style, v); }

private:
    template <class Field, class Value>
    shape_builder with(Field shape_row::*field, Value&& v) const {
        shape_builder s = *this;
        s.*field = std::forward<Value>(v);
        return s;
    }
};

// A Shape of the given kind spanning r on level, unfilled, straight, style 0.
inline shape_builder shape_on(std::uint16_t ref, std::int32_t kind, std::int32_t level, const rect& r = {}) {
    shape_builder s;
    s.ref = ref;
    s.kind = kind;
    s.level = level;
    s.left = r.left;
    s.top = r.top;
    s.right = r.right;
    s.bottom = r.bottom;
    return s;
}

}  // namespace mdr::testing_support
