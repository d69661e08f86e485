// Reading and writing of the small reference lists of the program directory (prime meridians,
// transformation areas): a zero-terminated header text, an int32 record count (little-endian) and the
// fixed-size records behind it. No computation reads these lists; they are kept for the user.
//
// The reader trusts nothing it has not checked: the header bytes, a count above zero, a file long
// enough for every counted record (a truncated file is a damaged file, not a shorter list), and then
// each record through the caller's check. Bytes after the counted records are ignored.
//
// Reading and writing go through platform/stored_file.h: a failed read is no shorter list, and a full
// disk or a failed write leaves the stored list as it was. The bytes are written as
// refdata/reference_file_io.h writes the ellipsoid list.
#pragma once

#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "platform/stored_file.h"
#include "refdata/reference_file_io.h"

namespace refdata {

enum class ListFileResult {
    Ok,
    Missing,      // there is no such file
    BadHeader,    // the file cannot be read, or its header text is not the list's own
    Damaged,      // count of zero or less, fewer records than counted, or a record that fails its check
    NoMemory,     // no room for the records
    CannotWrite,  // the new contents could not be written; the file on disk is unchanged
    ReadError,    // a read of the file failed: the list is unknown, and nothing may be written over it
};

// Reads a list whose header is `header` followed by its zero byte. check(record&) may repair what has
// no meaning (bytes after a terminator) and returns false for a record that cannot be shown. A failed
// read is ReadError, never a shorter or damaged list.
template <class Record, class Check>
ListFileResult ReadReferenceList(const std::string& path, const char* header, std::vector<Record>* records,
                                 Check check) {
    records->clear();
    // Only a file that is not there is missing; one that exists but cannot be read (or whose
    // permission bits forbid reading) is not replaced by the default list unasked.
    if (platform::ReadProtected(path)) return ListFileResult::BadHeader;
    std::string bytes;
    switch (platform::ReadWhole(path, &bytes)) {
    case platform::ReadOutcome::Ok: break;
    case platform::ReadOutcome::Missing: return ListFileResult::Missing;
    case platform::ReadOutcome::CannotOpen: return ListFileResult::BadHeader;
    case platform::ReadOutcome::ReadError: return ListFileResult::ReadError;
    case platform::ReadOutcome::TooLarge:
    case platform::ReadOutcome::NoMemory: return ListFileResult::NoMemory;
    }
    const std::size_t headerSize = std::strlen(header) + 1;
    if (bytes.size() < headerSize || std::memcmp(bytes.data(), header, headerSize) != 0)
        return ListFileResult::BadHeader;
    if (bytes.size() - headerSize < 4) return ListFileResult::Damaged;
    const auto* countBytes = reinterpret_cast<const unsigned char*>(bytes.data() + headerSize);
    const int32_t n = static_cast<int32_t>(static_cast<uint32_t>(countBytes[0]) | (uint32_t{countBytes[1]} << 8) |
                                           (uint32_t{countBytes[2]} << 16) | (uint32_t{countBytes[3]} << 24));
    if (n <= 0) return ListFileResult::Damaged;
    // The file must hold every counted record before any room is taken for them.
    const std::size_t start = headerSize + 4;
    if ((bytes.size() - start) / sizeof(Record) < static_cast<std::size_t>(n)) return ListFileResult::Damaged;
    try {
        records->resize(static_cast<std::size_t>(n));
    } catch (const std::bad_alloc&) {
        records->clear();
        return ListFileResult::NoMemory;
    }
    std::memcpy(records->data(), bytes.data() + start, records->size() * sizeof(Record));
    for (Record& r : *records) {
        if (!check(r)) {
            records->clear();
            return ListFileResult::Damaged;
        }
    }
    return ListFileResult::Ok;
}

// The file's bytes: header with its zero byte, count, records. False when there is no room for them.
template <class Record>
bool EncodeReferenceList(const char* header, const std::vector<Record>& records, std::string* bytes) {
    return refio::EncodeRecords(header, std::strlen(header) + 1, records, bytes);
}

// onlyWhenMissing: the file is made only where there is none when the lock is held; a file another
// program made in the meantime is left as it stands (Ok).
template <class Record>
ListFileResult WriteReferenceList(const std::string& path, const char* header, const std::vector<Record>& records,
                                  bool onlyWhenMissing = false) {
    return refio::WriteRecords(path, header, std::strlen(header) + 1, records, onlyWhenMissing)
               ? ListFileResult::Ok
               : ListFileResult::CannotWrite;
}

// The text of a zero-terminated field: the bytes up to the terminator. A field without one is cut
// to its size less one, the place its terminator belongs.
template <std::size_t N>
std::string FieldText(const char (&field)[N]) {
    return std::string(field, ::strnlen(field, N - 1));
}

// Stores a text in a field, cut to the field's size less one, the rest zero.
template <std::size_t N>
void SetFieldText(char (&field)[N], const std::string& text) {
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), text.size() < N - 1 ? text.size() : N - 1);
}

// Gives a field read from a file its terminator in the last byte (the bytes after the first zero have
// no meaning, so a terminated field is unchanged).
template <std::size_t N>
void TerminateField(char (&field)[N]) {
    field[N - 1] = '\0';
}

}  // namespace refdata
