#include "refdata/ellipsoid_list.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

#include "refdata/reference_file_io.h"

namespace {

bool RecordValid(const EllipsoidRecord& r) {
    return RecordTextTerminated(r.name, sizeof r.name) && RecordTextTerminated(r.description, sizeof r.description) &&
           RecordTextTerminated(r.information, sizeof r.information) && std::isfinite(r.a) && std::isfinite(r.b) &&
           r.a > 0.0 && r.b > 0.0;
}

}  // namespace

std::string RecordText(const char* field, std::size_t size) {
    const void* end = std::memchr(field, 0, size);
    return std::string(field, end ? static_cast<const char*>(end) - field : size);
}

void SetRecordText(char* field, std::size_t size, const std::string& text) {
    std::memset(field, 0, size);
    std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

bool RecordTextTerminated(const char* field, std::size_t size) { return std::memchr(field, 0, size) != nullptr; }

ReferenceFileResult ReadEllipsoidFile(const std::string& path, std::vector<EllipsoidRecord>* records) {
    return refio::ReadRecords(path, kEllipsoidFileId, sizeof kEllipsoidFileId, false, RecordValid, records);
}

bool WriteEllipsoidFile(const std::string& path, const std::vector<EllipsoidRecord>& records, bool onlyWhenMissing) {
    return refio::WriteRecords(path, kEllipsoidFileId, sizeof kEllipsoidFileId, records, onlyWhenMissing);
}

refdata::ListSaveResult SaveEllipsoidFile(const std::string& path, const std::vector<EllipsoidRecord>& loaded,
                                          const std::vector<EllipsoidRecord>& records) {
    std::string bytes;
    if (!refio::EncodeRecords(kEllipsoidFileId, sizeof kEllipsoidFileId, records, &bytes))
        return refdata::ListSaveResult::CannotWrite;
    return refdata::SaveListIfUnchanged(path, loaded, bytes, ReadEllipsoidFile);
}

EllipsoidRecord MakeEllipsoidRecord(const std::string& name, double a, double b, const std::string& description,
                                    const std::string& information) {
    EllipsoidRecord r;
    std::memset(&r, 0, sizeof r);
    SetRecordText(r.name, name);
    r.a = a;
    r.b = b;
    SetRecordText(r.description, description);
    SetRecordText(r.information, information);
    return r;
}

std::vector<EllipsoidRecord> DefaultEllipsoidList() {
    const double a = 6378137.0;
    return {MakeEllipsoidRecord(kGuardedEllipsoidName, a, a - a / 298.257223563, "Default Ellipsoid.", "")};
}

int FindEllipsoid(const std::vector<EllipsoidRecord>& records, const std::string& name) {
    for (std::size_t i = 0; i < records.size(); ++i)
        if (RecordText(records[i].name) == name) return static_cast<int>(i);
    return -1;
}
