// Included by exactly one file of each fuzz target that loads fonts.
#pragma once

// fontconfig keeps its configuration until the process ends once a font has been loaded.
extern "C" __attribute__((used, visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
