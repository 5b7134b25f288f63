// The parts of the program that need large libraries (sound, the image library) are modules
// loaded on first use, so that a start loads neither them nor the many libraries they need.
#pragma once

namespace mdr {

// The address of the function entry in the program's module file (for example
// "mdr_sound_output.so"), loading the module if it is not loaded yet. nullptr when the module
// or a library it needs cannot be loaded; the loader's reason then goes to stderr. Callers
// keep the answer, so each module is looked for once.
void* module_entry(const char* file, const char* entry);

}  // namespace mdr
