#include "refdata/length_units.h"

#include <cmath>
#include <cstring>

#include "refdata/ellipsoid_list.h"
#include "refdata/reference_file_io.h"

namespace {

bool RecordValid(const LengthUnitRecord& r) {
    return RecordTextTerminated(r.name, sizeof r.name) && RecordTextTerminated(r.description, sizeof r.description) &&
           RecordTextTerminated(r.information, sizeof r.information) && std::isfinite(r.factor);
}

}  // namespace

ReferenceFileResult ReadLengthUnitFile(const std::string& path, std::vector<LengthUnitRecord>* records) {
    return refio::ReadRecords(path, kLengthUnitFileId, sizeof kLengthUnitFileId, true, RecordValid, records);
}

bool WriteLengthUnitFile(const std::string& path, const std::vector<LengthUnitRecord>& records, bool onlyWhenMissing) {
    return refio::WriteRecords(path, kLengthUnitFileId, sizeof kLengthUnitFileId, records, onlyWhenMissing);
}

refdata::ListSaveResult SaveLengthUnitFile(const std::string& path, const std::vector<LengthUnitRecord>& loaded,
                                           const std::vector<LengthUnitRecord>& records) {
    std::string bytes;
    if (!refio::EncodeRecords(kLengthUnitFileId, sizeof kLengthUnitFileId, records, &bytes))
        return refdata::ListSaveResult::CannotWrite;
    return refdata::SaveListIfUnchanged(path, loaded, bytes, ReadLengthUnitFile);
}

LengthUnitRecord MakeLengthUnitRecord(const std::string& name, double factor, const std::string& description,
                                      const std::string& information) {
    LengthUnitRecord r;
    std::memset(&r, 0, sizeof r);
    SetRecordText(r.name, name);
    r.factor = factor;
    SetRecordText(r.description, description);
    SetRecordText(r.information, information);
    return r;
}

std::vector<LengthUnitRecord> DefaultLengthUnitList() {
    return {MakeLengthUnitRecord(kMeterUnitName, 1.0, "Default value.", "")};
}

int FindLengthUnit(const std::vector<LengthUnitRecord>& records, const std::string& name) {
    for (std::size_t i = 0; i < records.size(); ++i)
        if (RecordText(records[i].name) == name) return static_cast<int>(i);
    return -1;
}
