// Saving a reference list that a form read when it opened and the user then changed: under the
// file's lock the list is read once more, and the form's list replaces it only when the file still
// holds what the form read. A list another program saved in the meantime is never written over, and
// the user is told (Changed) instead of the other program's records being lost.
#pragma once

#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/stored_file.h"

namespace refdata {

enum class ListSaveResult {
    Ok,
    Changed,      // another program changed the file since it was read: it is left as it is
    CannotWrite,  // the file could not be read again or not be written; it is unchanged
};

// readList(path, &records) reads the list as the form did; its result's Ok is a list read, its
// Missing a file that is not there (one removed meanwhile takes the form's list). bytes: the file's
// new contents.
template <class Record, class Read>
ListSaveResult SaveListIfUnchanged(const std::string& path, const std::vector<Record>& loaded,
                                   const std::string& bytes, Read readList) {
    const platform::StoredFileLock lock(path);
    if (!lock.Held()) return ListSaveResult::CannotWrite;
    std::vector<Record> now;
    const auto result = readList(path, &now);
    using Result = std::remove_const_t<decltype(result)>;
    const bool read = result == Result::Ok;
    if (!read && result != Result::Missing) return ListSaveResult::CannotWrite;
    if (read && (now.size() != loaded.size() ||
                 (!now.empty() && std::memcmp(now.data(), loaded.data(), now.size() * sizeof(Record)) != 0)))
        return ListSaveResult::Changed;
    return platform::ReplaceWhole(path, bytes) == platform::WriteOutcome::Ok ? ListSaveResult::Ok
                                                                              : ListSaveResult::CannotWrite;
}

}  // namespace refdata
