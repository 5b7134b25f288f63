// The form dragged text takes between running instances: one record
//   dd_payload(Instance,Source,Int,"Text")
// naming the instance that started the drag (16 hex digits), its source window, the
// sender's number and the text. It comes from outside the program, so it is read strictly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gui/window_id.h"

namespace mdr {

struct dd_payload {
    std::string instance;  // exactly 16 lowercase hex digits
    window_id source = no_window;
    std::int32_t number = 0;
    std::string text;  // any bytes
};

// The record, with \n \r \" \\ escaped in the text and every other byte as it is.
std::string write_dd_payload(const dd_payload& p);

// The size of that record, without writing it.
std::size_t dd_payload_size(const dd_payload& p);

// None for anything but exactly one well-formed record (no blanks, nothing after it, no
// other escapes, numbers in range) of at most max_drag_payload bytes.
std::optional<dd_payload> read_dd_payload(std::string_view bytes);

}  // namespace mdr
