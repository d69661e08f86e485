// Fault injection for the tests of the stored files: a shared library, preloaded into a program
// (LD_PRELOAD) or linked into a test, that makes calls on one file fail as a sick disk would.
//   VORNEX_FAULT_FILE   a part of the file's path; only calls on a path containing it fail
//   VORNEX_FAULT_CALL   read | write | fsync | rename | kill-at-rename
//   VORNEX_FAULT_ERRNO  the error the call fails with: EIO (the default), ENOSPC, ... or a number
// The variables are read at every call, so a test may set and clear them while it runs.
// kill-at-rename ends the process with SIGKILL where it would rename onto or from the file: what a
// power cut or a kill between writing and renaming leaves behind.
// Streams of fopen write through the C library's own calls, which this does not reach: their faults
// are faults/stdio_faults.h's.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "faults/fault_errno.h"

namespace {

template <class F>
F Next(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

bool CallChosen(const char* call) {
    const char* chosen = std::getenv("VORNEX_FAULT_CALL");
    return chosen && std::strcmp(chosen, call) == 0;
}

bool PathChosen(const char* path) {
    const char* part = std::getenv("VORNEX_FAULT_FILE");
    return part && *part && path && std::strstr(path, part) != nullptr;
}

bool FdChosen(int fd) {
    char link[64];
    char path[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = ::readlink(link, path, sizeof path - 1);
    if (n <= 0) return false;
    path[n] = '\0';
    return PathChosen(path);
}

int FaultErrno() { return faultlib::ErrnoByName(std::getenv("VORNEX_FAULT_ERRNO"), EIO); }

}  // namespace

extern "C" {

ssize_t read(int fd, void* buf, size_t count) {
    static auto next = Next<ssize_t (*)(int, void*, size_t)>("read");
    if (CallChosen("read") && FdChosen(fd)) {
        errno = FaultErrno();
        return -1;
    }
    return next(fd, buf, count);
}

ssize_t __read_chk(int fd, void* buf, size_t count, size_t) { return read(fd, buf, count); }

ssize_t write(int fd, const void* buf, size_t count) {
    static auto next = Next<ssize_t (*)(int, const void*, size_t)>("write");
    if (CallChosen("write") && FdChosen(fd)) {
        errno = FaultErrno();
        return -1;
    }
    return next(fd, buf, count);
}

int fsync(int fd) {
    static auto next = Next<int (*)(int)>("fsync");
    if (CallChosen("fsync") && FdChosen(fd)) {
        errno = FaultErrno();
        return -1;
    }
    return next(fd);
}

int fdatasync(int fd) {
    static auto next = Next<int (*)(int)>("fdatasync");
    if (CallChosen("fsync") && FdChosen(fd)) {
        errno = FaultErrno();
        return -1;
    }
    return next(fd);
}

int rename(const char* from, const char* to) {
    static auto next = Next<int (*)(const char*, const char*)>("rename");
    if (PathChosen(from) || PathChosen(to)) {
        if (CallChosen("kill-at-rename")) ::kill(::getpid(), SIGKILL);
        if (CallChosen("rename")) {
            errno = FaultErrno();
            return -1;
        }
    }
    return next(from, to);
}

}  // extern "C"
