// Fuzz target: any bytes as a WMF file or embedded picture, read for its frame and played
// into a small image, once as it stands and once into a turned-round rectangle. Playing ends
// without fault whatever the records say.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/gui/draw.h"
#include "platform/gui/windows.h"
#include "platform/metafile/metafile_player.h"

// fontconfig keeps its configuration until the process ends once a font has been loaded.
extern "C" __attribute__((used, visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Text needs the toolkit's fonts; the offscreen platform gives them without a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    mdr::gui::start_application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace mdr;
    const std::span<const std::uint8_t> bytes(data, size);
    (void)metafile::wmf_info(bytes);
    auto dc = gui::draw_context::for_image(64, 48);
    metafile::play_wmf(bytes, dc, {0, 0, 64, 48});
    metafile::play_wmf(bytes, dc, {60, 40, -300, -200});
    return 0;
}
