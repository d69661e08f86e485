// The reading of a stored list followed by the program's own writing and a second reading: what
// the reader accepted must come back unchanged from its own file (a list whose second reading
// differs from its third would change at every save).
#pragma once

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.h"

namespace fuzz {

template <class Record>
bool SameRecords(const std::vector<Record>& a, const std::vector<Record>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Record)) == 0);
}

// read(path, &records) -> bool ok; write(path, records) -> bool ok.
template <class Record, class Read, class Write>
void ListRoundTrip(const char* name, const uint8_t* data, std::size_t size, Read read, Write write) {
    const std::string path = WriteScratch(name, data, size);
    std::vector<Record> first;
    if (!read(path, &first)) return;
    const std::string again = ScratchDir() + "/again_" + name;
    std::vector<Record> second, third;
    if (!write(again, first) || !read(again, &second)) std::abort();
    if (!write(again, second) || !read(again, &third)) std::abort();
    if (!SameRecords(second, third)) std::abort();
}

}  // namespace fuzz
