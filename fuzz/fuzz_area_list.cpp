// The area list qvarea.dat: reading, and the written file read back.
#include "fuzz_list_round_trip.h"
#include "refdata/area_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ListRoundTrip<AreaRecord>(
        "qvarea.dat", data, size,
        [](const std::string& p, std::vector<AreaRecord>* r) { return ReadAreas(p, r) == refdata::ListFileResult::Ok; },
        [](const std::string& p, const std::vector<AreaRecord>& r) {
            return WriteAreas(p, r) == refdata::ListFileResult::Ok;
        });
    return 0;
}
