// Writing a stored file whole without risking the old one: the contents go to a temporary file
// beside the target, which then replaces the target by a rename. A full disk or a failed write
// leaves the old file as it was; a target that exists but is write-protected, or that lies in a
// write-protected folder, is not replaced.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

// True when something exists at path and may not be written (read) by the program: the system
// refuses it, or the permission bits of the program's class (owner, group, others) do not grant
// it. The bits count also where the process's rights pass every check (root): a file its owner
// made read-only is not replaced by the program, whoever runs it.
bool WriteProtected(const std::string& path);
bool ReadProtected(const std::string& path);

// write puts the new contents into the open temporary file and returns false when a write fails.
// True when path now holds what write wrote.
bool ReplaceFileWith(const std::string& path, const std::function<bool(std::FILE*)>& write);

// True when path now holds exactly the bytes.
bool ReplaceFileContents(const std::string& path, const std::string& bytes);

// The outcome of reading a reference list file (ellipsoids, length units, and the lists built like
// them).
enum class ReferenceFileResult {
    Ok,
    Missing,     // there is no such file
    BadHeader,   // the file cannot be read, or does not begin with the list's identifier
    BadContent,  // a negative count (length units: not positive), or a record that fails its check
    NoMemory,    // no room for the records
};
