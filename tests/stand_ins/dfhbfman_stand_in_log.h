// What the height reference surface stand-in received, read from the copy of it in a test's program
// directory (loading that copy once more keeps it in memory, so the log stays readable).
#pragma once

#include <string>

#include "platform/shared_library.h"
#include "stand_ins/dfhbfman_stand_in.h"

// Null when the library cannot be loaded or has no log.
inline const DfhbfStandInLog* StandInLog(const std::string& libraryPath) {
    platform::SharedLibraryHandle h = platform::LoadSharedLibrary(libraryPath);
    if (!h) return nullptr;
    using Fn = const DfhbfStandInLog* (*)();
    auto fn = reinterpret_cast<Fn>(platform::SharedLibrarySymbol(h, "DfhbfStandInRecorded"));
    return fn ? fn() : nullptr;
}
