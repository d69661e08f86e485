#include "platform/shared_library.h"

#include <dlfcn.h>

namespace platform {

SharedLibraryHandle LoadSharedLibrary(const std::string& path) {
    if (path.empty()) return nullptr;
    // dlopen searches the library path for a name without "/": keep such a name in the current folder.
    const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
    // Every symbol resolved now, so a library with a missing dependency fails here and not at a call;
    // local, so its names do not serve other libraries.
    return ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* SharedLibrarySymbol(SharedLibraryHandle library, const char* name) {
    if (!library || !name) return nullptr;
    return ::dlsym(library, name);
}

void ReleaseSharedLibrary(SharedLibraryHandle library) {
    if (library) ::dlclose(library);
}

}  // namespace platform
