#include "refdata/parameter_sets.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>

#include "refdata/replace_file.h"

namespace {

struct FileCloser {
    std::FILE* f;
    ~FileCloser() {
        if (f) std::fclose(f);
    }
};

// A stored set is sound when all seven values are finite numbers.
bool ParameterSetValuesFinite(const ParameterSet& set) {
    const double values[] = {set.X0, set.Y0, set.Z0, set.ex, set.ey, set.ez, set.m};
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

}  // namespace

SetFileResult ReadParameterSets(const std::string& path, std::vector<ParameterSet>* sets) {
    sets->clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return SetFileResult::CannotOpen;
    FileCloser closer{f};
    // Count the whole records, rewind, read them.
    std::size_t count = 0;
    ParameterSet record;
    while (std::fread(&record, kParameterSetRecordSize, 1, f) == 1) ++count;
    std::rewind(f);
    try {
        sets->reserve(count + 1);  // room for one more, as every caller may append
        sets->resize(count);
    } catch (const std::bad_alloc&) {
        sets->clear();
        return SetFileResult::NoMemory;
    }
    if (count > 0 && std::fread(sets->data(), kParameterSetRecordSize, count, f) != count) {
        sets->clear();
        return SetFileResult::CannotOpen;
    }
    std::erase_if(*sets, [](const ParameterSet& s) { return !ParameterSetValuesFinite(s); });
    return SetFileResult::Ok;
}

SetFileResult WriteParameterSets(const std::string& path, const std::vector<ParameterSet>& sets) {
    const bool written = ReplaceFileWith(path, [&sets](std::FILE* f) {
        return sets.empty() || std::fwrite(sets.data(), kParameterSetRecordSize, sets.size(), f) == sets.size();
    });
    return written ? SetFileResult::Ok : SetFileResult::CannotWrite;
}

SetFileResult AppendParameterSet(const std::string& path, const ParameterSet& set) {
    std::vector<ParameterSet> sets;
    const SetFileResult r = ReadParameterSets(path, &sets);
    if (r == SetFileResult::NoMemory) return r;
    if (r == SetFileResult::CannotOpen) {
        // A missing file is created; one that exists but cannot be read is left alone.
        std::error_code ec;
        if (std::filesystem::exists(path, ec) || ec) return SetFileResult::CannotOpen;
    }
    sets.push_back(set);
    return WriteParameterSets(path, sets);
}

SetFileResult DeleteParameterSet(const std::string& path, int index) {
    std::vector<ParameterSet> sets;
    const SetFileResult r = ReadParameterSets(path, &sets);
    if (r != SetFileResult::Ok) return r;
    if (index < 0 || static_cast<std::size_t>(index) >= sets.size()) return SetFileResult::Ok;
    sets.erase(sets.begin() + index);
    return WriteParameterSets(path, sets);
}

SetFileResult SwapParameterSets(const std::string& path, int i, int j) {
    std::vector<ParameterSet> sets;
    const SetFileResult r = ReadParameterSets(path, &sets);
    if (r != SetFileResult::Ok) return r;
    const int n = static_cast<int>(sets.size());
    if (i < 0 || j < 0 || i >= n || j >= n || i == j) return SetFileResult::Ok;
    std::swap(sets[i], sets[j]);
    return WriteParameterSets(path, sets);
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
