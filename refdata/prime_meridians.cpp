#include "refdata/prime_meridians.h"

#include <cmath>

using refdata::ListFileResult;

namespace {

bool CheckRecord(PrimeMeridianRecord& r) {
    refdata::TerminateField(r.name);
    refdata::TerminateField(r.description);
    refdata::TerminateField(r.info);
    return std::isfinite(r.longitude);
}

}  // namespace

ListFileResult ReadPrimeMeridians(const std::string& path, std::vector<PrimeMeridianRecord>* records) {
    return refdata::ReadReferenceList(path, kPrimeMeridianHeader, records, CheckRecord);
}

ListFileResult WritePrimeMeridians(const std::string& path, const std::vector<PrimeMeridianRecord>& records) {
    return refdata::WriteReferenceList(path, kPrimeMeridianHeader, records);
}

refdata::ListSaveResult SavePrimeMeridians(const std::string& path, const std::vector<PrimeMeridianRecord>& loaded,
                                           const std::vector<PrimeMeridianRecord>& records) {
    std::string bytes;
    if (!refdata::EncodeReferenceList(kPrimeMeridianHeader, records, &bytes)) return refdata::ListSaveResult::CannotWrite;
    return refdata::SaveListIfUnchanged(path, loaded, bytes, ReadPrimeMeridians);
}

PrimeMeridianRecord DefaultPrimeMeridian() {
    // Two blanks before "Greenwich" in the description, as the list has always been shipped.
    return MakePrimeMeridian(kPrimeMeridianDefaultName, 0.0,
                             "Default value.\r\nMost geographical coordinates are given to Prime-Meridian  Greenwich.",
                             "");
}

bool WriteDefaultPrimeMeridianFile(const std::string& path, bool onlyWhenMissing) {
    return refdata::WriteReferenceList(path, kPrimeMeridianHeader, std::vector<PrimeMeridianRecord>{DefaultPrimeMeridian()},
                                       onlyWhenMissing) == ListFileResult::Ok;
}

PrimeMeridianRecord MakePrimeMeridian(const std::string& name, double longitudeDeg, const std::string& description,
                                      const std::string& info) {
    PrimeMeridianRecord r;
    refdata::SetFieldText(r.name, name);
    r.longitude = longitudeDeg;
    refdata::SetFieldText(r.description, description);
    refdata::SetFieldText(r.info, info);
    return r;
}

double PrimeMeridianLongitude(int degrees, int minutes, double seconds, bool west) {
    const double value = degrees + minutes / 60.0 + seconds / 3600.0;
    return west ? -value : value;
}

int FindPrimeMeridian(const std::vector<PrimeMeridianRecord>& records, const std::string& name) {
    for (std::size_t i = 0; i < records.size(); ++i)
        if (refdata::FieldText(records[i].name) == name) return static_cast<int>(i);
    return -1;
}
