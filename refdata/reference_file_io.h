// The layout shared by the reference list files (ellipsoids, length units, and the lists built like
// them): an identifier of fixed length with its zero byte, an int32 count n and n records of one
// fixed size, little-endian as the platform stores them.
#pragma once

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "refdata/replace_file.h"

namespace refio {

// Reads the whole file, checks identifier and count, and takes the whole records it holds (a count
// beyond them is cut to them). countMustBePositive: n = 0 is refused as well as n < 0. Every record
// must pass valid, else nothing is taken.
template <class Record, class Valid>
ReferenceFileResult ReadRecords(const std::string& path, const char* id, std::size_t idSize, bool countMustBePositive,
                                Valid valid, std::vector<Record>* records) {
    records->clear();
    // A file whose permission bits forbid reading is not read, whoever runs the program.
    if (ReadProtected(path)) return ReferenceFileResult::BadHeader;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        // An existing file that cannot be opened is not "missing": it must not be replaced unasked.
        return errno == ENOENT ? ReferenceFileResult::Missing : ReferenceFileResult::BadHeader;
    }
    std::string header(idSize, '\0');
    const bool idRead = std::fread(header.data(), 1, idSize, f) == idSize;
    if (!idRead || std::memcmp(header.data(), id, idSize) != 0) {
        std::fclose(f);
        return ReferenceFileResult::BadHeader;
    }
    int32_t n = 0;
    if (std::fread(&n, sizeof n, 1, f) != 1 || n < 0 || (countMustBePositive && n == 0)) {
        std::fclose(f);
        return ReferenceFileResult::BadContent;
    }
    std::vector<Record> read;
    ReferenceFileResult result = ReferenceFileResult::Ok;
    try {
        Record r;
        for (int32_t i = 0; i < n && std::fread(&r, sizeof r, 1, f) == 1; ++i) {
            if (!valid(r)) {
                result = ReferenceFileResult::BadContent;
                break;
            }
            read.push_back(r);
        }
    } catch (const std::bad_alloc&) {
        result = ReferenceFileResult::NoMemory;
    }
    std::fclose(f);
    if (result == ReferenceFileResult::Ok && countMustBePositive && read.empty())
        result = ReferenceFileResult::BadContent;
    if (result == ReferenceFileResult::Ok) records->swap(read);
    return result;
}

template <class Record>
bool WriteRecords(const std::string& path, const char* id, std::size_t idSize, const std::vector<Record>& records) {
    std::string bytes;
    try {
        const int32_t n = static_cast<int32_t>(records.size());
        bytes.reserve(idSize + sizeof n + records.size() * sizeof(Record));
        bytes.append(id, idSize);
        bytes.append(reinterpret_cast<const char*>(&n), sizeof n);
        if (!records.empty())
            bytes.append(reinterpret_cast<const char*>(records.data()), records.size() * sizeof(Record));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return ReplaceFileContents(path, bytes);
}

}  // namespace refio
