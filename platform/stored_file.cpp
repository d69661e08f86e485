#include "platform/stored_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <new>
#include <vector>

namespace platform {

namespace {

bool InGroup(gid_t gid) {
    if (::getegid() == gid) return true;
    const int n = ::getgroups(0, nullptr);
    if (n <= 0) return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(n));
    const int got = ::getgroups(n, groups.data());
    for (int i = 0; i < got; ++i)
        if (groups[static_cast<std::size_t>(i)] == gid) return true;
    return false;
}

// The permission bits of the class the program belongs to (owner, group, others) grant the access.
// These bits are read for every process: the system's own check passes every file for root.
bool ModeGrants(const struct stat& st, mode_t ownerBit, mode_t groupBit, mode_t otherBit) {
    if (::geteuid() == st.st_uid) return (st.st_mode & ownerBit) != 0;
    if (InGroup(st.st_gid)) return (st.st_mode & groupBit) != 0;
    return (st.st_mode & otherBit) != 0;
}

bool Protected(const std::string& path, int accessMode, mode_t ownerBit, mode_t groupBit, mode_t otherBit) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return false;  // nothing there to protect
    return ::access(path.c_str(), accessMode) != 0 || !ModeGrants(st, ownerBit, groupBit, otherBit);
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Closes a descriptor on every way out.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    int Release() {
        const int f = fd;
        fd = -1;
        return f;
    }
};

bool WriteAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

int FsyncRetrying(int fd) {
    int r;
    do r = ::fsync(fd);
    while (r != 0 && errno == EINTR);
    return r;
}

// The process's umask, read without changing it (other threads may be creating files meanwhile);
// where the system does not tell it, the usual 022.
mode_t ProcessUmask() {
    std::FILE* f = std::fopen("/proc/self/status", "re");
    if (!f) return 022;
    char line[256];
    mode_t mask = 022;
    while (std::fgets(line, sizeof line, f)) {
        unsigned value = 0;
        if (std::sscanf(line, "Umask: %o", &value) == 1) {
            mask = static_cast<mode_t>(value & 0777);
            break;
        }
    }
    std::fclose(f);
    return mask;
}

}  // namespace

bool WriteProtected(const std::string& path) { return Protected(path, W_OK, S_IWUSR, S_IWGRP, S_IWOTH); }

bool ReadProtected(const std::string& path) { return Protected(path, R_OK, S_IRUSR, S_IRGRP, S_IROTH); }

bool SomethingAt(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 || errno != ENOENT;
}

std::string ResolvedTarget(const std::string& path) {
    std::string at = path;
    // A bounded walk: a loop of links ends here and the rename then fails on the name as it stands.
    for (int hop = 0; hop < 40; ++hop) {
        char buf[PATH_MAX];
        const ssize_t n = ::readlink(at.c_str(), buf, sizeof buf - 1);
        if (n < 0) return at;  // no link (or nothing there): this is the file
        std::string next(buf, static_cast<std::size_t>(n));
        if (next.empty()) return at;
        if (next[0] != '/') next = FolderOf(at) + "/" + next;
        at = next;
    }
    return at;
}

ReadOutcome ReadWhole(const std::string& path, std::string* bytes, std::size_t maxBytes) {
    bytes->clear();
    Fd f;
    // O_NONBLOCK: a pipe at the name is refused below instead of waiting for a writer; on a plain
    // file it changes nothing.
    do f.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    while (f.fd < 0 && errno == EINTR);
    if (f.fd < 0) return errno == ENOENT ? ReadOutcome::Missing : ReadOutcome::CannotOpen;
    struct stat st;
    if (::fstat(f.fd, &st) != 0) return ReadOutcome::ReadError;
    if (!S_ISREG(st.st_mode)) return ReadOutcome::CannotOpen;
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) return ReadOutcome::TooLarge;
    std::string got;
    try {
        got.reserve(static_cast<std::size_t>(st.st_size));
        char buf[65536];
        for (;;) {
            const ssize_t n = ::read(f.fd, buf, sizeof buf);
            if (n < 0) {
                if (errno == EINTR) continue;
                return ReadOutcome::ReadError;
            }
            if (n == 0) break;
            if (got.size() + static_cast<std::size_t>(n) > maxBytes) return ReadOutcome::TooLarge;
            got.append(buf, static_cast<std::size_t>(n));
        }
    } catch (const std::bad_alloc&) {
        return ReadOutcome::NoMemory;
    }
    bytes->swap(got);
    return ReadOutcome::Ok;
}

