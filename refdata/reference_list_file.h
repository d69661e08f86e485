// Reading and writing of the small reference lists of the program directory (prime meridians,
// transformation areas): a zero-terminated header text, an int32 record count (little-endian) and the
// fixed-size records behind it. No computation reads these lists; they are kept for the user.
//
// The reader trusts nothing it has not checked: the header bytes, a count above zero, a file long
// enough for every counted record (a truncated file is a damaged file, not a shorter list), and then
// each record through the caller's check. Bytes after the counted records are ignored.
//
// Writing goes to a temporary file beside the list that then replaces it, so a full disk or a failed
// write leaves the stored list as it was instead of a truncated file.
#pragma once

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include <unistd.h>

#include "refdata/replace_file.h"

namespace refdata {

enum class ListFileResult {
    Ok,
    Missing,      // there is no such file
    BadHeader,    // the file cannot be read, or its header text is not the list's own
    Damaged,      // count of zero or less, fewer records than counted, or a record that fails its check
    NoMemory,     // no room for the records
    CannotWrite,  // the new contents could not be written; the file on disk is unchanged
};

namespace detail {

struct FileCloser {
    std::FILE* f;
    ~FileCloser() {
        if (f) std::fclose(f);
    }
};

}  // namespace detail

// Reads a list whose header is `header` followed by its zero byte. check(record&) may repair what has
// no meaning (bytes after a terminator) and returns false for a record that cannot be shown.
template <class Record, class Check>
ListFileResult ReadReferenceList(const std::string& path, const char* header, std::vector<Record>* records,
                                 Check check) {
    records->clear();
    // Only a file that is not there is missing; one that exists but cannot be read (or whose
    // permission bits forbid reading) is not replaced by the default list unasked.
    if (ReadProtected(path)) return ListFileResult::BadHeader;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return errno == ENOENT ? ListFileResult::Missing : ListFileResult::BadHeader;
    detail::FileCloser closer{f};
    const std::size_t headerSize = std::strlen(header) + 1;
    std::string got(headerSize, '\1');
    if (std::fread(got.data(), 1, headerSize, f) != headerSize || std::memcmp(got.data(), header, headerSize) != 0)
        return ListFileResult::BadHeader;
    unsigned char countBytes[4];
    if (std::fread(countBytes, 1, 4, f) != 4) return ListFileResult::Damaged;
    const int32_t n = static_cast<int32_t>(static_cast<uint32_t>(countBytes[0]) | (uint32_t{countBytes[1]} << 8) |
                                           (uint32_t{countBytes[2]} << 16) | (uint32_t{countBytes[3]} << 24));
    if (n <= 0) return ListFileResult::Damaged;
    // The file must hold every counted record before any room is taken for them.
    const long start = std::ftell(f);
    if (start < 0 || std::fseek(f, 0, SEEK_END) != 0) return ListFileResult::Damaged;
    const long end = std::ftell(f);
    if (end < start || static_cast<unsigned long>(end - start) / sizeof(Record) < static_cast<unsigned long>(n))
        return ListFileResult::Damaged;
    if (std::fseek(f, start, SEEK_SET) != 0) return ListFileResult::Damaged;
    try {
        records->resize(static_cast<std::size_t>(n));
    } catch (const std::bad_alloc&) {
        records->clear();
        return ListFileResult::NoMemory;
    }
    if (std::fread(records->data(), sizeof(Record), records->size(), f) != records->size()) {
        records->clear();
        return ListFileResult::Damaged;
    }
    for (Record& r : *records) {
        if (!check(r)) {
            records->clear();
            return ListFileResult::Damaged;
        }
    }
    return ListFileResult::Ok;
}

template <class Record>
ListFileResult WriteReferenceList(const std::string& path, const char* header, const std::vector<Record>& records) {
    const bool written = ReplaceFileWith(path, [&](std::FILE* f) {
        const std::size_t headerSize = std::strlen(header) + 1;
        const auto n = static_cast<uint32_t>(records.size());
        const unsigned char countBytes[4] = {static_cast<unsigned char>(n), static_cast<unsigned char>(n >> 8),
                                             static_cast<unsigned char>(n >> 16), static_cast<unsigned char>(n >> 24)};
        return std::fwrite(header, 1, headerSize, f) == headerSize && std::fwrite(countBytes, 1, 4, f) == 4 &&
               (records.empty() || std::fwrite(records.data(), sizeof(Record), records.size(), f) == records.size());
    });
    return written ? ListFileResult::Ok : ListFileResult::CannotWrite;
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
