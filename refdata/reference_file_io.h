// The layout shared by the reference list files (ellipsoids, length units, and the lists built like
// them): an identifier of fixed length with its zero byte, an int32 count n and n records of one
// fixed size, little-endian as the platform stores them.
#pragma once

#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "platform/stored_file.h"
#include "refdata/reference_file_result.h"

namespace refio {

// Reads the whole file, checks identifier and count, and takes the whole records it holds (a count
// beyond them is cut to them). countMustBePositive: n = 0 is refused as well as n < 0. Every record
// must pass valid, else nothing is taken. A failed read is ReadError, never a shorter list.
template <class Record, class Valid>
ReferenceFileResult ReadRecords(const std::string& path, const char* id, std::size_t idSize, bool countMustBePositive,
                                Valid valid, std::vector<Record>* records) {
    records->clear();
    // A file whose permission bits forbid reading is not read, whoever runs the program.
    if (platform::ReadProtected(path)) return ReferenceFileResult::BadHeader;
    std::string bytes;
    switch (platform::ReadWhole(path, &bytes)) {
    case platform::ReadOutcome::Ok: break;
    case platform::ReadOutcome::Missing: return ReferenceFileResult::Missing;
    // An existing file that cannot be opened is not "missing": it must not be replaced unasked.
    case platform::ReadOutcome::CannotOpen: return ReferenceFileResult::BadHeader;
    case platform::ReadOutcome::ReadError: return ReferenceFileResult::ReadError;
    case platform::ReadOutcome::TooLarge:
    case platform::ReadOutcome::NoMemory: return ReferenceFileResult::NoMemory;
    }
    if (bytes.size() < idSize || std::memcmp(bytes.data(), id, idSize) != 0) return ReferenceFileResult::BadHeader;
    int32_t n = 0;
    if (bytes.size() - idSize < sizeof n) return ReferenceFileResult::BadContent;
    std::memcpy(&n, bytes.data() + idSize, sizeof n);
    if (n < 0 || (countMustBePositive && n == 0)) return ReferenceFileResult::BadContent;
    const std::size_t start = idSize + sizeof n;
    const std::size_t whole = (bytes.size() - start) / sizeof(Record);
    const std::size_t take = std::min(whole, static_cast<std::size_t>(n));
    std::vector<Record> read;
    try {
        read.resize(take);
    } catch (const std::bad_alloc&) {
        return ReferenceFileResult::NoMemory;
    }
    if (take > 0) std::memcpy(read.data(), bytes.data() + start, take * sizeof(Record));
    for (const Record& r : read)
        if (!valid(r)) return ReferenceFileResult::BadContent;
    if (countMustBePositive && read.empty()) return ReferenceFileResult::BadContent;
    records->swap(read);
    return ReferenceFileResult::Ok;
}

// The file's bytes: identifier, count, records. False when there is no room for them.
template <class Record>
bool EncodeRecords(const char* id, std::size_t idSize, const std::vector<Record>& records, std::string* bytes) {
    try {
        const auto n = static_cast<uint32_t>(records.size());
        const char countBytes[4] = {static_cast<char>(n & 0xff), static_cast<char>((n >> 8) & 0xff),
                                    static_cast<char>((n >> 16) & 0xff), static_cast<char>((n >> 24) & 0xff)};
        bytes->clear();
        bytes->reserve(idSize + sizeof countBytes + records.size() * sizeof(Record));
        bytes->append(id, idSize);
        bytes->append(countBytes, sizeof countBytes);
        if (!records.empty())
            bytes->append(reinterpret_cast<const char*>(records.data()), records.size() * sizeof(Record));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// True when the file now holds identifier, count and records; a failure leaves the file as it was.
// onlyWhenMissing: the file is made only where there is none when the lock is held; a file another
// program made in the meantime is left as it stands (true).
template <class Record>
bool WriteRecords(const std::string& path, const char* id, std::size_t idSize, const std::vector<Record>& records,
                  bool onlyWhenMissing = false) {
    std::string bytes;
    if (!EncodeRecords(id, idSize, records, &bytes)) return false;
    const platform::StoredFileLock lock(path);
    if (!lock.Held()) return false;
    if (onlyWhenMissing && platform::SomethingAt(path)) return true;
    return platform::ReplaceWhole(path, bytes) == platform::WriteOutcome::Ok;
}

}  // namespace refio
