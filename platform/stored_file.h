// Reading and replacing the files the program keeps (the parameter sets, the reference lists, the
// settings, profiles): a file is read whole or reported unread, and replaced whole or not at all.
//
// Replacing: a name that is a symbolic link keeps its link, and the file the link points to is the
// one replaced. The new bytes go to a fresh temporary file in that file's folder (mkstemp: never a
// file or link that was there before), every write is checked, the file is synced, renamed over the
// target, and the folder is synced. When any step before the rename fails the temporary file is
// removed and the target was never touched. A file or folder whose permission bits forbid writing
// is not replaced, whoever runs the program (root too).
//
// Reading: a read error is an error, never the end of the file; the caller gets no bytes then.
//
// A read-modify-write holds a StoredFileLock from before its read to after its replacement, so that
// two programs working on one file (a shared folder, the program started twice) queue instead of
// losing each other's records.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

enum class ReadOutcome {
    Ok,
    Missing,     // nothing at the path
    CannotOpen,  // it exists but may not or cannot be opened for reading, or is no plain file
    ReadError,   // a read failed: what was read is not the file
    TooLarge,    // longer than the caller's limit
    NoMemory,    // no room for the bytes
};

enum class WriteOutcome {
    Ok,
    Protected,      // the file or its folder may not be written
    NoTemporary,    // the temporary file could not be made beside the target
    WriteFailed,    // a write failed (a full disk, an I/O error)
    SyncFailed,     // the bytes could not be brought to the disk
    RenameFailed,   // the temporary file could not take the target's place
    FolderSyncFailed,  // the target was replaced, but the folder's entry could not be brought to the disk
};

// True when something exists at path and may not be written (read) by the program: the system
// refuses it, or the permission bits of the program's class (owner, group, others) do not grant it.
// The bits count also where the process passes every check (root): a file its owner made read-only
// is not replaced by the program, whoever runs it.
bool WriteProtected(const std::string& path);
bool ReadProtected(const std::string& path);

// True when the name stands for something (a file, a folder, a link with a target), or when that
// cannot be told (a folder that may not be searched): only a name that is surely free is false.
bool SomethingAt(const std::string& path);

// The file a name stands for: a symbolic link (also a chain of them) followed to its end, relative
// links taken from the link's folder. A name that is no link, or whose link points nowhere yet, is
// given back resolved as far as it goes.
std::string ResolvedTarget(const std::string& path);

// The whole file into *bytes (cleared on any other outcome than Ok). maxBytes: a longer file is
// TooLarge and not read.
ReadOutcome ReadWhole(const std::string& path, std::string* bytes, std::size_t maxBytes = std::size_t(1) << 30);

// Replaces the file `path` names (a link: its target) by `bytes`. Unchanged on any failure before the
// rename. A new file gets the permissions the umask gives, a replaced one keeps its permission bits.
// A device or a pipe at the name is written to as it stands (it cannot be replaced by a rename).
WriteOutcome ReplaceWhole(const std::string& path, std::string_view bytes);

// An advisory lock (flock) on "<target>.lock" beside the file the name resolves to, held while the
// object lives. Held() is false when the lock file could not be made or locked; the caller then
// leaves the file alone. Blocks while another program holds it. Once held, the temporary files of
// the target that a killed program left behind are removed (every writer of a locked file holds its
// lock while it has one).
class StoredFileLock {
public:
    explicit StoredFileLock(const std::string& path);
    ~StoredFileLock();
    StoredFileLock(const StoredFileLock&) = delete;
    StoredFileLock& operator=(const StoredFileLock&) = delete;
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace platform
