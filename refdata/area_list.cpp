#include "refdata/area_list.h"

using refdata::ListFileResult;

namespace {

bool CheckRecord(AreaRecord& r) {
    refdata::TerminateField(r.name);
    refdata::TerminateField(r.code);
    refdata::TerminateField(r.description);
    refdata::TerminateField(r.infoFile);
    return true;
}

}  // namespace

ListFileResult ReadAreas(const std::string& path, std::vector<AreaRecord>* records) {
    return refdata::ReadReferenceList(path, kAreaHeader, records, CheckRecord);
}

ListFileResult WriteAreas(const std::string& path, const std::vector<AreaRecord>& records) {
    return refdata::WriteReferenceList(path, kAreaHeader, records);
}

refdata::ListSaveResult SaveAreas(const std::string& path, const std::vector<AreaRecord>& loaded,
                                  const std::vector<AreaRecord>& records) {
    std::string bytes;
    if (!refdata::EncodeReferenceList(kAreaHeader, records, &bytes)) return refdata::ListSaveResult::CannotWrite;
    return refdata::SaveListIfUnchanged(path, loaded, bytes, ReadAreas);
}

AreaRecord DefaultArea() {
    return MakeArea(kAreaDefaultName, "WW", "Default\r\nThis dataset cannot be edited and deleted", "");
}

bool WriteDefaultAreaFile(const std::string& path, bool onlyWhenMissing) {
    return refdata::WriteReferenceList(path, kAreaHeader, std::vector<AreaRecord>{DefaultArea()}, onlyWhenMissing) ==
           ListFileResult::Ok;
}

AreaRecord MakeArea(const std::string& name, const std::string& code, const std::string& description,
                    const std::string& infoFile) {
    AreaRecord r;
    refdata::SetFieldText(r.name, name);
    refdata::SetFieldText(r.code, code);
    refdata::SetFieldText(r.description, description);
    refdata::SetFieldText(r.infoFile, infoFile);
    return r;
}

int FindArea(const std::vector<AreaRecord>& records, const std::string& name) {
    for (std::size_t i = 0; i < records.size(); ++i)
        if (refdata::FieldText(records[i].name) == name) return static_cast<int>(i);
    return -1;
}
