// A fault on one file for as long as the object lives, in a test linked with the fault library
// (tests/faults/fault_shim.cpp): calls of the kind named on a path containing `file` fail with `error`.
#pragma once

#include <cstdlib>
#include <string>

namespace faulttest {

class InjectedFault {
public:
    InjectedFault(const char* file, const char* call, int error) {
        ::setenv("VORNEX_FAULT_FILE", file, 1);
        ::setenv("VORNEX_FAULT_ERRNO", std::to_string(error).c_str(), 1);
        ::setenv("VORNEX_FAULT_CALL", call, 1);
    }
    ~InjectedFault() {
        ::unsetenv("VORNEX_FAULT_CALL");
        ::unsetenv("VORNEX_FAULT_FILE");
        ::unsetenv("VORNEX_FAULT_ERRNO");
    }
    InjectedFault(const InjectedFault&) = delete;
    InjectedFault& operator=(const InjectedFault&) = delete;
};

}  // namespace faulttest
