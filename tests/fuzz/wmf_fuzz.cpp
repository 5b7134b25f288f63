// Fuzz target: any bytes as a WMF file or embedded picture, read for its frame and played
// into a small image, once as it stands and once into a turned-round rectangle. Playing ends
// without fault whatever the records say.
#include <cstdint>
#include <span>

#include "platform/gui/draw.h"
#include "platform/metafile/metafile_player.h"
#include "tests/fuzz/offscreen_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace mdr;
    const std::span<const std::uint8_t> bytes(data, size);
    (void)metafile::wmf_info(bytes);
    auto dc = gui::draw_context::for_image(64, 48);
    metafile::play_wmf(bytes, dc, {0, 0, 64, 48});
    metafile::play_wmf(bytes, dc, {60, 40, -300, -200});
    return 0;
}
