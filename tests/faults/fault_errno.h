// The error an injected fault fails with, as both fault libraries take it from VORNEX_FAULT_ERRNO:
// ENOSPC, EIO, EFBIG, EDQUOT or a number; `fallback` when the variable is not set or empty.
#pragma once

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace faultlib {

inline int ErrnoByName(const char* s, int fallback) {
    if (!s || !*s) return fallback;
    if (std::strcmp(s, "ENOSPC") == 0) return ENOSPC;
    if (std::strcmp(s, "EIO") == 0) return EIO;
    if (std::strcmp(s, "EFBIG") == 0) return EFBIG;
    if (std::strcmp(s, "EDQUOT") == 0) return EDQUOT;
    return std::atoi(s);
}

}  // namespace faultlib
