#include "geoid/dfhbf_library.h"

#include <cstring>

#include "platform/paths.h"
#include "platform/services.h"

uint8_t DfhbfReady = 0;
platform::SharedLibraryHandle DfhbfLibrary = nullptr;
DfhbfInitDfhbfDBFn DfhbfInitDfhbfDB = nullptr;
void* DfhbfGetNFEMbyNEH = nullptr;
DfhbfGetNFEMbyLatLongHFn DfhbfGetNFEMbyLatLongH = nullptr;
void* DfhbfUnloadDfhbfDB = nullptr;

DfhbfDatabaseInfo DfhbfDatabases[kDfhbfMaxDatabases] = {};
int DfhbfDatabaseCount = 0;

namespace {

constexpr int kListNoLibrary = -1;  // the listing's result when the library or its lister is missing

void ShowLibraryError() {
    platform::ShowMessage("Error", platform::Tr("Fehler beim Laden DFHBF-DLL!", "Error when loading DFHBF-DLL!"),
                          platform::Icon::Error);
}

void ShowDatabaseError() {
    platform::ShowMessage("Error",
                          platform::Tr("Fehler beim Laden der DFHBF-Datenbank!", "Error when loading DFHBF-Database!"),
                          platform::Icon::Error);
}

std::string Text256(const char* field) { return std::string(field, ::strnlen(field, 256)); }

}  // namespace

std::string DfhbfLibraryPath() { return platform::JoinPath(platform::ProgramDir, kDfhbfLibraryFile); }

std::string DfhbfDatabaseName(const DfhbfDatabaseInfo& record) { return Text256(record.name); }
std::string DfhbfOpeningArgument(const DfhbfDatabaseInfo& record) { return Text256(record.openingArgument); }

bool InitDfhbf(const char* openingArgument) {
    DfhbfReady = 0;
    platform::SharedLibraryHandle library = platform::LoadSharedLibrary(DfhbfLibraryPath());
    if (!library) {
        ShowLibraryError();
        return false;
    }
    // Loaded once more for every call and never released: the addresses below stay valid to the end.
    DfhbfLibrary = library;
    DfhbfInitDfhbfDB = reinterpret_cast<DfhbfInitDfhbfDBFn>(platform::SharedLibrarySymbol(library, "InitDfhbfDB"));
    if (!DfhbfInitDfhbfDB) return false;
    DfhbfGetNFEMbyNEH = platform::SharedLibrarySymbol(library, "GetNFEMbyNEH");
    if (!DfhbfGetNFEMbyNEH) return false;
    DfhbfGetNFEMbyLatLongH =
        reinterpret_cast<DfhbfGetNFEMbyLatLongHFn>(platform::SharedLibrarySymbol(library, "GetNFEMbyLatLongH"));
    if (!DfhbfGetNFEMbyLatLongH) return false;
    DfhbfUnloadDfhbfDB = platform::SharedLibrarySymbol(library, "UnloadDfhbfDB");
    if (!DfhbfUnloadDfhbfDB) return false;

    int unused = 0;
    if (DfhbfInitDfhbfDB(openingArgument ? openingArgument : "", 0, &unused) < 0) {
        ShowDatabaseError();
        return false;
    }
    DfhbfReady = 1;
    return false;
}

int ListDfhbfDatabases(int* count, DfhbfDatabaseInfo* list) {
    DfhbfReady = 0;
    platform::SharedLibraryHandle library = platform::LoadSharedLibrary(DfhbfLibraryPath());
    if (!library) {
        ShowLibraryError();
        return kListNoLibrary;
    }
    const auto lister =
        reinterpret_cast<DfhbfGetHBFsfromRegFn>(platform::SharedLibrarySymbol(library, "GetHBFsfromReg"));
    if (!lister) {
        ShowLibraryError();
        platform::ReleaseSharedLibrary(library);
        return kListNoLibrary;
    }
    for (int i = 0; i < *count; ++i) {
        std::memset(list[i].name, 0, sizeof list[i].name);
        std::memset(list[i].openingArgument, 0, sizeof list[i].openingArgument);
        std::memset(list[i].notReadText, 0, sizeof list[i].notReadText);
    }
    const int result = lister(count, list);
    platform::ReleaseSharedLibrary(library);
    return result;
}
