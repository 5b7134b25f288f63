// Small geometry lookups of the view shared by the painter and the editing code.
#pragma once

#include <cstdint>
#include <string>

namespace mdr {

// What an Object's body draws beside its shape: the picture file of a Picture(file*)
// Object (else fallback), the angle of a Symbol ("0" when it has none), else fallback.
std::string get_shape_extension(int shape, std::uint16_t ref, const std::string& fallback);

}  // namespace mdr
