// Loading a shared library at run time by its file path and looking up its C functions by name (the
// platform's dynamic loader, dlopen/dlsym). Used for outside libraries that the program binds only
// when they are present; the program links none of them.
//
// A library is loaded by path only: a name without a folder is taken from the current directory,
// never searched for on the system's library path.
#pragma once

#include <string>

namespace platform {

using SharedLibraryHandle = void*;

// The loaded library, or nullptr when the file is missing or cannot be loaded. Every successful
// load counts once; the library stays in memory until each load is released.
SharedLibraryHandle LoadSharedLibrary(const std::string& path);

// The address of the C symbol name in the library; nullptr when it has none.
void* SharedLibrarySymbol(SharedLibraryHandle library, const char* name);

// Releases one load of the library (nothing for nullptr).
void ReleaseSharedLibrary(SharedLibraryHandle library);

}  // namespace platform
