// A rectangle of document units or pixels (Left, Top, Right, Bottom), as the tables store it.
#pragma once

#include <cstdint>

namespace mdr {

struct rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    friend bool operator==(const rect&, const rect&) = default;
};

}  // namespace mdr