WriteOutcome ReplaceWhole(const std::string& path, std::string_view bytes) {
    const std::string target = ResolvedTarget(path);
    const std::string folder = FolderOf(target);
    // A file that may not be written stays as it is, and so does every file of a folder that may not
    // be written (the temporary file and the rename need the folder).
    if (WriteProtected(target)) return WriteOutcome::Protected;
    struct stat old;
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode)) return WriteOutcome::RenameFailed;
    if (replacing && !S_ISREG(old.st_mode)) {
        // A device or a pipe the user named is written to, never renamed over.
        Fd dev;
        do dev.fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        while (dev.fd < 0 && errno == EINTR);
        if (dev.fd < 0) return WriteOutcome::NoTemporary;
        if (!WriteAll(dev.fd, bytes)) return WriteOutcome::WriteFailed;
        if (FsyncRetrying(dev.fd) != 0 && errno != EINVAL) return WriteOutcome::SyncFailed;
        return ::close(dev.Release()) == 0 ? WriteOutcome::Ok : WriteOutcome::WriteFailed;
    }
    if (WriteProtected(folder)) return WriteOutcome::Protected;

    std::string temp = folder + "/." + NameOf(target) + ".vornex-XXXXXX";
    Fd f;
    f.fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (f.fd < 0) return WriteOutcome::NoTemporary;
    // mkstemp makes the file for the owner alone: a new file gets what the umask leaves of rw-rw-rw-,
    // a replaced one the bits it had.
    mode_t mode;
    if (replacing) {
        mode = old.st_mode & 07777;
    } else {
        mode = 0666 & ~ProcessUmask();
    }
    // A replaced file keeps its owner and group where the program may give them (root; a group of
    // the user's own); otherwise it belongs to the program's user, as any new file would.
    if (replacing && (old.st_uid != ::geteuid() || old.st_gid != ::getegid())) {
        [[maybe_unused]] const int kept = ::fchown(f.fd, old.st_uid, old.st_gid);
    }
    WriteOutcome failed = WriteOutcome::Ok;
    if (::fchmod(f.fd, mode) != 0) failed = WriteOutcome::NoTemporary;
    else if (!WriteAll(f.fd, bytes)) failed = WriteOutcome::WriteFailed;
    else if (FsyncRetrying(f.fd) != 0) failed = WriteOutcome::SyncFailed;
    else if (::close(f.Release()) != 0) failed = WriteOutcome::WriteFailed;
    else if (::rename(temp.c_str(), target.c_str()) != 0) failed = WriteOutcome::RenameFailed;
    if (failed != WriteOutcome::Ok) {
        ::unlink(temp.c_str());
        return failed;
    }
    // The rename is on the disk only when the folder is.
    Fd dir;
    dir.fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir.fd < 0) return WriteOutcome::FolderSyncFailed;
    if (FsyncRetrying(dir.fd) != 0 && errno != EINVAL) return WriteOutcome::FolderSyncFailed;  // EINVAL: no folder sync there
    return WriteOutcome::Ok;
}

namespace {

// Removes the temporary files of `target` that a killed program left behind: "." name ".vornex-" and
// the six characters mkstemp adds. Only called while the file's lock is held, when no program of ours
// writes one.
void RemoveLeftTemporaries(const std::string& target) {
    const std::string prefix = "." + NameOf(target) + ".vornex-";
    DIR* dir = ::opendir(FolderOf(target).c_str());
    if (!dir) return;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string path = FolderOf(target) + "/" + name;
        struct stat st;
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
    }
    ::closedir(dir);
}

}  // namespace

StoredFileLock::StoredFileLock(const std::string& path) {
    const std::string target = ResolvedTarget(path);
    const std::string lockPath = target + ".lock";
    // The lock file is opened, never truncated or written; a link planted in its place is refused.
    Fd f;
    do f.fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    while (f.fd < 0 && errno == EINTR);
    if (f.fd < 0) {
        // A folder that may not be written: a read-only lock still queues with the other programs.
        do f.fd = ::open(lockPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        while (f.fd < 0 && errno == EINTR);
        if (f.fd < 0) return;
    }
    int r;
    do r = ::flock(f.fd, LOCK_EX);
    while (r != 0 && errno == EINTR);
    if (r != 0) return;
    fd_ = f.Release();
    RemoveLeftTemporaries(target);
}

StoredFileLock::~StoredFileLock() {
    if (fd_ >= 0) ::close(fd_);  // closing ends the lock
}

}  // namespace platform
