// The icon store (being built): the standard icons from data/icons.
#include "render/icon_store.h"

#include <string>

#include "files/paths.h"
#include "platform/pictkit/pictkit.h"

namespace mdr {

shared_picture load_icon_picture(std::int32_t n) {
    for (std::int32_t number : {n, std::int32_t{201}}) {
        try {
            return std::make_shared<const pictkit::picture>(
                pictkit::load_picture(program_folder_file("icons/" + std::to_string(number) + ".bmp", "")));
        } catch (...) {
        }
    }
    return std::make_shared<const pictkit::picture>();
}

}  // namespace mdr
