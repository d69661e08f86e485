// The outcome of reading a reference list file (ellipsoids, length units, and the lists built like
// them).
#pragma once

enum class ReferenceFileResult {
    Ok,
    Missing,     // there is no such file
    BadHeader,   // the file cannot be opened, or does not begin with the list's identifier
    BadContent,  // a negative count (length units: not positive), or a record that fails its check
    NoMemory,    // no room for the records
    ReadError,   // a read of the file failed: the list is unknown, and nothing may be written over it
};
