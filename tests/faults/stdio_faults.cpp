// Injected faults on the streams of one file (stdio_faults.h). The faulty stream is a cookie stream
// over a file descriptor of its own, so the bytes it passes reach the file at once.
#include "faults/stdio_faults.h"

#include "faults/fault_errno.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <string>

namespace {

struct Fault {
    std::string path;
    int op = 0;
    long after = 0;
    int error = 0;
};

std::mutex gMutex;
bool gArmedByCall = false;
bool gDisarmed = false;
Fault gFault;
std::atomic<int> gOpened{0};

// The fault in force: the one armed by a call, else the environment's.
bool Current(Fault* f) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (gArmedByCall) {
        *f = gFault;
        return true;
    }
    if (gDisarmed) return false;
    const char* path = std::getenv("VORNEX_FAULT_PATH");
    const char* op = std::getenv("VORNEX_FAULT_OP");
    if (!path || !*path || !op) return false;
    f->path = path;
    f->op = std::strcmp(op, "read") == 0 ? kStdioFaultRead : std::strcmp(op, "close") == 0 ? kStdioFaultClose : kStdioFaultWrite;
    const char* after = std::getenv("VORNEX_FAULT_AFTER");
    f->after = after ? std::atol(after) : 0;
    f->error = faultlib::ErrnoByName(std::getenv("VORNEX_FAULT_ERRNO"), f->op == kStdioFaultRead ? EIO : ENOSPC);
    return true;
}

bool Matches(const Fault& f, const char* path) {
    if (!path) return false;
    if (f.path == path) return true;
    if (f.path.find('/') != std::string::npos) return false;
    const char* slash = std::strrchr(path, '/');
    return f.path == (slash ? slash + 1 : path);
}

struct Cookie {
    int fd;
    Fault fault;
    long passed = 0;  // bytes read or written so far
};

ssize_t CookieRead(void* c, char* buf, size_t size) {
    Cookie* k = static_cast<Cookie*>(c);
    if (k->fault.op == kStdioFaultRead) {
        const long left = k->fault.after - k->passed;
        if (left <= 0) {
            errno = k->fault.error;
            return -1;
        }
        if (static_cast<long>(size) > left) size = static_cast<size_t>(left);
    }
    const ssize_t got = ::read(k->fd, buf, size);
    if (got > 0) k->passed += got;
    return got;
}

ssize_t CookieWrite(void* c, const char* buf, size_t size) {
    Cookie* k = static_cast<Cookie*>(c);
    size_t allowed = size;
    if (k->fault.op == kStdioFaultWrite) {
        const long left = k->fault.after - k->passed;
        allowed = left <= 0 ? 0 : static_cast<size_t>(left) < size ? static_cast<size_t>(left) : size;
    }
    size_t done = 0;
    while (done < allowed) {
        const ssize_t put = ::write(k->fd, buf + done, allowed - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            break;
        }
        done += static_cast<size_t>(put);
    }
    k->passed += static_cast<long>(done);
    // fewer bytes than asked (0 at the least, never negative) mark the stream's error
    if (done < size && done == allowed) errno = k->fault.error;
    return static_cast<ssize_t>(done);
}

int CookieSeek(void* c, off64_t* offset, int whence) {
    Cookie* k = static_cast<Cookie*>(c);
    const off64_t at = ::lseek64(k->fd, *offset, whence);
    if (at < 0) return -1;
    *offset = at;
    return 0;
}

int CookieClose(void* c) {
    Cookie* k = static_cast<Cookie*>(c);
    const int closed = ::close(k->fd);
    const Fault fault = k->fault;
    delete k;
    if (fault.op == kStdioFaultClose) {
        errno = fault.error;
        return -1;
    }
    return closed;
}

int OpenFlags(const char* mode) {
    const bool plus = std::strchr(mode, '+') != nullptr;
    switch (mode[0]) {
    case 'r': return plus ? O_RDWR : O_RDONLY;
    case 'w': return (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
    case 'a': return (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
    default: return -1;
    }
}

using FopenFn = FILE* (*)(const char*, const char*);

FILE* Open(const char* path, const char* mode, FopenFn real) {
    Fault f;
    if (mode && Current(&f) && Matches(f, path)) {
        const int flags = OpenFlags(mode);
        if (flags < 0) {
            errno = EINVAL;
            return nullptr;
        }
        const int fd = ::open(path, flags | O_CLOEXEC, 0666);
        if (fd < 0) return nullptr;
        Cookie* k = new (std::nothrow) Cookie{fd, f};
        if (!k) {
            ::close(fd);
            errno = ENOMEM;
            return nullptr;
        }
        cookie_io_functions_t io{CookieRead, CookieWrite, CookieSeek, CookieClose};
        FILE* s = fopencookie(k, mode, io);
        if (!s) {
            ::close(fd);
            delete k;
            return nullptr;
        }
        ++gOpened;
        return s;
    }
    return real(path, mode);
}

}  // namespace

extern "C" {

FILE* fopen(const char* path, const char* mode) {
    static const FopenFn real = reinterpret_cast<FopenFn>(dlsym(RTLD_NEXT, "fopen"));
    return Open(path, mode, real);
}
FILE* fopen64(const char* path, const char* mode) {
    static const FopenFn real = reinterpret_cast<FopenFn>(dlsym(RTLD_NEXT, "fopen64"));
    return Open(path, mode, real);
}

void StdioFaultArm(const char* path, int op, long after, int error) {
    std::lock_guard<std::mutex> lock(gMutex);
    gFault = Fault{path ? path : "", op, after, error};
    gArmedByCall = true;
    gDisarmed = false;
    gOpened = 0;
}

void StdioFaultDisarm(void) {
    std::lock_guard<std::mutex> lock(gMutex);
    gArmedByCall = false;
    gDisarmed = true;
}

int StdioFaultStreamsOpened(void) { return gOpened.load(); }

}  // extern "C"
