// Start-up of a fuzz target that draws: the toolkit runs offscreen, since text needs its fonts
// and no display is there, and pictures keep within the fuzz budget. Included by exactly one
// file of each such target.
#pragma once

#include <cstdlib>

#include "platform/gui/windows.h"
#include "tests/fuzz/lsan_fontconfig.h"
#include "tests/fuzz/picture_budget.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    mdr::gui::start_application(*argc, *argv);
    mdr::fuzz::set_picture_budget();
    return 0;
}
