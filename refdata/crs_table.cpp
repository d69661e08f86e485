#include "refdata/crs_table.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// CrsTable itself is defined in the generated refdata/crs_table_builtin.cpp.
int32_t CrsCount = kBuiltinCrsCount;

const CrsRecord& CrsRow(int32_t i) { return CrsTable[i]; }

namespace {

bool Same(const char* field, const char* text) { return std::strcmp(field, text) == 0; }

// Appends name unless it is already collected; false once the list is full.
bool Collect(std::vector<std::string>& names, const char* name, std::size_t maxNames) {
    if (names.size() >= maxNames) return false;
    if (std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
    return names.size() < maxNames;
}

}  // namespace

int32_t FindCrs(const CrsRecord* rows, int32_t count, const char* area, const char* datum,
                const char* projection) {
    for (int32_t i = 0; i < count; ++i) {
        const CrsRecord& r = rows[i];
        if (Same(r.area, area) && Same(r.datum, datum) && Same(r.projection, projection)) return i;
    }
    return -1;
}

int32_t FindCrs(const char* area, const char* datum, const char* projection) {
    return FindCrs(CrsTable, CrsCount, area, datum, projection);
}

void TakeSystemRow(SystemState* side, const CrsRecord& row) {
    side->Crs = row;
    const double a = row.a, b = row.b;
    side->Ellipsoid.a = a;
    side->Ellipsoid.b = b;
    if (std::fabs(a) > 0.0001) side->Ellipsoid.f = (a - b) / a;
    char name[sizeof row.ellipsoid + 1] = {};
    std::memcpy(name, row.ellipsoid, sizeof row.ellipsoid);
    CopyField(side->Ellipsoid.name, name);
}

std::vector<std::string> CrsAreaNames(const CrsRecord* rows, int32_t count, std::size_t maxNames) {
    std::vector<std::string> names;
    for (int32_t i = 0; i < count && names.size() < maxNames; ++i)
        if (rows[i].area[0] != '\0' && !Collect(names, rows[i].area, maxNames)) break;
    return names;
}

std::vector<std::string> CrsAreaNames(std::size_t maxNames) { return CrsAreaNames(CrsTable, CrsCount, maxNames); }

std::vector<std::string> CrsDatumNames(const CrsRecord* rows, int32_t count, const char* area,
                                       std::size_t maxNames) {
    std::vector<std::string> names;
    for (int32_t i = 0; i < count && names.size() < maxNames; ++i)
        if (Same(rows[i].area, area) && !Collect(names, rows[i].datum, maxNames)) break;
    return names;
}

std::vector<std::string> CrsDatumNames(const char* area, std::size_t maxNames) {
    return CrsDatumNames(CrsTable, CrsCount, area, maxNames);
}

std::vector<std::string> CrsProjectionNames(const CrsRecord* rows, int32_t count, const char* area,
                                            const char* datum, std::size_t maxNames) {
    std::vector<std::string> names;
    for (int32_t i = 0; i < count && names.size() < maxNames; ++i)
        if (Same(rows[i].area, area) && Same(rows[i].datum, datum) &&
            !Collect(names, rows[i].projection, maxNames))
            break;
    return names;
}

std::vector<std::string> CrsProjectionNames(const char* area, const char* datum, std::size_t maxNames) {
    return CrsProjectionNames(CrsTable, CrsCount, area, datum, maxNames);
}
