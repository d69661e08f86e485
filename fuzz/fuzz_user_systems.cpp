// The user-defined systems file Brelmond.def: the load into the user slots of the system table,
// then the lists and the lookup over the rows it brought.
#include "fuzz_support.h"
#include "refdata/crs_table.h"
#include "refdata/user_systems.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::WriteScratch("Brelmond.def", data, size);
    const UserSystemsLoad load = LoadUserDefinedSystemsFrom(path, false);
    for (int32_t i = kBuiltinCrsCount; i < CrsCount && i < kBuiltinCrsCount + 4; ++i) {  // the scans are long
        const CrsRecord& r = CrsRow(i);
        const std::string area(r.area, ::strnlen(r.area, sizeof r.area));
        const std::string datum(r.datum, ::strnlen(r.datum, sizeof r.datum));
        const std::string projection(r.projection, ::strnlen(r.projection, sizeof r.projection));
        CrsDatumNames(area.c_str());
        CrsProjectionNames(area.c_str(), datum.c_str());
        FindCrs(area.c_str(), datum.c_str(), projection.c_str());
    }
    (void)load;
    return 0;
}
