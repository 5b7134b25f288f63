// Small geometry lookups of the view.
#include "view/view_geometry.h"

#include "document/records.h"

namespace mdr {

// Looks up the attached picture_file name for shapes 169 and 170; without a row, 170 gives "0" and
// 169 the fallback.
std::string get_shape_extension(int shape, std::uint16_t ref, const std::string& fallback) {
    if (shape != 169 && shape != 170) return fallback;
    const attachment_row* row = bin_.find(by_key, attachment_key(ref, attach::picture_file));
    if (row) return row->name;
    return shape == 170 ? "0" : fallback;
}

}  // namespace mdr
