// Loading the program's modules from the folder the build writes them to.
#include "platform/files/program_modules.h"

#include <dlfcn.h>

#include <cstdio>
#include <string>

#include "platform/application_name.h"

#ifndef MDR_MODULE_DIR
// Used only when the build gives no folder of its own; being relative, it is looked up from the
// current folder.
#define MDR_MODULE_DIR "modules"
#endif

namespace mdr {

void* module_entry(const char* file, const char* entry) {
    const std::string path = std::string(MDR_MODULE_DIR) + "/" + file;
    // RTLD_NOW binds the module's functions here, so a missing one fails the load with a reason
    // instead of failing at a later call. RTLD_LOCAL keeps its symbols from serving modules loaded
    // afterwards.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        std::fprintf(stderr, "%s: %s\n", application_name.data(), dlerror());
        return nullptr;
    }
    // The module is never closed, so the address stays good until the program ends.
    void* address = dlsym(module, entry);
    if (!address) std::fprintf(stderr, "%s: %s has no %s\n", application_name.data(), path.c_str(), entry);
    return address;
}

}  // namespace mdr
