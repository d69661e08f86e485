#include "refdata/parameter_sets.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>

#include "platform/stored_file.h"

namespace {

// A stored set is sound when all seven values are finite numbers.
bool ParameterSetValuesFinite(const ParameterSet& set) {
    const double values[] = {set.X0, set.Y0, set.Z0, set.ex, set.ey, set.ez, set.m};
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

}  // namespace

namespace {

// The whole, sound records of the file's bytes (see ReadParameterSets).
SetFileResult ReadSetsLocked(const std::string& path, std::vector<ParameterSet>* sets) {
    sets->clear();
    std::string bytes;
    switch (platform::ReadWhole(path, &bytes)) {
    case platform::ReadOutcome::Ok: break;
    case platform::ReadOutcome::ReadError: return SetFileResult::ReadError;
    case platform::ReadOutcome::TooLarge:
    case platform::ReadOutcome::NoMemory: return SetFileResult::NoMemory;
    default: return SetFileResult::CannotOpen;
    }
    const std::size_t count = bytes.size() / kParameterSetRecordSize;
    try {
        sets->reserve(count + 1);  // room for one more, as every caller may append
        sets->resize(count);
    } catch (const std::bad_alloc&) {
        sets->clear();
        return SetFileResult::NoMemory;
    }
    if (count > 0) std::memcpy(sets->data(), bytes.data(), count * kParameterSetRecordSize);
    std::erase_if(*sets, [](const ParameterSet& s) { return !ParameterSetValuesFinite(s); });
    return SetFileResult::Ok;
}

SetFileResult WriteSetsLocked(const std::string& path, const std::vector<ParameterSet>& sets) {
    const std::string_view bytes(reinterpret_cast<const char*>(sets.data()), sets.size() * kParameterSetRecordSize);
    return platform::ReplaceWhole(path, bytes) == platform::WriteOutcome::Ok ? SetFileResult::Ok
                                                                              : SetFileResult::CannotWrite;
}

// Reads the sets, lets change() alter them and writes them back, all under the file's lock, so that
// a second program changing the file at the same time waits for this one and then sees its records.
// change returns false when there is nothing to write.
template <class Change>
SetFileResult ChangeSets(const std::string& path, bool createMissing, Change change) {
    const platform::StoredFileLock lock(path);
    if (!lock.Held()) return SetFileResult::CannotWrite;
    std::vector<ParameterSet> sets;
    const SetFileResult r = ReadSetsLocked(path, &sets);
    if (r == SetFileResult::CannotOpen && createMissing) {
        // A missing file is created; one that exists but cannot be read is left alone.
        std::error_code ec;
        if (std::filesystem::exists(path, ec) || ec) return SetFileResult::CannotOpen;
    } else if (r != SetFileResult::Ok) {
        return r;
    }
    try {
        if (!change(sets)) return SetFileResult::Ok;
    } catch (const std::bad_alloc&) {
        return SetFileResult::NoMemory;
    }
    return WriteSetsLocked(path, sets);
}

}  // namespace

SetFileResult ReadParameterSets(const std::string& path, std::vector<ParameterSet>* sets) {
    return ReadSetsLocked(path, sets);
}

SetFileResult WriteParameterSets(const std::string& path, const std::vector<ParameterSet>& sets) {
    const platform::StoredFileLock lock(path);
    if (!lock.Held()) return SetFileResult::CannotWrite;
    return WriteSetsLocked(path, sets);
}

SetFileResult CreateParameterSetFile(const std::string& path, const ParameterSet& first, bool* created) {
    *created = false;
    const platform::StoredFileLock lock(path);
    if (!lock.Held()) return SetFileResult::CannotWrite;
    std::vector<ParameterSet> sets;
    const SetFileResult r = ReadSetsLocked(path, &sets);
    if (r != SetFileResult::CannotOpen) return r;
    std::error_code ec;
    if (std::filesystem::exists(path, ec) || ec) return SetFileResult::CannotOpen;
    const SetFileResult w = WriteSetsLocked(path, {first});
    *created = w == SetFileResult::Ok;
    return w;
}

SetFileResult AppendParameterSet(const std::string& path, const ParameterSet& set) {
    return ChangeSets(path, true, [&set](std::vector<ParameterSet>& sets) {
        sets.push_back(set);
        return true;
    });
}

SetFileResult DeleteParameterSet(const std::string& path, int index) {
    return ChangeSets(path, false, [index](std::vector<ParameterSet>& sets) {
        if (index < 0 || static_cast<std::size_t>(index) >= sets.size()) return false;
        sets.erase(sets.begin() + index);
        return true;
    });
}

SetFileResult KeepFirstParameterSets(const std::string& path, std::size_t keep) {
    return ChangeSets(path, false, [keep](std::vector<ParameterSet>& sets) {
        if (sets.size() <= keep) return false;
        sets.resize(keep);
        return true;
    });
}

SetFileResult SwapParameterSets(const std::string& path, int i, int j) {
    return ChangeSets(path, false, [i, j](std::vector<ParameterSet>& sets) {
        const int n = static_cast<int>(sets.size());
        if (i < 0 || j < 0 || i >= n || j >= n || i == j) return false;
        std::swap(sets[i], sets[j]);
        return true;
    });
}

std::string ParameterSetName(const ParameterSet& set) {
    return std::string(set.name, ::strnlen(set.name, sizeof set.name));
}

ParameterSet MakeParameterSet(const std::string& name, double X0, double Y0, double Z0, double ex, double ey,
                              double ez, double m) {
    ParameterSet s;
    std::memset(&s, 0, sizeof s);
    std::memcpy(s.name, name.data(), std::min(name.size(), kParameterSetNameMax));
    s.X0 = X0;
    s.Y0 = Y0;
    s.Z0 = Z0;
    s.ex = ex;
    s.ey = ey;
    s.ez = ez;
    s.m = m;
    return s;
}
